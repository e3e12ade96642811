#pragma once

#include <QString>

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

} // namespace velmora
