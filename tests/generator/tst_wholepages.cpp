/*
 * Checks the writer of whole pages and the shops generated with it. WholePageByPatterns restates
 * the rules as regular expressions, and two tests require WholePage to give the same text, first
 * on hand-made edge cases and then on 3000 pages built from random pieces with a fixed seed. The
 * remaining tests copy the demo shop into a TempWorkspace, switch it to NewShopDesignName, run
 * GenerateShop and inspect the exported HTML. They also check which design new shops and the demo
 * shop get.
 */
#include "core/files.h"
#include "core/prompter.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "generator/wholepages.h"
#include "support/tempworkspace.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

namespace {

/// The demo shop generated in the new shops' design, and its export folder.
QString GenerateInWholePageDesign(test::TempWorkspace& workspace)
{
    // The category tree is loaded before generation runs. qFatal ends the whole test process, not
    // just the current test.
    ShopSession session(workspace.demoShop());
    QString error;
    if (!session.tree().LoadTree(session.shop().treeFile(), &error))
        qFatal("%s", qPrintable(error));
    // The demo shop keeps "!Standard", so the design must be changed in the database before
    // GenerateShop reads it.
    RunStatement(session.database(), QStringLiteral("update shop set design=?"),
                 {QLatin1String(NewShopDesignName)});
    SilentProgress progress;
    const GenerationResult result = GenerateShop(session, progress, GenerationOptions{});
    if (!result.success)
        qFatal("%s", qPrintable(result.error));
    // The run writes its pages into this folder, and the callers read them from there.
    return session.shop().exportFolder();
}

/// What a page becomes by the rules of whole pages, written out with patterns: the reference the page
/// writer, which walks the page itself, has to meet character for character.
QString WholePageByPatterns(QString page, const WholePageParts& parts, const QString& navigation,
                            const QString& legalLinks)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const qsizetype bodyAt = page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    // The page comes back unchanged when it has no "<body", no '>' closing a body tag at or after
    // the first "<body", or no "</body>". The rows "no body" and "a body start tag that never
    // closes" take this path.
    if (bodyAt < 0 || !body.match(page, bodyAt).hasMatch() ||
        page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive) < 0)
        return page;
    // The page's own legal links go first, up to the first following </nav> along with one
    // newline. A nav without its </nav> stays, and only the links from the end part remain.
    page.remove(QRegularExpression(
        QStringLiteral("<nav class=\"rechtliches[^\"]*\" aria-label=\"Rechtliches\">.*?</nav>\n?"),
        QRegularExpression::DotMatchesEverythingOption));
    QString end = parts.end;
    end.replace(QStringLiteral("{RECHTLICHE_LINKS_FUSS}"), legalLinks);
    QString start = parts.start;
    start.replace(QStringLiteral("{NAVIGATION}"), navigation);
    // The end part is inserted before the last </body>, and the start part after the first body
    // tag.
    page.insert(page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive), end);
    // The body tag is searched for again rather than reusing bodyAt, because earlier removals and
    // insertions move it. In "</body><head></head><body>x" the end part lands in front of the body
    // tag. In the row with legal links around the body start, the first "<body" is removed
    // together with the nav.
    page.insert(body.match(page, page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive)).capturedEnd(),
                QLatin1Char('\n') + start);
    const qsizetype head = page.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    // Without a </head> the head part is left out, but the body rules still apply.
    if (head >= 0)
        page.insert(head, parts.head);
    // The reloader script is removed only when nothing but whitespace stands between its start tag
    // and </script>, together with the whitespace after it. So " x</script>" keeps it.
    page.remove(QRegularExpression(QStringLiteral("<script[^>]*js_reloader\\.js[^>]*>\\s*</script>\\s*"),
                                   QRegularExpression::CaseInsensitiveOption));
    // The pattern needs whitespace before target, at least one letter after index_, and the same
    // quote on both sides. So ` target="index_home3"` goes, while `target="index_home'`,
    // `target=index_` and `xtarget=index_y` stay. This applies to any tag, not only links.
    page.remove(QRegularExpression(QStringLiteral("\\s+target=([\"']?)index_[A-Za-z]+[0-9]*\\1"),
                                   QRegularExpression::CaseInsensitiveOption));
    return page;
}

// The start and end strings carry the two placeholders the writer fills in, and the head string
// holds the stylesheet link.
const WholePageParts SampleParts{
    QStringLiteral("<link rel=\"stylesheet\" href=\"css/css_seite.css\">\n"),
    QStringLiteral("<header>Laden</header>\n{NAVIGATION}\n<div id=\"inhalt\">\n"),
    QStringLiteral("</div>\n<footer>{RECHTLICHE_LINKS_FUSS}</footer>\n")};
const QString SampleNavigation = QStringLiteral("<nav class=\"kategorien\"><ul><li>Tee</li></ul></nav>");
// This string itself matches the removal pattern above, but it is inserted only after that
// removal, so it stays on the page.
const QString SampleLegal = QStringLiteral("<nav class=\"rechtliches\" aria-label=\"Rechtliches\">AGB</nav>");

} // namespace

