/*
 * Declares the dialog for the menu's colours and widths. It keeps only the session, whose design
 * values it reads and writes, and it owns its generated form.
 */
#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignMenuDialog;
}

namespace velmora {

class ShopSession;

/// The colours and widths of the menu.
class DesignMenuDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignMenuDialog(QWidget* parent, const QString& caption, ShopSession& session);
    ~DesignMenuDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    std::unique_ptr<Ui::DesignMenuDialog> ui;
};

} // namespace velmora
