#include "generator/catalog.h"

#include "db/shopdatabase.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace velmora {

qint64 ToCents(double amount)
{
    return std::llround(amount * 100.0);
}

namespace {

QString Cents(qint64 cents, QChar point)
{
    const bool negative = cents < 0;
    const qint64 value = negative ? -cents : cents;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(value / 100) + point +
           QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CentsText(qint64 cents)
{
    return Cents(cents, QLatin1Char(','));
}

QString CentsNumber(qint64 cents)
{
    return Cents(cents, QLatin1Char('.'));
}

ShopCatalog ShopCatalog::Load(const QSqlDatabase& db)
{
    ShopCatalog catalog;
    QHash<qint64, int> vat;
    for (QSqlQuery q = RunStatement(db, QStringLiteral("select id, Wert from ust")); q.next();) {
        const int points = static_cast<int>(std::llround(q.value(1).toDouble() * 100.0));
        vat.insert(q.value(0).toLongLong(), points);
        if (points > 0)
            catalog.m_noVat = false;
    }

    QSqlQuery products = RunStatement(
        db,
        QStringLiteral("select id, ArtikelNr, Produktbezeichnung, Untertitel, Kurzbeschreibung, "
                       "Detailbeschreibung, Besonderheiten, Anhang, Hersteller, Abbildung, Ausrichtung, "
                       "Abbildung_Detail, Ausrichtung_Detail, Sichtbar, Sichtbar_Detail, RahmenKurz, "
                       "RahmenDetail, Umsatzsteuer_Id, grundpreis_menge, grundpreis_einheit from produkt "
                       "where ausgeschnitten=? order by id"),
        {false});
    while (products.next()) {
        CatalogProduct p;
        p.id = products.value(0).toLongLong();
        p.artikelNr = products.value(1).toString();
        p.name = products.value(2).toString();
        p.untertitel = products.value(3).toString();
        p.kurzbeschreibung = products.value(4).toString();
        p.detailbeschreibung = products.value(5).toString();
        p.besonderheiten = products.value(6).toString();
        p.anhang = products.value(7).toString();
        p.hersteller = products.value(8).toString();
        p.abbildung = products.value(9).toString();
        p.ausrichtung = products.value(10).toString();
        p.abbildungDetail = products.value(11).toString();
        p.ausrichtungDetail = products.value(12).toString();
        p.sichtbar = products.value(13).toBool();
        p.sichtbarDetail = products.value(14).toBool();
        p.rahmenKurz = products.value(15).toBool();
        p.rahmenDetail = products.value(16).toBool();
        p.vatBasisPoints = vat.value(products.value(17).toLongLong());
        p.grundpreisMenge = products.value(18).toDouble();
        p.grundpreisEinheit = products.value(19).toString();
        catalog.m_index.insert(p.id, static_cast<qsizetype>(catalog.m_products.size()));
        catalog.m_products.push_back(std::move(p));
    }

    QHash<qint64, std::pair<qsizetype, qsizetype>> priceAt; // price id -> product index, row index
    QSqlQuery prices = RunStatement(db, QStringLiteral("select id, Produkt_Id, BestellNr, Betrag, Betrag2, "
                                                       "Anzahl2, Betrag3, Anzahl3 from preis order by id"));
    while (prices.next()) {
        const auto product = catalog.m_index.constFind(prices.value(1).toLongLong());
        if (product == catalog.m_index.cend())
            continue;
        CatalogPrice row;
        row.id = prices.value(0).toLongLong();
        row.bestellNr = prices.value(2).toString();
        row.betrag = ToCents(prices.value(3).toDouble());
        row.betrag2 = ToCents(prices.value(4).toDouble());
        row.anzahl2 = prices.value(5).toInt();
        row.betrag3 = ToCents(prices.value(6).toDouble());
        row.anzahl3 = prices.value(7).toInt();
        auto& rows = catalog.m_products[*product].prices;
        priceAt.insert(row.id, {*product, static_cast<qsizetype>(rows.size())});
        rows.push_back(std::move(row));
    }

    QSqlQuery properties = RunStatement(
        db, QStringLiteral("select Preis_Id, Bezeichnung, Optionen from eigenschaft order by id"));
    while (properties.next()) {
        const auto at = priceAt.constFind(properties.value(0).toLongLong());
        if (at == priceAt.cend())
            continue;
        catalog.m_products[at->first].prices[at->second].properties.push_back(
            {properties.value(1).toString(), properties.value(2).toString()});
    }

    QSqlQuery links = RunStatement(
        db,
        QStringLiteral("select Kategorie_Id, Produkt_Id from zuordnung order by Kategorie_Id, Produkt_Id"));
    while (links.next()) {
        const qint64 product = links.value(1).toLongLong();
        if (catalog.m_index.contains(product))
            catalog.m_links[links.value(0).toString()].push_back(product);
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
    for (const qint64 id : *ids)
        list.push_back(&m_products[m_index.value(id)]);
    const bool byNumber = sortArtikelNr == 1 || sortArtikelNr == 2;
    const bool byName = sortName == 1 || sortName == 2;
    if (!byNumber && !byName)
        return list;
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
    const QCollatorSortKey unused = collator.sortKey(QString());
    for (const CatalogProduct* p : list)
        keyed.push_back({p, byNumber ? collator.sortKey(p->artikelNr) : unused,
                         byName ? collator.sortKey(p->name) : unused});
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
