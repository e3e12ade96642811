/*
 * A three-button alignment dialog, horizontal or vertical, that starts from a stored alignment
 * text and returns the chosen one as text. One entry point reads and writes a key in the session's
 * values; the other edits a string the caller owns.
 */
#include "ui/design/tdesignalignform.h"

#include "ui_tdesignalignform.h"

#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

TDesignAlignForm::TDesignAlignForm(QWidget* parent, const QString& caption, const QString& value,
                                   bool vertical)
    : TDesignPropertyForm(parent), ui(std::make_unique<Ui::TDesignAlignForm>()), m_initial(value),
      m_vertical(vertical)
{
    ui->setupUi(this);
    // The vertical form reuses the same three buttons and only relabels them.
    if (vertical) {
        ui->FirstBtn->setText(QStringLiteral("Oben"));
        ui->SecondBtn->setText(QStringLiteral("Mitte"));
        ui->ThirdBtn->setText(QStringLiteral("Unten"));
    }
    initFrame(caption);
}

TDesignAlignForm::~TDesignAlignForm() = default;

void TDesignAlignForm::loadValues()
{
    const QList<QToolButton*> buttons{ui->FirstBtn, ui->SecondBtn, ui->ThirdBtn};
    // ReadAlignment's index must lie between 0 and 2 to pick one of the three buttons.
    buttons[ReadAlignment(m_initial, m_vertical)]->setChecked(true);
}

QString TDesignAlignForm::value() const
{
    // With no button down the index falls back to 0, the first button.
    const int index = ui->ThirdBtn->isChecked() ? 2 : ui->SecondBtn->isChecked() ? 1 : 0;
    return AlignmentValue(index, m_vertical);
}

bool EditDesignAlign(QWidget* owner, const QString& caption, ShopSession& session, const QString& key,
                     bool vertical)
{
    TDesignAlignForm form(owner, caption, session.values().get(key), vertical);
    if (form.exec() != QDialog::Accepted)
        return false;
    // An accepted dialog with nothing changed writes no value but still returns true.
    if (form.changed())
        session.values().set(key, form.value());
    return true;
}

// Always horizontal; the caller's text is replaced only when the dialog is accepted.
bool EditDesignAlign(QWidget* owner, const QString& caption, QString& alignment)
{
    TDesignAlignForm form(owner, caption, alignment, false);
    if (form.exec() != QDialog::Accepted)
        return false;
    alignment = form.value();
    return true;
}

} // namespace velmora
