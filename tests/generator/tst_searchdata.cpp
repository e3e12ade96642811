/*
 * Tests SearchData, which turns pages, products and links into the lines of a search script, and
 * ExternalSitemapText. It then publishes shops to check the sitemaps, robots.txt and search script
 * a run writes. Each entry yields at most one line "_En[n]=new _El(...)", with n counting from 1.
 * The table tests compare that text exactly, so any change in escaping, field order or cleaning
 * fails a row.
 */
#include "core/appstate.h"
#include "core/files.h"
#include "core/prompter.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "generator/searchdata.h"
#include "support/tempworkspace.h"

#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::TempWorkspace;

class TestSearchData : public QObject
{
    Q_OBJECT

private slots:
    void anEntryIsWrittenAsOneScriptLine_data();
    void anEntryIsWrittenAsOneScriptLine();
    void aNameIsEnteredOnceOnlyWhenAsked_data();
    void aNameIsEnteredOnceOnlyWhenAsked();
    void aLinkOpensAsItsKindSays();
    void theExternalSitemapLeadsIntoTheShopWindow_data();
    void theExternalSitemapLeadsIntoTheShopWindow();
    void aPublishedShopGetsItsSitemapsAndTheDemoShopNone();
};

void TestSearchData::anEntryIsWrittenAsOneScriptLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<qint64>("productId");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("orderNumbers");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("line");
    // The fields, as the rows show them, are: link (with #i and the product id), name, window
    // kind, subtitle, short text, search words. An apostrophe would end the quoted script string,
    // so it becomes an acute accent. The word Tee, which the name already holds, is not repeated
    // among the words.
    QTest::newRow("a product name with an apostrophe gets an acute accent")
        << "Grandpa's Tee"
        << "" << qint64(5) << "s3.html"
        << ""
        << "Schwarzer Tee"
        << ""
        << "_En[1]=new _El('s3.html#i5','Grandpa´s Tee','','','','Schwarzer');";
    QTest::newRow("a subtitle equal to the name is dropped")
        << "Matcha"
        << "Matcha" << qint64(8) << "s4.html"
        << ""
        << ""
        << "Pulvertee"
        << "_En[1]=new _El('s4.html#i8','Matcha','','','Pulvertee','');";
    // With product id 0 there is no #i anchor. The short text then goes to the last field with the
    // words rather than to its own field.
    QTest::newRow("a category's short text joins its words")
        << "Tee"
        << "Unsere Tees" << qint64(0) << "s2.html"
        << ""
        << ""
        << "Frisch abgepackt"
        << "_En[1]=new _El('s2.html','Tee','','Unsere Tees','','Frisch abgepackt');";
    // The words lose their comma. K-1001, the start of K-1001-250, is not listed separately.
    QTest::newRow("order numbers keep their hyphens and follow the words")
        << "Espresso"
        << "" << qint64(14) << "s7.html"
        << "K-1001-250 K-1001"
        << "Ganze Bohnen, Kaffee"
        << ""
        << "_En[1]=new _El('s7.html#i14','Espresso','','','','Ganze Bohnen Kaffee K-1001-250');";
    QTest::newRow("a path keeps only its file name") << "Zubehör"
                                                     << "" << qint64(0) << "/tmp/export/s9.html"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "_En[1]=new _El('s9.html','Zubehör','','','','');";
    // Doubling the backslash keeps it from escaping the closing quote.
    QTest::newRow("a backslash cannot end the script string")
        << "Pfad C:\\"
        << "" << qint64(0) << "s9.html"
        << ""
        << ""
        << ""
        << "_En[1]=new _El('s9.html','Pfad C:\\\\','','','','');";
    QTest::newRow("markup and braces of texts are left out")
        << "<b>Kanne</b>"
        << "" << qint64(0) << "s10.html"
        << ""
        << "Porzellan {crlf} weiß"
        << ""
        << "_En[1]=new _El('s10.html','Kanne','','','','Porzellan weiß');";
    QTest::newRow("an entry without a name gets the design's text")
        << ""
        << "Nur Untertitel" << qint64(0) << "s11.html"
        << ""
        << ""
        << ""
        << "_En[1]=new _El('s11.html','(ohne Namen)','','Nur Untertitel','','');";
    // There is no name, subtitle, words or short text, so nothing is written and AddSearchEntry
    // returns false, even with a product id and an order number.
    QTest::newRow("an entry without any text is left out") << ""
                                                           << "" << qint64(3) << "s12.html"
                                                           << "A-1"
                                                           << ""
                                                           << ""
                                                           << "";
}

