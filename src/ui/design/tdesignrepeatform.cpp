/*
 * Edits the background repeat kept under one design value key, shown as a horizontal and a
 * vertical check box. loadValues splits the stored value with ReadRepeat. storeValues hands
 * WriteRepeat the current stored value together with the two choices and writes the result back
 * under the same key. EditDesignRepeat runs the form modally.
 */
#include "ui/design/tdesignrepeatform.h"

#include "ui_tdesignrepeatform.h"

#include "design/designdialogvalues.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

TDesignRepeatForm::TDesignRepeatForm(QWidget* parent, const QString& caption, ShopSession& session,
                                     const QString& key)
    : TDesignPropertyForm(parent), m_session(session), m_key(key),
      ui(std::make_unique<Ui::TDesignRepeatForm>())
{
    // setupUi must come first, since initFrame looks up the buttons and inputs it creates.
    ui->setupUi(this);
    initFrame(caption);
}

TDesignRepeatForm::~TDesignRepeatForm() = default;

void TDesignRepeatForm::loadValues()
{
    const RepeatChoice repeat = ReadRepeat(m_session.values().get(m_key));
    ui->RepeatXCheckBox->setChecked(repeat.x);
    ui->RepeatYCheckBox->setChecked(repeat.y);
}

bool TDesignRepeatForm::storeValues()
{
    m_session.values().set(m_key,
                           WriteRepeat(m_session.values().get(m_key),
                                       {ui->RepeatXCheckBox->isChecked(), ui->RepeatYCheckBox->isChecked()}));
    // Always succeeds, so OK on a changed form always closes it.
    return true;
}

bool EditDesignRepeat(QWidget* owner, const QString& caption, ShopSession& session, const QString& key)
{
    TDesignRepeatForm form(owner, caption, session, key);
    // True only when the dialog was closed through OK; the value is stored only when something
    // changed.
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
