/*
 * The main explorer window builds one QAction per command from the command table, plus the menus,
 * tool bar, category tree, product table and their side panes. All actions except Exit go through
 * RunCommand to a handler registered in the constructor. OpenShopInWindow resets the session,
 * loads the tree file and design, and fills the product list. After that, the tree's current node
 * drives the product list, and the list's focused row drives the record label and the list of the
 * product's categories. After changes, UpdateCommandStates recomputes enablement and captions,
 * swaps the new and delete entries in menus and bar, and rebuilds both popups. The m_commandBusy
 * and m_treeUpdating flags, usually held through FlagGuard, keep handlers from running into each
 * other; FatalStop, once set, stops commands, state updates, saving and drops.
 */
#include "ui/shell/mainwindow.h"

#include "commands/categorycommands.h"
#include "commands/publishnotes.h"
#include "commands/shopbackup.h"
#include "commands/shopcommands.h"
#include "core/appstate.h"
#include "core/documents.h"
#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shoplifecycle.h"
#include "db/shopstores.h"
#include "design/designfiles.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "generator/previewserver.h"
#include "ui/design/designcommands.h"
#include "ui/design/pagedesigner.h"
#include "ui/editors/categoryeditordialog.h"
#include "ui/editors/linkeditordialog.h"
#include "ui/editors/linkorderdialog.h"
#include "ui/editors/pictureconvertdialog.h"
#include "ui/editors/picturepooldialog.h"
#include "ui/editors/producteditordialog.h"
#include "ui/editors/productsearchdialog.h"
#include "ui/editors/shopoptionsdialog.h"
#include "ui/editors/shopsetupdialog.h"
#include "ui/generator/runwindow.h"
#include "ui/import/productexportdialog.h"
#include "ui/import/productimportdialog.h"
#include "ui/publish/publishrun.h"
#include "ui/publish/publishsettingsdialog.h"
#include "ui/settingskeys.h"
#include "ui/shell/explorerviews.h"
#include "ui/shell/newshopdialog.h"
#include "ui/shell/productlistmodel.h"
#include "ui/shell/screens.h"
#include "ui/shell/shopassistantdialog.h"
#include "ui/shell/shopselectordialog.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/userguidekeys.h"
#include "ui_explorerlistpane.h"
#include "ui_explorernavigatepane.h"
#include "ui_explorerstatuspane.h"
#include "ui_explorertreepane.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace velmora {

namespace {

/// An entry of a menu or tool bar: a command, or a separator where none is given.
struct Entry
{
    // The default constructor makes a separator. The converting constructor lets the lists in
    // CreateMenus mix plain CommandIds with Separator.
    constexpr Entry() = default;
    constexpr Entry(CommandId id) : command(id) {}
    std::optional<CommandId> command;
};
// An Entry with no command; the add lambda in CreateMenus inserts a separator for it.
constexpr Entry Separator;

// The command table's captions are UTF-8 encoded and may contain umlauts, so they are decoded
// instead of read as Latin-1.
QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

/// Sets a flag of the window for the lifetime of the guard, unless it was already set: then `acquired()`
/// is false and the flag stays as the outer holder left it.
class FlagGuard
{
public:
    // std::exchange sets the flag and returns its old value, so the guard owns the flag only if it
    // was false before. For example, RunCommand sets m_commandBusy. An inner FlagGuard on it gets
    // acquired() == false, and its destructor leaves the flag set for the outer holder to clear.
    explicit FlagGuard(bool& flag) : m_flag(flag), m_acquired(!std::exchange(flag, true)) {}
    ~FlagGuard()
    {
        if (m_acquired)
            m_flag = false;
    }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    bool acquired() const { return m_acquired; }

private:
    bool& m_flag;
    bool m_acquired;
};

} // namespace

