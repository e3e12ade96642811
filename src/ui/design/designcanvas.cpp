/*
 * Draws a design mock-up in a graphics scene and lets the mouse select, move and size its
 * elements. DesignElementItem paints itself from public look fields, including hover variants.
 * DesignCanvas maps clicks to elements by their selection rule, records the start of a drag on
 * press, updates the item on each move and emits geometryChanged on release only if the position
 * or size differ. The free functions turn design values into the font, colour and picture those
 * look fields take.
 */
#include "ui/design/designcanvas.h"

#include "design/designdialogvalues.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "ui/design/designcolors.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

namespace velmora {

namespace {

// Side, in scene units, of the bottom-right square that starts a size drag; also the width of the
// edge band used to size elements that cannot move.
constexpr qreal HandleSize = 7;

} // namespace

DesignElementItem::DesignElementItem(ElementDescriptor descriptor, int behaviour, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_descriptor(std::move(descriptor)), m_behaviour(behaviour)
{
}

void DesignElementItem::enableHoverLook()
{
    setAcceptHoverEvents(true);
}

void DesignElementItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    m_hovered = true;
    update();
}

void DesignElementItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    m_hovered = false;
    update();
}

void DesignElementItem::setSize(QSizeF size)
{
    prepareGeometryChange();
    m_size = size;
}

QRectF DesignElementItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void DesignElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF box = boundingRect();
    painter->save();
    // The clip reaches one pixel past the box, so a border on the edge still shows while tiled
    // pictures and text cannot spill further.
    painter->setClipRect(box.adjusted(-1, -1, 1, 1));
    const QColor background = m_hovered && hoverFill.isValid() ? hoverFill : fill;
    if (background.isValid())
        painter->fillRect(box, background);
    if (!picture.isNull()) {
        if (tileX || tileY) {
            // Only the tiled axes stretch to the box; e.g. tileX alone on a 200x80 box with a
            // 50x20 picture tiles a 200x20 strip along the top.
            const QSizeF area(tileX ? box.width() : picture.width(), tileY ? box.height() : picture.height());
            painter->drawTiledPixmap(QRectF(box.topLeft(), area), picture);
        } else {
            painter->drawPixmap(QPointF(0, 0), picture);
        }
    }
    if (!text.isEmpty()) {
        QFont shown = font;
        if (m_hovered && hoverUnderline)
            shown.setUnderline(true);
        painter->setFont(shown);
        painter->setPen(m_hovered && hoverTextColor.isValid() ? hoverTextColor : textColor);
        painter->drawText(box.adjusted(2, 1, -2, -1), int(alignment) | (wrap ? Qt::TextWordWrap : 0), text);
    }
    if (border.style() != Qt::NoPen) {
        painter->setPen(border);
        const qreal half = border.widthF() / 2;
        // Insetting by half the pen width keeps the whole stroke inside the box; a 4-pixel border
        // is drawn 2 pixels in.
        painter->drawRect(box.adjusted(half, half, -half, -half));
    }
    if (placeholder) {
        painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
        painter->drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->restore();
}

DesignCanvas::DesignCanvas(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::TextAntialiasing);
    setMouseTracking(true);
    setBackgroundBrush(QColor(0x80, 0x80, 0x80));
}

void DesignCanvas::select(DesignElementItem* item)
{
    if (item == m_selected)
        return;
    m_selected = item;
    viewport()->update();
    emit selectionChanged();
}

void DesignCanvas::dropSelection()
{
    m_drag = Drag::None;
    select(nullptr);
}

DesignElementItem* DesignCanvas::findElement(const QString& caption, const QString& section) const
{
    // Items are checked from the bottom of the stacking order, so the lowest matching element
    // wins; every scene item is treated as a DesignElementItem.
    const QList<QGraphicsItem*> all = m_scene->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : all) {
        auto* element = static_cast<DesignElementItem*>(item);
        if (element->isVisible() && element->caption() == caption &&
            (section.isEmpty() || element->descriptor().value(u"Section") == section))
            return element;
    }
    return nullptr;
}

