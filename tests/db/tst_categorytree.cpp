/*
 * Tests for the category tree model and for the commands that add and delete categories. Before
 * every slot, init writes a small tree in the old 16-column form to a temporary file and loads it,
 * so each test starts from the same freshly normalised tree. Node and TreeFile build the JSON tree
 * file format used for this and for the bad-file and fixed-node cases. The last two tests also
 * open a demo shop through DemoShopFixture, whose prompts are answered in order by a
 * ScriptedPrompter.
 */
#include "dbfixture.h"

#include "commands/categorycommands.h"
#include "db/categorytree.h"
#include "support/scriptedprompter.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace velmora;
using namespace velmora::test;

namespace {

// The id goes into the Id column and 'scratch' into the Scratch column, so a load can be checked
// for clearing it. The children key is written only when there are children.
QJsonObject Node(const QString& text, int columnCount, const QString& id, const QJsonArray& children = {})
{
    QJsonArray columns;
    for (int i = 0; i < columnCount; ++i)
        columns.append(i == NodeColumn::Id        ? id
                       : i == NodeColumn::Scratch ? QStringLiteral("scratch")
                                                  : QString());
    QJsonObject node{{QStringLiteral("text"), text}, {QStringLiteral("columns"), columns}};
    if (!children.isEmpty())
        node[QStringLiteral("children")] = children;
    return node;
}

// The version defaults to 1. A higher value, such as 7 in the bad-file rows, is expected to be
// refused as coming from a newer version.
QByteArray TreeFile(const QJsonArray& nodes, int version = 1)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), QStringLiteral("velmora-tree")},
                                     {QStringLiteral("version"), version},
                                     {QStringLiteral("nodes"), nodes}})
        .toJson();
}

/// Produkte > (Startseite > Angebote), (Kategorien > Tee > (Grün, Schwarz), Kaffee), then Papierkorb.
QByteArray OldTree()
{
    // Nodes carry 16 columns here, and loading is expected to widen them to 20. The categories
    // node has id '0' and the last top-level node is named 'Papierkorb', both of which the load
    // test expects to be rewritten.
    const QJsonArray tea{Node(QStringLiteral("Grün"), 16, QStringLiteral("4")),
                         Node(QStringLiteral("Schwarz"), 16, QStringLiteral("5"))};
    const QJsonArray categories{Node(QStringLiteral("Tee"), 16, QStringLiteral("3"), tea),
                                Node(QStringLiteral("Kaffee"), 16, QStringLiteral("6"))};
    const QJsonArray home{Node(QStringLiteral("Angebote"), 16, QStringLiteral("7"))};
    const QJsonArray top{Node(QStringLiteral("Start"), 16, QStringLiteral("2"), home),
                         Node(QStringLiteral("Kategorien"), 16, QStringLiteral("0"), categories)};
    return TreeFile({Node(QStringLiteral("Produkte"), 16, QString(), top),
                     Node(QStringLiteral("Papierkorb"), 16, QStringLiteral("9"))});
}

// A QVERIFY failure inside this void helper returns only from the helper; the calling test goes on
// but is marked failed.
void Write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives an empty array when the file cannot be opened.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstCategoryTree : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    // One tree is kept for the whole object and reloaded by init before each slot, so changes made
    // by one test do not reach the next.
    CategoryTree m_tree;

    CategoryNode* byText(const char* text) const { return m_tree.findByText(QString::fromUtf8(text)); }

