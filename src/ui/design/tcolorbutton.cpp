/*
 * A flat tool button that shows its colour as a swatch icon; a click opens the colour picker.
 */
#include "ui/design/tcolorbutton.h"

#include "ui/design/tcolorpicker.h"
#include "ui/design/tcolorswatch.h"

namespace velmora {

TColorButton::TColorButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setIconSize(QSize(40, 16));
    setColor(ColorNone);
    connect(this, &QToolButton::clicked, this, &TColorButton::choose);
}

void TColorButton::setColor(ColorValue color)
{
    m_color = color;
    setIcon(ColorSwatchPixmap(color, iconSize()));
}

void TColorButton::choose()
{
    // The picker works on a copy, so cancelling leaves the colour and icon as they were and emits
    // nothing.
    ColorValue color = m_color;
    if (!ChooseColor(this, toolTip(), color, m_allowNone))
        return;
    setColor(color);
    emit colorChanged();
}

} // namespace velmora
