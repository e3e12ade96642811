/*
 * Tests the form field settings end to end: FieldSettings is read from "KEY=value" lines, and
 * ApplyFieldSwitches rewrites a page text in place from them. It cuts the START/ENDE blocks of
 * hidden fields, turns required markers into {G_KREUZ} or an html required attribute, and fills
 * {ADRESS_CHECK}, {LIEFERADRESS_CHECK} and {SEND_CHECK} with checkField script lines. The
 * PageContext argument decides how inserted texts are escaped. Further tests cover loading and
 * saving the file with unknown lines kept, EnsureFieldsFile's fallbacks, and the html controls
 * AddressFieldsMarkup builds.
 */
#include "core/error.h"
#include "core/files.h"
#include "core/workspace.h"
#include "design/shopsession.h"
#include "generator/formfields.h"
#include "support/tempworkspace.h"

#include <QtTest>

using namespace velmora;

namespace {

// Joins the entries with '\n', so each list entry becomes one line for FieldSettings::fromText.
FieldSettings Fields(const QStringList& lines)
{
    return FieldSettings::fromText(lines.join(u'\n'));
}

} // namespace

// QTEST_GUILESS_MAIN creates one object of this class and runs every slot on it, so the two
// members below are shared by all tests and data rows.
class TestFormFields : public QObject
{
    Q_OBJECT

private slots:
    void applyFieldSwitches_data();
    void applyFieldSwitches();
    void theConsentBlockFollowsItsSwitch();
    void checkTextsAreSafeInTheirScriptStrings();
    void unknownLinesSurviveASave();
    void aShopWithoutFieldsFileGetsTheDefault();
    void addressFieldsAreHtml5Controls();

private:
    // Default-constructed and passed to every ApplyFieldSwitches call. No test here changes it.
    ShopSession m_session;
    ExpansionRun m_run;
};

