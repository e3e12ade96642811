/*
 * Converts between the raw strings of the design value store and the structured values the design
 * dialogs edit: colours, borders, scrollbar colours, background repeat, alignment, sizes, fonts,
 * the menu style and frame layouts. Readers are forgiving: text that does not parse gives a
 * default instead of an error. Writers rebuild the affected declarations or keys from the dialog's
 * choice. Style values are treated as runs of ';'-terminated declarations, and the repeat and
 * scrollbar matching ignores case.
 */
#include "design/designdialogvalues.h"

#include "design/designvaluestore.h"

namespace velmora {

namespace {

// Kept lower-case and with their ';' because the repeat tests lower-case the value and then look
// for this exact text; "background-repeat: no-repeat;" with a space is not recognised.
const QString NoRepeat = QStringLiteral("background-repeat:no-repeat;");
const QString RepeatX = QStringLiteral("background-repeat:repeat-x;");
const QString RepeatY = QStringLiteral("background-repeat:repeat-y;");

/// The declarations of a style value that end with ";", without their ";"; text after the last one is none.
QStringList Declarations(const QString& value)
{
    QStringList parts = value.split(u';');
    // split always returns at least one part, even for an empty value, so there is always a last
    // part to drop; "a:1;b:2" yields only "a:1".
    parts.removeLast();
    return parts;
}

/// Lower-cases the whole value and removes the first occurrence of the declaration.
QString RemoveDeclaration(const QString& value, const QString& declaration)
{
    QString lower = value.toLower();
    const qsizetype at = lower.indexOf(declaration);
    if (at >= 0)
        lower.remove(at, declaration.size());
    return lower;
}

QString Flag(bool on, const char* yes, const char* no)
{
    return QString::fromLatin1(on ? yes : no);
}

// Drops the first choice; an empty list stays empty.
QStringList WithoutTemplateEntry(const QStringList& choices)
{
    return choices.mid(1);
}

} // namespace

// ColorDefault is folded into ColorNone, so the dialogs deal with a single "no colour" state.
ColorValue ReadDesignColor(const QString& text)
{
    const ColorValue color = HtmlToColor(text);
    return color == ColorDefault ? ColorNone : color;
}

QString DesignColorText(ColorValue color)
{
    const QString digits = ColorToHtml(color);
    // No lone "#" is written: when ColorToHtml gives nothing, the stored value is empty.
    return digits.isEmpty() ? QString() : u'#' + digits;
}

bool IsRealColor(ColorValue color)
{
    return color != ColorNone && color != ColorDefault;
}

// Surrounding blanks are ignored but any other text fails: " 42 " gives 42, while "42px" gives the
// fallback.
int DesignNumberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : fallback;
}

// Reads "style width colour": "dashed 2px #ff0000;" loses its ';', splits on spaces into three
// words and gives Dashed, width 2 and the colour of "#ff0000". A first word other than dotted or
// dashed, and any missing word, leave BorderValue's defaults in place.
BorderValue ParseBorder(const QString& value)
{
    BorderValue border;
    QString text = value.trimmed();
    if (text.isEmpty())
        return border;
    text.remove(u';');
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return border;
    if (words[0] == u"dotted")
        border.line = BorderLine::Dotted;
    else if (words[0] == u"dashed")
        border.line = BorderLine::Dashed;
    if (words.size() > 1) {
        QString digits;
        // Only the digits of the second word count, so "2px" gives 2 and "px" gives width 1.
        for (const QChar c : words[1]) {
            if (c >= u'0' && c <= u'9')
                digits += c;
        }
        // A width is a few pixels; more digits than an int holds cannot be meant.
        border.width = digits.isEmpty() ? 1 : digits.left(9).toInt();
    }
    if (words.size() > 2)
        border.color = HtmlToColor(words[2]);
    return border;
}

