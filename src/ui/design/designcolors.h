#pragma once

#include "core/colors.h"

#include <QColor>

namespace velmora {

/// The colour a stored colour stands for on screen, system colours resolved; invalid for no colour.
QColor ToQColor(ColorValue color);
ColorValue FromQColor(const QColor& color);

} // namespace velmora