// The session is created here and m_tree points at its category tree. The product list model and
// the three timers are children of the window.
MainWindow::MainWindow(ShopRegistry& registry, ShopLocation initialShop, QWidget* parent)
    : QMainWindow(parent), m_registry(registry), m_initialShop(std::move(initialShop)),
      m_session(std::make_unique<ShopSession>()), m_tree(&m_session->tree()),
      m_products(new ProductListModel(this)), AutoTimer(new QTimer(this)), ResizeTimer(new QTimer(this)),
      EditProductTimer(new QTimer(this))
{
    // All three timers fire once per start, so restarting them pushes the timeout back. A
    // double-click on the grid starts EditProductTimer, so the product editor opens 100 ms later
    // from the event loop, and only if EditProduct is enabled at that moment.
    for (QTimer* timer : {AutoTimer, ResizeTimer, EditProductTimer})
        timer->setSingleShot(true);
    AutoTimer->setInterval(250);
    ResizeTimer->setInterval(100);
    EditProductTimer->setInterval(100);
    connect(AutoTimer, &QTimer::timeout, this, &MainWindow::AutoTimerTimer);
    connect(ResizeTimer, &QTimer::timeout, this, &MainWindow::ResizeTimerTimer);
    connect(EditProductTimer, &QTimer::timeout, this, [this] { TriggerIfEnabled(CommandId::EditProduct); });
    // The table shows the session's product query model through m_products, which adds the filter
    // text and row-to-id lookups. The destructor detaches it again.
    m_products->setSourceModel(m_session->products().productModel());
    // The shop's data access only reports a broken database; the window decides: nothing more is saved and
    // the program ends once the user has read why.
    connect(&m_session->access(), &ShopAccess::fatalError, this, [this](const QString& error) {
        // QCoreApplication::exit(1) makes the event loop return 1. close() then runs closeEvent,
        // which skips saving once FatalStop is set.
        ShowError(error);
        QCoreApplication::exit(1);
        close();
    });

    // The order matters. CreateControls adds actions to the navigation bar, so actions must exist
    // first. CreateMenus uses the same actions, and CreateShortcuts needs the Tree and Grid
    // widgets that CreateControls assigns.
    CreateActions();
    CreateControls();
    CreateMenus();
    CreateShortcuts();

    // Commands that call a member function without arguments. Each SetCommandHandler call also
    // recomputes the command states, so an action becomes usable as soon as its handler is set.
    const QList<std::pair<CommandId, void (MainWindow::*)()>> handlers = {
        {CommandId::NewShop, &MainWindow::onNewShop},
        {CommandId::OpenShop, &MainWindow::onOpenShop},
        {CommandId::RenameShop, &MainWindow::onRenameShop},
        {CommandId::DeleteShop, &MainWindow::onDeleteShop},
        {CommandId::BackupShop, &MainWindow::onBackupShop},
        {CommandId::RestoreShop, &MainWindow::onRestoreShop},
        {CommandId::OpenDemoShop, &MainWindow::onOpenDemoShop},
        {CommandId::NewCategory, &MainWindow::onNewCategory},
        {CommandId::NewSubCategory, &MainWindow::onNewSubCategory},
        {CommandId::RenameCategory, &MainWindow::onRenameCategory},
        {CommandId::DeleteCategory, &MainWindow::onDeleteCategory},
        {CommandId::ExpandAllCategories, &MainWindow::onExpandAllCategories},
        {CommandId::CollapseAllCategories, &MainWindow::onCollapseAllCategories},
        {CommandId::CutProducts, &MainWindow::onCutProducts},
        {CommandId::CopyProducts, &MainWindow::onCopyProducts},
        {CommandId::PasteProducts, &MainWindow::onPasteProducts},
        {CommandId::PurgeCutProducts, &MainWindow::onPurgeCutProducts},
        {CommandId::UnlinkProducts, &MainWindow::onUnlinkProducts},
        {CommandId::DeleteProducts, &MainWindow::onDeleteProducts},
        {CommandId::CopyProductsToPool, &MainWindow::onCopyProductsToPool},
        {CommandId::EmptyPool, &MainWindow::onEmptyPool},
        {CommandId::About, &MainWindow::onAbout},
        {CommandId::ChangeDesign, &MainWindow::onChangeDesign},
        {CommandId::PreviewShop, &MainWindow::onPreviewShop},
        {CommandId::PreviewCategory, &MainWindow::onPreviewCategory},
    };
    for (const auto& [command, handler] : handlers)
        SetCommandHandler(command, [this, handler = handler] { (this->*handler)(); });
    SetCommandHandler(CommandId::EditDesign, [this] {
        // The designer's caption is the shop name in brackets followed by the design name, for
        // example "[Demo] Classic".
        OpenPageDesigner(
            *m_session, QStringLiteral("[%1] %2").arg(m_session->shop().name, m_session->designName()), this);
    });
    SetCommandHandler(CommandId::OpenGuide, [] { OpenGuidePage(GuidePage::Contents); });
    SetCommandHandler(CommandId::OpenOnlineHelp, [] { OpenOnlineAddress(OnlineHelpAddress()); });
    SetCommandHandler(CommandId::OpenHomepage, [] { OpenOnlineAddress(HomepageAddress()); });
    SetCommandHandler(CommandId::EditPublishSettings,
                      [this] { ShowFtpSettings(*m_session, QStringLiteral("Verbinden mit..."), this); });
    SetCommandHandler(CommandId::PublishShop, [this] { Publish(); });
    SetCommandHandler(CommandId::ImportProducts, [this] {
        const CategoryNode* node = SelectedNode();
        // Imported products go into the selected node's category, or to 0 when no node is
        // selected. The list is reloaded only when the import reports success, and the focused row
        // is kept.
        if (RunProductImport(*m_session, Action(CommandId::ImportProducts)->text(),
                             node ? node->id().toInt() : 0, this))
            RefreshProducts(FocusedRow());
    });
    SetCommandHandler(CommandId::ExportProducts, [this] {
        const CategoryNode* node = SelectedNode();
        // Only a node of kind Category limits the export to itself. Any other node, or none,
        // passes 0.
        const bool category = node && m_tree->kindOf(node) == NodeKind::Category;
        RunProductExport(*m_session, category ? node->id().toInt() : 0, this);
    });
    // Each setup menu entry opens the same setup dialog at its own page.
    const std::pair<CommandId, SetupPage> setupCommands[] = {
        {CommandId::EditShopHeader, SetupPage::Kopfdaten},      {CommandId::EditVat, SetupPage::Steuer},
        {CommandId::EditShipping, SetupPage::Versand},          {CommandId::EditPayment, SetupPage::Zahlung},
        {CommandId::EditOrder, SetupPage::Bestellung},          {CommandId::EditNotes, SetupPage::Hinweise},
        {CommandId::EditSearchEngines, SetupPage::Suchmaschine}};
    for (const auto& [command, page] : setupCommands)
        SetCommandHandler(command, [this, page = page] { EditShopSetup(*m_session, page, this); });
    SetCommandHandler(CommandId::EditShopOptions, [this] {
        EditShopOptions(m_session->tree(), Action(CommandId::EditShopOptions)->text(), this);
    });
    // Each link menu entry opens the link editor for its kind of page. The tree is repainted
    // afterwards because the homepage entry changes the home node's text.
    const std::pair<CommandId, int> linkCommands[] = {
        {CommandId::EditServicePage, LinkKind::Service}, {CommandId::EditContactPage, LinkKind::Kontakt},
        {CommandId::EditCartPage, LinkKind::Warenkorb},  {CommandId::EditImprintPage, LinkKind::Impressum},
        {CommandId::EditHomePage, LinkKind::Homepage},   {CommandId::EditSitemapPage, LinkKind::Sitemap},
        {CommandId::EditOwnPages, LinkKind::Eigene}};
    for (const auto& [command, kind] : linkCommands)
        SetCommandHandler(command, [this, kind = kind] {
            EditInfoLinks(*m_session, QStringLiteral("Links bearbeiten"), kind, this);
            Tree->viewport()->update(); // the homepage row renames the home node
        });
    SetCommandHandler(CommandId::EditCategory, [this] {
        CategoryNode* node = SelectedNode();
        if (!node)
            return;
        // The home node has no category dialog; it opens the homepage links instead. If the
        // category dialog is cancelled (it returns false), nothing is refreshed. After either
        // edit, icons, status text, the category list and command states are updated.
        if (node == m_tree->homeNode()) {
            EditInfoLinks(*m_session, QStringLiteral("Links bearbeiten"), LinkKind::Homepage, this);
        } else if (!EditCategory(*m_session, node, node->level() > 1, this)) {
            return;
        }
        RefreshNodeIcons();
        UpdateStatus();
        UpdateInCatList();
        UpdateCommandStates();
    });
    SetCommandHandler(CommandId::SortLinks,
                      [this] { EditLinkOrder(*m_session, Action(CommandId::SortLinks)->text(), this); });
    // The id comes from the focused row, or is 0 when no row has focus; the row is read before the
    // editor runs. Afterwards the list is reloaded. A positive id is selected again if it is still
    // listed; otherwise the old row is focused, clamped to the new row count. Only the "with
    // category" variants pass the selected node's category to the editor.
    const auto productEditor = [this](ProductEditorDialog::Start start, bool withCategory) {
        int id = FocusedRow() >= 0 ? m_products->idAt(FocusedRow()) : 0;
        const int row = FocusedRow();
        RunProductEditor(*m_session, m_session->stores(), start, id,
                         withCategory ? EditorCategoryOf(*m_tree, SelectedNode()) : std::nullopt, this);
        RefreshProducts(row, id > 0 ? QStringList{QString::number(id)} : QStringList());
    };
    using Start = ProductEditorDialog::Start;
    // The lambda captures a copy of productEditor, which itself holds this, so the handler
    // outlives the constructor's local.
    SetCommandHandler(CommandId::NewProduct, [=] { productEditor(Start::New, false); });
    SetCommandHandler(CommandId::NewProductInCategory, [=] { productEditor(Start::New, true); });
    SetCommandHandler(CommandId::EditProduct, [=] { productEditor(Start::Edit, true); });
    SetCommandHandler(CommandId::DuplicateProduct, [=] { productEditor(Start::Duplicate, true); });
    SetCommandHandler(CommandId::EditPicturePool, [this] {
        PicturePoolDialog(*m_session, QStringLiteral("Grafikpool bearbeiten"), this).exec();
    });
    SetCommandHandler(CommandId::ShrinkPictures, [this] {
        const CategoryNode* node = SelectedNode();
        // A selected category, the home node or the pool node limits the conversion to that node's
        // id. Any other selection passes an empty id.
        const NodeKind kind = m_tree->kindOf(node);
        const bool oneCategory =
            kind == NodeKind::Category || kind == NodeKind::Home || kind == NodeKind::Pool;
        if (RunImageConvert(*m_session, Action(CommandId::ShrinkPictures)->text(),
                            oneCategory ? node->id() : QString(), this))
            RefreshProducts(FocusedRow());
    });
    // a product found outside the list leaves the list as it is
    SetCommandHandler(CommandId::SearchProducts, [this] {
        // The list is reloaded and the found product selected only when its row is in the current
        // list.
        const std::optional<int> id = SearchProduct(m_session->database(), this);
        if (id && m_products->rowOfId(*id) >= 0)
            RefreshProducts(FocusedRow(), {QString::number(*id)});
    });

    // The window starts with the placeholder page instead of the panes, and with states computed
    // for no open shop; showEvent opens the initial shop.
    setWindowTitle(WindowCaption());
    ShowPanes(false);
    UpdateCommandStates();
}

MainWindow::~MainWindow()
{
    // the list view must let go of the product store's model before either goes
    m_products->setSourceModel(nullptr);
}

QString MainWindow::WindowCaption() const
{
    // The caption is the site address and short version, with the shop name in brackets after two
    // spaces when a shop is set.
    const QString base = QStringLiteral("%1 %2").arg(QLatin1String(ProductSiteAddress), ShortVersionText());
    const QString& shop = m_session->shop().name;
    return shop.isEmpty() ? base : QStringLiteral("%1  [%2]").arg(base, shop);
}

// ---------------------------------------------------------------------------------------------------------
// building

void MainWindow::CreateActions()
{
    // Each action starts disabled; UpdateCommandStates enables it once a handler exists and the
    // states allow it. A key combining to 0 means no shortcut. Triggering an action runs
    // RunCommand with its id.
    for (const CommandDef& def : CommandTable()) {
        auto* action = new QAction(Text(def.caption), this);
        action->setObjectName(QLatin1String(def.name));
        if (def.key.toCombined() != 0)
            action->setShortcut(def.key);
        if (def.icon)
            action->setIcon(ProgramIcon(QLatin1String(def.icon)));
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, command = def.id] { RunCommand(command); });
        m_actions[def.id] = action;
    }
    Action(CommandId::ExpandAllCategories)->setToolTip(QStringLiteral("Alle Kategorien öffnen"));
    Action(CommandId::CollapseAllCategories)->setToolTip(QStringLiteral("Alle Kategorien schließen"));
    // Exit is always enabled and UpdateCommandStates skips it. Its connection to RunCommand is
    // replaced by a direct close that does nothing while a command is running.
    Action(CommandId::Exit)->setEnabled(true);
    disconnect(Action(CommandId::Exit), &QAction::triggered, this, nullptr);
    connect(Action(CommandId::Exit), &QAction::triggered, this, [this] {
        if (!m_commandBusy)
            close();
    });
}