// Each row gives the settings lines, a page text, and the text ApplyFieldSwitches must leave
// behind.
void TestFormFields::applyFieldSwitches_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The street field has three START/ENDE block pairs (no suffix, 2 and 3). The first holds the
    // required marker. {ADRESS_CHECK} follows the '|'.
    const QString streetBlocks =
        QStringLiteral("a{ADRESS_STRASSE_START}<s>{ADRESS_STRASSE_MUST_GRAFIK}{ADRESS_STRASSE_ENDE}"
                       "b{ADRESS_STRASSE_START2}s2{ADRESS_STRASSE_ENDE2}c{ADRESS_STRASSE_START3}s3{ADRESS_"
                       "STRASSE_ENDE3}|{ADRESS_CHECK}");
    const QStringList streetMessage{QStringLiteral("ADRESS_STRASSE_CHECKTEXT=Strasse fehlt"),
                                    QStringLiteral("ADRESS_STRASSE_MINLENGTH=3")};

    // MINLENGTH=3 becomes the second checkField argument. With no CHECKTYP the last argument is 0.
    // Only the markers go, so a, <s>, b, s2, c, s3 all stay.
    QTest::newRow("a shown required field keeps its blocks, gets the mark and a check line")
        << (QStringList{QStringLiteral("ADRESS_STRASSE_MUST=1")} + streetMessage) << streetBlocks
        << "a<s>{G_KREUZ}bs2cs3|if (!checkField(form.strasse, 3, 'Strasse fehlt', 0)) return false;";
    // The blocks are cut together with their contents, leaving only "abc|". MUST=1 does not bring
    // the check line back.
    QTest::newRow("a field switched off loses its three blocks and its check line even when required")
        << (QStringList{QStringLiteral("ADRESS_STRASSE_VISIBLE=0"), QStringLiteral("ADRESS_STRASSE_MUST=1")} +
            streetMessage)
        << streetBlocks << "abc|";
    QTest::newRow("switch names are read without regard to case")
        << (QStringList{QStringLiteral("adress_strasse_visible=0")} + streetMessage) << streetBlocks
        << "abc|";
    // Without MUST the required marker becomes empty text instead of {G_KREUZ}.
    QTest::newRow("a shown field that is not required loses the mark and gets no check line")
        << streetMessage << streetBlocks << "a<s>bs2cs3|";
    QTest::newRow("a required field without check message gets the mark but no check line")
        << QStringList{QStringLiteral("ADRESS_STRASSE_MUST=1")} << streetBlocks << "a<s>{G_KREUZ}bs2cs3|";
    // ADRESS_NAME_MUST alone yields two lines joined by "\r\n": one for form.vorname and one for
    // form.nachname. The second takes the NACHNAME message and its CHECKTYP 1 as the last
    // argument.
    QTest::newRow("name and company count as shown without a switch")
        << QStringList{QStringLiteral("ADRESS_NAME_MUST=1"), QStringLiteral("ADRESS_NAME_CHECKTEXT=Vorname?"),
                       QStringLiteral("ADRESS_NACHNAME_CHECKTEXT=Nachname?"),
                       QStringLiteral("ADRESS_NACHNAME_CHECKTYP=1")}
        << "{ADRESS_NAME_START}n{ADRESS_NAME_MUST_GRAFIK}{ADRESS_NAME_ENDE}{ADRESS_FIRMENNAME_START}f"
           "{ADRESS_FIRMENNAME_ENDE}|{ADRESS_CHECK}"
        << "n{G_KREUZ}f|if (!checkField(form.vorname, 0, 'Vorname?', 0)) return false;\r\n"
           "if (!checkField(form.nachname, 0, 'Nachname?', 1)) return false;";
    // Not required and no MINLENGTH, so the length argument is 0. The message keeps %d untouched.
    QTest::newRow("a non-required field of kind 2 still gets a check line, of kind 3")
        << QStringList{QStringLiteral("ADRESS_EMAIL_CHECKTYP=2"),
                       QStringLiteral("ADRESS_EMAIL_CHECKTEXT=E-Mail %d?")}
        << "{ADRESS_CHECK}"
        << "if (!checkField(form.email, 0, 'E-Mail %d?', 3)) return false;";
    // PLZORT_MUST switches on the plz line, while PLZ_MINLENGTH supplies 3. That 3 is both the
    // second argument and the text put in place of %d.
    QTest::newRow("the minimum length takes the place of %d")
        << QStringList{QStringLiteral("ADRESS_PLZORT_MUST=1"), QStringLiteral("ADRESS_PLZ_MINLENGTH=3"),
                       QStringLiteral("ADRESS_PLZ_CHECKTEXT=PLZ mit %d Zeichen")}
        << "{ADRESS_CHECK}"
        << "if (!checkField(form.plz, 3, 'PLZ mit 3 Zeichen', 0)) return false;";
    QTest::newRow("a required field of kind 2 keeps %d in its message")
        << QStringList{QStringLiteral("ADRESS_EMAIL_MUST=1"), QStringLiteral("ADRESS_EMAIL_CHECKTYP=2"),
                       QStringLiteral("ADRESS_EMAIL_MINLENGTH=3"),
                       QStringLiteral("ADRESS_EMAIL_CHECKTEXT=%d")}
        << "{ADRESS_CHECK}"
        << "if (!checkField(form.email, 3, '%d', 2)) return false;";
    // Without ADRESS_STRASSE_MUST the order check stays empty. The delivery line uses
    // form.lieferstrasse, borrows ADRESS_STRASSE_CHECKTEXT, and appends +hs after the quoted
    // message.
    QTest::newRow("delivery lines use the delivery controls and the extra text")
        << QStringList{QStringLiteral("LIEFERADRESS_STRASSE_MUST=1"),
                       QStringLiteral("ADRESS_STRASSE_CHECKTEXT=S"),
                       QStringLiteral("LIEFERADRESS_STRASSE_VISIBLE=1")}
        << "[{ADRESS_CHECK}][{LIEFERADRESS_CHECK}]"
        << "[][if (!checkField(form.lieferstrasse, 0, 'S'+hs, 0)) return false;]";
    // ADRESS_FAX_VISIBLE=0 removes only the ADRESS_FAX block. The LIEFERADRESS_FAX block keeps its
    // content "d".
    QTest::newRow("the order switch does not hide the delivery block")
        << QStringList{QStringLiteral("ADRESS_FAX_VISIBLE=0")}
        << "{ADRESS_FAX_START}o{ADRESS_FAX_ENDE}{LIEFERADRESS_FAX_START}d{LIEFERADRESS_FAX_ENDE}"
        << "d";
    // The second {CARDYEAR_CHECKTEXT} is left as it stands, while both card number places become
    // "K".
    QTest::newRow("the card number message fills every place, other messages only the first")
        << QStringList{QStringLiteral("KARTENNUMMER_CHECKTEXT=K"), QStringLiteral("CARDYEAR_CHECKTEXT=J")}
        << "{KARTENNUMMER_CHECKTEXT}{KARTENNUMMER_CHECKTEXT}{CARDYEAR_CHECKTEXT}{CARDYEAR_CHECKTEXT}"
        << "KKJ{CARDYEAR_CHECKTEXT}";
    // Both name inputs get " required" from ADRESS_NAME_MUST. The ort input gets nothing, since
    // PLZORT is not required.
    QTest::newRow("an html attribute marker follows the required switch")
        << QStringList{QStringLiteral("ADRESS_NAME_MUST=1")}
        << "<input name=vorname{ADRESS_NAME_REQUIRED}><input name=nachname{ADRESS_NAME_REQUIRED}>"
           "<input name=ort{ADRESS_PLZORT_REQUIRED}>"
        << "<input name=vorname required><input name=nachname required><input name=ort>";
}

