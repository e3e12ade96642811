/*
 * Edits a three-way alignment, horizontal or vertical, kept as stored text. The constructor
 * relabels the buttons for vertical use, loadValues presses the button that ReadAlignment maps the
 * starting text to, and value turns the pressed button back into text through AlignmentValue. One
 * edit function writes the result into the session's design values, only when the dialog was
 * accepted and changed; the other hands it back through a string on acceptance.
 */
#include "ui/design/designaligndialog.h"

#include "ui_designaligndialog.h"

#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "ui/design/designdialogs.h"

namespace velmora {

DesignAlignDialog::DesignAlignDialog(QWidget* parent, const QString& caption, const QString& value,
                                     bool vertical)
    : DesignPropertyDialog(parent), ui(std::make_unique<Ui::DesignAlignDialog>()), m_initial(value),
      m_vertical(vertical)
{
    ui->setupUi(this);
    if (vertical) {
        ui->FirstBtn->setText(QStringLiteral("Oben"));
        ui->SecondBtn->setText(QStringLiteral("Mitte"));
        ui->ThirdBtn->setText(QStringLiteral("Unten"));
    }
    initFrame(caption);
}

DesignAlignDialog::~DesignAlignDialog() = default;

void DesignAlignDialog::loadValues()
{
    const QList<QToolButton*> buttons{ui->FirstBtn, ui->SecondBtn, ui->ThirdBtn};
    // ReadAlignment's result indexes the three buttons directly, so it has to be 0, 1 or 2.
    buttons[ReadAlignment(m_initial, m_vertical)]->setChecked(true);
}

QString DesignAlignDialog::value() const
{
    // With no button down the index falls to 0, the first choice.
    const int index = ui->ThirdBtn->isChecked() ? 2 : ui->SecondBtn->isChecked() ? 1 : 0;
    return AlignmentValue(index, m_vertical);
}

bool EditDesignAlign(QWidget* owner, const QString& caption, ShopSession& session, const QString& key,
                     bool vertical)
{
    DesignAlignDialog form(owner, caption, session.values().get(key), vertical);
    if (form.exec() != QDialog::Accepted)
        return false;
    if (form.changed())
        session.values().set(key, form.value());
    return true;
}

bool EditDesignAlign(QWidget* owner, const QString& caption, QString& alignment)
{
    DesignAlignDialog form(owner, caption, alignment, false);
    if (form.exec() != QDialog::Accepted)
        return false;
    alignment = form.value();
    return true;
}

} // namespace velmora
