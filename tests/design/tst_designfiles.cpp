/*
 * Tests for loading, saving, switching, listing and deleting shop designs. Each test builds its
 * own DesignTestShop, drives the free functions LoadDesign, SaveDesign, ChangeShopDesign,
 * SaveShopGlobals, ListDesigns and DeleteDesign against its session, then checks the session's
 * values, the files in the shop folder and the shop row in the database. A ScriptedPrompter
 * created in a test records every prompt and supplies scripted answers, so confirmations and error
 * messages can be checked without a window.
 */
#include "designtestshop.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/files.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "support/scriptedprompter.h"

#include <QtTest>

using namespace velmora;
using velmora::test::DesignTestShop;
using velmora::test::ScriptedPrompter;

class TestDesignFiles : public QObject
{
    Q_OBJECT

private slots:
    // With no design.dat in the shop folder, every value comes from the design's own file; the
    // start page has a value while the entry page stays empty.
    void loadsTheDesignsOwnValuesWhenTheShopHasNone()
    {
        DesignTestShop shop;
        QVERIFY(shop.isValid());
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().designName(), QStringLiteral("!Standard"));
        QCOMPARE(shop.session().values().get(QStringLiteral("gError")), QStringLiteral("error.png"));
        QCOMPARE(shop.session().values().get(QStringLiteral("TextButtonSendBestellung")),
                 QStringLiteral("Zahlungspflichtig bestellen"));
        QCOMPARE(shop.session().values().startPageName(), QStringLiteral("index.html"));
        QCOMPARE(shop.session().values().entryPageName(), QString());
    }

    // A shop design.dat replaces the design's values as a whole. Names match without case
    // (FONTCOLORTREE fills FontColorTree), the first of two duplicate lines wins (#111111, not
    // #222222), {crlf} is decoded to \r\n, the line is split at its first '=' only
    // ("TextSuchen=a=b" gives "a=b"), and the comment line is skipped.
    void theShopsDesignDatIsReadAloneAndByNameWithoutCase()
    {
        DesignTestShop shop;
        shop.writeShopFile(QStringLiteral("design.dat"),
                           {QStringLiteral("# kept as it is"), QStringLiteral("FONTCOLORTREE=#123456"),
                            QStringLiteral("ColorMoreEigen=#111111"),
                            QStringLiteral("ColorMoreEigen=#222222"),
                            QStringLiteral("TextWkOk=eins{crlf}zwei"), QStringLiteral("TextSuchen=a=b")});
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().values().get(QStringLiteral("FontColorTree")), QStringLiteral("#123456"));
        QCOMPARE(shop.session().values().get(QStringLiteral("ColorMoreEigen")), QStringLiteral("#111111"));
        QCOMPARE(shop.session().values().get(QStringLiteral("TextWkOk")), QStringLiteral("eins\r\nzwei"));
        QCOMPARE(shop.session().values().get(QStringLiteral("TextSuchen")), QStringLiteral("a=b"));
        // The design's own file has a value, but the two files are never merged.
        QCOMPARE(shop.session().values().get(QStringLiteral("gError")), QString());
    }

    // A shop design.dat holding no key lines still counts as the shop's file, so every key ends
    // empty instead of taking the design's values.
    void aShopDesignDatWithoutEntriesEmptiesEveryKey()
    {
        DesignTestShop shop;
        shop.writeShopFile(QStringLiteral("design.dat"), {QStringLiteral("nur ein Kommentar")});
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().values().get(QStringLiteral("FontInput")), QString());
        QCOMPARE(shop.session().values().get(QStringLiteral("TextCart")), QString());
    }

    // Saving writes both \r\n and a lone \n as {crlf}, so "a\nb" comes back from a reload as
    // "a\r\nb".
    void lineBreaksSurviveSavingAndLoading()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        shop.session().values().set(QStringLiteral("TextWkOk"), QStringLiteral("eins\r\nzwei"));
        shop.session().values().set(QStringLiteral("TextRecalc"), QStringLiteral("a\nb"));
        QVERIFY(SaveDesign(shop.session()));
        const QString saved = shop.readShopFile(QStringLiteral("design.dat"));
        QVERIFY(saved.contains(QLatin1String("TextWkOk=eins{crlf}zwei\n")));
        QVERIFY(saved.contains(QLatin1String("TextRecalc=a{crlf}b\n")));
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().values().get(QStringLiteral("TextWkOk")), QStringLiteral("eins\r\nzwei"));
        QCOMPARE(shop.session().values().get(QStringLiteral("TextRecalc")), QStringLiteral("a\r\nb"));
    }

    // The first save differs from the design, so it writes design.dat and removes design.old.
    // Setting ColorMain back to #CCCCCC (the design's own value, as the reload confirms) makes the
    // second save remove design.dat, because nothing differs any more.
    void savingTheDesignsOwnValuesRemovesTheShopCopy()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        QVERIFY(LoadDesign(shop.session()));
        shop.writeShopFile(QStringLiteral("design.old"), {QStringLiteral("alt")});
        shop.session().values().set(QStringLiteral("ColorMain"), QStringLiteral("#ABCDEF"));
        QVERIFY(SaveDesign(shop.session()));
        QVERIFY(QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.old"))));

        shop.session().values().set(QStringLiteral("ColorMain"), QStringLiteral("#CCCCCC"));
        QVERIFY(SaveDesign(shop.session()));
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().values().get(QStringLiteral("ColorMain")), QStringLiteral("#CCCCCC"));

        // A path given writes the file even when nothing differs.
        const QString copy = shop.shopFile(QStringLiteral("kopie.dat"));
        QVERIFY(SaveDesign(shop.session(), copy));
        // One line per key: 1455 matches the size of the Design range in the key table.
        QCOMPARE(ReadTextFile(copy).count(u'\n'), 1455);
        // Neither save nor the explicit copy showed any prompt.
        QVERIFY(prompter.texts().isEmpty());
    }

    // The fallback changes only the session; the shop row in the database keeps the unknown name.
    void anUnknownDesignFallsBackToStandardSilently()
    {
        DesignTestShop shop(QStringLiteral("Gibtsnicht"));
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().designName(), QStringLiteral("!Standard"));
        QCOMPARE(QueryValue(shop.session().database(), QStringLiteral("select design from shop")).toString(),
                 QStringLiteral("Gibtsnicht"));
    }

    // The session reports the folder's own spelling, not the spelling stored for the shop.
    void designNamesAreMatchedWithoutCase()
    {
        DesignTestShop shop(QStringLiteral("nordWIND"));
        QVERIFY(LoadDesign(shop.session()));
        QCOMPARE(shop.session().designName(), QStringLiteral("Nordwind"));
        QCOMPARE(shop.session().values().get(QStringLiteral("FontSizeShopTitel")), QStringLiteral("30px"));
    }

    // Without any designs folder there is no fallback, and the load throws instead of returning
    // false; the message names the requested design.
    void withoutDesignsEveryLoadFailsNamingTheShopsDesign()
    {
        DesignTestShop shop(QStringLiteral("Nordwind"));
        QVERIFY(DeleteFolder(shop.designsFolder(), false));
        try {
            LoadDesign(shop.session());
            QFAIL("no error");
        } catch (const VelmoraError& error) {
            QCOMPARE(error.message(), QStringLiteral("Design 'Nordwind' nicht gefunden!"));
        }
    }

    // .svn is left out although it holds a design.dat, and Leer is left out because it has none;
    // the remaining names come back in this order.
    void onlyFoldersWithDesignDatAreDesigns()
    {
        DesignTestShop shop;
        const QDir designs(shop.designsFolder());
        QVERIFY(designs.mkpath(QStringLiteral(".svn")));
        WriteTextFile(designs.filePath(QStringLiteral(".svn/design.dat")), QStringLiteral("x=1\n"));
        QVERIFY(designs.mkpath(QStringLiteral("Leer/css")));
        QStringList list;
        QVERIFY(ListDesigns(list));
        QCOMPARE(list, (QStringList{QStringLiteral("!Standard"), QStringLiteral("Klar"),
                                    QStringLiteral("Nordwind")}));
    }

    // Kaputt lacks defaults.dat, so its load fails. The values, the empty ShopTitel (globals.dat
    // now says Anders) and the design name all stay as the earlier !Standard load left them, so
    // nothing from the failed load is applied.
    void aFailedLoadLeavesEveryValueAsItWas()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        const QDir designs(shop.designsFolder());
        QVERIFY(CopyFolder(designs.filePath(QStringLiteral("Nordwind")),
                           designs.filePath(QStringLiteral("Kaputt")), true));
        QVERIFY(QFile::remove(designs.filePath(QStringLiteral("Kaputt/defaults.dat"))));
        shop.writeShopFile(QStringLiteral("globals.dat"), {QStringLiteral("ShopTitel=Anders")});
        shop.setShopDesign(QStringLiteral("Kaputt"));
        QVERIFY(!LoadDesign(shop.session()));
        QCOMPARE(shop.session().values().get(QStringLiteral("FontSizeShopTitel")), QStringLiteral("28px"));
        QCOMPARE(shop.session().values().get(QStringLiteral("ShopTitel")), QString());
        QCOMPARE(shop.session().designName(), QStringLiteral("!Standard"));
    }

    // A default ShopLocation means no open shop; LoadDesign reports this with false rather than an
    // exception.
    void noOpenShopLoadsNothing()
    {
        DesignTestShop shop;
        shop.session().reset(ShopLocation());
        QVERIFY(!LoadDesign(shop.session()));
    }

    // Switching updates the design stored in the database, deletes the shop's design.dat and
    // leaves globals.dat byte for byte unchanged. Global values such as ShopTitel and Logo
    // survive, and design values come from the new design. Back on !Standard, ColorMain is
    // #CCCCCC, not the saved #010203, because the shop copy was removed by the switch.
    void switchingDesignsKeepsGlobalsAndTakesTheDesignsValues()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        shop.writeShopFile(QStringLiteral("globals.dat"),
                           {QStringLiteral("ShopTitel=Mein Laden"), QStringLiteral("Logo=logo.png")});
        QVERIFY(LoadDesign(shop.session()));
        shop.session().values().set(QStringLiteral("ColorMain"), QStringLiteral("#010203"));
        QVERIFY(SaveDesign(shop.session()));
        const QString globals = shop.readShopFile(QStringLiteral("globals.dat"));

        QVERIFY(ChangeShopDesign(shop.session(), QStringLiteral("Nordwind")));
        QCOMPARE(prompter.lastText(), QStringLiteral("Erfolgreich nach Design 'Nordwind' gewechselt."));
        QCOMPARE(QueryValue(shop.session().database(), QStringLiteral("select design from shop")).toString(),
                 QStringLiteral("Nordwind"));
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QCOMPARE(shop.readShopFile(QStringLiteral("globals.dat")), globals);
        QCOMPARE(shop.session().values().get(QStringLiteral("ColorMain")), QStringLiteral("#FFFFFF"));
        QCOMPARE(shop.session().values().get(QStringLiteral("FontSizeShopTitel")), QStringLiteral("30px"));
        QCOMPARE(shop.session().values().get(QStringLiteral("ShopTitel")), QStringLiteral("Mein Laden"));

        QVERIFY(ChangeShopDesign(shop.session(), QStringLiteral("!Standard")));
        QCOMPARE(shop.readShopFile(QStringLiteral("globals.dat")), globals);
        QCOMPARE(shop.session().values().get(QStringLiteral("ColorMain")), QStringLiteral("#CCCCCC"));
        QCOMPARE(shop.session().values().get(QStringLiteral("FontSizeShopTitel")), QStringLiteral("28px"));
        QCOMPARE(shop.session().values().get(QStringLiteral("Logo")), QStringLiteral("logo.png"));
    }

    // Saving globals rewrites only the line of a known key, in place and with its existing
    // spelling (shoptitel). The section line and the unknown key Fremd stay, the line order is
    // kept, and the new value is stored with {crlf}.
    void savingGlobalsKeepsTheFilesLinesAndOrder()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        shop.writeShopFile(QStringLiteral("globals.dat"),
                           {QStringLiteral("[Shop]"), QStringLiteral("Logo=alt.png"),
                            QStringLiteral("Fremd=bleibt"), QStringLiteral("shoptitel=Alt")});
        QVERIFY(LoadDesign(shop.session()));
        shop.session().values().set(QStringLiteral("ShopTitel"), QStringLiteral("Zeile1\r\nZeile2"));
        QVERIFY(SaveShopGlobals(shop.session()));
        QCOMPARE(shop.readShopFile(QStringLiteral("globals.dat")),
                 QStringLiteral("[Shop]\nLogo=alt.png\nFremd=bleibt\nshoptitel=Zeile1{crlf}Zeile2\n"));

        QVERIFY(QFile::remove(shop.shopFile(QStringLiteral("globals.dat"))));
        // With globals.dat gone the save fails and reports through the prompter, whose last record
        // has kind "error".
        QVERIFY(!SaveShopGlobals(shop.session()));
        QCOMPARE(prompter.records().constLast().kind, QStringLiteral("error"));
    }

    // Declining the confirmation keeps the folder; the exact question text is checked. !Standard
    // in any case and a name containing .. are refused.
    void deletingADesignAsksAndSparesTheStandard()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        const QString folder = QDir(shop.designsFolder()).filePath(QStringLiteral("Nordwind"));
        prompter.answer(false);
        QVERIFY(!DeleteDesign(QStringLiteral("Nordwind")));
        QVERIFY(QFileInfo::exists(folder));
        QCOMPARE(
            prompter.lastText(),
            QStringLiteral("Design 'Nordwind' soll UNWIDERRUFLICH gelöscht werden!\r\rSind Sie sicher?"));
        prompter.answer(true);
        QVERIFY(DeleteDesign(QStringLiteral("Nordwind")));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!DeleteDesign(QStringLiteral("!standard")));
        QVERIFY(!DeleteDesign(QStringLiteral("../shops")));
        // Only the two confirmations were recorded, so both refusals return before any question is
        // asked.
        QCOMPARE(prompter.records().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDesignFiles)
#include "tst_designfiles.moc"
