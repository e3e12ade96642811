#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

struct CatalogProperty
{
    QString bezeichnung;
    QString optionen;
};

struct CatalogPrice
{
    qint64 id = 0;
    QString bestellNr;
    /// Amounts in cents: they are summed by the cart and compared, never kept as floating point.
    qint64 betrag = 0;
    qint64 betrag2 = 0;
    int anzahl2 = 0;
    qint64 betrag3 = 0;
    int anzahl3 = 0;
    /// The row's own content for the base price, in the product's unit; 0 uses the product's.
    double grundpreisMenge = 0;
    std::vector<CatalogProperty> properties;
};

struct CatalogProduct
{
    qint64 id = 0;
    QString artikelNr;
    QString name;
    QString untertitel;
    QString kurzbeschreibung;
    QString detailbeschreibung;
    QString besonderheiten;
    QString anhang;
    QString hersteller;
    QString abbildung;
    QString ausrichtung;
    QString abbildungDetail;
    QString ausrichtungDetail;
    bool sichtbar = true;
    bool sichtbarDetail = false;
    bool rahmenKurz = true;
    bool rahmenDetail = true;
    /// VAT rate in hundredths of a percent (1900 for 19 %).
    int vatBasisPoints = 0;
    /// Content of one unit for the base price (BasePriceText); 0 when sold by the piece.
    double grundpreisMenge = 0;
    QString grundpreisEinheit;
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

/// Cents of an amount stored as a floating-point number, rounded half away from zero.
qint64 ToCents(double amount);
/// "12,50" for pages; "12.50" for scripts and form fields.
QString CentsText(qint64 cents);
QString CentsNumber(qint64 cents);

} // namespace velmora
