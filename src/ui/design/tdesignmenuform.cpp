/*
 * A dialog for the menu's colours and its border and shadow widths. loadValues copies a MenuStyle
 * read from the session's values into six colour buttons and two spin boxes; storeValues builds a
 * new MenuStyle from them and writes it back in one call.
 */
#include "ui/design/tdesignmenuform.h"

#include "ui_tdesignmenuform.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

TDesignMenuForm::TDesignMenuForm(QWidget* parent, const QString& caption, ShopSession& session)
    : TDesignPropertyForm(parent), m_session(session), ui(std::make_unique<Ui::TDesignMenuForm>())
{
    ui->setupUi(this);
    initFrame(caption);
}

TDesignMenuForm::~TDesignMenuForm() = default;

void TDesignMenuForm::loadValues()
{
    const MenuStyle menu = ReadMenuStyle(m_session.values());
    ui->FontColorMenuBtn->setColor(menu.fontColor);
    ui->ColorMenuButtonBtn->setColor(menu.button);
    ui->FontColorOverMenuBtn->setColor(menu.fontColorOver);
    ui->ColorMenuButtonOverBtn->setColor(menu.buttonOver);
    ui->ColorMenuBorderBtn->setColor(menu.border);
    ui->WidthMenuBorderSpinBox->setValue(menu.borderWidth);
    ui->ColorMenuShadowBtn->setColor(menu.shadow);
    ui->WidthMenuShadowSpinBox->setValue(menu.shadowWidth);
}

bool TDesignMenuForm::storeValues()
{
    // Built fresh from the inputs rather than from the stored style.
    MenuStyle menu;
    menu.fontColor = ui->FontColorMenuBtn->color();
    menu.button = ui->ColorMenuButtonBtn->color();
    menu.fontColorOver = ui->FontColorOverMenuBtn->color();
    menu.buttonOver = ui->ColorMenuButtonOverBtn->color();
    menu.border = ui->ColorMenuBorderBtn->color();
    menu.borderWidth = ui->WidthMenuBorderSpinBox->value();
    menu.shadow = ui->ColorMenuShadowBtn->color();
    menu.shadowWidth = ui->WidthMenuShadowSpinBox->value();
    WriteMenuStyle(m_session.values(), menu);
    return true;
}

bool EditDesignMenu(QWidget* owner, const QString& caption, ShopSession& session)
{
    // Storing happens inside the form; the return only tells whether the dialog was accepted.
    TDesignMenuForm form(owner, caption, session);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
