/*
 * Edits one price row. The constructor copies the row into the form. accept checks the order
 * number, the base price quantity and the GTIN in that order, and stays open focused on the first
 * field it refuses. values builds the result on a copy of the original row, so fields the form
 * does not show come back unchanged.
 */
#include "ui/editors/pricerowdialog.h"

#include "commands/producteditor.h"
#include "core/money.h"
#include "ui_pricerowdialog.h"

#include <QDoubleSpinBox>
#include <QLocale>

namespace velmora {

PriceRowDialog::PriceRowDialog(const QString& caption, const PriceRow& row, QWidget* parent,
                               const QString& vatNote)
    : QDialog(parent), ui(std::make_unique<Ui::PriceRowDialog>()), m_row(row)
{
    ui->setupUi(this);
    setWindowTitle(caption);
    ui->mwstHinweisLabel->setText(vatNote);
    ui->mwstHinweisLabel->setVisible(!vatNote.isEmpty());
    // amounts are shown with a decimal comma whatever the desktop's locale is
    const QLocale german(QLocale::German, QLocale::Germany);
    for (QDoubleSpinBox* amount : {ui->PreisEdit, ui->PreisEdit2, ui->PreisEdit3}) {
        amount->setLocale(german);
        amount->setDecimals(2);
        // With two decimals, the largest amount accepted is one cent under ten million.
        amount->setRange(0, 9999999.99);
        amount->setGroupSeparatorShown(true);
        amount->setMinimumWidth(110);
    }
    for (QSpinBox* quantity : {ui->AnzahlEdit2, ui->AnzahlEdit3})
        quantity->setRange(0, 999999);
    ui->BestellNrEdit->setText(row.BestellNr);
    // The row stores whole cents; the spin boxes show the same amounts with two decimals, and
    // values turns them back into cents.
    ui->PreisEdit->setValue(AmountFromCents(row.BetragCents));
    ui->PreisEdit2->setValue(AmountFromCents(row.Betrag2Cents));
    ui->AnzahlEdit2->setValue(row.Anzahl2);
    ui->PreisEdit3->setValue(AmountFromCents(row.Betrag3Cents));
    ui->AnzahlEdit3->setValue(row.Anzahl3);
    ui->grundpreisMengeLineEdit->setText(BasePriceQuantityText(row.grundpreis_menge_milli));
    ui->gtinLineEdit->setText(row.gtin);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

PriceRowDialog::~PriceRowDialog() = default;

PriceRow PriceRowDialog::values() const
{
    PriceRow row = m_row;
    row.BestellNr = ui->BestellNrEdit->text().trimmed();
    row.BetragCents = CentsFromAmount(ui->PreisEdit->value());
    row.Betrag2Cents = CentsFromAmount(ui->PreisEdit2->value());
    row.Anzahl2 = ui->AnzahlEdit2->value();
    row.Betrag3Cents = CentsFromAmount(ui->PreisEdit3->value());
    row.Anzahl3 = ui->AnzahlEdit3->value();
    // accept() has refused text that is no content
    row.grundpreis_menge_milli = ParseBasePriceQuantity(ui->grundpreisMengeLineEdit->text()).value_or(0);
    row.gtin = ui->gtinLineEdit->text().trimmed();
    return row;
}

void PriceRowDialog::accept()
{
    // The checks stop at the first refusal, so exactly one field gets the focus and the later
    // checks do not run.
    QString number = ui->BestellNrEdit->text();
    if (!ProductEditor::AcceptPriceEntry(number)) {
        ui->BestellNrEdit->setFocus();
        return;
    }
    if (!ProductEditor::AcceptPriceContent(ui->grundpreisMengeLineEdit->text())) {
        ui->grundpreisMengeLineEdit->setFocus();
        return;
    }
    QString gtin = ui->gtinLineEdit->text();
    if (!ProductEditor::AcceptPriceGtin(gtin)) {
        ui->gtinLineEdit->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<PriceRow> EditPriceRowDialog(const QString& caption, const PriceRow& row, QWidget* parent,
                                           const QString& vatNote)
{
    PriceRowDialog form(caption, row, parent, vatNote);
    // Anything other than OK yields no row; the caller's row is never changed here.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.values();
}

} // namespace velmora
