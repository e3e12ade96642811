/*
 * Reads and writes products for the product list and the product editor. ProductStore holds the
 * list's query model and two WorkingTables: the price and property rows of the product being
 * edited, and copy buffers that carry such rows from one product to another. LoadWorkingTables
 * fills the working tables, and also the buffers when they are empty. The editor changes these
 * rows, and SaveWorkingTables replaces the stored rows with them. Rows that are not stored yet
 * have negative ids from newRowId. The access's closing signal calls Close, which drops the
 * model's result and the working tables.
 */
#include "db/productstore.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/money.h"
#include "db/shopdatabase.h"

#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

namespace velmora {

namespace {

// The order must match ProductValues, because inserts and updates bind the values by position
// against this list.
const QString ProductColumns = QStringLiteral("ArtikelNr,Produktbezeichnung,Untertitel,Hersteller,"
                                              "Kurzbeschreibung,Detailbeschreibung,Besonderheiten,Anhang,"
                                              "Abbildung,Abbildung_Detail,Ausrichtung,Ausrichtung_Detail,"
                                              "RahmenKurz,RahmenDetail,Sichtbar,Sichtbar_Detail,"
                                              "Umsatzsteuer_Id,Datum,ausgeschnitten,kopie,"
                                              "grundpreis_menge,grundpreis_einheit,lose_ware,lieferzeit");

// An invalid Datum is stored as null, and the base-price quantity goes from thousandths back to a
// plain quantity.
QVariantList ProductValues(const ProductRecord& p)
{
    return {p.ArtikelNr,
            p.Produktbezeichnung,
            p.Untertitel,
            p.Hersteller,
            p.Kurzbeschreibung,
            p.Detailbeschreibung,
            p.Besonderheiten,
            p.Anhang,
            p.Abbildung,
            p.Abbildung_Detail,
            p.Ausrichtung,
            p.Ausrichtung_Detail,
            p.RahmenKurz,
            p.RahmenDetail,
            p.Sichtbar,
            p.Sichtbar_Detail,
            p.Umsatzsteuer_Id,
            p.Datum.isValid() ? QVariant(p.Datum.toString(Qt::ISODate)) : QVariant(),
            p.ausgeschnitten,
            p.kopie,
            QuantityFromMilli(p.grundpreis_menge_milli),
            p.grundpreis_einheit,
            p.lose_ware,
            p.lieferzeit};
}

// Reads the columns by name, so the result of "select *" works whatever the table's column order.
// A Datum that is not ISO text yields an invalid QDate.
ProductRecord ProductFrom(const QSqlQuery& query)
{
    const QSqlRecord r = query.record();
    const auto text = [&](const char* name) { return r.value(QLatin1String(name)).toString(); };
    const auto flag = [&](const char* name) { return r.value(QLatin1String(name)).toBool(); };
    ProductRecord p;
    p.id = r.value(QStringLiteral("id")).toInt();
    p.ArtikelNr = text("ArtikelNr");
    p.Produktbezeichnung = text("Produktbezeichnung");
    p.Untertitel = text("Untertitel");
    p.Hersteller = text("Hersteller");
    p.Kurzbeschreibung = text("Kurzbeschreibung");
    p.Detailbeschreibung = text("Detailbeschreibung");
    p.Besonderheiten = text("Besonderheiten");
    p.Anhang = text("Anhang");
    p.Abbildung = text("Abbildung");
    p.Abbildung_Detail = text("Abbildung_Detail");
    p.Ausrichtung = text("Ausrichtung");
    p.Ausrichtung_Detail = text("Ausrichtung_Detail");
    p.RahmenKurz = flag("RahmenKurz");
    p.RahmenDetail = flag("RahmenDetail");
    p.Sichtbar = flag("Sichtbar");
    p.Sichtbar_Detail = flag("Sichtbar_Detail");
    p.Umsatzsteuer_Id = r.value(QStringLiteral("Umsatzsteuer_Id")).toInt();
    p.Datum = QDate::fromString(text("Datum"), Qt::ISODate);
    p.ausgeschnitten = flag("ausgeschnitten");
    p.kopie = flag("kopie");
    p.grundpreis_menge_milli = MilliFromQuantity(r.value(QStringLiteral("grundpreis_menge")).toDouble());
    p.grundpreis_einheit = text("grundpreis_einheit");
    p.lose_ware = flag("lose_ware");
    p.lieferzeit = text("lieferzeit");
    return p;
}

} // namespace

// Keeps the order of the property rows.
QList<PropertyRow> WorkingTables::propertiesOf(int priceId) const
{
    QList<PropertyRow> rows;
    for (const PropertyRow& row : properties) {
        if (row.Preis_Id == priceId)
            rows << row;
    }
    return rows;
}

// Takes the lowest id over both tables and subtracts one, so a new id is never above -1 and is
// unique across prices and properties. With ids 5, 7, -1 and -2 it gives -3; with both tables
// empty it gives -1.
int WorkingTables::newRowId() const
{
    int lowest = 0;
    for (const PriceRow& row : prices)
        lowest = std::min(lowest, row.id);
    for (const PropertyRow& row : properties)
        lowest = std::min(lowest, row.id);
    return lowest - 1;
}

ProductStore::ProductStore(ShopAccess& access, CategoryLinks& links)
    : ShopStore(access), m_links(links), m_productModel(std::make_unique<QSqlQueryModel>())
{
    // Close has to run when the connection closes, before the model's result outlives its driver.
    m_closing = QObject::connect(&access, &ShopAccess::closing, [this] { Close(); });
}

ProductStore::~ProductStore()
{
    // Disconnecting first keeps the lambda, which captures this, from running during or after
    // destruction.
    QObject::disconnect(m_closing);
    Close();
}

void ProductStore::Close()
{
    // clear() alone leaves the model holding a result of the connection's driver, and a later clear()
    // would reach that driver after the connection is gone; a query without a database holds none
    m_productModel->setQuery(QSqlQuery());
    m_productModel->clear();
    m_working.clear();
}

// Removes the product, its price rows and its properties within one transaction.
bool ProductStore::DeleteProductRows(const QString& productId)
{
    return InTransaction([&](const QSqlDatabase& db) {
        const QVariantList id{IdValue(productId)};
        RunStatement(db, QStringLiteral("delete from produkt where id=?"), id);
        RunStatement(db, QStringLiteral("delete from Preis where produkt_id=?"), id);
        RunStatement(db, QStringLiteral("delete from Eigenschaft where produkt_id=?"), id);
        return true;
    });
}

bool ProductStore::DeleteOrUnlinkProducts(const CategoryNode* node, const QStringList& ids)
{
    // Only the node that IsAllProductsNode accepts deletes products; on the all-products node each
    // id is first unlinked with an empty category id and then deleted.
    const bool unlinkOnly = !IsAllProductsNode(node);
    return InTransaction([&](const QSqlDatabase&) {
        // all_of stops at the first id whose unlinking or deletion returns false, and that false
        // becomes the transaction's result.
        return std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
            return unlinkOnly ? m_links.UnlinkProducts(node->id(), id)
                              : m_links.UnlinkProducts(QString(), id) && DeleteProductRows(id);
        });
    });
}

