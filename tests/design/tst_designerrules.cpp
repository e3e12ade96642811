/*
 * Tests the page designer rules. It covers how a descriptor entry maps to a design key per page
 * view or window kind, and the selection behaviour codes. It checks outer frame and frameset
 * geometry, the text shown for stored HTML, storing drag and resize results, and moving boxes
 * between sections. It also tests the files around a designer session: DesignerFileGuard revert
 * and takeover, saving under a new or existing name, value snapshots and window link records. The
 * file tests use DesignTestShop for a real shop on disk and ScriptedPrompter to answer prompts in
 * the given order and record each text shown.
 */
#include "core/files.h"
#include "design/designeredits.h"
#include "design/designerfiles.h"
#include "design/designerlayout.h"
#include "design/designfiles.h"
#include "design/elementdescriptor.h"
#include "design/shopsession.h"
#include "designtestshop.h"
#include "support/scriptedprompter.h"

#include <QFile>
#include <QtTest>

using namespace velmora;
using velmora::test::DesignTestShop;
using velmora::test::ScriptedPrompter;

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison with saved bytes fails
// instead of matching an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The heading has both CanFree and CanSide, so PageKey may add either page suffix to its keys.
const ElementDescriptor Heading = ElementDescriptor::FromText(
    QStringLiteral("Section=Main;Caption=Überschrift;FontName=Bezeichnung;HGColorName=ColorBezeichnung;"
                   "TextName=TextBezeichnung;CanFree;CanSide"));

} // namespace

class TestDesignerRules : public QObject
{
    Q_OBJECT

private slots:
    void pageKeys_data();
    void pageKeys();
    void windowKeys_data();
    void windowKeys();
    void selectionRules_data();
    void selectionRules();
    void outerFrames_data();
    void outerFrames();
    void theFramesetFollowsTheTreeAndHeaderValues();
    void displayText_data();
    void displayText();
    void movingAndSizingStoreTheKeys_data();
    void movingAndSizingStoreTheKeys();
    void aBoxMovesIntoItsNewSection();
    void revertPutsBothFilesBackByteForByte();
    void revertAfterTakingOverKeepsWhatWasTakenOver();
    void savingAsANewDesignChecksTheName();
    void savingOverTheShopsOwnDesignAsksFirst();
    void aWindowSnapshotRestoresTextsWithLineBreaks();
    void editedWindowRecordsAreWrittenBack();
};

void TestDesignerRules::pageKeys_data()
{
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QString>("key");
    // The descriptor text is rebuilt from its own lines joined by ";" and parsed again in every
    // row through FromText.
    const QString heading = Heading.lines().join(u';');
    QTest::newRow("the heading on the category page uses the plain font")
        << heading << "FontName" << int(MainView::Category) << false << "Bezeichnung";
    QTest::newRow("the heading on the cart page gets Basket")
        << heading << "FontName" << int(MainView::Cart) << false << "BezeichnungBasket";
    QTest::newRow("the heading in the additional design gets _Free")
        << heading << "FontName" << int(MainView::Product) << true << "Bezeichnung_Free";
    QTest::newRow("the cart page wins over the additional design")
        << heading << "HGColorName" << int(MainView::Cart) << true << "ColorBezeichnungBasket";
    QTest::newRow("a text key never changes")
        << heading << "TextName" << int(MainView::Cart) << true << "TextBezeichnung";
    QTest::newRow("a price box key without CanSide stays on the cart page")
        << "FontName=Options;CanFree"
        << "FontName" << int(MainView::Cart) << false << "Options";
    // Entry names and flags are matched without regard to case.
    QTest::newRow("entry names are compared without regard to case")
        << "fontname=Options;CANFREE"
        << "FontName" << int(MainView::Product) << true << "Options_Free";
    QTest::newRow("a missing entry gives no key")
        << heading << "BorderName" << int(MainView::Cart) << false << "";
}