// text is changed in place and no PageContext is passed, so these rows use the default context.
void TestFormFields::applyFieldSwitches()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ApplyFieldSwitches(m_session, m_run, text, Fields(fields));
    QCOMPARE(text, expected);
}

// The first call has no AGREEMENT_VISIBLE, so the block and {SEND_CHECK} are emptied. The second
// call appends AGREEMENT_VISIBLE=1 to lines and uses the Html context.
void TestFormFields::theConsentBlockFollowsItsSwitch()
{
    const QString text =
        QStringLiteral("x{AGREEMENT_START}<p>{AGREEMENT_TEXT}</p>{AGREEMENT_ENDE}y|{SEND_CHECK}|");
    QStringList lines{QStringLiteral("AGREEMENT_TEXT=Ich stimme den AGB's zu.{crlf}Zweite Zeile"),
                      QStringLiteral("AGREEMENT_CHECKTEXT=Bitte zustimmen")};

    QString off = text;
    ApplyFieldSwitches(m_session, m_run, off, Fields(lines));
    QCOMPARE(off, QStringLiteral("xy||"));

    QString on = text;
    ApplyFieldSwitches(m_session, m_run, on, Fields(lines << QStringLiteral("AGREEMENT_VISIBLE=1")),
                       PageContext::Html);
    // In the Html context {crlf} became <br> and the apostrophe became ´. {SEND_CHECK} became a
    // kind 4 check on form.agreement.
    QCOMPARE(on,
             QString::fromUtf8("x<p>Ich stimme den AGB´s zu.<br>Zweite Zeile</p>y|"
                               "if (!checkField(form.agreement, 0, 'Bitte zustimmen', 4)) return false;|"));
}

// In the Script context a single quote becomes \' and "<" becomes \x3C, so "</script>" cannot
// close the script. Double quotes and backslashes get a backslash each, for both single- and
// double-quoted strings.
void TestFormFields::checkTextsAreSafeInTheirScriptStrings()
{
    const FieldSettings fields =
        Fields({QStringLiteral("ADRESS_NAME_MUST=1"),
                QStringLiteral("ADRESS_NAME_CHECKTEXT=Name'); alert(1); //</script>"),
                QStringLiteral("GELDINSTITUT_CHECKTEXT=Bank \"X\"\\"),
                QStringLiteral("AGREEMENT_TEXT=AGB</script>")});
    QString text = QStringLiteral("{ADRESS_CHECK}|m=\"{GELDINSTITUT_CHECKTEXT}\";|t='{AGREEMENT_TEXT}'");
    ApplyFieldSwitches(m_session, m_run, text, fields, PageContext::Script);
    QCOMPARE(text,
             QStringLiteral("if (!checkField(form.vorname, 0, 'Name\\'); alert(1); //\\x3C/script>', 0)) "
                            "return false;|m=\"Bank \\\"X\\\"\\\\\";|t='AGB\\x3C/script>'"));
}

// The file is written with CRLF endings, a comment line and a lower-case key.
void TestFormFields::unknownLinesSurviveASave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fields.dat"));
    WriteTextFile(path, QStringLiteral("# Kommentar\r\nEIGENER_WERT=a=b\r\nadress_fax_visible=1\r\n"));
    FieldSettings fields = FieldSettings::load(path);
    // Only the first '=' splits key from value, so the value is "a=b".
    QCOMPARE(fields.value(QStringLiteral("EIGENER_WERT")), QStringLiteral("a=b"));
    // The key is given in upper case, yet the saved file shows the existing lower-case line with
    // 0: the line keeps its spelling and only its value changes. The new AGREEMENT_TEXT goes to
    // the end, and save writes '\n' endings.
    fields.setSwitch(QStringLiteral("ADRESS_FAX_VISIBLE"), false);
    fields.setValue(QStringLiteral("AGREEMENT_TEXT"), QStringLiteral("Text"));
    fields.save(path);
    QCOMPARE(ReadTextFile(path),
             QStringLiteral("# Kommentar\nEIGENER_WERT=a=b\nadress_fax_visible=0\nAGREEMENT_TEXT=Text\n"));

    // Loading a file that does not exist throws VelmoraError rather than giving empty settings.
    QVERIFY_THROWS_EXCEPTION(VelmoraError, FieldSettings::load(dir.filePath(QStringLiteral("fehlt.dat"))));
}

