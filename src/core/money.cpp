#include "core/money.h"

#include <QLatin1String>

#include <charconv>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

/// Beyond 15 integer digits a double no longer holds every cent, and the scaled value nears qint64's end.
constexpr int MaxIntegerDigits = 15;

/// The value times 10^decimals, rounded half away from zero on the shortest decimal text that reads back
/// as the same double: that text is what the user typed or the file held, its binary neighbour is not.
qint64 ScaledDecimal(double value, int decimals)
{
    if (std::isnan(value))
        return 0;
    qint64 limit = 1;
    for (int i = 0; i < MaxIntegerDigits + decimals; ++i)
        limit *= 10;
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value < 0 ? -limit : limit;
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return value < 0 ? -limit : limit;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    qint64 scaled = 0;
    for (; p != end && *p != '.'; ++p)
        scaled = scaled * 10 + (*p - '0');
    if (p != end)
        ++p; // the point
    for (int i = 0; i < decimals; ++i) {
        scaled = scaled * 10 + (p != end ? *p - '0' : 0);
        if (p != end)
            ++p;
    }
    if (p != end && *p >= '5')
        ++scaled;
    return negative ? -scaled : scaled;
}

/// Grams or millilitres per unit, and the name of the base unit; 0 for an unknown unit.
struct UnitScale
{
    qint64 factor = 0;
    const char* small = "";
    const char* large = "";
};

UnitScale ScaleOf(const QString& unit)
{
    const QString u = unit.trimmed().toLower();
    if (u == QLatin1String("g"))
        return {1, "g", "kg"};
    if (u == QLatin1String("kg"))
        return {1000, "g", "kg"};
    if (u == QLatin1String("ml"))
        return {1, "ml", "l"};
    if (u == QLatin1String("l"))
        return {1000, "ml", "l"};
    return {};
}

/// numerator / denominator rounded half away from zero; the denominator is above 0. Doubled, so that an odd
/// denominator's half is exact too.
qint64 DivideRounded(qint64 numerator, qint64 denominator)
{
    return numerator >= 0 ? (2 * numerator + denominator) / (2 * denominator)
                          : -((-2 * numerator + denominator) / (2 * denominator));
}

QString Cents(qint64 cents, char point)
{
    // Written backwards into a buffer: every price of a large shop passes here several times.
    char buffer[32];
    char* p = buffer + sizeof buffer;
    quint64 value = cents < 0 ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    *--p = char('0' + value % 10);
    value /= 10;
    *--p = char('0' + value % 10);
    value /= 10;
    *--p = point;
    do {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (cents < 0)
        *--p = '-';
    return QString::fromLatin1(p, buffer + sizeof buffer - p);
}

} // namespace

qint64 CentsFromAmount(double amount)
{
    return ScaledDecimal(amount, 2);
}

double AmountFromCents(qint64 cents)
{
    return static_cast<double>(cents) / 100.0;
}

qint64 MilliFromQuantity(double quantity)
{
    return ScaledDecimal(quantity, 3);
}

double QuantityFromMilli(qint64 milli)
{
    return static_cast<double>(milli) / 1000.0;
}

QString CentsText(qint64 cents)
{
    return Cents(cents, ',');
}

QString CentsNumber(qint64 cents)
{
    return Cents(cents, '.');
}

qint64 NetCents(qint64 grossCents, int vatBasisPoints)
{
    if (vatBasisPoints <= 0)
        return grossCents;
    return DivideRounded(grossCents * 10000, vatBasisPoints + 10000);
}

bool IsBasePriceUnit(const QString& unit)
{
    return ScaleOf(unit).factor > 0;
}

std::optional<qint64> ParseBasePriceQuantity(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    QString number = trimmed;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    const qint64 milli = MilliFromQuantity(value);
    if (milli <= 0)
        return std::nullopt;
    return milli;
}

QString BasePriceQuantityText(qint64 milli)
{
    if (milli <= 0)
        return {};
    QString text = QString::number(milli / 1000);
    if (const qint64 fraction = milli % 1000; fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char(',') + decimals;
    }
    return text;
}

qint64 PriceRowQuantity(qint64 rowMilli, qint64 productMilli)
{
    return rowMilli > 0 ? rowMilli : productMilli;
}

QString BasePriceText(qint64 priceCents, qint64 contentMilli, const QString& unit, const QString& currency)
{
    const UnitScale scale = ScaleOf(unit);
    // an absurd content would overflow below; it has no base price worth showing
    if (scale.factor <= 0 || contentMilli <= 0 || contentMilli > std::numeric_limits<qint64>::max() / 1000)
        return {};
    // thousandths of a gram or millilitre; the reference quantities in the same measure
    const qint64 content = contentMilli * scale.factor;
    const bool small = content < 250 * 1000;
    const qint64 reference = small ? 100 * 1000 : 1000 * 1000;
    const qint64 cents = DivideRounded(priceCents * reference, content);
    return QStringLiteral("(%1 %2 / %3)")
        .arg(CentsText(cents), currency,
             small ? QStringLiteral("100 %1").arg(QLatin1String(scale.small))
                   : QStringLiteral("1 %1").arg(QLatin1String(scale.large)));
}

} // namespace velmora
