/*
 * Declares the dialog for one font element. It keeps the session and the element name to read and
 * write that element's font values, and it owns the generated form through a unique pointer.
 */
#pragma once

#include "ui/design/designpropertydialog.h"

#include <memory>

namespace Ui {
class DesignFontDialog;
}

namespace velmora {

class ShopSession;

/// The six font values of one font element.
class DesignFontDialog final : public DesignPropertyDialog
{
    Q_OBJECT

public:
    DesignFontDialog(QWidget* parent, const QString& caption, ShopSession& session, const QString& element);
    ~DesignFontDialog() override;

protected:
    void loadValues() override;
    bool storeValues() override;

private:
    void showContrast();

    ShopSession& m_session;
    QString m_element;
    std::unique_ptr<Ui::DesignFontDialog> ui;
};

} // namespace velmora
