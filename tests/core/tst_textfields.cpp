/*
 * Data-driven tests for the core text helpers. Each *_data slot builds named rows of input and
 * expected output, and the slot of the same name fetches one row at a time and compares the
 * helper's result with it. The rows cover reading and rewriting ';'-separated fields, reading
 * amounts written in German or English style, line splitting, and turning raw connection and
 * database errors into the texts shown to the user. searchPrimitives and colors run their checks
 * inline, without rows.
 */
#include "core/colors.h"
#include "core/messages.h"
#include "core/textfields.h"

#include <QTest>

using namespace velmora;

class TestTextFields : public QObject
{
    Q_OBJECT

private slots:
    void fieldOf_data();
    void fieldOf();
    void setField_data();
    void setField();
    void textToFloat_data();
    void textToFloat();
    void searchPrimitives();
    void splitLines_data();
    void splitLines();
    void colors();
    void userErrorText_data();
    void userErrorText();
};

// Fields are counted from 0. A field past the last separator is expected to be an empty text
// rather than an error, and a text without any separator is field 0 in full.
void TestTextFields::fieldOf_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the first field of a registry line") << 0 << "3;Laden"
                                                        << "3";
    QTest::newRow("the second field") << 1 << "3;Laden"
                                      << "Laden";
    QTest::newRow("a third field that is absent is empty") << 2 << "3;Laden"
                                                           << "";
    QTest::newRow("field 0 without separator is the whole text") << 0 << "Laden"
                                                                 << "Laden";
    QTest::newRow("an empty middle field") << 1 << "a;;c"
                                           << "";
    // Field 2 is where SetField writes the 'kill' mark in the first setField row, turning
    // '3;Laden' into this very line.
    QTest::newRow("the deleted mark") << 2 << "3;Laden;kill"
                                      << "kill";
}

void TestTextFields::fieldOf()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FieldOf(n, text, QStringLiteral(";")), expected);
}

// Each row writes 'kill' into field n. When the text has too few fields, the result is expected to
// be padded with empty fields: n = 4 on 'a;b' adds ';;;' so that 'kill' becomes field 4, after
// 'a', 'b' and two empty fields.
void TestTextFields::setField_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("marking a two-field line appends a separator") << 2 << "3;Laden"
                                                                  << "3;Laden;kill";
    QTest::newRow("replacing a middle field in place") << 1 << "3;Alt;kill"
                                                       << "3;kill;kill";
    QTest::newRow("an empty text gets n separators") << 2 << ""
                                                     << ";;kill";
    QTest::newRow("a far field pads with separators") << 4 << "a;b"
                                                      << "a;b;;;kill";
    QTest::newRow("the last field") << 1 << "a;b"
                                    << "a;kill";
}

void TestTextFields::setField()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = SetField(n, QStringLiteral("kill"), text, QStringLiteral(";"));
    QCOMPARE(result, expected);
    // Reading the written field back checks that SetField and FieldOf count fields the same way,
    // padded cases included.
    QCOMPARE(FieldOf(n, result, QStringLiteral(";")), QStringLiteral("kill"));
}

// Repeated separators are expected to be thousands separators. When both '.' and ',' occur, the
// last one is the decimal separator. A single separator on its own is always decimal.
void TestTextFields::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("a price with thousands point and decimal comma") << "1.234,56" << 1234.56;
    QTest::newRow("a decimal point alone is the decimal separator") << "12.5" << 12.5;
    QTest::newRow("a decimal comma") << "12,5" << 12.5;
    QTest::newRow("a German amount with two thousands points") << "1.234.567,89" << 1234567.89;
    QTest::newRow("an English amount with thousands comma and decimal point") << "1,234.56" << 1234.56;
    QTest::newRow("an English amount with two thousands commas") << "1,234,567.89" << 1234567.89;
    QTest::newRow("thousands points without decimals") << "1.234.567" << 1234567.0;
    QTest::newRow("thousands commas without decimals") << "1,234,567" << 1234567.0;
    // Unlike '1.234.567', a lone point is read as decimal even with three digits after it, so the
    // result is 1.234 and not 1234.
    QTest::newRow("a single point before three digits stays a decimal point") << "1.234" << 1.234;
    QTest::newRow("a currency sign and blanks are dropped") << " 19,90 €" << 19.9;
    QTest::newRow("a currency name after the amount is dropped") << "19,90 EUR" << 19.9;
    QTest::newRow("a currency name before the amount is dropped") << "EUR 1.250,00" << 1250.0;
    QTest::newRow("blanks grouping thousands") << "1 234,50" << 1234.5;
    QTest::newRow("a negative German amount") << "-1.234,5" << -1234.5;
    QTest::newRow("an exponent") << "1,5E3" << 1500.0;
    QTest::newRow("a signed exponent") << "2.5e-2" << 0.025;
    // Text that cannot be read as a number is expected to give 0.0, not a failure; a '-' between
    // digits counts as unreadable.
    QTest::newRow("an empty text") << "" << 0.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("a sign inside the digits") << "3-4" << 0.0;
}

void TestTextFields::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE on doubles compares fuzzily, so values such as 1234567.89 need not come out
    // bit-exact.
    QCOMPARE(TextToFloat(text), expected);
}

