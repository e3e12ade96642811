/*
 * Tests the link-page generator in two layers. Pure helpers are checked against data tables: the
 * style names chosen for a page kind with or without frame, the address a link page is reached by,
 * and the test for a plain page file name. Whole generation runs of a temporary shop then check
 * which pages reach the export, what they contain and which names are refused. The Shop helper
 * gives each test its own workspace and session with the category tree loaded. Database or
 * fields-file edits are made before GenerateShop, because the run reads them.
 */
#include "core/appstate.h"
#include "core/files.h"
#include "core/prompter.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/formfields.h"
#include "generator/generationrun.h"
#include "generator/linkpagewriter.h"
#include "generator/orderscript.h"
#include "support/tempworkspace.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::TempWorkspace;

// Each slot with a _data partner runs once per row that partner adds, and QTest pairs the two by
// name, so renaming one without the other leaves the slot without data.
class TestLinkPageWriter : public QObject
{
    Q_OBJECT

private slots:
    void stylesFollowTheKindAndTheFrame_data();
    void stylesFollowTheKindAndTheFrame();
    void addressOfALinkPage_data();
    void addressOfALinkPage();
    void onlyPlainPageNamesBecomeFiles_data();
    void onlyPlainPageNamesBecomeFiles();
    void aNameOutsideTheExportIsSkippedWithAMessage_data();
    void aNameOutsideTheExportIsSkippedWithAMessage();
    void theDemoShopGetsItsLinkPagesAndLegalLinks();
    void resultPagesAreWrittenWhereverTheyArePlaced_data();
    void resultPagesAreWrittenWhereverTheyArePlaced();
    void theWithdrawalGoesWhereTheReceiptIsSent_data();
    void theWithdrawalGoesWhereTheReceiptIsSent();
};