void TestDesignerRules::pageKeys()
{
    QFETCH(QString, descriptor);
    QFETCH(QString, entry);
    QFETCH(int, view);
    QFETCH(bool, additional);
    QFETCH(QString, key);
    const PageViewState state{static_cast<MainView>(view), additional};
    QCOMPARE(PageKey(ElementDescriptor::FromText(descriptor), entry, state), key);
}

void TestDesignerRules::windowKeys_data()
{
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QString>("key");
    const QString heading = QStringLiteral("FontName=Bezeichnung;AddKennung;CanFree");
    // A suffix per window kind is added only when the descriptor has AddKennung, and FontNoKennung
    // blocks it. Under Eigene only the Bezeichnung key got a suffix in these rows. "_Free" comes
    // after the kind suffix.
    QTest::newRow("the imprint heading gets the imprint suffix")
        << heading << int(WindowKind::Impressum) << false << "BezeichnungImpressum";
    QTest::newRow("an imprint line keeps its font without suffix")
        << "FontName=Firmenname;AddKennung;FontNoKennung" << int(WindowKind::Impressum) << false
        << "Firmenname";
    QTest::newRow("own pages give the heading Eigen")
        << heading << int(WindowKind::Eigene) << false << "BezeichnungEigen";
    QTest::newRow("own pages leave other keys as written")
        << "FontName=BeschreibungWindow;AddKennung" << int(WindowKind::Eigene) << false
        << "BeschreibungWindow";
    QTest::newRow("the cart confirmation uses BasketOk")
        << "FontName=Bezeichnung;AddKennung" << int(WindowKind::Produkteintrag) << false
        << "BezeichnungBasketOk";
    QTest::newRow("the additional design appends _Free last")
        << heading << int(WindowKind::Kontakt) << true << "BezeichnungKontakt_Free";
    QTest::newRow("without AddKennung the key stays")
        << "FontName=Input" << int(WindowKind::Service) << false << "Input";
}

void TestDesignerRules::windowKeys()
{
    QFETCH(QString, descriptor);
    QFETCH(int, kind);
    QFETCH(bool, additional);
    QFETCH(QString, key);
    QCOMPARE(WindowKey(ElementDescriptor::FromText(descriptor), u"FontName", static_cast<WindowKind>(kind),
                       additional),
             key);
}

void TestDesignerRules::selectionRules_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("parent");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("sizable");
    // Codes 2, 3 and 5 act on the parent. Only 1 and 2 move, and only 3 sizes. Negative codes are
    // never selectable.
    QTest::newRow("an area is selected and stays") << 0 << true << false << false << false;
    QTest::newRow("a picture slot moves") << 1 << true << false << true << false;
    QTest::newRow("a part moves its parent") << 2 << true << true << true << false;
    QTest::newRow("a part sizes its parent") << 3 << true << true << false << true;
    QTest::newRow("a select-only element") << 4 << true << false << false << false;
    QTest::newRow("a part that only selects its parent") << 5 << true << true << false << false;
    QTest::newRow("minus one is never selected") << -1 << false << false << false << false;
    QTest::newRow("minus two is never selected") << -2 << false << false << false << false;
}

void TestDesignerRules::selectionRules()
{
    QFETCH(int, behaviour);
    const SelectionRule rule = SelectionRuleOf(behaviour);
    QTEST(rule.selectable, "selectable");
    QTEST(rule.selectsParent, "parent");
    QTEST(rule.movable, "movable");
    QTEST(rule.sizable, "sizable");
}

