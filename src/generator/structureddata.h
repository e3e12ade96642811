#pragma once

#include <QString>

namespace velmora {

struct CatalogProduct;

// What search engines and social networks read from a page besides its visible text: schema.org data as
// JSON-LD, Open Graph tags and the canonical address.

/// The ISO 4217 code of the shop's currency as the trader typed it ("EUR", "€", "Euro", "chf"); "EUR" for a
/// text that names no code.
QString CurrencyCode(const QString& currency);

/// A shop text as one line of plain text: markup of a text that holds some reduced to its words, line
/// breaks and runs of blanks as one blank.
QString PlainShopText(const QString& text);

/// The address of a product's page and picture as the detail page links them, relative to the export.
struct ProductPageAddresses
{
    QString shopUrl;  ///< the shop's web address; empty when it has none
    QString page;     ///< "a5.html"
    QString picture;  ///< "images/tee.jpg"; empty without picture
    QString currency; ///< the shop's currency text
};

/// The head markup of a product detail page: a schema.org Product in a JSON-LD script, with one offer per
/// price row, and the Open Graph tags. The JSON cannot end its script element whatever the shop texts hold.
QString ProductHeadMarkup(const CatalogProduct& product, const ProductPageAddresses& where);

/// `<link rel="canonical">` for a page, empty when the shop has no web address to name it by.
QString CanonicalLink(const QString& shopUrl, const QString& page);

/// Puts markup before the page's "</head>"; a page without one stays as it is.
void AddToHead(QString& page, const QString& markup);

} // namespace velmora
