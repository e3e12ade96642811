/*
 * Holds the shop's category tree as owned nodes, loads and saves it as versioned JSON and presents
 * it to views as a one-column Qt item model. Loading parses the file and rebuilds the nodes, then
 * Normalize pads every node's columns and marks the fixed nodes (root, home page, categories,
 * pool) by place, id and text. A tree that failed to load is blocked from saving. The permission
 * methods decide by a node's level and by the level-1 branch it sits in, and every edit is wrapped
 * in the model's begin/end calls or a dataChanged signal so attached views stay in step.
 */
#include "db/categorytree.h"

#include "core/error.h"
#include "core/files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace velmora {

namespace {

// Written as "format" on save and checked on load; any other value makes the file count as
// damaged.
const QString FileFormat = QStringLiteral("velmora-tree");
const QString Yes = QStringLiteral("Y");

// A new category is shown, carries the given id, links to index_home and gets the sort, meta and
// alignment defaults below; all other columns stay empty.
QStringList NewCategoryColumns(int id)
{
    QStringList columns(NodeColumn::Count);
    columns[NodeColumn::Shown] = Yes;
    columns[NodeColumn::Id] = QString::number(id);
    columns[NodeColumn::SortArtikelNr] = QStringLiteral("1");
    columns[NodeColumn::SortName] = QStringLiteral("0");
    columns[NodeColumn::MetaSource] = QStringLiteral("1");
    columns[NodeColumn::Alignment] = QStringLiteral("right");
    columns[NodeColumn::Target] = QStringLiteral("index_home");
    return columns;
}

void NormalizeColumns(QStringList& columns)
{
    // Older files stop after column 15, whose successor is the link target. A node shorter than that is
    // damaged; padding it first keeps the target from landing in another column.
    while (columns.size() < NodeColumn::Target)
        columns << QString();
    // Example: a node with exactly Target columns gets "index_home" appended as its target and
    // then empty columns up to Count; a node that already reaches past Target keeps its own
    // target.
    if (columns.size() < NodeColumn::Target + 1)
        columns << QStringLiteral("index_home");
    while (columns.size() < NodeColumn::Count)
        columns << QString();
    // Scratch never survives a load, whatever the file held there.
    columns[NodeColumn::Scratch].clear();
}

QJsonObject NodeToJson(const CategoryNode& node)
{
    QJsonObject object;
    object[QStringLiteral("text")] = node.text;
    object[QStringLiteral("columns")] = QJsonArray::fromStringList(node.columns);
    object[QStringLiteral("expanded")] = node.expanded;
    if (!node.children.empty()) {
        QJsonArray children;
        for (const auto& child : node.children)
            children.append(NodeToJson(*child));
        object[QStringLiteral("children")] = children;
    }
    return object;
}

std::unique_ptr<CategoryNode> NodeFromJson(const QJsonValue& value, CategoryNode* parent)
{
    // The thrown error is caught in LoadJson and reported as a damaged file.
    if (!value.isObject())
        throw VelmoraError(QStringLiteral("Ein Eintrag ist kein Knoten."));
    const QJsonObject object = value.toObject();
    auto node = std::make_unique<CategoryNode>();
    node->parent = parent;
    node->text = object.value(QStringLiteral("text")).toString();
    // A missing "columns" entry gives an empty list, which Normalize pads later.
    for (const QJsonValue& column : object.value(QStringLiteral("columns")).toArray())
        node->columns << column.toString();
    node->expanded = object.value(QStringLiteral("expanded")).toBool();
    for (const QJsonValue& child : object.value(QStringLiteral("children")).toArray())
        node->children.push_back(NodeFromJson(child, node.get()));
    return node;
}

// Pre-order: each node comes before its children, which fixes the order that allNodes, nodeAt and
// absoluteIndexOf use.
void Collect(const std::vector<std::unique_ptr<CategoryNode>>& nodes, QList<CategoryNode*>& out)
{
    for (const auto& node : nodes) {
        out << node.get();
        Collect(node->children, out);
    }
}

// Turns the parser's error code into a German reason and adds the character offset and Qt's own
// message, e.g. "Ein Komma fehlt (bei Zeichen 120)." followed by the details.
QString ParseErrorText(const QJsonParseError& error)
{
    QString reason;
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
        reason = QStringLiteral("Ein Objekt ist nicht abgeschlossen");
        break;
    case QJsonParseError::MissingNameSeparator:
        reason = QStringLiteral("Ein Doppelpunkt fehlt");
        break;
    case QJsonParseError::UnterminatedArray:
        reason = QStringLiteral("Eine Liste ist nicht abgeschlossen");
        break;
    case QJsonParseError::MissingValueSeparator:
        reason = QStringLiteral("Ein Komma fehlt");
        break;
    case QJsonParseError::IllegalValue:
        reason = QStringLiteral("Ein Wert ist ungültig");
        break;
    case QJsonParseError::TerminationByNumber:
        reason = QStringLiteral("Die Datei endet mitten in einer Zahl");
        break;
    case QJsonParseError::IllegalNumber:
        reason = QStringLiteral("Eine Zahl ist ungültig");
        break;
    case QJsonParseError::IllegalEscapeSequence:
        reason = QStringLiteral("Ein Sonderzeichen ist ungültig maskiert");
        break;
    case QJsonParseError::IllegalUTF8String:
        reason = QStringLiteral("Ein Text ist kein gültiges UTF-8");
        break;
    case QJsonParseError::UnterminatedString:
        reason = QStringLiteral("Ein Text ist nicht abgeschlossen");
        break;
    case QJsonParseError::MissingObject:
        reason = QStringLiteral("Ein Objekt fehlt");
        break;
    case QJsonParseError::DeepNesting:
        reason = QStringLiteral("Die Knoten sind zu tief verschachtelt");
        break;
    case QJsonParseError::DocumentTooLarge:
        reason = QStringLiteral("Die Datei ist zu groß");
        break;
    case QJsonParseError::GarbageAtEnd:
        reason = QStringLiteral("Nach dem Ende folgen weitere Zeichen");
        break;
    default:
        reason = QStringLiteral("Der Inhalt ist ungültig");
        break;
    }
    return QStringLiteral("%1 (bei Zeichen %2).\n\nDetails: %3")
        .arg(reason)
        .arg(error.offset)
        .arg(error.errorString());
}