void TestDesignerRules::outerFrames_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QList<int>>("frames"); // left, right, top, bottom
    const QStringList bothSides = {"VisibleFrameCenter=1", "VisibleFrameCenterLeft=1",
                                   "VisibleFrameCenterRight=1", "WidthFrameCenter=1000"};
    // With both sides on, each gets (page width - centre) / 2 cut toward zero: (1401 - 1000) / 2 =
    // 200.
    QTest::newRow("both sides share what the centre leaves, rounded toward zero")
        << bothSides << QSize(1401, 800) << QList<int>{200, 200, 0, 0};
    // With only the left side on, it keeps its own width and the right takes the rest: 1400 - 1000
    // - 200 = 200.
    QTest::newRow("only the left side keeps its width and the right takes the rest")
        << QStringList{"VisibleFrameCenter=1", "VisibleFrameCenterLeft=1", "VisibleFrameCenterRight=0",
                       "WidthFrameCenterLeft=200", "WidthFrameCenter=1000"}
        << QSize(1400, 800) << QList<int>{200, 200, 0, 0};
    QTest::newRow("a page narrower than the centre hides the sides")
        << bothSides << QSize(900, 800) << QList<int>{0, 0, 0, 0};
    QTest::newRow("the centre switch off hides both sides")
        << QStringList{"VisibleFrameCenter=0", "VisibleFrameCenterLeft=1", "VisibleFrameCenterRight=1"}
        << QSize(1400, 800) << QList<int>{0, 0, 0, 0};
    // A non-number width counts as 1000 here: (1200 - 1000) / 2 = 100. ReadFrameLayout, by
    // contrast, uses 500 for the same text.
    QTest::newRow("a centre width that is no number counts as 1000")
        << QStringList{"VisibleFrameCenter=1", "VisibleFrameCenterLeft=1", "VisibleFrameCenterRight=1",
                       "WidthFrameCenter=breit"}
        << QSize(1200, 800) << QList<int>{100, 100, 0, 0};
    // Unlike the horizontal case, the bottom does not take the rest: with only the top on it gets
    // 0, while the top keeps its stored 50.
    QTest::newRow("only the top frame on hides the bottom whatever the middle height")
        << QStringList{"VisibleFrameMiddle=1",    "VisibleFrameMiddleTop=1",    "VisibleFrameMiddleBottom=0",
                       "HeightFrameMiddleTop=50", "HeightFrameMiddleBottom=70", "HeightFrameMiddle=100"}
        << QSize(1000, 800) << QList<int>{0, 0, 50, 0};
    // With both on, the stored top and bottom heights are ignored and the two share the rest: (800
    // - 600) / 2 = 100 each.
    QTest::newRow("top and bottom share what the middle leaves")
        << QStringList{"VisibleFrameMiddle=1",    "VisibleFrameMiddleTop=1",    "VisibleFrameMiddleBottom=1",
                       "HeightFrameMiddleTop=50", "HeightFrameMiddleBottom=70", "HeightFrameMiddle=600"}
        << QSize(1000, 800) << QList<int>{0, 0, 100, 100};
}

void TestDesignerRules::outerFrames()
{
    QFETCH(QStringList, values);
    QFETCH(QSize, page);
    QFETCH(QList<int>, frames);
    DesignValueStore store;
    // All six switches start at 0, so a row sets only what it turns on and no store default can
    // switch a frame on.
    for (const char* key : {"VisibleFrameCenter", "VisibleFrameMiddle", "VisibleFrameCenterLeft",
                            "VisibleFrameCenterRight", "VisibleFrameMiddleTop", "VisibleFrameMiddleBottom"})
        store.set(QLatin1String(key), QStringLiteral("0"));
    for (const QString& line : values)
        store.set(line.section(u'=', 0, 0), line.section(u'=', 1));
    const OuterFrameSizes sizes = OuterFrames(store, page);
    QCOMPARE((QList<int>{sizes.left, sizes.right, sizes.top, sizes.bottom}), frames);
}