void MainWindow::CreateMenus()
{
    // The generic lambda serves both QMenu and QToolBar, which both have addAction and
    // addSeparator.
    const auto add = [this](auto* container, std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            if (entry.command)
                container->addAction(Action(*entry.command));
            else
                container->addSeparator();
        }
    };
    QMenu* shop = menuBar()->addMenu(QStringLiteral("&Shop"));
    shop->setObjectName(QStringLiteral("mnuShop"));
    add(shop, {CommandId::NewShop, CommandId::OpenShop, CommandId::RenameShop, CommandId::DeleteShop,
               Separator, CommandId::BackupShop, CommandId::RestoreShop, Separator, CommandId::OpenDemoShop,
               Separator, CommandId::PreviewShop, CommandId::PublishShop, Separator,
               CommandId::EditShopOptions, CommandId::EditPublishSettings, Separator, CommandId::Exit});

    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Einrichtung"));
    setup->setObjectName(QStringLiteral("mnuEinrichtung"));
    add(setup, {CommandId::EditShopHeader, CommandId::EditVat, CommandId::EditShipping,
                CommandId::EditPayment, CommandId::EditOrder, CommandId::EditNotes,
                CommandId::EditSearchEngines, Separator, CommandId::EditPicturePool});

    QMenu* links = menuBar()->addMenu(QStringLiteral("&Links"));
    links->setObjectName(QStringLiteral("mnuLinks"));
    add(links, {CommandId::EditServicePage, CommandId::EditContactPage, CommandId::EditCartPage,
                CommandId::EditImprintPage, CommandId::EditHomePage, CommandId::EditSitemapPage,
                CommandId::EditOwnPages, Separator, CommandId::SortLinks});

    m_categoriesMenu = menuBar()->addMenu(QStringLiteral("&Kategorien"));
    m_categoriesMenu->setObjectName(QStringLiteral("mnuKategorien"));
    add(m_categoriesMenu, {CommandId::NewCategory, CommandId::NewSubCategory, Separator,
                           CommandId::EditCategory, CommandId::RenameCategory, CommandId::DeleteCategory,
                           Separator, CommandId::NewProduct, Separator, CommandId::PreviewCategory});
    // These members remember which action sits in the "new product" and "delete" slots of each
    // menu and bar, so that Rebind can replace it in place later.
    m_categoriesNewEntry = Action(CommandId::NewProduct);

    m_productsMenu = menuBar()->addMenu(QStringLiteral("&Produkte"));
    m_productsMenu->setObjectName(QStringLiteral("mnuProdukte"));
    add(m_productsMenu,
        {CommandId::NewProduct, CommandId::DuplicateProduct, CommandId::EditProduct,
         CommandId::SearchProducts, Separator, CommandId::CutProducts, CommandId::PurgeCutProducts,
         CommandId::CopyProducts, CommandId::PasteProducts, Separator, CommandId::DeleteProducts, Separator,
         CommandId::CopyProductsToPool, CommandId::EmptyPool, Separator, CommandId::ShrinkPictures,
         CommandId::ImportProducts, CommandId::ExportProducts});
    m_productsNewEntry = Action(CommandId::NewProduct);
    m_productsDeleteEntry = Action(CommandId::DeleteProducts);

    QMenu* design = menuBar()->addMenu(QStringLiteral("&Design"));
    design->setObjectName(QStringLiteral("mnuDesign"));
    add(design, {CommandId::ChangeDesign, CommandId::EditDesign});

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("mnuHilfe"));
    add(help, {CommandId::OpenGuide, Separator, CommandId::OpenOnlineHelp, CommandId::OpenHomepage, Separator,
               CommandId::About});

    m_toolBar = addToolBar(QStringLiteral("Werkzeuge"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    add(m_toolBar,
        {CommandId::NewShop, CommandId::OpenShop, Separator, CommandId::PreviewShop, CommandId::PublishShop,
         Separator, CommandId::ExpandAllCategories, CommandId::CollapseAllCategories, Separator,
         CommandId::NewCategory, CommandId::NewSubCategory});

    // The popups stay empty here; RebuildPopup refills them from the Produkte and Kategorien menus
    // on each state update.
    GridPopup = new QMenu(this);
    GridPopup->setObjectName(QStringLiteral("GridPopup"));
    TreePopup = new QMenu(this);
    TreePopup->setObjectName(QStringLiteral("TreePopup"));
}

void MainWindow::CreateControls()
{
    // the window's form holds the panes empty; each pane's form fills its own
    Ui::MainWindow frame;
    // The frame's form is set up on the window itself, and each pane form inside the frame's
    // placeholder widget. The Ui structs are locals; only the widget pointers copied below are
    // kept.
    frame.setupUi(this);
    Ui::ExplorerTreePane treePane;
    treePane.setupUi(frame.TreePane);
    Ui::ExplorerListPane listPane;
    listPane.setupUi(frame.ListPane);
    Ui::ExplorerNavigatePane navigatePane;
    navigatePane.setupUi(frame.NavigatePanel);
    auto* statusPane = new QWidget(this);
    Ui::ExplorerStatusPane status;
    status.setupUi(statusPane);
    statusBar()->addWidget(statusPane, 1);

    m_panes = frame.Panes;
    Splitter = frame.Splitter;
    Splitter2 = frame.Splitter2;
    Tree = treePane.Tree;
    Grid = listPane.Grid;
    m_filterEdit = listPane.FilterEdit;
    NavigatePanel = frame.NavigatePanel;
    InCatList = navigatePane.InCatList;
    Navigator = navigatePane.Navigator;
    NavigateBar = navigatePane.NavigateBar;
    m_statusNode = status.StatusNode;
    m_statusDesign = status.StatusDesign;
    DBGridStatus = status.DBGridStatus;
    // the first split, until a stored one is restored
    Splitter->setSizes({300, 800});
    Splitter2->setSizes({480, 150});

    Tree->setModel(m_tree);
    // The tree view has no drop rules of its own; both decisions come back to the window.
    Tree->acceptDrop = [this](const QMimeData* data, CategoryNode* target) {
        return AcceptTreeDrop(data, target);
    };
    Tree->dropOn = [this](const QMimeData* data, CategoryNode* target, bool ctrl) {
        DropOnTree(data, target, ctrl);
    };
    // A change of the tree's current node drives everything that depends on the selection, through
    // TreeCurrentChanged.
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MainWindow::TreeCurrentChanged);
    connect(Tree, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { TreeExpandedChanged(index, true); });
    connect(Tree, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { TreeExpandedChanged(index, false); });
    connect(Tree, &QTreeView::doubleClicked, this, [this] { TriggerIfEnabled(CommandId::EditCategory); });
    // A right-click first makes the node under the cursor current, so the popup acts on it. The
    // popup opens only while the panes are shown.
    connect(Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (CategoryNode* node = Tree->nodeAt(position))
            SelectNode(node);
        if (m_panesShown)
            TreePopup->exec(Tree->viewport()->mapToGlobal(position));
    });
    // the remembered index follows the selected node when nodes are added, moved or removed before it, so
    // that a node taking over its index still counts as another selection
    const auto followSelection = [this] { m_selectedIndex = m_tree->absoluteIndexOf(SelectedNode()); };
    connect(m_tree, &QAbstractItemModel::rowsInserted, this, followSelection);
    connect(m_tree, &QAbstractItemModel::rowsRemoved, this, followSelection);
    connect(m_tree, &QAbstractItemModel::rowsMoved, this, followSelection);
    // When the model reports a change of ExpandedRole, the view's expanded state is set to the
    // node's expanded flag.
    connect(m_tree, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                if (roles.contains(CategoryTree::ExpandedRole))
                    Tree->setExpanded(from, m_tree->nodeOf(from)->expanded);
            });

    Grid->setModel(m_products);
    // Drags carry the same ids the commands use: the selected rows or, without a selection, the
    // focused row.
    Grid->draggedIds = [this] { return CollectSelectedIds().ids; };
    QHeaderView* header = Grid->horizontalHeader();
    connect(m_products, &QAbstractItemModel::modelReset, this, &MainWindow::SetupGridColumns);
    // User resizes are remembered per column so SetupGridColumns can restore them after a reset.
    // Its own resizes, and zero widths from hidden columns, are not recorded.
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_settingColumns && size > 0)
            m_columnWidths[section] = size;
    });
    // -1 shows no sort indicator until a node's stored order sets one.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &MainWindow::GridSortChanged);
    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::GridSelectionChanged);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::GridCurrentChanged);
    // After a reset, the record label, category list and states are updated as if the current row
    // had changed.
    connect(m_products, &QAbstractItemModel::modelReset, this, &MainWindow::GridCurrentChanged);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            EditProductTimer->start();
    });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (m_panesShown)
            GridPopup->exec(Grid->viewport()->mapToGlobal(position));
    });

    connect(m_filterEdit, &QLineEdit::textChanged, this, &MainWindow::FilterChanged);
    connect(InCatList, &QListWidget::itemDoubleClicked, this, &MainWindow::InCatListDoubleClicked);
    // The step codes are -2 (first), -1 (previous), 1 (next) and 2 (last); Navigate maps them to
    // rows.
    connect(navigatePane.NavFirst, &QAction::triggered, this, [this] { Navigate(-2); });
    connect(navigatePane.NavPrior, &QAction::triggered, this, [this] { Navigate(-1); });
    connect(navigatePane.NavNext, &QAction::triggered, this, [this] { Navigate(1); });
    connect(navigatePane.NavLast, &QAction::triggered, this, [this] { Navigate(2); });
    // The bar's "new" and "delete" slots start with these actions. UpdateCommandStates may swap
    // them for others through Rebind.
    NavigateBar->addAction(Action(CommandId::NewProduct));
    NavigateBar->addAction(Action(CommandId::DeleteProducts));
    NavigateBar->addAction(Action(CommandId::EditProduct));
    NavigateBar->addAction(Action(CommandId::DuplicateProduct));
    NavigateBar->addAction(Action(CommandId::SearchProducts));
    m_barNewEntry = Action(CommandId::NewProduct);
    m_barDeleteEntry = Action(CommandId::DeleteProducts);

    // Moving the splitter updates the status width at once instead of through ResizeTimer.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { ResizeTimerTimer(); });
}