void TestSearchData::anEntryIsWrittenAsOneScriptLine()
{
    QFETCH(QString, name);
    QFETCH(QString, subtitle);
    QFETCH(qint64, productId);
    QFETCH(QString, page);
    QFETCH(QString, orderNumbers);
    QFETCH(QString, words);
    QFETCH(QString, shortText);
    QFETCH(QString, line);
    SearchSettings settings;
    settings.emptyName = QStringLiteral("(ohne Namen)");
    SearchData data(settings);
    // The return value says whether a line was added. Joining lines() gives that line or an empty
    // text.
    QCOMPARE(data.AddSearchEntry(name, subtitle, productId, QString(), page, orderNumbers, words, shortText),
             !line.isEmpty());
    QCOMPARE(data.lines().join(QString()), line);
}

void TestSearchData::aNameIsEnteredOnceOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("noDouble");
    QTest::addColumn<int>("entries");
    QTest::newRow("two products of one name give one entry when asked") << true << 1;
    QTest::newRow("two products of one name give two entries otherwise") << false << 2;
}

void TestSearchData::aNameIsEnteredOnceOnlyWhenAsked()
{
    QFETCH(bool, noDouble);
    QFETCH(int, entries);
    SearchSettings settings;
    settings.noDouble = noDouble;
    SearchData data(settings);
    data.AddSearchEntry(QStringLiteral("Kandis"), QString(), 1, QString(), QStringLiteral("s2.html"),
                        QString(), QString(), QStringLiteral("braun"));
    data.AddSearchEntry(QStringLiteral("Kandis"), QString(), 2, QString(), QStringLiteral("s3.html"),
                        QString(), QString(), QStringLiteral("weiß"));
    QCOMPARE(data.lines().size(), entries);
    // Without noDouble the second entry is numbered 2 and links to its own page and product.
    if (entries == 2)
        QVERIFY(data.lines().at(1).startsWith(QLatin1String("_En[2]=new _El('s3.html#i2',")));
}

void TestSearchData::aLinkOpensAsItsKindSays()
{
    SearchSettings settings;
    // The window size appears after "Servicewindow" in the window-kind field of the line.
    settings.serviceWindow = QStringLiteral("700;500");
    SearchData data(settings);
    QVERIFY(data.AddLinkSearchEntry(QStringLiteral("s_1.html"), QStringLiteral("Service"), false, true, 0,
                                    QStringLiteral("Versand"), QString()));
    QCOMPARE(data.lines().value(0),
             QStringLiteral("_En[1]=new _El('s_1.html','Service','Servicewindow;700;500','','','Versand');"));
    QVERIFY2(!data.AddLinkSearchEntry(QStringLiteral("https://example.com/"), QStringLiteral("Partner"), true,
                                      false, 6, QString(), QStringLiteral("T")),
             "external links stay out unless the shop asks for them");
    QCOMPARE(data.lines().size(), 1);
}

