/*
 * Declares the repeat dialog, a DesignPropertyDialog that keeps the session by reference, the key
 * of the value it edits and its generated form.
 */
#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignRepeatDialog;
}

namespace velmora {

class ShopSession;

/// The background repeat of an area or element.
class DesignRepeatDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignRepeatDialog(QWidget* parent, const QString& caption, ShopSession& session, const QString& key);
    ~DesignRepeatDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    ShopSession& m_session;
    QString m_key;
    std::unique_ptr<Ui::DesignRepeatDialog> ui;
};

} // namespace velmora
