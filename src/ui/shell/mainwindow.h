#pragma once

#include "commands/commandstates.h"
#include "commands/productcommands.h"
#include "core/shoplocation.h"
#include "design/shopsession.h"
#include "generator/settingsrefusal.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMimeData;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace velmora {

class PreviewServer;
class ShopRegistry;
class ShopSession;
struct ShopStores;
class CategoryTree;
class CategoryTreeView;
class ProductListModel;
class ProductTableView;
struct CategoryNode;

/// The main window: the open shop's category tree and product list with every command of the program.
/// The rules of the commands live in commandstates.h, productcommands.h and shopcommands.h; the window
/// gathers the selection, asks them and shows the result.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    /// The window opens `initialShop` when it is first shown.
    explicit MainWindow(ShopRegistry& registry, ShopLocation initialShop = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Opens the shop (an invalid location: none) in the window's session and shows it.
    void OpenShopInWindow(const ShopLocation& shop);
    /// "%s %s  [%s]" while a shop is open.
    QString WindowCaption() const;
    /// The open shop; its session is handed to whatever works on it.
    ShopSession& session() const { return *m_session; }
    ShopStores& stores() const { return m_session->stores(); }

    /// Makes a command available: windows of later parts hook themselves in here. The handler runs under
    /// commandBusy(), and the command states are recomputed afterwards.
    void SetCommandHandler(CommandId command, std::function<void()> handler);
    /// Recomputes enabled states and captions of every command from the selection.
    void UpdateCommandStates();
    const CommandStates& commandStates() const { return m_states; }
    /// A command runs; a modal dialog keeps events flowing, so no second one may start meanwhile.
    bool commandBusy() const { return m_commandBusy; }
    /// More than one product row is selected.
    bool multiSelection() const { return m_multiSelection; }

    CategoryTree* categoryTree() const { return m_tree; }
    CategoryNode* SelectedNode() const;
    /// Selects the node, expanding its ancestors and scrolling it into view.
    void SelectNode(CategoryNode* node);
    /// Saves the tree of the open shop unless nothing is loaded or FatalStop is set.
    void SaveTree();

signals:
    /// The first show has opened the shop; the splash screen may go.
    void shopOpened();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // building
    void CreateActions();
    void CreateMenus();
    void CreateControls();
    void CreateShortcuts();
    QAction* Action(CommandId command) const { return m_actions[command]; }

    // commands
    void RunCommand(CommandId command);
    void onNewShop();
    void onOpenShop();
    void onRenameShop();
    void onDeleteShop();
    void onBackupShop();
    void onRestoreShop();
    void onOpenDemoShop();
    void onNewCategory();
    void onNewSubCategory();
    void onRenameCategory();
    void onDeleteCategory();
    void onExpandAllCategories();
    void onCollapseAllCategories();
    void onCutProducts();
    void onCopyProducts();
    void onPasteProducts();
    void onPurgeCutProducts();
    void onUnlinkProducts();
    void onDeleteProducts();
    void onCopyProductsToPool();
    void onEmptyPool();
    void onAbout();
    void onChangeDesign();
    void onPreviewShop();
    void onPreviewCategory();
    /// Generates the shop for a preview and opens the page in the browser over the preview server.
    void Preview(const QStringList& categoryPreview);
    /// "Shop veröffentlichen...", then the summary of what was sent.
    void Publish();
    /// Opens the window where the user mends a refused setting.
    void OpenMendWindow(SettingsWindow window);
    void ShopInfoKey();
    void OpenExportKey();
    /// Runs the command behind a shared entry when it is enabled.
    void TriggerIfEnabled(CommandId command);

    // selection and lists
    void TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void LoadProductList(const CategoryNode* node, bool open);
    void GridSelectionChanged();
    void GridCurrentChanged();
    void SetupGridColumns();
    void GridSortChanged(int column, Qt::SortOrder order);
    void FilterChanged(const QString& text);
    void ClearFilter();
    /// The selected rows, or the focused row when none is selected.
    ProductSelection CollectSelectedIds() const;
    int FocusedRow() const;
    /// Reloads the list of the selected node and the node icons after products or assignments changed, then
    /// focuses `focusRow` (kept in range) or, when given, selects the rows of `selectIds`.
    void RefreshProducts(int focusRow, const QStringList& selectIds = {});
    void RefreshNodeIcons();
    void UpdateStatus();
    void UpdateRecordLabel();
    void UpdateInCatList();
    void InCatListDoubleClicked();
    void Navigate(int step);
    void ShowPanes(bool shown);
    void RebuildPopup(QMenu* popup, const QMenu* source);
    void Rebind(QWidget* container, QAction*& current, QAction* action);
    void TreeExpandedChanged(const QModelIndex& index, bool expanded);
    void ApplyExpandedStates();

    // drag and drop
    bool AcceptTreeDrop(const QMimeData* data, CategoryNode* target) const;
    void DropOnTree(const QMimeData* data, CategoryNode* target, bool ctrlHeld);

    // placement
    void AutoTimerTimer();
    void ResizeTimerTimer();
    void RestorePlacement();
    void StorePlacement() const;

    ShopRegistry& m_registry;
    ShopLocation m_initialShop;
    std::unique_ptr<ShopSession> m_session;
    std::unique_ptr<PreviewServer> m_previewServer;
    CategoryTree* m_tree;
    ProductListModel* m_products;

    // controls laid out by the window's form and its panes' forms
    QStackedWidget* m_panes = nullptr;
    QSplitter* Splitter = nullptr;
    QSplitter* Splitter2 = nullptr;
    CategoryTreeView* Tree = nullptr;
    ProductTableView* Grid = nullptr;
    QLineEdit* m_filterEdit = nullptr;
    QListWidget* InCatList = nullptr;
    QWidget* NavigatePanel = nullptr;
    QToolBar* Navigator = nullptr;
    QToolBar* NavigateBar = nullptr;
    QLabel* m_statusNode = nullptr;
    QLabel* m_statusDesign = nullptr;
    QLabel* DBGridStatus = nullptr;
    // built from the command table
    QToolBar* m_toolBar = nullptr;
    QMenu* m_categoriesMenu = nullptr;
    QMenu* m_productsMenu = nullptr;
    QMenu* GridPopup = nullptr;
    QMenu* TreePopup = nullptr;
    QTimer* AutoTimer;
    QTimer* ResizeTimer;
    QTimer* EditProductTimer;

    PerCommand<QAction*> m_actions;
    PerCommand<std::function<void()>> m_handlers;
    CommandStates m_states;
    // the actions now standing behind the shared entries of menus and the navigation bar
    QAction* m_productsDeleteEntry = nullptr;
    QAction* m_productsNewEntry = nullptr;
    QAction* m_categoriesNewEntry = nullptr;
    QAction* m_barDeleteEntry = nullptr;
    QAction* m_barNewEntry = nullptr;

    int m_selectedIndex = -1;
    bool m_commandBusy = false;
    // set while the category tree or the product list is rebuilt: their event handlers return at once
    bool m_treeUpdating = false;
    bool m_multiSelection = false;
    bool m_shopsExist = false;
    bool m_panesShown = false;
    bool m_settingSort = false;
    bool m_settingColumns = false;
    QHash<int, int> m_columnWidths{{1, 120}, {3, 100}, {5, 70}};
    QStringList m_inCatIds;
    bool m_firstShow = true;
    bool m_firstActivation = true;
};

} // namespace velmora
