#include "core/money.h"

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

} // namespace velmora
