/*
 * Drives the shop explorer window through its actions, menus, category tree and product grid, and
 * checks that commands, prompts and lists respond as expected. Each test builds an Explorer
 * fixture. It creates a temporary workspace, opens a MainWindow on the shop "Teststube" and looks
 * up the tree view and grid by object name. Answers to the window's questions are queued on the
 * fixture's ScriptedPrompter before the action that asks, and its recorded captions and texts are
 * compared afterwards. Modal selectors are driven by callbacks registered through WhenModal, or a
 * zero-delay timer, before the triggering action. Tree drops are simulated by sending enter, move
 * and drop events straight to the tree's viewport.
 */
#include "core/appstate.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"
#include "design/shopsession.h"
#include "ui/shell/explorerviews.h"
#include "ui/shell/mainwindow.h"
#include "ui/uiresources.h"
#include "ui/widgets/textinputdialog.h"

#include "support/modaldialogs.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// A workspace with the shop "Teststube" copied from the demo shop (and any further shops), opened in the
/// main window.
struct Explorer
{
    // Extra shops are added before "Teststube", so tests that rename or delete shops find them in
    // the registry; the window opens on the location returned for "Teststube".
    explicit Explorer(const QStringList& otherShops = {})
    {
        for (const QString& name : otherShops)
            workspace.addShop(name);
        const ShopLocation shop = workspace.addShop(QStringLiteral("Teststube"));
        // The window keeps the workspace's registry, so the workspace member must outlive it;
        // member order below ensures that.
        window = std::make_unique<MainWindow>(workspace.registry(), shop);
        window->show();
        // findChild returns nullptr when no child has that object name, and the tests dereference
        // tree and grid without checking, so these names must match the window's widgets exactly.
        tree = window->findChild<CategoryTreeView*>(QStringLiteral("Tree"));
        grid = window->findChild<QTableView*>(QStringLiteral("Grid"));
    }

    // Reads the name from the window's session; after the open shop is deleted this is expected to
    // be empty.
    QString shopName() const { return window->session().shop().name; }
    QStringList shops() { return workspace.registry().shops(); }
    // Looks an action up by object name; callers call methods on the result directly, so a
    // misspelled name crashes rather than fails.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    CategoryNode* node(const char* text) const
    {
        // Finds a node by its display text; after a category is deleted the lookup is expected to
        // yield null, which categoryCommands checks.
        return window->categoryTree()->findByText(QString::fromUtf8(text));
    }
    // Selection goes through the window rather than the view, so the list reload and filter reset
    // happen as on a user click.
    void select(const char* text) const { window->SelectNode(node(text)); }
    // Counts rows of the model the grid shows, so an active filter text reduces the count.
    int rows() const { return grid->model()->rowCount(); }
    // Column 1 holds the article number, column 0 the product id used in drag payloads.
    QString artikelNr(int row) const { return grid->model()->index(row, 1).data().toString(); }
    QStringList artikelNrs() const
    {
        QStringList numbers;
        for (int row = 0; row < rows(); ++row)
            numbers << artikelNr(row);
        return numbers;
    }
    QString productId(int row) const { return grid->model()->index(row, 0).data().toString(); }
    // Replaces the selection with whole rows. The first listed number, not the lowest, becomes the
    // current row, so callers always pass at least one row.
    void selectRows(std::initializer_list<int> rowList) const
    {
        QItemSelectionModel* selection = grid->selectionModel();
        selection->clearSelection();
        for (int row : rowList)
            selection->select(grid->model()->index(row, 1),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without touching the rows just selected; the
        // single-product command texts are built from this current row.
        selection->setCurrentIndex(grid->model()->index(*rowList.begin(), 1), QItemSelectionModel::NoUpdate);
    }
    QStringList menuEntries(const char* menu) const
    {
        QStringList names;
        // The menu is found by object name and dereferenced directly; separators are skipped so
        // lists compare only real commands.
        for (const QAction* entry : window->findChild<QMenu*>(QLatin1String(menu))->actions()) {
            if (!entry->isSeparator())
                names << entry->objectName();
        }
        return names;
    }
    /// Drags the data over the node and drops it; true when the tree accepted the drop.
    bool drop(QMimeData* data, const CategoryNode* target,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The node's model index gives the point to drop on; the target must exist in the tree.
        const QModelIndex index = window->categoryTree()->indexOf(target);
        // Scrolling first gives the item an on-screen rectangle; otherwise its centre could lie
        // outside the viewport and hit nothing.
        tree->scrollTo(index);
        const QPointF position = tree->visualRect(index).center();
        // move and drop events go to the widget that accepted the enter event
        QDragEnterEvent enter(position.toPoint(), Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                              modifiers);
        // Move and Link are both offered, and the caller's modifiers travel with every event, so
        // Ctrl drops reach the tree the same way.
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(position.toPoint(), Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                            modifiers);
        QApplication::sendEvent(tree->viewport(), &move);
        QDropEvent dropped(position, Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(tree->viewport(), &dropped);
        // The enter event's acceptance is not checked; a drop counts only when the tree accepts
        // both the move over the node and the drop itself.
        return move.isAccepted() && dropped.isAccepted();
    }
    bool dropCategory(const char* dragged, const char* target,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QMimeData data;
        // The category payload is the dragged node's absolute index in the tree, written as
        // decimal text.
        data.setData(QLatin1String(CategoryMimeType),
                     QByteArray::number(window->categoryTree()->absoluteIndexOf(node(dragged))));
        return drop(&data, node(target), modifiers);
    }
    QStringList childTexts(const char* parent) const
    {
        QStringList texts;
        // Texts come in the parent's child order, which the drag tests use to check where a node
        // landed.
        for (const auto& child : node(parent)->children)
            texts << child->text;
        return texts;
    }

    // Members are destroyed in reverse order, so the window goes first, then the prompter, then
    // the temporary workspace it was opened on.
    TempWorkspace workspace;
    // Declared before the window, so it exists for the window's whole lifetime; tests queue
    // answers on it before triggering anything that asks.
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    // Both views belong to the window; these are plain lookups that stay valid while the window
    // lives.
    CategoryTreeView* tree = nullptr;
    QTableView* grid = nullptr;
};

// Picks the shop by exact name in a selector dialog and confirms it with OK. When no item matches,
// QVERIFY fails the test and returns from this helper only.
void ChooseShop(QWidget* selector, const QString& name)
{
    auto* list = selector->findChild<QListWidget*>(QStringLiteral("ShopListBox"));
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    list->setCurrentItem(items.first());
    selector->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
}

} // namespace

// QtTest runs these slots in declaration order, each test with a fresh Explorer, so no test
// depends on what an earlier one changed.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so the window's resources are available when the first
    // MainWindow is built.
    void initTestCase() { InitUiResources(); }
    void opensTheShopOnTheAllProductsNode();
    void selectingNodesLoadsListsAndClearsTheFilter();
    void sortIndicatorsFollowTheNode();
    void commandStatesFollowTheSelection();
    void cutAndPasteProducts();
    void unlinkAndDeleteProducts();
    void datenpufferCommands();
    void categoryCommands();
    void linkAndCategoryEditorsOpenFromTheirCommands();
    void categoryDragRules();
    void productRowsDroppedOnNodes();
    void commandsRefuseWhileAnotherRuns();
    void renameShop();
    void deleteShops();
    void openDemoShop();
    void shopInformationKey();
    void closingSavesTreeAndPlacement();
    void editStringDialogRefusesEmptyText();
    void changeDesign();
};

