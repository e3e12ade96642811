/*
 * Helpers for separator-delimited fields, substring counting and searching, line splitting, and
 * reading numbers from user text. Field numbers count from 0; FindText uses positions from 1, with
 * 0 meaning not found. TextToFloat accepts German and English number styles, and FormatAmount
 * writes amounts with a decimal comma.
 */
#include "core/textfields.h"

#include <algorithm>

namespace velmora {

QString FieldOf(int n, const QString& text, const QString& separator)
{
    // With no usable separator, the whole text is field 0 and every other field is empty.
    if (n < 0 || separator.isEmpty())
        return n == 0 ? text : QString();
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = text.indexOf(separator, start);
        // Fewer separators than n means the field does not exist: FieldOf(2, "7;Shop", ";") gives
        // empty.
        if (at < 0)
            return {};
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

int FieldIntOf(int n, const QString& text, const QString& separator)
{
    bool ok = false;
    const int value = FieldOf(n, text, separator).trimmed().toInt(&ok);
    // Text that is not a whole number, or a missing field, yields 0, so 0 cannot be told apart
    // from a stored "0".
    return ok ? value : 0;
}

QString SetField(int n, const QString& value, const QString& text, const QString& separator)
{
    if (n < 0)
        return text;
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0) {
            // Fewer fields than asked for: pad with separators up to field n.
            const int existing = i; // separators found so far
            // Example: SetField(2, "kill", "7;Shop", ";") finds one separator, adds one more and
            // gives "7;Shop;kill".
            return text + separator.repeated(n - existing) + value;
        }
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    QString result = text;
    result.replace(start, (end < 0 ? text.size() : end) - start, value);
    return result;
}

QString SetFieldInt(int n, int number, const QString& text, const QString& separator)
{
    return SetField(n, QString::number(number), text, separator);
}

int CountOf(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    // Searching resumes after each match, so matches never overlap: CountOf("aaaa", "aa") is 2.
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QString TextBefore(const QString& text, const QString& part)
{
    const qsizetype at = text.indexOf(part);
    return at < 0 ? text : text.left(at);
}

QString TextAfter(const QString& text, const QString& part)
{
    const qsizetype at = text.indexOf(part);
    return at < 0 ? QString() : text.mid(at + part.size());
}

int FindText(const QString& part, const QString& text, bool ignoreCase, int start)
{
    if (part.isEmpty())
        return 0;
    // start is 1-based; values below 1 search from the beginning.
    const qsizetype from = start < 1 ? 0 : start - 1;
    if (from > text.size())
        return 0;
    const qsizetype at = text.indexOf(part, from, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // Converted back to a 1-based position: a match at index 0 returns 1.
    return at < 0 ? 0 : int(at + 1);
}

void ReplaceText(QString& text, const QString& oldText, const QString& newText, bool all, bool ignoreCase)
{
    if (oldText.isEmpty())
        return;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (all) {
        // QString::replace continues behind each inserted text, which is the rule here.
        text.replace(oldText, newText, cs);
        return;
    }
    // With all false, only the first occurrence is replaced.
    const qsizetype at = text.indexOf(oldText, 0, cs);
    if (at >= 0)
        text.replace(at, oldText.size(), newText);
}

QString RemoveChar(const QString& text, QChar character)
{
    QString result = text;
    result.remove(character);
    return result;
}

QString StripTrailingChar(const QString& text, QChar character)
{
    return text.endsWith(character) ? text.chopped(1) : text;
}

QString WithLfBreaks(QString text)
{
    // Order matters: replacing lone CR first would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines = WithLfBreaks(text).split(QLatin1Char('\n'));
    // Drops the empty piece after a final line break, so "a\r\nb\r\n" gives two lines and empty
    // text gives none.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// An "E" is an exponent only between a digit and a digit or signed digit ("1,5E3"); in "19,90 EUR" it is
/// part of a word and goes with it.
bool IsExponentMark(const QString& text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c != QLatin1Char('E') && c != QLatin1Char('e'))
        return false;
    if (at == 0 || !IsAsciiDigit(text.at(at - 1)))
        return false;
    qsizetype next = at + 1;
    if (next < text.size() && (text.at(next) == QLatin1Char('+') || text.at(next) == QLatin1Char('-')))
        ++next;
    return next < text.size() && IsAsciiDigit(text.at(next));
}

} // namespace

double TextToFloat(const QString& text)
{
    QString mantissa;
    QString exponent;
    bool inExponent = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The exponent mark itself is skipped; after it, separators are dropped and only digits
        // and signs go to the exponent.
        if (!inExponent && IsExponentMark(text, i)) {
            inExponent = true;
            continue;
        }
        // Everything else, such as letters, spaces and currency signs, is discarded, so "19,90
        // EUR" leaves the mantissa "19,90".
        const bool kept = IsAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                          (!inExponent && (c == QLatin1Char(',') || c == QLatin1Char('.')));
        if (kept)
            (inExponent ? exponent : mantissa) += c;
    }

    // With both separators the last one is the decimal separator ("1.234,56", "1,234.56"); a separator
    // that occurs several times groups thousands ("1.234.567"); a single one is the decimal separator
    // ("12,5", "12.5").
    const qsizetype lastPoint = mantissa.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = mantissa.lastIndexOf(QLatin1Char(','));
    qsizetype decimalAt = -1;
    if (lastPoint >= 0 && lastComma >= 0)
        decimalAt = std::max(lastPoint, lastComma);
    else if (lastPoint >= 0 && mantissa.count(QLatin1Char('.')) == 1)
        decimalAt = lastPoint;
    else if (lastComma >= 0 && mantissa.count(QLatin1Char(',')) == 1)
        decimalAt = lastComma;
    // Example: "1.234,56" has its last separator, the comma, at index 5, so the digits are joined
    // with one point there into "1234.56".
    QString number;
    number.reserve(mantissa.size() + exponent.size() + 1);
    for (qsizetype i = 0; i < mantissa.size(); ++i) {
        const QChar c = mantissa.at(i);
        if (i == decimalAt)
            number += QLatin1Char('.');
        else if (c != QLatin1Char('.') && c != QLatin1Char(','))
            number += c;
    }
    // "1,5E3" becomes "1.5e3", which is 1500.
    if (!exponent.isEmpty())
        number += QLatin1Char('e') + exponent;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // Text that leaves no valid number, such as "EUR" or "5-3", gives 0.0.
    return ok ? value : 0.0;
}

QString FormatAmount(double amount)
{
    // QString::number ignores the locale, so the point is swapped for a comma: 1234.5 becomes
    // "1234,50", with no thousands grouping.
    return QString::number(amount, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace velmora
