#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignScrollbarDialog;
}

namespace velmora {

class ShopSession;

/// The four scrollbar colours of a background style value, with a sample.
class DesignScrollbarDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignScrollbarDialog(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~DesignScrollbarDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::DesignScrollbarDialog> ui;
};

} // namespace velmora
