/*
 * Converts stored colour values to and from six-digit hex text with red first. System colour
 * indexes are resolved through a fixed palette, and the two special values map to empty text;
 * reading hex text back yields a plain RGB value or ColorDefault.
 */
#include "core/colors.h"

#include <array>

namespace velmora {

namespace {

// The classic light desktop palette for the system colour indexes that stored designs may still contain.
constexpr std::array<ColorValue, 31> systemColors = {
    0xC8D0D4, 0x6E3A00, 0x6A240A, 0x808080, 0xF0F0F0, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x6A240A, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x808080, 0x000000, 0x000000, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xF0CAA6, 0xD7BDA9, 0xFF9933, 0xF0F0F0};

} // namespace

ColorValue RgbColor(int red, int green, int blue)
{
    // Each channel is masked to one byte, so out-of-range input wraps instead of spilling into the
    // next channel: RgbColor(255, 128, 0) gives 0x0080FF.
    return ColorValue(red & 0xFF) | (ColorValue(green & 0xFF) << 8) | (ColorValue(blue & 0xFF) << 16);
}

QString ColorToHtml(ColorValue color)
{
    if (color == ColorNone || color == ColorDefault)
        return {};
    // A top byte of 0x80 marks a system colour: its low byte indexes the palette, and an index
    // past the palette's end falls back to 0, black.
    if ((color & 0xFF000000u) == 0x80000000u) {
        const ColorValue index = color & 0xFFu;
        color = index < systemColors.size() ? systemColors[index] : 0;
    }
    const auto hex = [](ColorValue byte) {
        return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0'));
    };
    // The low byte comes first, so 0x0080FF gives "FF8000".
    return (hex(color) + hex(color >> 8) + hex(color >> 16)).toUpper();
}

ColorValue HtmlToColor(const QString& text)
{
    QString digits;
    // Non-hex characters are dropped wherever they stand, so "#ff-80-00" reads as FF8000, which is
    // RgbColor(255, 128, 0).
    for (const QChar c : text.toUpper()) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            digits += c;
    }
    if (digits.isEmpty())
        return ColorDefault;
    // Missing digits read as 0: "F" gives red 15, and the empty pieces for green and blue parse as
    // 0.
    const auto part = [&digits](int from) { return digits.mid(from, 2).toInt(nullptr, 16); };
    return RgbColor(part(0), part(2), part(4));
}

} // namespace velmora
