#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// Fields count from 0, text positions from 1, as everywhere in the stored formats.

/// Field n of a text split by the separator; empty when the text has fewer fields.
QString FieldOf(int n, const QString& text, const QString& separator);
/// Integer value of FieldOf, 0 when it is not a number.
int FieldIntOf(int n, const QString& text, const QString& separator);
/// Replaces field n, appending separators when the text has fewer fields.
QString SetField(int n, const QString& value, const QString& text, const QString& separator);
QString SetFieldInt(int n, int number, const QString& text, const QString& separator);

/// Number of non-overlapping occurrences of part.
int CountOf(const QString& text, const QString& part);
/// Text before the first occurrence of part; the whole text when absent.
QString TextBefore(const QString& text, const QString& part);
/// Text after the first occurrence of part; empty when absent.
QString TextAfter(const QString& text, const QString& part);
/// 1-based position of part at or after start (start below 1 counts as 1); 0 when absent.
int FindText(const QString& part, const QString& text, bool ignoreCase, int start = 1);
/// Replaces the first or every occurrence in place; the search goes on behind the inserted text.
void ReplaceText(QString& text, const QString& oldText, const QString& newText, bool all, bool ignoreCase);
QString RemoveChar(const QString& text, QChar character);
/// Removes the character once when it ends the text.
QString StripTrailingChar(const QString& text, QChar character);

/// The text with every CR LF and every lone CR turned into LF.
QString WithLfBreaks(QString text);
/// The lines of a text ended by CR LF, CR or LF; a final line end does not start another line.
QStringList SplitLines(const QString& text);

/// Reads an amount as a person would, written the German way ("1.234.567,89", "12,5") or the English way
/// ("1,234.56", "12.5"); 0 when it is no number.
double TextToFloat(const QString& text);
/// An amount as shown on screen and in pages: two decimals with a comma ("12,50").
QString FormatAmount(double amount);

} // namespace velmora
