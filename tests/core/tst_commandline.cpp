/*
 * Tests how ParseCommandLine turns switches into a shop name and number, and into the process-wide
 * flags ShopGivenOnCommandLine, AutoPublish and StartMinimized. It also tests how
 * TakeWorkspaceOption pulls the workspace option out of an argument list. initTestCase creates
 * three shops in a temporary workspace and marks the third as deleted, so the table can reach a
 * registered number, a deleted one and one that was never used. Each row of switches resets the
 * process state before parsing, because the flags outlive a single call.
 */
#include "core/appstate.h"
#include "core/commandline.h"
#include "core/shopregistry.h"
#include "db/shoplifecycle.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QTest>

using namespace velmora;

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switches_data();
    void switches();
    void workspaceOption();

private:
    // Kept for the whole test case so that the shops created in initTestCase stay on disk for
    // every row of switches.
    std::unique_ptr<test::TempWorkspace> m_workspace;
};

void TestCommandLine::initTestCase()
{
    m_workspace = std::make_unique<test::TempWorkspace>();
    test::ScriptedPrompter prompter;
    ShopRegistry& registry = m_workspace->registry();
    // The rows expect creation order to give the numbers: -nr=1 opens "Erster" and -nr=2 opens
    // "Zweiter".
    for (const char* name : {"Erster", "Zweiter", "Dritter"})
        QVERIFY(CreateShop(registry, QString::fromLatin1(name), QString()).isValid());
    // Gives the -nr=3 row a shop that exists but must not be opened.
    QVERIFY(registry.markDeleted(QStringLiteral("Dritter")));
}

void TestCommandLine::switches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shopName");
    QTest::addColumn<int>("shopNumber");
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("autoPublish");
    QTest::addColumn<bool>("minimized");

    // The expected numbers follow three cases: an empty list keeps 0; arguments without a usable
    // positive -nr value give -1; and a positive number whose shop is deleted or unknown gives 0
    // with no name.
    QTest::newRow("no arguments leave the start values")
        << QStringList{} << "" << 0 << false << false << false;
    QTest::newRow("a registered number opens that shop")
        << QStringList{"-nr=2"} << "Zweiter" << 2 << true << false << false;
    QTest::newRow("-start with a valid number publishes")
        << QStringList{"-nr=1", "-start"} << "Erster" << 1 << true << true << false;
    QTest::newRow("-start before the number counts too")
        << QStringList{"-start", "-nr=1"} << "Erster" << 1 << true << true << false;
    QTest::newRow("-start alone has no effect")
        << QStringList{"-start"} << "" << -1 << false << false << false;
    // Zero counts as invalid, like letters or a negative value, and -start does not turn on
    // AutoPublish without a valid shop.
    QTest::newRow("a number 0 is ignored")
        << QStringList{"-nr=0", "-start"} << "" << -1 << false << false << false;
    QTest::newRow("letters are ignored") << QStringList{"-nr=abc"} << "" << -1 << false << false << false;
    QTest::newRow("nothing after the switch is ignored")
        << QStringList{"-nr="} << "" << -1 << false << false << false;
    QTest::newRow("a negative number is ignored")
        << QStringList{"-nr=-2"} << "" << -1 << false << false << false;
    // Even with -start, a deleted shop sets neither ShopGivenOnCommandLine nor AutoPublish, so
    // publishing depends on a shop actually being chosen.
    QTest::newRow("a deleted shop leaves the start dialog")
        << QStringList{"-nr=3", "-start"} << "" << 0 << false << false << false;
    QTest::newRow("a number never registered") << QStringList{"-nr=9"} << "" << 0 << false << false << false;
    QTest::newRow("the switches are case-sensitive")
        << QStringList{"-NR=2"} << "" << -1 << false << false << false;
    // "-startnow" still sets AutoPublish, so -start is matched as a prefix.
    QTest::newRow("more letters after -start still count")
        << QStringList{"-nr=2", "-startnow"} << "Zweiter" << 2 << true << true << false;
    QTest::newRow("-minimize") << QStringList{"-minimize"} << "" << -1 << false << false << true;
    QTest::newRow("all three") << QStringList{"-minimize", "-nr=1", "-start"} << "Erster" << 1 << true << true
                               << true;
}

void TestCommandLine::switches()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shopName);
    QFETCH(int, shopNumber);
    QFETCH(bool, given);
    QFETCH(bool, autoPublish);
    QFETCH(bool, minimized);

    // The flags are process-wide atomics, so without this reset a row would see values left behind
    // by the row before it.
    ResetProcessState();
    ShopRegistry registry;
    const CommandLineShop shop = ParseCommandLine(arguments, registry);
    QCOMPARE(shop.name, shopName);
    QCOMPARE(shop.number, shopNumber);
    QCOMPARE(ShopGivenOnCommandLine.load(), given);
    QCOMPARE(AutoPublish.load(), autoPublish);
    QCOMPARE(StartMinimized.load(), minimized);
    // No row may set FatalStop; input that is ignored is never fatal.
    QVERIFY(!FatalStop);
}

void TestCommandLine::workspaceOption()
{
    QStringList arguments = {QStringLiteral("-nr=1"), QStringLiteral("--workspace"), QStringLiteral("/tmp/a"),
                             QStringLiteral("-start")};
    // The value is returned, and both the option and its value are removed, leaving the other
    // switches in their order.
    QCOMPARE(TakeWorkspaceOption(arguments), QStringLiteral("/tmp/a"));
    QCOMPARE(arguments, (QStringList{QStringLiteral("-nr=1"), QStringLiteral("-start")}));
    // The "=" form is a single entry, so taking it empties the list.
    arguments = {QStringLiteral("--workspace=/tmp/b")};
    QCOMPARE(TakeWorkspaceOption(arguments), QStringLiteral("/tmp/b"));
    QVERIFY(arguments.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