// Walks up until the parent is a top-level node and returns that level-1 node; null or a top-level
// node gives null, a level-1 node gives itself.
const CategoryNode* LevelOneAncestor(const CategoryNode* node)
{
    if (!node || !node->parent)
        return nullptr;
    while (node->parent->parent)
        node = node->parent;
    return node;
}

} // namespace

// Counts the parents: top-level nodes are level 0, their children level 1, and so on.
int CategoryNode::level() const
{
    int level = 0;
    for (const CategoryNode* p = parent; p; p = p->parent)
        ++level;
    return level;
}

int CategoryNode::row() const
{
    // callers only ask nodes that belong to a tree; the model resolves top-level rows itself
    if (!parent)
        return -1;
    // The row is the node's position among its parent's children, found by comparing pointers.
    for (size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

ShopOptions ShopOptions::FromText(const QString& text)
{
    // Missing or non-numeric fields read as false, so a ten-value text leaves bProduktFeeds off;
    // "0;0;0;1;1;1;1;0;0;0" sets bSearchNoDouble, bPriorKategorie, bPriorProdukt and
    // bTreeAutomatik.
    const QStringList values = text.split(QLatin1Char(';'));
    const auto flag = [&values](int index) { return values.value(index).trimmed().toInt() != 0; };
    ShopOptions options;
    options.bSearchKategorie = flag(0);
    options.bSearchLink = flag(1);
    options.bSearchExtern = flag(2);
    options.bSearchNoDouble = flag(3);
    options.bPriorKategorie = flag(4);
    options.bPriorProdukt = flag(5);
    options.bTreeAutomatik = flag(6);
    options.bTreeBranch = flag(7);
    options.bSearchBestellNr = flag(8);
    options.bSearchArtikelNr = flag(9);
    options.bProduktFeeds = flag(10);
    return options;
}

QString ShopOptions::toText() const
{
    const bool flags[] = {bSearchKategorie, bSearchLink,     bSearchExtern,  bSearchNoDouble,
                          bPriorKategorie,  bPriorProdukt,   bTreeAutomatik, bTreeBranch,
                          bSearchBestellNr, bSearchArtikelNr};
    QStringList values;
    for (bool flag : flags)
        values << (flag ? QStringLiteral("1") : QStringLiteral("0"));
    // The feeds came later: a tree without them keeps its ten values, as older trees hold them.
    if (bProduktFeeds)
        values << QStringLiteral("1");
    return values.join(QLatin1Char(';'));
}

QString ShopOptions::DefaultText()
{
    return QStringLiteral("0;0;0;1;1;1;1;0;0;0");
}

QString PlainNodeText(const QString& text)
{
    // Tags are removed before entities are decoded, so an escaped "&lt;b&gt;" ends up as literal
    // text instead of being taken for a tag.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = text;
    plain.remove(tags);
    plain.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    plain.replace(QLatin1String("&lt;"), QLatin1String("<"));
    plain.replace(QLatin1String("&gt;"), QLatin1String(">"));
    plain.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // &amp; goes last: decoding it first would turn "&amp;lt;" into "<" instead of "&lt;".
    plain.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return plain;
}

CategoryTree::CategoryTree(QObject* parent) : QAbstractItemModel(parent) {}

CategoryTree::~CategoryTree() = default;

bool CategoryTree::LoadTree(const QString& file, QString* error)
{
    beginResetModel();
    m_top.clear();
    m_saveBlocked = false;
    // The fail path leaves an empty tree and sets m_saveBlocked, so SaveTree cannot overwrite the
    // unreadable file with nothing.
    const auto fail = [&](const QString& message) {
        m_top.clear();
        m_saveBlocked = true;
        endResetModel();
        if (error)
            *error = message;
        return false;
    };
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Kategoriedatei %1 kann nicht gelesen werden!")
                        .arg(QDir::toNativeSeparators(file)));
    // On success the reset ends here, and LoadJson opens its own reset for the parse.
    endResetModel();
    return LoadJson(input.readAll(), file, error);
}

bool CategoryTree::LoadJson(const QByteArray& data, const QString& file, QString* error)
{
    beginResetModel();
    m_top.clear();
    m_saveBlocked = false;
    const auto fail = [&](const QString& message) {
        m_top.clear();
        m_saveBlocked = true;
        endResetModel();
        if (error)
            *error = message;
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // Only %1 is filled here; %2 stays open for the reason each failure adds.
    const QString damaged =
        QStringLiteral("Kategoriedatei %1 ist beschädigt und kann nicht geladen werden!\n\n%2")
            .arg(QDir::toNativeSeparators(file));
    if (parseError.error != QJsonParseError::NoError)
        return fail(damaged.arg(ParseErrorText(parseError)));
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != FileFormat)
        return fail(damaged.arg(QStringLiteral("Unbekanntes Dateiformat.")));
    const int version = object.value(QStringLiteral("version")).toInt();
    // Newer files are refused instead of being read in part; a missing version or version 0 counts
    // as damaged.
    if (version > FileVersion)
        return fail(
            QStringLiteral("Kategoriedatei %1 stammt aus einer neueren Programmversion (Version %2) und "
                           "kann nicht geladen werden!")
                .arg(QDir::toNativeSeparators(file))
                .arg(version));
    if (version < 1)
        return fail(damaged.arg(QStringLiteral("Unbekannte Version.")));
    // One bad node discards the whole load; fail clears the nodes parsed so far.
    try {
        for (const QJsonValue& value : object.value(QStringLiteral("nodes")).toArray())
            m_top.push_back(NodeFromJson(value, nullptr));
    } catch (const VelmoraError& failure) {
        return fail(damaged.arg(failure.message()));
    }
    // Runs inside the reset, so views first see the tree with its fixed nodes already marked.
    Normalize();
    endResetModel();
    return true;
}

void CategoryTree::Normalize()
{
    if (m_top.empty())
        return;
    // Every mark is cleared first, so a node's kind always comes from the current load.
    for (CategoryNode* node : allNodes()) {
        NormalizeColumns(node->columns);
        node->fixedKind = NodeKind::None;
    }
    // The first top-level node is the root; below, its first child is taken as the home page
    // whatever its text.
    CategoryNode* rootNode = m_top.front().get();
    rootNode->fixedKind = NodeKind::Root;

    // A category may carry the text of a fixed node; only the place tells them apart. The id a fixed
    // node was given on an earlier load marks it before its text does.
    const auto pick = [](const auto& candidates, const char* id, std::initializer_list<const char*> texts) {
        // Nodes that already carry a fixed kind are skipped, so the root or the home page is never
        // also taken as categories or pool.
        for (const auto& node : candidates) {
            if (node->fixedKind == NodeKind::None && node->id() == QLatin1String(id))
                return node.get();
        }
        for (const char* text : texts) {
            for (const auto& node : candidates) {
                if (node->fixedKind == NodeKind::None && node->text == QLatin1String(text))
                    return node.get();
            }
        }
        return static_cast<CategoryNode*>(nullptr);
    };
    if (!rootNode->children.empty())
        rootNode->children.front()->fixedKind = NodeKind::Home;
    if (CategoryNode* categories = pick(rootNode->children, CategoriesNodeId, {CategoriesNodeText})) {
        categories->fixedKind = NodeKind::Categories;
        // The id is written back so the next load finds this node by id even if its text has since
        // changed.
        categories->columns[NodeColumn::Id] = QLatin1String(CategoriesNodeId);
    }
    // The pool is searched among the top-level nodes, not below the root; a node found by the old
    // text is renamed to the current one.
    if (CategoryNode* pool = pick(m_top, PoolNodeId, {PoolNodeText, OldPoolNodeText})) {
        pool->fixedKind = NodeKind::Pool;
        pool->text = QLatin1String(PoolNodeText);
        pool->columns[NodeColumn::Id] = QLatin1String(PoolNodeId);
    }
    // The root's Shown column holds the shop options text, not a visibility flag; an empty one
    // gets the defaults.
    if (rootNode->column(NodeColumn::Shown).isEmpty())
        rootNode->columns[NodeColumn::Shown] = ShopOptions::DefaultText();
}

bool CategoryTree::SaveTree(const QString& file, QString* error) const
{
    // Returns true without writing after a failed load or when nothing is loaded, so callers see
    // no error.
    if (m_saveBlocked || m_top.empty())
        return true;
    try {
        WriteBinaryFile(file, toJson());
        return true;
    } catch (const VelmoraError& failure) {
        if (error)
            *error = failure.message();
        return false;
    }
}

QByteArray CategoryTree::toJson() const
{
    QJsonArray nodes;
    for (const auto& node : m_top)
        nodes.append(NodeToJson(*node));
    QJsonObject object;
    object[QStringLiteral("format")] = FileFormat;
    object[QStringLiteral("version")] = FileVersion;
    object[QStringLiteral("nodes")] = nodes;
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void CategoryTree::clear()
{
    beginResetModel();
    m_top.clear();
    m_saveBlocked = false;
    endResetModel();
}

CategoryNode* CategoryTree::topLevelNode(int row) const
{
    // Rows outside the top level's range give null.
    return row >= 0 && row < topLevelCount() ? m_top[static_cast<size_t>(row)].get() : nullptr;
}

CategoryNode* CategoryTree::homeNode() const
{
    const CategoryNode* rootNode = root();
    // The home page is found by place: the root's first child, as Normalize marked it.
    return rootNode && !rootNode->children.empty() ? rootNode->children.front().get() : nullptr;
}

CategoryNode* CategoryTree::categoriesNode() const
{
    if (const CategoryNode* rootNode = root()) {
        for (const auto& child : rootNode->children) {
            if (child->fixedKind == NodeKind::Categories)
                return child.get();
        }
    }
    return nullptr;
}

CategoryNode* CategoryTree::poolNode() const
{
    for (const auto& node : m_top) {
        if (node->fixedKind == NodeKind::Pool)
            return node.get();
    }
    return nullptr;
}

bool CategoryTree::isFixedNodeName(const QString& text) const
{
    // Both the built-in names and the current texts of the fixed nodes count, compared as plain
    // trimmed text ignoring case, so "<b>startseite</b>" matches "Startseite".
    QStringList names{QLatin1String(RootNodeText), QStringLiteral("Startseite"),
                      QLatin1String(CategoriesNodeText), QLatin1String(PoolNodeText)};
    for (const CategoryNode* node : {root(), homeNode(), categoriesNode(), poolNode()}) {
        if (node)
            names << PlainNodeText(node->text).trimmed();
    }
    const QString plain = PlainNodeText(text).trimmed();
    return std::any_of(names.cbegin(), names.cend(), [&plain](const QString& name) {
        // Empty names are skipped, so an empty fixed-node text never matches an empty input.
        return !name.isEmpty() && name.compare(plain, Qt::CaseInsensitive) == 0;
    });
}

QList<CategoryNode*> CategoryTree::allNodes() const
{
    QList<CategoryNode*> nodes;
    Collect(m_top, nodes);
    return nodes;
}

// Builds the whole pre-order list on each call; index 0 is the root.
CategoryNode* CategoryTree::nodeAt(int absoluteIndex) const
{
    if (absoluteIndex < 0)
        return nullptr;
    return allNodes().value(absoluteIndex, nullptr);
}

int CategoryTree::absoluteIndexOf(const CategoryNode* node) const
{
    // -1 when the node is not in this tree.
    return static_cast<int>(allNodes().indexOf(const_cast<CategoryNode*>(node)));
}

CategoryNode* CategoryTree::findById(const QString& id) const
{
    // An empty id matches nothing, not even nodes whose id column is empty.
    if (id.isEmpty())
        return nullptr;
    for (CategoryNode* node : allNodes()) {
        if (node->id() == id)
            return node;
    }
    return nullptr;
}

// Compares the stored text including markup; the first match in pre-order wins.
CategoryNode* CategoryTree::findByText(const QString& text) const
{
    for (CategoryNode* node : allNodes()) {
        if (node->text == text)
            return node;
    }
    return nullptr;
}

NodeKind CategoryTree::kindOf(const CategoryNode* node) const
{
    if (!node)
        return NodeKind::None;
    // The fixed nodes are tested first, so the home page reports Home although it also lies in the
    // category branch.
    if (node == root())
        return NodeKind::Root;
    if (node == homeNode())
        return NodeKind::Home;
    if (node == categoriesNode())
        return NodeKind::Categories;
    if (node == poolNode())
        return NodeKind::Pool;
    // Only nodes at level 2 or deeper inside the home page or the categories node are categories;
    // every other node that is not fixed is Other.
    if (node->level() >= 2 && isInCategoryBranch(node))
        return NodeKind::Category;
    return NodeKind::Other;
}

QString CategoryTree::branchOf(const CategoryNode* node)
{
    const CategoryNode* ancestor = LevelOneAncestor(node);
    return ancestor ? ancestor->text : QString();
}

bool CategoryTree::isInCategoryBranch(const CategoryNode* node) const
{
    if (!node)
        return false;
    const CategoryNode* home = homeNode();
    // The home page itself counts as category branch, while for the categories node only its
    // descendants do.
    if (node == home || isInside(node, home))
        return true;
    const CategoryNode* categories = categoriesNode();
    return categories && node != categories && isInside(node, categories);
}

QStringList CategoryTree::categoryIdsBelow(const CategoryNode* node) const
{
    QStringList ids;
    if (!node)
        return ids;
    // The node's own id comes first, then its descendants' ids in pre-order.
    ids << node->id();
    QList<CategoryNode*> subtree;
    Collect(node->children, subtree);
    for (const CategoryNode* child : subtree)
        ids << child->id();
    return ids;
}

ShopOptions CategoryTree::shopOptions() const
{
    // Without a root the options come from an empty text, so every flag is false.
    return root() ? ShopOptions::FromText(root()->column(NodeColumn::Shown))
                  : ShopOptions::FromText(QString());
}

void CategoryTree::setShopOptions(const ShopOptions& options)
{
    if (CategoryNode* node = root())
        setNodeColumn(node, NodeColumn::Shown, options.toText());
}

CategoryNode* CategoryTree::addCategory(CategoryNode* parent, const QString& name, int id)
{
    if (!parent)
        return nullptr;
    // The new node is appended as the last child, and the parent is then expanded so it is
    // visible.
    const int row = static_cast<int>(parent->children.size());
    beginInsertRows(indexOf(parent), row, row);
    auto node = std::make_unique<CategoryNode>();
    node->text = name;
    node->columns = NewCategoryColumns(id);
    node->parent = parent;
    CategoryNode* added = node.get();
    parent->children.push_back(std::move(node));
    endInsertRows();
    setExpanded(parent, true);
    return added;
}

void CategoryTree::setNodeText(CategoryNode* node, const QString& text)
{
    node->text = text;
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, index);
}

void CategoryTree::setNodeColumn(CategoryNode* node, int column, const QString& value)
{
    // Short column lists are padded first, so any column index can be set.
    while (node->columns.size() <= column)
        node->columns << QString();
    node->columns[column] = value;
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, index);
}

