/*
 * Tests GenerateShop end to end on a copy of the demo shop "Teststube" in a temporary workspace.
 * Each test builds a Shop, changes database rows with SQL, runs a generation with SilentProgress
 * and checks the GenerationResult together with the files in the export or preview folder. The
 * cases cover: the export being replaced as a whole; refusals, cancels and a linked export folder
 * all leaving the last export and no hidden staging folder; preview runs skipping checks that only
 * a publication needs; escaping of shop texts; pictures outside the picture pool being kept out;
 * and products with impossible prices or overlong texts being skipped.
 */
#include "core/appstate.h"
#include "core/files.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// The demo shop copied into a temporary workspace and opened in a session, as the window opens it.
struct Shop
{
    // workspace is declared before session, so it is built first and the body can open its shop.
    // session is also destroyed before the workspace folder goes away.
    Shop()
    {
        session = std::make_unique<ShopSession>(workspace.shop(QStringLiteral("Teststube")));
        // Every Shop starts with the tree read from the shop's tree file; no progress object is
        // passed.
        session->tree().LoadTree(session->shop().treeFile(), nullptr);
    }
    QString exportFile(const QString& relative) const
    {
        return session->shop().exportFolder() + QLatin1Char('/') + relative;
    }
    // Runs the statement on the session's database with no bound values.
    void sql(const QString& statement) const { RunStatement(session->database(), statement); }
    /// An export as a last good run left it, with a file the next run must not lose when it fails.
    void lastGoodExport() const
    {
        // The export folder may not exist yet in a fresh copy, so it is created before the known
        // index.html is written. Failure tests compare that text afterwards.
        QVERIFY(QDir().mkpath(session->shop().exportFolder()));
        WriteTextFile(exportFile(QStringLiteral("index.html")), QStringLiteral("letzter guter Stand"));
    }
    /// Nothing but the export and the shop's own files: no staging folder left behind.
    QStringList hiddenFolders() const
    {
        // Only directories, hidden ones included, whose names start with '.'; an empty list means
        // no run left a staging or set-aside folder behind.
        return QDir(session->shop().folder)
            .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }

    TempWorkspace workspace{{QStringLiteral("Teststube")}};
    std::unique_ptr<ShopSession> session;
};

} // namespace

class TestGenerationRun : public QObject
{
    Q_OBJECT

private slots:
    void theDemoShopGetsItsFrameScriptsAndCart();
    void aRefusedSettingStopsTheRunAndKeepsTheLastExport_data();
    void aRefusedSettingStopsTheRunAndKeepsTheLastExport();
    void aPreviewNeedsNothingThatOnlyAPublicationUses_data();
    void aPreviewNeedsNothingThatOnlyAPublicationUses();
    void aNewEmptyShopCanBePreviewedAtOnce();
    void aCancelledRunKeepsTheLastExport();
    void anExportFolderThatIsALinkIsRefused();
    void shopTextsCannotBreakOutOfThePage();
    void onlyPicturesOfTheShopReachTheExport_data();
    void onlyPicturesOfTheShopReachTheExport();
    void absurdPricesAndTextsAreLeftOut_data();
    void absurdPricesAndTextsAreLeftOut();
};

