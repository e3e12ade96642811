/*
 * Tests the conversions between stored design texts and the values a design dialog edits. It
 * covers border and scrollbar-colour texts, background-repeat declarations, colour and size texts,
 * the six frame-layout keys and the font choice. Each group reads a stored text into a struct. The
 * write tests check that writing back keeps unrelated declarations and follows a fixed order.
 * BorderLine and FrameMode are declared as metatypes so they can serve as test data columns.
 */
#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"

#include <QtTest>

using namespace velmora;

Q_DECLARE_METATYPE(velmora::BorderLine)
Q_DECLARE_METATYPE(velmora::FrameMode)

namespace {

// ColorValue holds the channels reversed relative to the hex text. Red is 0x0000FF, yet it is read
// from and written as #FF0000 in the border rows. Grey3D reads the same both ways.
constexpr ColorValue Red = 0x0000FF;
constexpr ColorValue Grey3D = 0x3D3D3D;

} // namespace

class TestDesignDialogValues : public QObject
{
    Q_OBJECT

private slots:
    void parseBorder_data();
    void parseBorder();
    void formatBorder_data();
    void formatBorder();
    void readScrollbarColors_data();
    void readScrollbarColors();
    void writeScrollbarColors_data();
    void writeScrollbarColors();
    void repeat_data();
    void repeat();
    void colourTexts_data();
    void colourTexts();
    void sizeValues_data();
    void sizeValues();
    void frameLayoutReadsTheButtonOfTheStoredSwitches_data();
    void frameLayoutReadsTheButtonOfTheStoredSwitches();
    void frameLayoutWritesAllSixKeys();
    void frameLayoutEnablesTheMiddleInputPerDirection();
    void fontChoiceKeepsLetterCaseOfTheSwitches();
};

void TestDesignDialogValues::parseBorder_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<BorderLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<ColorValue>("color");
    // An empty value still yields a full BorderValue: solid, width 0 and colour 0.
    QTest::newRow("an empty value is a solid black border of no width") << "" << BorderLine::Solid << 0 << 0u;
    QTest::newRow("a dashed red border of two pixels with a semicolon")
        << "dashed 2px #FF0000;" << BorderLine::Dashed << 2 << Red;
    QTest::newRow("a dotted border") << "  dotted 4px #3D3D3D " << BorderLine::Dotted << 4 << Grey3D;
    // Style words are matched only in lower case. DASHED falls back to Solid while the width and
    // colour still parse.
    QTest::newRow("a style in capitals is solid") << "DASHED 2px #FF0000" << BorderLine::Solid << 2 << Red;
    // "px" with no digit gives width 1, whereas an empty value gives width 0.
    QTest::newRow("a width without a digit reads as one")
        << "dotted px #FF0000" << BorderLine::Dotted << 1 << Red;
    // The width is built from every digit of the second word, so "1a2px" gives 12. With no third
    // word the colour stays 0.
    QTest::newRow("the digits of the width are read in order")
        << "solid 1a2px" << BorderLine::Solid << 12 << 0u;
    // A third word with no hex digits gives ColorDefault, unlike a missing third word, which gives
    // 0.
    QTest::newRow("a colour word without hex digits is no colour")
        << "solid 1px rot" << BorderLine::Solid << 1 << ColorDefault;
}

void TestDesignDialogValues::parseBorder()
{
    QFETCH(QString, value);
    const BorderValue border = ParseBorder(value);
    QTEST(border.line, "line");
    QTEST(border.width, "width");
    QTEST(border.color, "color");
}

void TestDesignDialogValues::formatBorder_data()
{
    QTest::addColumn<BorderLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<ColorValue>("color");
    QTest::addColumn<QString>("value");
    QTest::newRow("solid, one pixel, grey") << BorderLine::Solid << 1 << Grey3D << "solid 1px #3D3D3D";
    QTest::newRow("dashed, three pixels, red") << BorderLine::Dashed << 3 << Red << "dashed 3px #FF0000";
    // ColorNone writes an empty third word but keeps the blank after "px".
    QTest::newRow("no colour leaves the third word empty")
        << BorderLine::Dotted << 2 << ColorNone << "dotted 2px ";
    // A system colour is resolved to a concrete RGB text before it is written.
    QTest::newRow("a system colour is written as its RGB value")
        << BorderLine::Solid << 0 << SystemButtonFaceColor << "solid 0px #F0F0F0";
}

void TestDesignDialogValues::formatBorder()
{
    QFETCH(BorderLine, line);
    QFETCH(int, width);
    QFETCH(ColorValue, color);
    QTEST(FormatBorder(line, width, color), "value");
}