void CategoryTree::setExpanded(CategoryNode* node, bool expanded)
{
    // Unchanged states send no signal; a change is announced for ExpandedRole only.
    if (node->expanded == expanded)
        return;
    node->expanded = expanded;
    const QModelIndex index = indexOf(node);
    emit dataChanged(index, index, {ExpandedRole});
}

void CategoryTree::removeNode(CategoryNode* node)
{
    if (!node)
        return;
    auto& siblings = siblingsOf(node);
    const int row = static_cast<int>(
        std::find_if(siblings.begin(), siblings.end(), [node](const auto& p) { return p.get() == node; }) -
        siblings.begin());
    // beginRemoveRows comes before the erase so views can still resolve the node's index.
    beginRemoveRows(indexOf(node->parent), row, row);
    // Erasing the unique_ptr destroys the node with its whole subtree, so pointers to any of them
    // are invalid afterwards.
    siblings.erase(siblings.begin() + row);
    endRemoveRows();
}

bool CategoryTree::canAddSubCategory(const CategoryNode* node) const
{
    const CategoryNode* categories = categoriesNode();
    // True for the categories node itself and for every node below it, since both have it as
    // level-1 ancestor.
    return node && categories && LevelOneAncestor(node) == categories;
}

bool CategoryTree::canRename(const CategoryNode* node) const
{
    // Level-1 nodes, the home page among them, cannot be renamed; categories at level 2 and deeper
    // can.
    return isInCategoryBranch(node) && node->level() != 1;
}

