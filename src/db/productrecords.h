#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velmora {

// The one product model of the editor, the import and the generator. Prices are integer cents and base-price
// contents thousandths of their unit; the tables keep floating-point columns, converted where they are read
// and written (CentsFromAmount, MilliFromQuantity).

/// One row of `produkt`. id 0 means a product not yet stored.
struct ProductRecord
{
    int id = 0;
    QString ArtikelNr;
    QString Produktbezeichnung;
    QString Untertitel;
    QString Hersteller;
    QString Kurzbeschreibung;
    QString Detailbeschreibung;
    QString Besonderheiten;
    QString Anhang;
    QString Abbildung;
    QString Abbildung_Detail;
    QString Ausrichtung = QStringLiteral("right");
    QString Ausrichtung_Detail = QStringLiteral("right");
    bool RahmenKurz = true;
    bool RahmenDetail = true;
    bool Sichtbar = true;
    bool Sichtbar_Detail = false;
    int Umsatzsteuer_Id = 0;
    /// Content of one unit for the base price in thousandths of grundpreis_einheit; 0 when it has none.
    qint64 grundpreis_menge_milli = 0;
    /// "g", "kg", "ml", "l", "m", "m²" or "m³"; empty for goods sold by the piece.
    QString grundpreis_einheit;
    /// Loose goods sold by weight or volume, which may show their base price per 100 g or 100 ml.
    bool lose_ware = false;
    /// The product's own delivery time ("ca. 2 Wochen"); empty uses the shop's.
    QString lieferzeit;
    QDate Datum;
    bool ausgeschnitten = false;
    bool kopie = false;
};

/// One row of `preis`. In the working tables a row not yet stored has a negative id.
struct PriceRow
{
    int id = 0;
    int Produkt_Id = 0;
    QString BestellNr;
    qint64 BetragCents = 0;
    int Anzahl2 = 0;
    qint64 Betrag2Cents = 0;
    int Anzahl3 = 0;
    qint64 Betrag3Cents = 0;
    /// Content of this package for the base price in thousandths of the product's unit; 0 uses the
    /// product's content.
    qint64 grundpreis_menge_milli = 0;
    /// EAN/GTIN of this package, 8, 12, 13 or 14 digits (GtinProblem checks it); empty when it has none.
    QString gtin;
};

/// One row of `eigenschaft`; Preis_Id names its price row in the same working tables.
struct PropertyRow
{
    int id = 0;
    int Produkt_Id = 0;
    int Preis_Id = 0;
    QString Bezeichnung;
    QString Optionen;
};

/// The product editor's in-memory copies of a product's prices and properties. The properties of a price
/// row are those whose Preis_Id equals its id.
struct WorkingTables
{
    QList<PriceRow> prices;
    QList<PropertyRow> properties;

    QList<PropertyRow> propertiesOf(int priceId) const;
    /// An id below every id in use, for a new row.
    int newRowId() const;
    bool isEmpty() const { return prices.isEmpty() && properties.isEmpty(); }
    void clear()
    {
        prices.clear();
        properties.clear();
    }
};

/// The first text of the product beyond its length, as the message says it; nullopt when all fit. Every way
/// into the shop and the generator apply the same limits.
std::optional<QString> ProductTextProblem(const ProductRecord& product);

} // namespace velmora