void TestDesignDialogValues::readScrollbarColors_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<ColorValue>("foreground");
    QTest::addColumn<ColorValue>("background");
    QTest::addColumn<ColorValue>("border");
    QTest::addColumn<ColorValue>("arrows");
    // A default-constructed ScrollbarColors holds what any missing declaration reads as.
    const ScrollbarColors defaults;
    QTest::newRow("a value without scrollbar colours gives the defaults")
        << "background-repeat:no-repeat;" << defaults.foreground << defaults.background << defaults.border
        << defaults.arrows;
    QTest::newRow("only the arrow colour is stored")
        << "background-repeat:no-repeat;scrollbar-arrow-color:#000000;" << defaults.foreground
        << defaults.background << defaults.border << 0u;
    // Property names match in any case and a later declaration overrides an earlier one, so base
    // ends as Grey3D, not Red. Base-color feeds foreground, track-color feeds background and
    // shadow-color feeds border.
    QTest::newRow("names in capitals and a later declaration override")
        << "SCROLLBAR-BASE-COLOR:#FF0000;scrollbar-base-color:#3D3D3D;scrollbar-track-color:#FF0000;"
           "scrollbar-shadow-color:#3d3d3d;"
        << Grey3D << Red << Grey3D << defaults.arrows;
    // Only declarations ended by ";" count, so the trailing base-color is ignored and foreground
    // keeps its default.
    QTest::newRow("text after the last semicolon is no declaration")
        << "scrollbar-arrow-color:#3D3D3D;scrollbar-base-color:#FF0000" << defaults.foreground
        << defaults.background << defaults.border << Grey3D;
}

void TestDesignDialogValues::readScrollbarColors()
{
    QFETCH(QString, value);
    const ScrollbarColors colors = ReadScrollbarColors(value);
    QTEST(colors.foreground, "foreground");
    QTEST(colors.background, "background");
    QTEST(colors.border, "border");
    QTEST(colors.arrows, "arrows");
}

void TestDesignDialogValues::writeScrollbarColors_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<ColorValue>("foreground");
    QTest::addColumn<QString>("result");
    // Writing keeps the non-scrollbar declarations in order and appends seven declarations,
    // writing each colour twice. Foreground goes to base and face, background to darkshadow and
    // track, border to 3dlight and shadow, and the arrow colour comes last.
    QTest::newRow("a new foreground keeps the other declarations and writes all seven")
        << "background-repeat:no-repeat;scrollbar-arrow-color:#000000;" << Grey3D
        << "background-repeat:no-repeat;"
           "scrollbar-base-color:#3D3D3D;scrollbar-face-color:#3D3D3D;"
           "scrollbar-darkshadow-color:#E3E0DB;scrollbar-track-color:#E3E0DB;"
           "scrollbar-3dlight-color:#808080;scrollbar-shadow-color:#808080;"
           "scrollbar-arrow-color:#000000;";
    // Old scrollbar declarations are removed in any case, together with the unterminated "rest".
    // The kept declaration keeps its own letter case.
    QTest::newRow("old scrollbar declarations go, text after the last semicolon too")
        << "Background-Repeat:Repeat-X;SCROLLBAR-FACE-COLOR:#111111;scrollbar-base-color:#222222;rest" << Red
        << "Background-Repeat:Repeat-X;"
           "scrollbar-base-color:#FF0000;scrollbar-face-color:#FF0000;"
           "scrollbar-darkshadow-color:#E3E0DB;scrollbar-track-color:#E3E0DB;"
           "scrollbar-3dlight-color:#808080;scrollbar-shadow-color:#808080;"
           "scrollbar-arrow-color:#000000;";
    // ColorNone drops the base and face pair altogether, and an empty input gains no leading text.
    QTest::newRow("no colour writes no declaration for it")
        << "" << ColorNone
        << "scrollbar-darkshadow-color:#E3E0DB;scrollbar-track-color:#E3E0DB;"
           "scrollbar-3dlight-color:#808080;scrollbar-shadow-color:#808080;"
           "scrollbar-arrow-color:#000000;";
}

void TestDesignDialogValues::writeScrollbarColors()
{
    QFETCH(QString, value);
    QFETCH(ColorValue, foreground);
    // Reading first carries the other three colours over from the stored value, so only the
    // foreground differs in the result.
    ScrollbarColors colors = ReadScrollbarColors(value);
    colors.foreground = foreground;
    QTEST(WriteScrollbarColors(value, colors), "result");
}