// The value "1" sorts ascending and "2" descending; any other value adds nothing. alias must
// include its dot: with "2", "1" and "a." the result is " ORDER BY  a.ArtikelNr DESC,
// a.Produktbezeichnung".
QString ProductStore::SortClause(const CategoryNode* node, const QString& alias)
{
    if (!node)
        return {};
    QString clause;
    const QString byNumber = node->column(NodeColumn::SortArtikelNr);
    const QString byName = node->column(NodeColumn::SortName);
    if (byNumber == QLatin1String("1"))
        clause = QStringLiteral(" %1ArtikelNr").arg(alias);
    else if (byNumber == QLatin1String("2"))
        clause = QStringLiteral(" %1ArtikelNr DESC").arg(alias);
    const QString separator = clause.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ");
    if (byName == QLatin1String("1"))
        clause += separator + alias + QStringLiteral("Produktbezeichnung");
    else if (byName == QLatin1String("2"))
        clause += separator + alias + QStringLiteral("Produktbezeichnung DESC");
    return clause.isEmpty() ? clause : QStringLiteral(" ORDER BY ") + clause;
}

std::optional<std::pair<QString, QVariantList>>
ProductStore::ProductListStatement(const CategoryTree& tree, const CategoryNode* node) const
{
    if (!node)
        return std::nullopt;
    const QString columns =
        QStringLiteral("select id,ArtikelNr,Produktbezeichnung,Datum,ausgeschnitten,Sichtbar");
    QString statement;
    QVariantList values;
    // Category, pool and home nodes list their assigned products through zuordnung, with the node
    // id bound. The root lists every product that is not cut out. Any other kind gets "id=-1",
    // which gives an empty list with the same columns.
    switch (tree.kindOf(node)) {
    case NodeKind::Category:
    case NodeKind::Pool:
    case NodeKind::Home:
        statement =
            columns + QStringLiteral(" from produkt,zuordnung where ausgeschnitten=false and kategorie_id=? "
                                     "and id=produkt_id");
        values << IdValue(node->id());
        break;
    case NodeKind::Root:
        statement = columns + QStringLiteral(" from produkt where ausgeschnitten=false");
        break;
    default:
        statement = columns + QStringLiteral(" from produkt where id=-1");
        break;
    }
    return std::make_pair(statement + SortClause(node, QString()), values);
}

