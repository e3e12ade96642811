/*
 * Edits one line of text: the constructor fills in the caption, the label and the preselected
 * start text, and OK goes through the overridden accept. Execute runs the form modally and returns
 * the text only when it was accepted. Blank input is refused only when an empty message is set.
 */
#include "ui/widgets/tshopeditstringform.h"

#include "ui_tshopeditstringform.h"

#include "core/messages.h"

namespace velmora {

TShopEditStringForm::TShopEditStringForm(const QString& caption, const QString& label, const QString& initial,
                                         const QString& emptyMessage, int maxLength, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TShopEditStringForm>()), m_emptyMessage(emptyMessage)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    ui->StringLabel->setText(label);
    if (maxLength > 0)
        ui->StringEdit->setMaxLength(maxLength);
    ui->StringEdit->setText(initial);
    ui->StringEdit->selectAll();
    connect(ui->OkBtn, &QPushButton::clicked, this, &TShopEditStringForm::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TShopEditStringForm::~TShopEditStringForm() = default;

QString TShopEditStringForm::text() const
{
    return ui->StringEdit->text();
}

void TShopEditStringForm::accept()
{
    if (!m_emptyMessage.isEmpty() && text().trimmed().isEmpty()) {
        ShowMessageOk(m_emptyMessage, MessageKind::Information);
        // Focus goes back to the edit so the user can type the missing text right away.
        ui->StringEdit->setFocus();
        return;
    }
    QDialog::accept();
}

// The help context parameter is unnamed and ignored.
std::optional<QString> TShopEditStringForm::Execute(const QString& caption, const QString& label, int,
                                                    const QString& initial, const QString& emptyMessage,
                                                    int maxLength, QWidget* parent)
{
    TShopEditStringForm form(caption, label, initial, emptyMessage, maxLength, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.text();
}

} // namespace velmora
