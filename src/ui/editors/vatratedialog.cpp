/*
 * Edits one VAT rate. The constructor shows its name and its amount as text. accept builds a
 * candidate from the stored rate, with the trimmed name and the parsed amount, and stores it and
 * closes only when parsing and CheckVatRate both pass; otherwise it shows the message and stays
 * open. Execute runs the dialog modally and returns the rate, or nothing when it was cancelled.
 */
#include "ui/editors/vatratedialog.h"

#include "ui_vatratedialog.h"

#include "core/error.h"
#include "core/messages.h"

namespace velmora {

VatRateDialog::VatRateDialog(const QString& action, const VatRate& rate, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::VatRateDialog>()), m_rate(rate)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Umsatzsteuer - ") + action);
    ui->BezeichnungEdit->setText(rate.bezeichnung);
    ui->WertEdit->setText(AmountText(rate.wert));
    connect(ui->OkBtn, &QPushButton::clicked, this, &VatRateDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // As the default button, OK also takes Enter, so Enter goes through the same checks.
    ui->OkBtn->setDefault(true);
}

VatRateDialog::~VatRateDialog() = default;

void VatRateDialog::accept()
{
    // m_rate changes only after both checks pass, so a refused attempt leaves rate() as it was and
    // keeps the rate's other fields.
    VatRate rate = m_rate;
    rate.bezeichnung = ui->BezeichnungEdit->text().trimmed();
    try {
        rate.wert = ParseAmount(ui->WertEdit->text(), QStringLiteral("Umsatzsteuer"));
    } catch (const VelmoraError& error) {
        ShowMessageOk(error.message(), MessageKind::Information);
        // Focus returns to the amount so the user can correct it; the dialog stays open.
        ui->WertEdit->setFocus();
        return;
    }
    // CheckVatRate's empty answer means the rate is valid; any text is the reason it is refused.
    if (const QString problem = CheckVatRate(rate); !problem.isEmpty()) {
        ShowMessageOk(problem, MessageKind::Information);
        return;
    }
    m_rate = rate;
    QDialog::accept();
}

std::optional<VatRate> VatRateDialog::Execute(const QString& action, const VatRate& rate, QWidget* parent)
{
    VatRateDialog form(action, rate, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // The rate is copied into the optional before the dialog on the stack is destroyed.
    return form.rate();
}

} // namespace velmora
