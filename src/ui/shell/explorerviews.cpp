/*
 * Two item views for the shop explorer that start their own drags instead of relying on item drag
 * flags. Each view records in mousePressEvent where the press was and whether a drag may start
 * there, and mouseMoveEvent starts the drag once DragDistanceReached holds. The category tree
 * draws each node with the icon of its display state and drags the node's absolute index. It
 * leaves every drop decision to the acceptDrop and dropOn callbacks its owner sets. The product
 * table drags the ids that its draggedIds callback returns.
 */
#include "ui/shell/explorerviews.h"

#include "db/categorytree.h"
#include "ui/widgets/icons.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStyledItemDelegate>

namespace velmora {

namespace {

/// Draws each node with the icon of its current display state.
class NodeIconDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills in text and style first; only the icon is replaced. A model that is not
    // a CategoryTree keeps the default option.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* tree = qobject_cast<const CategoryTree*>(index.model());
        if (!tree)
            return;
        option->icon = NodeIcon(tree->displayState(tree->nodeOf(index)));
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

/// The models carry no drag flags, so the views start their drags themselves once the mouse has moved far
/// enough from where it was pressed.
bool DragDistanceReached(const QPoint& pressed, const QMouseEvent* event)
{
    // The distance is the sum of the horizontal and vertical offsets. For example, a press at
    // (10,10) and a move to (14,13) give 7, which is compared with the platform's start-drag
    // distance. The left button must still be down.
    return event->buttons().testFlag(Qt::LeftButton) &&
           (event->position().toPoint() - pressed).manhattanLength() >= QApplication::startDragDistance();
}

} // namespace

// Drag-and-drop is switched on so the view shows drop indicators and receives drops, but drags
// start in mouseMoveEvent below. The tree allows a single selection, matching the single current
// node the window works with.
CategoryTreeView::CategoryTreeView(QWidget* parent) : QTreeView(parent)
{
    setItemDelegate(new NodeIconDelegate(this));
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setIconSize(QSize(18, 18));
    setUniformRowHeights(true);
}

CategoryTree* CategoryTreeView::categoryTree() const
{
    return qobject_cast<CategoryTree*>(model());
}

CategoryNode* CategoryTreeView::nodeAt(const QPoint& viewportPosition) const
{
    const CategoryTree* tree = categoryTree();
    return tree ? tree->nodeOf(indexAt(viewportPosition)) : nullptr;
}

// The supported actions passed in are ignored. The node dragged is the current one, and a node
// that canDrag refuses starts no drag. The payload is the node's absolute index as decimal text,
// for example "7". MainWindow turns it back into a node with nodeAt. Move and link are offered,
// with move as the default.
void CategoryTreeView::startDrag(Qt::DropActions)
{
    CategoryTree* tree = categoryTree();
    CategoryNode* node = tree ? tree->nodeOf(currentIndex()) : nullptr;
    if (!tree || !tree->canDrag(node))
        return;
    auto* data = new QMimeData;
    data->setData(QLatin1String(CategoryMimeType), QByteArray::number(tree->absoluteIndexOf(node)));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(NodeIcon(tree->displayState(node)).pixmap(iconSize()));
    drag->exec(Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

void CategoryTreeView::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->position().toPoint();
    // A drag may start only from a left press on an item; a press on empty space never starts one.
    m_dragPossible = event->button() == Qt::LeftButton && indexAt(m_pressPosition).isValid();
    QTreeView::mousePressEvent(event);
}

void CategoryTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // The flag is cleared before dragging so one press yields at most one drag. Returning skips
    // the base class's handling of this move.
    if (m_dragPossible && DragDistanceReached(m_pressPosition, event)) {
        m_dragPossible = false;
        startDrag(Qt::MoveAction);
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

// Any payload of the two known formats is admitted on entry; whether it may land on a given node
// is decided per position in dragMoveEvent.
void CategoryTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(QLatin1String(CategoryMimeType)) || data->hasFormat(QLatin1String(ProductsMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // the base class scrolls near the edges and expands on hover; the decision is the window's
    QTreeView::dragMoveEvent(event);
    // The target is null over empty space. Without an acceptDrop callback, every position is
    // refused.
    CategoryNode* target = nodeAt(event->position().toPoint());
    if (acceptDrop && acceptDrop(event->mimeData(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CategoryTreeView::dropEvent(QDropEvent* event)
{
    // The base dropEvent is not called, so the view leaves its dragging state, stops
    // auto-scrolling and repaints to remove the drop indicator itself.
    setState(NoState);
    stopAutoScroll();
    viewport()->update();
    CategoryNode* target = nodeAt(event->position().toPoint());
    // The check is repeated at drop time because the window's state may have changed since the
    // last move event. Both callbacks must be set for a drop to be carried out.
    if (!acceptDrop || !dropOn || !acceptDrop(event->mimeData(), target)) {
        event->ignore();
        return;
    }
    // the move happens here, in the model; the drag source must not remove anything afterwards
    event->setDropAction(Qt::LinkAction);
    // After the drop is accepted as a link, the window performs the move or link. Holding Ctrl at
    // release is passed on as ctrlHeld.
    event->accept();
    dropOn(event->mimeData(), target, event->modifiers().testFlag(Qt::ControlModifier));
}

// The table is a drag source only. Rows are selected whole, and several rows may be selected. Rows
// are the font height plus 8 pixels tall, for example 16 + 8 = 24.
ProductTableView::ProductTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setAlternatingRowColors(true);
    setSortingEnabled(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(true);
}

void ProductTableView::mousePressEvent(QMouseEvent* event)
{
    // as usual in lists: pressing on a selected row starts a drag, elsewhere the mouse selects rows
    m_pressPosition = event->position().toPoint();
    // Pressing on a row that is not selected leaves the drag flag off, so the base class selects
    // rows as the mouse moves instead of dragging.
    const QModelIndex index = indexAt(m_pressPosition);
    m_dragPossible = event->button() == Qt::LeftButton && index.isValid() && selectionModel() &&
                     selectionModel()->isRowSelected(index.row(), index.parent());
    QTableView::mousePressEvent(event);
}

void ProductTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragPossible && DragDistanceReached(m_pressPosition, event)) {
        m_dragPossible = false;
        // Products are only ever linked into categories, so the drag is started as a link.
        startDrag(Qt::LinkAction);
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void ProductTableView::startDrag(Qt::DropActions)
{
    // Without a callback, or with no ids, no drag starts. The ids are joined with commas, for
    // example "12,15,30", and DropOnTree splits them back. Only the link action is offered.
    const QStringList ids = draggedIds ? draggedIds() : QStringList();
    if (ids.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setData(QLatin1String(ProductsMimeType), ids.join(QLatin1Char(',')).toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::LinkAction, Qt::LinkAction);
}

} // namespace velmora
