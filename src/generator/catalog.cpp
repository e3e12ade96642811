/*
 * Loads the shop's products into memory, each with its price rows and each row's properties, and
 * answers which products a category shows, in the order it asks for. Load reads VAT rates,
 * products, prices, properties and category links in that order, because each later table is
 * attached through an index built from the one before. Products with an unusable text or price are
 * dropped, with a message in m_refusals, before the links are read, so no category points to a
 * dropped product. productsOf turns a category's id list into pointers into m_products.
 */
#include "generator/catalog.h"

#include "core/fieldlimits.h"
#include "core/money.h"
#include "db/shopdatabase.h"
#include "db/sqlitestatement.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora {

namespace {

/// A name short enough for a message, whatever the database holds.
QString ShortName(const QString& name)
{
    // Cuts at 60 characters and appends an ellipsis, so a 75-character name keeps only its first
    // 60.
    return name.size() > 60 ? name.left(60) + QChar(0x2026) : name;
}

} // namespace

ShopCatalog ShopCatalog::Load(const QSqlDatabase& db)
{
    ShopCatalog catalog;
    QHash<qint64, int> vat;
    for (QSqlQuery q = RunStatement(db, QStringLiteral("select id, Wert from ust")); q.next();) {
        // The rate is scaled like cents, so 19 % is stored as 1900.
        const int points = static_cast<int>(CentsFromAmount(q.value(1).toDouble()));
        vat.insert(q.value(0).toLongLong(), points);
        // A single positive rate is enough to clear m_noVat.
        if (points > 0)
            catalog.m_noVat = false;
    }

    // Read straight from SQLite: a large shop has tens of thousands of rows here, and Qt's cached rows of
    // variants cost more than the reading itself.
    SqliteStatement products(
        db, QStringLiteral("select id, ArtikelNr, Produktbezeichnung, Untertitel, Kurzbeschreibung, "
                           "Detailbeschreibung, Besonderheiten, Anhang, Hersteller, Abbildung, Ausrichtung, "
                           "Abbildung_Detail, Ausrichtung_Detail, Sichtbar, Sichtbar_Detail, RahmenKurz, "
                           "RahmenDetail, Umsatzsteuer_Id, grundpreis_menge, grundpreis_einheit, lose_ware, "
                           "lieferzeit from produkt "
                           "where ausgeschnitten=0 order by id"));
    while (products.next()) {
        CatalogProduct p;
        p.id = static_cast<int>(products.integerColumn(0));
        p.ArtikelNr = products.textColumn(1);
        p.Produktbezeichnung = products.textColumn(2);
        p.Untertitel = products.textColumn(3);
        p.Kurzbeschreibung = products.textColumn(4);
        p.Detailbeschreibung = products.textColumn(5);
        p.Besonderheiten = products.textColumn(6);
        p.Anhang = products.textColumn(7);
        p.Hersteller = products.textColumn(8);
        p.Abbildung = products.textColumn(9);
        p.Ausrichtung = products.textColumn(10);
        p.Abbildung_Detail = products.textColumn(11);
        p.Ausrichtung_Detail = products.textColumn(12);
        p.Sichtbar = products.boolColumn(13);
        p.Sichtbar_Detail = products.boolColumn(14);
        p.RahmenKurz = products.boolColumn(15);
        p.RahmenDetail = products.boolColumn(16);
        p.Umsatzsteuer_Id = static_cast<int>(products.integerColumn(17));
        // A VAT id with no rate row gives 0 from vat.value.
        p.vatBasisPoints = vat.value(products.integerColumn(17));
        p.grundpreis_menge_milli = MilliFromQuantity(products.doubleColumn(18));
        p.grundpreis_einheit = products.textColumn(19);
        p.lose_ware = products.boolColumn(20);
        p.lieferzeit = products.textColumn(21);
        // m_index maps a product id to its position in m_products, in the id order of the query.
        catalog.m_index.insert(p.id, static_cast<qsizetype>(catalog.m_products.size()));
        catalog.m_products.push_back(std::move(p));
    }
    // Reasons are held per position and applied only after the prices are read, because a price
    // row can add a reason to a product that had none. The first reason found is the one kept.
    std::vector<std::optional<QString>> refused(catalog.m_products.size());
    for (std::size_t i = 0; i < catalog.m_products.size(); ++i)
        refused[i] = ProductTextProblem(catalog.m_products[i]);

    QHash<qint64, std::pair<qsizetype, qsizetype>> priceAt; // price id -> product index, row index
    SqliteStatement prices(db,
                           QStringLiteral("select id, Produkt_Id, BestellNr, Betrag, Betrag2, Anzahl2, "
                                          "Betrag3, Anzahl3, grundpreis_menge, gtin from preis order by id"));
    while (prices.next()) {
        const auto product = catalog.m_index.constFind(prices.integerColumn(1));
        // Price rows whose product was not loaded are skipped.
        if (product == catalog.m_index.cend())
            continue;
        // Cents of an absurd amount would overflow; such a product is left out with its reason.
        for (const int column : {3, 4, 6}) {
            const auto problem = PriceProblem(prices.doubleColumn(column));
            if (problem && !refused[*product])
                refused[*product] = QStringLiteral("BestellNr. „%1“: %2").arg(prices.textColumn(2), *problem);
        }
        CatalogPrice row;
        row.id = static_cast<int>(prices.integerColumn(0));
        row.Produkt_Id = static_cast<int>(prices.integerColumn(1));
        row.BestellNr = prices.textColumn(2);
        row.BetragCents = CentsFromAmount(prices.doubleColumn(3));
        row.Betrag2Cents = CentsFromAmount(prices.doubleColumn(4));
        row.Anzahl2 = static_cast<int>(prices.integerColumn(5));
        row.Betrag3Cents = CentsFromAmount(prices.doubleColumn(6));
        row.Anzahl3 = static_cast<int>(prices.integerColumn(7));
        row.grundpreis_menge_milli = MilliFromQuantity(prices.doubleColumn(8));
        row.gtin = prices.textColumn(9);
        auto& rows = catalog.m_products[*product].prices;
        // Records where each price row sits, so a property can find its row by price id in a
        // single lookup.
        priceAt.insert(row.id, {*product, static_cast<qsizetype>(rows.size())});
        rows.push_back(std::move(row));
    }

    SqliteStatement properties(
        db, QStringLiteral(
                "select id, Produkt_Id, Preis_Id, Bezeichnung, Optionen from eigenschaft order by id"));
    while (properties.next()) {
        const auto at = priceAt.constFind(properties.integerColumn(2));
        // A property whose price row was skipped or is unknown is dropped.
        if (at == priceAt.cend())
            continue;
        catalog.m_products[at->first].prices[at->second].properties.push_back(
            {static_cast<int>(properties.integerColumn(0)), static_cast<int>(properties.integerColumn(1)),
             static_cast<int>(properties.integerColumn(2)), properties.textColumn(3),
             properties.textColumn(4)});
    }

    // The vector is rebuilt only when something was refused. The kept products shift positions, so
    // m_index is rebuilt alongside, and priceAt no longer matches from here on.
    if (std::any_of(refused.begin(), refused.end(), [](const auto& r) { return r.has_value(); })) {
        std::vector<CatalogProduct> kept;
        catalog.m_index.clear();
        for (std::size_t i = 0; i < catalog.m_products.size(); ++i) {
            CatalogProduct& p = catalog.m_products[i];
            if (refused[i]) {
                // The message names the product by its title, or by its item number when the title
                // is blank.
                catalog.m_refusals << QStringLiteral("Produkt „%1“: %2 Das Produkt wurde übersprungen.")
                                          .arg(ShortName(p.Produktbezeichnung.trimmed().isEmpty()
                                                             ? p.ArtikelNr
                                                             : p.Produktbezeichnung),
                                               *refused[i]);
                continue;
            }
            catalog.m_index.insert(p.id, static_cast<qsizetype>(kept.size()));
            kept.push_back(std::move(p));
        }
        catalog.m_products = std::move(kept);
    }

    SqliteStatement links(
        db,
        QStringLiteral("select Kategorie_Id, Produkt_Id from zuordnung order by Kategorie_Id, Produkt_Id"));
    // Links are read sorted by category, then product id. Only products still in m_index are
    // linked, which leaves out refused ones.
    while (links.next()) {
        const qint64 product = links.integerColumn(1);
        if (catalog.m_index.contains(product))
            catalog.m_links[links.textColumn(0)].push_back(product);
    }
    return catalog;
}