void TestDesignDialogValues::repeat_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shownX");
    QTest::addColumn<bool>("shownY");
    QTest::addColumn<bool>("x");
    QTest::addColumn<bool>("y");
    QTest::addColumn<QString>("result");
    // Both flags on is stored as no repeat declaration at all. A single flag gives repeat-x or
    // repeat-y, and neither gives no-repeat. A new declaration is put in front of the rest of the
    // value.
    QTest::newRow("an empty value shows both; only right leaves repeat-x")
        << "" << true << true << true << false << "background-repeat:repeat-x;";
    QTest::newRow("neither box leaves exactly no-repeat")
        << "" << true << true << false << false << "background-repeat:no-repeat;";
    QTest::newRow("both boxes leave the empty value")
        << "background-repeat:repeat-y;" << false << true << true << true << "";
    // When an old repeat declaration is removed, the remaining text comes out in lower case, which
    // is why the hex digits of the arrow colour change.
    QTest::newRow("only down before a scrollbar colour, which turns lower case")
        << "background-repeat:no-repeat;scrollbar-arrow-color:#AABBCC;" << false << false << false << true
        << "background-repeat:repeat-y;scrollbar-arrow-color:#aabbcc;";
    // The stored declaration is read without regard to case: REPEAT-X shows the x box only.
    QTest::newRow("repeat-x in capitals reads as x and becomes repeat-y")
        << "BACKGROUND-REPEAT:REPEAT-X;" << true << false << false << true << "background-repeat:repeat-y;";
    QTest::newRow("a value without repeat keeps its case when no removal runs")
        << "Color:Red;" << true << true << false << false << "background-repeat:no-repeat;Color:Red;";
}

void TestDesignDialogValues::repeat()
{
    QFETCH(QString, value);
    QFETCH(bool, x);
    QFETCH(bool, y);
    const RepeatChoice shown = ReadRepeat(value);
    QTEST(shown.x, "shownX");
    QTEST(shown.y, "shownY");
    // The write starts from the stored value, not from the choice ReadRepeat returned, so any old
    // declaration in it is replaced.
    QTEST(WriteRepeat(value, {x, y}), "result");
}

void TestDesignDialogValues::colourTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("a colour is written with hash and upper case") << "#aabbcc"
                                                                  << "#AABBCC";
    QTest::newRow("a colour without hash gains one") << "3d3d3d"
                                                     << "#3D3D3D";
    QTest::newRow("characters around the digits are dropped") << "Ton #12 34 56"
                                                              << "#123456";
    QTest::newRow("an empty text is no colour") << ""
                                                << "";
    QTest::newRow("a text without hex digits is no colour") << "rot"
                                                            << "";
}

void TestDesignDialogValues::colourTexts()
{
    QFETCH(QString, stored);
    // The round trip normalises a colour text: upper case, a leading "#" and only the hex digits
    // kept. A text with no hex digit becomes an empty text.
    QTEST(DesignColorText(ReadDesignColor(stored)), "written");
}

void TestDesignDialogValues::sizeValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("percent");
    QTest::newRow("a percentage") << "98%" << 98 << true;
    QTest::newRow("plain pixels") << "630" << 630 << false;
    QTest::newRow("a star is no number") << "*" << 0 << false;
    // Only one "%" is stripped, so "5%" is left to parse as a number, which fails and gives 0
    // while percent stays true.
    QTest::newRow("only the first percent sign is removed") << "5%%" << 0 << true;
}

void TestDesignDialogValues::sizeValues()
{
    QFETCH(QString, stored);
    QFETCH(int, number);
    QFETCH(bool, percent);
    const SizeValue size = ReadSizeValue(stored);
    QCOMPARE(size.number, number);
    QCOMPARE(size.percent, percent);
    // Number 0 means the text held no number, so those rows cannot be written back as stored and
    // are left out of the round trip.
    if (number != 0)
        QCOMPARE(SizeValueText(size.number, size.percent), stored);
}

void TestDesignDialogValues::frameLayoutReadsTheButtonOfTheStoredSwitches_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<FrameMode>("expected");
    // Mode "0", or a mode that is no number, gives Full. Mode "1" then looks at the two side
    // switches: left only gives Start, right only gives End, and both or neither give Centered.
    // Any other mode gives None.
    QTest::newRow("switched off is the full page width") << "0"
                                                         << "1"
                                                         << "1" << FrameMode::Full;
    QTest::newRow("a mode that is no number counts as off") << "x"
                                                            << "1"
                                                            << "0" << FrameMode::Full;
    QTest::newRow("only the left side on is left") << "1"
                                                   << "1"
                                                   << "0" << FrameMode::Start;
    QTest::newRow("only the right side on is right") << "1"
                                                     << "0"
                                                     << "1" << FrameMode::End;
    QTest::newRow("both sides on is centred") << "1"
                                              << "1"
                                              << "1" << FrameMode::Centered;
    QTest::newRow("no side on is centred as well") << "1"
                                                   << "0"
                                                   << "0" << FrameMode::Centered;
    QTest::newRow("another mode selects no button") << "2"
                                                    << "1"
                                                    << "0" << FrameMode::None;
}

