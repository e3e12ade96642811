#pragma once

#include "design/elementdescriptor.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPen>
#include <QPixmap>

namespace velmora {

class DesignValueStore;
class ShopSession;

/// One element of a designer's mock-up: its descriptor, its selection behaviour and how it looks. Position
/// and size are relative to the element's parent, as the design values store them.
class DesignElementItem final : public QGraphicsItem
{
public:
    DesignElementItem(ElementDescriptor descriptor, int behaviour, QGraphicsItem* parent = nullptr);

    const ElementDescriptor& descriptor() const { return m_descriptor; }
    QString caption() const { return m_descriptor.caption(); }
    int behaviour() const { return m_behaviour; }
    void setBehaviour(int behaviour) { m_behaviour = behaviour; }
    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    QRect geometry() const { return QRectF(pos(), m_size).toRect(); }

    // Look
    QColor fill;
    QPixmap picture;
    bool tileX = false, tileY = false; ///< background picture repeat; neither: once at the top left
    QString text;
    QFont font;
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QPen border = Qt::NoPen;
    bool placeholder = false; ///< an empty slot or a hidden text, drawn as a dashed outline
    bool wrap = true;
    /// The look while the mouse is over the element (menu and tree entries); invalid colours keep the
    /// normal look.
    QColor hoverFill;
    QColor hoverTextColor;
    bool hoverUnderline = false;
    void enableHoverLook();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    ElementDescriptor m_descriptor;
    int m_behaviour;
    QSizeF m_size;
    bool m_hovered = false;
};

/// The view a designer draws its mock-up in. It selects elements by their behaviour and lets the mouse move
/// and size the selected one; what that means for the design values is the owner's business.
class DesignCanvas final : public QGraphicsView
{
    Q_OBJECT

public:
    explicit DesignCanvas(QWidget* parent = nullptr);

    QGraphicsScene* designScene() const { return m_scene; }
    DesignElementItem* selected() const { return m_selected; }
    void select(DesignElementItem* item);
    /// The first visible element with that caption (in that section, when one is named), or nullptr.
    DesignElementItem* findElement(const QString& caption, const QString& section = QString()) const;
    /// Forgets the selection before the scene's items go away.
    void dropSelection();
    /// Whether the mouse may move and size the element.
    std::function<SelectionRule(const DesignElementItem*)> mouseRule;

signals:
    void selectionChanged();
    void dragging(QRect geometry);
    /// The mouse moved or sized the element to `geometry` (relative to its parent). The element may be
    /// drawn anew by the receiver.
    void geometryChanged(DesignElementItem* item, QRect geometry);
    void contextMenuWanted(QPoint globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    DesignElementItem* elementAt(QPoint viewPos) const;

    enum class Drag
    {
        None,
        Move,
        Size
    };
    QGraphicsScene* m_scene;
    DesignElementItem* m_selected = nullptr;
    Drag m_drag = Drag::None;
    QPointF m_pressScene;
    QPointF m_startPos;
    QSizeF m_startSize;
};

/// The font and colour of a font element as the stylesheet writes them.
QFont DesignFont(const DesignValueStore& values, const QString& element, QColor* color = nullptr);
/// A colour value; invalid for none.
QColor DesignColor(const DesignValueStore& values, const QString& key);
/// The picture a value names, resolved like the generator does; null when it is missing.
QPixmap DesignPicture(const ShopSession& session, const QString& value);

} // namespace velmora