bool CategoryTree::canDelete(const CategoryNode* node) const
{
    return canRename(node) && node != homeNode();
}

bool CategoryTree::canDrag(const CategoryNode* node) const
{
    // The root and the level-1 nodes never move.
    return node && node->level() >= 2;
}

bool CategoryTree::canDrop(const CategoryNode* dragged, const CategoryNode* target) const
{
    // A drop is refused onto a level-1 node, onto the node itself, onto one of its descendants,
    // onto a parent whose last child it already is, or onto a node whose level-1 ancestor has
    // another text.
    if (!canDrag(dragged) || !target || target == dragged || target->level() == 1)
        return false;
    if (isInside(target, dragged))
        return false;
    if (!target->children.empty() && target->children.back().get() == dragged)
        return false;
    return branchOf(target) == branchOf(dragged);
}

bool CategoryTree::moveNode(CategoryNode* dragged, CategoryNode* target, bool ctrlHeld)
{
    if (!canDrop(dragged, target))
        return false;
    if (ctrlHeld) {
        // With Ctrl the dragged node becomes the target's first child.
        moveTo(dragged, target, 0);
        setExpanded(target, true);
        return true;
    }
    CategoryNode* parent = target->parent;
    const auto& siblings = siblingsOf(target);
    // Dropping on the last sibling puts the dragged node after it: A B C, drop A on C gives B C A.
    if (siblings.back().get() == target) {
        moveTo(dragged, parent, static_cast<int>(siblings.size()));
        return true;
    }
    const int targetRow = target->row();
    // Dropping on the next sibling swaps them by moving the target up: A B C, drop A on B gives B
    // A C.
    if (dragged->parent == parent && dragged->row() == targetRow - 1) {
        moveTo(target, parent, targetRow - 1);
        return true;
    }
    // Otherwise the node lands just before the target: A B C, drop C on A gives C A B.
    moveTo(dragged, parent, targetRow);
    return true;
}

