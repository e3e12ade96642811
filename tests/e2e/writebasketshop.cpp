// Writes the cart script and the cart pages of a fixture shop into a folder, so the browser tests can run the
// cart before the generation run exists: writebasketshop OUTDIR ORDER_ACTION
// The fixture shop is the demo shop with the given order script address. The order form fields are filled the
// way the shipped fields.dat asks for them.

#include "core/error.h"
#include "core/files.h"
#include "core/textfields.h"
#include "db/shopdatabase.h"
#include "design/designexpansion.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatetext.h"
#include "generator/basketscript.h"
#include "generator/templatemarkup.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

using namespace velmora;

namespace {

// Both overloads forward to ReplaceText with the same two fixed flags, so every placeholder in
// this file is replaced the same way; the char* overload first decodes the literal as UTF-8.
void Replace(QString& text, const QString& placeholder, const QString& value)
{
    ReplaceText(text, placeholder, value, true, false);
}

void Replace(QString& text, const char* placeholder, const QString& value)
{
    Replace(text, QString::fromUtf8(placeholder), value);
}

/// Required: name, street, postcode and town, e-mail; the agreement must be ticked.
void ApplyOrderFields(QString& text)
{
    // Each key yields two placeholders, one per form: NAME gives {ADRESS_NAME_MUST_GRAFIK} and
    // {LIEFERADRESS_NAME_MUST_GRAFIK}, and both are set to "*".
    for (const char* required : {"NAME", "STRASSE", "PLZORT", "EMAIL"}) {
        const QString key = QString::fromLatin1(required);
        Replace(text, QStringLiteral("{ADRESS_%1_MUST_GRAFIK}").arg(key), QStringLiteral("*"));
        Replace(text, QStringLiteral("{LIEFERADRESS_%1_MUST_GRAFIK}").arg(key), QStringLiteral("*"));
    }
    // This must run after the loop. It clears the MUST_GRAFIK markers of every other field and
    // every START/ENDE marker, with an optional digit, in both forms. The text between START and
    // ENDE stays, so each field block is kept.
    text.remove(
        QRegularExpression(QStringLiteral("\\{(LIEFER)?ADRESS_[A-Z]+_(MUST_GRAFIK|START\\d?|ENDE\\d?)\\}")));
    const QString lines[] = {
        QStringLiteral(
            "if (!checkField(form.vorname, 2, 'Bitte geben Sie Ihren Vornamen an.', 0)) return false;"),
        QStringLiteral(
            "if (!checkField(form.nachname, 2, 'Bitte geben Sie Ihren Nachnamen an.', 0)) return false;"),
        QStringLiteral("if (!checkField(form.strasse, 3, 'Bitte geben Sie Straße und Hausnummer an.', 0)) "
                       "return false;"),
        QStringLiteral("if (!checkField(form.plz, 5, 'Bitte geben Sie eine fünfstellige Postleitzahl an.', "
                       "2)) return false;"),
        QStringLiteral("if (!checkField(form.ort, 2, 'Bitte geben Sie Ihren Ort an.', 0)) return false;"),
        QStringLiteral("if (!checkField(form.email, 0, 'Bitte geben Sie eine gültige E-Mail-Adresse an.', "
                       "1)) return false;")};
    QString address, delivery;
    for (const QString& line : lines) {
        address += line + QStringLiteral("\r\n");
        // Each address line is copied into a delivery line aimed at the liefer-prefixed field,
        // with "+hs" appended to its message. For example, "form.plz, 5, '…an.', 2" becomes
        // "form.lieferplz, 5, '…an.'+hs, 2". The e-mail line gets no delivery copy, so the address
        // check holds six statements and the delivery check five.
        QString d = line;
        d.replace(QStringLiteral("form."), QStringLiteral("form.liefer"))
            .replace(QStringLiteral("',"), QStringLiteral("'+hs,"));
        if (!d.contains(QStringLiteral("lieferemail")))
            delivery += d + QStringLiteral("\r\n");
    }
    // The lines are joined with CRLF and trimmed, so the CRLF after the last statement is dropped.
    Replace(text, "{ADRESS_CHECK}", address.trimmed());
    Replace(text, "{LIEFERADRESS_CHECK}", delivery.trimmed());
    Replace(text, "{AGREEMENT_TEXT}",
            TextToHtml(QStringLiteral("Ich habe die AGB gelesen und bin einverstanden.")));
    Replace(text, "{AGREEMENT_CHECKTEXT}", QStringLiteral("Bitte stimmen Sie den AGB zu."));
    Replace(text, "{AGREEMENT_START}", QString());
    Replace(text, "{AGREEMENT_ENDE}", QString());
    Replace(text, "{SEND_CHECK}",
            QStringLiteral(
                "if (!checkField(form.agreement, 0, 'Bitte stimmen Sie den AGB zu.', 4)) return false;"));
    Replace(text, "{KONTONUMMER_CHECKTEXT}", QStringLiteral("Bitte geben Sie eine gültige IBAN an."));
    Replace(text, "{BANKLEITZAHL_CHECKTEXT}", QStringLiteral("Bitte geben Sie eine gültige BIC an."));
    Replace(text, "{KONTOINHABER_CHECKTEXT}", QStringLiteral("Bitte geben Sie den Kontoinhaber an."));
    Replace(text, "{KARTENNUMMER_CHECKTEXT}", QStringLiteral("Bitte prüfen Sie die Kartennummer."));
    // Any CHECKTEXT placeholder that got no message above is removed, so none of that form is left
    // in the script.
    text.remove(QRegularExpression(QStringLiteral("\\{[A-Z]+_CHECKTEXT\\}")));
}

QString TemplateText(const QString& templates, const QString& name)
{
    const QString text = ReadTextFile(templates + u'/' + name);
    // Emptiness is the only test, so a template that exists but is empty is reported as missing,
    // just like an absent one.
    if (text.isEmpty())
        throw VelmoraError(QStringLiteral("Vorlage fehlt: %1").arg(name));
    return text;
}

void Write(const QString& templates, const QString& out)
{
    ShopSession session; // built-in design values, no shop folder
    // The fixture database lives in a temporary folder that QTemporaryDir removes when Write
    // returns.
    QTemporaryDir dbDir;
    CreateShopDatabase(ShopDatabaseFile(dbDir.path()), DemoShopRowsSql());
    CartData data;
    {
        const QSqlDatabase db = OpenShopDatabase(dbDir.path());
        // Argument 2 is the order action from the command line. It is stored in the shop row
        // before LoadCartData, so the loaded cart data carry that address.
        RunStatement(db, QStringLiteral("update shop set Bestellung_Action = ?"),
                     {QCoreApplication::arguments().at(2)});
        data = LoadCartData(db, 3);
    }
    CloseShopDatabases();
    // Both checks refuse the fixture by throwing VelmoraError. They run before any folder or file
    // is created, so a refused fixture writes nothing and main exits with 1.
    CheckCartData(data);
    CheckOrderActionSecure(data);

    // One ExpansionRun is passed to every ExpandPagePlaceholders call below: the script, both cart
    // pages and all three stylesheets.
    ExpansionRun run;
    QString script = TemplateText(templates, QStringLiteral("js/js_basket.js"));
    // The cart template is filled in three steps: first with cart data and payment blocks, then
    // with the order fields, and only then with the general page placeholders. The result is
    // passed through BasketScript with the same data before it is written.
    FillBasketTemplate(script, data,
                       BasketTexts{session.values().get(QStringLiteral("TextButtonSendBestellung")),
                                   session.values().get(QStringLiteral("Zurueck")),
                                   QStringLiteral("header")});
    ApplyOrderFields(script);
    ExpandPagePlaceholders(session, run, script);
    ForceFolders(out + QStringLiteral("/js"));
    WriteTextFile(out + QStringLiteral("/js/js_basket.js"), BasketScript(data, script));

    QString cart = TemplateText(templates, QStringLiteral("shopbasket.html"));
    ExpandPagePlaceholders(session, run, cart);
    WriteTextFile(out + QStringLiteral("/shopbasket.html"), cart);

    QString ok = TemplateText(templates, QStringLiteral("shopbasket_ok.html"));
    // The confirmation page is written without its picture: the picture placeholder is emptied and
    // the whole ABBILDUNG block is removed. The main table width is fixed at 500, and the continue
    // button is a CloseWindow button with the design's TextButtonContinue text.
    Replace(ok, "{ABBILDUNG_BASKET_OK}", QString());
    RemoveBlock(ok, QStringLiteral("{ABBILDUNG_START}"), QStringLiteral("{ABBILDUNG_ENDE}"));
    Replace(ok, "{WIDTH_TABLE_MAIN}", QStringLiteral("500"));
    Replace(ok, "{BUTTON_CONTINUE}",
            ButtonMarkup(session, {}, QString(), session.values().get(QStringLiteral("TextButtonContinue")),
                         QStringLiteral("buttonbasketok"), ButtonKind::CloseWindow));
    ExpandPagePlaceholders(session, run, ok);
    WriteTextFile(out + QStringLiteral("/shopbasket_ok.html"), ok);

    // The stylesheets the pages link to.
    ForceFolders(out + QStringLiteral("/css"));
    for (const char* name : {"css_body.css", "css_window.css"}) {
        QString css = TemplateText(templates, QStringLiteral("css/") + QString::fromLatin1(name));
        ExpandPagePlaceholders(session, run, css);
        WriteTextFile(out + QStringLiteral("/css/") + QString::fromLatin1(name), css);
    }
    // The shared stylesheet is read from the standard design's folder, two levels above the
    // templates folder. It is the only file whose font placeholders are expanded, and that happens
    // before the page ones.
    QString style =
        TemplateText(templates, QStringLiteral("../../shopvorlagen/!Standard/css/css_sstyle.css"));
    ExpandFontPlaceholders(session, style);
    ExpandPagePlaceholders(session, run, style);
    WriteTextFile(out + QStringLiteral("/css/css_sstyle.css"), style);
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object is built before the argument check because Write reads the order
    // action through QCoreApplication::arguments(). A wrong argument count exits with 2, a
    // VelmoraError with 1.
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "Aufruf: writebasketshop ZIELORDNER BESTELL-URL\n";
        return 2;
    }
    try {
        Write(QStringLiteral(VELMORA_TEMPLATES), QString::fromLocal8Bit(argv[1]));
    } catch (const VelmoraError& error) {
        QTextStream(stderr) << error.message() << '\n';
        return 1;
    }
    return 0;
}