QString FormatBorder(BorderLine line, int width, ColorValue color)
{
    // Any line other than Dotted or Dashed is written as solid.
    const char* word = line == BorderLine::Dotted   ? "dotted"
                       : line == BorderLine::Dashed ? "dashed"
                                                    : "solid";
    return QStringLiteral("%1 %2px %3").arg(QLatin1String(word)).arg(width).arg(DesignColorText(color));
}

ScrollbarColors ReadScrollbarColors(const QString& value)
{
    ScrollbarColors colors;
    // A declaration's colour is the text after its first ':', and a later declaration of the same
    // property overrides an earlier one. Only the base, track, shadow and arrow properties are
    // read back; the other properties that WriteScrollbarColors writes carry the same colours.
    for (const QString& declaration : Declarations(value.toLower())) {
        const QString color = declaration.mid(declaration.indexOf(u':') + 1);
        if (declaration.contains(QLatin1String("scrollbar-base-color:")))
            colors.foreground = HtmlToColor(color);
        else if (declaration.contains(QLatin1String("scrollbar-track-color:")))
            colors.background = HtmlToColor(color);
        else if (declaration.contains(QLatin1String("scrollbar-shadow-color:")))
            colors.border = HtmlToColor(color);
        else if (declaration.contains(QLatin1String("scrollbar-arrow-color:")))
            colors.arrows = HtmlToColor(color);
    }
    return colors;
}

QString WriteScrollbarColors(const QString& value, const ScrollbarColors& colors)
{
    QString result;
    // Non-scrollbar declarations are kept in their original case, while every scrollbar
    // declaration and any text after the last ';' is dropped. Each real colour then gets its
    // properties appended; a colour that is not real leaves its properties out.
    for (const QString& declaration : Declarations(value)) {
        if (!declaration.contains(QLatin1String("scrollbar-"), Qt::CaseInsensitive))
            result += declaration + u';';
    }
    const auto add = [&result](ColorValue color, std::initializer_list<const char*> names) {
        if (!IsRealColor(color))
            return;
        for (const char* name : names)
            result += QStringLiteral("%1:%2;").arg(QLatin1String(name), DesignColorText(color));
    };
    add(colors.foreground, {"scrollbar-base-color", "scrollbar-face-color"});
    add(colors.background, {"scrollbar-darkshadow-color", "scrollbar-track-color"});
    add(colors.border, {"scrollbar-3dlight-color", "scrollbar-shadow-color"});
    add(colors.arrows, {"scrollbar-arrow-color"});
    return result;
}

bool IsNoRepeat(const QString& value)
{
    return value.toLower().contains(NoRepeat);
}

bool IsRepeatX(const QString& value)
{
    return value.toLower().contains(RepeatX);
}

bool IsRepeatY(const QString& value)
{
    return value.toLower().contains(RepeatY);
}

RepeatChoice ReadRepeat(const QString& value)
{
    const bool none = IsNoRepeat(value);
    const bool x = IsRepeatX(value);
    const bool y = IsRepeatY(value);
    // With no repeat declaration both directions repeat, no-repeat alone gives neither, and an
    // explicit repeat-x or repeat-y turns its own direction on. Example:
    // "background-repeat:repeat-x;" gives x only.
    return {x || (!none && !y), y || (!none && !x)};
}

QString WriteRepeat(const QString& value, RepeatChoice choice)
{
    const bool none = IsNoRepeat(value);
    const bool x = IsRepeatX(value);
    const bool y = IsRepeatY(value);
    QString result = value;
    // First makes sure a no-repeat is present and removes any old repeat-x or repeat-y, then
    // removes or replaces the no-repeat as the choice needs. Example: "background-color:#fff;"
    // with x only becomes "background-repeat:repeat-x;background-color:#fff;". Each removal
    // lower-cases the whole value.
    if (!none)
        result = NoRepeat + result;
    if (y)
        result = RemoveDeclaration(result, RepeatY);
    if (x)
        result = RemoveDeclaration(result, RepeatX);
    if (choice.x && choice.y)
        result = RemoveDeclaration(result, NoRepeat);
    else if (choice.x)
        result = RepeatX + RemoveDeclaration(result, NoRepeat);
    else if (choice.y)
        result = RepeatY + RemoveDeclaration(result, NoRepeat);
    return result;
}

