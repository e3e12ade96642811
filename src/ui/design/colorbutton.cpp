/*
 * A tool button whose icon is a swatch of its colour; a click opens the colour picker anchored on
 * the button and titled with its tooltip, and only a confirmed choice updates the swatch and emits
 * colorChanged.
 */
#include "ui/design/colorbutton.h"

#include "ui/design/colorpickerdialog.h"
#include "ui/design/colorswatch.h"

namespace velmora {

ColorButton::ColorButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setIconSize(QSize(40, 16));
    // The swatch is drawn at the icon size, so setIconSize must come first.
    setColor(ColorNone);
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
}

void ColorButton::setColor(ColorValue color)
{
    m_color = color;
    setIcon(ColorSwatchPixmap(color, iconSize()));
}

void ColorButton::choose()
{
    ColorValue color = m_color;
    if (!ChooseColor(this, toolTip(), color, m_allowNone))
        return;
    setColor(color);
    emit colorChanged();
}

} // namespace velmora
