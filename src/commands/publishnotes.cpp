/*
 * Checks a shop before it is published and words the texts around a publish run.
 * CheckBeforePublishing loads the design into a worker copy of the session. It then runs the gap
 * scan of the legal pages, the imprint check, the product check, the order-button wording and the
 * withdrawal-form check. Each of these appends German findings to one shared list.
 * PublishAnywayQuestion turns that list into the question shown before the run, while
 * PublishedAddress and PublishSummaryText word the report after it.
 */
#include "commands/publishnotes.h"

#include "core/htmlescape.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/formfields.h"
#include "generator/orderscript.h"
#include "publish/publisher.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

namespace {

/// A gap a template left for the trader: "[bitte ergänzen]", "[Amtsgericht – bitte ergänzen]". Links and
/// markup never stand in square brackets with a letter after the opening one.
const QRegularExpression& GapPattern()
{
    // A match needs a letter right after the opening bracket, then at most 160 characters that are
    // no bracket, angle bracket or newline. So "[bitte ergänzen]" matches, while "[1]" and
    // brackets around markup do not. The Unicode option lets [:alpha:] take umlauts. The static
    // compiles the pattern once.
    static const QRegularExpression gap(QStringLiteral("\\[[[:alpha:]][^\\[\\]<>\\n]{0,160}\\]"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    return gap;
}

QString Quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(text);
}

/// The menu command that edits link rows of a kind.
QString LinkWindow(int kind)
{
    // Kinds 1, 50 and 60 share the contact window, and 70 and 80 share the order setup. Any kind
    // not listed here goes to the window for own links.
    switch (kind) {
    case 0:
        return QStringLiteral("Links/Service...");
    case 1:
    case 50:
    case 60:
        return QStringLiteral("Links/Kontakt...");
    case 2:
        return QStringLiteral("Links/Warenkorb...");
    case 3:
        return QStringLiteral("Links/Impressum...");
    case 4:
        return QStringLiteral("Links/Homepage...");
    case 5:
        return QStringLiteral("Links/Sitemap...");
    case 70:
    case 80:
        return QStringLiteral("Einrichtung/Bestellung...");
    default:
        return QStringLiteral("Links/Eigene...");
    }
}

void CheckLegalPages(const QSqlDatabase& db, QStringList& findings)
{
    // Only visible, internal pages are scanned. kennung picks the window and Linktext names the
    // page; only the columns from Bezeichnung on are searched for gaps.
    QSqlQuery links = RunStatement(
        db,
        QStringLiteral("select kennung, Linktext, Bezeichnung, Untertitel, Beschreibung, Firmenname, Name, "
                       "Strasse, PLZ, Ort from link where sichtbar=true and (Extern is null or Extern=0) "
                       "order by id"));
    while (links.next()) {
        QStringList gaps;
        for (int column = 2; column < links.record().count(); ++column) {
            auto it = GapPattern().globalMatch(links.value(column).toString());
            while (it.hasNext())
                gaps << it.next().captured();
        }
        if (gaps.isEmpty())
            continue;
        // The page is named by its link text, trimmed. A gap that stands in several columns is
        // listed once after removeDuplicates.
        const QString page = DisplayText(links.value(1).toString(), QStringLiteral(" "), true).trimmed();
        gaps.removeDuplicates();
        findings << QStringLiteral("Seite %1 enthält noch Lücken: %2 (%3)")
                        .arg(Quoted(page), gaps.join(QStringLiteral(", ")),
                             LinkWindow(links.value(0).toInt()));
    }
}

void CheckImprint(const QSqlDatabase& db, QStringList& findings)
{
    QSqlQuery imprint = RunStatement(
        db, QStringLiteral("select Firmenname, Name, Strasse, PLZ, Ort, EMail from link where kennung=3 "
                           "order by id limit 1"));
    // The imprint is the first row with kennung 3; without one, the remaining checks have nothing
    // to read.
    if (!imprint.next()) {
        findings << QStringLiteral("Der Shop hat kein Impressum (Links/Impressum...).");
        return;
    }
    const auto empty = [&](int column) { return imprint.value(column).toString().trimmed().isEmpty(); };
    QStringList missing;
    // A company name or a personal name is enough. Street, postcode, town and email are each
    // required, and labels[column - 2] names columns 2 to 5.
    if (empty(0) && empty(1))
        missing << QStringLiteral("Firmenname oder Name");
    const char* const labels[] = {"Strasse", "PLZ", "Ort", "EMail"};
    for (int column = 2; column < 6; ++column)
        if (empty(column))
            missing << QString::fromLatin1(labels[column - 2]);
    if (!missing.isEmpty())
        findings << QStringLiteral("Im Impressum fehlen: %1 (Links/Impressum...)")
                        .arg(missing.join(QStringLiteral(", ")));
}

QString ProductList(QStringList names)
{
    // The list is taken by value, so cutting it leaves the caller's list alone. Example: 8 names
    // give the first 5 plus "und 3 weitere"; 5 or fewer are listed whole.
    constexpr int shown = 5;
    const int more = int(names.size()) - shown;
    if (more > 0) {
        names = names.mid(0, shown);
        names << QStringLiteral("und %1 weitere").arg(more);
    }
    return names.join(QStringLiteral(", "));
}

void CheckProducts(ShopSession& session, QStringList& findings)
{
    const QSqlDatabase db = session.database();
    // A small business without VAT (§ 19 UStG) has no rate above zero: then no product needs one.
    const bool chargesVat =
        RunStatement(db, QStringLiteral("select id from ust where id > 0 and Wert > 0")).next();
    QStringList noPrice, noVat, noPicture, skippedPicture;
    QSqlQuery products = RunStatement(
        db, QStringLiteral("select p.Produktbezeichnung, p.Umsatzsteuer_Id, p.Abbildung, p.Abbildung_Detail, "
                           "(select max(Betrag) from preis where Produkt_Id = p.id), "
                           "(select count(*) from ust where id = p.Umsatzsteuer_Id and Wert > 0) "
                           "from produkt p where p.Sichtbar=1 and p.ausgeschnitten=0 order by p.id"));
    while (products.next()) {
        const QString name = Quoted(products.value(0).toString().trimmed());
        if (products.value(4).toDouble() <= 0)
            noPrice << name;
        if (chargesVat && products.value(5).toInt() == 0)
            noVat << name;
        // The loop stops at the first picture that is not found, so a product appears in at most
        // one of the two picture lists. When the overview picture is found, the detail picture is
        // still looked up.
        for (int column : {2, 3}) {
            const QString picture = products.value(column).toString().trimmed();
            if (picture.isEmpty())
                continue;
            // the run leaves out a file outside the shop's folders, so that nothing else of the computer
            // goes online: the trader copies it in, which is another remedy than for a missing file
            const PictureLookup lookup = LookUpPicture(session, picture);
            if (lookup.path.isEmpty()) {
                (lookup.outside.isEmpty() ? noPicture : skippedPicture)
                    << QStringLiteral("%1 (%2)").arg(name, picture);
                break;
            }
        }
    }
    if (!noPrice.isEmpty())
        findings << QStringLiteral("Produkte ohne Preis: %1").arg(ProductList(noPrice));
    if (!noVat.isEmpty())
        findings << QStringLiteral("Produkte ohne Umsatzsteuersatz: %1").arg(ProductList(noVat));
    if (!noPicture.isEmpty())
        findings << QStringLiteral("Abbildungen nicht gefunden, sie fehlen im Shop: %1")
                        .arg(ProductList(noPicture));
    if (!skippedPicture.isEmpty())
        findings << QStringLiteral(
                        "Abbildungen außerhalb der Ordner des Shops werden übersprungen: %1. Wählen Sie "
                        "sie im Produkteditor mit gedrückter Strg-Taste neu, dann kommen sie in den "
                        "Bilderordner des Shops.")
                        .arg(ProductList(skippedPicture));
}

/// § 312j BGB: the button that places an order must say plainly that the order costs money.
bool SaysOrderCostsMoney(const QString& buttonText)
{
    // The words may stand anywhere in the text and in any case, so "Jetzt kaufen" passes.
    static const QRegularExpression clear(
        QStringLiteral("zahlungspflichtig|kostenpflichtig|kaufen|jetzt\\s+bezahlen|kauf\\s+abschließen"),
        QRegularExpression::CaseInsensitiveOption);
    // the order form writes "Zahlungspflichtig bestellen" when the design leaves the text empty
    return buttonText.trimmed().isEmpty() || clear.match(buttonText).hasMatch();
}

} // namespace

QStringList CheckBeforePublishing(const ShopSession& shopSession)
{
    // The design values as the run will read them from disk; the caller's session stays as it is.
    const std::unique_ptr<ShopSession> copy = shopSession.copyForWorker();
    ShopSession& session = *copy;
    LoadDesign(session);
    QStringList findings;
    const QSqlDatabase db = session.database();
    CheckLegalPages(db, findings);
    CheckImprint(db, findings);
    CheckProducts(session, findings);
    // The button text is checked as displayed; an empty text passes, because the order form
    // supplies its own.
    const QString button = DisplayText(session.values().get(QStringLiteral("TextButtonSendBestellung")),
                                       QStringLiteral(" "), true);
    if (!SaysOrderCostsMoney(button))
        findings << QStringLiteral("Der Bestellknopf „%1“ sagt nicht deutlich, dass die Bestellung etwas "
                                   "kostet (§ 312j BGB). Schreiben Sie z. B. „Zahlungspflichtig bestellen“ "
                                   "(Design/Design bearbeiten..., Warenkorb).")
                        .arg(button.trimmed());
    const QString folder = session.shop().folder;
    // The withdrawal-form check runs only when EnsureFieldsFile succeeds for the shop folder.
    if (EnsureFieldsFile(folder) &&
        WithdrawalReceiptLeftToTrader(db, FieldSettings::load(FieldsFilePath(folder))))
        findings << QStringLiteral(
            "Das Widerrufsformular sendet an Ihr eigenes Kontaktscript, nicht an das mitgelieferte. Die "
            "Eingangsbestätigung mit Datum und Uhrzeit müssen Sie dem Verbraucher dann selbst unverzüglich "
            "per E-Mail senden (Einrichtung/Bestellung...).");
    return findings;
}

QString PublishAnywayQuestion(const QStringList& findings)
{
    // "\r" separates the lines, and each finding becomes one bullet line between the heading and
    // the question.
    QString text = QStringLiteral("Bitte prüfen Sie vor der Veröffentlichung:\r\r");
    for (const QString& finding : findings)
        text += QStringLiteral("• ") + finding + QStringLiteral("\r");
    return text + QStringLiteral("\rTrotzdem veröffentlichen?");
}

QString PublishedAddress(const QSqlDatabase& db)
{
    const QString address = QueryValue(db, QStringLiteral("select shop_url from shop")).toString().trimmed();
    // An address that is not an HTTP URL gives an empty string, and PublishSummaryText then leaves
    // out the shop line.
    return IsHttpUrl(address) ? address : QString();
}

QString PublishSummaryText(const PublishReport& report, qint64 milliseconds, const QString& shopUrl)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QString text = QStringLiteral("Der Shop ist veröffentlicht.\r\r");
    // The unchanged count is files minus sent, clamped at 0. Example: 120 files with 15 sent show
    // 105 unchanged.
    text += QStringLiteral("Übertragen: %1 von %2 Dateien\rUnverändert: %3\rAuf dem Server gelöscht: %4\r")
                .arg(report.sent)
                .arg(report.files)
                .arg(std::max(0, report.files - report.sent))
                .arg(report.deleted);
    if (report.replaced > 0)
        text += QStringLiteral("Veraltete Seiten ersetzt: %1\r").arg(report.replaced);
    // The German locale writes one decimal with a comma: 12345 ms becomes "12,3 s".
    text += QStringLiteral("Dauer: %1 s").arg(german.toString(double(milliseconds) / 1000.0, 'f', 1));
    if (!shopUrl.isEmpty())
        text += QStringLiteral("\r\rIhr Shop: %1").arg(shopUrl);
    return text;
}

} // namespace velmora
