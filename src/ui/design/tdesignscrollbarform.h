#pragma once

#include "ui/design/tdesignpropertyform.h"

#include <memory>

namespace Ui {
class TDesignScrollbarForm;
}

namespace velmora {

class ShopSession;

/// The four scrollbar colours of a background style value, with a sample.
class TDesignScrollbarForm final : public TDesignPropertyForm
{
    Q_OBJECT

public:
    TDesignScrollbarForm(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~TDesignScrollbarForm() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::TDesignScrollbarForm> ui;
};

} // namespace velmora