void MainWindow::CreateShortcuts()
{
    // Each shortcut works only while its owner widget has focus. So the period key deletes a
    // category in the tree, but the current delete entry in the grid.
    const auto key = [this](QWidget* owner, const QKeySequence& sequence, auto slot) {
        auto* shortcut = new QShortcut(sequence, owner);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(Tree, QKeySequence(Qt::Key_Period), [this] { TriggerIfEnabled(CommandId::DeleteCategory); });
    key(Tree, QKeySequence(Qt::Key_Return), [this] { TriggerIfEnabled(CommandId::EditCategory); });
    key(Tree, QKeySequence(Qt::Key_Enter), [this] { TriggerIfEnabled(CommandId::EditCategory); });
    // The entry is read from m_states when the key is pressed, so the key follows whichever delete
    // or new command the states currently choose.
    key(Grid, QKeySequence(Qt::Key_Period), [this] { TriggerIfEnabled(m_states.deleteEntry); });
    key(Grid, QKeySequence(Qt::Key_Return), [this] { TriggerIfEnabled(CommandId::EditProduct); });
    key(Grid, QKeySequence(Qt::Key_Enter), [this] { TriggerIfEnabled(CommandId::EditProduct); });
    key(Grid, QKeySequence(Qt::Key_Insert), [this] { TriggerIfEnabled(m_states.newProductEntry); });

    // F11 and F12 are window-wide and call their handlers directly instead of going through
    // RunCommand; each checks its own conditions.
    auto* info = new QShortcut(QKeySequence(Qt::Key_F11), this);
    info->setObjectName(QStringLiteral("ShopInfoShortcut"));
    connect(info, &QShortcut::activated, this, &MainWindow::ShopInfoKey);
    auto* page = new QShortcut(QKeySequence(Qt::Key_F12), this);
    page->setObjectName(QStringLiteral("OpenExportShortcut"));
    connect(page, &QShortcut::activated, this, &MainWindow::OpenExportKey);
    InstallGuideKey(this, GuidePage::MainWindow);
}

// ---------------------------------------------------------------------------------------------------------
// commands

void MainWindow::SetCommandHandler(CommandId command, std::function<void()> handler)
{
    m_handlers[command] = std::move(handler);
    UpdateCommandStates();
}

void MainWindow::RunCommand(CommandId command)
{
    // a copy, as the handler may replace itself
    const std::function<void()> handler = m_handlers[command];
    // A command with no handler, or any command after a fatal stop, does nothing.
    if (!handler || FatalStop)
        return;
    {
        // a modal dialog keeps events flowing, so a second command could start meanwhile
        FlagGuard busy(m_commandBusy);
        // Only the outermost command runs. One started while another still runs, for example from
        // a menu behind a modal dialog, is dropped.
        if (!busy.acquired())
            return;
        // VelmoraError and std::exception from a handler are shown to the user instead of
        // propagating; either way the guard is released.
        try {
            handler();
        } catch (const VelmoraError& error) {
            ShowError(error);
        } catch (const std::exception& error) {
            ShowError(error);
        }
    }
    // States are recomputed after the guard is released, and not at all after a fatal stop.
    if (!FatalStop)
        UpdateCommandStates();
}

void MainWindow::TriggerIfEnabled(CommandId command)
{
    // Keys, double-clicks and timers trigger commands this way, so they respect the same enabled
    // state as the menus and go through RunCommand.
    QAction* action = Action(command);
    if (action->isEnabled())
        action->trigger();
}

void MainWindow::onNewShop()
{
    // the open shop keeps its changes even when the user switches to the new one
    SaveTree();
    const ShopLocation created = RunNewShopDialog(m_registry, this);
    if (!created.isValid())
        return;
    OpenShopInWindow(created);
    // The assistant takes what the shop needs before it can go online; it says that the shop exists.
    if (m_session->access().IsShopOpen())
        RunShopAssistant(*m_session, this);
}

void MainWindow::onOpenShop()
{
    SaveTree();
    const std::optional<QString> name =
        SelectShop(m_registry, QStringLiteral("Shop öffnen"), 11120, this, m_session->shop().name);
    if (!name)
        return;
    OpenShopInWindow(m_registry.location(*name));
    ShowMessageOk(QStringLiteral("Shop '%1' erfolgreich geladen.").arg(m_session->shop().name),
                  MessageKind::Information);
}

void MainWindow::onRenameShop()
{
    // An invalid location means nothing was renamed. Otherwise the session takes the new location,
    // and the list and caption are refreshed.
    const ShopLocation renamed = RenameOpenShop(m_registry, m_session->shop());
    if (!renamed.isValid())
        return;
    m_session->setShop(renamed);
    LoadProductList(SelectedNode(), m_panesShown);
    setWindowTitle(WindowCaption());
}

void MainWindow::onDeleteShop()
{
    const std::optional<QString> name =
        SelectShop(m_registry, QStringLiteral("Shop löschen"), 11140, this, m_session->shop().name);
    if (!name)
        return;
    // Shop names are compared case-insensitively to tell whether the open shop itself is being
    // deleted.
    const bool openShop = name->compare(m_session->shop().name, Qt::CaseInsensitive) == 0;
    {
        // m_treeUpdating is held during deletion so tree signals are ignored. The shop's files are
        // closed only after the deletion was confirmed and done.
        FlagGuard updating(m_treeUpdating);
        if (!ConfirmAndDeleteShop(m_registry, *name))
            return;
        m_session->access().CloseAll();
    }
    // When the open shop is deleted, the window reopens with an empty location and the status text
    // is cleared.
    if (openShop) {
        m_statusNode->clear();
        OpenShopInWindow(ShopLocation());
        return;
    }
    // Deleting another shop only affects whether any shops remain and the current list.
    m_shopsExist = !m_registry.shops().isEmpty();
    LoadProductList(SelectedNode(), m_panesShown);
}

void MainWindow::onBackupShop()
{
    SaveTree();
    const ShopLocation shop = m_session->shop();
    // The suggested file is in the home folder and is named after the shop and today's date in ISO
    // form, with a .zip suffix.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("%1-%2.zip").arg(shop.name, QDate::currentDate().toString(Qt::ISODate)));
    const QString file = GetSaveFileName(this, QStringLiteral("Shop sichern"), suggested,
                                         QStringLiteral("Shop-Sicherung (*.zip)"));
    if (file.isEmpty())
        return;
    // The wait cursor is restored before any message box, on success and on a VelmoraError.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        BackUpShop(shop, file);
        QApplication::restoreOverrideCursor();
        ShowMessageOk(
            QStringLiteral("Shop '%1' gesichert in %2.").arg(shop.name, QDir::toNativeSeparators(file)),
            MessageKind::Information);
    } catch (const VelmoraError& error) {
        QApplication::restoreOverrideCursor();
        ShowError(error);
    }
}

void MainWindow::onRestoreShop()
{
    const QString file = GetOpenFileName(this, QStringLiteral("Shop wiederherstellen"), QDir::homePath(),
                                         QStringLiteral("Shop-Sicherung (*.zip)"));
    if (file.isEmpty())
        return;
    // The name proposed is the one stored in the backup, limited to MaxShopNameLength. Cancelling
    // returns nothing and aborts before anything is saved.
    const std::optional<QString> name = CurrentPrompter().askText(
        QStringLiteral("Shop wiederherstellen"), QStringLiteral("Name des neuen Shops:"),
        StoredShopName(file), MaxShopNameLength,
        QStringLiteral("Bitte geben Sie einen Namen für den Shop ein."));
    if (!name)
        return;
    // The open shop's tree is saved only once the restore is certain to be attempted.
    SaveTree();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ShopLocation restored = RestoreShop(m_registry, file, *name);
    QApplication::restoreOverrideCursor();
    if (!restored.isValid())
        return;
    OpenShopInWindow(restored);
    ShowMessageOk(QStringLiteral("Shop '%1' erfolgreich wiederhergestellt.").arg(restored.name),
                  MessageKind::Information);
}

