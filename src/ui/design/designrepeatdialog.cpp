/*
 * Edits the two repeat switches, across and down, of a background value stored under one key in
 * the session's values; EditDesignRepeat runs the dialog modally and reports whether it was
 * confirmed.
 */
#include "ui/design/designrepeatdialog.h"

#include "ui_designrepeatdialog.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

DesignRepeatDialog::DesignRepeatDialog(QWidget* parent, const QString& caption, ShopSession& session,
                                       const QString& key)
    : DesignPropertyDialog(parent), m_session(session), m_key(key),
      ui(std::make_unique<Ui::DesignRepeatDialog>())
{
    ui->setupUi(this);
    initFrame(caption);
}

DesignRepeatDialog::~DesignRepeatDialog() = default;

void DesignRepeatDialog::loadValues()
{
    // The stored text is read into two switches, one for each check box.
    const RepeatChoice repeat = ReadRepeat(m_session.values().get(m_key));
    ui->RepeatXCheckBox->setChecked(repeat.x);
    ui->RepeatYCheckBox->setChecked(repeat.y);
}

bool DesignRepeatDialog::storeValues()
{
    // WriteRepeat gets the stored text together with the two switches, and its result replaces the
    // value under the key.
    m_session.values().set(m_key,
                           WriteRepeat(m_session.values().get(m_key),
                                       {ui->RepeatXCheckBox->isChecked(), ui->RepeatYCheckBox->isChecked()}));
    return true;
}

bool EditDesignRepeat(QWidget* owner, const QString& caption, ShopSession& session, const QString& key)
{
    DesignRepeatDialog form(owner, caption, session, key);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