// Case is ignored; anything unknown gives 0, which AlignmentValue writes as left or top.
int ReadAlignment(const QString& value, bool vertical)
{
    const QString v = value.toLower();
    if (v == QLatin1String(vertical ? "bottom" : "right"))
        return 2;
    if (v == QLatin1String(vertical ? "middle" : "center"))
        return 1;
    return 0;
}

QString AlignmentValue(int index, bool vertical)
{
    static const char* const horizontal[] = {"left", "center", "right"};
    static const char* const verticals[] = {"top", "middle", "bottom"};
    // The index is clamped, so -1 gives left or top and 5 gives right or bottom.
    const int i = qBound(0, index, 2);
    return QLatin1String(vertical ? verticals[i] : horizontal[i]);
}

SizeValue ReadSizeValue(const QString& value)
{
    QString text = value;
    // Only the first '%' is removed, and it marks a percentage: "50%" gives 50 as a percentage,
    // "abc" gives 0 without one.
    const qsizetype percent = text.indexOf(u'%');
    if (percent >= 0)
        text.remove(percent, 1);
    return {DesignNumberOr(text, 0), percent >= 0};
}

QString SizeValueText(int number, bool percent)
{
    return QString::number(number) + (percent ? QStringLiteral("%") : QString());
}

int PositionBound(const QString& text, int fallback)
{
    return DesignNumberOr(text, fallback);
}

FontChoice ReadFontChoice(const DesignValueStore& store, const QString& element)
{
    FontChoice font;
    // Keys are the property name followed by the element, so element "Menu" reads FontWeightMenu.
    // The flags compare with case, so "Bold" reads as not bold.
    font.bold = store.get(u"FontWeight" + element) == u"bold";
    font.italic = store.get(u"FontStyle" + element) == u"italic";
    font.underline = store.get(u"FontUnderline" + element) == u"underline";
    font.color = ReadDesignColor(store.get(u"FontColor" + element));
    font.family = store.get(u"Font" + element);
    font.size = store.get(u"FontSize" + element);
    return font;
}

void WriteFontChoice(DesignValueStore& store, const QString& element, const FontChoice& font)
{
    // All six keys are written each time, with explicit normal or none values instead of empty
    // ones.
    store.set(u"FontWeight" + element, Flag(font.bold, "bold", "normal"));
    store.set(u"FontStyle" + element, Flag(font.italic, "italic", "normal"));
    store.set(u"FontUnderline" + element, Flag(font.underline, "underline", "none"));
    store.set(u"FontColor" + element, DesignColorText(font.color));
    store.set(u"Font" + element, font.family);
    store.set(u"FontSize" + element, font.size);
}

QStringList FontFamilyEntries()
{
    return WithoutTemplateEntry(FontFamilyChoices());
}

QStringList FontSizeEntries()
{
    return WithoutTemplateEntry(FontSizeChoices());
}

// Returns the first match ignoring case, or -1 when the text is not among the entries.
int FontEntryIndex(const QStringList& entries, const QString& text)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

MenuStyle ReadMenuStyle(const DesignValueStore& store)
{
    const auto color = [&store](const char* key) { return ReadDesignColor(store.get(QLatin1String(key))); };
    // Missing or non-numeric widths read as 0.
    const auto number = [&store](const char* key) {
        return DesignNumberOr(store.get(QLatin1String(key)), 0);
    };
    MenuStyle menu;
    menu.fontColor = color("FontColorMenu");
    menu.fontColorOver = color("FontColorOverMenu");
    menu.button = color("ColorMenuButton");
    menu.buttonOver = color("ColorMenuButtonOver");
    menu.border = color("ColorMenuBorder");
    menu.shadow = color("ColorMenuShadow");
    menu.borderWidth = number("WidthMenuBorder");
    menu.shadowWidth = number("WidthMenuShadow");
    return menu;
}