void TestGenerationRun::theDemoShopGetsItsFrameScriptsAndCart()
{
    // "!Standard" selects a framed design, which the frame pages checked below need.
    Shop shop;
    // The frame pages and their scripts belong to the framed designs; a new shop starts in whole pages.
    RunStatement(shop.session->database(), QStringLiteral("update shop set design=?"),
                 {QStringLiteral("!Standard")});
    shop.lastGoodExport();
    // An outdated page only the old export has. Its absence after the run shows the export was
    // swapped whole, not updated file by file.
    WriteTextFile(shop.exportFile(QStringLiteral("s999.html")), QStringLiteral("veraltet"));
    SilentProgress progress;
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY2(result.success, qPrintable(result.error));
    // Each file must be both listed in result.files and present on disk.
    for (const char* file :
         {"index.html",         "index_header.html",   "index_footer.html",    "index_left.html",
          "searchengine.html",  "shopbasket.html",     "shopbasket_ok.html",   "bestellung_print.html",
          "css/css_sstyle.css", "css/css_body.css",    "css/css_tree.css",     "css/css_window.css",
          "js/js_tree.js",      "js/js_sscript.js",    "js/js_tree_format.js", "js/js_extside.js",
          "js/js_reloader.js",  "js/js_tree_nodes.js", "js/js_cookie.js",      "js/js_basket.js",
          "js/js_menu.js",      "images/kreuz.png"}) {
        QVERIFY2(result.files.contains(QLatin1String(file)), file);
        QVERIFY2(QFile::exists(shop.exportFile(QLatin1String(file))), file);
    }
    // the export was replaced as a whole: a page of the old export is gone, no staging folder stays
    QVERIFY(!QFile::exists(shop.exportFile(QStringLiteral("s999.html"))));
    QCOMPARE(shop.hiddenFolders(), QStringList());
    const QString start = ReadTextFile(shop.exportFile(QStringLiteral("index.html")));
    QVERIFY(start.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(start.contains(QLatin1String("name=\"index_home1\"")));
    // No frame placeholder may remain unreplaced, and no Content-Type declaration may be written
    // into the page.
    QVERIFY(!start.contains(QLatin1String("{FRAME_")));
    QVERIFY(!start.contains(QLatin1String("Content-Type"), Qt::CaseInsensitive));
    QVERIFY(ReadTextFile(shop.exportFile(QStringLiteral("js/js_basket.js")))
                .contains(QLatin1String("bestellung")));
}

void TestGenerationRun::aRefusedSettingStopsTheRunAndKeepsTheLastExport_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    // Two empty lines, a heading, then the settings path on its own line. Lines are separated by
    // '\r'.
    const QString check = QStringLiteral("\r\rÜberprüfen Sie dies unter:\r");
    QTest::newRow("a contact script address that is a mail address")
        << "update link set name='info@teehaus.example' where kennung=1"
        << QStringLiteral("Script-URL für Kontaktformular fehlt oder ist fehlerhaft!") + check +
               QStringLiteral("Links/Kontakt..., Feld „Script-URL“");
    QTest::newRow("a contact script address that is not http")
        << "update link set name='ftp://teehaus.example/kontakt.php' where kennung=1"
        << QStringLiteral("Script-URL für Kontaktformular fehlt oder ist fehlerhaft!") + check +
               QStringLiteral("Links/Kontakt..., Feld „Script-URL“");
    QTest::newRow("no contact target address")
        << "update link set email='' where kennung=1"
        << QStringLiteral("Ziel EMail Adresse für Kontaktformular fehlt oder ist fehlerhaft!") + check +
               QStringLiteral("Links/Kontakt..., Feld „Ziel EMail“");
    QTest::newRow("no order script address")
        << "update shop set Bestellung_Action=''"
        << QStringLiteral("Script-URL in der Bestellung fehlt oder ist fehlerhaft!") + check +
               QStringLiteral("Einrichtung/Bestellung..., Feld „Script-URL“");
    QTest::newRow("an order address that is no e-mail address")
        << "update shop set Email_Bestellung='bestellung at teehaus'"
        << QStringLiteral("EMail Adresse in der Bestellung fehlt oder ist fehlerhaft!") + check +
               QStringLiteral("Einrichtung/Bestellung..., Feld „Ziel EMail“");
    QTest::newRow("no inland shipping method")
        << "delete from versand where inland=true"
        << QStringLiteral("Es ist keine Versandart Inland definiert!") + check +
               QStringLiteral("Einrichtung/Versandarten..., Feld „Versandart Inland“");
    QTest::newRow("no payment method")
        << "update shop set Vorkasse_Sichtbar=0, Rechnung_Sichtbar=0, Nachnahme_Sichtbar=0, "
           "Lastschrift_Sichtbar=0, "
           "Kreditkarte_Sichtbar=0, Treuhand_Sichtbar=0"
        << QStringLiteral("Es muß mindestens eine Zahlungsweise aktiviert sein!") + check +
               QStringLiteral("Einrichtung/Zahlungsweisen..., Feld „Zahlungsweise“");
    QTest::newRow("a shop address that is not a web address")
        << "update shop set shop_url='javascript:alert(1)'"
        << QStringLiteral("Die Internet-Adresse des Shops muss mit http:// oder https:// beginnen!") + check +
               QStringLiteral("Shop/FTP Einstellungen..., Feld „Internet-Adresse Ihres Shops“");
}

// Every row changes a setting so that a publishing run fails. The error must match the full text,
// the export's index.html keeps its old text, and no hidden folder stays.
void TestGenerationRun::aRefusedSettingStopsTheRunAndKeepsTheLastExport()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    Shop shop;
    shop.lastGoodExport();
    shop.sql(change);
    SilentProgress progress;
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY(!result.success);
    QCOMPARE(result.error, message);
    QCOMPARE(ReadTextFile(shop.exportFile(QStringLiteral("index.html"))),
             QStringLiteral("letzter guter Stand"));
    QCOMPARE(shop.hiddenFolders(), QStringList());
}