// In these rows kinds 0, 1 and 3 are service, contact and imprint pages, 5 and 6 share the
// own-page look, 50 and 60 take the contact look, 70 and 80 take the cart look, and 2 and 4 fall
// back to the plain names.
void TestLinkPageWriter::stylesFollowTheKindAndTheFrame_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("width");
    // Every column is a QString except kind and framed, so the lambda converts the Latin-1
    // literals, and the << order must match the addColumn order above.
    const auto row = [](const char* name, int kind, bool framed, const char* heading, const char* more,
                        const char* inner, const char* body, const char* width) {
        QTest::newRow(name) << kind << framed << QString::fromLatin1(heading) << QString::fromLatin1(more)
                            << QString::fromLatin1(inner) << QString::fromLatin1(body)
                            << QString::fromLatin1(width);
    };
    row("a framed service page", 0, true, "{COLOR_BEZEICHNUNG_SERVICE}", "{COLOR_MORE_SERVICE}",
        "{HG_WINDOW_INNER_SERVICE}", "{COLOR_WINDOW_SERVICE}", "WidthTableWindowService");
    // Dropping the frame switches only the heading and inner background to the _FREE names; body
    // colour, width and, for service, contact and imprint, the more link keep the framed names.
    row("a service page without frame keeps its more link", 0, false, "{COLOR_BEZEICHNUNG_SERVICE_FREE}",
        "{COLOR_MORE_SERVICE}", "{HG_WINDOW_INNER_SERVICE_FREE}", "{COLOR_WINDOW_SERVICE}",
        "WidthTableWindowService");
    row("a framed contact page", 1, true, "{COLOR_BEZEICHNUNG_KONTAKT}", "{COLOR_MORE_KONTAKT}",
        "{HG_WINDOW_INNER_KONTAKT}", "{COLOR_WINDOW_KONTAKT}", "WidthTableWindowKontakt");
    row("a contact page without frame", 1, false, "{COLOR_BEZEICHNUNG_KONTAKT_FREE}", "{COLOR_MORE_KONTAKT}",
        "{HG_WINDOW_INNER_KONTAKT_FREE}", "{COLOR_WINDOW_KONTAKT}", "WidthTableWindowKontakt");
    row("a sent contact message looks like the contact page", 50, true, "{COLOR_BEZEICHNUNG_KONTAKT}",
        "{COLOR_MORE_KONTAKT}", "{HG_WINDOW_INNER_KONTAKT}", "{COLOR_WINDOW_KONTAKT}",
        "WidthTableWindowKontakt");
    row("a failed contact message without frame", 60, false, "{COLOR_BEZEICHNUNG_KONTAKT_FREE}",
        "{COLOR_MORE_KONTAKT}", "{HG_WINDOW_INNER_KONTAKT_FREE}", "{COLOR_WINDOW_KONTAKT}",
        "WidthTableWindowKontakt");
    row("a framed imprint", 3, true, "{COLOR_BEZEICHNUNG_IMPRESSUM}", "{COLOR_MORE_IMPRESSUM}",
        "{HG_WINDOW_INNER_IMPRESSUM}", "{COLOR_WINDOW_IMPRESSUM}", "WidthTableWindowImpressum");
    row("an imprint without frame", 3, false, "{COLOR_BEZEICHNUNG_IMPRESSUM_FREE}", "{COLOR_MORE_IMPRESSUM}",
        "{HG_WINDOW_INNER_IMPRESSUM_FREE}", "{COLOR_WINDOW_IMPRESSUM}", "WidthTableWindowImpressum");
    row("a framed own page", 6, true, "{COLOR_BEZEICHNUNG_EIGEN}", "{COLOR_MORE_EIGEN}", "{HG_WINDOW_INNER}",
        "{COLOR_WINDOW}", "WidthTableWindow");
    // Own pages and sitemaps differ from the other kinds here: without frame their more link also
    // becomes {COLOR_MORE_FREE}.
    row("an own page without frame uses the free more link", 6, false, "{COLOR_BEZEICHNUNG_EIGEN_FREE}",
        "{COLOR_MORE_FREE}", "{HG_WINDOW_INNER_FREE}", "{COLOR_WINDOW}", "WidthTableWindow");
    row("a framed sitemap looks like an own page", 5, true, "{COLOR_BEZEICHNUNG_EIGEN}", "{COLOR_MORE_EIGEN}",
        "{HG_WINDOW_INNER}", "{COLOR_WINDOW}", "WidthTableWindow");
    row("a sitemap without frame", 5, false, "{COLOR_BEZEICHNUNG_EIGEN_FREE}", "{COLOR_MORE_FREE}",
        "{HG_WINDOW_INNER_FREE}", "{COLOR_WINDOW}", "WidthTableWindow");
    // Kinds 70 and 80 use the same names with or without frame, and their inner background is the
    // empty string rather than a placeholder.
    row("the window after a sent order has the cart's look and no inner background", 70, true,
        "{COLOR_BEZEICHNUNG_BASKET}", "{COLOR_MORE_BASKET}", "", "{COLOR_MAIN}", "WidthTableMain");
    row("the window after a failed order is the same without frame", 80, false, "{COLOR_BEZEICHNUNG_BASKET}",
        "{COLOR_MORE_BASKET}", "", "{COLOR_MAIN}", "WidthTableMain");
    row("a framed cart entry uses the plain names", 2, true, "{COLOR_BEZEICHNUNG}", "{COLOR_MORE}",
        "{HG_WINDOW_INNER}", "{COLOR_WINDOW}", "WidthTableWindow");
    row("a homepage entry without frame uses the free names", 4, false, "{COLOR_BEZEICHNUNG_FREE}",
        "{COLOR_MORE_FREE}", "{HG_WINDOW_INNER_FREE}", "{COLOR_WINDOW}", "WidthTableWindow");
}

void TestLinkPageWriter::stylesFollowTheKindAndTheFrame()
{
    QFETCH(int, kind);
    QFETCH(bool, framed);
    QFETCH(QString, heading);
    QFETCH(QString, more);
    QFETCH(QString, inner);
    QFETCH(QString, body);
    QFETCH(QString, width);
    // SelectLinkPageStyles depends only on kind and frame, and hgProdukt is the field compared
    // with the inner-background column.
    const LinkPageStyles styles = SelectLinkPageStyles(kind, framed);
    QCOMPARE(styles.colorBezeichnung, heading);
    QCOMPARE(styles.colorMore, more);
    QCOMPARE(styles.hgProdukt, inner);
    QCOMPARE(styles.colorMain, body);
    QCOMPARE(styles.widthTableMain, width);
}

