/*
 * Measures how readable each text colour is on the colour behind it in the generated shop pages,
 * using sRGB relative luminance and the contrast ratio built on it. BuildPairs lists the text and
 * background design keys. Colour reads a pair's current values and fills an empty background from
 * its fallback key. ContrastRatio turns two colour strings into a ratio, which LowContrastPairs
 * checks for a whole store and ContrastWarning and ContrastWarningForKey turn into the German hint
 * for one edited value.
 */
#include "design/colourcontrast.h"

#include "design/designvaluestore.h"

#include <QColor>
#include <QLocale>

#include <cmath>

namespace velmora {

namespace {

// Turns one gamma-encoded channel in 0..1 into linear light: a straight line up to 0.04045 and a
// 2.4 power curve above it, so 0.5 becomes about 0.214.
double Channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black gives 0.
double Luminance(const QColor& c)
{
    return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

// Only entries given a third argument fall back, to ColorMain or ColorWindow, when their
// background value is empty; the others cannot be measured while their background is empty.
std::vector<ColourPair> BuildPairs()
{
    std::vector<ColourPair> pairs;
    const auto add = [&](const QString& text, const QString& background,
                         const QString& fallback = QString()) {
        pairs.push_back({text, background, fallback});
    };
    const QString main = QStringLiteral("ColorMain");
    for (const char* part : {"ShopTitel", "ShopUnterTitel", "ShopUnterTitel2"})
        add(QStringLiteral("FontColor") + QLatin1String(part), QStringLiteral("ColorHeader"));
    for (const char* part : {"Tree", "TreeFirst", "TreeLink"})
        add(QStringLiteral("FontColor") + QLatin1String(part), QStringLiteral("ColorTree"));
    add(QStringLiteral("FontColorMenu"), QStringLiteral("ColorMenuButton"));
    add(QStringLiteral("FontColorKategorie"), main);
    add(QStringLiteral("FontColorKatUntertitel"), main);
    add(QStringLiteral("FontColorKatBeschreibung"), main);
    add(QStringLiteral("FontColorCopyright"), main);
    for (const char* suffix : {"", "Service", "Kontakt", "Impressum", "Eigen", "Basket", "BasketOk"})
        add(QStringLiteral("FontColorBezeichnung") + QLatin1String(suffix),
            QStringLiteral("ColorBezeichnung") + QLatin1String(suffix), main);
    for (const char* suffix : {"", "Service", "Kontakt", "Impressum", "Eigen", "Basket"})
        add(QStringLiteral("FontColorMore") + QLatin1String(suffix),
            QStringLiteral("ColorMore") + QLatin1String(suffix), main);
    for (const char* part : {"Beschreibung", "Untertitel", "Kurzbeschreibung", "Detailbeschreibung",
                             "Besonderheiten", "Anhang", "Hersteller"})
        add(QStringLiteral("FontColor") + QLatin1String(part), QStringLiteral("ColorProdukt"), main);
    for (const char* part : {"Waehrung", "Options"})
        add(QStringLiteral("FontColor") + QLatin1String(part), QStringLiteral("ColorPreis"), main);
    for (const char* suffix : {"", "Service", "Kontakt", "Impressum", "BasketOk"}) {
        add(QStringLiteral("FontColorBeschreibungWindow") + QLatin1String(suffix),
            QStringLiteral("ColorWindowInner") + QLatin1String(suffix), QStringLiteral("ColorWindow"));
        add(QStringLiteral("FontColorUntertitelWindow") + QLatin1String(suffix),
            QStringLiteral("ColorWindowInner") + QLatin1String(suffix), QStringLiteral("ColorWindow"));
    }
    for (const char* suffix : {"", "Service", "Kontakt", "Impressum", "Basket", "BasketOk"})
        add(QStringLiteral("FontColorButton") + QLatin1String(suffix),
            QStringLiteral("ColorButton") + QLatin1String(suffix));
    for (const char* suffix : {"", "Search", "Kontakt", "Basket"})
        add(QStringLiteral("FontColorInput") + QLatin1String(suffix),
            QStringLiteral("ColorInput") + QLatin1String(suffix));
    add(QStringLiteral("FontColorCartHead"), QStringLiteral("ColorCartHead"));
    add(QStringLiteral("FontColorCart"), QStringLiteral("ColorCart"));
    return pairs;
}

// Only the background side falls back, so an empty text colour stays empty and the pair yields no
// ratio.
QString Colour(const DesignValueStore& values, const ColourPair& pair, bool background)
{
    if (!background)
        return values.get(pair.textKey).trimmed();
    const QString own = values.get(pair.backgroundKey).trimmed();
    return own.isEmpty() && !pair.fallbackKey.isEmpty() ? values.get(pair.fallbackKey).trimmed() : own;
}

} // namespace

// The lighter luminance always goes on top, so argument order does not matter: white on black
// gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
std::optional<double> ContrastRatio(const QString& foreground, const QString& background)
{
    const QColor a = QColor::fromString(foreground.trimmed());
    const QColor b = QColor::fromString(background.trimmed());
    if (!a.isValid() || !b.isValid() || foreground.trimmed().isEmpty() || background.trimmed().isEmpty())
        return std::nullopt;
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Built on the first call only and kept for the program's life, so the returned reference stays
// valid; C++ initializes such a local static once, even with several threads.
const std::vector<ColourPair>& DesignColourPairs()
{
    static const std::vector<ColourPair> pairs = BuildPairs();
    return pairs;
}

// Only text and background keys are matched, ignoring case; a key that appears only as a fallback,
// such as ColorWindow, has no pairs.
std::vector<ColourPair> ColourPairsOf(const QString& key)
{
    std::vector<ColourPair> found;
    for (const ColourPair& pair : DesignColourPairs())
        if (pair.textKey.compare(key, Qt::CaseInsensitive) == 0 ||
            pair.backgroundKey.compare(key, Qt::CaseInsensitive) == 0)
            found.push_back(pair);
    return found;
}

// Pairs with an empty or unparsable side are left out rather than reported.
std::vector<ContrastShortfall> LowContrastPairs(const DesignValueStore& values)
{
    std::vector<ContrastShortfall> low;
    for (const ColourPair& pair : DesignColourPairs()) {
        const std::optional<double> ratio =
            ContrastRatio(Colour(values, pair, false), Colour(values, pair, true));
        if (ratio && *ratio < MinimumTextContrast)
            low.push_back({pair, *ratio});
    }
    return low;
}

// Example: #777777 on white measures about 4.48, which is shown as "4,4" with the German decimal
// comma.
QString ContrastWarning(const QString& foreground, const QString& background)
{
    const std::optional<double> ratio = ContrastRatio(foreground, background);
    if (!ratio || *ratio >= MinimumTextContrast)
        return {};
    // Rounded down, so that 4.49 never reads as the 4.5 it misses.
    const double shown = std::floor(*ratio * 10) / 10;
    return QStringLiteral("Kontrast %1:1 – unter 4,5:1, für viele Kunden schwer lesbar")
        .arg(QLocale(QLocale::German).toString(shown, 'f', 1));
}

// For a text key the proposed value is tested against the stored background. For a background key
// it replaces the stored one, and when it is empty the fallback key's value stands in, as in
// Colour. The first warning in DesignColourPairs order wins.
QString ContrastWarningForKey(const DesignValueStore& values, const QString& key, const QString& proposed)
{
    for (const ColourPair& pair : ColourPairsOf(key)) {
        const bool isText = pair.textKey.compare(key, Qt::CaseInsensitive) == 0;
        QString background = isText ? Colour(values, pair, true) : proposed.trimmed();
        if (!isText && background.isEmpty() && !pair.fallbackKey.isEmpty())
            background = values.get(pair.fallbackKey).trimmed();
        const QString warning = ContrastWarning(isText ? proposed : Colour(values, pair, false), background);
        if (!warning.isEmpty())
            return warning;
    }
    return {};
}

} // namespace velmora
