#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmora {

/// Column numbers of a tree node's texts.
namespace NodeColumn {
enum : int
{
    Shown = 0, // "Y"; in the root node the shop options
    Subtitle = 1,
    Description = 2,
    Picture = 3,
    Id = 4,
    SortArtikelNr = 5,
    SortName = 6,
    MetaTags = 7,
    MetaSource = 8,
    Presentation = 9,
    Format = 10,
    Alignment = 11,
    External = 12,
    InfoWindow = 13,
    Address = 14,
    Heading = 15,
    Target = 16,
    Scratch = 17,
    Popup = 18,
    HideFooter = 19,
    Count = 20
};
}

inline constexpr const char* RootNodeText = "Produkte";
inline constexpr const char* CategoriesNodeText = "Kategorien";
inline constexpr const char* PoolNodeText = "Datenpuffer";
inline constexpr const char* OldPoolNodeText = "Papierkorb";
inline constexpr const char* CategoriesNodeId = "-1";
inline constexpr const char* PoolNodeId = "-3";

enum class NodeKind
{
    None,
    Root,
    Home,
    Categories,
    Category,
    Pool,
    Other
};

struct CategoryNode
{
    QString text;
    QStringList columns;
    bool expanded = false;
    /// Root, Home, Categories or Pool for the fixed nodes, set by their place when the tree is loaded;
    /// None for every other node, whatever its text.
    NodeKind fixedKind = NodeKind::None;
    CategoryNode* parent = nullptr;
    std::vector<std::unique_ptr<CategoryNode>> children;

    /// Column text; empty when the node has fewer columns.
    QString column(int index) const { return columns.value(index); }
    QString id() const { return column(NodeColumn::Id); }
    bool isShown() const { return column(NodeColumn::Shown) == QLatin1String("Y"); }
    int level() const;
    int row() const;
};

/// The search and tree switches kept in column 0 of the root node, and whether the run writes the product
/// feeds.
struct ShopOptions
{
    bool bSearchKategorie = false;
    bool bSearchLink = false;
    bool bSearchExtern = false;
    bool bSearchNoDouble = true;
    bool bPriorKategorie = true;
    bool bPriorProdukt = true;
    bool bTreeAutomatik = true;
    bool bTreeBranch = false;
    bool bSearchBestellNr = false;
    bool bSearchArtikelNr = false;
    /// Product feeds for shopping services and price comparison portals, written into the export.
    bool bProduktFeeds = false;

    static ShopOptions FromText(const QString& text);
    QString toText() const;
    static QString DefaultText();
};

/// The icon state of a node, recomputed whenever it is shown.
struct NodeDisplayState
{
    NodeKind kind = NodeKind::None;
    bool shown = false;
    bool hasProducts = false;
    bool ownMetaTags = false;
    /// 0..7 for a category: shown * 4 + hasProducts * 2 + ownMetaTags.
    int categoryIcon() const { return (shown ? 4 : 0) + (hasProducts ? 2 : 0) + (ownMetaTags ? 1 : 0); }
};

/// A node's text without HTML tags and with the common entities decoded.
QString PlainNodeText(const QString& text);