bool ProductStore::LoadProductList(const CategoryTree& tree, const CategoryNode* node, bool open)
{
    // Clearing first leaves the list empty on each early return.
    m_productModel->clear();
    if (FatalStop)
        return false;
    if (!node || !IsShopOpen() || !open)
        return true;
    try {
        // node is known to be non-null here, so ProductListStatement returns a value.
        const auto statement = ProductListStatement(tree, node);
        QSqlQuery query(database());
        if (!query.prepare(statement->first))
            throw VelmoraError(DatabaseErrorText(query.lastError()));
        for (const QVariant& value : statement->second)
            query.addBindValue(value);
        if (!query.exec())
            throw VelmoraError(DatabaseErrorText(query.lastError()));
        // The model takes the executed query, and errors arising while the model reads it are
        // checked next.
        m_productModel->setQuery(std::move(query));
        if (m_productModel->lastError().isValid())
            throw VelmoraError(DatabaseErrorText(m_productModel->lastError()));
        return true;
    } catch (const VelmoraError& error) {
        // An error leaves an empty list behind, not a partial one.
        m_productModel->clear();
        return Fail(error);
    }
}

// Cut-out products are not found. The result is nullopt both for a missing row and for an error,
// and an error also goes through Fail.
std::optional<ProductRecord> ProductStore::LoadProduct(int id)
{
    if (FatalStop)
        return std::nullopt;
    try {
        QSqlQuery query = RunStatement(
            database(), QStringLiteral("select * from produkt b where ausgeschnitten=false and id=?"), {id});
        if (!query.next())
            return std::nullopt;
        return ProductFrom(query);
    } catch (const VelmoraError& error) {
        Fail(error);
        return std::nullopt;
    }
}

bool ProductStore::SaveProduct(ProductRecord& product, QString* error)
{
    if (FatalStop)
        return false;
    // The work is done on a copy, so the caller's record changes only on success.
    ProductRecord stored = product;
    stored.Datum = QDate::currentDate();
    try {
        const QSqlDatabase db = database();
        Transaction transaction(db);
        QVariantList values = ProductValues(stored);
        if (stored.id == 0) {
            // One placeholder per bound value, 24 in all.
            const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
            QSqlQuery query = RunStatement(
                db, QStringLiteral("insert into produkt (%1) values (%2)").arg(ProductColumns, marks),
                values);
            stored.id = query.lastInsertId().toInt();
        } else {
            QStringList assignments;
            for (const QString& column : ProductColumns.split(QLatin1Char(',')))
                assignments << column + QStringLiteral("=?");
            // The id is bound last, for the placeholder in the where clause.
            values << stored.id;
            RunStatement(
                db,
                QStringLiteral("update produkt set %1 where id=?").arg(assignments.join(QLatin1Char(','))),
                values);
        }
        transaction.commit();
    } catch (const VelmoraError& failure) {
        if (error)
            *error = failure.message();
        return false;
    }
    product = stored;
    return true;
}

bool ProductStore::LoadWorkingTables(int productId)
{
    // Clearing first leaves no rows of the previous product behind after an error.
    m_working.clear();
    if (FatalStop)
        return false;
    try {
        const QSqlDatabase db = database();
        QSqlQuery prices = RunStatement(
            db,
            QStringLiteral("select id,Produkt_Id,BestellNr,Betrag,Anzahl2,Betrag2,Anzahl3,Betrag3,"
                           "grundpreis_menge,gtin from preis where produkt_id=? order by id"),
            {productId});
        while (prices.next()) {
            // Amounts become whole cents. The indices follow the order of the select's columns.
            const auto cents = [&](int column) { return CentsFromAmount(prices.value(column).toDouble()); };
            m_working.prices << PriceRow{prices.value(0).toInt(),
                                         prices.value(1).toInt(),
                                         prices.value(2).toString(),
                                         cents(3),
                                         prices.value(4).toInt(),
                                         cents(5),
                                         prices.value(6).toInt(),
                                         cents(7),
                                         MilliFromQuantity(prices.value(8).toDouble()),
                                         prices.value(9).toString()};
        }
        QSqlQuery properties = RunStatement(
            db,
            QStringLiteral(
                "select id,Produkt_Id,Preis_Id,Bezeichnung,Optionen from Eigenschaft where produkt_id=? "
                "order by id"),
            {productId});
        while (properties.next()) {
            m_working.properties << PropertyRow{properties.value(0).toInt(), properties.value(1).toInt(),
                                                properties.value(2).toInt(), properties.value(3).toString(),
                                                properties.value(4).toString()};
        }
    } catch (const VelmoraError& error) {
        m_working.clear();
        return Fail(error);
    }
    // The buffers take the loaded rows only when they are empty, so a copy that is still pending
    // is kept. DuplicateProduct clears them beforehand so that they receive the source's rows.
    if (m_copyBuffers.prices.isEmpty())
        m_copyBuffers.prices = m_working.prices;
    if (m_copyBuffers.properties.isEmpty())
        m_copyBuffers.properties = m_working.properties;
    return true;
}

