#pragma once

#include "core/colors.h"

#include <QString>
#include <QStringList>

namespace velmora {

class DesignValueStore;

// What the design property dialogs show and store, kept apart from the windows so that the formats can be
// reached without widgets. Every Read* function reads the store the way the dialog fills its inputs; every
// Write* function sets exactly the keys the dialog owns.

/// The button face colour of the system palette; the scrollbar's foreground when none is stored.
inline constexpr ColorValue SystemButtonFaceColor = 0x8000000F;

/// A stored colour text; ColorNone for an empty text or one without a hexadecimal digit.
ColorValue ReadDesignColor(const QString& text);
/// "#" and six upper-case digits; empty for no colour.
QString DesignColorText(ColorValue color);
bool IsRealColor(ColorValue color);

/// The whole number a stored text holds, or `fallback` when it holds none.
int DesignNumberOr(const QString& text, int fallback);

// Border "style width colour", e.g. "solid 1px #3D3D3D".
enum class BorderLine
{
    Solid,
    Dotted,
    Dashed
};
struct BorderValue
{
    BorderLine line = BorderLine::Solid;
    int width = 0;
    ColorValue color = 0;
};
BorderValue ParseBorder(const QString& value);
QString FormatBorder(BorderLine line, int width, ColorValue color);

// Scrollbar colours inside a background style value.
struct ScrollbarColors
{
    ColorValue foreground = SystemButtonFaceColor;
    ColorValue background = 0xDBE0E3; // E3E0DB
    ColorValue border = 0x808080;
    ColorValue arrows = 0;
};
ScrollbarColors ReadScrollbarColors(const QString& value);
/// The value with its scrollbar declarations replaced by those of `colors`; the other declarations stay
/// as written, text after the last ";" is dropped.
QString WriteScrollbarColors(const QString& value, const ScrollbarColors& colors);

// Background repeat of a background style value.
bool IsNoRepeat(const QString& value);
bool IsRepeatX(const QString& value);
bool IsRepeatY(const QString& value);
struct RepeatChoice
{
    bool x = true;
    bool y = true;
};
RepeatChoice ReadRepeat(const QString& value);
QString WriteRepeat(const QString& value, RepeatChoice choice);

// Alignment: index 0, 1, 2 for left/center/right or top/middle/bottom.
int ReadAlignment(const QString& value, bool vertical);
QString AlignmentValue(int index, bool vertical);

// Size: a number with an optional "%".
struct SizeValue
{
    int number = 0;
    bool percent = false;
};
SizeValue ReadSizeValue(const QString& value);
QString SizeValueText(int number, bool percent);

/// A bound passed to the position dialog as text; `fallback` when it is no number.
int PositionBound(const QString& text, int fallback);

// Font of one font element E: FontE, FontColorE, FontSizeE, FontWeightE, FontStyleE, FontUnderlineE.
struct FontChoice
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    ColorValue color = ColorNone;
    QString family; ///< the stored text; the dialog selects the entry equal to it, if any
    QString size;
};
FontChoice ReadFontChoice(const DesignValueStore& store, const QString& element);
void WriteFontChoice(DesignValueStore& store, const QString& element, const FontChoice& font);
/// The choices the font dialog offers (the lists without "<Vorlage>").
QStringList FontFamilyEntries();
QStringList FontSizeEntries();
/// Index of the entry equal to the text without regard to case; -1 when none is.
int FontEntryIndex(const QStringList& entries, const QString& text);

// The menu colours and widths.
struct MenuStyle
{
    ColorValue fontColor = ColorNone;
    ColorValue fontColorOver = ColorNone;
    ColorValue button = ColorNone;
    ColorValue buttonOver = ColorNone;
    ColorValue border = ColorNone;
    ColorValue shadow = ColorNone;
    int borderWidth = 0;
    int shadowWidth = 0;
};
MenuStyle ReadMenuStyle(const DesignValueStore& store);
void WriteMenuStyle(DesignValueStore& store, const MenuStyle& menu);

// Page width layout (switch key VisibleFrameCenter, width key WidthFrameCenter, sides Left/Right) and page
// height layout (VisibleFrameMiddle, HeightFrameMiddle, sides Top/Bottom).
enum class FrameMode
{
    Full,
    Centered,
    Start, ///< left or top
    End,   ///< right or bottom
    None   ///< a stored mode no button stands for
};
struct FrameLayout
{
    FrameMode mode = FrameMode::Full;
    int middle = 500;
    int start = 50;
    int end = 50;
};
struct FrameKeys
{
    QString visible; ///< V
    QString size;    ///< W or H
    bool vertical = false;
    QString startSuffix() const;
    QString endSuffix() const;
};
FrameLayout ReadFrameLayout(const DesignValueStore& store, const FrameKeys& keys);
void WriteFrameLayout(DesignValueStore& store, const FrameKeys& keys, const FrameLayout& layout);
struct FrameInputs
{
    bool middle = false;
    bool start = false;
    bool end = false;
};
/// Which size inputs the dialog enables for a mode.
FrameInputs EnabledFrameInputs(FrameMode mode, bool vertical);

} // namespace velmora