void TestSearchData::theExternalSitemapLeadsIntoTheShopWindow_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("external");
    // {SITEMAP_CLASS} becomes sitemap. A page path is reached through index.html?side= at the shop
    // address, and its target attribute goes.
    QTest::newRow("a category page opens in the shop window without its frame target")
        << "<li><a class=\"{SITEMAP_CLASS}\" href=\"s2.html\" target=\"index_home3\">Tee</a></li>"
        << "<li><a class=\"sitemap\" href=\"https://shop.example/index.html?side=s2.html\">Tee</a></li>";
    QTest::newRow("a web address stays as it is")
        << "<li><a class=\"{SITEMAP_CLASS}\" href=\"https://example.com/imker\" "
           "target=\"_top\">Imker</a></li>"
        << "<li><a class=\"sitemap\" href=\"https://example.com/imker\">Imker</a></li>";
    // Inside windowopen only the page is prefixed with the shop address. The window name and size
    // stay as they are.
    QTest::newRow("an info window opens the page at the shop's address")
        << "<li><a class=\"{SITEMAP_CLASS}\" "
           "href=\"javascript:windowopen(&#39;l_9.html&#39;,&#39;Linkwindow3&#39;,"
           "630,510)\">Zeiten</a></li>"
        << "<li><a class=\"sitemap\" href=\"javascript:windowopen(&#39;https://shop.example/l_9.html&#39;,"
           "&#39;Linkwindow3&#39;,630,510)\">Zeiten</a></li>";
    QTest::newRow("an entry without page keeps its name")
        << "<li><span class=\"{SITEMAP_CLASS}\">Leer</span></li>"
        << "<li><span class=\"sitemap\">Leer</span></li>";
}

void TestSearchData::theExternalSitemapLeadsIntoTheShopWindow()
{
    QFETCH(QString, line);
    QFETCH(QString, external);
    QCOMPARE(ExternalSitemapText(line, QStringLiteral("https://shop.example/")), external);
}

void TestSearchData::aPublishedShopGetsItsSitemapsAndTheDemoShopNone()
{
    // Publishes Teststube for real; the expected links below assume this shop's web address.
    TempWorkspace workspace({QStringLiteral("Teststube")});
    ShopSession shop(workspace.shop(QStringLiteral("Teststube")));
    shop.tree().LoadTree(shop.shop().treeFile(), nullptr);
    SilentProgress progress;
    GenerationOptions publish;
    publish.previewOnly = false;
    GenerationResult result = GenerateShop(shop, progress, publish);
    QVERIFY2(result.success, qPrintable(result.error));
    const QString address = QStringLiteral("https://www.teehaus-lindenblatt.example/");
    const QString external = ReadTextFile(shop.shop().exportExtFolder() + QStringLiteral("/sitemap.html"));
    // A new shop writes whole pages: the sitemap leads to each page itself.
    QVERIFY2(external.contains(QStringLiteral("href=\"%1s2.html\"").arg(address)),
             "a category page of the external sitemap");
    // The stylesheet is linked at the shop address as well.
    QVERIFY(external.contains(QStringLiteral("href=\"%1css/css_body.css\"").arg(address)));
    // No target attribute survives in the external sitemap.
    QVERIFY(!external.contains(QLatin1String("target=")));
    const QString exportFolder = shop.shop().exportFolder();
    QVERIFY(ReadTextFile(exportFolder + QStringLiteral("/sitemap.xml"))
                .contains(QStringLiteral("<loc>%1s2.html</loc>").arg(address)));
    QVERIFY(ReadTextFile(exportFolder + QStringLiteral("/robots.txt"))
                .contains(QStringLiteral("Sitemap: %1sitemap.xml").arg(address)));
    const QString sitemapPage = ReadTextFile(exportFolder + QStringLiteral("/l_6.html"));
    // The shop's own sitemap page keeps relative links and no unfilled {SITEMAP placeholder.
    QVERIFY(sitemapPage.contains(QLatin1String("href=\"s2.html\"")));
    QVERIFY2(!sitemapPage.contains(QLatin1String("{SITEMAP")), "the sitemap pass filled the page");
    // The search script holds the name of one of Teststube's products.
    QVERIFY(ReadTextFile(exportFolder + QStringLiteral("/js/js_searchdata.js"))
                .contains(QLatin1String("'Assam Golden Tips'")));

    ShopSession demo(workspace.demoShop());
    demo.tree().LoadTree(demo.shop().treeFile(), nullptr);
    result = GenerateShop(demo, progress, publish);
    QVERIFY2(result.success, qPrintable(result.error));
    // The same publishing run writes no external sitemap for the demo shop.
    QVERIFY(!QFileInfo::exists(demo.shop().exportExtFolder() + QStringLiteral("/sitemap.html")));
}

QTEST_GUILESS_MAIN(TestSearchData)
#include "tst_searchdata.moc"
