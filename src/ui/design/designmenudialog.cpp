/*
 * Edits the menu's look: the font and button colours, both normal and under the pointer, the
 * border colour and width, and the shadow colour and width. All of these are read from and written
 * to the session's design values as one MenuStyle. Loading and storing map the same eight inputs
 * in both directions. EditDesignMenu runs the dialog modally and reports acceptance.
 */
#include "ui/design/designmenudialog.h"

#include "ui_designmenudialog.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

DesignMenuDialog::DesignMenuDialog(QWidget* parent, const QString& caption, ShopSession& session)
    : DesignPropertyDialog(parent), m_session(session), ui(std::make_unique<Ui::DesignMenuDialog>())
{
    ui->setupUi(this);
    initFrame(caption);
}

DesignMenuDialog::~DesignMenuDialog() = default;

void DesignMenuDialog::loadValues()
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

bool DesignMenuDialog::storeValues()
{
    // Built from the form alone, without reading the stored style first, unlike the font dialog.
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
    DesignMenuDialog form(owner, caption, session);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
