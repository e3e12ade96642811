/*
 * Sets up a new shop from the set-up assistant's answers. DefaultAssistantAnswers reads the
 * starting values from the shop database: the title, the first inland shipping row and the web
 * address. CheckAssistantAnswers turns invalid answers into one German message.
 * ApplyAssistantAnswers runs that check again and then writes the imprint, contact e-mail, payment
 * methods, VAT rate and shipping in one transaction. After that it updates the settings kept
 * outside the database: the standard rate id, the optional order script and the design's shop
 * title.
 */
#include "commands/shopassistant.h"

#include "commands/shopsetup.h"
#include "core/error.h"
#include "core/htmlescape.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatetext.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace velmora {

namespace {

/// Fills the imprint line that begins with `label` when the trader gave a value; else the gap stays, and
/// the check before publishing names it.
void FillImprintLine(QString& text, const QString& label, const QString& value)
{
    // A blank value leaves the line untouched, so the template's placeholder stays and can still
    // be found later.
    if (value.trimmed().isEmpty())
        return;
    // Matches one whole line that starts with the label and reaches its first colon, and keeps
    // that part as group 1. For example, "Registergericht: …" becomes "Registergericht:
    // Amtsgericht X". MultilineOption makes ^ and $ work per line, so only that line changes.
    const QRegularExpression line(
        QStringLiteral("^(%1[^\\n:]*:)[^\\n]*$").arg(QRegularExpression::escape(label)),
        QRegularExpression::MultilineOption);
    // A backslash in the replacement text would be read as a back-reference, so backslashes in the
    // value become slashes before it is inserted.
    text.replace(line, QStringLiteral("\\1 ") + QString(value.trimmed()).replace(u'\\', u'/'));
}

} // namespace

ShopAssistantAnswers DefaultAssistantAnswers(const ShopSession& session)
{
    ShopAssistantAnswers answers;
    answers.title = session.shop().name;
    const QSqlDatabase db = session.database();
    QSqlQuery shipping = RunStatement(
        db, QStringLiteral("select Versandkosten, Versand_Entfall, Versand_Entfall_Ab from versand "
                           "where inland=true order by id limit 1"));
    // Reads the row with the lowest id among the inland rows, the same row that
    // ApplyAssistantAnswers updates later.
    if (shipping.next()) {
        answers.shippingCost = shipping.value(0).toDouble();
        // The threshold counts only when the free-shipping flag is set; otherwise it is 0, which
        // means never free.
        answers.freeShippingFrom = shipping.value(1).toBool() ? shipping.value(2).toDouble() : 0;
    }
    answers.webAddress = QueryValue(db, QStringLiteral("select shop_url from shop")).toString();
    return answers;
}

QString CheckAssistantAnswers(const ShopAssistantAnswers& a)
{
    // The checks run in a fixed order and only the first problem is returned, so the order decides
    // which message the trader sees.
    if (a.title.trimmed().isEmpty())
        return QStringLiteral("Bitte geben Sie den Namen Ihres Shops an (Feld „Name des Shops“).");
    if (a.company.trimmed().isEmpty() && a.owner.trimmed().isEmpty())
        return QStringLiteral("Das Impressum braucht Ihren Namen oder den Namen Ihrer Firma "
                              "(Felder „Firma“ oder „Inhaber / vertreten durch“).");
    // The e-mail is optional, but when one is given it must be valid.
    if (!a.email.trimmed().isEmpty() && !IsEmailAddress(a.email.trimmed()))
        return QStringLiteral("Die E-Mail-Adresse „%1“ ist nicht gültig (Feld „E-Mail“).")
            .arg(a.email.trimmed());
    if (!a.webAddress.trimmed().isEmpty() && !IsHttpUrl(a.webAddress.trimmed()))
        return QStringLiteral("Die Internet-Adresse muss mit http:// oder https:// beginnen "
                              "(Feld „Internet-Adresse“); Sie können sie auch leer lassen.");
    if (!a.prepayment && !a.invoice && !a.cashOnDelivery && !a.directDebit)
        return QStringLiteral("Bitte wählen Sie mindestens eine Zahlungsweise.");
    // The VAT range applies only without the small-business option. For example, 19 passes, while
    // 0 or 101 are refused.
    if (a.shippingCost < 0 || a.freeShippingFrom < 0 ||
        (!a.smallBusiness && (a.standardVat <= 0 || a.standardVat > 100)))
        return QStringLiteral("Bitte prüfen Sie Versandkosten und Umsatzsteuersatz.");
    return {};
}

