#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora {

/// A stored colour: low byte red, then green, then blue. Values with the top byte 0x80 name a system colour.
using ColorValue = quint32;

inline constexpr ColorValue ColorNone = 0x1FFFFFFF;
inline constexpr ColorValue ColorDefault = 0x20000000;

/// Six upper-case hex digits, red first ("FF0000"); empty for ColorNone and ColorDefault.
QString ColorToHtml(ColorValue color);
/// Reads "#ff0000", "FF0000" and the like; ColorDefault when no hex digit is left.
ColorValue HtmlToColor(const QString& text);
ColorValue RgbColor(int red, int green, int blue);

} // namespace velmora