class TestWholePages : public QObject
{
    Q_OBJECT

private slots:
    void aPageComesOutAsThePatternsMakeIt_data()
    {
        QTest::addColumn<QString>("page");
        const QString head = QStringLiteral("<!DOCTYPE html>\n<html><head><title>T</title>\n</head>\n");
        // This row exercises every rule at once: legal links, reloader, frame target and all three
        // inserted parts.
        QTest::newRow("a product page with reloader, frame targets and its own legal links")
            << head + QStringLiteral("<body class=\"x\">\n<script src=\"js/js_reloader.js\"></script>\n"
                                     "<a href=\"s1.html\" target=\"index_home3\">Tee</a>\n"
                                     "<nav class=\"rechtliches\" aria-label=\"Rechtliches\">a</nav>\n"
                                     "</body></html>");
        QTest::newRow("tags and attributes in capitals")
            << QStringLiteral("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#fff\"><SCRIPT SRC=JS_RELOADER.JS>\t\r\n"
                              "</SCRIPT> <A TARGET=INDEX_HOME>x</A></BODY>");
        QTest::newRow("targets that name no frame stay")
            << head +
                   QStringLiteral("<body><a target=\"_self\">a</a><a target=\"index_home\'>b</a>"
                                  "<a target=index_>c</a><a\ttarget='index_x1'>d</a>xtarget=index_y</body>");
        QTest::newRow("a long s and a Kelvin sign read as letters")
            << head +
                   QStringLiteral("<body><ſcript src=\"js_reloader.jſ\"></script> target=index_\u212A\u017F9"
                                  "</body>");
        QTest::newRow("a reloader without its end tag stays")
            << head + QStringLiteral("<body><script src=\"js_reloader.js\"> x</script></body>");
        QTest::newRow("no body") << QStringLiteral("<html><head></head><p>x</p></html>");
        QTest::newRow("a body start tag that never closes") << QStringLiteral("<html><body class=\"x\"");
        QTest::newRow("no head") << QStringLiteral("<body>\n<p target=index_a>x</p></body>");
        QTest::newRow("the head after the body") << QStringLiteral("<body><p>x</p></body><head></head>");
        QTest::newRow("the end of the body before its start")
            << QStringLiteral("</body><head></head><body>x");
        // With two bodies, the start part follows the first body tag and the end part precedes the
        // last </body>.
        QTest::newRow("two bodies") << head + QStringLiteral("<body>a</body><body>b</body>");
        QTest::newRow("legal links without their end")
            << head + QStringLiteral("<body><nav class=\"rechtliches\" aria-label=\"Rechtliches\">a</body>");
        QTest::newRow("legal links around the start of the body")
            << QStringLiteral("<head></head><nav class=\"rechtliches\" "
                              "aria-label=\"Rechtliches\"><body></nav>\n<body>x</body>");
    }

    // The writer of whole pages walks the page itself instead of running the patterns over it; no page, not
    // even one put together from odd pieces, may come out different.
    void aPageComesOutAsThePatternsMakeIt()
    {
        QFETCH(QString, page);
        QCOMPARE(WholePage(page, SampleParts, SampleNavigation, SampleLegal),
                 WholePageByPatterns(page, SampleParts, SampleNavigation, SampleLegal));
    }

    void pagesOfRandomPiecesComeOutAsThePatternsMakeThem()
    {
        const QStringList pieces{QStringLiteral("<body class=\"b\">"),
                                 QStringLiteral("<BODY>"),
                                 QStringLiteral("</body>"),
                                 QStringLiteral("</BoDy>"),
                                 QStringLiteral("<head>"),
                                 QStringLiteral("</head>"),
                                 QStringLiteral("<script src=\"js/js_reloader.js\">"),
                                 QStringLiteral("<SCRIPT>"),
                                 QStringLiteral("</script>"),
                                 QStringLiteral(" js_Reloader.JS "),
                                 QStringLiteral(" target="),
                                 QStringLiteral("TARGET=\""),
                                 QStringLiteral("index_home"),
                                 QStringLiteral("INDEX_"),
                                 QStringLiteral("12"),
                                 QStringLiteral("\""),
                                 QStringLiteral("'"),
                                 QStringLiteral(" "),
                                 QStringLiteral("\r\n"),
                                 QStringLiteral("\t"),
                                 QStringLiteral("<"),
                                 QStringLiteral(">"),
                                 QStringLiteral("="),
                                 QStringLiteral("x"),
                                 QStringLiteral("\u017F"),
                                 QStringLiteral("\u212A"),
                                 QStringLiteral("<nav class=\"rechtliches\" aria-label=\"Rechtliches\">"),
                                 QStringLiteral("</nav>"),
                                 QStringLiteral("\n")};
        // The fixed seed makes every generated page, and so any failure, reproducible. The pieces
        // mix cases, quotes, half attributes and case-folding letters so that they combine into
        // tags and targets.
        QRandomGenerator random(20240517);
        for (int round = 0; round < 3000; ++round) {
            QString page;
            // bounded(1, 40) yields 1 to 39 pieces.
            const int count = random.bounded(1, 40);
            for (int i = 0; i < count; ++i)
                page += pieces.at(random.bounded(pieces.size()));
            // every other page in the usual frame of head and body, which the writer walks itself
            if (round % 2 == 0)
                page = QStringLiteral("<html><head>") + page.left(page.size() / 3) +
                       QStringLiteral("</head>\n<body class=\"b\">") + page.mid(page.size() / 3) +
                       QStringLiteral("</body></html>");
            QCOMPARE(WholePage(page, SampleParts, SampleNavigation, SampleLegal),
                     WholePageByPatterns(page, SampleParts, SampleNavigation, SampleLegal));
        }
    }

