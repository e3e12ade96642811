/*
 * Asks for one line of text in a form whose OK button runs the overridden accept, which refuses a
 * blank entry when an empty message was given. Execute builds the dialog, runs it modally and
 * reads the text only after acceptance.
 */
#include "ui/widgets/textinputdialog.h"

#include "ui_textinputdialog.h"

#include "core/messages.h"

namespace velmora {

TextInputDialog::TextInputDialog(const QString& caption, const QString& label, const QString& initial,
                                 const QString& emptyMessage, int maxLength, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TextInputDialog>()), m_emptyMessage(emptyMessage)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    ui->StringLabel->setText(label);
    // A maxLength of zero or less keeps the line edit's own limit.
    if (maxLength > 0)
        ui->StringEdit->setMaxLength(maxLength);
    ui->StringEdit->setText(initial);
    // Selecting the initial text lets typing replace it at once.
    ui->StringEdit->selectAll();
    connect(ui->OkBtn, &QPushButton::clicked, this, &TextInputDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TextInputDialog::~TextInputDialog() = default;

QString TextInputDialog::text() const
{
    return ui->StringEdit->text();
}

void TextInputDialog::accept()
{
    // Trimming makes an entry of only spaces, such as "  ", count as empty too.
    if (!m_emptyMessage.isEmpty() && text().trimmed().isEmpty()) {
        ShowMessageOk(m_emptyMessage, MessageKind::Information);
        ui->StringEdit->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<QString> TextInputDialog::Execute(const QString& caption, const QString& label, int,
                                                const QString& initial, const QString& emptyMessage,
                                                int maxLength, QWidget* parent)
{
    TextInputDialog form(caption, label, initial, emptyMessage, maxLength, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.text();
}

} // namespace velmora
