#include "generator/baseprice.h"

#include "generator/catalog.h"

#include <cmath>

namespace velmora {

namespace {

/// Grams or millilitres per unit, and the name of the base unit; 0 for an unknown unit.
struct UnitScale
{
    double factor = 0;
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

} // namespace

bool IsBasePriceUnit(const QString& unit)
{
    return ScaleOf(unit).factor > 0;
}

std::optional<double> ParseBasePriceQuantity(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    QString number = trimmed;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

QString BasePriceQuantityText(double quantity)
{
    if (quantity <= 0)
        return {};
    return QString::number(quantity, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

double PriceRowQuantity(double rowQuantity, double productQuantity)
{
    return rowQuantity > 0 && std::isfinite(rowQuantity) ? rowQuantity : productQuantity;
}

QString BasePriceText(qint64 priceCents, double quantity, const QString& unit, const QString& currency)
{
    const UnitScale scale = ScaleOf(unit);
    if (scale.factor <= 0 || !(quantity > 0) || !std::isfinite(quantity))
        return {};
    const double content = quantity * scale.factor;
    const bool small = content < 250;
    const double reference = small ? 100 : 1000;
    const qint64 cents = std::llround(static_cast<double>(priceCents) * reference / content);
    return QStringLiteral("(%1 %2 / %3)")
        .arg(CentsText(cents), currency,
             small ? QStringLiteral("100 %1").arg(QLatin1String(scale.small))
                   : QStringLiteral("1 %1").arg(QLatin1String(scale.large)));
}

} // namespace velmora