// Without infoWindow the address is the file itself; with it the file is wrapped in a windowopen
// call whose window name comes from the kind plus the shop number, followed by width and height.
void TestLinkPageWriter::addressOfALinkPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("infoWindow");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("address");
    QTest::newRow("an ordinary page is its file") << "l_7.html" << false << 0 << "l_7.html";
    QTest::newRow("a service info window of link 7 in shop 2")
        << "l_7.html" << true << 0 << "javascript:windowopen('l_7.html','Servicewindow2',630,510)";
    QTest::newRow("a contact window")
        << "s_2.html" << true << 1 << "javascript:windowopen('s_2.html','Kontaktwindow2',630,510)";
    QTest::newRow("an imprint window")
        << "l_4.html" << true << 3 << "javascript:windowopen('l_4.html','Impressumwindow2',630,510)";
    QTest::newRow("a sitemap window")
        << "l_6.html" << true << 5 << "javascript:windowopen('l_6.html','Sitemapwindow2',630,510)";
    // Kinds 4 and 6 share the Linkwindow name, while contact, imprint, sitemap and service each
    // get a window name of their own.
    QTest::newRow("an own page opens in the link window")
        << "l_9.html" << true << 6 << "javascript:windowopen('l_9.html','Linkwindow2',630,510)";
    QTest::newRow("the homepage from the menu as a window")
        << "index_home.html" << true << 4 << "javascript:windowopen('index_home.html','Linkwindow2',630,510)";
}

void TestLinkPageWriter::addressOfALinkPage()
{
    QFETCH(QString, file);
    QFETCH(bool, infoWindow);
    QFETCH(int, kind);
    QFETCH(QString, address);
    // Shop number 2 gives the trailing 2 in each window name, and the sizes are passed as strings
    // and appear verbatim, as in 'Kontaktwindow2',630,510.
    QCOMPARE(LinkPageAddress(file, infoWindow, kind, 2, QStringLiteral("630"), QStringLiteral("510")),
             address);
}

// Accepted names are bare files ending in .html or .htm, blanks and umlauts allowed; any slash,
// backslash, colon, leading dot, other extension or empty name is refused.
void TestLinkPageWriter::onlyPlainPageNamesBecomeFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("page");
    QTest::newRow("a result page name") << "kontakt_io.html" << true;
    QTest::newRow("an old-style page") << "Bestellung-OK.htm" << true;
    QTest::newRow("a way up") << "../index.html" << false;
    QTest::newRow("a way up in the middle") << "a/../../b.html" << false;
    QTest::newRow("a sub-folder") << "extern/seite.html" << false;
    QTest::newRow("an absolute path") << "/etc/passwd.html" << false;
    QTest::newRow("a backslash path") << "..\\seite.html" << false;
    QTest::newRow("a web address") << "https://example.com/ok.html" << false;
    QTest::newRow("a hidden file") << ".htaccess.html" << false;
    QTest::newRow("a script, not a page") << "kontakt.php" << false;
    QTest::newRow("a name with blanks and umlauts") << "Danke schön.html" << true;
    QTest::newRow("a drive letter") << "c:seite.html" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestLinkPageWriter::onlyPlainPageNamesBecomeFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, page);
    QCOMPARE(IsExportPageName(name), page);
}

namespace {

// Bundles a temporary workspace holding one shop with a session opened on it, so each test starts
// from the same fresh data.
struct Shop
{
    // The tree is loaded from the shop's tree file before any test runs GenerateShop.
    Shop()
    {
        session = std::make_unique<ShopSession>(workspace.shop(QStringLiteral("Teststube")));
        session->tree().LoadTree(session->shop().treeFile(), nullptr);
    }
    // Joins with '/', so names with sub-folders such as js/js_menu_items.js can be read as well.
    QString exportText(const QString& file) const
    {
        return ReadTextFile(session->shop().exportFolder() + QLatin1Char('/') + file);
    }
    // Declared before session, so the workspace is built first and destroyed after the session
    // that uses it.
    TempWorkspace workspace{{QStringLiteral("Teststube")}};
    std::unique_ptr<ShopSession> session;
};

} // namespace

// One row renames the failed-order result page (kennung 80) and the other adds a picture pool
// entry; both use a name that climbs out of its folder.
void TestLinkPageWriter::aNameOutsideTheExportIsSkippedWithAMessage_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::newRow("a result page named outside the export")
        << "update link set Link='../boese.html' where kennung=80"
        << "„../boese.html“ ist kein einfacher Dateiname einer Seite";
    QTest::newRow("a pool picture named outside the pool")
        << "insert into pool (Name) values ('../boese.html')"
        << "Grafikpool: „../boese.html“ ist kein einfacher Dateiname";
}

