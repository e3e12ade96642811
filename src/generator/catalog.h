#pragma once

#include "db/productrecords.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

/// A price row with its properties, as pages and the order script list them.
struct CatalogPrice : PriceRow
{
    std::vector<PropertyRow> properties;
};

/// A product with what the catalog joins to it: its VAT rate and its price rows.
struct CatalogProduct : ProductRecord
{
    /// VAT rate in hundredths of a percent (1900 for 19 %).
    int vatBasisPoints = 0;
    std::vector<CatalogPrice> prices;
};

/// The products of the whole shop with their price rows, properties and VAT rates, read in a handful of
/// statements before the category loop: a page per category then costs no query at all, however many
/// products it lists.
class ShopCatalog
{
public:
    /// Throws VelmoraError on a database failure.
    static ShopCatalog Load(const QSqlDatabase& db);

    /// The products linked to the category that are not cut to the clipboard, in the order the category
    /// asks for: by article number and/or by name (German collation), 1 ascending and 2 descending; without
    /// either in the order of their ids.
    std::vector<const CatalogProduct*> productsOf(const QString& categoryId, int sortArtikelNr,
                                                  int sortName) const;
    bool hasProducts(const QString& categoryId) const { return m_links.contains(categoryId); }
    /// True when no VAT rate of the shop is above 0: the shop charges no VAT.
    bool chargesNoVat() const { return m_noVat; }
    int productCount() const { return static_cast<int>(m_products.size()); }
    const std::vector<CatalogProduct>& products() const { return m_products; }
    /// One German message per product left out: a text beyond its length or a price beyond the limits.
    const QStringList& refusals() const { return m_refusals; }

private:
    std::vector<CatalogProduct> m_products;
    QHash<qint64, qsizetype> m_index;
    QHash<QString, std::vector<qint64>> m_links;
    bool m_noVat = true;
    QStringList m_refusals;
};

} // namespace velmora
