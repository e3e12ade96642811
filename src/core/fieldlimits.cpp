/*
 * Checks prices, text lengths and GTINs against the shared limits. Each check returns a German
 * message naming the value or field, or nullopt when the value passes.
 */
#include "core/fieldlimits.h"

#include <QLocale>

#include <cmath>

namespace velmora {

std::optional<QString> PriceProblem(double value)
{
    if (std::isfinite(value) && value >= 0 && value <= MaxPrice)
        return std::nullopt;
    // Infinities and NaN are shown as "keine Zahl"; any other rejected value appears with German
    // separators, for example -5 as "-5,00".
    const QString shown = std::isfinite(value) ? QLocale(QLocale::German).toString(value, 'f', 2)
                                               : QStringLiteral("keine Zahl");
    return QStringLiteral("Der Preis „%1“ ist ungültig: Geben Sie einen Preis von 0 bis 9.999.999,99 an!")
        .arg(shown);
}

std::optional<QString> LengthProblem(const QString& fieldName, const QString& text, bool longText)
{
    const qsizetype limit = longText ? LongTextMaxLength : TextFieldMaxLength;
    // The limit counts UTF-16 code units, so a character outside the first plane counts as two.
    if (text.size() <= limit)
        return std::nullopt;
    return QStringLiteral("Das Feld „%1“ ist mit %2 Zeichen zu lang (höchstens %3).")
        .arg(fieldName)
        .arg(text.size())
        .arg(limit);
}

std::optional<QString> GtinProblem(const QString& text, const QString& fieldName)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto problem = [&](const QString& reason) {
        return QStringLiteral("Das Feld „%1“ mit „%2“ ist ungültig: %3").arg(fieldName, text, reason);
    };
    // Digits are checked before length so that a letter gets the clearer message.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return problem(QStringLiteral("Geben Sie nur Ziffern an!"));
    const qsizetype length = text.size();
    if (length != 8 && length != 12 && length != 13 && length != 14)
        return problem(QStringLiteral("Eine EAN/GTIN hat 8, 12, 13 oder 14 Ziffern, nicht %1.").arg(length));
    // GS1: from the right, the digits before the check digit weigh 3, 1, 3, ...
    int sum = 0;
    // The weight flips between 3 and 1 through 4 - weight, starting at the digit left of the check
    // digit. For 40170725: 2·3+7+0·3+7+1·3+0+4·3 = 35.
    for (qsizetype i = length - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += (text.at(i).unicode() - u'0') * static_cast<int>(weight);
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10; sum 35 gives check
    // digit 5.
    const int check = (10 - sum % 10) % 10;
    if (text.at(length - 1).unicode() - u'0' != check)
        return problem(QStringLiteral("Die Prüfziffer stimmt nicht (erwartet %1).").arg(check));
    return std::nullopt;
}

} // namespace velmora
