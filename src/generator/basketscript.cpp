/*
 * Builds the shop's cart script from its database. LoadCartData gathers shop settings, shipping
 * methods, the cash-on-delivery fee, visible cards and VAT rates into a CartData. CheckCartData
 * and CheckOrderActionSecure then refuse settings under which no order could be taken, or under
 * which bank or card data would travel unencrypted. FillBasketTemplate fills the template's own
 * placeholders and keeps or cuts its blocks, and CartDataLines writes the data object that
 * BasketScript puts in front of the expanded template. Each shop text written into the script
 * passes through ScriptString, so its quotes cannot end a string and its braces cannot form a
 * placeholder.
 */
#include "generator/basketscript.h"

#include "generator/settingsrefusal.h"

#include "core/htmlescape.h"

#include "core/error.h"
#include "core/textfields.h"
#include "db/shopdatabase.h"
#include "design/templatetext.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <algorithm>

namespace velmora {

namespace {

// Rounds a decimal amount to whole cents, so 19.99 becomes 1999. Rounding absorbs the binary error
// of the double: 0.29 * 100 is 28.999… and still gives 29. A NULL column reads as 0.
qint64 Cents(const QVariant& value)
{
    return qRound64(value.toDouble() * 100.0);
}

// The same scaling for a percentage: 19 becomes 1900 and 7.5 becomes 750.
int Hundredths(const QVariant& value)
{
    return qRound(value.toDouble() * 100.0);
}

/// "19.00": a decimal point whatever the locale, two decimals.
QString Decimal(qint64 hundredths)
{
    // Works on the magnitude so that the remainder is never negative. For example, -5 gives
    // "-0.05", with the sign written once in front.
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::vector<CartCharge> ShippingMethods(const QSqlDatabase& db, bool inland)
{
    // The inner join drops any method whose VAT rate row is missing. Ordering by id keeps the
    // settings' order, which the script lists as given.
    QSqlQuery query = RunStatement(
        db,
        QStringLiteral("select versandart, versandkosten, wert as ust, versand_entfall, versand_entfall_ab "
                       "from versand inner join ust on ust.id = versand.umsatzsteuer_id where inland = ? "
                       "order by versand.id"),
        {inland});
    std::vector<CartCharge> methods;
    while (query.next()) {
        CartCharge m;
        m.name = query.value(0).toString();
        m.cents = Cents(query.value(1));
        m.vatRate = Hundredths(query.value(2));
        // With the free-shipping switch off, the stored limit is ignored and 0 is written, which
        // the script reads as never free.
        m.freeFromCents = query.value(3).toBool() ? Cents(query.value(4)) : 0;
        methods.push_back(m);
    }
    return methods;
}

QString ChargeLine(const CartCharge& c)
{
    // One object literal per charge: the name as a single-quoted string, the amount and free-from
    // limit in whole cents, and the rate as a decimal percent. For example: {name: 'Paket',
    // betrag: 490, ust: 19.00, frei: 5000}.
    return QStringLiteral("{name: '%1', betrag: %2, ust: %3, frei: %4}")
        .arg(ScriptString(c.name))
        .arg(c.cents)
        .arg(Decimal(c.vatRate))
        .arg(c.freeFromCents);
}

// An empty list stays on one line as "name: []". Only the member marked last omits the trailing
// comma, so the object literal stays valid.
void AppendList(QString& out, const QString& name, const QStringList& lines, bool last = false)
{
    out += name + QStringLiteral(": [");
    if (!lines.isEmpty())
        out += QStringLiteral("\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n");
    out += last ? QStringLiteral("]\n") : QStringLiteral("],\n");
}

/// A shop text for a script string, after the visible rules every text in the cart follows.
QString ShopText(const QString& text)
{
    // TextToHtml runs first and ScriptString last, so the script escaping also covers whatever
    // markup the conversion adds.
    return ScriptString(TextToHtml(text));
}

void Replace(QString& text, const QString& placeholder, const QString& value, bool all = false)
{
    ReplaceText(text, placeholder, value, all, false);
}

/// Keeps a block by deleting its start marker, or removes it with its content.
void KeepOrCut(QString& text, const QString& name, bool keep)
{
    // When keeping, only the start marker is deleted. The end marker stays for the sweep at the
    // end of FillBasketTemplate, which removes all end markers at once.
    const QString start = u'{' + name + QStringLiteral("_START}");
    const QString end = u'{' + name + QStringLiteral("_ENDE}");
    if (keep)
        Replace(text, start, QString());
    else
        RemoveBlock(text, start, end);
}

} // namespace

QString ScriptString(const QString& text)
{
    // Braces are escaped as well: the cart template goes through the page expansion after the data is in,
    // and a shop text must not pull a placeholder in there.
    QString out = EscapeJsString(text);
    out.replace(u'{', QLatin1String("\\u007b"));
    out.replace(u'}', QLatin1String("\\u007d"));
    return out;
}

CartData LoadCartData(const QSqlDatabase& db, int shopNumber)
{
    CartData data;
    data.shopNumber = shopNumber;
    QSqlQuery shop = RunStatement(db, QStringLiteral("select * from shop limit 1"));
    // Without its shop row the database cannot supply a cart, so the run stops with a message for
    // the user.
    if (!shop.next())
        throw VelmoraError(QStringLiteral("Die Shopeinstellungen fehlen in der Datenbank!"));
    const QSqlRecord record = shop.record();
    // Columns are looked up by name in the record. A name the table lacks gives index -1, and its
    // value is an invalid variant that reads as an empty text or false.
    auto text = [&](const char* column) {
        return shop.value(record.indexOf(QString::fromUtf8(column))).toString();
    };
    auto flag = [&](const char* column) {
        return shop.value(record.indexOf(QString::fromUtf8(column))).toBool();
    };

    data.waehrung = text("Waehrung");
    data.orderAction = text("Bestellung_Action").trimmed();
    data.orderRecipient = text("Email_Bestellung").trimmed();
    data.orderSubject = QStringLiteral("Bestellung: %1").arg(text("Browsertitel"));
    data.auslandSichtbar = flag("VText_Ausland_Sichtbar");
    data.artikelNrSichtbar = flag("ArtikelNr_Sichtbar");
    data.bestellNrSichtbar = flag("BestellNr_Sichtbar");
    data.umsatzsteuerSichtbar = flag("Umsatzsteuer_Sichtbar");
    data.vtextInland = text("VText_Inland");
    data.vtextAusland = text("VText_Ausland");
    data.bestellungFax = text("Bestellung_Fax");
    data.bestellungOben = text("Bestellung_oben");
    data.bestellungUnten = text("Bestellung_unten");
    // Each payment method has a visibility column named after it plus "_Sichtbar", and a text
    // column under its plain name. This list must follow the Zahlungsweise order, because index i
    // fills both arrays.
    constexpr const char* payment[ZahlungsweisenCount] = {"Lastschrift", "Nachnahme", "Rechnung",
                                                          "Vorkasse",    "Treuhand",  "Kreditkarte"};
    for (size_t i = 0; i < ZahlungsweisenCount; ++i) {
        const QByteArray visible = QByteArray(payment[i]) + QByteArrayLiteral("_Sichtbar");
        data.zahlungsweisen[i] = flag(visible.constData());
        data.zahlungsTexte[i] = text(payment[i]);
    }

    data.versandInland = ShippingMethods(db, true);
    // Foreign shipping methods are read only when foreign delivery is shown, so versandAusland
    // stays empty otherwise.
    if (data.auslandSichtbar)
        data.versandAusland = ShippingMethods(db, false);

    // The fee is read from the shop row. If its VAT row is missing, the join yields nothing and
    // nachnahmeGebuehr stays empty, so the script then lists no fee.
    QSqlQuery fee = RunStatement(db, QStringLiteral("select nachnahmegebühr, wert as ust, nachnahme_entfall, "
                                                    "nachnahme_entfall_ab from shop inner join ust on "
                                                    "ust.id = shop.nachnahmegebühr_ust_id limit 1"));
    if (fee.next()) {
        CartCharge c;
        c.cents = Cents(fee.value(0));
        c.vatRate = Hundredths(fee.value(1));
        c.freeFromCents = fee.value(2).toBool() ? Cents(fee.value(3)) : 0;
        data.nachnahmeGebuehr = c;
    }

    // Only cards marked visible are read, in id order, as the script offers them.
    QSqlQuery cards = RunStatement(
        db,
        QStringLiteral("select kreditkartenname from kreditkarte where kreditkarte_sichtbar = ? order by id"),
        {true});
    while (cards.next())
        data.kreditkarten << cards.value(0).toString();

    // Rows with id 0 are left out of the script's rate list.
    QSqlQuery rates =
        RunStatement(db, QStringLiteral("select bezeichnung, wert from ust where id > 0 order by id"));
    while (rates.next()) {
        CartCharge r;
        r.name = rates.value(0).toString();
        r.vatRate = Hundredths(rates.value(1));
        data.mwstSaetze.push_back(r);
    }
    return data;
}

void CheckCartData(const CartData& data)
{
    // Both checks throw a SettingsRefusal that names the settings window and the field to open.
    // The two conditions are no inland shipping method, or no payment method switched on.
    if (data.versandInland.empty())
        throw SettingsRefusal(QStringLiteral("Es ist keine Versandart Inland definiert!"),
                              SettingsWindow::ShippingSetup, QStringLiteral("Versandart Inland"));
    if (std::none_of(data.zahlungsweisen.begin(), data.zahlungsweisen.end(),
                     [](bool offered) { return offered; }))
        throw SettingsRefusal(QStringLiteral("Es muß mindestens eine Zahlungsweise aktiviert sein!"),
                              SettingsWindow::PaymentSetup, QStringLiteral("Zahlungsweise"));
}

bool IsSecureOrderAddress(const QString& address)
{
    // StrictMode rejects malformed addresses instead of repairing them. A relative address has no
    // host and fails the check below.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    // Browsers count loopback addresses as secure: nothing leaves the machine.
    const QString host = url.host().toLower();
    // Only these three literal loopback hosts pass over http; any other host needs https.
    return scheme == u"http" && (host == u"127.0.0.1" || host == u"localhost" || host == u"::1");
}

void CheckOrderActionSecure(const CartData& data)
{
    // Only debit and card ask for bank or card data. With both switched off, any order address
    // passes.
    if (!data.offers(Zahlungsweise::Lastschrift) && !data.offers(Zahlungsweise::Kreditkarte))
        return;
    if (IsSecureOrderAddress(data.orderAction))
        return;
    throw VelmoraError(
        QStringLiteral(
            "Die Script-URL der Bestellung muss mit https:// beginnen!\r\r"
            "Das Bestellformular fragt für Lastschrift oder Kreditkarte Bank- bzw. Kartendaten ab. "
            "Diese dürfen nur verschlüsselt übertragen werden, die Adresse \"%1\" würde sie aber "
            "unverschlüsselt senden.\r\r"
            "Tragen Sie unter Einrichtung/Bestellung eine https-Adresse ein oder schalten Sie unter "
            "Einrichtung/Zahlungsweisen Lastschrift und Kreditkarte ab.")
            .arg(data.orderAction));
}

void FillBasketTemplate(QString& text, const CartData& data, const BasketTexts& texts)
{
    const QString pos = texts.posCart.trimmed().toLower();
    // An unknown or empty position gives an empty placeholder. For example, " Footer " trims and
    // lowercases to "footer" and picks {INDEX_FOOTER}.
    const QString cartIndex = pos == u"header"   ? QStringLiteral("{INDEX_HEADER}")
                              : pos == u"footer" ? QStringLiteral("{INDEX_FOOTER}")
                              : pos == u"tree"   ? QStringLiteral("{INDEX_LEFT}")
                                                 : QString();
    Replace(text, QStringLiteral("{CART_INDEX}"), cartIndex);
    // The item number and order number lines go in as whole script statements or are left out
    // entirely, so the template needs no condition of its own.
    Replace(text, QStringLiteral("{SHOW_ARTIKELNR}"),
            data.artikelNrSichtbar ? QStringLiteral("parts.push([textPlain('ArtikelNr'), item.artikelnr]);")
                                   : QString());
    Replace(text, QStringLiteral("{SHOW_BESTELLNR}"),
            data.bestellNrSichtbar ? QStringLiteral("parts.push([textPlain('BestellNr'), item.bestellnr]);")
                                   : QString());
    Replace(text, QStringLiteral("{TEXT_BUTTON_SEND}"), ScriptString(texts.textButtonSend));
    // The true argument replaces every occurrence of the placeholder, not just the first.
    Replace(text, QStringLiteral("{WAEHRUNG}"), ScriptString(data.waehrung), true);
    Replace(text, QStringLiteral("{ZURUECK}"),
            ScriptString(
                QStringLiteral("<a class=more href=\"javascript:history.go(-1)\">%1</a>").arg(texts.zurueck)),
            true);

    const std::pair<const char*, QString> extraTexts[] = {
        {"{TEXT_INLAND_ZUSATZTEXT}", data.vtextInland},
        {"{TEXT_AUSLAND_ZUSATZTEXT}", data.vtextAusland},
        {"{TEXT_LASTSCHRIFT_ZUSATZTEXT}", data.zahlungsTexte[size_t(Zahlungsweise::Lastschrift)]},
        {"{TEXT_NACHNAHME_ZUSATZTEXT}", data.zahlungsTexte[size_t(Zahlungsweise::Nachnahme)]},
        {"{TEXT_KREDITKARTE_ZUSATZTEXT}", data.zahlungsTexte[size_t(Zahlungsweise::Kreditkarte)]},
        {"{TEXT_RECHNUNG_ZUSATZTEXT}", data.zahlungsTexte[size_t(Zahlungsweise::Rechnung)]},
        {"{TEXT_VORKASSE_ZUSATZTEXT}", data.zahlungsTexte[size_t(Zahlungsweise::Vorkasse)]},
        {"{TEXT_TREUHAND_ZUSATZTEXT}", data.zahlungsTexte[size_t(Zahlungsweise::Treuhand)]},
        {"{TEXT_FAX_ZUSATZTEXT}", data.bestellungFax},
        {"{TEXT_BESTELL_ZUSATZTEXT_OBEN}", data.bestellungOben},
        {"{TEXT_BESTELL_ZUSATZTEXT_UNTEN}", data.bestellungUnten}};
    // Every owner's text goes through ShopText and is replaced at each occurrence.
    for (const auto& [placeholder, value] : extraTexts)
        Replace(text, QString::fromLatin1(placeholder), ShopText(value), true);

    // The foreign block is kept only when foreign delivery is shown and at least one foreign
    // method was read. An empty method list would leave the customer nothing to choose.
    KeepOrCut(text, QStringLiteral("AUSLAND"), data.auslandSichtbar && !data.versandAusland.empty());

    const bool debit = data.offers(Zahlungsweise::Lastschrift);
    // Debit controls several blocks in the template, and each follows the same switch; the card
    // blocks below work the same way.
    for (const char* name : {"LASTSCHRIFT", "LASTSCHRIFT_SWITCH", "LASTSCHRIFT_SWITCH2"})
        KeepOrCut(text, QString::fromLatin1(name), debit);
    KeepOrCut(text, QStringLiteral("NACHNAHME"), data.offers(Zahlungsweise::Nachnahme));
    KeepOrCut(text, QStringLiteral("RECHNUNG"), data.offers(Zahlungsweise::Rechnung));
    KeepOrCut(text, QStringLiteral("VORKASSE"), data.offers(Zahlungsweise::Vorkasse));
    KeepOrCut(text, QStringLiteral("TREUHAND"), data.offers(Zahlungsweise::Treuhand));
    const bool card = data.offers(Zahlungsweise::Kreditkarte);
    for (const char* name : {"KREDITKARTE", "KREDITKARTE_CHECK", "KREDITKARTE_SWITCH", "KREDITKARTE_SWITCH2"})
        KeepOrCut(text, QString::fromLatin1(name), card);
    KeepOrCut(text, QStringLiteral("UMSATZSTEUER_WK"), data.umsatzsteuerSichtbar);

    // Preselects the first offered method in Zahlungsweise order. For example, with debit and cash
    // on delivery off and invoice on, the loop stops at 2. With none offered it falls back to 0, a
    // case CheckCartData refuses earlier.
    int firstOffered = 0;
    while (firstOffered < ZahlungsweisenCount && !data.zahlungsweisen[size_t(firstOffered)])
        ++firstOffered;
    Replace(text, QStringLiteral("{DEFAULT_ZAHLUNGSWEISE}"),
            QString::number(firstOffered < ZahlungsweisenCount ? firstOffered : 0));

    // Deletes the end markers left behind by kept blocks, and the array placeholders that may
    // still be in the template, because that data now comes from CartDataLines.
    for (const char* marker :
         {"{AUSLAND_ENDE}", "{RECHNUNG_ENDE}", "{VORKASSE_ENDE}", "{TREUHAND_ENDE}", "{LASTSCHRIFT_ENDE}",
          "{LASTSCHRIFT_SWITCH_ENDE}", "{LASTSCHRIFT_SWITCH2_ENDE}", "{NACHNAHME_ENDE}", "{KREDITKARTE_ENDE}",
          "{KREDITKARTE_CHECK_ENDE}", "{KREDITKARTE_SWITCH_ENDE}", "{KREDITKARTE_SWITCH2_ENDE}", "{FAX_ENDE}",
          "{UMSATZSTEUER_WK_ENDE}", "{ARRAY_VERSANDART_INLAND}", "{ARRAY_VERSANDART_AUSLAND}",
          "{ARRAY_ZAHLUNGSWEISE_NACHNAHME}", "{ARRAY_ZAHLUNGSWEISE_KREDITKARTE}", "{ARRAY_MWST_SAETZE}"})
        Replace(text, QString::fromLatin1(marker), QString());
}

QString CartDataLines(const CartData& data)
{
    QString out = QStringLiteral("'use strict';\n"
                                 "// The shop's data for the cart: amounts in cents, VAT rates in percent.\n"
                                 "const bestellung = {\n");
    out += QStringLiteral("shop: %1,\n").arg(data.shopNumber);
    out += QStringLiteral("action: '%1',\n").arg(ScriptString(data.orderAction));
    out += QStringLiteral("empfaenger: '%1',\n").arg(ScriptString(data.orderRecipient));
    out += QStringLiteral("betreff: '%1',\n").arg(ScriptString(data.orderSubject));

    QStringList lines;
    for (const CartCharge& m : data.versandInland)
        lines << ChargeLine(m);
    AppendList(out, QStringLiteral("versandart_inland"), lines);
    lines.clear();
    for (const CartCharge& m : data.versandAusland)
        lines << ChargeLine(m);
    AppendList(out, QStringLiteral("versandart_ausland"), lines);
    lines.clear();
    // The fee is listed only when cash on delivery is offered and its row was read; otherwise the
    // list stays empty.
    if (data.offers(Zahlungsweise::Nachnahme) && data.nachnahmeGebuehr)
        lines << ChargeLine(*data.nachnahmeGebuehr);
    AppendList(out, QStringLiteral("zahlungsweise_nachnahme"), lines);
    lines.clear();
    // Cards are listed only when card payment is offered, even if visible cards exist.
    if (data.offers(Zahlungsweise::Kreditkarte))
        for (const QString& card : data.kreditkarten)
            lines << QStringLiteral("{name: '%1'}").arg(ScriptString(card));
    AppendList(out, QStringLiteral("zahlungsweise_kreditkarte"), lines);
    lines.clear();
    for (const CartCharge& r : data.mwstSaetze)
        lines << QStringLiteral("{name: '%1', ust: %2}").arg(ScriptString(r.name), Decimal(r.vatRate));
    // The rate list is the object's last member, so it gets no trailing comma.
    AppendList(out, QStringLiteral("mwst"), lines, true);
    out += QStringLiteral("};\n");
    return out;
}

QString BasketScript(const CartData& data, const QString& expandedTemplate)
{
    // The data lines come first, so the template code that follows can read bestellung.
    return CartDataLines(data) + expandedTemplate + QStringLiteral("\n");
}

} // namespace velmora
