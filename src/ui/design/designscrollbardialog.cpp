/*
 * Edits the four scrollbar colours of the value under one key: loadValues sets the colour buttons,
 * inputsChanged repaints the sample scrollbar after every fill and change, and storeValues writes
 * the sample's colours back.
 */
#include "ui/design/designscrollbardialog.h"

#include "ui_designscrollbardialog.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

DesignScrollbarDialog::DesignScrollbarDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                             const QString& key)
    : DesignPropertyDialog(parent), m_session(session), m_key(key),
      ui(std::make_unique<Ui::DesignScrollbarDialog>())
{
    ui->setupUi(this);
    initFrame(caption);
}

DesignScrollbarDialog::~DesignScrollbarDialog() = default;

void DesignScrollbarDialog::loadValues()
{
    const ScrollbarColors colors = ReadScrollbarColors(m_session.values().get(m_key));
    ui->ForegroundBtn->setColor(colors.foreground);
    ui->BackgroundBtn->setColor(colors.background);
    ui->BorderBtn->setColor(colors.border);
    ui->ArrowsBtn->setColor(colors.arrows);
}

void DesignScrollbarDialog::inputsChanged()
{
    // Runs after every fill as well as every change, so the sample always holds what the buttons
    // show and can be the source for storing.
    ui->SampleScrollBar->setColors({ui->ForegroundBtn->color(), ui->BackgroundBtn->color(),
                                    ui->BorderBtn->color(), ui->ArrowsBtn->color()});
}

bool DesignScrollbarDialog::storeValues()
{
    // The stored text goes in with the colours, and the result replaces the value under the key.
    m_session.values().set(
        m_key, WriteScrollbarColors(m_session.values().get(m_key), ui->SampleScrollBar->colors()));
    return true;
}

bool EditDesignScrollbar(QWidget* owner, const QString& caption, ShopSession& session, const QString& key)
{
    DesignScrollbarDialog form(owner, caption, session, key);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