void ApplyAssistantAnswers(ShopSession& session, const ShopAssistantAnswers& a)
{
    // The answers are checked again here, so a caller that skipped CheckAssistantAnswers still
    // gets the error before anything is written.
    if (const QString problem = CheckAssistantAnswers(a); !problem.isEmpty())
        throw VelmoraError(problem);
    const QSqlDatabase db = session.database();
    const QString email = a.email.trimmed();
    int standardVat = 0;
    {
        Transaction transaction(db);
        QString imprint =
            QueryValue(db,
                       QStringLiteral("select Beschreibung from link where kennung=3 order by id limit 1"))
                .toString();
        // Turns every line ending into a single \n so the line pattern in FillImprintLine sees the
        // same ending on each line.
        imprint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        FillImprintLine(imprint, QStringLiteral("Vertreten durch"), a.owner);
        FillImprintLine(imprint, QStringLiteral("Registergericht"), a.registerEntry);
        FillImprintLine(imprint, QStringLiteral("Umsatzsteuer-Identifikationsnummer"), a.vatId);
        RunStatement(
            db,
            QStringLiteral("update link set Firmenname=?, Name=?, Strasse=?, PLZ=?, Ort=?, Telefon=?, "
                           "EMail=?, Beschreibung=? where kennung=3"),
            {a.company.trimmed(), a.owner.trimmed(), a.street.trimmed(), a.postcode.trimmed(),
             a.town.trimmed(), a.phone.trimmed(), email, imprint});
        // A blank e-mail leaves the existing contact and order addresses as they are.
        if (!email.isEmpty()) {
            RunStatement(db, QStringLiteral("update link set EMail=? where kennung=1"), {email});
            RunStatement(db, QStringLiteral("update shop set Email_Bestellung=?"), {email});
        }
        RunStatement(db,
                     QStringLiteral("update shop set Browsertitel=?, shop_url=?, Vorkasse_Sichtbar=?, "
                                    "Rechnung_Sichtbar=?, Nachnahme_Sichtbar=?, Lastschrift_Sichtbar=?"),
                     {a.title.trimmed(), a.webAddress.trimmed(), a.prepayment, a.invoice, a.cashOnDelivery,
                      a.directDebit});
        if (a.smallBusiness) {
            // no rate above zero is what tells the generator that no VAT is charged
            RunStatement(db, QStringLiteral("update ust set Wert=0 where id > 0"));
        } else {
            // Looks for an existing positive-id rate with exactly this value. If there is none,
            // min() gives null, which toInt turns into 0, and the code then creates the rate.
            standardVat = QueryValue(db, QStringLiteral("select min(id) from ust where id > 0 and Wert=?"),
                                     {a.standardVat})
                              .toInt();
            if (standardVat == 0) {
                RunStatement(
                    db, QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values (?, ?, 0)"),
                    {QStringLiteral("%1 % MwSt.").arg(QLocale(QLocale::German).toString(a.standardVat)),
                     a.standardVat});
                standardVat = QueryValue(db, QStringLiteral("select max(id) from ust")).toInt();
            }
        }
        RunStatement(
            db,
            QStringLiteral("update versand set Versandkosten=?, Versand_Entfall=?, Versand_Entfall_Ab=? "
                           "where id=(select min(id) from versand where inland=true)"),
            {a.shippingCost, a.freeShippingFrom > 0, a.freeShippingFrom});
        transaction.commit();
    }
    // Runs only after the commit. For a small business, 0 is stored as the standard rate id.
    SetStandardVatRateId(session.shop().folder, standardVat);
    if (a.shippedScript) {
        // Loads the current setup so that only the order-script flag changes.
        ShopSetup setup = LoadShopSetup(session);
        setup.orderScript = true;
        // SaveShopSetup shows its own error
        if (!SaveShopSetup(session, setup))
            throw VelmoraError(QString());
    }
    // Reloads the design values before the title is set on them, so SaveShopGlobals writes the
    // current values together with the new title.
    LoadDesign(session);
    session.values().set(QStringLiteral("ShopTitel"), a.title.trimmed());
    if (!SaveShopGlobals(session))
        throw VelmoraError(QString());
}

} // namespace velmora