    // Every page stands alone: no frame, no reloader, and each carries the header with the shop's name, the
    // category navigation and the legal links once; the frame pages are not written at all.
    void everyPageOfTheNewDesignIsWhole()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        const QString folder = GenerateInWholePageDesign(workspace);
        const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
        // A lower bound on the page count catches an export that wrote almost nothing.
        QVERIFY(pages.size() > 50);
        // Neither the frame pages nor the reloader script may exist in the export.
        for (const char* frame : {"index_header.html", "index_left.html", "index_footer.html",
                                  "index_frameleft.html", "js/js_reloader.js"})
            QVERIFY2(!QFile::exists(folder + u'/' + QLatin1String(frame)), frame);
        for (const QString& name : pages) {
            const QString page = ReadTextFile(folder + u'/' + name);
            QVERIFY2(!page.contains(QLatin1String("<iframe")), qPrintable(name));
            QVERIFY2(!page.contains(QLatin1String("js_reloader")), qPrintable(name));
            QVERIFY2(!page.contains(QLatin1String("target=\"index_")), qPrintable(name));
            QVERIFY2(page.contains(
                         QLatin1String("<a class=\"shopname\" href=\"index.html\">Teehaus Lindenblatt</a>")),
                     qPrintable(name));
            QVERIFY2(page.contains(QLatin1String("<nav class=\"kategorien\" aria-label=\"Kategorien\">")),
                     qPrintable(name));
            // Requiring exactly one legal nav catches both missing and duplicated legal links.
            QVERIFY2(page.count(QLatin1String("aria-label=\"Rechtliches\"")) == 1, qPrintable(name));
        }
    }

    // A trader's new shop, empty or made from the demo shop, starts in the design of whole pages; the demo
    // shop itself keeps the framed design it shows.
    void aNewShopStartsInTheNewDesign()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        // Each call opens its own session and reads the design column of that shop's database.
        const auto design = [](const ShopLocation& shop) {
            ShopSession session(shop);
            return QueryValue(session.database(), QStringLiteral("select design from shop")).toString();
        };
        QCOMPARE(design(workspace.addShop(QStringLiteral("Aus der Demo"))), QLatin1String(NewShopDesignName));
        QCOMPARE(design(workspace.addShop(QStringLiteral("Leer"), false)), QLatin1String(NewShopDesignName));
        QCOMPARE(design(workspace.demoShop()), QStringLiteral("!Standard"));
        // Besides the stored design names, ShipsWholePages must tell the two designs apart.
        QVERIFY(ShipsWholePages(QLatin1String(NewShopDesignName)));
        QVERIFY(!ShipsWholePages(QStringLiteral("!Standard")));
    }

    // The navigation opens the branch of the page's category: a subcategory's page shows its siblings and
    // marks itself, a product page opens its category's branch, a page of another branch shows neither.
    void theNavigationOpensTheCurrentBranch_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("branchOpen");
        QTest::addColumn<bool>("current");
        QTest::newRow("the subcategory's own page") << QStringLiteral("s3.html") << true << true;
        QTest::newRow("a product page of the subcategory") << QStringLiteral("a2.html") << true << false;
        QTest::newRow("the start page") << QStringLiteral("index.html") << false << false;
    }

    void theNavigationOpensTheCurrentBranch()
    {
        QFETCH(QString, page);
        QFETCH(bool, branchOpen);
        QFETCH(bool, current);
        // Each row generates the shop anew in a fresh workspace.
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        const QString folder = GenerateInWholePageDesign(workspace);
        const QString text = ReadTextFile(folder + u'/' + page);
        // A link to s3 appears only when its branch is open in the navigation.
        QCOMPARE(text.contains(QLatin1String("<a href=\"s3.html\"")), branchOpen);
        // Only the page s3.html itself may mark that link as the current page.
        QCOMPARE(text.contains(QLatin1String("<a href=\"s3.html\" aria-current=\"page\">")), current);
    }
};

QTEST_GUILESS_MAIN(TestWholePages)
#include "tst_wholepages.moc"
