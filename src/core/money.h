#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// Money is held in integer cents and a base-price content in thousandths of its unit, so that amounts add
// up and compare exactly; the database keeps both as floating-point numbers, converted at its boundary.

/// Cents of an amount stored or typed as a floating-point number, rounded half away from zero as the
/// decimal it was written as: 1.005 is 101 cents, although the nearest double lies just below 1.005.
/// Amounts beyond what a double holds to the cent saturate; NaN is 0.
qint64 CentsFromAmount(double amount);
/// The amount the database stores for the cents.
double AmountFromCents(qint64 cents);

/// Thousandths of a base-price content stored as a floating-point number ("0,5" kg is 500), rounded as
/// CentsFromAmount rounds.
qint64 MilliFromQuantity(double quantity);
double QuantityFromMilli(qint64 milli);

/// "12,50" for pages; "12.50" for scripts and form fields.
QString CentsText(qint64 cents);
QString CentsNumber(qint64 cents);

/// The net price of a gross price at a VAT rate in hundredths of a percent (1900 for 19 %), rounded half
/// away from zero to the cent; a rate of 0 or below leaves the price as it is.
qint64 NetCents(qint64 grossCents, int vatBasisPoints);

// Base price

/// The units a product's content may be given in for its base price, as they are stored: g, kg, ml, l, m,
/// m², m³.
const QStringList& BasePriceUnits();
/// The stored spelling of a unit as typed or imported, in any case ("KG", "m2" and "qm" for m², "cbm" for
/// m³); empty for any other text.
QString BasePriceUnit(const QString& typed);
inline bool IsBasePriceUnit(const QString& unit)
{
    return !BasePriceUnit(unit).isEmpty();
}

/// The content quantity as the user types it ("250", "0,5"; a point is read as a decimal point as well), in
/// thousandths. Empty text is 0, meaning no base price; nullopt when the text is not a number above 0.
std::optional<qint64> ParseBasePriceQuantity(const QString& text);

/// The quantity in thousandths as the editor shows it: "0,5", "250", empty for 0.
QString BasePriceQuantityText(qint64 milli);

/// The content a price row is priced by: its own when above 0, else the product's, so that rows of
/// different package sizes each get their own base price and rows without one keep the product's.
qint64 PriceRowQuantity(qint64 rowMilli, qint64 productMilli);

/// The base price of one price row, e.g. "(12,50 € / 1 kg)": the price divided by the content and
/// multiplied by the reference quantity, 1 kg, 1 l, 1 m, 1 m² or 1 m³ whatever the package size, as the
/// price rules ask since 2022. Loose goods sold by weight or volume may be priced per 100 g or 100 ml
/// instead. Empty when the product has no content or no base-price unit (goods sold by the piece).
QString BasePriceText(qint64 priceCents, qint64 contentMilli, const QString& unit, bool looseGoods,
                      const QString& currency);

/// The reference quantity of a unit's base price as BasePriceText writes it: "1 kg", "1 l", "100 g" for loose
/// goods; empty for a text that is no base-price unit.
QString BasePriceReference(const QString& unit, bool looseGoods);

} // namespace velmora
