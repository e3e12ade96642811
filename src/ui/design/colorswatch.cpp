/*
 * Shows a stored colour two ways: as a framed field that emits released for a left-button release
 * inside it, and as a small pixmap with a dark gray outline. Both share one paint helper, which
 * fills gray cross-hatching on white when the colour has no on-screen equivalent.
 */
#include "ui/design/colorswatch.h"

#include "ui/design/designcolors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace velmora {

namespace {

// ToQColor gives an invalid QColor for no colour, which selects the hatched fill instead of a
// solid one.
void PaintColor(QPainter& painter, const QRect& rect, ColorValue color)
{
    const QColor shown = ToQColor(color);
    if (shown.isValid()) {
        painter.fillRect(rect, shown);
        return;
    }
    painter.fillRect(rect, Qt::white);
    painter.fillRect(rect, QBrush(Qt::gray, Qt::DiagCrossPattern));
}

} // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setMinimumSize(40, 24);
}

void ColorSwatch::setColor(ColorValue color)
{
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    {
        // The painter is scoped so it is finished before QFrame draws its box frame over the
        // colour.
        QPainter painter(this);
        PaintColor(painter, contentsRect(), m_color);
    }
    QFrame::paintEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit released();
}

QPixmap ColorSwatchPixmap(ColorValue color, const QSize& size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    PaintColor(painter, pixmap.rect(), color);
    painter.setPen(Qt::darkGray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace velmora