void CategoryTree::moveTo(CategoryNode* node, CategoryNode* newParent, int destinationRow)
{
    // destinationRow counts in the new parent's children before the node is taken out
    auto& from = siblingsOf(node);
    const int sourceRow = static_cast<int>(
        std::find_if(from.begin(), from.end(), [node](const auto& p) { return p.get() == node; }) -
        from.begin());
    const bool sameParent = node->parent == newParent;
    // Qt's beginMoveRows rejects a move to the node's own row or the row after it within the same
    // parent, since nothing would change, so these return before calling it.
    if (sameParent && (destinationRow == sourceRow || destinationRow == sourceRow + 1))
        return;
    beginMoveRows(indexOf(node->parent), sourceRow, sourceRow, indexOf(newParent), destinationRow);
    std::unique_ptr<CategoryNode> owned = std::move(from[static_cast<size_t>(sourceRow)]);
    from.erase(from.begin() + sourceRow);
    // After the erase, rows behind the source shift up by one: A B C, moving A to row 3 becomes
    // row 2, giving B C A.
    if (sameParent && destinationRow > sourceRow)
        --destinationRow;
    // A null parent means the top level.
    auto& to = newParent ? newParent->children : m_top;
    owned->parent = newParent;
    to.insert(to.begin() + destinationRow, std::move(owned));
    endMoveRows();
}

