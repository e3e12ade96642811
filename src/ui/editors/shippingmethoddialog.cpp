/*
 * Edits one shipping method in a modal form. The constructor copies the method into the fields,
 * accept parses and checks them before storing the result in m_method, and Execute wraps the round
 * trip, returning the edited method or nothing when the user cancels. Fields the form does not
 * show are carried over from the copy.
 */
#include "ui/editors/shippingmethoddialog.h"

#include "ui_shippingmethoddialog.h"

#include "core/error.h"
#include "core/messages.h"

namespace velmora {

ShippingMethodDialog::ShippingMethodDialog(bool inland, const QString& action, const ShippingMethod& method,
                                           const QList<VatRate>& rates, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ShippingMethodDialog>()), m_method(method)
{
    ui->setupUi(this);
    setWindowTitle(
        (inland ? QStringLiteral("Versandart Inland - ") : QStringLiteral("Versandart Ausland - ")) + action);
    ui->BezeichnungEdit->setText(method.versandart);
    ui->KostenEdit->setText(AmountText(method.versandkosten));
    for (const VatRate& rate : rates)
        ui->UstCombo->addItem(rate.bezeichnung, rate.id);
    // findData gives -1 when the method's rate id is not among `rates`, as for a new method, so
    // the first rate is selected instead.
    ui->UstCombo->setCurrentIndex(std::max(0, ui->UstCombo->findData(method.umsatzsteuerId)));
    ui->EntfallCheckBox->setChecked(method.versandEntfall);
    ui->EntfallAbEdit->setText(AmountText(method.versandEntfallAb));
    // The free-from amount can be edited only while the check box is on; the toggled connection
    // below keeps it that way.
    ui->EntfallAbEdit->setEnabled(method.versandEntfall);
    connect(ui->EntfallCheckBox, &QCheckBox::toggled, ui->EntfallAbEdit, &QWidget::setEnabled);
    connect(ui->OkBtn, &QPushButton::clicked, this, &ShippingMethodDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui->OkBtn->setDefault(true);
}

ShippingMethodDialog::~ShippingMethodDialog() = default;

void ShippingMethodDialog::accept()
{
    // Starting from the stored copy keeps the fields the form does not edit.
    ShippingMethod method = m_method;
    method.versandart = ui->BezeichnungEdit->text().trimmed();
    // An empty combo, with no rates at all, stores -1.
    method.umsatzsteuerId = ui->UstCombo->currentIndex() < 0 ? -1 : ui->UstCombo->currentData().toInt();
    method.versandEntfall = ui->EntfallCheckBox->isChecked();
    // ParseAmount throws VelmoraError on text it cannot read. The message is shown, the dialog
    // stays open, and m_method keeps its earlier value.
    try {
        method.versandkosten = ParseAmount(ui->KostenEdit->text(), QStringLiteral("Versandkosten"));
        method.versandEntfallAb = ParseAmount(ui->EntfallAbEdit->text(), QStringLiteral("Warenwert"));
    } catch (const VelmoraError& error) {
        ShowMessageOk(error.message(), MessageKind::Information);
        return;
    }
    if (const QString problem = CheckShippingMethod(method); !problem.isEmpty()) {
        ShowMessageOk(problem, MessageKind::Information);
        return;
    }
    // m_method is written only after every check has passed.
    m_method = method;
    QDialog::accept();
}

std::optional<ShippingMethod> ShippingMethodDialog::Execute(bool inland, const QString& action,
                                                            const ShippingMethod& method,
                                                            const QList<VatRate>& rates, QWidget* parent)
{
    ShippingMethodDialog form(inland, action, method, rates, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.method();
}

} // namespace velmora