void TestDesignDialogValues::frameLayoutReadsTheButtonOfTheStoredSwitches()
{
    QFETCH(QString, mode);
    QFETCH(QString, left);
    QFETCH(QString, right);
    DesignValueStore store;
    store.set(QStringLiteral("VisibleFrameCenter"), mode);
    store.set(QStringLiteral("VisibleFrameCenterLeft"), left);
    store.set(QStringLiteral("VisibleFrameCenterRight"), right);
    // "breit" is no number, so middle falls back to 500 in every row, while the left width 120 is
    // read as start.
    store.set(QStringLiteral("WidthFrameCenter"), QStringLiteral("breit"));
    store.set(QStringLiteral("WidthFrameCenterLeft"), QStringLiteral("120"));
    const FrameLayout layout = ReadFrameLayout(
        store, {QStringLiteral("VisibleFrameCenter"), QStringLiteral("WidthFrameCenter"), false});
    QTEST(layout.mode, "expected");
    QCOMPARE(layout.middle, 500);
    QCOMPARE(layout.start, 120);
}

void TestDesignDialogValues::frameLayoutWritesAllSixKeys()
{
    DesignValueStore store;
    const FrameKeys keys{QStringLiteral("VisibleFrameMiddle"), QStringLiteral("HeightFrameMiddle"), true};
    // The side switches are derived from the mode, and the three sizes are written as given.
    // Centered sets the main switch and both sides to 1. End clears Top but keeps Bottom. Full
    // clears the main switch and the sides.
    WriteFrameLayout(store, keys, {FrameMode::Centered, 600, 20, 30});
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddle")), QStringLiteral("1"));
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddleTop")), QStringLiteral("1"));
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddleBottom")), QStringLiteral("1"));
    QCOMPARE(store.get(QStringLiteral("HeightFrameMiddle")), QStringLiteral("600"));
    QCOMPARE(store.get(QStringLiteral("HeightFrameMiddleTop")), QStringLiteral("20"));
    QCOMPARE(store.get(QStringLiteral("HeightFrameMiddleBottom")), QStringLiteral("30"));
    WriteFrameLayout(store, keys, {FrameMode::End, 600, 20, 30});
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddleTop")), QStringLiteral("0"));
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddleBottom")), QStringLiteral("1"));
    WriteFrameLayout(store, keys, {FrameMode::Full, 600, 20, 30});
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddle")), QStringLiteral("0"));
    QCOMPARE(store.get(QStringLiteral("VisibleFrameMiddleBottom")), QStringLiteral("0"));
}

void TestDesignDialogValues::frameLayoutEnablesTheMiddleInputPerDirection()
{
    // Start with false enables both the middle and start inputs. With true the middle input is
    // disabled, whereas Centered with true keeps it enabled and disables start. Full enables no
    // input at all.
    QVERIFY(EnabledFrameInputs(FrameMode::Start, false).middle);
    QVERIFY(EnabledFrameInputs(FrameMode::Start, false).start);
    QVERIFY(!EnabledFrameInputs(FrameMode::Start, true).middle);
    QVERIFY(EnabledFrameInputs(FrameMode::Centered, true).middle);
    QVERIFY(!EnabledFrameInputs(FrameMode::Centered, true).start);
    const FrameInputs full = EnabledFrameInputs(FrameMode::Full, false);
    QVERIFY(!full.middle && !full.start && !full.end);
}

void TestDesignDialogValues::fontChoiceKeepsLetterCaseOfTheSwitches()
{
    DesignValueStore store;
    store.set(QStringLiteral("FontWeightTree"), QStringLiteral("Bold"));
    store.set(QStringLiteral("FontStyleTree"), QStringLiteral("italic"));
    store.set(QStringLiteral("FontTree"), QStringLiteral("ARIAL,HELVETICA,SANS-SERIF"));
    const FontChoice font = ReadFontChoice(store, QStringLiteral("Tree"));
    // The bold switch is read case-sensitively, so "Bold" does not count as bold while "italic"
    // does count.
    QVERIFY(!font.bold);
    QVERIFY(font.italic);
    // The stored family text is found at index 2 of the family entries. A text that is not in the
    // size entries gives -1.
    QCOMPARE(FontEntryIndex(FontFamilyEntries(), font.family), 2);
    QCOMPARE(FontEntryIndex(FontSizeEntries(), QStringLiteral("<Vorlage>")), -1);
}

QTEST_GUILESS_MAIN(TestDesignDialogValues)
#include "tst_designdialogvalues.moc"