void TestGenerationRun::aPreviewNeedsNothingThatOnlyAPublicationUses_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    // The window is stored as an int, compared as int(published.mend) and turned back into
    // SettingsWindow for SettingsWindowPath.
    QTest::addColumn<int>("window");
    QTest::newRow("no contact script address")
        << "update link set name='' where kennung=1"
        << "Script-URL für Kontaktformular fehlt" << int(SettingsWindow::ContactLink);
    QTest::newRow("no contact target address")
        << "update link set email='' where kennung=1"
        << "Ziel EMail Adresse für Kontaktformular fehlt" << int(SettingsWindow::ContactLink);
    QTest::newRow("no order script address")
        << "update shop set Bestellung_Action=''"
        << "Script-URL in der Bestellung fehlt" << int(SettingsWindow::OrderSetup);
    QTest::newRow("no order e-mail address")
        << "update shop set Email_Bestellung=''"
        << "EMail Adresse in der Bestellung fehlt" << int(SettingsWindow::OrderSetup);
    QTest::newRow("a shop address without http")
        << "update shop set shop_url='www.teehaus.example'"
        << "Die Internet-Adresse des Shops muss mit http" << int(SettingsWindow::FtpSettings);
    // Plain http for the order script is refused only when card payment is visible.
    QTest::newRow("an order script for card data over plain http")
        << "update shop set Bestellung_Action='http://teehaus.example/bestellung.php', Kreditkarte_Sichtbar=1"
        << "Die Script-URL der Bestellung muss mit https:// beginnen!" << int(SettingsWindow::OrderSetup);
}

// Each change stops a publication but not a preview. The test first runs a preview and then a
// normal run on the same shop.
void TestGenerationRun::aPreviewNeedsNothingThatOnlyAPublicationUses()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QFETCH(int, window);
    Shop shop;
    shop.lastGoodExport();
    shop.sql(change);
    SilentProgress progress;
    GenerationOptions preview;
    preview.previewOnly = true;
    const GenerationResult previewed = GenerateShop(*shop.session, progress, preview);
    QVERIFY2(previewed.success, qPrintable(previewed.error));
    // The preview has its own folder: the export the next upload compares and sends stays as it was.
    QVERIFY(QFile::exists(shop.session->shop().previewFolder() + QStringLiteral("/index.html")));
    QCOMPARE(ReadTextFile(shop.exportFile(QStringLiteral("index.html"))),
             QStringLiteral("letzter guter Stand"));
    // Its order form posts to its own failure page: nothing leaves the computer.
    const QString basket =
        ReadTextFile(shop.session->shop().previewFolder() + QStringLiteral("/js/js_basket.js"));
    QVERIFY(basket.contains(QLatin1String("action: 'bestellung_nio.html',")));

    const GenerationResult published = GenerateShop(*shop.session, progress);
    QVERIFY(!published.success);
    // Only the start of the error is compared, since the full text also holds the check text and
    // path.
    QVERIFY2(published.error.startsWith(refusal), qPrintable(published.error));
    QCOMPARE(int(published.mend), window);
    // the message names the window by its menu path
    QVERIFY(
        published.error.contains(SettingsWindowPath(SettingsWindow(window)).remove(QStringLiteral("..."))));
}

// A shop just added with addShop, with no data entered, must preview without error. PreviewPage
// gives the page the preview opens, relative to the preview folder.
void TestGenerationRun::aNewEmptyShopCanBePreviewedAtOnce()
{
    TempWorkspace workspace;
    ShopSession session(workspace.addShop(QStringLiteral("Neuer Laden"), false));
    session.tree().LoadTree(session.shop().treeFile(), nullptr);
    SilentProgress progress;
    GenerationOptions preview;
    preview.previewOnly = true;
    const GenerationResult result = GenerateShop(session, progress, preview);
    QVERIFY2(result.success, qPrintable(result.error));
    QVERIFY(QFile::exists(session.shop().previewFolder() + u'/' + PreviewPage(session, preview)));
}

void TestGenerationRun::aCancelledRunKeepsTheLastExport()
{
    Shop shop;
    shop.lastGoodExport();
    SilentProgress progress;
    // Cancel is requested before the run starts. The result is cancelled, not failed, and has an
    // empty error.
    progress.requestCancel();
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY(!result.success);
    QVERIFY(result.cancelled);
    QVERIFY(result.error.isEmpty());
    QCOMPARE(ReadTextFile(shop.exportFile(QStringLiteral("index.html"))),
             QStringLiteral("letzter guter Stand"));
    QCOMPARE(shop.hiddenFolders(), QStringList());
}