bool CategoryTree::isInside(const CategoryNode* node, const CategoryNode* ancestor) const
{
    if (!node || !ancestor)
        return false;
    for (const CategoryNode* p = node->parent; p; p = p->parent) {
        if (p == ancestor)
            return true;
    }
    return false;
}

std::vector<std::unique_ptr<CategoryNode>>& CategoryTree::siblingsOf(CategoryNode* node)
{
    return node->parent ? node->parent->children : m_top;
}

const std::vector<std::unique_ptr<CategoryNode>>& CategoryTree::siblingsOf(const CategoryNode* node) const
{
    return node->parent ? node->parent->children : m_top;
}

void CategoryTree::setLinkedCategoryIds(const QSet<QString>& ids)
{
    m_linkedIds = ids;
    // The signal names only the top-level rows, for NodeStateRole.
    if (!m_top.empty())
        emit dataChanged(index(0, 0), index(topLevelCount() - 1, 0), {NodeStateRole});
}

NodeDisplayState CategoryTree::displayState(const CategoryNode* node) const
{
    NodeDisplayState state;
    state.kind = kindOf(node);
    if (!node)
        return state;
    state.shown = node->isShown();
    state.hasProducts = m_linkedIds.contains(node->id());
    // Own meta tags need MetaSource "2" and a non-blank MetaTags column.
    state.ownMetaTags = node->column(NodeColumn::MetaSource) == QLatin1String("2") &&
                        !node->column(NodeColumn::MetaTags).trimmed().isEmpty();
    return state;
}