void TestTextFields::searchPrimitives()
{
    // Occurrences are counted without overlap: 'aaaa' holds 'aa' twice, not three times.
    QCOMPARE(CountOf(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    QCOMPARE(TextBefore(QStringLiteral("a=b=c"), QStringLiteral("=")), QStringLiteral("a"));
    QCOMPARE(TextBefore(QStringLiteral("abc"), QStringLiteral("=")), QStringLiteral("abc"));
    QCOMPARE(TextAfter(QStringLiteral("a=b=c"), QStringLiteral("=")), QStringLiteral("b=c"));
    // This differs from TextBefore: when the separator is missing, the result here is a null text,
    // while TextBefore returns the whole text.
    QCOMPARE(TextAfter(QStringLiteral("abc"), QStringLiteral("=")), QString());
    // Positions are 1-based and 0 means not found: 'b' in 'abcb' is at 2. With the third argument
    // true, case is ignored, so 'B' searched from position 3 finds the last 'b' at 4. With false,
    // the same search finds nothing.
    QCOMPARE(FindText(QStringLiteral("b"), QStringLiteral("abcb"), false, 0), 2);
    QCOMPARE(FindText(QStringLiteral("B"), QStringLiteral("abcb"), true, 3), 4);
    QCOMPARE(FindText(QStringLiteral("B"), QStringLiteral("abcb"), false), 0);

    // The search goes on behind the inserted text, so a replacement that contains the old text ends.
    QString text = QStringLiteral("{A}{a}");
    // With both flags set, '{A}' matches despite its capital and every occurrence is replaced.
    ReplaceText(text, QStringLiteral("{a}"), QStringLiteral("x{a}"), true, true);
    QCOMPARE(text, QStringLiteral("x{a}x{a}"));
    text = QStringLiteral("aXa");
    // With both flags cleared, only the first 'a' is replaced.
    ReplaceText(text, QStringLiteral("a"), QStringLiteral("b"), false, false);
    QCOMPARE(text, QStringLiteral("bXa"));

    // Only one trailing '/' is removed, so a doubled slash leaves one behind.
    QCOMPARE(StripTrailingChar(QStringLiteral("ab//"), QLatin1Char('/')), QStringLiteral("ab/"));
    QCOMPARE(RemoveChar(QStringLiteral("a;b;c"), QLatin1Char(';')), QStringLiteral("abc"));
    // Amounts are expected with a decimal comma, two decimals and no thousands separator.
    QCOMPARE(FormatAmount(1234.5), QStringLiteral("1234,50"));
}

void TestTextFields::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // '\r\n' counts as a single line end, not as a CR followed by an empty line.
    QTest::newRow("CR LF, CR and LF all end a line") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("a final line end starts no line") << "a\r\n" << QStringList{"a"};
    // Only the final line end is dropped: 'a\n\n' gives 'a' and one empty line.
    QTest::newRow("an empty line before the end stays") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("an empty text has no lines") << "" << QStringList{};
}

void TestTextFields::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(text), lines);
}

void TestTextFields::colors()
{
    // Expected as upper-case hex in red-green-blue order, without a leading '#'.
    QCOMPARE(ColorToHtml(RgbColor(255, 0, 0)), QStringLiteral("FF0000"));
    QCOMPARE(ColorToHtml(RgbColor(0x3D, 0x3D, 0x3D)), QStringLiteral("3D3D3D"));
    // Both special colours map to an empty text, so neither can be told apart from the other in
    // HTML form.
    QCOMPARE(ColorToHtml(ColorNone), QString());
    QCOMPARE(ColorToHtml(ColorDefault), QString());
    // A leading '#' and letter case do not matter when reading.
    QCOMPARE(HtmlToColor(QStringLiteral("#a0b1c2")), HtmlToColor(QStringLiteral("A0B1C2")));
    QCOMPARE(HtmlToColor(QStringLiteral("#a0b1c2")), RgbColor(0xA0, 0xB1, 0xC2));
    // A '#' with no digits is expected to fall back to ColorDefault.
    QCOMPARE(HtmlToColor(QStringLiteral("#")), ColorDefault);
    // A round trip normalises lower-case hex to upper case.
    QCOMPARE(ColorToHtml(HtmlToColor(QStringLiteral("00ff7f"))), QStringLiteral("00FF7F"));
}

// Only socket errors 10054 and 0 are replaced by the disconnect message. Any other socket error is
// shown unchanged, its line break included.
void TestTextFields::userErrorText_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    // An empty expected text means nothing is shown to the user for a normal close.
    QTest::newRow("a clean disconnect shows nothing") << "Verbindung erfolgreich geschlossen"
                                                      << "";
    QTest::newRow("socket error 10054") << "Socket Fehler # 10054\r\nVerbindung zurückgesetzt"
                                        << "Verbindung wurde unterbrochen";
    QTest::newRow("socket error 0") << "Socket Fehler # 0\r\n"
                                    << "Verbindung wurde unterbrochen";
    QTest::newRow("another socket error stays") << "Socket Fehler # 11001\r\nHost nicht gefunden"
                                                << "Socket Fehler # 11001\r\nHost nicht gefunden";
    // 'Terminating Connection' maps to the disconnect message whatever number the text carries.
    QTest::newRow("terminating connection in any case") << "Terminating Connection by peer"
                                                        << "Verbindung wurde unterbrochen";
    QTest::newRow("a key violation") << "Indexfehler: Schlüssel doppelt"
                                     << "Datensatz ist schon eingetragen!";
    QTest::newRow("any other text is shown as it is") << "Datei fehlt"
                                                      << "Datei fehlt";
}

void TestTextFields::userErrorText()
{
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QCOMPARE(UserErrorText(error), shown);
}

// A guiless main runs the tests under a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestTextFields)
#include "tst_textfields.moc"