private slots:
    void init()
    {
        // The temporary folder lives as long as the test object; init rewrites the file each time,
        // replacing anything a previous slot saved.
        m_file = m_dir.filePath(QStringLiteral("Tree.dat"));
        Write(m_file, OldTree());
        QString error;
        QVERIFY2(m_tree.LoadTree(m_file, &error), qPrintable(error));
    }

    void anOldTreeIsNormalisedOnLoad()
    {
        for (const CategoryNode* node : m_tree.allNodes()) {
            // Every node is expected to come out with 20 columns, its Target filled with
            // 'index_home' and its Scratch cleared.
            QCOMPARE(node->columns.size(), 20);
            QCOMPARE(node->column(NodeColumn::Target), QStringLiteral("index_home"));
            QVERIFY(node->column(NodeColumn::Scratch).isEmpty());
        }
        // The pool is found as the second top-level node and gets id '-3'. The old categories id
        // '0' becomes '-1'.
        QCOMPARE(m_tree.poolNode(), m_tree.topLevelNode(1));
        QCOMPARE(m_tree.poolNode()->id(), QStringLiteral("-3"));
        QCOMPARE(m_tree.categoriesNode()->id(), QStringLiteral("-1"));
        // The root's Shown column is expected to hold ten flags, which must agree with the four
        // set and six cleared options checked through shopOptions.
        QCOMPARE(m_tree.root()->column(NodeColumn::Shown), QStringLiteral("0;0;0;1;1;1;1;0;0;0"));
        const ShopOptions options = m_tree.shopOptions();
        QVERIFY(options.bSearchNoDouble && options.bPriorKategorie && options.bPriorProdukt &&
                options.bTreeAutomatik);
        QVERIFY(!options.bSearchKategorie && !options.bSearchLink && !options.bSearchExtern &&
                !options.bTreeBranch && !options.bSearchBestellNr && !options.bSearchArtikelNr);

        // Saving and reloading must give identical JSON, and the pool is written under its new
        // name 'Datenpuffer', not 'Papierkorb'.
        QVERIFY(m_tree.SaveTree(m_file, nullptr));
        CategoryTree reloaded;
        QVERIFY(reloaded.LoadTree(m_file, nullptr));
        QVERIFY(reloaded.findByText(QStringLiteral("Datenpuffer")));
        QVERIFY(!reloaded.findByText(QStringLiteral("Papierkorb")));
        QCOMPARE(reloaded.toJson(), m_tree.toJson());
    }

    void aBadFileIsReportedAndNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text that is not JSON")
            << QByteArray("Produkte;Kategorien")
            << QStringLiteral(
                   "beschädigt und kann nicht geladen werden!\n\nEin Wert ist ungültig (bei Zeichen 1).");
        // Cutting the file at 300 bytes leaves JSON that breaks off in the middle.
        QTest::newRow("a file cut short") << OldTree().left(300) << QStringLiteral("beschädigt");
        QTest::newRow("JSON of another kind")
            << QByteArray("{\"nodes\": []}") << QStringLiteral("beschädigt");
        QTest::newRow("a tree from a newer version")
            << TreeFile({Node(QStringLiteral("Produkte"), 20, QString())}, 7) << QStringLiteral("neueren");
    }

    void aBadFileIsReportedAndNeverOverwritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        Write(m_file, content);
        QString error;
        QVERIFY(!m_tree.LoadTree(m_file, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        // A failed load leaves the tree empty. Saving that empty tree succeeds yet must leave the
        // damaged file byte for byte as it was.
        QVERIFY(m_tree.isEmpty());
        QVERIFY(m_tree.SaveTree(m_file, nullptr));
        QCOMPARE(ReadAll(m_file), content);
    }

    void nodeKindsBranchesAndIds()
    {
        // nodeAt counts in display order: 0 is the root and 1 the home node, which is recognised
        // even though it is named 'Start' here.
        QCOMPARE(m_tree.kindOf(m_tree.nodeAt(0)), NodeKind::Root);
        QCOMPARE(m_tree.kindOf(m_tree.nodeAt(1)), NodeKind::Home);
        QCOMPARE(m_tree.kindOf(byText("Angebote")), NodeKind::Category);
        QCOMPARE(m_tree.kindOf(byText("Kategorien")), NodeKind::Categories);
        QCOMPARE(m_tree.kindOf(byText("Datenpuffer")), NodeKind::Pool);
        // branchOf is expected to name the level-1 ancestor, so 'Grün', two levels below
        // 'Kategorien', gives 'Kategorien'.
        QCOMPARE(CategoryTree::branchOf(byText("Grün")), QStringLiteral("Kategorien"));
        QVERIFY(m_tree.isInCategoryBranch(byText("Start")));
        QVERIFY(!m_tree.isInCategoryBranch(byText("Kategorien")));
        // The ids below 'Tee' come in tree order, starting with 'Tee' itself.
        QCOMPARE(m_tree.categoryIdsBelow(byText("Tee")), (QStringList{"3", "4", "5"}));
        // A sub-category in the Kategorien branch may take children, but 'Angebote' under the home
        // node may not.
        QVERIFY(m_tree.canAddSubCategory(byText("Grün")));
        QVERIFY(!m_tree.canAddSubCategory(byText("Angebote")));
        QVERIFY(!m_tree.canDelete(byText("Start")) && m_tree.canRename(byText("Angebote")));
        QVERIFY(!m_tree.canRename(byText("Kategorien")));
    }

    void dropRules_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("a main category onto one of its own sub-categories") << "Tee"
                                                                            << "Grün" << false;
        QTest::newRow("from the home branch into the Kategorien branch") << "Angebote"
                                                                         << "Kaffee" << false;
        QTest::newRow("onto a level-1 node") << "Kaffee"
                                             << "Kategorien" << false;
        QTest::newRow("onto the node whose last child it is") << "Schwarz"
                                                              << "Tee" << false;
        QTest::newRow("a level-1 node cannot be dragged") << "Kategorien"
                                                          << "Tee" << false;
        QTest::newRow("a sub-category onto another main category") << "Grün"
                                                                   << "Kaffee" << true;
        QTest::newRow("a main category onto its sibling") << "Kaffee"
                                                          << "Tee" << true;
    }

    void dropRules()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(bool, allowed);
        QCOMPARE(m_tree.canDrop(m_tree.findByText(dragged), m_tree.findByText(target)), allowed);
    }

    void movesFollowTheDropRules_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QString>("layout");
        // In these rows the starting layout below 'Kategorien' is 'Tee(Grün,Schwarz),Kaffee'.
        QTest::newRow("with Ctrl the node becomes the first child")
            << "Kaffee"
            << "Tee" << true << "Tee(Kaffee,Grün,Schwarz)";
        // 'Kaffee' is the last child of 'Kategorien', so 'Grün' moves up a level and becomes the
        // last child there.
        QTest::newRow("onto a last child it becomes the last child of that parent")
            << "Grün"
            << "Kaffee" << false << "Tee(Schwarz),Kaffee,Grün";
        // 'Kaffee' directly follows 'Tee', so dropping 'Tee' onto it swaps their order.
        QTest::newRow("onto the next sibling the two swap")
            << "Tee"
            << "Kaffee" << false << "Kaffee,Tee(Grün,Schwarz)";
        QTest::newRow("otherwise in front of the target") << "Kaffee"
                                                          << "Grün" << false << "Tee(Kaffee,Grün,Schwarz)";
    }

    void movesFollowTheDropRules()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(bool, ctrl);
        QFETCH(QString, layout);
        // The tester watches the model signals sent during the move and reports any inconsistency
        // as a test failure.
        QAbstractItemModelTester tester(&m_tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(m_tree.moveNode(m_tree.findByText(dragged), m_tree.findByText(target), ctrl));
        // A std::function is used so the lambda can call itself. It writes each child as its text,
        // with '(' children ')' appended when it has any, and joins siblings with commas.
        const std::function<QString(const CategoryNode*)> describe = [&](const CategoryNode* parent) {
            QStringList parts;
            for (const auto& child : parent->children)
                parts << child->text +
                             (child->children.empty() ? QString() : u'(' + describe(child.get()) + u')');
            return parts.join(u',');
        };
        QCOMPARE(describe(m_tree.categoriesNode()), layout);
    }

    void previewIsOfferedForShownCategoriesWithContent()
    {
        CategoryNode* tea = byText("Tee");
        CategoryNode* green = byText("Grün");
        for (CategoryNode* node : {tea, green})
            m_tree.setNodeColumn(node, NodeColumn::Shown, QStringLiteral("Y"));
        // A shown 'Grün' without a heading is previewable only when the second argument is true.
        // Giving it a heading makes it previewable either way.
        QVERIFY(!m_tree.canPreviewCategory(green, false));
        QVERIFY(m_tree.canPreviewCategory(green, true));
        m_tree.setNodeColumn(green, NodeColumn::Heading, QStringLiteral("Grüner Tee"));
        QVERIFY(m_tree.canPreviewCategory(green, false));
        // Once the parent 'Tee' is no longer shown, 'Grün' cannot be previewed at all.
        m_tree.setNodeColumn(tea, NodeColumn::Shown, QString());
        QVERIFY(!m_tree.canPreviewCategory(green, true));
        QVERIFY(!m_tree.canPreviewCategory(byText("Start"), true));
    }

    void fixedNodesAreFoundByPlaceNotByText()
    {
        // Categories named like every fixed node, one of them below the home node, where it comes first in
        // display order.
        const QJsonArray named{Node(QStringLiteral("Produkte"), 20, QStringLiteral("11")),
                               Node(QStringLiteral("Kategorien"), 20, QStringLiteral("12")),
                               Node(QStringLiteral("Datenpuffer"), 20, QStringLiteral("13"))};
        const QJsonArray home{Node(QStringLiteral("Kategorien"), 20, QStringLiteral("14"))};
        const QJsonArray top{Node(QStringLiteral("Startseite"), 20, QStringLiteral("-2"), home),
                             Node(QStringLiteral("Kategorien"), 20, QStringLiteral("-1"), named)};
        Write(m_file, TreeFile({Node(QStringLiteral("Produkte"), 20, QString(), top),
                                Node(QStringLiteral("Datenpuffer"), 20, QStringLiteral("-3"))}));
        // The second pass checks that fixed nodes are still found by their place after the tree
        // has been saved and reloaded.
        for (int load = 0; load < 2; ++load) { // and again after saving
            QVERIFY(m_tree.LoadTree(m_file, nullptr));
            // The categories node must be the root's second child, not the node named 'Kategorien'
            // under the home node.
            QCOMPARE(m_tree.categoriesNode(), m_tree.root()->children.at(1).get());
            QCOMPARE(m_tree.poolNode(), m_tree.topLevelNode(1));
            const QStringList ids{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                  QStringLiteral("14")};
            // Each decoy named like a fixed node must remain a plain category.
            for (const QString& id : ids) {
                QVERIFY(m_tree.findById(id));
                QCOMPARE(m_tree.kindOf(m_tree.findById(id)), NodeKind::Category);
            }
            QVERIFY(m_tree.SaveTree(m_file, nullptr));
        }
    }

    void reservedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reserved");
        // Names are compared ignoring case and surrounding blanks, but the whole name must match.
        QTest::newRow("the all-products node") << "Produkte" << true;
        QTest::newRow("the categories node in other capitals") << "KATEGORIEN" << true;
        QTest::newRow("the pool node with blanks around it") << " Datenpuffer " << true;
        QTest::newRow("the usual name of the home node") << "Startseite" << true;
        // 'Start' is reserved only because this tree's home node carries that name.
        QTest::newRow("the name this tree gives its home node") << "Start" << true;
        QTest::newRow("the old name of the pool node") << "Papierkorb" << false;
        QTest::newRow("a fixed node's name with more after it") << "Kategorien 2" << false;
    }

    void reservedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, reserved);
        QCOMPARE(m_tree.isFixedNodeName(name), reserved);
    }

    void newCategoriesAskForAValidName()
    {
        DemoShopFixture shop;
        ScriptedPrompter prompter;
        // The answers are tried in order: an empty name, a name with quotes, a fixed node's name
        // in lower case, then a valid name. Each rejected answer yields one information message.
        prompter.answerText(QString())
            .answerText(QStringLiteral("Tee \"grün\""))
            .answerText(QStringLiteral("datenpuffer"))
            .answerText(QStringLiteral("Grüntee"));
        // The new category is expected to take the id stored in the indexer table plus one.
        const int nextId = QueryValue(shop.db(), QStringLiteral("select id from indexer")).toInt() + 1;
        CategoryNode* added = NewSubCategory(m_tree, *shop.stores, byText("Tee"));
        QVERIFY(added);
        QCOMPARE(added->text, QStringLiteral("Grüntee"));
        QCOMPARE(added->id(), QString::number(nextId));
        // A new category gets all 20 columns filled with fixed defaults, with its id in the Id
        // column.
        QCOMPARE(added->columns, (QStringList{"Y", "",           "", "",  QString::number(nextId),
                                              "1", "0",          "", "1", "",
                                              "",  "right",      "", "",  "",
                                              "",  "index_home", "", "",  ""}));
        QStringList messages;
        for (const ScriptedPrompter::Record& record : prompter.records()) {
            if (record.kind == QLatin1String("information"))
                messages << record.text;
        }
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages.at(0), QStringLiteral("Geben Sie einen Kategorienamen an!"));
        QVERIFY(messages.at(1).startsWith(QStringLiteral("Kategoriename unzulässig!")));
        QCOMPARE(messages.at(2),
                 QStringLiteral("Kategoriename unzulässig!\n\n'datenpuffer' ist der Name eines festen "
                                "Knotens des Kategoriebaums."));
        // All four answers must have been used, so the command asked for the name exactly four
        // times.
        QVERIFY(prompter.scriptUsedUp());
    }

    void deletingAMainCategoryDropsTheAssignmentsOfItsSubtree()
    {
        DemoShopFixture shop;
        ScriptedPrompter prompter;
        CategoryTree tree;
        // The demo shop's tree is loaded here, so the ids refer to that shop's categories rather
        // than to the tree set up by init.
        QVERIFY(tree.LoadTree(shop.shopFolder + QStringLiteral("/Tree.dat"), nullptr));
        CategoryNode* tea = tree.findById(QStringLiteral("2"));
        const int products = shop.count(QStringLiteral("select count(*) from produkt"));
        // Counts the assignments outside ids 2 to 5. After deleting 'Tee', exactly these are
        // expected to remain, so every assignment of ids 2 to 5 must go.
        const int elsewhere =
            shop.count(QStringLiteral("select count(*) from zuordnung where kategorie_id not in "
                                      "(2,3,4,5)"));
        // Answers yes to the confirmation prompt; its text must name the category and its
        // sub-categories.
        prompter.answer(true);
        QVERIFY(DeleteCategory(tree, *shop.stores, tea));
        QVERIFY(prompter.lastText().contains(QStringLiteral("Kategorie 'Tee' und alle Unterkategorien")));
        QVERIFY(!tree.findById(QStringLiteral("3")));
        QCOMPARE(shop.count(QStringLiteral("select count(*) from zuordnung")), elsewhere);
        // Deleting categories removes only assignments; the products themselves stay.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from produkt")), products);
    }
};

QTEST_GUILESS_MAIN(TstCategoryTree)
#include "tst_categorytree.moc"
