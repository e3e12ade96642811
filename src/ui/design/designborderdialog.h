/*
 * Declares a border editor that reads and writes one design value of a shop session by key; the
 * session is held by reference, so it must outlive the dialog.
 */
#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignBorderDialog;
}

namespace velmora {

class ShopSession;

/// Colour, width and line of a border, with a sample.
class DesignBorderDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignBorderDialog(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~DesignBorderDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;
    void inputsChanged() override;

private:
    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::DesignBorderDialog> ui;
};

} // namespace velmora
