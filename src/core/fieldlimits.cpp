#include "core/fieldlimits.h"

#include <QLocale>

#include <cmath>

namespace velmora {

std::optional<QString> PriceProblem(double value)
{
    if (std::isfinite(value) && value >= 0 && value <= MaxPrice)
        return std::nullopt;
    const QString shown = std::isfinite(value) ? QLocale(QLocale::German).toString(value, 'f', 2)
                                               : QStringLiteral("keine Zahl");
    return QStringLiteral("Der Preis „%1“ ist ungültig: Geben Sie einen Preis von 0 bis 9.999.999,99 an!")
        .arg(shown);
}

std::optional<QString> LengthProblem(const QString& fieldName, const QString& text, bool longText)
{
    const qsizetype limit = longText ? LongTextMaxLength : TextFieldMaxLength;
    if (text.size() <= limit)
        return std::nullopt;
    return QStringLiteral("Das Feld „%1“ ist mit %2 Zeichen zu lang (höchstens %3).")
        .arg(fieldName)
        .arg(text.size())
        .arg(limit);
}

} // namespace velmora
