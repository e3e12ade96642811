#include "designtestshop.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/files.h"
#include "core/shopfolders.h"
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
    void loadsTheDesignsOwnValuesWhenTheShopHasNone()
    {
        DesignTestShop shop;
        QVERIFY(shop.isValid());
        QVERIFY(LoadDesign());
        QCOMPARE(CurrentDesignName(), QStringLiteral("!Standard"));
        QCOMPARE(GetDesignValue(QStringLiteral("gError")), QStringLiteral("error.png"));
        QCOMPARE(GetDesignValue(QStringLiteral("TextButtonSendBestellung")), QStringLiteral("Zahlungspflichtig bestellen"));
        QCOMPARE(StartPageName(), QStringLiteral("index.html"));
        QCOMPARE(EntryPageName(), QString());
    }

    void theShopsDesignDatIsReadAloneAndByNameWithoutCase()
    {
        DesignTestShop shop;
        shop.writeShopFile(QStringLiteral("design.dat"),
                           {QStringLiteral("# kept as it is"), QStringLiteral("FONTCOLORTREE=#123456"),
                            QStringLiteral("ColorMoreEigen=#111111"), QStringLiteral("ColorMoreEigen=#222222"),
                            QStringLiteral("TextWkOk=eins{crlf}zwei"), QStringLiteral("TextSuchen=a=b")});
        QVERIFY(LoadDesign());
        QCOMPARE(GetDesignValue(QStringLiteral("FontColorTree")), QStringLiteral("#123456"));
        QCOMPARE(GetDesignValue(QStringLiteral("ColorMoreEigen")), QStringLiteral("#111111"));
        QCOMPARE(GetDesignValue(QStringLiteral("TextWkOk")), QStringLiteral("eins\r\nzwei"));
        QCOMPARE(GetDesignValue(QStringLiteral("TextSuchen")), QStringLiteral("a=b"));
        // The design's own file has a value, but the two files are never merged.
        QCOMPARE(GetDesignValue(QStringLiteral("gError")), QString());
    }

    void aShopDesignDatWithoutEntriesEmptiesEveryKey()
    {
        DesignTestShop shop;
        shop.writeShopFile(QStringLiteral("design.dat"), {QStringLiteral("nur ein Kommentar")});
        QVERIFY(LoadDesign());
        QCOMPARE(GetDesignValue(QStringLiteral("FontInput")), QString());
        QCOMPARE(GetDesignValue(QStringLiteral("TextCart")), QString());
    }

    void lineBreaksSurviveSavingAndLoading()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign());
        SetDesignValue(QStringLiteral("TextWkOk"), QStringLiteral("eins\r\nzwei"));
        SetDesignValue(QStringLiteral("TextRecalc"), QStringLiteral("a\nb"));
        QVERIFY(SaveDesign());
        const QString saved = shop.readShopFile(QStringLiteral("design.dat"));
        QVERIFY(saved.contains(QLatin1String("TextWkOk=eins{crlf}zwei\n")));
        QVERIFY(saved.contains(QLatin1String("TextRecalc=a{crlf}b\n")));
        QVERIFY(LoadDesign());
        QCOMPARE(GetDesignValue(QStringLiteral("TextWkOk")), QStringLiteral("eins\r\nzwei"));
        QCOMPARE(GetDesignValue(QStringLiteral("TextRecalc")), QStringLiteral("a\r\nb"));
    }

    void savingTheDesignsOwnValuesRemovesTheShopCopy()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        QVERIFY(LoadDesign());
        shop.writeShopFile(QStringLiteral("design.old"), {QStringLiteral("alt")});
        SetDesignValue(QStringLiteral("ColorMain"), QStringLiteral("#ABCDEF"));
        QVERIFY(SaveDesign());
        QVERIFY(QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.old"))));

        SetDesignValue(QStringLiteral("ColorMain"), QStringLiteral("#CCCCCC"));
        QVERIFY(SaveDesign());
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QVERIFY(LoadDesign());
        QCOMPARE(GetDesignValue(QStringLiteral("ColorMain")), QStringLiteral("#CCCCCC"));

        // A path given writes the file even when nothing differs.
        const QString copy = shop.shopFile(QStringLiteral("kopie.dat"));
        QVERIFY(SaveDesign(copy));
        QCOMPARE(ReadTextFile(copy).count(u'\n'), 1454);
        QVERIFY(prompter.texts().isEmpty());
    }

    void anUnknownDesignFallsBackToStandardSilently()
    {
        DesignTestShop shop(QStringLiteral("Gibtsnicht"));
        QVERIFY(LoadDesign());
        QCOMPARE(CurrentDesignName(), QStringLiteral("!Standard"));
        QCOMPARE(QueryValue(OpenShopDatabase(ShopDbFolder()), QStringLiteral("select design from shop")).toString(),
                 QStringLiteral("Gibtsnicht"));
    }

    void designNamesAreMatchedWithoutCase()
    {
        DesignTestShop shop(QStringLiteral("nordWIND"));
        QVERIFY(LoadDesign());
        QCOMPARE(CurrentDesignName(), QStringLiteral("Nordwind"));
        QCOMPARE(GetDesignValue(QStringLiteral("FontSizeShopTitel")), QStringLiteral("30px"));
    }

    void withoutDesignsEveryLoadFailsNamingTheShopsDesign()
    {
        DesignTestShop shop(QStringLiteral("Nordwind"));
        QVERIFY(DeleteFolder(shop.designsFolder(), false));
        try {
            LoadDesign();
            QFAIL("no error");
        } catch (const VelmoraError& error) {
            QCOMPARE(error.message(), QStringLiteral("Design 'Nordwind' nicht gefunden!"));
        }
    }

    void onlyFoldersWithDesignDatAreDesigns()
    {
        DesignTestShop shop;
        const QDir designs(shop.designsFolder());
        QVERIFY(designs.mkpath(QStringLiteral(".svn")));
        WriteTextFile(designs.filePath(QStringLiteral(".svn/design.dat")), QStringLiteral("x=1\n"));
        QVERIFY(designs.mkpath(QStringLiteral("Leer/css")));
        QStringList list;
        QVERIFY(ListDesigns(list));
        QCOMPARE(list, (QStringList{QStringLiteral("!Standard"), QStringLiteral("Nordwind")}));
    }

    void aFailedLoadLeavesEveryValueAsItWas()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign());
        const QDir designs(shop.designsFolder());
        QVERIFY(CopyFolder(designs.filePath(QStringLiteral("Nordwind")), designs.filePath(QStringLiteral("Kaputt")), true));
        QVERIFY(QFile::remove(designs.filePath(QStringLiteral("Kaputt/defaults.dat"))));
        shop.writeShopFile(QStringLiteral("globals.dat"), {QStringLiteral("ShopTitel=Anders")});
        shop.setShopDesign(QStringLiteral("Kaputt"));
        QVERIFY(!LoadDesign());
        QCOMPARE(GetDesignValue(QStringLiteral("FontSizeShopTitel")), QStringLiteral("28px"));
        QCOMPARE(GetDesignValue(QStringLiteral("ShopTitel")), QString());
        QCOMPARE(CurrentDesignName(), QStringLiteral("!Standard"));
    }

    void noOpenShopLoadsNothing()
    {
        DesignTestShop shop;
        CurrentShopName.clear();
        QVERIFY(!LoadDesign());
    }

    void switchingDesignsKeepsGlobalsAndTakesTheDesignsValues()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        shop.writeShopFile(QStringLiteral("globals.dat"),
                           {QStringLiteral("ShopTitel=Mein Laden"), QStringLiteral("Logo=logo.png")});
        QVERIFY(LoadDesign());
        SetDesignValue(QStringLiteral("ColorMain"), QStringLiteral("#010203"));
        QVERIFY(SaveDesign());
        const QString globals = shop.readShopFile(QStringLiteral("globals.dat"));

        QVERIFY(ChangeShopDesign(QStringLiteral("Nordwind")));
        QCOMPARE(prompter.lastText(), QStringLiteral("Erfolgreich nach Design 'Nordwind' gewechselt."));
        QCOMPARE(QueryValue(OpenShopDatabase(ShopDbFolder()), QStringLiteral("select design from shop")).toString(),
                 QStringLiteral("Nordwind"));
        QVERIFY(!QFile::exists(shop.shopFile(QStringLiteral("design.dat"))));
        QCOMPARE(shop.readShopFile(QStringLiteral("globals.dat")), globals);
        QCOMPARE(GetDesignValue(QStringLiteral("ColorMain")), QStringLiteral("#FFFFFF"));
        QCOMPARE(GetDesignValue(QStringLiteral("FontSizeShopTitel")), QStringLiteral("30px"));
        QCOMPARE(GetDesignValue(QStringLiteral("ShopTitel")), QStringLiteral("Mein Laden"));

        QVERIFY(ChangeShopDesign(QStringLiteral("!Standard")));
        QCOMPARE(shop.readShopFile(QStringLiteral("globals.dat")), globals);
        QCOMPARE(GetDesignValue(QStringLiteral("ColorMain")), QStringLiteral("#CCCCCC"));
        QCOMPARE(GetDesignValue(QStringLiteral("FontSizeShopTitel")), QStringLiteral("28px"));
        QCOMPARE(GetDesignValue(QStringLiteral("Logo")), QStringLiteral("logo.png"));
    }

    void savingGlobalsKeepsTheFilesLinesAndOrder()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        shop.writeShopFile(QStringLiteral("globals.dat"),
                           {QStringLiteral("[Shop]"), QStringLiteral("Logo=alt.png"), QStringLiteral("Fremd=bleibt"),
                            QStringLiteral("shoptitel=Alt")});
        QVERIFY(LoadDesign());
        SetDesignValue(QStringLiteral("ShopTitel"), QStringLiteral("Zeile1\r\nZeile2"));
        QVERIFY(SaveShopGlobals());
        QCOMPARE(shop.readShopFile(QStringLiteral("globals.dat")),
                 QStringLiteral("[Shop]\nLogo=alt.png\nFremd=bleibt\nshoptitel=Zeile1{crlf}Zeile2\n"));

        QVERIFY(QFile::remove(shop.shopFile(QStringLiteral("globals.dat"))));
        QVERIFY(!SaveShopGlobals());
        QCOMPARE(prompter.records().constLast().kind, QStringLiteral("error"));
    }

    void deletingADesignAsksAndSparesTheStandard()
    {
        DesignTestShop shop;
        ScriptedPrompter prompter;
        const QString folder = QDir(shop.designsFolder()).filePath(QStringLiteral("Nordwind"));
        prompter.answer(false);
        QVERIFY(!DeleteDesign(QStringLiteral("Nordwind")));
        QVERIFY(QFileInfo::exists(folder));
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Design 'Nordwind' soll UNWIDERRUFLICH gelöscht werden!\r\rSind Sie sicher?"));
        prompter.answer(true);
        QVERIFY(DeleteDesign(QStringLiteral("Nordwind")));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!DeleteDesign(QStringLiteral("!standard")));
        QVERIFY(!DeleteDesign(QStringLiteral("../shops")));
        QCOMPARE(prompter.records().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestDesignFiles)
#include "tst_designfiles.moc"