void MainWindow::onOpenDemoShop()
{
    // The demo shop is reset, so its files are closed after confirmation and before ResetDemoShop
    // rebuilds them.
    if (!ConfirmOpenDemoShop(m_session->shop()))
        return;
    SaveTree();
    m_session->access().CloseAll();
    const ShopLocation demo = ResetDemoShop(m_registry);
    if (!demo.isValid())
        return;
    OpenShopInWindow(demo);
    ShowMessageOk(QStringLiteral("Shop '%1' erfolgreich geladen.").arg(demo.name), MessageKind::Information);
}

void MainWindow::onNewCategory()
{
    // Selecting the new node runs TreeCurrentChanged, which loads its (empty) product list.
    if (CategoryNode* node = NewMainCategory(*m_tree, m_session->stores()))
        SelectNode(node);
}

void MainWindow::onNewSubCategory()
{
    if (CategoryNode* node = NewSubCategory(*m_tree, m_session->stores(), SelectedNode()))
        SelectNode(node);
}

void MainWindow::onRenameCategory()
{
    if (RenameCategory(*m_tree, SelectedNode()))
        UpdateStatus();
}

void MainWindow::onDeleteCategory()
{
    CategoryNode* node = SelectedNode();
    if (!m_tree->canDelete(node))
        return;
    // select the neighbour first, so that the tree never holds a removed node as its selection
    CategoryNode* parent = node->parent;
    // The parent and row are read before deletion, as the node is gone afterwards. The same row is
    // selected again, or the last child if the deleted node was last, or the parent when no
    // children remain. For example, deleting row 2 of 3 selects the former row 3.
    const int row = node->row();
    if (!DeleteCategory(*m_tree, m_session->stores(), node))
        return;
    CategoryNode* next = nullptr;
    if (parent && !parent->children.empty())
        next =
            parent->children[static_cast<size_t>(std::min<int>(row, int(parent->children.size()) - 1))].get();
    SelectNode(next ? next : parent);
    RefreshNodeIcons();
}

void MainWindow::onExpandAllCategories()
{
    Tree->expandAll();
}

void MainWindow::onCollapseAllCategories()
{
    // Every node from index 2 on is collapsed, then node 2 is expanded again. With five nodes,
    // nodes 2 to 4 collapse and only node 2 reopens; nodes 0 and 1 keep their state.
    const QList<CategoryNode*> nodes = m_tree->allNodes();
    for (int i = 2; i < nodes.size(); ++i)
        Tree->collapse(m_tree->indexOf(nodes.at(i)));
    if (nodes.size() > 2)
        Tree->expand(m_tree->indexOf(nodes.at(2)));
}

void MainWindow::onCutProducts()
{
    // The row is taken before cutting, and the row above it is focused afterwards. Focusing row 0
    // gives -1, which RefreshProducts clamps to 0.
    const int row = FocusedRow();
    if (CutProductsCommand(m_session->stores(), CollectSelectedIds()))
        RefreshProducts(row - 1);
}

void MainWindow::onCopyProducts()
{
    CopyProductsCommand(m_session->stores(), CollectSelectedIds());
}

void MainWindow::onPasteProducts()
{
    // Pasting returns the new ids, or nothing if cancelled. The filter is cleared so all pasted
    // rows are in the list to be selected.
    const std::optional<QStringList> pasted = PasteProductsCommand(m_session->stores(), SelectedNode());
    if (!pasted)
        return;
    ClearFilter();
    RefreshProducts(FocusedRow(), *pasted);
    m_multiSelection = pasted->size() > 1;
}

void MainWindow::onPurgeCutProducts()
{
    if (PurgeCutProductsCommand(m_session->stores()))
        RefreshProducts(FocusedRow());
}

void MainWindow::onUnlinkProducts()
{
    const int row = FocusedRow();
    if (UnlinkProductsCommand(m_session->stores(), *m_tree, SelectedNode(), CollectSelectedIds()))
        RefreshProducts(row);
}

void MainWindow::onDeleteProducts()
{
    const int row = FocusedRow();
    if (DeleteProductsCommand(m_session->stores(), CollectSelectedIds()))
        RefreshProducts(row);
}

void MainWindow::onCopyProductsToPool()
{
    // Linking to the pool does not change the current list; only the icons and the focused
    // product's categories change.
    if (LinkProductsCommand(m_session->stores(), m_tree->poolNode(), CollectSelectedIds().ids)) {
        RefreshNodeIcons();
        UpdateInCatList();
    }
}

void MainWindow::onEmptyPool()
{
    if (ClearPoolCommand(m_session->stores(), *m_tree))
        RefreshProducts(FocusedRow());
}

void MainWindow::onChangeDesign()
{
    SaveTree();
    // The status text shows the design only after ChangeDesignCommand reports a change.
    if (ChangeDesignCommand(*m_session, this))
        m_statusDesign->setText(QStringLiteral(" Design: %1").arg(m_session->designName()));
}

void MainWindow::onPreviewShop()
{
    Preview({});
}

void MainWindow::onPreviewCategory()
{
    const CategoryNode* node = SelectedNode();
    // Without a selected node, or when CategoryPreviewIds finds nothing, no preview is made.
    const QStringList ids = node ? CategoryPreviewIds(*m_tree, node->id()) : QStringList();
    if (!ids.isEmpty())
        Preview(ids);
}

void MainWindow::Preview(const QStringList& categoryPreview)
{
    if (!m_session->access().IsShopOpen())
        return;
    // The shop is generated for preview only, optionally limited to the given categories. If
    // generation fails and the user asked to mend, the matching settings window opens.
    GenerationOptions options;
    options.previewOnly = true;
    options.categoryPreview = categoryPreview;
    RunFeedback feedback;
    const GenerationResult result =
        RunGeneration(*m_session, QStringLiteral("Generiere Daten..."), options, this, &feedback);
    if (!result.success) {
        if (feedback.openMend)
            OpenMendWindow(result.mend);
        return;
    }
    // One preview server is created on first use and kept for the window's lifetime. It then
    // serves the output folder of this generation; serve fails when no port is free.
    if (!m_previewServer)
        m_previewServer = std::make_unique<PreviewServer>();
    if (!m_previewServer->serve(OutputFolder(m_session->shop(), options))) {
        ShowMessageOk(
            QStringLiteral("Die Vorschau kann nicht gestartet werden: kein freier Port auf diesem Rechner."),
            MessageKind::Error);
        return;
    }
    const QString address = m_previewServer->url(PreviewPage(*m_session, options)).toString();
    // If no browser opens, the user gets the address to open by hand; it works only while the
    // server runs.
    if (!OpenDocument(address))
        ShowMessageOk(
            QStringLiteral("Die Vorschau ist fertig, aber es konnte kein Browser gestartet werden.\r\r"
                           "Öffnen Sie diese Adresse in Ihrem Browser, solange Velmora läuft:\r%1")
                .arg(address),
            MessageKind::Information);
}

void MainWindow::Publish()
{
    if (!m_session->access().IsShopOpen())
        return;
    SaveTree();
    // Findings do not block publishing: the user may go on after seeing them.
    const QStringList findings = CheckBeforePublishing(*m_session);
    if (!findings.isEmpty() && !CurrentPrompter().askYesNo(QStringLiteral("Vor dem Veröffentlichen"),
                                                           PublishAnywayQuestion(findings), true))
        return;
    RunFeedback feedback;
    const GenerationResult result = PublishShop(*m_session, this, &feedback);
    if (!result.success) {
        if (feedback.openMend)
            OpenMendWindow(result.mend);
        return;
    }
    // Without a published address, only the summary is shown. With one, the user may open the shop
    // in a browser, and a failed start shows the address.
    const QString shopUrl = PublishedAddress(m_session->database());
    const QString summary = PublishSummaryText(feedback.report, feedback.milliseconds, shopUrl);
    if (shopUrl.isEmpty()) {
        ShowMessageOk(summary, MessageKind::Information);
        return;
    }
    if (CurrentPrompter().askYesNo(QStringLiteral("Veröffentlichung abgeschlossen"),
                                   summary + QStringLiteral("\r\rShop im Browser öffnen?"), false) &&
        !OpenDocument(shopUrl))
        ShowMessageOk(
            QStringLiteral("Es konnte kein Browser gestartet werden. Ihr Shop steht unter:\r%1").arg(shopUrl),
            MessageKind::Information);
}

void MainWindow::OpenMendWindow(SettingsWindow window)
{
    // Settings windows that a failed generation may ask for, each mapped to the command that edits
    // it.
    static const std::pair<SettingsWindow, CommandId> windows[] = {
        {SettingsWindow::FtpSettings, CommandId::EditPublishSettings},
        {SettingsWindow::ContactLink, CommandId::EditContactPage},
        {SettingsWindow::OrderSetup, CommandId::EditOrder},
        {SettingsWindow::ShippingSetup, CommandId::EditShipping},
        {SettingsWindow::PaymentSetup, CommandId::EditPayment},
        {SettingsWindow::DesignChange, CommandId::ChangeDesign}};
    for (const auto& [mend, command] : windows)
        // called inside the refused command: its handler runs directly, as the command guard is taken
        if (mend == window && m_handlers[command])
            m_handlers[command]();
}

