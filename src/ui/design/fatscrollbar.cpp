/*
 * Paints a scrollbar by hand from a ScrollbarColors value, without the style's drawing: paintEvent
 * splits the widget into two square arrow buttons and the track between them, sizes and places the
 * thumb from range, page step and value, then fills and outlines each part. Colours that ToQColor
 * cannot turn into a valid QColor fall back to palette or fixed ones. setColors stores the colours
 * and schedules a repaint.
 */
#include "ui/design/fatscrollbar.h"

#include "ui/design/designcolors.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionSlider>

namespace velmora {

namespace {

// Whenever ToQColor gives an invalid colour the fallback is drawn.
QColor Shown(ColorValue color, const QColor& fallback)
{
    const QColor c = ToQColor(color);
    return c.isValid() ? c : fallback;
}

void DrawArrow(QPainter& painter, const QRect& box, Qt::ArrowType direction, const QColor& color)
{
    const QPoint c = box.center();
    // The glyph size is a quarter of the box's shorter side, at least 2: a 16 by 16 box gives s =
    // 4 and a left triangle 4 wide and 8 high.
    const int s = qMax(2, qMin(box.width(), box.height()) / 4);
    QPolygon glyph;
    switch (direction) {
    case Qt::LeftArrow:
        glyph << QPoint(c.x() - s / 2, c.y()) << QPoint(c.x() + s / 2, c.y() - s)
              << QPoint(c.x() + s / 2, c.y() + s);
        break;
    case Qt::RightArrow:
        glyph << QPoint(c.x() + s / 2, c.y()) << QPoint(c.x() - s / 2, c.y() - s)
              << QPoint(c.x() - s / 2, c.y() + s);
        break;
    case Qt::UpArrow:
        glyph << QPoint(c.x(), c.y() - s / 2) << QPoint(c.x() - s, c.y() + s / 2)
              << QPoint(c.x() + s, c.y() + s / 2);
        break;
    default:
        glyph << QPoint(c.x(), c.y() + s / 2) << QPoint(c.x() - s, c.y() - s / 2)
              << QPoint(c.x() + s, c.y() - s / 2);
        break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(glyph);
}

} // namespace

FatScrollBar::FatScrollBar(QWidget* parent) : QScrollBar(parent)
{
    // Range 0 to 100 with page step 30 gives the thumb about 23% of the track, 30 of 130, unless
    // that is shorter than a button.
    setRange(0, 100);
    setPageStep(30);
}

void FatScrollBar::setColors(const ScrollbarColors& colors)
{
    m_colors = colors;
    update();
}

void FatScrollBar::paintEvent(QPaintEvent*)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect all = rect();
    const int button = horizontal ? all.height() : all.width();
    const QRect first = horizontal ? QRect(all.left(), all.top(), button, all.height())
                                   : QRect(all.left(), all.top(), all.width(), button);
    const QRect last = horizontal ? QRect(all.right() - button + 1, all.top(), button, all.height())
                                  : QRect(all.left(), all.bottom() - button + 1, all.width(), button);
    const QRect track =
        horizontal ? all.adjusted(button, 0, -button, 0) : all.adjusted(0, button, 0, -button);

    const int span = (horizontal ? track.width() : track.height());
    const int range = qMax(1, maximum() - minimum() + pageStep());
    // Thumb length is span times page step over range plus page step, at least a button's length
    // and at most the span: a 200 pixel track with range 0 to 100 and page step 30 gives 200 * 30
    // / 130 = 46.
    const int thumbLength = qBound(qMin(button, span), span * pageStep() / range, span);
    // At the maximum value the thumb ends at the track's end; an empty range puts it at the start.
    const int offset =
        maximum() > minimum() ? (span - thumbLength) * (value() - minimum()) / (maximum() - minimum()) : 0;
    const QRect thumb = horizontal ? QRect(track.left() + offset, track.top(), thumbLength, track.height())
                                   : QRect(track.left(), track.top() + offset, track.width(), thumbLength);

    const QColor face = Shown(m_colors.foreground, palette().button().color());
    const QColor back = Shown(m_colors.background, palette().window().color());
    const QColor border = Shown(m_colors.border, Qt::gray);
    const QColor arrows = Shown(m_colors.arrows, Qt::black);

    QPainter painter(this);
    painter.fillRect(track, back);
    painter.setPen(back);
    painter.drawRect(track.adjusted(0, 0, -1, -1));
    // Both arrow buttons and the thumb get the same face and border, drawn over the track.
    for (const QRect& box : {first, last, thumb}) {
        painter.fillRect(box, face);
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    DrawArrow(painter, first, horizontal ? Qt::LeftArrow : Qt::UpArrow, arrows);
    DrawArrow(painter, last, horizontal ? Qt::RightArrow : Qt::DownArrow, arrows);
}

} // namespace velmora