void TestMainWindow::opensTheShopOnTheAllProductsNode()
{
    Explorer e;
    // The title is a fixed prefix, two spaces and the shop name in brackets; with no shop open the
    // bracket part is dropped, as deleteShops checks.
    QCOMPARE(e.window->windowTitle(), QStringLiteral("www.velmora.de V2.11  [Teststube]"));
    QVERIFY(e.window->findChild<QSplitter*>(QStringLiteral("Splitter"))->isVisible());
    QCOMPARE(e.window->SelectedNode(), e.window->categoryTree()->root());
    // The copied shop holds 32 products, the figure the other tests start from.
    QCOMPARE(e.rows(), 32);
    QCOMPARE(e.window->findChild<QLabel*>(QStringLiteral("StatusNode"))->text(), QStringLiteral(" Produkte"));
    QVERIFY(e.window->findChild<QLabel*>(QStringLiteral("StatusDesign"))
                ->text()
                .startsWith(QStringLiteral(" Design: ")));
    // The grid status reports the current row counted from 1 against the total, here row 0 of 32.
    QCOMPARE(e.window->findChild<QLabel*>(QStringLiteral("DBGridStatus"))->text(),
             QStringLiteral("Produkt 1 von 32 "));
    // the list comes sorted by article number, as the node's column asks, and starts on its first row
    QCOMPARE(e.grid->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(e.artikelNr(0), QStringLiteral("G-1001"));
    QCOMPARE(e.grid->currentIndex().row(), 0);
    // G-1001 is linked to the home node and to "Geschenksets"
    auto* inCat = e.window->findChild<QListWidget*>(QStringLiteral("InCatList"));
    QCOMPARE(inCat->count(), 2);
    QCOMPARE(inCat->item(0)->text(), QStringLiteral("  Startseite"));
    QCOMPARE(inCat->item(1)->text(), QStringLiteral("  Geschenksets"));
    // Making the second entry current before the double-click signal lets the window jump to that
    // entry's category.
    inCat->setCurrentRow(1);
    emit inCat->itemDoubleClicked(inCat->item(1));
    QCOMPARE(e.window->SelectedNode(), e.node("Geschenksets"));

    e.select("Schwarzer Tee");
    // T-1005 is located by its article number rather than a fixed row, since row order follows the
    // node's sort.
    const int inactive = e.artikelNrs().indexOf(QStringLiteral("T-1005"));
    const QModelIndex aktiv = e.grid->model()->index(inactive, 5);
    QCOMPARE(e.grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Aktiv"));
    QCOMPARE(aktiv.data().toString(), QStringLiteral("Nein"));
    // Inactive products are drawn with a reddish foreground; only the red component is checked,
    // against a threshold of 150.
    QCOMPARE(aktiv.data(Qt::ForegroundRole).value<QBrush>().color().red() > 150, true);
    QCOMPARE(e.grid->model()->index(0, 5).data().toString(), QStringLiteral("Ja"));
    // Dates are shown as day.month.year with two-digit day and month.
    QCOMPARE(e.grid->model()->index(0, 3).data().toString(), QStringLiteral("02.05.2024"));
}

void TestMainWindow::selectingNodesLoadsListsAndClearsTheFilter()
{
    Explorer e;
    // Each modelReset of the product model counts as one list reload, so the spy measures reloads.
    QSignalSpy reloads(e.window->stores().products.productModel(), &QAbstractItemModel::modelReset);
    e.select("Schwarzer Tee");
    QCOMPARE(e.rows(), 5);
    // The count after the first selection is the baseline for the checks that follow.
    const qsizetype loaded = reloads.size();
    QVERIFY(loaded > 0);

    auto* filter = e.window->findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
    // "assam" narrows the five rows to T-1001, while "T-100" matches all five article numbers
    // again.
    filter->setText(QStringLiteral("assam"));
    QCOMPARE(e.artikelNrs(), QStringList{QStringLiteral("T-1001")});
    filter->setText(QStringLiteral("T-100"));
    QCOMPARE(e.rows(), 5);

    // a selection of no node at all is refused and does not reload the list
    e.tree->setCurrentIndex(QModelIndex());
    // QTRY_COMPARE polls, since the tree's current index is cleared first and the refusal may only
    // show once events have run.
    QTRY_COMPARE(e.window->SelectedNode(), e.node("Schwarzer Tee"));
    QCOMPARE(reloads.size(), loaded);

    // Choosing another node empties the filter box and reloads, so the two rows are Gemahlen's
    // full list.
    e.select("Gemahlen");
    QCOMPARE(filter->text(), QString());
    QCOMPARE(e.rows(), 2);
    QVERIFY(reloads.size() > loaded);
}

void TestMainWindow::sortIndicatorsFollowTheNode()
{
    Explorer e;
    QHeaderView* header = e.grid->horizontalHeader();
    // "Gemahlen" keeps its list by article number, descending
    e.select("Gemahlen");
    // Section 1 is the article number column.
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(e.artikelNrs(), (QStringList{QStringLiteral("K-2002"), QStringLiteral("K-2001")}));

    // the user's choice goes into the node's columns 5 and 6 and comes back with the node
    header->setSortIndicator(2, Qt::DescendingOrder);
    CategoryNode* node = e.node("Gemahlen");
    QCOMPARE(node->column(NodeColumn::SortArtikelNr), QStringLiteral("0"));
    QCOMPARE(node->column(NodeColumn::SortName), QStringLiteral("2"));
    // Leaving for "Tee", which sorts by article number, proves the indicator is set per node and
    // not kept from the previous one.
    e.select("Tee");
    QCOMPARE(header->sortIndicatorSection(), 1);
    e.select("Gemahlen");
    QCOMPARE(header->sortIndicatorSection(), 2);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestMainWindow::commandStatesFollowTheSelection()
{
    Explorer e;
    // on the all-products node the delete entry deletes for good
    QVERIFY(e.menuEntries("mnuProdukte").contains(QStringLiteral("DeleteProducts")));
    QVERIFY(!e.menuEntries("mnuProdukte").contains(QStringLiteral("UnlinkProducts")));
    QVERIFY(e.action("SearchProducts")->text() == QStringLiteral("Suchen..."));

    // On a category the delete entry is swapped for unlink, and the texts name the current
    // product's article number and the category.
    e.select("Schwarzer Tee");
    QVERIFY(e.menuEntries("mnuProdukte").contains(QStringLiteral("UnlinkProducts")));
    QVERIFY(!e.menuEntries("mnuProdukte").contains(QStringLiteral("DeleteProducts")));
    QCOMPARE(e.action("UnlinkProducts")->text(),
             QStringLiteral(
                 "Verknüpfung für Produkt mit ArtikelNr.: 'T-1001' aus Kategorie 'Schwarzer Tee' löschen"));
    QCOMPARE(e.action("DuplicateProduct")->toolTip(),
             QStringLiteral(
                 "Duplikat für Produkt mit ArtikelNr.: 'T-1001' in Kategorie 'Schwarzer Tee' anlegen..."));
    QVERIFY(e.action("UnlinkProducts")->isEnabled());

    // Two selected rows switch the window into multi-selection, and the texts change to the plural
    // forms.
    e.selectRows({0, 2});
    QVERIFY(e.window->multiSelection());
    QCOMPARE(e.action("UnlinkProducts")->text(),
             QStringLiteral("Verknüpfungen der selektierten Produkte aus Kategorie 'Schwarzer Tee' löschen"));
    QCOMPARE(e.action("CutProducts")->text(), QStringLiteral("Selektierte Produkte ausschneiden"));

    // the pop-up menu is a copy of the "Produkte" menu without shortcuts
    auto* popup = e.window->findChild<QMenu*>(QStringLiteral("GridPopup"));
    // Pop-up copies carry the menu action's name with a "P_" prefix.
    QAction* popupCut = popup->findChild<QAction*>(QStringLiteral("P_CutProducts"));
    QVERIFY(popupCut);
    QCOMPARE(popupCut->text(), QStringLiteral("Selektierte Produkte ausschneiden"));
    QVERIFY(popupCut->shortcut().isEmpty());
    QVERIFY(popup->findChild<QAction*>(QStringLiteral("P_UnlinkProducts")));

    // "Teewissen" has no products, so every row-bound command is disabled while creating a product
    // there stays possible; texts fall back to their short forms.
    e.select("Teewissen");
    QVERIFY(!e.window->multiSelection());
    QCOMPARE(e.rows(), 0);
    for (const char* name :
         {"DeleteProducts", "UnlinkProducts", "DuplicateProduct", "EditProduct", "CopyProductsToPool"})
        QVERIFY2(!e.action(name)->isEnabled(), name);
    QVERIFY(e.action("NewProductInCategory")->isEnabled());
    QCOMPARE(e.action("UnlinkProducts")->text(), QStringLiteral("Löschen"));
    QCOMPARE(e.action("DuplicateProduct")->text(), QStringLiteral("Duplizieren..."));

    // every command has its window now
    QVERIFY(e.action("PreviewShop")->isEnabled());
    QVERIFY(e.action("EditDesign")->isEnabled());
    QCOMPARE(e.action("EditDesign")->text(), QStringLiteral("Design bearbeiten..."));
    QCOMPARE(e.menuEntries("mnuHilfe"),
             (QStringList{QStringLiteral("OpenGuide"), QStringLiteral("OpenOnlineHelp"),
                          QStringLiteral("OpenHomepage"), QStringLiteral("About")}));
    // a later window hooks itself in
    bool ran = false;
    // The handler records commandBusy() while it runs, proving the busy flag is set around every
    // handler; commandsRefuseWhileAnotherRuns depends on that flag.
    e.window->SetCommandHandler(CommandId::EditDesign, [&] { ran = e.window->commandBusy(); });
    QVERIFY(e.action("EditDesign")->isEnabled());
    e.action("EditDesign")->trigger();
    QVERIFY(ran);
}

void TestMainWindow::linkAndCategoryEditorsOpenFromTheirCommands()
{
    Explorer e;
    // Returns "title|current tab" of the dialog the command opens. The callback rejects the dialog
    // so trigger returns, and seen stays empty when there is no "PageControl" tab widget.
    const auto opened = [&](const char* command) {
        QString seen;
        // Registered before the trigger, because the result is read only after trigger returns, by
        // which time the dialog must have been handled.
        test::WhenModal([&seen](QWidget* dialog) {
            if (auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("PageControl")))
                seen = dialog->windowTitle() + u'|' + tabs->tabText(tabs->currentIndex());
            qobject_cast<QDialog*>(dialog)->reject();
        });
        e.action(command)->trigger();
        return seen;
    };
    QCOMPARE(opened("EditImprintPage"), QStringLiteral("Links bearbeiten|Impressum"));
    QCOMPARE(opened("EditOwnPages"), QStringLiteral("Links bearbeiten|Eigene"));
    // The home node goes to the homepage tab, a category to the category editor.
    e.window->SelectNode(e.window->categoryTree()->homeNode());
    QCOMPARE(opened("EditCategory"), QStringLiteral("Links bearbeiten|Homepage"));
    e.select("Kaffee");
    QCOMPARE(opened("EditCategory"), QStringLiteral("Kategorie bearbeiten [Kaffee]|Intern"));
}

void TestMainWindow::cutAndPasteProducts()
{
    Explorer e;
    e.select("Schwarzer Tee");
    e.selectRows({1});
    // Answering No to the confirmation leaves all five rows and nothing to paste.
    e.prompter.answer(false);
    e.action("CutProducts")->trigger();
    QCOMPARE(e.prompter.records().last().caption, QStringLiteral("Produkt ausschneiden"));
    QCOMPARE(e.prompter.lastText(),
             QStringLiteral(
                 "Produkt ausschneiden\n\nProdukt mit ArtikelNr.: 'T-1002' soll ausgeschnitten werden!\n\n"
                 "Alle vorhandenen Verknüpfungen dieses Produktes gehen dadurch verloren!\n\nSind Sie "
                 "sicher?"));
    QCOMPARE(e.rows(), 5);
    QVERIFY(!e.action("PasteProducts")->isEnabled());

    // Rows 1 and 2 are T-1002 and T-1003; after the cut T-1001, T-1004 and T-1005 remain.
    e.selectRows({1, 2});
    e.prompter.answer(true);
    e.action("CutProducts")->trigger();
    QVERIFY(e.prompter.lastText().startsWith(QStringLiteral("Selektierte Produkte ausschneiden\n\n")));
    QCOMPARE(e.artikelNrs(),
             (QStringList{QStringLiteral("T-1001"), QStringLiteral("T-1004"), QStringLiteral("T-1005")}));
    QCOMPARE(e.grid->currentIndex().row(), 0); // the row before the first cut one
    QVERIFY(e.action("PasteProducts")->isEnabled());
    // A pending cut set enables both paste and purge.
    QVERIFY(e.action("PurgeCutProducts")->isEnabled());

    // pasted into another category: the rows come back there, selected, and the cut state ends
    e.select("Teewissen");
    e.action("PasteProducts")->trigger();
    QCOMPARE(e.artikelNrs(), (QStringList{QStringLiteral("T-1002"), QStringLiteral("T-1003")}));
    // Both pasted rows come back selected, which puts the window into multi-selection again.
    QCOMPARE(e.grid->selectionModel()->selectedRows().size(), 2);
    QVERIFY(e.window->multiSelection());
    QVERIFY(!e.action("PurgeCutProducts")->isEnabled());
    // The target node's display state now reports products, so the tree can mark it.
    QVERIFY(e.window->categoryTree()->displayState(e.node("Teewissen")).hasProducts);
    // the copied set stays and can be pasted again
    QVERIFY(e.action("PasteProducts")->isEnabled());

    // cutting again and deleting what was cut
    e.selectRows({0});
    // One queued Yes for each question: the cut confirmation, then the purge confirmation.
    e.prompter.answer(true).answer(true);
    e.action("CutProducts")->trigger();
    e.action("PurgeCutProducts")->trigger();
    QCOMPARE(e.prompter.records().last().caption, QStringLiteral("Produkt löschen"));
    QVERIFY(e.prompter.lastText().startsWith(QStringLiteral("Ausgeschnittene Produkte löschen\n\n")));
    e.select("Produkte");
    // Purging deletes T-1002 from the whole shop, so the all-products list drops from 32 to 31.
    QCOMPARE(e.rows(), 31);
    QVERIFY(!e.artikelNrs().contains(QStringLiteral("T-1002")));
}

void TestMainWindow::unlinkAndDeleteProducts()
{
    Explorer e;
    e.window->activateWindow();
    // The key click needs an active window so it reaches the grid.
    QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
    e.select("Schwarzer Tee");
    e.selectRows({0, 1});
    e.grid->setFocus();
    // "." in the list runs the command behind the delete entry: here the unlink
    e.prompter.answer(false).answer(true);
    QTest::keyClick(e.grid, Qt::Key_Period);
    QCOMPARE(e.prompter.records().last().caption, QStringLiteral("Verknüpfung löschen"));
    QCOMPARE(e.prompter.lastText(),
             QStringLiteral(
                 "Verknüpfungen der selektierten Produkte löschen!\n\nAlle Verknüpfungen der selektierten "
                 "Produkte in Kategorie 'Schwarzer Tee' sollen gelöscht werden!\n\nSind Sie sicher?"));
    QCOMPARE(e.rows(), 5);
    QTest::keyClick(e.grid, Qt::Key_Period);
    QCOMPARE(e.artikelNrs(),
             (QStringList{QStringLiteral("T-1003"), QStringLiteral("T-1004"), QStringLiteral("T-1005")}));

    // After that unlink row 2 is T-1005, so the single-product question names it.
    e.selectRows({2});
    e.prompter.answer(true);
    e.action("UnlinkProducts")->trigger();
    QCOMPARE(
        e.prompter.lastText(),
        QStringLiteral("Verknüpfung löschen\n\nVerknüpfung für Produkt mit ArtikelNr.: 'T-1005' in Kategorie "
                       "'Schwarzer Tee' soll gelöscht werden!\n\nSind Sie sicher?"));
    // Unlinking T-1005 leaves T-1003 and T-1004 in the category.
    QCOMPARE(e.rows(), 2);

    // unlinked products stay in the shop; on the all-products node "." deletes for good
    e.select("Produkte");
    QCOMPARE(e.rows(), 32);
    // The row is looked up because the all-products list has its own sort order.
    const int row = e.artikelNrs().indexOf(QStringLiteral("T-1001"));
    e.selectRows({row});
    e.grid->setFocus();
    e.prompter.answer(true);
    QTest::keyClick(e.grid, Qt::Key_Period);
    QCOMPARE(e.prompter.records().last().caption, QStringLiteral("Produkt löschen"));
    QCOMPARE(e.prompter.lastText(),
             QStringLiteral(
                 "Produkt löschen\n\nProdukt mit ArtikelNr.: 'T-1001' soll gelöscht werden!\n\nA C H T U N "
                 "G\nNach diesem Vorgang kann dieses Produkt nicht wiederhergestellt werden!\n\nSind Sie "
                 "sicher?"));
    QCOMPARE(e.rows(), 31);
    // The current row stays at the deleted row's index and so moves to the product that followed
    // it.
    QCOMPARE(e.grid->currentIndex().row(), row);
    // The database itself is queried, so the check does not rely on the grid alone.
    QVERIFY(!e.window->stores().access.RunSql(QStringLiteral("select id from produkt where ArtikelNr=?"),
                                              {QStringLiteral("T-1001")}, false));
    // its home-node link went with it
    QVERIFY(!e.window->stores().access.RunSql(QStringLiteral("select * from zuordnung where produkt_id=1"),
                                              {}, false));
}

void TestMainWindow::datenpufferCommands()
{
    Explorer e;
    const CategoryNode* pool = e.node("Datenpuffer");
    // The pool starts with products, which is what enables emptying it.
    QVERIFY(e.action("EmptyPool")->isEnabled());
    e.action("EmptyPool")->trigger();
    QVERIFY(!e.window->categoryTree()->displayState(pool).hasProducts);
    // An empty pool disables the command again.
    QVERIFY(!e.action("EmptyPool")->isEnabled());

    e.select("Schwarzer Tee");
    e.selectRows({0, 1});
    QCOMPARE(e.action("CopyProductsToPool")->text(),
             QStringLiteral("Kopien der selektierten Produkte im Datenpuffer anlegen"));
    // Copies of the two selected rows go into the pool; the shown category keeps its five.
    e.action("CopyProductsToPool")->trigger();
    QVERIFY(e.window->categoryTree()->displayState(pool).hasProducts);
    QCOMPARE(e.rows(), 5); // copies, not moves

    // in "Datenpuffer" the delete entry unlinks without a question
    e.select("Datenpuffer");
    QCOMPARE(e.rows(), 2);
    // Copying into the pool is disabled while the pool itself is shown.
    QVERIFY(!e.action("CopyProductsToPool")->isEnabled());
    e.selectRows({0});
    QCOMPARE(e.action("UnlinkProducts")->text(),
             QStringLiteral("Produkt mit ArtikelNr.: 'T-1001' aus Datenpuffer löschen"));
    // Clearing the records makes the empty check below prove that this unlink asked nothing.
    e.prompter.clear();
    e.action("UnlinkProducts")->trigger();
    QVERIFY(e.prompter.records().isEmpty());
    QCOMPARE(e.artikelNrs(), QStringList{QStringLiteral("T-1002")});
}

void TestMainWindow::categoryCommands()
{
    Explorer e;
    e.select("Kaffee");
    // The queued text is what the name dialog returns.
    e.prompter.answerText(QStringLiteral("Neue Sorte"));
    e.action("NewSubCategory")->trigger();
    // The new category becomes the selection, a child of "Kaffee", with an empty list.
    CategoryNode* added = e.window->SelectedNode();
    QCOMPARE(added->text, QStringLiteral("Neue Sorte"));
    QCOMPARE(added->parent, e.node("Kaffee"));
    QCOMPARE(e.window->findChild<QLabel*>(QStringLiteral("StatusNode"))->text(),
             QStringLiteral(" Neue Sorte"));
    QCOMPARE(e.rows(), 0);

    e.prompter.answerText(QStringLiteral("Alte Sorte"));
    e.action("RenameCategory")->trigger();
    QCOMPARE(e.prompter.records().last().caption, QStringLiteral("Kategorienamen ändern"));
    QCOMPARE(added->text, QStringLiteral("Alte Sorte"));
    // The status label follows the rename without a new selection.
    QCOMPARE(e.window->findChild<QLabel*>(QStringLiteral("StatusNode"))->text(),
             QStringLiteral(" Alte Sorte"));

    e.select("Ganze Bohnen");
    e.prompter.answer(true);
    e.action("DeleteCategory")->trigger();
    QVERIFY(
        e.prompter.lastText().startsWith(QStringLiteral("Kategorie löschen\n\nKategorie 'Ganze Bohnen'")));
    QVERIFY(!e.node("Ganze Bohnen"));
    // After the delete the selection is expected to move to the sibling "Gemahlen", whose list
    // loads in its descending article-number order.
    QCOMPARE(e.window->SelectedNode(), e.node("Gemahlen"));
    QCOMPARE(e.artikelNrs(), (QStringList{QStringLiteral("K-2002"), QStringLiteral("K-2001")}));

    e.prompter.answerText(QStringLiteral("Hauptsache"));
    e.action("NewCategory")->trigger();
    // Although "Gemahlen" is selected, the new main category is placed under "Kategorien".
    QCOMPARE(e.window->SelectedNode()->parent, e.node("Kategorien"));
    // level-1 nodes are neither renamed nor deleted
    e.select("Kategorien");
    QVERIFY(!e.action("RenameCategory")->isEnabled());
    QVERIFY(!e.action("DeleteCategory")->isEnabled());
    QVERIFY(e.action("NewSubCategory")->isEnabled());

    // the new main category takes over the place in the tree of the "Datenpuffer" shown before; the list
    // must still be the new category's own
    e.select("Datenpuffer");
    // The pool must show rows here, otherwise the empty-list check after creating "Neuheiten"
    // would prove nothing.
    QVERIFY(e.rows() > 0);
    e.prompter.answerText(QStringLiteral("Neuheiten"));
    e.action("NewCategory")->trigger();
    QCOMPARE(e.window->SelectedNode()->text, QStringLiteral("Neuheiten"));
    QCOMPARE(e.rows(), 0);
    QVERIFY(!e.action("UnlinkProducts")->isEnabled());
}

void TestMainWindow::categoryDragRules()
{
    Explorer e;
    // Expanding makes every node visible, so drop gets a real rectangle for each target.
    e.action("ExpandAllCategories")->trigger();
    CategoryTree* tree = e.window->categoryTree();
    tree->addCategory(tree->homeNode(), QStringLiteral("Angebote"), 90);
    // Expanded again so the just-added "Angebote" is shown too.
    e.action("ExpandAllCategories")->trigger();

    QVERIFY(!e.dropCategory("Tee", "Schwarzer Tee")); // onto its own sub-category
    QVERIFY(!e.dropCategory("Tee", "Angebote"));      // into the home branch
    QVERIFY(!e.dropCategory("Angebote", "Kaffee"));   // out of the home branch
    QVERIFY(!e.dropCategory("Tee", "Startseite"));    // onto a level-1 node
    QVERIFY(!e.dropCategory("Kategorien", "Tee"));    // level-1 nodes do not move
    QVERIFY(!e.dropCategory("Gemahlen", "Kaffee"));   // already its parent's last child
    // None of the refused drops changed the order: "Tee" is still first.
    QCOMPARE(e.childTexts("Kategorien").first(), QStringLiteral("Tee"));

    // A plain drop places the dragged node before the target, so "Kaffee" becomes first.
    QVERIFY(e.dropCategory("Kaffee", "Tee"));
    QCOMPARE(e.childTexts("Kategorien").mid(0, 3),
             (QStringList{QStringLiteral("Kaffee"), QStringLiteral("Tee"), QStringLiteral("Zubehör")}));
    // the node right before the target: the two swap places
    QVERIFY(e.dropCategory("Kaffee", "Tee"));
    QCOMPARE(e.childTexts("Kategorien").mid(0, 2),
             (QStringList{QStringLiteral("Tee"), QStringLiteral("Kaffee")}));
    // with Ctrl the node becomes the first child of the target
    QVERIFY(e.dropCategory("Zubehör", "Tee", Qt::ControlModifier));
    QCOMPARE(e.childTexts("Tee").first(), QStringLiteral("Zubehör"));
    // onto the last child of a parent: the node becomes that parent's last child
    QVERIFY(e.dropCategory("Gebäck", "Restposten"));
    QCOMPARE(e.childTexts("Kategorien").last(), QStringLiteral("Gebäck"));

    // the selection stays where it was and is not reloaded
    e.select("Schwarzer Tee");
    // The spy starts after the selection, so only reloads caused by the drop are counted.
    QSignalSpy reloads(e.window->stores().products.productModel(), &QAbstractItemModel::modelReset);
    QVERIFY(e.dropCategory("Süßes", "Tee"));
    QCOMPARE(e.window->SelectedNode(), e.node("Schwarzer Tee"));
    QCOMPARE(reloads.size(), 0);
}

void TestMainWindow::productRowsDroppedOnNodes()
{
    Explorer e;
    e.action("ExpandAllCategories")->trigger();
    e.select("Schwarzer Tee");
    e.selectRows({0, 1});
    QMimeData data;
    // The products payload is the comma-separated ids from column 0 of the two selected rows.
    data.setData(QLatin1String(ProductsMimeType),
                 (e.productId(0) + QLatin1Char(',') + e.productId(1)).toUtf8());

    QVERIFY(!e.drop(&data, e.node("Schwarzer Tee"))); // the node whose list is shown
    // Level-1 nodes and the all-products node refuse product drops.
    QVERIFY(!e.drop(&data, e.node("Kategorien")));
    QVERIFY(!e.drop(&data, e.node("Produkte")));
    QVERIFY(e.drop(&data, e.node("Teewissen")));
    QVERIFY(e.window->categoryTree()->displayState(e.node("Teewissen")).hasProducts);
    // The current product, T-1001, now lists three linked categories.
    QCOMPARE(e.window->findChild<QListWidget*>(QStringLiteral("InCatList"))->count(), 3);
    e.select("Teewissen");
    QCOMPARE(e.artikelNrs(), (QStringList{QStringLiteral("T-1001"), QStringLiteral("T-1002")}));
}

void TestMainWindow::commandsRefuseWhileAnotherRuns()
{
    Explorer e;
    e.action("ExpandAllCategories")->trigger();
    // while one command's handler runs (as under a modal dialog), the others refuse to start; an
    // unscripted question would fail the test: nothing may ask
    bool dropped = true;
    e.window->SetCommandHandler(CommandId::EditDesign, [&] {
        e.action("DeleteProducts")->trigger();
        e.action("Exit")->trigger();
        // A category drop is also refused while the handler runs; the result is kept to check
        // after trigger.
        dropped = e.dropCategory("Kaffee", "Tee");
    });
    e.action("EditDesign")->trigger();
    QVERIFY(!dropped);
    // Exit was refused, so the window stays open; the unchanged 32 rows show the delete did not
    // run.
    QVERIFY(e.window->isVisible());
    QCOMPARE(e.rows(), 32);
    QVERIFY(e.prompter.records().isEmpty());
    // Once the handler returns the busy state ends and the same drop is accepted.
    QVERIFY(e.dropCategory("Kaffee", "Tee"));
}

void TestMainWindow::renameShop()
{
    Explorer e({QStringLiteral("Laden")});
    // Answers in order: a name clashing with "Laden" in another case, a blank name, a name with a
    // slash, and one with spaces around it that is trimmed.
    e.prompter.answerText(QStringLiteral("LADEN"))
        .answerText(QStringLiteral("  "))
        .answerText(QStringLiteral("Tee/Laden"))
        .answerText(QStringLiteral(" Teeladen "));
    e.action("RenameShop")->trigger();
    // Each try records the prompt and then its message; the sixth text's wording is compared only
    // by its prefix below.
    QCOMPARE(
        e.prompter.texts(),
        (QStringList{QStringLiteral("Neuer Shopname:"), QStringLiteral("Shop 'LADEN' existiert bereits!"),
                     QStringLiteral("Neuer Shopname:"), QStringLiteral("Geben Sie einen Namen an!"),
                     QStringLiteral("Neuer Shopname:"), e.prompter.texts().value(5),
                     QStringLiteral("Neuer Shopname:"),
                     QStringLiteral("Shop erfolgreich in 'Teeladen' umbenannt.")}));
    QVERIFY(e.prompter.texts().value(5).startsWith(QStringLiteral("Shopname unzulässig!")));
    QCOMPARE(e.shopName(), QStringLiteral("Teeladen"));
    QCOMPARE(e.window->windowTitle(), QStringLiteral("www.velmora.de V2.11  [Teeladen]"));
    QCOMPARE(e.shops(), (QStringList{QStringLiteral("Laden"), QStringLiteral("Teeladen")}));

    // cancelling changes nothing
    e.prompter.answerText(std::nullopt);
    e.action("RenameShop")->trigger();
    QCOMPARE(e.shopName(), QStringLiteral("Teeladen"));
}

void TestMainWindow::deleteShops()
{
    Explorer e({QStringLiteral("Laden")});
    // another shop: the open one stays
    test::WhenModal([](QWidget* selector) {
        QCOMPARE(selector->windowTitle(), QStringLiteral("Shop löschen"));
        ChooseShop(selector, QStringLiteral("Laden"));
    });
    e.prompter.answer(true);
    // The selector callback must be registered before the trigger that opens it.
    e.action("DeleteShop")->trigger();
    QCOMPARE(e.prompter.records().last().caption, QStringLiteral("Shop löschen"));
    QCOMPARE(e.prompter.lastText(),
             QStringLiteral("Shop 'Laden' soll UNWIDERRUFLICH gelöscht werden!\n\nSind Sie sicher?"));
    QCOMPARE(e.shops(), QStringList{QStringLiteral("Teststube")});
    QCOMPARE(e.shopName(), QStringLiteral("Teststube"));
    // The open shop stays loaded with its 32 products.
    QCOMPARE(e.rows(), 32);

    // saying No keeps the shop
    test::WhenModal([](QWidget* selector) { ChooseShop(selector, QStringLiteral("Teststube")); });
    e.prompter.answer(false);
    e.action("DeleteShop")->trigger();
    QCOMPARE(e.shops(), QStringList{QStringLiteral("Teststube")});

    // the open shop: the window closes it and hides its panes
    test::WhenModal([](QWidget* selector) { ChooseShop(selector, QStringLiteral("Teststube")); });
    e.prompter.answer(true);
    e.action("DeleteShop")->trigger();
    QVERIFY(e.shops().isEmpty());
    QVERIFY(e.shopName().isEmpty());
    QCOMPARE(e.window->windowTitle(), QStringLiteral("www.velmora.de V2.11"));
    QVERIFY(!e.window->findChild<QSplitter*>(QStringLiteral("Splitter"))->isVisible());
    QCOMPARE(e.rows(), 0);
    // With no shop open, shop-bound commands are disabled and only creating a shop or opening the
    // demo remain.
    QVERIFY(!e.action("DeleteShop")->isEnabled());
    QVERIFY(!e.action("RenameShop")->isEnabled());
    QVERIFY(!e.action("NewCategory")->isEnabled());
    QVERIFY(e.action("NewShop")->isEnabled());
    QVERIFY(e.action("OpenDemoShop")->isEnabled());
}

void TestMainWindow::openDemoShop()
{
    Explorer e;
    // No keeps the current shop open.
    e.prompter.answer(false);
    e.action("OpenDemoShop")->trigger();
    QCOMPARE(e.prompter.lastText(),
             QStringLiteral("Aktuellen Shop schließen und Demoshop öffnen!\n\nHinweis:\n"
                            "Änderungen im Demoshop werden nicht gespeichert.\n\nSind Sie sicher?"));
    QCOMPARE(e.shopName(), QStringLiteral("Teststube"));

    e.prompter.answer(true);
    e.action("OpenDemoShop")->trigger();
    QCOMPARE(e.prompter.lastText(), QStringLiteral("Shop 'DemoShop' erfolgreich geladen."));
    QCOMPARE(e.shopName(), QStringLiteral("DemoShop"));
    QCOMPARE(e.window->windowTitle(), QStringLiteral("www.velmora.de V2.11  [DemoShop]"));
    QCOMPARE(e.rows(), 32);
    // The demo shop may not be renamed or published.
    QVERIFY(!e.action("RenameShop")->isEnabled());
    QVERIFY(!e.action("PublishShop")->isEnabled());

    // changes in the demo shop are thrown away when it is opened again
    e.select("Schwarzer Tee");
    e.selectRows({0});
    // Yes for the unlink question.
    e.prompter.answer(true);
    e.action("UnlinkProducts")->trigger();
    QCOMPARE(e.rows(), 4);
    // Yes for reopening; because the demo has changes, the question asks to discard them.
    e.prompter.answer(true);
    e.action("OpenDemoShop")->trigger();
    QVERIFY(e.prompter.texts().contains(
        QStringLiteral("Aktuelle Änderungen verwerfen und Demoshop erneut öffnen!\n\n"
                       "Hinweis:\nÄnderungen im Demoshop werden nicht gespeichert.\n\n"
                       "Sind Sie sicher?")));
    e.select("Schwarzer Tee");
    // The reopened demo has the unlinked product back: five rows.
    QCOMPARE(e.rows(), 5);
}

void TestMainWindow::shopInformationKey()
{
    Explorer e;
    e.select("Schwarzer Tee");
    // Emitting activated runs the shortcut's slot without a key press; the info box goes through
    // the prompter as an information message.
    emit e.window->findChild<QShortcut*>(QStringLiteral("ShopInfoShortcut"))->activated();
    QCOMPARE(e.prompter.records().last().kind, QStringLiteral("information"));
    QVERIFY(e.prompter.lastText().startsWith(
        QStringLiteral("S H O P I N F O R M A T I O N E N\n\nShop-Name:       \t"
                       "Teststube      \nShop-Index:      \t\t1      \n"
                       "Kategorie-Index: \t3      \nArtikel-Index:   \t\t1      ")));
}

void TestMainWindow::closingSavesTreeAndPlacement()
{
    Explorer e;
    e.action("ExpandAllCategories")->trigger();
    // The tree is changed before closing, so the saved file shows whether closing wrote it.
    QVERIFY(e.dropCategory("Kaffee", "Tee"));
    AutoPublish = true; // no closing screen in a test
    // close() returns true when the window accepted closing.
    QVERIFY(e.window->close());
    CategoryTree saved;
    // The tree is read back from the shop's tree file on disk, independent of the window's
    // in-memory tree.
    QVERIFY(saved.LoadTree(e.window->session().shop().treeFile(), nullptr));
    QCOMPARE(saved.categoriesNode()->children.front()->text, QStringLiteral("Kaffee"));
    // Geometry and splitter position are stored in an INI file under the "TShopExplorerForm"
    // group.
    const QSettings settings(SettingsFileName(), QSettings::IniFormat);
    QVERIFY(!settings.value(QStringLiteral("TShopExplorerForm/geometry")).toByteArray().isEmpty());
    QVERIFY(settings.value(QStringLiteral("TShopExplorerForm/Splitter.Position")).toInt() > 0);
}

void TestMainWindow::editStringDialogRefusesEmptyText()
{
    // A prompter of its own records the information box, since no Explorer is built here.
    ScriptedPrompter prompter;
    // Arguments: title, label, initial text, message for empty input, maximum length.
    TextInputDialog form(QStringLiteral("Neue Hauptkategorie"), QStringLiteral("Kategoriename:"),
                         QStringLiteral("Neue Kategorie"),
                         QStringLiteral("Geben Sie einen Kategorienamen an!"), 100);
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Neue Hauptkategorie"));
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("StringEdit"));
    QCOMPARE(edit->text(), QStringLiteral("Neue Kategorie"));
    QCOMPARE(edit->maxLength(), 100);
    edit->setText(QStringLiteral("   "));
    form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    // Blank text is refused: the dialog stays open and shows the message.
    QVERIFY(form.isVisible());
    QCOMPARE(prompter.records().last().kind, QStringLiteral("information"));
    QCOMPARE(prompter.lastText(), QStringLiteral("Geben Sie einen Kategorienamen an!"));
    edit->setText(QStringLiteral("Tee"));
    form.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    // Valid text closes the dialog as accepted and text() returns it.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.text(), QStringLiteral("Tee"));
}

void TestMainWindow::changeDesign()
{
    Explorer e;
    QVERIFY(e.action("ChangeDesign")->isEnabled());
    // The zero-delay timer is queued before the trigger and runs inside the modal dialog's event
    // loop; QTRY_VERIFY waits until the selector is the active modal widget.
    QTimer::singleShot(0, qApp, [] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QWidget* selector = QApplication::activeModalWidget();
        QCOMPARE(selector->windowTitle(), QStringLiteral("Design wechseln"));
        auto* list = selector->findChild<QListWidget*>(QStringLiteral("DesignListBox"));
        list->setCurrentItem(list->findItems(QStringLiteral("Nordwind"), Qt::MatchExactly).first());
        selector->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    e.action("ChangeDesign")->trigger();
    QCOMPARE(e.prompter.lastText(), QStringLiteral("Erfolgreich nach Design 'Nordwind' gewechselt."));
    QCOMPARE(e.window->findChild<QLabel*>(QStringLiteral("StatusDesign"))->text(),
             QStringLiteral(" Design: Nordwind"));
    // After the command finishes the busy flag is cleared, so later commands can start.
    QVERIFY(!e.window->commandBusy());
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