void MainWindow::onAbout()
{
    // The splash screen is shown modally as the about box.
    SplashScreen splash(this);
    splash.setModal(true);
    splash.exec();
}

void MainWindow::ShopInfoKey()
{
    // F11 shows information on the shop, the selected node and the focused product, if any. It
    // needs an open shop with panes shown.
    if (!m_session->access().IsShopOpen() || !m_panesShown)
        return;
    const int row = FocusedRow();
    const std::optional<int> product = row >= 0 ? std::optional<int>(m_products->idAt(row)) : std::nullopt;
    ShowMessageOk(
        ShopInfoText(m_session->shop().name, m_session->shop().number, *m_tree, SelectedNode(), product),
        MessageKind::Information);
}

void MainWindow::OpenExportKey()
{
    // F12 is refused while a command runs as well. It opens the exported index.html, if it exists.
    if (!m_session->access().IsShopOpen() || !m_panesShown || m_commandBusy)
        return;
    const QString page = m_session->shop().exportFolder() + QStringLiteral("/index.html");
    if (QFileInfo::exists(page))
        OpenDocument(page);
}

// ---------------------------------------------------------------------------------------------------------
// opening a shop, selection and lists

void MainWindow::OpenShopInWindow(const ShopLocation& shop)
{
    // Painting is suspended and m_treeUpdating set so that setting the tree's current index below
    // does not run TreeCurrentChanged. The selection state is set here by hand instead.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tree->setUpdatesEnabled(false);
    m_treeUpdating = true;
    try {
        // Resetting the session to the new location, which may be empty, clears the tree and
        // product data of the previous shop.
        m_session->reset(shop);
        // a database that cannot be opened is reported once, as the fatal error below, and not again by
        // each step that reads from it
        if (m_session->access().IsShopOpen())
            m_session->access().database();
        // A password left in the shop record is moved before the shop is used; its problems do not
        // stop the opening.
        MoveOldPassword(*m_session);
        // -1 makes any node count as a new selection.
        m_selectedIndex = -1;
        m_multiSelection = false;
        ClearFilter();
        m_shopsExist = !m_registry.shops().isEmpty();
        setWindowTitle(WindowCaption());
        m_statusDesign->clear();

        bool panes = false;
        // The panes appear only for an open shop whose tree file exists and loads. A failed design
        // load is shown, but the panes still appear. A tree error is shown and the panes stay
        // hidden.
        if (m_session->access().IsShopOpen() && QFileInfo::exists(shop.treeFile())) {
            QString error;
            if (m_tree->LoadTree(shop.treeFile(), &error)) {
                panes = true;
                try {
                    LoadDesign(*m_session);
                } catch (const VelmoraError& failure) {
                    ShowError(failure);
                }
                // Until a design is loaded, the status text shows the design named in the shop
                // settings.
                const QString design = m_session->designName().isEmpty()
                                           ? m_session->settings().GetShopDesign()
                                           : m_session->designName();
                m_statusDesign->setText(QStringLiteral(" Design: %1").arg(design));
            } else {
                ShowMessageOk(error, MessageKind::Error);
            }
        }
        ShowPanes(panes);
        // The root becomes current and its index 0 is recorded, since the muted TreeCurrentChanged
        // would not do it. Expanded states are applied before so the stored layout shows.
        CategoryNode* root = m_tree->root();
        if (root) {
            ApplyExpandedStates();
            Tree->setCurrentIndex(m_tree->indexOf(root));
            m_selectedIndex = 0;
        }
        m_tree->setLinkedCategoryIds(m_session->links().LinkedCategoryIds());
        // The root's list is loaded explicitly for the same reason; without panes it is loaded
        // closed.
        LoadProductList(root, panes);
    } catch (const std::exception& error) {
        // Any std::exception while opening is passed to FailFatal on the shop access.
        m_session->access().FailFatal(QString::fromUtf8(error.what()));
    }
    // These steps run whether opening succeeded or failed, so the tree always repaints and the
    // cursor is always restored.
    m_treeUpdating = false;
    UpdateCommandStates();
    UpdateStatus();
    UpdateInCatList();
    Tree->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

CategoryNode* MainWindow::SelectedNode() const
{
    // The current node, or null when the tree has no current index.
    return m_tree->nodeOf(Tree->currentIndex());
}

void MainWindow::SelectNode(CategoryNode* node)
{
    const QModelIndex index = m_tree->indexOf(node);
    if (!index.isValid())
        return;
    // Every ancestor is expanded so the node is visible before it becomes current.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        Tree->expand(parent);
    Tree->setCurrentIndex(index);
    Tree->scrollTo(index);
}

void MainWindow::TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Changes made by the window itself (m_treeUpdating) or after a fatal stop are ignored.
    if (m_treeUpdating || FatalStop)
        return;
    CategoryNode* node = m_tree->nodeOf(current);
    // A current index without a node is undone by going back to the previous node. This happens
    // from the event loop, outside this signal; the persistent index is skipped if the previous
    // row is gone by then.
    if (!node) {
        // a selection of no node at all is refused
        if (previous.isValid() && m_tree->nodeOf(previous))
            QTimer::singleShot(0, this, [this, previous = QPersistentModelIndex(previous)] {
                if (previous.isValid())
                    Tree->setCurrentIndex(previous);
            });
        return;
    }
    {
        // The guard keeps ClearFilter and the list reload from recomputing states one by one. The
        // list is reloaded only for a different absolute index, so making the same node current
        // again keeps the list and its selection.
        FlagGuard updating(m_treeUpdating);
        ClearFilter();
        const int index = m_tree->absoluteIndexOf(node);
        if (index != m_selectedIndex) {
            m_selectedIndex = index;
            m_multiSelection = false;
            LoadProductList(node, m_panesShown);
        }
        UpdateStatus();
    }
    UpdateInCatList();
    UpdateCommandStates();
}