void TestLinkPageWriter::aNameOutsideTheExportIsSkippedWithAMessage()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    Shop shop;
    // The file is there, so only the name keeps it out.
    QVERIFY(QDir().mkpath(PoolFolder()));
    // The file is written next to the pool folder, so copying it by that name would succeed if the
    // name check let it through.
    WriteTextFile(PoolFolder() + QStringLiteral("/../boese.html"), QStringLiteral("nicht ins Export"));
    // The statement runs before GenerateShop so that the run reads the bad name.
    RunStatement(shop.session->database(), statement);
    SilentProgress progress;
    // No options are passed here, so this run uses the default GenerationOptions.
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY2(result.success, qPrintable(result.error));
    QVERIFY(!QFileInfo::exists(shop.session->shop().folder + QStringLiteral("/boese.html")));
    QVERIFY(!result.files.contains(QStringLiteral("../boese.html")));
    QVERIFY(!result.files.contains(QStringLiteral("images/../boese.html")));
    // Exactly one message is expected, so the refused name must be reported once and nothing else
    // in the run may add a message.
    QCOMPARE(result.messages.size(), 1);
    QVERIFY2(result.messages.first().contains(message), qPrintable(result.messages.first()));
    // The rest of the run goes on.
    QVERIFY(result.files.contains(QStringLiteral("kontakt_nio.html")));
}

// Publishes the unchanged demo shop: all link pages, result pages and legal links must be produced
// without a single message.
void TestLinkPageWriter::theDemoShopGetsItsLinkPagesAndLegalLinks()
{
    Shop shop;
    SilentProgress progress;
    GenerationOptions publish;
    // Clearing previewOnly makes this a publishing run rather than a preview.
    publish.previewOnly = false;
    const GenerationResult result = GenerateShop(*shop.session, progress, publish);
    QVERIFY2(result.success, qPrintable(result.error));
    QVERIFY(result.messages.isEmpty());
    for (const char* file :
         {"s_1.html", "s_2.html", "s_7.html", "l_4.html", "l_6.html", "l_9.html", "l_14.html", "l_18.html",
          "kontakt_io.html", "kontakt_nio.html", "bestellung_io.html", "bestellung_nio.html"})
        QVERIFY2(result.files.contains(QLatin1String(file)), file);
    // The homepage of the tree is the category loop's page, never a link page over it.
    QVERIFY(!result.files.contains(QStringLiteral("l_5.html")));

    // The contact form posts to the shop's own script, and its subject field carries the shop name
    // Teststube.
    const QString contact = shop.exportText(QStringLiteral("s_2.html"));
    QVERIFY(contact.contains(
        QLatin1String("action=\"https://www.teehaus-lindenblatt.example/cgi-bin/kontakt.php\"")));
    QVERIFY(contact.contains(QLatin1String("name=\"betreff\" value=\"Kontakt: Teststube\"")));
    // The data-warenkorb-leeren marker must appear only on the page after a sent order, never on
    // the one after a failed order.
    const QString sent = shop.exportText(QStringLiteral("bestellung_io.html"));
    QVERIFY2(sent.contains(QLatin1String("data-warenkorb-leeren")),
             "the window after the order empties the cart");
    QVERIFY(!shop.exportText(QStringLiteral("bestellung_nio.html"))
                 .contains(QLatin1String("data-warenkorb-leeren")));
    // The withdrawal page l_18.html must carry its confirmation button.
    QVERIFY(
        shop.exportText(QStringLiteral("l_18.html")).contains(QStringLiteral("value='Widerruf bestätigen'")));

    // Category, article, link, contact, search, cart and index pages must all show the four legal
    // links as link text.
    for (const char* page : {"s2.html", "a1.html", "l_4.html", "s_2.html", "searchengine.html",
                             "shopbasket.html", "index.html"}) {
        const QString text = shop.exportText(QLatin1String(page));
        for (const char* legal :
             {">Impressum</a>", ">Datenschutz</a>", ">Widerrufsbelehrung</a>", ">AGB</a>"})
            QVERIFY2(text.contains(QLatin1String(legal)),
                     qPrintable(QLatin1String(page) + QLatin1String(legal)));
    }
}

// posi gives the placement of the four result pages: 1 in the menu, 2 above the tree, 0 nowhere.
void TestLinkPageWriter::resultPagesAreWrittenWhereverTheyArePlaced_data()
{
    QTest::addColumn<int>("posi");
    QTest::newRow("placed in the menu") << 1;
    QTest::newRow("placed above the tree") << 2;
    QTest::newRow("placed nowhere") << 0;
}