void TestDesignerRules::theFramesetFollowsTheTreeAndHeaderValues()
{
    DesignValueStore store;
    store.set(QStringLiteral("VisibleFrameCenter"), QStringLiteral("0"));
    store.set(QStringLiteral("VisibleFrameMiddle"), QStringLiteral("0"));
    store.set(QStringLiteral("HeightFrameHeader"), QStringLiteral("90"));
    store.set(QStringLiteral("HeightFrameFooter"), QStringLiteral("30"));
    store.set(QStringLiteral("WidthFrameTree"), QStringLiteral("310"));
    // With both outer frames off, header and footer span the full width at their heights and the
    // tree sits below the header. Main gets the rest: 1200 - 310 = 890 wide and 700 - 90 - 30 =
    // 580 high.
    const PageLayout layout = LayOutPage(store, QSize(1200, 700));
    QCOMPARE(layout.header, QRect(0, 0, 1200, 90));
    QCOMPARE(layout.tree, QRect(0, 90, 310, 580));
    QCOMPARE(layout.main, QRect(310, 90, 890, 580));
    QCOMPARE(layout.footer, QRect(0, 670, 1200, 30));
    // For width 1000 the heading column is 720 and the more column 180. With true the heading
    // column takes 800.
    const ProductListColumns columns = ProductListWidths(1000, false);
    QCOMPARE(columns.heading, 720);
    QCOMPARE(columns.more, 180);
    QCOMPARE(ProductListWidths(1000, true).heading, 800);
}

void TestDesignerRules::displayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("html");
    // br and p become line breaks, and other tags are dropped. &nbsp; becomes a blank, and known
    // named or numeric references become their characters, while an unknown reference stays as
    // written. A table replaces the whole text by a marker and sets the html flag.
    QTest::newRow("breaks and paragraphs become line breaks") << "Eins<br>Zwei<p>Drei</p>"
                                                              << "Eins\nZwei\n\nDrei" << false;
    QTest::newRow("non-breaking blanks stay blanks and other tags go")
        << "<b>Fett</b>&nbsp;und&nbsp;<i>schräg</i>"
        << "Fett und schräg" << false;
    QTest::newRow("character references are shown as their characters")
        << "Schlie&szlig;en &amp; &#8364; &unbekannt;"
        << "Schließen & € &unbekannt;" << false;
    QTest::newRow("a final line break is dropped") << "Zeile\r\n"
                                                   << "Zeile" << false;
    QTest::newRow("a table is shown as the marker") << "<table><tr><td>x</td></tr></table>"
                                                    << "<<<HTML>>>" << true;
}

void TestDesignerRules::displayText()
{
    QFETCH(QString, text);
    bool html = false;
    QTEST(DesignerDisplayText(text, &html), "shown");
    QTEST(html, "html");
}

void TestDesignerRules::movingAndSizingStoreTheKeys_data()
{
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("layOutMain");
    // A position dragged into negative values is clamped to 0 before it is stored.
    QTest::newRow("a picture slot dragged off the top left stores zero")
        << "Section=Header;PosName=PosHeaderImage1;ImageName=HeaderImage1" << QRect(-12, -3, 20, 20) << true
        << QStringList{"PosHeaderImage1Left=0", "PosHeaderImage1Top=0"} << false;
    QTest::newRow("a dragged title stores its new place")
        << "Section=Header;PosName=PosShoptitel;FontName=Shoptitel;DoResizeHeaderLabels"
        << QRect(140, 12, 200, 30) << true << QStringList{"PosShoptitelLeft=140", "PosShoptitelTop=12"}
        << false;
    // Storing the tree width is the one case among these rows that asks for the main area to be
    // laid out again.
    QTest::newRow("widening the tree area stores its width and lays out the main area")
        << "Section=Tree;WidthName=WidthFrameTree" << QRect(0, 0, 260, 500) << false
        << QStringList{"WidthFrameTree=260"} << true;
    // A height below MinHeight is raised to that least size before it is stored.
    QTest::newRow("a header height below the least size stores the least size")
        << "Section=Header;HeightName=HeightFrameHeader;MinHeight=20" << QRect(0, 0, 900, 3) << false
        << QStringList{"HeightFrameHeader=20"} << false;
    // The position is stored, but the item width keeps the store's value, 110 here, whatever width
    // the outline has.
    QTest::newRow("the menu keeps its item width whatever its outline")
        << "Section=Header;FontName=Menu;PosName=PosMenu;WidthName=WidthMenuItem" << QRect(5, 6, 900, 22)
        << true << QStringList{"PosMenuLeft=5", "PosMenuTop=6", "WidthMenuItem=110"} << false;
}