bool ProductStore::SaveWorkingTables(int productId)
{
    // the stored form: the same rows with the ids the table gave them; properties of a price row that no
    // longer exists are not written
    WorkingTables stored;
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        RunStatement(db, QStringLiteral("delete from Preis where produkt_id=?"), {productId});
        RunStatement(db, QStringLiteral("delete from Eigenschaft where produkt_id=?"), {productId});
        // Each row is copied, so m_working is only read during the loop and still holds the old
        // price ids that propertiesOf needs.
        for (PriceRow price : std::as_const(m_working.prices)) {
            const QSqlQuery insertedPrice = RunStatement(
                db,
                QStringLiteral(
                    "insert into preis (Produkt_Id,BestellNr,Betrag,Anzahl2,Betrag2,Anzahl3,Betrag3,"
                    "grundpreis_menge,gtin) values (?,?,?,?,?,?,?,?,?)"),
                {productId, price.BestellNr, AmountFromCents(price.BetragCents), price.Anzahl2,
                 AmountFromCents(price.Betrag2Cents), price.Anzahl3, AmountFromCents(price.Betrag3Cents),
                 QuantityFromMilli(price.grundpreis_menge_milli), price.gtin});
            const int oldPriceId = price.id;
            price.id = insertedPrice.lastInsertId().toInt();
            price.Produkt_Id = productId;
            stored.prices << price;
            // Properties are looked up under the price row's old id, which may be negative, before
            // they are written with the new one. A property whose Preis_Id matches no price row is
            // never reached and is therefore dropped.
            for (PropertyRow property : m_working.propertiesOf(oldPriceId)) {
                const QSqlQuery insertedProperty = RunStatement(
                    db,
                    QStringLiteral("insert into eigenschaft (Produkt_Id,Preis_Id,Bezeichnung,Optionen) "
                                   "values (?,?,?,?)"),
                    {productId, price.id, property.Bezeichnung, property.Optionen});
                property.id = insertedProperty.lastInsertId().toInt();
                property.Produkt_Id = productId;
                property.Preis_Id = price.id;
                stored.properties << property;
            }
        }
        return true;
    });
    // The working tables are replaced only on success; after a failure they keep the edits so the
    // save can be tried again.
    if (done)
        m_working = stored;
    return done;
}

void ProductStore::AppendCopyBuffers()
{
    if (m_copyBuffers.isEmpty())
        return;
    // the rows belong to a product not stored yet; SaveWorkingTables gives them its id
    const int productId = 0;
    // Each newRowId call sees the rows appended so far, so the ids keep falling. With empty
    // working tables, a buffered price with id 12 and two properties yields the price -1 and the
    // properties -2 and -3, both with Preis_Id -1.
    for (const PriceRow& source : std::as_const(m_copyBuffers.prices)) {
        PriceRow price = source;
        price.id = m_working.newRowId();
        price.Produkt_Id = productId;
        m_working.prices << price;
        // Properties are found under the buffered price's own id, so they stay linked to it after
        // its id changes.
        for (const PropertyRow& sourceProperty : m_copyBuffers.propertiesOf(source.id)) {
            PropertyRow property = sourceProperty;
            property.id = m_working.newRowId();
            property.Produkt_Id = productId;
            property.Preis_Id = price.id;
            m_working.properties << property;
        }
    }
    m_copyBuffers.clear();
}

// The order matters: the source is loaded, the buffers are emptied, LoadWorkingTables fills them
// with the source's rows, and the working tables are then emptied.
std::optional<ProductRecord> ProductStore::DuplicateProduct(int sourceId)
{
    std::optional<ProductRecord> source = LoadProduct(sourceId);
    if (!source)
        return std::nullopt;
    m_copyBuffers.clear();
    if (!LoadWorkingTables(sourceId))
        return std::nullopt;
    // the buffers carry the source's rows; the working tables belong to the new product, which has none
    // yet, or AppendCopyBuffers would give it the source's rows twice
    m_working.clear();
    ProductRecord duplicate = *source;
    // An id of 0 makes SaveProduct insert a new row.
    duplicate.id = 0;
    duplicate.ArtikelNr.clear();
    duplicate.ausgeschnitten = false;
    duplicate.kopie = false;
    return duplicate;
}

} // namespace velmora