void MainWindow::LoadProductList(const CategoryNode* node, bool open)
{
    // m_settingSort keeps the indicator changes below from being written back into the node by
    // GridSortChanged.
    m_settingSort = true;
    m_session->products().LoadProductList(*m_tree, node, open);
    QSqlQueryModel* list = m_session->products().productModel();
    // QSqlQueryModel fetches rows in batches; all rows are fetched so rowCount, navigation and the
    // record label cover the whole list.
    while (list->canFetchMore())
        list->fetchMore();
    // the statement already sorts by the node's columns; the indicators only show it, and as the list
    // sorts stably a second key (name after article number) stays in place
    const auto order = [](const QString& value) {
        // Each sort column of the node holds "1" for ascending, "2" for descending, or anything
        // else for unsorted. The article number takes precedence. For example, SortArtikelNr "0"
        // and SortName "2" put a descending indicator on the name column.
        return value == QLatin1String("2") ? Qt::DescendingOrder : Qt::AscendingOrder;
    };
    const QString byNumber = node ? node->column(NodeColumn::SortArtikelNr) : QString();
    const QString byName = node ? node->column(NodeColumn::SortName) : QString();
    QHeaderView* header = Grid->horizontalHeader();
    if (byNumber == QLatin1String("1") || byNumber == QLatin1String("2"))
        header->setSortIndicator(ProductListModel::ArtikelNr, order(byNumber));
    else if (byName == QLatin1String("1") || byName == QLatin1String("2"))
        header->setSortIndicator(ProductListModel::Produktbezeichnung, order(byName));
    else
        header->setSortIndicator(-1, Qt::AscendingOrder);
    m_settingSort = false;
    // A non-empty list starts with its first row current and selected.
    if (m_products->rowCount() > 0)
        Grid->selectionModel()->setCurrentIndex(m_products->index(0, ProductListModel::ArtikelNr),
                                                QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
    UpdateRecordLabel();
}

void MainWindow::SetupGridColumns()
{
    // a new statement brings new header sections, which forget their size and visibility
    QHeaderView* header = Grid->horizontalHeader();
    // A header that does not yet have a Sichtbar column has nothing to set up.
    if (header->count() <= ProductListModel::Sichtbar)
        return;
    m_settingColumns = true;
    Grid->hideColumn(ProductListModel::Id);
    Grid->hideColumn(ProductListModel::Ausgeschnitten);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(ProductListModel::Produktbezeichnung, QHeaderView::Stretch);
    // These columns get the widths last recorded by the sectionResized handler. The name column
    // stretches to fill the rest.
    for (int column :
         {int(ProductListModel::ArtikelNr), int(ProductListModel::Datum), int(ProductListModel::Sichtbar)})
        header->resizeSection(column, m_columnWidths.value(column));
    m_settingColumns = false;
}

void MainWindow::GridSortChanged(int column, Qt::SortOrder order)
{
    CategoryNode* node = SelectedNode();
    if (m_settingSort || !node)
        return;
    // The sorted column is stored as "1" or "2" and the other as "0", the encoding LoadProductList
    // reads back. Sorting by other columns is not stored. Changes made while loading, or with no
    // node selected, are ignored.
    const QString value = order == Qt::AscendingOrder ? QStringLiteral("1") : QStringLiteral("2");
    if (column == ProductListModel::ArtikelNr) {
        m_tree->setNodeColumn(node, NodeColumn::SortArtikelNr, value);
        m_tree->setNodeColumn(node, NodeColumn::SortName, QStringLiteral("0"));
    } else if (column == ProductListModel::Produktbezeichnung) {
        m_tree->setNodeColumn(node, NodeColumn::SortName, value);
        m_tree->setNodeColumn(node, NodeColumn::SortArtikelNr, QStringLiteral("0"));
    }
}

void MainWindow::GridSelectionChanged()
{
    // With more than one selected row, commands that act on a single product may be disabled.
    m_multiSelection = Grid->selectionModel()->selectedRows().size() > 1;
    if (!m_treeUpdating && !m_commandBusy)
        UpdateCommandStates();
}

void MainWindow::GridCurrentChanged()
{
    UpdateRecordLabel();
    UpdateInCatList();
    if (!m_treeUpdating && !m_commandBusy)
        UpdateCommandStates();
}

void MainWindow::FilterChanged(const QString& text)
{
    // Surrounding blanks do not count in the filter.
    m_products->setFilterText(text.trimmed());
    UpdateRecordLabel();
    if (!m_treeUpdating && !m_commandBusy)
        UpdateCommandStates();
}

void MainWindow::ClearFilter()
{
    m_filterEdit->clear();
}

ProductSelection MainWindow::CollectSelectedIds() const
{
    // Rows are sorted so that ids come in list order: selected rows 5 and 2 give the ids of row 2,
    // then row 5. With no selection, the focused row is used; with neither, both lists stay empty.
    // The ids and article numbers are parallel lists.
    ProductSelection selection;
    QList<int> rows;
    for (const QModelIndex& index : Grid->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && FocusedRow() >= 0)
        rows << FocusedRow();
    for (int row : std::as_const(rows)) {
        selection.ids << QString::number(m_products->idAt(row));
        selection.artikelNrs << m_products->artikelNrAt(row);
    }
    return selection;
}

int MainWindow::FocusedRow() const
{
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MainWindow::RefreshProducts(int focusRow, const QStringList& selectIds)
{
    {
        // The reload runs under m_treeUpdating, so the selection signals it causes do not
        // recompute states one by one.
        FlagGuard updating(m_treeUpdating);
        LoadProductList(SelectedNode(), m_panesShown);
        QItemSelectionModel* selection = Grid->selectionModel();
        const int rows = m_products->rowCount();
        // With ids given, every listed one is selected, and ids no longer in the list are skipped.
        // The smallest of the selected rows becomes current without changing the selection
        // (NoUpdate).
        if (!selectIds.isEmpty()) {
            selection->clearSelection();
            int first = -1;
            for (const QString& id : selectIds) {
                const int row = m_products->rowOfId(id.toInt());
                if (row < 0)
                    continue;
                selection->select(m_products->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
                if (first < 0 || row < first)
                    first = row;
            }
            if (first >= 0)
                selection->setCurrentIndex(m_products->index(first, ProductListModel::ArtikelNr),
                                           QItemSelectionModel::NoUpdate);
        } else if (rows > 0) {
            // Otherwise the requested row is clamped into the list: row 7 of a 5-row list becomes
            // row 4, and -1 becomes 0.
            const int row = std::clamp(focusRow, 0, rows - 1);
            selection->setCurrentIndex(m_products->index(row, ProductListModel::ArtikelNr),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        m_multiSelection = selection->selectedRows().size() > 1;
    }
    // Icons, record label and category list are updated after the guard, since a reload may change
    // which categories have links.
    RefreshNodeIcons();
    UpdateRecordLabel();
    UpdateInCatList();
}

void MainWindow::RefreshNodeIcons()
{
    // The tree shows a node's icon from whether its category has linked products, so the set is
    // reread before repainting.
    m_tree->setLinkedCategoryIds(m_session->links().LinkedCategoryIds());
    Tree->viewport()->update();
}

void MainWindow::UpdateStatus()
{
    const CategoryNode* node = SelectedNode();
    m_statusNode->setText(node ? QStringLiteral(" ") + PlainNodeText(node->text) : QStringLiteral(" "));
}

void MainWindow::UpdateRecordLabel()
{
    const int rows = m_products->rowCount();
    const int row = FocusedRow();
    // The label counts from 1: row 2 of 10 shows "Produkt 3 von 10". Without panes it is cleared.
    if (!m_panesShown)
        DBGridStatus->clear();
    else if (rows == 0)
        DBGridStatus->setText(QStringLiteral("Keine Produkte "));
    else
        DBGridStatus->setText(QStringLiteral("Produkt %1 von %2 ").arg(row + 1).arg(rows));
}

void MainWindow::UpdateInCatList()
{
    // The list holds the categories linked to the focused product, in tree order. m_inCatIds keeps
    // their ids at the same rows so a double-click can find the node. Nodes without an id are
    // skipped.
    InCatList->clear();
    m_inCatIds.clear();
    const int row = FocusedRow();
    if (row < 0 || !m_panesShown)
        return;
    const QStringList linked = m_session->links().CategoriesOfProduct(QString::number(m_products->idAt(row)));
    for (const CategoryNode* node : m_tree->allNodes()) {
        if (node->id().isEmpty() || !linked.contains(node->id()))
            continue;
        auto* item = new QListWidgetItem(NodeIcon(m_tree->displayState(node)),
                                         QStringLiteral("  ") + PlainNodeText(node->text), InCatList);
        item->setToolTip(PlainNodeText(node->text));
        m_inCatIds << node->id();
    }
}

void MainWindow::InCatListDoubleClicked()
{
    const int row = InCatList->currentRow();
    if (row >= 0 && row < m_inCatIds.size())
        SelectNode(m_tree->findById(m_inCatIds.at(row)));
}

void MainWindow::Navigate(int step)
{
    const int rows = m_products->rowCount();
    // Moves stop at the ends. "Previous" on row 0 stays on row 0. "Next" with no focused row (-1)
    // goes to row 0. "Next" on the last row stays there.
    if (rows == 0)
        return;
    const int current = FocusedRow();
    int row = 0;
    switch (step) {
    case -2:
        row = 0;
        break;
    case -1:
        row = std::max(0, current - 1);
        break;
    case 1:
        row = std::min(rows - 1, current + 1);
        break;
    default:
        row = rows - 1;
        break;
    }
    Grid->selectionModel()->setCurrentIndex(m_products->index(row, ProductListModel::ArtikelNr),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Grid->scrollTo(m_products->index(row, ProductListModel::ArtikelNr));
}

void MainWindow::ShowPanes(bool shown)
{
    m_panesShown = shown;
    // Page 1 of the stack holds the panes; page 0 is shown when no shop tree is loaded.
    m_panes->setCurrentIndex(shown ? 1 : 0);
}

void MainWindow::TreeExpandedChanged(const QModelIndex& index, bool expanded)
{
    // The view's expanding and collapsing is written into the node, which ApplyExpandedStates
    // reads when a shop opens.
    if (CategoryNode* node = m_tree->nodeOf(index))
        m_tree->setExpanded(node, expanded);
}

void MainWindow::ApplyExpandedStates()
{
    // Nodes marked as expanded are opened in the view, and every node without a parent is opened
    // regardless.
    for (const CategoryNode* node : m_tree->allNodes()) {
        if (node->expanded || !node->parent)
            Tree->expand(m_tree->indexOf(node));
    }
}

// ---------------------------------------------------------------------------------------------------------
// command states

void MainWindow::UpdateCommandStates()
{
    // All enablement and captions are computed from one SelectionInfo. The clipboard and pool are
    // queried only with panes shown, an open shop and no fatal stop; otherwise they keep
    // SelectionInfo's defaults.
    CategoryNode* node = SelectedNode();
    SelectionInfo info;
    info.shopsExist = m_shopsExist;
    info.panesShown = m_panesShown;
    info.demoShopOpen = m_session->shop().isDemo();
    info.rowCount = m_products->rowCount();
    info.multiSelection = m_multiSelection;
    const int row = FocusedRow();
    info.focusedArtikelNr = row >= 0 ? m_products->artikelNrAt(row) : QString();
    DescribeNode(*m_tree, node, info);
    if (m_panesShown && m_session->access().IsShopOpen() && !FatalStop) {
        info.hasCopiedProducts = m_session->clipboard().HasCopiedProducts();
        info.hasCutProducts = m_session->clipboard().HasCutProducts();
        const CategoryNode* pool = m_tree->poolNode();
        info.poolEmpty = !pool || m_session->links().IsCategoryEmpty(pool->id());
    }
    m_states = ComputeCommandStates(info);

    for (const CommandDef& def : CommandTable()) {
        if (def.id == CommandId::Exit)
            continue;
        QAction* action = Action(def.id);
        // An action is enabled only when it has a handler and the states allow it. A non-empty
        // caption from the states replaces the action's text.
        action->setEnabled(m_handlers[def.id] && m_states.isEnabled(def.id));
        const QString caption = m_states.caption(def.id);
        if (!caption.isEmpty())
            action->setText(caption);
    }
    QAction* duplicate = Action(CommandId::DuplicateProduct);
    duplicate->setToolTip(HintOf(duplicate->text()));

    // The states choose which command fills the delete and new-product slots. Rebind swaps it into
    // both menus and the navigation bar, and its tooltip follows its caption.
    QAction* deleteEntry = Action(m_states.deleteEntry);
    QAction* newEntry = Action(m_states.newProductEntry);
    Rebind(m_productsMenu, m_productsDeleteEntry, deleteEntry);
    Rebind(m_productsMenu, m_productsNewEntry, newEntry);
    Rebind(m_categoriesMenu, m_categoriesNewEntry, newEntry);
    Rebind(NavigateBar, m_barDeleteEntry, deleteEntry);
    Rebind(NavigateBar, m_barNewEntry, newEntry);
    for (QAction* action : {deleteEntry, newEntry})
        action->setToolTip(HintOf(action->text()));

    // The popups are rebuilt from the menus on each update, so they show the same entries,
    // captions and enablement.
    RebuildPopup(GridPopup, m_productsMenu);
    RebuildPopup(TreePopup, m_categoriesMenu);
    Tree->viewport()->update();
}

void MainWindow::Rebind(QWidget* container, QAction*& current, QAction* action)
{
    // The new action is inserted before the old one, which is then removed, so the slot keeps its
    // position. A null action, or the same one, changes nothing.
    if (!action || current == action)
        return;
    container->insertAction(current, action);
    container->removeAction(current);
    current = action;
}

void MainWindow::RebuildPopup(QMenu* popup, const QMenu* source)
{
    popup->clear();
    for (QAction* action : source->actions()) {
        if (action->isSeparator()) {
            popup->addSeparator();
            continue;
        }
        // The popups hold copies of the entries that trigger the originals. Choosing a popup entry
        // therefore runs the original action and so goes through RunCommand. Their object names
        // get the prefix "P_".
        QAction* copy = popup->addAction(action->icon(), action->text());
        copy->setObjectName(QStringLiteral("P_") + action->objectName());
        copy->setEnabled(action->isEnabled());
        connect(copy, &QAction::triggered, action, &QAction::trigger);
    }
}

// ---------------------------------------------------------------------------------------------------------
// drag and drop

bool MainWindow::AcceptTreeDrop(const QMimeData* data, CategoryNode* target) const
{
    // No drop is accepted while a command runs, during a tree update, after a fatal stop, without
    // panes, or over empty space.
    if (m_commandBusy || m_treeUpdating || FatalStop || !m_panesShown || !target)
        return false;
    if (data->hasFormat(QLatin1String(CategoryMimeType))) {
        // The payload is the dragged node's absolute index, which nodeAt turns back into the node.
        // The tree decides whether it may move onto the target.
        const CategoryNode* dragged = m_tree->nodeAt(data->data(QLatin1String(CategoryMimeType)).toInt());
        return m_tree->canDrop(dragged, target);
    }
    // Whether products may be linked depends on the target, the node they come from and how many
    // rows are selected.
    if (data->hasFormat(QLatin1String(ProductsMimeType)))
        return ProductDropAllowed(*m_tree, target, SelectedNode(),
                                  static_cast<int>(Grid->selectionModel()->selectedRows().size()));
    return false;
}

void MainWindow::DropOnTree(const QMimeData* data, CategoryNode* target, bool ctrlHeld)
{
    // The drop is checked again before anything changes.
    if (!AcceptTreeDrop(data, target))
        return;
    {
        // The move or link runs with m_commandBusy set, so commands, shortcuts and further drops
        // are refused meanwhile.
        FlagGuard busy(m_commandBusy);
        if (data->hasFormat(QLatin1String(CategoryMimeType))) {
            CategoryNode* dragged = m_tree->nodeAt(data->data(QLatin1String(CategoryMimeType)).toInt());
            m_tree->moveNode(dragged, target, ctrlHeld);
        } else {
            // The ids are split back from the comma list, dropping empty parts: "12,15" gives 12
            // and 15.
            const QStringList ids = QString::fromUtf8(data->data(QLatin1String(ProductsMimeType)))
                                        .split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (LinkProductsCommand(m_session->stores(), target, ids)) {
                RefreshNodeIcons();
                UpdateInCatList();
            }
        }
    }
    UpdateCommandStates();
}

// ---------------------------------------------------------------------------------------------------------
// window placement and life cycle

void MainWindow::SaveTree()
{
    // Nothing is saved after a fatal stop, without an open shop, or for an empty tree. A failed
    // save is shown but does not stop the calling command.
    if (FatalStop || !m_session->access().IsShopOpen() || m_tree->isEmpty())
        return;
    QString error;
    if (!m_tree->SaveTree(m_session->shop().treeFile(), &error))
        ShowMessageOk(error, MessageKind::Error);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show opens the initial shop, starts the status width update and emits
    // shopOpened. If that opening stopped fatally, quitting is queued so it is handled once the
    // event loop runs.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    OpenShopInWindow(m_initialShop);
    ResizeTimer->start();
    emit shopOpened();
    if (FatalStop)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Each resize restarts the 100 ms timer, so the status width is set once, after resizing
    // pauses.
    ResizeTimer->start();
}

void MainWindow::ResizeTimerTimer()
{
    // the node's name stands below the tree, the design below the list
    const int treeWidth = Splitter->sizes().value(0, 250);
    // The node's status field is as wide as the tree pane, at least 120 pixels. A 90-pixel tree
    // gives 120; 250 is used if the splitter reports no sizes.
    m_statusNode->setFixedWidth(std::max(120, treeWidth));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The stored placement is restored on the first activation only, and AutoTimer then runs the
    // start-up behaviour 250 ms later.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstActivation) {
        m_firstActivation = false;
        RestorePlacement();
        AutoTimer->start();
    }
}

void MainWindow::AutoTimerTimer()
{
    // When publishing automatically, a minimized window stays minimized. Otherwise it is restored
    // unless StartMinimized asks to minimize it.
    if (StartMinimized)
        showMinimized();
    else if (!AutoPublish && isMinimized())
        showNormal();
    if (AutoPublish) {
        // started to publish and end: the exit code tells a calling script how it went
        bool published = false;
        // If publishing is not enabled, published stays false and the exit code is 1. PublishShop
        // is called directly with m_commandBusy held, as RunCommand would do.
        if (Action(CommandId::PublishShop)->isEnabled()) {
            const FlagGuard busy(m_commandBusy);
            published = PublishShop(*m_session, this).success;
        }
        close();
        if (!published)
            QCoreApplication::exit(1);
    }
}

void MainWindow::RestorePlacement()
{
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    const QByteArray geometry = settings.value(settingskeys::ExplorerGeometry).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // A stored tree width of 0 or none keeps the first split. For example, a width of 300 in a
    // 1000-pixel splitter gives {300, 700}; in a 400-pixel one, the list still gets 200.
    const int treeWidth = settings.value(settingskeys::ExplorerSplitterPosition, 0).toInt();
    if (treeWidth > 0)
        Splitter->setSizes({treeWidth, std::max(200, Splitter->width() - treeWidth)});
    const int lowerHeight = settings.value(settingskeys::ExplorerNavigatePanelHeight, 0).toInt();
    // The stored height is the lower pane's. For example, 150 in a 600-pixel splitter gives {450,
    // 150}; the upper pane keeps at least 100.
    if (lowerHeight > 0)
        Splitter2->setSizes({std::max(100, Splitter2->height() - lowerHeight), lowerHeight});
    ResizeTimerTimer();
}

void MainWindow::StorePlacement() const
{
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.setValue(settingskeys::ExplorerGeometry, saveGeometry());
    // The splitter sizes are written only while the panes page is shown; otherwise the stored
    // sizes stay as they were.
    if (m_panesShown) {
        settings.setValue(settingskeys::ExplorerSplitterPosition, Splitter->sizes().value(0));
        settings.setValue(settingskeys::ExplorerNavigatePanelHeight, Splitter2->sizes().value(1));
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is refused while a command runs, unless the stop is fatal. A fatal stop closes at
    // once without saving the tree or placement.
    if (m_commandBusy && !FatalStop) {
        event->ignore();
        return;
    }
    event->accept();
    if (FatalStop)
        return;
    SaveTree();
    StorePlacement();
    // Unless publishing automatically, the window is disabled and the end screen shown while
    // PumpWait(4000) runs.
    if (!AutoPublish) {
        setEnabled(false);
        EndScreen end(this);
        end.show();
        PumpWait(4000);
    }
}

} // namespace velmora
