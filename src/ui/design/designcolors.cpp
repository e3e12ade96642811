/*
 * Converts between stored colours and QColor through their HTML hex text; no colour maps to an
 * invalid QColor and back.
 */
#include "ui/design/designcolors.h"

namespace velmora {

QColor ToQColor(ColorValue color)
{
    const QString digits = ColorToHtml(color);
    return digits.isEmpty() ? QColor() : QColor(u'#' + digits);
}

ColorValue FromQColor(const QColor& color)
{
    return color.isValid() ? RgbColor(color.red(), color.green(), color.blue()) : ColorNone;
}

} // namespace velmora
