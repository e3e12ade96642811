/*
 * Declares the position dialog, a DesignPropertyDialog that keeps the session, its own copy of the
 * PosDialogKeys and its generated form.
 */
#pragma once

#include "ui/design/designdialogs.h"
#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignPositionDialog;
}

namespace velmora {

class ShopSession;

/// The two offsets of an element.
class DesignPositionDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignPositionDialog(QWidget* parent, const QString& caption, ShopSession& session,
                         const PosDialogKeys& keys);
    ~DesignPositionDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    // Held by reference, so the session must outlive the dialog.
    ShopSession& m_session;
    PosDialogKeys m_keys;
    std::unique_ptr<Ui::DesignPositionDialog> ui;
};

} // namespace velmora
