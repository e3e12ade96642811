#pragma once

#include <QTableView>
#include <QTreeView>

#include <functional>

class QMimeData;

namespace velmora {

struct CategoryNode;
class CategoryTree;

/// Drag data of a category being moved (its absolute index) and of product rows (their ids).
inline constexpr const char* CategoryMimeType = "application/x-velmora-category";
inline constexpr const char* ProductsMimeType = "application/x-velmora-products";

/// The category tree: node icons from their display state, and drops decided by the window.
class CategoryTreeView final : public QTreeView
{
    Q_OBJECT

public:
    explicit CategoryTreeView(QWidget* parent = nullptr);

    CategoryTree* categoryTree() const;
    CategoryNode* nodeAt(const QPoint& viewportPosition) const;

    /// Whether the dragged data may land on the node.
    std::function<bool(const QMimeData*, CategoryNode*)> acceptDrop;
    /// Carries out a drop; `ctrlHeld` asks to place a category as the first child.
    std::function<void(const QMimeData*, CategoryNode*, bool ctrlHeld)> dropOn;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint m_pressPosition;
    bool m_dragPossible = false;
};

/// The product list; dragging selected rows carries their ids.
class ProductTableView final : public QTableView
{
    Q_OBJECT

public:
    explicit ProductTableView(QWidget* parent = nullptr);

    /// The ids of the dragged rows.
    std::function<QStringList()> draggedIds;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_pressPosition;
    bool m_dragPossible = false;
};

} // namespace velmora