void TestDesignerRules::movingAndSizingStoreTheKeys()
{
    QFETCH(QString, descriptor);
    QFETCH(QRect, geometry);
    QFETCH(bool, movable);
    QFETCH(QStringList, expected);
    DesignValueStore store;
    // With a default PageViewState, every expected key comes out without a page suffix.
    const StoredChange change =
        StoreGeometry(store, ElementDescriptor::FromText(descriptor), PageViewState{}, geometry, movable);
    QVERIFY(change.modified);
    QTEST(change.layOutMain, "layOutMain");
    for (const QString& line : expected)
        QCOMPARE(store.get(line.section(u'=', 0, 0)), line.section(u'=', 1));
}

void TestDesignerRules::aBoxMovesIntoItsNewSection()
{
    DesignValueStore store;
    store.set(QStringLiteral("PosSearch"), QStringLiteral("footer"));
    store.set(QStringLiteral("PosSearchLeft"), QStringLiteral("120"));
    store.set(QStringLiteral("PosSearchTop"), QStringLiteral("40"));
    // Moving to a different section resets the position to 10 and 5 and returns true. Placing the
    // box in the section it already has returns false and leaves an edited position untouched.
    QVERIFY(PlaceBox(store, DesignBox::Search, QStringLiteral("tree")));
    QCOMPARE(store.get(QStringLiteral("PosSearch")), QStringLiteral("tree"));
    QCOMPARE(store.get(QStringLiteral("PosSearchLeft")), QStringLiteral("10"));
    QCOMPARE(store.get(QStringLiteral("PosSearchTop")), QStringLiteral("5"));
    store.set(QStringLiteral("PosSearchLeft"), QStringLiteral("77"));
    QVERIFY(!PlaceBox(store, DesignBox::Search, QStringLiteral("tree")));
    QCOMPARE(store.get(QStringLiteral("PosSearchLeft")), QStringLiteral("77"));
}

void TestDesignerRules::revertPutsBothFilesBackByteForByte()
{
    DesignTestShop shop;
    QVERIFY(shop.isValid());
    ShopSession& session = shop.session();
    LoadDesign(session);
    session.values().set(QStringLiteral("ColorHeader"), QStringLiteral("#123456"));
    // Saving first gives the shop its own design.dat, so the guard sees an own design and has two
    // files to protect.
    QVERIFY(SaveDesign(session));
    const QByteArray design = Bytes(shop.shopFile(QStringLiteral("design.dat")));
    const QByteArray globals = Bytes(shop.shopFile(QStringLiteral("globals.dat")));
    {
        DesignerFileGuard guard(session);
        QVERIFY(QFile::exists(shop.shopFile(QStringLiteral("globals.old"))));
        QVERIFY(guard.shopHasOwnDesign());
        // useDesignDefaults removes the shop's design.dat and loads the design's values in place
        // of the saved ones.
        guard.useDesignDefaults(session);
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QVERIFY(session.values().get(QStringLiteral("ColorHeader")) != QStringLiteral("#123456"));
        // something else wrote the globals meanwhile: revert must undo that too
        WriteTextFile(shop.shopFile(QStringLiteral("globals.dat")), QStringLiteral("kaputt\n"));
        // revert with true restores both files byte for byte and reloads the saved values. After
        // the guard is gone, neither .old backup remains.
        guard.revert(session, true);
        QCOMPARE(Bytes(shop.shopFile(QStringLiteral("design.dat"))), design);
        QCOMPARE(Bytes(shop.shopFile(QStringLiteral("globals.dat"))), globals);
        QCOMPARE(session.values().get(QStringLiteral("ColorHeader")), QStringLiteral("#123456"));
    }
    QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("globals.old"))));
    QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.old"))));
}