void TestFormFields::aShopWithoutFieldsFileGetsTheDefault()
{
    test::TempWorkspace workspace;
    QVERIFY(workspace.isValid());
    const QString shop = workspace.addShop(QStringLiteral("Laden"), false).folder;
    // New shops get the file from their template.
    QVERIFY(QFileInfo::exists(FieldsFilePath(shop)));

    QFile::remove(FieldsFilePath(shop));
    QVERIFY(EnsureFieldsFile(shop));
    const FieldSettings copied = FieldSettings::load(FieldsFilePath(shop));
    // The copy holds ADRESS_EMAIL_MUST=1, which tells it apart from the shop's own file written
    // next with 0.
    QCOMPARE(copied.value(QStringLiteral("ADRESS_EMAIL_MUST")), QStringLiteral("1"));

    // An existing file is the shop's own and stays.
    WriteTextFile(FieldsFilePath(shop), QStringLiteral("ADRESS_EMAIL_MUST=0\n"));
    QVERIFY(EnsureFieldsFile(shop));
    QCOMPARE(ReadTextFile(FieldsFilePath(shop)), QStringLiteral("ADRESS_EMAIL_MUST=0\n"));

    // A workspace seeded before the template had one falls back to the shipped default.
    QFile::remove(FieldsFilePath(EmptyShopTemplateFolder()));
    QFile::remove(FieldsFilePath(shop));
    QVERIFY(EnsureFieldsFile(shop));
    QVERIFY(FieldSettings::load(FieldsFilePath(shop)).contains(QStringLiteral("KARTENNUMMER_CHECKTEXT")));
}

// AddressFieldsMarkup builds the order address controls with false and the delivery ones with
// true.
void TestFormFields::addressFieldsAreHtml5Controls()
{
    const FieldSettings fields =
        Fields({QStringLiteral("ADRESS_NAME_MUST=1"), QStringLiteral("ADRESS_EMAIL_MUST=1"),
                QStringLiteral("ADRESS_FAX_VISIBLE=0"), QStringLiteral("LIEFERADRESS_TELEFON_VISIBLE=0")});
    const QString order = AddressFieldsMarkup(fields, false);
    // Required fields get the {G_KREUZ} mark in their label and the required attribute. The email
    // and phone fields get the html input types email and tel.
    QVERIFY(order.contains(
        QStringLiteral("<label for=\"vorname\">Vorname{G_KREUZ}</label><input type=\"text\" "
                       "id=\"vorname\" name=\"vorname\" autocomplete=\"billing given-name\" required>")));
    QVERIFY(order.contains(QStringLiteral("<input type=\"email\" id=\"email\" name=\"email\" "
                                          "autocomplete=\"billing email\" required>")));
    QVERIFY(order.contains(QStringLiteral("<input type=\"tel\" id=\"telefon\" name=\"telefon\" "
                                          "autocomplete=\"billing tel\">")));
    QVERIFY(order.contains(
        QStringLiteral("<textarea id=\"bemerkung\" name=\"bemerkung\" rows=\"4\"></textarea>")));
    QVERIFY(!order.contains(QStringLiteral("name=\"fax\"")));

    // LIEFERADRESS_TELEFON_VISIBLE=0 hides only the delivery phone. The delivery fax stays
    // although ADRESS_FAX_VISIBLE=0, as in the applyFieldSwitches row about the order switch.
    const QString delivery = AddressFieldsMarkup(fields, true);
    QVERIFY(delivery.contains(QStringLiteral("name=\"lieferfax\" autocomplete=\"shipping fax tel\">")));
    QVERIFY(!delivery.contains(QStringLiteral("liefertelefon")));

    // In a script the markup is one string literal.
    QString script = QStringLiteral("f='{ADRESS_FIELDS}';");
    // In the Script context the markup loses its line breaks, gets \x3C for "<", and gets \" for
    // each double quote.
    ApplyFieldSwitches(m_session, m_run, script, fields, PageContext::Script);
    QVERIFY(!script.contains(u'\n'));
    QVERIFY(script.contains(QStringLiteral("\\x3Cinput type=\\\"email\\\"")));
}

QTEST_GUILESS_MAIN(TestFormFields)
#include "tst_formfields.moc"
