#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The limits every way into a shop shares (editors, import, generation): a price a page can show and a text
// a page can carry without a run growing beyond reason.

/// Characters of a long text (descriptions, features, attachment, a link page's body).
inline constexpr qsizetype LongTextMaxLength = 65000;
/// Characters of every other text field.
inline constexpr qsizetype TextFieldMaxLength = 254;
/// The highest price; cents of it still add up in the cart without overflow.
inline constexpr double MaxPrice = 9999999.99;

/// "Der Preis „-5“ ist ungültig: ..." when the value is negative, not finite or above `MaxPrice`;
/// nullopt for a valid price.
std::optional<QString> PriceProblem(double value);

/// "Das Feld „Produktbezeichnung“ ist mit 300 Zeichen zu lang (höchstens 254)." when the text exceeds
/// its limit; nullopt otherwise.
std::optional<QString> LengthProblem(const QString& fieldName, const QString& text, bool longText);

/// "Das Feld „EAN/GTIN“ ..." when `text` is not empty and no GTIN: 8, 12, 13 or 14 digits whose last is the
/// GS1 check digit of the others. nullopt for a valid GTIN and for empty text (a price row needs none).
/// `fieldName` is the caption the user sees, so the import can name its column.
std::optional<QString> GtinProblem(const QString& text,
                                   const QString& fieldName = QStringLiteral("EAN/GTIN"));

} // namespace velmora
