/*
 * Declares the size dialog, a DesignPropertyDialog holding the session by reference, its own copy
 * of the SizeDialogKeys that choose and limit the two rows, and its generated form.
 */
#pragma once

#include "ui/design/designdialogs.h"
#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignSizeDialog;
}

namespace velmora {

class ShopSession;

/// Height and width, each possibly a percentage.
class DesignSizeDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignSizeDialog(QWidget* parent, const QString& caption, ShopSession& session,
                     const SizeDialogKeys& keys);
    ~DesignSizeDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    SizeDialogKeys m_keys;
    std::unique_ptr<Ui::DesignSizeDialog> ui;
};

} // namespace velmora
