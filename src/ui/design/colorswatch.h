#pragma once

#include "core/colors.h"

#include <QFrame>

namespace velmora {

/// A field that shows one colour, cross-hatched for no colour.
class ColorSwatch final : public QFrame
{
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    ColorValue color() const { return m_color; }
    void setColor(ColorValue color);

signals:
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ColorValue m_color = ColorNone;
};

/// A picture of the colour for buttons and lists.
QPixmap ColorSwatchPixmap(ColorValue color, const QSize& size);

} // namespace velmora