bool CategoryTree::canPreviewCategory(const CategoryNode* node, bool listHasRows) const
{
    if (kindOf(node) != NodeKind::Category || !node->isShown() ||
        node->column(NodeColumn::External) == QLatin1String("Y"))
        return false;
    // Each ancestor down to level 2 must be shown as well; the level-1 branch node and the root
    // are not checked.
    for (const CategoryNode* p = node->parent; p && p->level() >= 2; p = p->parent) {
        if (!p->isShown())
            return false;
    }
    // Without listed rows a category still has a page to show when any of these columns holds
    // text.
    return listHasRows || !node->column(NodeColumn::Subtitle).isEmpty() ||
           !node->column(NodeColumn::Description).isEmpty() || !node->column(NodeColumn::Picture).isEmpty() ||
           !node->column(NodeColumn::Heading).isEmpty();
}

QModelIndex CategoryTree::indexOf(const CategoryNode* node) const
{
    if (!node)
        return {};
    const auto& siblings = siblingsOf(node);
    for (size_t i = 0; i < siblings.size(); ++i) {
        // The row is the node's position among its siblings, and the node pointer becomes the
        // index's internal pointer that nodeOf reads back.
        if (siblings[i].get() == node)
            return createIndex(static_cast<int>(i), 0, const_cast<CategoryNode*>(node));
    }
    return {};
}

CategoryNode* CategoryTree::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<CategoryNode*>(index.internalPointer()) : nullptr;
}

QModelIndex CategoryTree::index(int row, int column, const QModelIndex& parent) const
{
    // One column only: any other column yields no index.
    if (column != 0 || row < 0)
        return {};
    const CategoryNode* parentNode = nodeOf(parent);
    const auto& children = parentNode ? parentNode->children : m_top;
    if (row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, 0, children[static_cast<size_t>(row)].get());
}

QModelIndex CategoryTree::parent(const QModelIndex& child) const
{
    const CategoryNode* node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int CategoryTree::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as usual for Qt tree models.
    if (parent.column() > 0)
        return 0;
    const CategoryNode* node = nodeOf(parent);
    return static_cast<int>(node ? node->children.size() : m_top.size());
}

int CategoryTree::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant CategoryTree::data(const QModelIndex& index, int role) const
{
    const CategoryNode* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Views show the text without tags and entities, while the tooltip keeps the stored
        // markup.
        return PlainNodeText(node->text);
    case Qt::ToolTipRole:
        return node->text;
    case CategoryIdRole:
        return node->id();
    case ExpandedRole:
        return node->expanded;
    case NodeStateRole: {
        const NodeDisplayState state = displayState(node);
        // Categories report their icon value; every other node reports 1 when products are linked
        // to its id, else 0.
        return state.kind == NodeKind::Category ? state.categoryIcon() : (state.hasProducts ? 1 : 0);
    }
    default:
        return {};
    }
}

} // namespace velmora
