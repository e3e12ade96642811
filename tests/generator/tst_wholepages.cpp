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
#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

namespace {

/// The demo shop generated in the new shops' design, and its export folder.
QString GenerateInWholePageDesign(test::TempWorkspace& workspace)
{
    ShopSession session(workspace.demoShop());
    QString error;
    if (!session.tree().LoadTree(session.shop().treeFile(), &error))
        qFatal("%s", qPrintable(error));
    RunStatement(session.database(), QStringLiteral("update shop set design=?"),
                 {QLatin1String(NewShopDesignName)});
    SilentProgress progress;
    const GenerationResult result = GenerateShop(session, progress, GenerationOptions{});
    if (!result.success)
        qFatal("%s", qPrintable(result.error));
    return session.shop().exportFolder();
}

} // namespace

class TestWholePages : public QObject
{
    Q_OBJECT

private slots:
    // Every page stands alone: no frame, no reloader, and each carries the header with the shop's name, the
    // category navigation and the legal links once; the frame pages are not written at all.
    void everyPageOfTheNewDesignIsWhole()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        const QString folder = GenerateInWholePageDesign(workspace);
        const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(pages.size() > 50);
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
            QVERIFY2(page.count(QLatin1String("aria-label=\"Rechtliches\"")) == 1, qPrintable(name));
        }
    }

    // A trader's new shop, empty or made from the demo shop, starts in the design of whole pages; the demo
    // shop itself keeps the framed design it shows.
    void aNewShopStartsInTheNewDesign()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        const auto design = [](const ShopLocation& shop) {
            ShopSession session(shop);
            return QueryValue(session.database(), QStringLiteral("select design from shop")).toString();
        };
        QCOMPARE(design(workspace.addShop(QStringLiteral("Aus der Demo"))), QLatin1String(NewShopDesignName));
        QCOMPARE(design(workspace.addShop(QStringLiteral("Leer"), false)), QLatin1String(NewShopDesignName));
        QCOMPARE(design(workspace.demoShop()), QStringLiteral("!Standard"));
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
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        const QString folder = GenerateInWholePageDesign(workspace);
        const QString text = ReadTextFile(folder + u'/' + page);
        QCOMPARE(text.contains(QLatin1String("<a href=\"s3.html\"")), branchOpen);
        QCOMPARE(text.contains(QLatin1String("<a href=\"s3.html\" aria-current=\"page\">")), current);
    }
};

QTEST_GUILESS_MAIN(TestWholePages)
#include "tst_wholepages.moc"
