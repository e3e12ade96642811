/*
 * Prepares the order and contact script for publishing: it copies the shipped PHP files into the
 * export's "php" folder and writes the two data files they read, the settings and the price list.
 * WriteOrderScript drives the stage. The settings come from the cart data, the form fields and the
 * run, and the price list from the catalogue and the cart. Both are turned into JSON by the
 * builders here and wrapped by OrderScriptDataFile. Payment methods are matched by position:
 * PaymentKeys, the cart's offer flags and the names array share one index per Zahlungsweise.
 */
#include "generator/orderscript.h"

#include "core/error.h"
#include "core/htmlescape.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "design/designexpansion.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/generationcontext.h"
#include "generator/linkpagewriter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace velmora {

namespace {

// Indexed by the numeric value of Zahlungsweise, in PaymentName and next to cart.zahlungsweisen
// and the names array in the price list, so this order has to follow the enum's order.
constexpr const char* PaymentKeys[ZahlungsweisenCount] = {"Lastschrift", "Nachnahme", "Rechnung",
                                                          "Vorkasse",    "Treuhand",  "Kreditkarte"};

// Both script addresses lie in the shop's "php" folder, the folder WriteOrderScript copies the
// scripts into.
QString BelowShop(const QString& shopUrl, const QString& file)
{
    return ShopAddressOf(shopUrl, QStringLiteral("php/") + file);
}

QString ResultPage(const QString& shopUrl, const char* page)
{
    return ShopAddressOf(shopUrl, QLatin1String(page) + QStringLiteral(".html"));
}

/// A surcharge the way the cart reads it from an option ("2,50", "+2.5"): 0 when it is no amount.
qint64 Surcharge(const QString& text)
{
    // Accepts an optional sign, one to nine whole digits, then optionally a point or comma with up
    // to two decimals, with blanks allowed around them. Anything else, such as "2,505" or "ab",
    // does not match and yields 0.
    static const QRegularExpression amount(
        QStringLiteral(R"(^\s*([+-]?)\s*(\d{1,9})(?:[.,](\d{0,2}))?\s*$)"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return 0;
    // Decimals are padded on the right to two digits: "2,5" gives 2 * 100 + 50 = 250, "+2.05"
    // gives 205, and "3" or "3," gives 300; only a minus negates, so "-1,5" gives -150.
    const qint64 cents = m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, u'0').toLongLong();
    return m.captured(1) == u"-" ? -cents : cents;
}

QJsonObject Charge(const CartCharge& charge)
{
    return {{QStringLiteral("name"), charge.name},
            {QStringLiteral("betrag"), charge.cents},
            {QStringLiteral("ust"), charge.vatRate},
            {QStringLiteral("frei"), charge.freeFromCents}};
}

QJsonArray Charges(const std::vector<CartCharge>& charges)
{
    QJsonArray list;
    for (const CartCharge& c : charges)
        list.append(Charge(c));
    return list;
}

// Each check carries its delivery flag, because OrderScriptSettingsJson merges the order and
// delivery checks into one list.
QJsonArray Checks(const std::vector<FieldCheck>& checks, bool delivery)
{
    QJsonArray list;
    for (const FieldCheck& c : checks)
        list.append(QJsonObject{{QStringLiteral("feld"), c.control},
                                {QStringLiteral("art"), c.kind},
                                {QStringLiteral("min"), c.minLength},
                                {QStringLiteral("liefer"), delivery}});
    return list;
}

/// The name the order form posts for a payment method: the plain text of its design text, else the key.
QString PaymentKeyName(const ShopSession& session, ExpansionRun& run, const char* key)
{
    // For example, the key "Vorkasse" gives "{TEXT_VORKASSE}", which is expanded like any page
    // placeholder.
    const QString placeholder = QStringLiteral("{TEXT_%1}").arg(QString::fromLatin1(key).toUpper());
    QString text = placeholder;
    ExpandPagePlaceholders(session, run, text);
    // An unchanged placeholder means the design has no text for this method.
    if (text == placeholder)
        return QString::fromLatin1(key);
    // The design text may hold markup, so only its plain text with collapsed whitespace is used. A
    // text that is empty after that also falls back to the key.
    text = HtmlToText(text).simplified();
    return text.isEmpty() ? QString::fromLatin1(key) : text;
}

} // namespace

QString PaymentName(const ShopSession& session, ExpansionRun& run, Zahlungsweise method)
{
    return PaymentKeyName(session, run, PaymentKeys[static_cast<size_t>(method)]);
}

bool UsesOrderScript(const FieldSettings& fields)
{
    // Only the value 1 publishes the script; a missing field counts as 0.
    return fields.number(QLatin1String(OrderScriptSwitch), 0) == 1;
}

bool WithdrawalReceiptLeftToTrader(const QSqlDatabase& db, const FieldSettings& fields)
{
    return !UsesOrderScript(fields) && HasWithdrawalForm(db);
}

QString OrderScriptAddress(const QString& shopUrl)
{
    return BelowShop(shopUrl, QStringLiteral("bestellung.php"));
}

QString ContactScriptAddress(const QString& shopUrl)
{
    return BelowShop(shopUrl, QStringLiteral("kontakt.php"));
}

QString OrderScriptSourceFolder()
{
    return ProgramFolder() + QStringLiteral("/global/php");
}

QJsonArray OrderScriptProperties(const CatalogPrice& price)
{
    QJsonArray properties;
    for (const PropertyRow& property : price.properties) {
        // A break, not a skip: a property with options that comes after an empty one is never
        // listed.
        if (property.Optionen.trimmed().isEmpty())
            break;
        QJsonArray options;
        for (const QString& line : SplitLines(property.Optionen)) {
            // Only the first "|" splits. "Rot|2,50" gives value "Rot" with 250 cents, "Rot" alone
            // gets surcharge 0, and "Rot|frei" also gets 0 because Surcharge finds no amount.
            const qsizetype bar = line.indexOf(u'|');
            options.append(
                QJsonObject{{QStringLiteral("wert"), (bar < 0 ? line : line.left(bar)).trimmed()},
                            {QStringLiteral("aufpreis"), bar < 0 ? 0 : Surcharge(line.mid(bar + 1))}});
        }
        properties.append(QJsonObject{{QStringLiteral("name"), property.Bezeichnung},
                                      {QStringLiteral("optionen"), options}});
    }
    return properties;
}

QJsonObject OrderScriptSettingsJson(const OrderScriptSettings& s)
{
    // Order checks come first, then delivery checks; in the merged list only the "liefer" flag
    // tells them apart.
    QJsonArray checks = Checks(s.orderChecks, false);
    for (const QJsonValue& c : Checks(s.deliveryChecks, true))
        checks.append(c);
    // postsPerAddress and periodSeconds are written as the struct holds them. WriteOrderScript
    // leaves them at their defaults of 5 posts per 600 seconds.
    return {{QStringLiteral("shop"), s.shopName},
            {QStringLiteral("empfaenger"), s.recipient},
            {QStringLiteral("absender"), s.sender},
            {QStringLiteral("betreff"), s.subject},
            {QStringLiteral("kontaktEmpfaenger"), s.contactRecipient},
            {QStringLiteral("bestellungOk"), ResultPage(s.shopUrl, "bestellung_io")},
            {QStringLiteral("bestellungFehler"), ResultPage(s.shopUrl, "bestellung_nio")},
            {QStringLiteral("kontaktOk"), ResultPage(s.shopUrl, "kontakt_io")},
            {QStringLiteral("kontaktFehler"), ResultPage(s.shopUrl, "kontakt_nio")},
            {QStringLiteral("pflichtfelder"), checks},
            {QStringLiteral("einverstaendnis"), s.agreement},
            {QStringLiteral("anfragenJeAdresse"), s.postsPerAddress},
            {QStringLiteral("zeitraumSekunden"), s.periodSeconds}};
}

QJsonObject OrderScriptPriceList(const ShopCatalog& catalog, const CartData& cart,
                                 const std::array<QString, ZahlungsweisenCount>& paymentNames,
                                 const QString& shopDeliveryTime)
{
    QJsonArray articles;
    for (const CatalogProduct& product : catalog.products()) {
        // A product without its own delivery time takes the shop's. Both are trimmed, so a time
        // made only of blanks counts as none.
        const QString deliveryTime = product.lieferzeit.trimmed().isEmpty() ? shopDeliveryTime.trimmed()
                                                                            : product.lieferzeit.trimmed();
        // There is one article per price row. A product with three prices gives three entries that
        // share its article number and name, each with its own order number, tiers and options.
        for (const CatalogPrice& price : product.prices) {
            // The same texts the product pages put into the add-to-cart form.
            articles.append(QJsonObject{{QStringLiteral("artikelnr"), StripTags(product.ArtikelNr)},
                                        {QStringLiteral("bestellnr"), StripTags(price.BestellNr)},
                                        {QStringLiteral("bezeichnung"), product.Produktbezeichnung.trimmed()},
                                        {QStringLiteral("preis"), price.BetragCents},
                                        {QStringLiteral("preis2"), price.Betrag2Cents},
                                        {QStringLiteral("anzahl2"), price.Anzahl2},
                                        {QStringLiteral("preis3"), price.Betrag3Cents},
                                        {QStringLiteral("anzahl3"), price.Anzahl3},
                                        {QStringLiteral("ust"), product.vatBasisPoints},
                                        {QStringLiteral("lieferzeit"), deliveryTime},
                                        {QStringLiteral("eigenschaften"), OrderScriptProperties(price)}});
        }
    }
    QJsonArray payments;
    // Only offered methods are listed, each paired with its name by the shared index.
    for (size_t i = 0; i < ZahlungsweisenCount; ++i)
        if (cart.zahlungsweisen[i])
            payments.append(QJsonObject{{QStringLiteral("art"), QLatin1String(PaymentKeys[i])},
                                        {QStringLiteral("name"), paymentNames[i]}});
    QJsonObject list{{QStringLiteral("waehrung"), cart.waehrung},
                     {QStringLiteral("artikel"), articles},
                     {QStringLiteral("versandInland"), Charges(cart.versandInland)},
                     {QStringLiteral("versandAusland"), Charges(cart.versandAusland)},
                     {QStringLiteral("zahlungsweisen"), payments}};
    // The cash-on-delivery fee is added only when that method is offered and a fee is set.
    if (cart.offers(Zahlungsweise::Nachnahme) && cart.nachnahmeGebuehr)
        list.insert(QStringLiteral("nachnahme"), Charge(*cart.nachnahmeGebuehr));
    return list;
}

QString OrderScriptDataFile(const QJsonObject& data)
{
    return QStringLiteral("<?php exit; ?>\n") +
           QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Indented));
}

