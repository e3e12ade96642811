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

/// A base-price unit: how many of its base measure (g, ml, m, m², m³) one unit holds, the reference quantity
/// in that measure and its text, and the smaller reference loose goods may use.
struct UnitScale
{
    const char16_t* name;
    qint64 factor;
    qint64 reference;
    const char16_t* referenceText;
    const char16_t* looseText; ///< nullptr where loose goods have no smaller reference
};

constexpr UnitScale Units[] = {{u"g", 1, 1000, u"1 kg", u"100 g"},  {u"kg", 1000, 1000, u"1 kg", u"100 g"},
                               {u"ml", 1, 1000, u"1 l", u"100 ml"}, {u"l", 1000, 1000, u"1 l", u"100 ml"},
                               {u"m", 1, 1, u"1 m", nullptr},       {u"m²", 1, 1, u"1 m²", nullptr},
                               {u"m³", 1, 1, u"1 m³", nullptr}};

const UnitScale* ScaleOf(const QString& typed)
{
    QString unit = typed.trimmed().toLower();
    if (unit == u"m2" || unit == u"qm")
        unit = QStringLiteral("m²");
    else if (unit == u"m3" || unit == u"cbm")
        unit = QStringLiteral("m³");
    for (const UnitScale& scale : Units)
        if (unit == QStringView(scale.name))
            return &scale;
    return nullptr;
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

const QStringList& BasePriceUnits()
{
    static const QStringList units = [] {
        QStringList list;
        for (const UnitScale& scale : Units)
            list << QString::fromUtf16(scale.name);
        return list;
    }();
    return units;
}

QString BasePriceUnit(const QString& typed)
{
    const UnitScale* scale = ScaleOf(typed);
    return scale ? QString::fromUtf16(scale->name) : QString();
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

QString BasePriceText(qint64 priceCents, qint64 contentMilli, const QString& unit, bool looseGoods,
                      const QString& currency)
{
    const UnitScale* scale = ScaleOf(unit);
    // an absurd content would overflow below; it has no base price worth showing
    if (!scale || contentMilli <= 0 || contentMilli > std::numeric_limits<qint64>::max() / 1000)
        return {};
    const bool loose = looseGoods && scale->looseText;
    // both in thousandths of the base measure
    const qint64 content = contentMilli * scale->factor;
    const qint64 reference = (loose ? 100 : scale->reference) * 1000;
    const qint64 cents = DivideRounded(priceCents * reference, content);
    return QStringLiteral("(%1 %2 / %3)")
        .arg(CentsText(cents), currency, BasePriceReference(unit, looseGoods));
}

QString BasePriceReference(const QString& unit, bool looseGoods)
{
    const UnitScale* scale = ScaleOf(unit);
    if (!scale)
        return {};
    return QString::fromUtf16(looseGoods && scale->looseText ? scale->looseText : scale->referenceText);
}

} // namespace velmora