std::vector<const CatalogProduct*> ShopCatalog::productsOf(const QString& categoryId, int sortArtikelNr,
                                                           int sortName) const
{
    std::vector<const CatalogProduct*> list;
    const auto ids = m_links.constFind(categoryId);
    if (ids == m_links.cend())
        return list;
    list.reserve(ids->size());
    // Every linked id is in m_index, because Load filtered the links through it before storing
    // them.
    for (const qint64 id : *ids)
        list.push_back(&m_products[m_index.value(id)]);
    // A value of 1 sorts ascending and 2 descending; any other value leaves that key out. With
    // neither key set, the link order by product id stands.
    const bool byNumber = sortArtikelNr == 1 || sortArtikelNr == 2;
    const bool byName = sortName == 1 || sortName == 2;
    if (!byNumber && !byName)
        return list;
    // German collation in numeric mode, ignoring case: "A10" sorts after "a9".
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A sort key per product instead of a collated comparison per step of the sort.
    struct Keyed
    {
        const CatalogProduct* product;
        QCollatorSortKey number;
        QCollatorSortKey name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    // One empty key is shared by every product for the column not sorted on, which saves building
    // a key per product.
    const QCollatorSortKey unused = collator.sortKey(QString());
    for (const CatalogProduct* p : list)
        keyed.push_back({p, byNumber ? collator.sortKey(p->ArtikelNr) : unused,
                         byName ? collator.sortKey(p->Produktbezeichnung) : unused});
    // The item number decides first and the name breaks ties. Because the sort is stable, products
    // equal on both keys keep their product id order.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (byNumber) {
            const int c = a.number.compare(b.number);
            if (c != 0)
                return sortArtikelNr == 2 ? c > 0 : c < 0;
        }
        if (byName) {
            const int c = a.name.compare(b.name);
            if (c != 0)
                return sortName == 2 ? c > 0 : c < 0;
        }
        return false;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list[i] = keyed[i].product;
    return list;
}

} // namespace velmora