void TestDesignerRules::revertAfterTakingOverKeepsWhatWasTakenOver()
{
    DesignTestShop shop;
    QVERIFY(shop.isValid());
    ShopSession& session = shop.session();
    LoadDesign(session);
    DesignerFileGuard guard(session);
    QVERIFY(!guard.shopHasOwnDesign());
    session.values().set(QStringLiteral("WidthFrameTree"), QStringLiteral("222"));
    // takeOver writes the current values into the shop's design.dat and makes them the state that
    // revert returns to. Later edits and useDesignDefaults are therefore undone to 222, not to the
    // state at construction.
    QVERIFY(guard.takeOver(session));
    const QByteArray taken = Bytes(shop.shopFile(QStringLiteral("design.dat")));
    QVERIFY(taken.contains("WidthFrameTree=222"));
    session.values().set(QStringLiteral("WidthFrameTree"), QStringLiteral("333"));
    guard.useDesignDefaults(session);
    guard.revert(session, true);
    QCOMPARE(Bytes(shop.shopFile(QStringLiteral("design.dat"))), taken);
    QCOMPARE(session.values().get(QStringLiteral("WidthFrameTree")), QStringLiteral("222"));
}

void TestDesignerRules::savingAsANewDesignChecksTheName()
{
    DesignTestShop shop;
    QVERIFY(shop.isValid());
    ShopSession& session = shop.session();
    LoadDesign(session);
    session.values().set(QStringLiteral("ColorHeader"), QStringLiteral("#ABCDEF"));
    QStringList previews;
    {
        ScriptedPrompter prompter;
        // The answers are used in order. A blank name and a name with "/" are rejected as invalid,
        // and "!standard" is refused as an existing design that may not be overwritten. "Nordwind"
        // asks whether to overwrite, where No goes back to the name prompt. "Mein Design" then
        // saves.
        prompter.answerText(QStringLiteral(" "))
            .answerText(QStringLiteral("!standard"))
            .answerText(QStringLiteral("Mein/Design"))
            .answerText(QStringLiteral("Nordwind"))
            .answer(Answer::No)
            .answerText(QStringLiteral("Mein Design"));
        // The callback receives the folder of the saved design and runs once, for the successful
        // save only.
        QCOMPARE(SaveDesignAs(session, [&](const QString& folder) { previews << folder; }),
                 QStringLiteral("Mein Design"));
        const QStringList texts = prompter.texts();
        QVERIFY(texts.contains(QStringLiteral("Designname unzulässig!")));
        QVERIFY(texts.contains(QStringLiteral(
            "Design '!standard' existiert bereits!\n\nDieses Design darf nicht überschrieben werden.")));
        QVERIFY(texts.contains(QStringLiteral("Design 'Nordwind' existiert bereits!\n\nSoll dieses Design "
                                              "UNWIDERRUFLICH überschrieben werden?")));
        QCOMPARE(prompter.lastText(), QStringLiteral("Design 'Mein Design' erfolgreich gespeichert."));
        // Each of the two invalid names shows the invalid-name message once, so it appears twice
        // in total.
        QCOMPARE(texts.filter(QStringLiteral("Designname unzulässig!")).size(), 2);
    }
    QStringList designs;
    ListDesigns(designs);
    QVERIFY(designs.contains(QStringLiteral("Mein Design")));
    QCOMPARE(previews.size(), 1);
    const QString saved =
        ReadTextFile(DesignFolderOf(QStringLiteral("Mein Design")) + QStringLiteral("/design.dat"));
    QVERIFY(saved.contains(QStringLiteral("ColorHeader=#ABCDEF")));
    // the copy took the design's other files along, and the shop stays with its design
    QVERIFY(QFile::exists(DesignFolderOf(QStringLiteral("Mein Design")) + QStringLiteral("/defaults.dat")));
    // Saving under a new name copies the design folder's other files too, but the shop keeps its
    // current design.
    QCOMPARE(session.designName(), QStringLiteral("!Standard"));
}

