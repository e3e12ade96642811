#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

class DesignValueStore;

/// Below this ratio a text is hard to read for many customers (WCAG 2.2 AA for body text).
constexpr double MinimumTextContrast = 4.5;

/// Contrast ratio of two colours after WCAG 2.2, from 1 to 21; nothing when either is not a colour
/// ("#RRGGBB", "#RGB" or a colour name), e.g. an empty value that lets the colour below show through.
std::optional<double> ContrastRatio(const QString& foreground, const QString& background);

/// A text colour and the colour it stands on in the generated pages, as design value keys; where the
/// background value is empty the page's own background (the fallback key) shows through.
struct ColourPair
{
    QString textKey;
    QString backgroundKey;
    QString fallbackKey;
};

/// The text-on-background pairs of the design values.
const std::vector<ColourPair>& DesignColourPairs();

/// The pairs that stand with the given design value key, as text or as background.
std::vector<ColourPair> ColourPairsOf(const QString& key);

struct ContrastShortfall
{
    ColourPair pair;
    double ratio = 0;
};

/// Every pair of the values that falls below MinimumTextContrast.
std::vector<ContrastShortfall> LowContrastPairs(const DesignValueStore& values);

/// The German warning shown beside a colour pair; empty when the pair reads well or is no pair of colours.
QString ContrastWarning(const QString& foreground, const QString& background);

/// The warning for a colour value being edited: the first pair of `key` that falls below 4.5:1 when the
/// key holds `proposed` and the other keys what the values hold; empty when all its pairs read well.
QString ContrastWarningForKey(const DesignValueStore& values, const QString& key, const QString& proposed);

} // namespace velmora