/// The category tree of the open shop as a model for a tree view, with its file "Tree.dat" (versioned JSON)
/// and the rules for its fixed nodes, categories and moves.
class CategoryTree final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role
    {
        CategoryIdRole = Qt::UserRole + 1,
        NodeStateRole,
        ExpandedRole
    };
    static constexpr int FileVersion = 1;

    explicit CategoryTree(QObject* parent = nullptr);
    ~CategoryTree() override;

    // File
    /// Reads and normalises the file. A file that is damaged or from a newer version leaves the tree empty,
    /// sets `error` and blocks saving, so the file is never replaced by an empty tree.
    bool LoadTree(const QString& file, QString* error);
    /// Reads and normalises the JSON text of a tree file; `file` names it in messages.
    bool LoadJson(const QByteArray& data, const QString& file, QString* error);
    /// Writes the whole tree atomically. An empty tree or one whose loading failed is not written.
    bool SaveTree(const QString& file, QString* error) const;
    /// The tree as the JSON text of the file.
    QByteArray toJson() const;
    void clear();
    bool isEmpty() const { return m_top.empty(); }
    /// The load rules for older and raw trees; LoadTree runs it. Fixed nodes are found by their place: the
    /// "Kategorien" node only among the root's children, the "Datenpuffer" node only at the top level.
    void Normalize();

    // Nodes
    int topLevelCount() const { return static_cast<int>(m_top.size()); }
    CategoryNode* topLevelNode(int row) const;
    /// The first top-level node.
    CategoryNode* root() const { return topLevelNode(0); }
    /// The root's first child.
    CategoryNode* homeNode() const;
    /// The child of the root that holds the main categories.
    CategoryNode* categoriesNode() const;
    /// The top-level node where products wait.
    CategoryNode* poolNode() const;
    /// True when `text` is, in any case, the name of a fixed node ("Produkte", "Startseite", "Kategorien",
    /// "Datenpuffer" or what this tree calls them), which a category may not take.
    bool isFixedNodeName(const QString& text) const;
    /// The node at the absolute index (display order, parents before children); nullptr when out of range.
    CategoryNode* nodeAt(int absoluteIndex) const;
    int absoluteIndexOf(const CategoryNode* node) const;
    /// Every node in display order.
    QList<CategoryNode*> allNodes() const;
    int nodeCount() const { return static_cast<int>(allNodes().size()); }
    CategoryNode* findById(const QString& id) const;
    /// The first node with that text in display order.
    CategoryNode* findByText(const QString& text) const;

    NodeKind kindOf(const CategoryNode* node) const;
    /// Text of the level-1 ancestor; empty for a top-level node.
    static QString branchOf(const CategoryNode* node);
    /// The home node, every node below it and every node below "Kategorien".
    bool isInCategoryBranch(const CategoryNode* node) const;
    /// The node's id followed by the ids of its whole subtree in display order.
    QStringList categoryIdsBelow(const CategoryNode* node) const;

    // Shop options in the root node
    ShopOptions shopOptions() const;
    void setShopOptions(const ShopOptions& options);

    // Editing
    /// Appends a new category below `parent` with the columns of a new category and the given id.
    CategoryNode* addCategory(CategoryNode* parent, const QString& name, int id);
    void setNodeText(CategoryNode* node, const QString& text);
    void setNodeColumn(CategoryNode* node, int column, const QString& value);
    void setExpanded(CategoryNode* node, bool expanded);
    void removeNode(CategoryNode* node);
    /// "Neue Unterkategorie" is allowed below the node.
    bool canAddSubCategory(const CategoryNode* node) const;
    /// "Umbenennen" is allowed on the node.
    bool canRename(const CategoryNode* node) const;
    /// "Löschen" is allowed on the node.
    bool canDelete(const CategoryNode* node) const;

    // Drag and drop of categories
    bool canDrag(const CategoryNode* node) const;
    bool canDrop(const CategoryNode* dragged, const CategoryNode* target) const;
    /// Moves the dragged node by the drop rules; false when the drop is not allowed.
    bool moveNode(CategoryNode* dragged, CategoryNode* target, bool ctrlHeld);

    // Display
    /// Category ids that have at least one assignment; the node states read it.
    void setLinkedCategoryIds(const QSet<QString>& ids);
    NodeDisplayState displayState(const CategoryNode* node) const;
    /// "Kategorie Vorschau" is offered for the node.
    bool canPreviewCategory(const CategoryNode* node, bool listHasRows) const;

    // Model
    QModelIndex indexOf(const CategoryNode* node) const;
    CategoryNode* nodeOf(const QModelIndex& index) const;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::unique_ptr<CategoryNode>>& siblingsOf(CategoryNode* node);
    const std::vector<std::unique_ptr<CategoryNode>>& siblingsOf(const CategoryNode* node) const;
    void moveTo(CategoryNode* node, CategoryNode* newParent, int destinationRow);
    bool isInside(const CategoryNode* node, const CategoryNode* ancestor) const;

    std::vector<std::unique_ptr<CategoryNode>> m_top;
    QSet<QString> m_linkedIds;
    bool m_saveBlocked = false;
};

} // namespace velmora