void TestDesignerRules::savingOverTheShopsOwnDesignAsksFirst()
{
    DesignTestShop shop(QStringLiteral("Nordwind"));
    QVERIFY(shop.isValid());
    ShopSession& session = shop.session();
    LoadDesign(session);
    QCOMPARE(session.designName(), QStringLiteral("Nordwind"));
    session.values().set(QStringLiteral("ColorTree"), QStringLiteral("#0A0B0C"));
    const QString file = DesignFolderOf(QStringLiteral("Nordwind")) + QStringLiteral("/design.dat");
    {
        ScriptedPrompter prompter;
        // Saving while the shop's own design is loaded asks to overwrite it first. Cancel returns
        // an empty name and leaves the design file unchanged.
        prompter.answer(Answer::Cancel);
        QCOMPARE(SaveDesignAs(session, {}), QString());
        QVERIFY(!ReadTextFile(file).contains(QStringLiteral("ColorTree=#0A0B0C")));
    }
    ScriptedPrompter prompter;
    // Yes overwrites the shop's own design under its existing name, and the confirmation is the
    // first text shown.
    prompter.answer(Answer::Yes);
    QCOMPARE(SaveDesignAs(session, {}), QStringLiteral("Nordwind"));
    QCOMPARE(
        prompter.texts().first(),
        QStringLiteral("Design 'Nordwind' soll UNWIDERRUFLICH überschrieben werden!\n\nSind Sie sicher?\n\n"
                       "Hinweis:\nDrücken Sie Nein um einen neuen Namen zu vergeben"));
    QCOMPARE(prompter.lastText(), QStringLiteral("Design 'Nordwind' erfolgreich gespeichert."));
    QVERIFY(ReadTextFile(file).contains(QStringLiteral("ColorTree=#0A0B0C")));
}

void TestDesignerRules::aWindowSnapshotRestoresTextsWithLineBreaks()
{
    QTemporaryDir dir;
    DesignValueStore store;
    store.set(QStringLiteral("TextWkOk"), QStringLiteral("Zeile 1\r\nZeile 2"));
    const QString file = dir.filePath(QStringLiteral("vars.dat"));
    // The snapshot is written to a file in the temporary folder and removed with it.
    WriteValueSnapshot(store, file);
    store.set(QStringLiteral("TextWkOk"), QStringLiteral("anders"));
    store.set(QStringLiteral("ColorWindowKontakt"), QStringLiteral("#000001"));
    // Restoring sets every value back from the snapshot and keeps the CRLF inside texts.
    // ColorWindowKontakt returns to its value at snapshot time, which is a fresh store's default.
    QVERIFY(RestoreValueSnapshot(store, file));
    QCOMPARE(store.get(QStringLiteral("TextWkOk")), QStringLiteral("Zeile 1\r\nZeile 2"));
    QCOMPARE(store.get(QStringLiteral("ColorWindowKontakt")),
             DesignValueStore().get(QStringLiteral("ColorWindowKontakt")));
}

void TestDesignerRules::editedWindowRecordsAreWrittenBack()
{
    DesignTestShop shop;
    QVERIFY(shop.isValid());
    WindowLinkRecords records;
    records.load(shop.session());
    // The loaded cart heading is kept so the check below can show that the edit to record 2 is not
    // saved.
    const QString cartHeading = records.field(2, QStringLiteral("bezeichnung"));
    records.setField(3, QStringLiteral("Firmenname"), QStringLiteral("Muster & Söhne"));
    records.setField(1, QStringLiteral("beschreibung"), QStringLiteral("Zeile 1\r\nZeile 2"));
    records.setField(2, QStringLiteral("bezeichnung"), QStringLiteral("nicht speichern"));
    records.save(shop.session());
    WindowLinkRecords again;
    again.load(shop.session());
    // Field names match without regard to case, and the "&" and the CRLF survive the save and
    // reload.
    QCOMPARE(again.field(3, QStringLiteral("firmenname")), QStringLiteral("Muster & Söhne"));
    QCOMPARE(again.field(1, QStringLiteral("Beschreibung")), QStringLiteral("Zeile 1\r\nZeile 2"));
    // the cart record is shown in the window designer but never written from it
    QCOMPARE(again.field(2, QStringLiteral("bezeichnung")), cartHeading);
}

QTEST_GUILESS_MAIN(TestDesignerRules)
#include "tst_designerrules.moc"