void TestLinkPageWriter::resultPagesAreWrittenWhereverTheyArePlaced()
{
    QFETCH(int, posi);
    Shop shop;
    // The ? is bound to posi from the list, so all four result pages (kennung 50, 60, 70 and 80)
    // move together.
    RunStatement(shop.session->database(),
                 QStringLiteral("update link set posi=? where kennung in (50, 60, 70, 80)"), {posi});
    SilentProgress progress;
    GenerationOptions publish;
    publish.previewOnly = false;
    const GenerationResult result = GenerateShop(*shop.session, progress, publish);
    QVERIFY2(result.success, qPrintable(result.error));
    for (const char* file :
         {"kontakt_io.html", "kontakt_nio.html", "bestellung_io.html", "bestellung_nio.html"})
        QVERIFY2(result.files.contains(QLatin1String(file)), file);
    QVERIFY(shop.exportText(QStringLiteral("bestellung_io.html"))
                .contains(QLatin1String("data-warenkorb-leeren")));
    // They are where the forms lead, never entries of their own.
    for (const char* script : {"js/js_tree_nodes.js", "js/js_menu_items.js"})
        QVERIFY(!shop.exportText(QLatin1String(script)).contains(QLatin1String("_io.html")));
}

// Rows set the shipped-script switch, an optional database change, the form action expected on
// l_18.html (empty when that page must be absent) and whether the receipt is left to the trader.
void TestLinkPageWriter::theWithdrawalGoesWhereTheReceiptIsSent_data()
{
    QTest::addColumn<bool>("shippedScript");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("leftToTrader");
    const QString shipped = QStringLiteral("https://www.teehaus-lindenblatt.example/php/kontakt.php");
    const QString own = QStringLiteral("https://www.teehaus-lindenblatt.example/cgi-bin/kontakt.php");
    QTest::newRow("the shipped script takes it and sends the receipt")
        << true << QString() << shipped << false;
    QTest::newRow("the shipped script takes it where the shop shows no contact form")
        << true << QStringLiteral("update link set sichtbar=0 where kennung=1") << shipped << false;
    QTest::newRow("without the shipped script the trader's contact script takes it and owes the receipt")
        << false << QString() << own << true;
    // Hiding link id 18 removes the withdrawal page, so there is no form and no receipt owed.
    QTest::newRow("a shop without the withdrawal page owes no receipt from it")
        << false << QStringLiteral("update link set sichtbar=0 where id=18") << QString() << false;
}

void TestLinkPageWriter::theWithdrawalGoesWhereTheReceiptIsSent()
{
    QFETCH(bool, shippedScript);
    QFETCH(QString, statement);
    QFETCH(QString, action);
    QFETCH(bool, leftToTrader);
    Shop shop;
    const QString folder = shop.session->shop().folder;
    // The fields file is ensured, loaded, switched and saved before generation, because the run
    // reads the switch from the file.
    QVERIFY(EnsureFieldsFile(folder));
    FieldSettings fields = FieldSettings::load(FieldsFilePath(folder));
    fields.setSwitch(QLatin1String(OrderScriptSwitch), shippedScript);
    fields.save(FieldsFilePath(folder));
    // An empty statement leaves the demo database as it is.
    if (!statement.isEmpty())
        RunStatement(shop.session->database(), statement);
    SilentProgress progress;
    GenerationOptions publish;
    publish.previewOnly = false;
    const GenerationResult result = GenerateShop(*shop.session, progress, publish);
    QVERIFY2(result.success, qPrintable(result.error));

    // The duty to send the receipt is read from the database and the same fields object that was
    // saved.
    QCOMPARE(WithdrawalReceiptLeftToTrader(shop.session->database(), fields), leftToTrader);
    // An empty action means the page must not be generated, so the form checks after it are
    // skipped.
    if (action.isEmpty()) {
        QVERIFY(!result.files.contains(QStringLiteral("l_18.html")));
        return;
    }
    const QString page = shop.exportText(QStringLiteral("l_18.html"));
    // The expected action is placed into the form tag with arg, so the shipped and the own script
    // are each matched by their full address.
    QVERIFY2(
        page.contains(QStringLiteral("<form class=\"kontaktformular widerruf\" name=\"kform\" action=\"%1\"")
                          .arg(action)),
        qPrintable(page));
    // The script sends the consumer on to the contact result pages.
    for (const char* file : {"kontakt_io.html", "kontakt_nio.html"})
        QVERIFY2(result.files.contains(QLatin1String(file)), file);
}

// QTEST_GUILESS_MAIN builds a core application without widgets before the slots run.
QTEST_GUILESS_MAIN(TestLinkPageWriter)
#include "tst_linkpagewriter.moc"
