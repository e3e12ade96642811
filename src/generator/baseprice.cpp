#include "generator/baseprice.h"

#include "core/money.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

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

/// numerator / denominator rounded half away from zero; the denominator is above 0.
qint64 DivideRounded(qint64 numerator, qint64 denominator)
{
    const qint64 half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

} // namespace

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
