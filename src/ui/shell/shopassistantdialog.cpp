/*
 * Builds the setup assistant for a new shop: provider details for the imprint, plus tax, shipping,
 * payment and web settings, prefilled from DefaultAssistantAnswers(session). All widgets are
 * created in the constructor. answers() reads them back into one ShopAssistantAnswers value, and
 * accept() checks it with CheckAssistantAnswers, writes it to the session with
 * ApplyAssistantAnswers and only then closes. Either failure keeps the dialog open with the
 * entries intact. RunShopAssistant reports whether the user finished rather than chose "Später".
 */
#include "ui/shell/shopassistantdialog.h"

#include "core/error.h"
#include "core/messages.h"
#include "design/shopsession.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Money boxes share one setup: German locale, so the decimal separator is a comma, two decimals, a
// range of 0 to 99999.99 and an " EUR" suffix. The value is set last, so it is rounded and clamped
// against these settings rather than the spin box defaults.
QDoubleSpinBox* AmountBox(QWidget* parent, const QString& name, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setLocale(QLocale(QLocale::German, QLocale::Germany));
    box->setDecimals(2);
    box->setRange(0, 99999.99);
    box->setSuffix(QStringLiteral(" EUR"));
    box->setValue(value);
    return box;
}

QCheckBox* Check(QWidget* parent, const QString& text, const QString& name, bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

ShopAssistantDialog::ShopAssistantDialog(ShopSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("ShopAssistantDialog"));
    setWindowTitle(QStringLiteral("Neuer Shop „%1“ einrichten").arg(session.shop().name));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    InstallGuideKey(this, GuidePage::Setup);
    // The defaults supply only the shop title, the two shipping amounts and the web address; the
    // other fields start empty or with fixed choices.
    const ShopAssistantAnswers start = DefaultAssistantAnswers(session);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("AssistantContent"));
    auto* contentLayout = new QVBoxLayout(content);
    auto* intro = new QLabel(
        QStringLiteral(
            "Diese Angaben braucht Ihr Shop, bevor er online gehen kann. Sie füllen das Impressum und "
            "die Rechtstexte. Alles lässt sich später unter „Einrichtung“ und „Links“ ändern."),
        content);
    intro->setWordWrap(true);
    contentLayout->addWidget(intro);

    auto* provider = new QGroupBox(QStringLiteral("Anbieter (Impressum)"), content);
    // m_form must be set before the addLine calls, which all add their rows to it.
    m_form = new QFormLayout(provider);
    m_title = addLine(QStringLiteral("Name des Shops:"), QStringLiteral("titleLineEdit"), start.title);
    m_company = addLine(QStringLiteral("Firma:"), QStringLiteral("companyLineEdit"));
    m_owner = addLine(QStringLiteral("Inhaber / vertreten durch:"), QStringLiteral("ownerLineEdit"));
    m_street = addLine(QStringLiteral("Straße und Nr.:"), QStringLiteral("streetLineEdit"));
    m_postcode = addLine(QStringLiteral("PLZ:"), QStringLiteral("postcodeLineEdit"));
    m_town = addLine(QStringLiteral("Ort:"), QStringLiteral("townLineEdit"));
    m_email = addLine(QStringLiteral("E-Mail:"), QStringLiteral("emailLineEdit"));
    m_phone = addLine(QStringLiteral("Telefon:"), QStringLiteral("phoneLineEdit"));
    m_vatId = addLine(QStringLiteral("USt-IdNr.:"), QStringLiteral("vatIdLineEdit"));
    m_register = addLine(QStringLiteral("Registereintrag:"), QStringLiteral("registerLineEdit"));
    m_register->setPlaceholderText(
        QStringLiteral("z. B. Amtsgericht Göttingen, HRB 1234; leer, wenn keiner"));
    contentLayout->addWidget(provider);

    auto* sales = new QGroupBox(QStringLiteral("Steuer, Versand und Zahlung"), content);
    auto* salesForm = new QFormLayout(sales);
    m_vat = new QComboBox(sales);
    m_vat->setObjectName(QStringLiteral("vatComboBox"));
    m_vat->addItem(QStringLiteral("19 % MwSt."), 19.0);
    m_vat->addItem(QStringLiteral("7 % MwSt."), 7.0);
    // Each entry's data is the rate itself, which answers() reads back. The first entry, 19, is
    // current after the first addItem, so it is the preselected rate.
    m_vat->addItem(QStringLiteral("Keine MwSt. (Kleinunternehmer, § 19 UStG)"), 0.0);
    salesForm->addRow(QStringLiteral("Standard-Steuersatz:"), m_vat);
    m_shipping = AmountBox(sales, QStringLiteral("shippingSpinBox"), start.shippingCost);
    salesForm->addRow(QStringLiteral("Versandkosten Inland:"), m_shipping);
    m_freeFrom = AmountBox(sales, QStringLiteral("freeFromSpinBox"), start.freeShippingFrom);
    // At the minimum value 0 the box shows this text instead of the amount, so zero stands for no
    // free-shipping threshold.
    m_freeFrom->setSpecialValueText(QStringLiteral("nie versandfrei"));
    salesForm->addRow(QStringLiteral("Versandfrei ab:"), m_freeFrom);
    auto* payments = new QWidget(sales);
    auto* paymentLayout = new QHBoxLayout(payments);
    paymentLayout->setContentsMargins(0, 0, 0, 0);
    m_prepayment = Check(payments, QStringLiteral("Vorkasse"), QStringLiteral("prepaymentCheckBox"), true);
    m_invoice = Check(payments, QStringLiteral("Rechnung"), QStringLiteral("invoiceCheckBox"), true);
    m_cashOnDelivery =
        Check(payments, QStringLiteral("Nachnahme"), QStringLiteral("cashOnDeliveryCheckBox"), false);
    m_directDebit =
        Check(payments, QStringLiteral("Lastschrift"), QStringLiteral("directDebitCheckBox"), false);
    for (QCheckBox* box : {m_prepayment, m_invoice, m_cashOnDelivery, m_directDebit})
        paymentLayout->addWidget(box);
    salesForm->addRow(QStringLiteral("Zahlungsweisen:"), payments);
    m_web = new QLineEdit(start.webAddress, sales);
    m_web->setObjectName(QStringLiteral("webLineEdit"));
    m_web->setPlaceholderText(QStringLiteral("https://www.ihr-shop.de – später, wenn die Domain bereit ist"));
    salesForm->addRow(QStringLiteral("Internet-Adresse:"), m_web);
    m_shippedScript =
        Check(sales, QStringLiteral("Bestellungen und Nachrichten über das mitgelieferte Script empfangen"),
              QStringLiteral("shippedScriptCheckBox"), true);
    m_shippedScript->setToolTip(
        QStringLiteral("Das PHP-Script wird mit dem Shop veröffentlicht und sendet Ihnen "
                       "Bestellungen und Kontaktnachrichten per E-Mail."));
    // The empty label puts the check box in the field column, in line with the other inputs.
    salesForm->addRow(QString(), m_shippedScript);
    contentLayout->addWidget(sales);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content);
    auto* buttons = new QDialogButtonBox(this);
    // The roles route the buttons to the accepted and rejected signals, which are wired below to
    // this class's accept() and to reject().
    QPushButton* done = buttons->addButton(QStringLiteral("&Fertig"), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("OkBtn"));
    done->setDefault(true);
    QPushButton* later = buttons->addButton(QStringLiteral("&Später"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ShopAssistantDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ScrollWhenTooTall(content);
}

QLineEdit* ShopAssistantDialog::addLine(const QString& label, const QString& name, const QString& text)
{
    // The edit is created with the dialog as parent; addRow then reparents it to the group box
    // that owns the form.
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    m_form->addRow(label, edit);
    return edit;
}

ShopAssistantAnswers ShopAssistantDialog::answers() const
{
    ShopAssistantAnswers a;
    a.title = m_title->text();
    a.company = m_company->text();
    a.owner = m_owner->text();
    a.street = m_street->text();
    a.postcode = m_postcode->text();
    a.town = m_town->text();
    a.email = m_email->text();
    a.phone = m_phone->text();
    a.vatId = m_vatId->text();
    a.registerEntry = m_register->text();
    a.standardVat = m_vat->currentData().toDouble();
    // Small-business status is not asked separately; it follows from choosing the 0 % rate.
    a.smallBusiness = a.standardVat == 0;
    a.shippingCost = m_shipping->value();
    a.freeShippingFrom = m_freeFrom->value();
    a.prepayment = m_prepayment->isChecked();
    a.invoice = m_invoice->isChecked();
    a.cashOnDelivery = m_cashOnDelivery->isChecked();
    a.directDebit = m_directDebit->isChecked();
    a.webAddress = m_web->text();
    a.shippedScript = m_shippedScript->isChecked();
    return a;
}

void ShopAssistantDialog::accept()
{
    const ShopAssistantAnswers a = answers();
    // A non-empty result names the problem. It is shown as information, and the dialog stays open
    // so the user can correct it.
    if (const QString problem = CheckAssistantAnswers(a); !problem.isEmpty()) {
        ShowMessageOk(problem, MessageKind::Information);
        return;
    }
    // An error while applying is shown and also leaves the dialog open; QDialog::accept() is
    // reached only after applying succeeded.
    try {
        ApplyAssistantAnswers(m_session, a);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return;
    }
    QDialog::accept();
}

bool RunShopAssistant(ShopSession& session, QWidget* parent)
{
    ShopAssistantDialog form(session, parent);
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