// The export folder is replaced by a symbolic link to an unrelated folder holding a read-only
// file. The run must refuse it, leave the file's content and permissions as they were, and keep
// the link a link rather than replace it with a folder.
void TestGenerationRun::anExportFolderThatIsALinkIsRefused()
{
    Shop shop;
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("wichtig.txt"));
    WriteTextFile(precious, QStringLiteral("nicht anfassen"));
    QFile::setPermissions(precious, QFileDevice::ReadOwner);
    const QFileDevice::Permissions before = QFile::permissions(precious);
    QVERIFY(QFile::link(elsewhere.path(), shop.session->shop().exportFolder()));
    SilentProgress progress;
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY(!result.success);
    QVERIFY2(result.error.contains(QStringLiteral("symbolische Verknüpfung")), qPrintable(result.error));
    QCOMPARE(ReadTextFile(precious), QStringLiteral("nicht anfassen"));
    QCOMPARE(QFile::permissions(precious), before);
    QVERIFY(QFileInfo(shop.session->shop().exportFolder()).isSymLink());
}

void TestGenerationRun::shopTextsCannotBreakOutOfThePage()
{
    Shop shop;
    // The title holds a single and a double quote, "</script>" and markup. None of the four files
    // may contain it unescaped.
    RunStatement(shop.session->database(), QStringLiteral("update shop set Browsertitel=?"),
                 {QStringLiteral("Tom's \"Tee\" </script><b>fett</b>")});
    SilentProgress progress;
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY2(result.success, qPrintable(result.error));
    for (const char* file : {"index.html", "index_header.html", "js/js_basket.js", "shopbasket.html"}) {
        const QString text = ReadTextFile(shop.exportFile(QLatin1String(file)));
        QVERIFY2(!text.contains(QLatin1String("</script><b>")), file);
    }
}

namespace {

/// A small picture whose bytes no other file of the export has.
QByteArray WritePicture(const QString& path, QRgb colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ExportHolds(const QString& exportFolder, const QByteArray& bytes)
{
    // Walks every file of the export, subfolders included, and compares whole contents with the
    // bytes.
    QDirIterator it(exportFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
            return true;
    }
    return false;
}

} // namespace

void TestGenerationRun::onlyPicturesOfTheShopReachTheExport_data()
{
    // How the reference is made from: the file outside the workspace, the workspace itself.
    QTest::addColumn<QString>("kind");
    // reaches tells whether the picture's bytes must turn up in the export.
    QTest::addColumn<bool>("reaches");

    QTest::newRow("an absolute path outside the workspace") << "absolute" << false;
    QTest::newRow("a path that climbs out of the pool with ..") << "climb" << false;
    QTest::newRow("a path relative to the program folder outside the picture folders") << "program" << false;
    QTest::newRow("a symbolic link in the pool that leads out") << "link" << false;
    QTest::newRow("a picture inside the pool") << "pool" << true;
    QTest::newRow("the absolute path of a picture inside the pool") << "poolAbsolute" << true;
}

// The kind decides how the picture reference is written. The same reference goes into both picture
// columns of every product and every link.
void TestGenerationRun::onlyPicturesOfTheShopReachTheExport()
{
    QFETCH(QString, kind);
    QFETCH(bool, reaches);
    Shop shop;
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("geheim.png"));
    QByteArray bytes = WritePicture(secret, qRgb(1, 2, 3));
    QString reference;
    if (kind == u"absolute") {
        reference = secret;
    } else if (kind == u"climb") {
        // A path from the pool folder to the secret outside it, which must begin with "../".
        reference = QDir(PoolFolder()).relativeFilePath(secret);
        QVERIFY(reference.startsWith(QLatin1String("../")));
    } else if (kind == u"program") {
        // bytes is replaced so the check looks for this picture under the program folder, not for
        // the secret.
        bytes = WritePicture(ProgramFolder() + QStringLiteral("/privat/geheim.png"), qRgb(4, 5, 6));
        reference = QStringLiteral("privat/geheim.png");
    } else if (kind == u"link") {
        QVERIFY(QDir().mkpath(PoolFolder()));
        // The link itself lies in the pool, but its target is the secret outside.
        QVERIFY(QFile::link(secret, PoolFolder() + QStringLiteral("/verweis.png")));
        reference = QStringLiteral("verweis.png");
    } else {
        bytes = WritePicture(PoolFolder() + QStringLiteral("/teepool.png"), qRgb(7, 8, 9));
        reference =
            kind == u"pool" ? QStringLiteral("teepool.png") : PoolFolder() + QStringLiteral("/teepool.png");
    }
    RunStatement(shop.session->database(),
                 QStringLiteral("update produkt set Abbildung=?, Abbildung_Detail=?"),
                 {reference, reference});
    RunStatement(shop.session->database(), QStringLiteral("update link set Abbildung=?, Linkimage=?"),
                 {reference, reference});