void WriteOrderScript(GenerationContext& run)
{
    const QDir source(OrderScriptSourceFolder());
    // Sorted by name, so the copies are made in a stable order; only files directly in the folder
    // are listed.
    const QStringList scripts = source.entryList({QStringLiteral("*.php")}, QDir::Files, QDir::Name);
    // The folder may hold other scripts, but bestellung.php must be among them; otherwise the
    // stage stops with an error naming the folder.
    if (!scripts.contains(QStringLiteral("bestellung.php")))
        throw VelmoraError(QStringLiteral("Das Bestellscript fehlt im Arbeitsordner: %1")
                               .arg(QDir::toNativeSeparators(source.path())));
    // Every listed script is copied under its own name, including the kontakt.php that
    // ContactScriptAddress points to.
    for (const QString& file : scripts)
        run.out.copy(source.filePath(file), QStringLiteral("php/") + file);
    // Read by PHP on hosts that run it as CGI or FastCGI before any line of the scripts, so that even an
    // oversized post is refused without a warning on the page. Orders and messages are a few kilobytes.
    run.out.write(QStringLiteral("php/.user.ini"),
                  QStringLiteral("post_max_size = 1M\ndisplay_errors = Off\ndisplay_startup_errors = Off\n"));

    // A shop with the contact form but no cart still gets the script for its contact form.
    const CartData cart =
        run.cart ? *run.cart : LoadCartData(run.session.database(), run.session.shop().number);
    const ExpansionFacts& facts = run.expansion.facts;
    OrderScriptSettings settings;
    settings.shopName = run.session.shop().name;
    settings.shopUrl = facts.shopUrl;
    settings.recipient = cart.orderRecipient;
    // Sender and recipient are both the cart's order recipient.
    settings.sender = cart.orderRecipient;
    settings.subject = cart.orderSubject;
    // Contact messages go to the run's contact recipient only while the contact form is visible;
    // otherwise they go to the order recipient.
    settings.contactRecipient = run.contactVisible ? run.contactRecipient.trimmed() : cart.orderRecipient;
    settings.orderChecks = FieldChecks(run.fields, false);
    settings.deliveryChecks = FieldChecks(run.fields, true);
    settings.agreement = run.fields.number(QStringLiteral("AGREEMENT_VISIBLE"), 0) == 1;
    run.out.write(QStringLiteral("php/einstellungen.php"),
                  OrderScriptDataFile(OrderScriptSettingsJson(settings)));

    std::array<QString, ZahlungsweisenCount> names;
    // Names are built for every method, offered or not, because the price list reads this array at
    // the same index as the offer flags.
    for (size_t i = 0; i < ZahlungsweisenCount; ++i)
        names[i] = PaymentName(run.session, run.expansion, static_cast<Zahlungsweise>(i));
    const ShopCatalog catalog = ShopCatalog::Load(run.session.database());
    run.out.write(
        QStringLiteral("php/preisliste.php"),
        OrderScriptDataFile(OrderScriptPriceList(catalog, cart, names, run.shopText("Lieferzeit"))));
}

} // namespace velmora