DesignElementItem* DesignCanvas::elementAt(QPoint viewPos) const
{
    // The view returns the topmost item first, so the first visible, selectable hit decides; a hit
    // whose rule says selectsParent selects its parent instead, when it has one.
    const QList<QGraphicsItem*> hits = items(viewPos);
    for (QGraphicsItem* hit : hits) {
        auto* element = static_cast<DesignElementItem*>(hit);
        if (!element->isVisible())
            continue;
        const SelectionRule rule = SelectionRuleOf(element->behaviour());
        if (!rule.selectable)
            continue;
        if (rule.selectsParent && element->parentItem())
            return static_cast<DesignElementItem*>(element->parentItem());
        return element;
    }
    return nullptr;
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    // Other buttons get the default view handling; a right click selects but never starts a drag.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    DesignElementItem* element = elementAt(event->position().toPoint());
    select(element);
    m_drag = Drag::None;
    if (!element || event->button() != Qt::LeftButton)
        return;
    // When the owner sets mouseRule it decides moving and sizing, but selection still follows the
    // behaviour rule.
    const SelectionRule rule = mouseRule ? mouseRule(element) : SelectionRuleOf(element->behaviour());
    m_pressScene = mapToScene(event->position().toPoint());
    m_startPos = element->pos();
    m_startSize = element->size();
    const QPointF local = element->mapFromScene(m_pressScene);
    // The handle needs both coordinates in the corner band; on a 100x40 element a click at (95,
    // 36) is on the handle, one at (95, 10) only on the edge.
    const bool onHandle = local.x() >= element->size().width() - HandleSize &&
                          local.y() >= element->size().height() - HandleSize;
    // an element that cannot move is sized from its right or bottom edge, so a click inside only selects
    const bool onEdge = local.x() >= element->size().width() - HandleSize ||
                        local.y() >= element->size().height() - HandleSize;
    // A sizable element sizes from the handle, and an immovable one from the edge band as well;
    // otherwise a movable element moves, and anything else is only selected.
    if (rule.sizable && (onHandle || (!rule.movable && onEdge)))
        m_drag = Drag::Size;
    else if (rule.movable)
        m_drag = Drag::Move;
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None || !m_selected || !(event->buttons() & Qt::LeftButton)) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    // The offset is taken from the press point, so each move sets the geometry afresh from the
    // values saved at press.
    const QPointF delta = mapToScene(event->position().toPoint()) - m_pressScene;
    if (m_drag == Drag::Move) {
        m_selected->setPos(m_startPos + delta);
    } else {
        // Width and height are clamped to at least 5, so dragging past the top-left corner cannot
        // make the element vanish or flip.
        m_selected->setSize(QSizeF(std::max<qreal>(m_startSize.width() + delta.x(), 5),
                                   std::max<qreal>(m_startSize.height() + delta.y(), 5)));
    }
    viewport()->update();
    emit dragging(m_selected->geometry());
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None || !m_selected || event->button() != Qt::LeftButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    m_drag = Drag::None;
    DesignElementItem* element = m_selected;
    if (element->pos() != m_startPos || element->size() != m_startSize)
        emit geometryChanged(element, element->geometry());
}

void DesignCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_selected)
        emit contextMenuWanted(event->globalPos());
}

void DesignCanvas::drawForeground(QPainter* painter, const QRectF&)
{
    if (!m_selected)
        return;
    // The dashed outline and four 6x6 corner squares are drawn in scene coordinates around the
    // selected item, above all items.
    const QRectF box = m_selected->mapRectToScene(m_selected->boundingRect());
    painter->setPen(QPen(QColor(0x00, 0x78, 0xD7), 1, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box.adjusted(-1, -1, 1, 1));
    painter->setBrush(QColor(0x00, 0x78, 0xD7));
    painter->setPen(Qt::NoPen);
    for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
        painter->drawRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)));
}

QFont DesignFont(const DesignValueStore& values, const QString& element, QColor* color)
{
    const FontChoice choice = ReadFontChoice(values, element);
    // Only the first family of a comma list is used, trimmed and unquoted; e.g. "'Arial',
    // sans-serif" gives Arial.
    QFont font(choice.family.section(u',', 0, 0).trimmed().remove(u'\''));
    // Size text such as "14px" or "14" sets pixels, "10pt" sets points, and text without digits
    // gets 12 pixels; pixel sizes are at least 1, so "0px" gives 1.
    static const QRegularExpression digits(QStringLiteral("(\\d+)\\s*(px|pt)?"));
    const QRegularExpressionMatch size = digits.match(choice.size);
    if (size.hasMatch()) {
        if (size.captured(2) == QLatin1String("pt"))
            font.setPointSize(size.captured(1).toInt());
        else
            font.setPixelSize(std::max(size.captured(1).toInt(), 1));
    } else {
        font.setPixelSize(12);
    }
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    if (color)
        *color = IsRealColor(choice.color) ? ToQColor(choice.color) : QColor(Qt::black);
    return font;
}

QColor DesignColor(const DesignValueStore& values, const QString& key)
{
    const ColorValue color = ReadDesignColor(values.get(key));
    return IsRealColor(color) ? ToQColor(color) : QColor();
}

QPixmap DesignPicture(const ShopSession& session, const QString& value)
{
    // A blank value, or a name that resolves to no path, gives a null pixmap.
    if (value.trimmed().isEmpty())
        return {};
    const QString path = ResolveImagePath(session, value);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

} // namespace velmora