void WriteMenuStyle(DesignValueStore& store, const MenuStyle& menu)
{
    const auto color = [&store](const char* key, ColorValue value) {
        store.set(QLatin1String(key), DesignColorText(value));
    };
    color("FontColorMenu", menu.fontColor);
    color("FontColorOverMenu", menu.fontColorOver);
    color("ColorMenuButton", menu.button);
    color("ColorMenuButtonOver", menu.buttonOver);
    color("ColorMenuBorder", menu.border);
    color("ColorMenuShadow", menu.shadow);
    store.set(QStringLiteral("WidthMenuBorder"), QString::number(menu.borderWidth));
    store.set(QStringLiteral("WidthMenuShadow"), QString::number(menu.shadowWidth));
}

// Vertical frames use Top and Bottom as key suffixes, horizontal ones Left and Right.
QString FrameKeys::startSuffix() const
{
    return vertical ? QStringLiteral("Top") : QStringLiteral("Left");
}

QString FrameKeys::endSuffix() const
{
    return vertical ? QStringLiteral("Bottom") : QStringLiteral("Right");
}

FrameLayout ReadFrameLayout(const DesignValueStore& store, const FrameKeys& keys)
{
    FrameLayout layout;
    // A missing or non-numeric visibility reads as 0, which is Full.
    const int mode = DesignNumberOr(store.get(keys.visible), 0);
    const bool start = DesignNumberOr(store.get(keys.visible + keys.startSuffix()), 0) != 0;
    const bool end = DesignNumberOr(store.get(keys.visible + keys.endSuffix()), 0) != 0;
    // Mode 1 is split by the start and end flags: start alone gives Start, end alone gives End,
    // and both or neither give Centered. Any other number gives None.
    if (mode == 0)
        layout.mode = FrameMode::Full;
    else if (mode == 1)
        layout.mode = start && !end ? FrameMode::Start : end && !start ? FrameMode::End : FrameMode::Centered;
    else
        layout.mode = FrameMode::None;
    // Missing or non-numeric sizes fall back to 500 for the middle and 50 for each side.
    layout.middle = DesignNumberOr(store.get(keys.size), 500);
    layout.start = DesignNumberOr(store.get(keys.size + keys.startSuffix()), 50);
    layout.end = DesignNumberOr(store.get(keys.size + keys.endSuffix()), 50);
    return layout;
}

void WriteFrameLayout(DesignValueStore& store, const FrameKeys& keys, const FrameLayout& layout)
{
    // Full writes visibility 0 and clears both flags. Every other mode writes 1, setting the start
    // flag for Start and Centered and the end flag for End and Centered.
    const bool full = layout.mode == FrameMode::Full;
    const bool start = layout.mode == FrameMode::Start || layout.mode == FrameMode::Centered;
    const bool end = layout.mode == FrameMode::End || layout.mode == FrameMode::Centered;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    store.set(keys.visible, flag(!full));
    store.set(keys.visible + keys.startSuffix(), flag(!full && start));
    store.set(keys.visible + keys.endSuffix(), flag(!full && end));
    store.set(keys.size, QString::number(layout.middle));
    store.set(keys.size + keys.startSuffix(), QString::number(layout.start));
    store.set(keys.size + keys.endSuffix(), QString::number(layout.end));
}

FrameInputs EnabledFrameInputs(FrameMode mode, bool vertical)
{
    FrameInputs inputs;
    // The middle size is editable when Centered, and in horizontal frames also for Start and End.
    // Each side size is editable only in its own mode, so Full and None enable nothing.
    inputs.middle =
        mode == FrameMode::Centered || (!vertical && (mode == FrameMode::Start || mode == FrameMode::End));
    inputs.start = mode == FrameMode::Start;
    inputs.end = mode == FrameMode::End;
    return inputs;
}

} // namespace velmora
