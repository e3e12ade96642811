/*
 * Tests link ordering in three layers: moving entries inside an in-memory list, loading and
 * writing that order against a temporary shop database, and the confirmation flow for saving shop
 * options into the category tree. The Entries and Names helpers turn a comma-separated string into
 * numbered entries and back, so each list check is one string comparison. The database test
 * changes sort values with SQL first, so loading, moving and writing each produce an order that
 * can be seen.
 */
#include "commands/linkordering.h"
#include "commands/shopoptions.h"

#include "db/shopdatabase.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QtTest>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

// Ids are taken from the list size before each append, so "A,B,C" gives {1,A}, {2,B}, {3,C}.
QList<LinkOrderEntry> Entries(const QString& names)
{
    QList<LinkOrderEntry> list;
    for (const QString& name : names.split(u','))
        list.append({static_cast<int>(list.size()) + 1, name});
    return list;
}

// Only the texts are joined and the ids are dropped, so two lists compare equal when their names
// stand in the same order.
QString Names(const QList<LinkOrderEntry>& list)
{
    QStringList names;
    for (const LinkOrderEntry& entry : list)
        names.append(entry.text);
    return names.join(u',');
}

} // namespace

class TestLinkOrdering : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a source index, a target index and the expected order of A,B,C. A forward
    // drop puts the entry behind its target; a backward drop puts it before.
    void dragAndDrop_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QString>("order");
        QTest::newRow("the first dropped on the second goes behind it") << 0 << 1 << "B,A,C";
        QTest::newRow("the third dropped on the first goes before it") << 2 << 0 << "C,A,B";
        QTest::newRow("dropped on the last entry it becomes the last") << 0 << 2 << "B,C,A";
        QTest::newRow("dropped on itself nothing moves") << 1 << 1 << "A,B,C";
    }
    void dragAndDrop()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QString, order);
        QList<LinkOrderEntry> list = Entries(QStringLiteral("A,B,C"));
        DropLinkEntry(list, from, onto);
        QCOMPARE(Names(list), order);
    }

    // MoveLinkEntry returns the index the entry ends at. With true the entry moves towards the
    // front, and at either end the index comes back unchanged and the list stays as it was.
    void buttonsStopAtTheEnds()
    {
        QList<LinkOrderEntry> list = Entries(QStringLiteral("A,B,C"));
        QCOMPARE(MoveLinkEntry(list, 0, true), 0);
        QCOMPARE(MoveLinkEntry(list, 2, false), 2);
        QCOMPARE(Names(list), QStringLiteral("A,B,C"));
        QCOMPARE(MoveLinkEntry(list, 2, true), 1);
        QCOMPARE(Names(list), QStringLiteral("A,C,B"));
    }

    void writingRenumbersWithoutGapsAndLeavesHiddenLinks()
    {
        TempWorkspace workspace;
        const ShopLocation shop = workspace.addShop(QStringLiteral("Teststube"));
        const QSqlDatabase db = OpenShopDatabase(shop.dbFolder());
        // Every visible link gets posi 2 and sort value 7, then id 3 gets a lower value so it must
        // come first. Hidden id 2 gets 77 so the test can check that writing leaves it alone.
        RunSqlScript(db, QStringLiteral("update link set posi=2, sort_tree_oben=7 where kennung<10;"
                                        "update link set sort_tree_oben=3 where id=3;"
                                        "update link set sichtbar=false, sort_tree_oben=77 where id=2"));
        LinkOrder order = LoadLinkOrder(db);
        // The posi 2 rows land in order[1], so the neighbouring groups stay empty.
        QVERIFY(order[0].isEmpty());
        QVERIFY(order[2].isEmpty());
        QCOMPARE(order[1].first().id, 3); // the lowest sort value leads
        QVERIFY(!order[1].contains(LinkOrderEntry{2, {}}));
        // Moving the last entry one place up makes the written order differ from the loaded one.
        MoveLinkEntry(order[1], order[1].size() - 1, true);
        WriteLinkOrder(db, order);

        // Visible rows are read back sorted by their new value. The loop checks that the values
        // run 0, 1, 2… without gaps and that the ids follow the in-memory order.
        QSqlQuery query = RunStatement(
            db, QStringLiteral(
                    "select id, sort_tree_oben from link where sichtbar=true and kennung<10 order by 2"));
        QList<int> ids;
        for (int expected = 0; query.next(); ++expected) {
            QCOMPARE(query.value(1).toInt(), expected);
            ids.append(query.value(0).toInt());
        }
        QCOMPARE(ids.size(), order[1].size());
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(ids.at(i), order[1].at(i).id);
        QCOMPARE(QueryValue(db, QStringLiteral("select sort_tree_oben from link where id=2")).toInt(), 77);
        // Loading again must give exactly the order that was written.
        QCOMPARE(LoadLinkOrder(db), order);
    }

    // The four queued answers are used in call order: false, No, Cancel, true. Only the last call
    // saves, so the tree's options must stay as they were until then.
    void shopOptionsGoIntoTheRootNodeOnlyWhenConfirmed()
    {
        TempWorkspace workspace;
        const ShopLocation shop = workspace.addShop(QStringLiteral("Teststube"));
        CategoryTree tree;
        QString error;
        QVERIFY2(tree.LoadTree(shop.treeFile(), &error), qPrintable(error));
        // Non-default options are set first so that saving the defaults has a visible effect.
        tree.setShopOptions(ShopOptions::FromText(QStringLiteral("1;1;1;0;0;0;0;1;1;1")));
        const QString before = tree.shopOptions().toText();
        ShopOptions defaults = ShopOptions::FromText(ShopOptions::DefaultText());
        QVERIFY(IsDefaultShopOptions(defaults));
        ScriptedPrompter prompter;
        prompter.answer(false).answer(Answer::No).answer(Answer::Cancel).answer(true);
        QCOMPARE(SaveShopOptionsAsked(tree, defaults, true, false), OptionsSaveResult::Stay);
        QCOMPARE(SaveShopOptionsAsked(tree, defaults, true, true), OptionsSaveResult::Discarded);
        QCOMPARE(SaveShopOptionsAsked(tree, defaults, true, true), OptionsSaveResult::Stay);
        QCOMPARE(tree.shopOptions().toText(), before);
        QCOMPARE(SaveShopOptionsAsked(tree, defaults, true, false), OptionsSaveResult::Saved);
        // After the confirmed save the tree holds this text in place of the one set at the start.
        QCOMPARE(tree.shopOptions().toText(), QStringLiteral("0;0;0;1;1;1;1;0;0;0"));
        QCOMPARE(prompter.lastText(), QStringLiteral("Aktuelle Änderungen übernehmen?"));
    }
};

QTEST_GUILESS_MAIN(TestLinkOrdering)
#include "tst_linkordering.moc"