    SilentProgress progress;
    const GenerationResult result = GenerateShop(*shop.session, progress);
    // A refused picture does not fail the run; it only adds messages.
    QVERIFY2(result.success, qPrintable(result.error));
    QCOMPARE(ExportHolds(shop.session->shop().exportFolder(), bytes), reaches);
    // Refusals are recognised by the word "außerhalb". With reaches there must be none; otherwise
    // at least one names a product and one names a link.
    const QStringList refused = result.messages.filter(QStringLiteral("außerhalb"));
    if (reaches) {
        QCOMPARE(refused, QStringList());
    } else {
        QVERIFY2(!refused.filter(QStringLiteral("Produkt „")).isEmpty(),
                 qPrintable(result.messages.join(u'\n')));
        QVERIFY2(!refused.filter(QStringLiteral("Link „")).isEmpty(),
                 qPrintable(result.messages.join(u'\n')));
        // The reference stays for the trader to mend.
        QCOMPARE(
            QueryValue(shop.session->database(), QStringLiteral("select Abbildung from produkt limit 1"), {})
                .toString(),
            reference);
    }
}

// Each statement hits the first price row or the product it belongs to. The message names the
// reason given in the skip message.
void TestGenerationRun::absurdPricesAndTextsAreLeftOut_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("a negative price") << "update preis set Betrag=? where id=(select min(id) from preis)"
                                      << QVariant(-5.0) << "Der Preis „-5,00“ ist ungültig";
    // 1e20 is far beyond any cent amount a cart can add up, so it is refused like a negative
    // price.
    QTest::newRow("a price beyond the cents a cart can add")
        << "update preis set Betrag2=? where id=(select min(id) from preis)" << QVariant(1e20)
        << "ist ungültig";
    // Infinity shows in the message as „keine Zahl“ instead of a number.
    QTest::newRow("a price that is no number")
        << "update preis set Betrag3=? where id=(select min(id) from preis)"
        << QVariant(std::numeric_limits<double>::infinity()) << "Der Preis „keine Zahl“ ist ungültig";
    // 255 characters, one beyond the 254 allowed.
    QTest::newRow("a name beyond 254 characters")
        << "update produkt set Produktbezeichnung=? where id=(select Produkt_Id from preis order by id limit "
           "1)"
        << QVariant(QString(255, u'x')) << "Das Feld „Produktbezeichnung“ ist mit 255 Zeichen zu lang";
    QTest::newRow("a description beyond 65000 characters")
        << "update produkt set Detailbeschreibung=? where id=(select Produkt_Id from preis order by id limit "
           "1)"
        << QVariant(QString(65001, u'x')) << "Das Feld „Detailbeschreibung“ ist mit 65001 Zeichen zu lang";
}

// The article number is read before the change, so the search data can be checked for it
// afterwards.
void TestGenerationRun::absurdPricesAndTextsAreLeftOut()
{
    QFETCH(QString, statement);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    Shop shop;
    const QSqlDatabase db = shop.session->database();
    const QString articleNumber =
        QueryValue(db,
                   QStringLiteral("select ArtikelNr from produkt where id=(select Produkt_Id from preis "
                                  "order by id limit 1)"),
                   {})
            .toString();
    RunStatement(db, statement, {value});
    SilentProgress progress;
    const GenerationResult result = GenerateShop(*shop.session, progress);
    QVERIFY2(result.success, qPrintable(result.error));
    // The run still succeeds. Exactly one product is skipped, and its message names the reason.
    const QStringList skipped = result.messages.filter(QStringLiteral("Das Produkt wurde übersprungen."));
    QCOMPARE(skipped.size(), 1);
    QVERIFY2(skipped.first().contains(message), qPrintable(skipped.first()));
    // No page and no cart script names the product.
    const QString searchData = ReadTextFile(shop.exportFile(QStringLiteral("js/js_searchdata.js")));
    QVERIFY(!searchData.contains(articleNumber));
}

QTEST_GUILESS_MAIN(TestGenerationRun)
#include "tst_generationrun.moc"
