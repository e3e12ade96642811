#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignBorderForm;
}

namespace velmora {

class ShopSession;

/// Colour, width and line of a border, with a sample.
class TDesignBorderForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignBorderForm(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~TDesignBorderForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::TDesignBorderForm> ui;
};

} // namespace velmora
