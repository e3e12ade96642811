/*
 * Serves one shop's database to the windows. setShop picks the shop and database() opens its
 * connection on each call; the database operations go through InTransaction, Read or RunSql, which
 * turn a VelmoraError into the FatalStop flag and a single report through the fatalError signal or
 * ShowError, after which those operations give back their fallback. It keeps product-to-category
 * assignments in zuordnung and a cut/copy clipboard as the kopie and ausgeschnitten flags of
 * produkt rows. It also fills the product list model and loads and saves single products. A
 * product's prices and properties are edited in m_working with negative ids until
 * SaveWorkingTables writes them, and m_copyBuffers carries such rows from one product to the next.
 */
#include "db/tdm.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/money.h"
#include "db/shopdatabase.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>

namespace velmora {

namespace {

// The order must match ProductValues exactly, because SaveProduct pairs the two by position for
// both the insert and the update.
const QString ProductColumns = QStringLiteral("ArtikelNr,Produktbezeichnung,Untertitel,Hersteller,"
                                              "Kurzbeschreibung,Detailbeschreibung,Besonderheiten,Anhang,"
                                              "Abbildung,Abbildung_Detail,Ausrichtung,Ausrichtung_Detail,"
                                              "RahmenKurz,RahmenDetail,Sichtbar,Sichtbar_Detail,"
                                              "Umsatzsteuer_Id,Datum,ausgeschnitten,kopie,"
                                              "grundpreis_menge,grundpreis_einheit,lose_ware,lieferzeit");

/// Ids arrive as texts (tree columns, grid cells); they are bound as numbers when they are numbers.
QVariant IdValue(const QString& id)
{
    bool ok = false;
    // Example: " 42 " becomes the number 42, while "abc" stays a text; ids that are not numbers
    // are bound as given.
    const qlonglong number = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(id);
}

QStringList IdsOf(QSqlQuery& query)
{
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}

/// Runs one prepared statement once for every id.
void ExecForEach(const QSqlDatabase& db, const QString& sql, const QStringList& ids)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw VelmoraError(DatabaseErrorText(query.lastError()));
    for (const QString& id : ids) {
        query.bindValue(0, IdValue(id));
        if (!query.exec())
            throw VelmoraError(DatabaseErrorText(query.lastError()));
    }
}

QVariantList ProductValues(const ProductRecord& p)
{
    // Same order as ProductColumns. An invalid date is stored as NULL, and the base quantity is
    // turned back from its thousandths form.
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

ProductRecord ProductFrom(const QSqlQuery& query)
{
    // Fields are read by column name, so the select's column order does not matter; a column
    // missing from the result gives an invalid value and thus an empty text, false or 0.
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
    // A NULL or non-ISO date text gives an invalid QDate, which ProductValues writes back as NULL.
    p.Datum = QDate::fromString(text("Datum"), Qt::ISODate);
    p.ausgeschnitten = flag("ausgeschnitten");
    p.kopie = flag("kopie");
    p.grundpreis_menge_milli = MilliFromQuantity(r.value(QStringLiteral("grundpreis_menge")).toDouble());
    p.grundpreis_einheit = text("grundpreis_einheit");
    p.lose_ware = flag("lose_ware");
    p.lieferzeit = text("lieferzeit");
    return p;
}

// The root is known by its place, not its text: a category may be called "Produkte" too.
bool IsAllProductsNode(const CategoryNode* node)
{
    // A null node counts as the root as well, so callers treat "no node" as "all products".
    return !node || node->fixedKind == NodeKind::Root;
}

} // namespace

QList<PropertyRow> WorkingTables::propertiesOf(int priceId) const
{
    // Keeps the rows of one price in their list order; SaveWorkingTables and AppendCopyBuffers use
    // it to carry properties along with their price.
    QList<PropertyRow> rows;
    for (const PropertyRow& row : properties) {
        if (row.Preis_Id == priceId)
            rows << row;
    }
    return rows;
}

int WorkingTables::newRowId() const
{
    // Starting at 0 keeps the result below zero and below every id in both lists, so rows not yet
    // stored never clash with each other or with a loaded row. Example: ids 5, 7 and -1 give -2.
    int lowest = 0;
    for (const PriceRow& row : prices)
        lowest = std::min(lowest, row.id);
    for (const PropertyRow& row : properties)
        lowest = std::min(lowest, row.id);
    return lowest - 1;
}

TDM::TDM(QObject* parent) : QObject(parent), m_productModel(new QSqlQueryModel(this))
{
    // Starts from the same empty state that closing gives: no list query, no working rows.
    CloseAll();
}

TDM::~TDM()
{
    CloseAll();
}

void TDM::setShop(const ShopLocation& shop)
{
    // Everything of the previous shop is dropped before the switch; m_copyBuffers is not touched
    // by CloseAll, so copied price rows survive a change of shop.
    CloseAll();
    m_shop = shop;
}

bool TDM::IsShopOpen() const
{
    // The folder is checked on disk on each call, so a shop whose folder has gone reads as closed.
    return m_shop.isValid() && QFileInfo(m_shop.folder).isDir();
}

QSqlDatabase TDM::database() const
{
    if (FatalStop)
        throw VelmoraError(QStringLiteral("Die Datenbank ist nach einem schweren Fehler geschlossen."));
    if (!IsShopOpen())
        throw VelmoraError(QStringLiteral("Es ist kein Shop geöffnet!"));
    // A connection is opened per call; the fatal stop is checked first so nothing touches the
    // database after a fatal error.
    return OpenShopDatabase(m_shop.dbFolder());
}

bool TDM::CloseAll()
{
    // clear() alone leaves the model holding a result of the connection's driver, and a later clear()
    // would reach that driver after the connection is gone; a query without a database holds none
    m_productModel->setQuery(QSqlQuery());
    m_productModel->clear();
    m_working.clear();
    CloseShopDatabases();
    // Always returns true.
    return true;
}

void TDM::FailFatal(const QString& error)
{
    // The data module only reports: whoever owns it decides whether the program goes on. An owner that
    // does not listen still must not leave the user without a word.
    if (FatalStop.exchange(true))
        return;
    // exchange above lets only the first error through; later errors while the flag is set are not
    // reported at all.
    if (isSignalConnected(QMetaMethod::fromSignal(&TDM::fatalError)))
        emit fatalError(error);
    else
        ShowError(error);
}

bool TDM::Fail(const std::exception& error)
{
    // The program's own errors carry a readable message; any other exception falls back to what().
    const auto* known = dynamic_cast<const VelmoraError*>(&error);
    // Returns false so callers can hand its result straight back as their own failure.
    FailFatal(known ? known->message() : QString::fromUtf8(error.what()));
    return false;
}

template <typename Body> bool TDM::InTransaction(Body&& body)
{
    if (FatalStop)
        return false;
    try {
        const QSqlDatabase db = database();
        Transaction transaction(db);
        // A body that returns false ends the call with false and no commit; only VelmoraError is
        // caught, other exceptions pass through.
        if (!body(db))
            return false;
        transaction.commit();
        return true;
    } catch (const VelmoraError& error) {
        return Fail(error);
    }
}

template <typename T, typename Body> T TDM::Read(T fallback, Body&& body)
{
    // No shop open is not an error here: the fallback comes back without a report.
    if (FatalStop || !IsShopOpen())
        return fallback;
    try {
        return body(database());
    } catch (const VelmoraError& error) {
        Fail(error);
        return fallback;
    }
}

bool TDM::RunSql(const QString& statement, const QVariantList& values, bool execute)
{
    if (FatalStop)
        return false;
    try {
        QSqlQuery query = RunStatement(database(), statement, values);
        // With execute true, success is true whatever the statement yielded; otherwise true only
        // when it yielded at least one row.
        return execute || query.next();
    } catch (const VelmoraError& error) {
        return Fail(error);
    }
}

int TDM::NextCategoryId()
{
    int id = -1;
    if (!IsShopOpen())
        return id;
    // The counter is raised and read back in one transaction. Example: indexer holding 41 becomes
    // 42 and 42 is returned; -1 when no shop is open or the transaction fails.
    const bool done = InTransaction([&id](const QSqlDatabase& db) {
        RunStatement(db, QStringLiteral("update indexer set id=id+1"));
        id = QueryValue(db, QStringLiteral("select id from indexer")).toInt();
        return true;
    });
    return done ? id : -1;
}

bool TDM::LinkProduct(const QString& categoryId, const QString& productId)
{
    return InTransaction([&](const QSqlDatabase& db) {
        const QVariantList pair{IdValue(categoryId), IdValue(productId)};
        // The pair is only inserted when not yet present, so linking twice leaves one assignment
        // row.
        if (!RunStatement(db, QStringLiteral("select * from zuordnung where kategorie_id=? and produkt_id=?"),
                          pair)
                 .next())
            RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values(?,?)"),
                         pair);
        return true;
    });
}

bool TDM::UnlinkProducts(const QString& categoryId, const QString& productId)
{
    // without either id the statement would drop every assignment of the shop
    if (categoryId.isEmpty() && productId.isEmpty())
        return !FatalStop;
    // Only the product id given drops all of that product's assignments; only the category id
    // drops all of that category's.
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        if (!categoryId.isEmpty() && !productId.isEmpty())
            RunStatement(db, QStringLiteral("delete from zuordnung where kategorie_id=? and produkt_id=?"),
                         {IdValue(categoryId), IdValue(productId)});
        else if (!productId.isEmpty())
            RunStatement(db, QStringLiteral("delete from zuordnung where produkt_id=?"),
                         {IdValue(productId)});
        else
            RunStatement(db, QStringLiteral("delete from zuordnung where kategorie_id=?"),
                         {IdValue(categoryId)});
        return true;
    });
    // The signal carries the category id as given, which is empty when only a product was
    // unlinked.
    if (done)
        emit assignmentsChanged(categoryId);
    return done;
}

bool TDM::UnlinkCategories(const QStringList& categoryIds)
{
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        // An empty list deletes nothing but still commits and signals a change.
        ExecForEach(db, QStringLiteral("delete from zuordnung where kategorie_id=?"), categoryIds);
        return true;
    });
    if (done)
        emit assignmentsChanged(QString());
    return done;
}

bool TDM::IsCategoryEmpty(const QString& categoryId)
{
    // The fallback true means a closed shop reports every category as empty.
    return Read(true, [&](const QSqlDatabase& db) {
        return !RunStatement(db, QStringLiteral("select * from zuordnung where Kategorie_Id=? limit 1"),
                             {IdValue(categoryId)})
                    .next();
    });
}

QSet<QString> TDM::LinkedCategoryIds()
{
    return Read(QSet<QString>(), [](const QSqlDatabase& db) {
        QSqlQuery query = RunStatement(db, QStringLiteral("select distinct kategorie_id from zuordnung"));
        const QStringList ids = IdsOf(query);
        // Ids come back as texts, in the same form the tree and grid pass in.
        return QSet<QString>(ids.cbegin(), ids.cend());
    });
}

QStringList TDM::CategoriesOfProduct(const QString& productId)
{
    return Read(QStringList(), [&](const QSqlDatabase& db) {
        QSqlQuery query =
            RunStatement(db, QStringLiteral("select kategorie_id from zuordnung where produkt_id=?"),
                         {IdValue(productId)});
        return IdsOf(query);
    });
}

bool TDM::HasCopiedProducts()
{
    return Read(false, [](const QSqlDatabase& db) {
        // Copied products are the rows with kopie set; CutProducts sets it for cut ones too.
        return QueryValue(db, QStringLiteral("select count(*) as Anzahl from produkt where kopie=true"))
                   .toInt() > 0;
    });
}

bool TDM::HasCutProducts()
{
    return Read(false, [](const QSqlDatabase& db) {
        return QueryValue(db,
                          QStringLiteral("select count(*) as Anzahl from produkt where ausgeschnitten=true"))
                   .toInt() > 0;
    });
}

bool TDM::CutProducts(const QStringList& ids)
{
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        // Products cut before are deleted for good first, and then the kopie flags of all products
        // are cleared, so the clipboard holds only this cut.
        if (!PurgeCutProducts())
            return false;
        RunStatement(db, QStringLiteral("update produkt set kopie=false"));
        // The cut products lose their assignments now and stay hidden by ausgeschnitten, which the
        // list and LoadProduct filter out, until PasteProducts clears it.
        ExecForEach(db, QStringLiteral("delete from zuordnung where produkt_id=?"), ids);
        ExecForEach(db, QStringLiteral("update produkt set ausgeschnitten=true, kopie=true where id=?"), ids);
        return true;
    });
    if (done)
        emit assignmentsChanged(QString());
    return done;
}

bool TDM::CopyProducts(const QStringList& ids)
{
    return InTransaction([&](const QSqlDatabase& db) {
        // Copying also deletes products still cut, so a cut followed by a copy discards the cut
        // products.
        if (!PurgeCutProducts())
            return false;
        RunStatement(db, QStringLiteral("update produkt set kopie=false"));
        ExecForEach(db, QStringLiteral("update produkt set kopie=true where id=?"), ids);
        return true;
    });
}

std::optional<QStringList> TDM::PasteProducts(const CategoryNode* node)
{
    QStringList ids;
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        QSqlQuery query = RunStatement(db, QStringLiteral("select id from produkt where kopie=true"));
        ids = IdsOf(query);
        // Clearing ausgeschnitten on every row makes cut products visible again; kopie stays set
        // so the same clipboard can be pasted more than once.
        RunStatement(db, QStringLiteral("update produkt set ausgeschnitten=false"));
        // Pasting on the root only makes the products visible again, without any assignment.
        if (IsAllProductsNode(node))
            return true;
        // LinkProduct runs its own InTransaction call inside this one; all_of stops at the first
        // failed link.
        return std::all_of(ids.cbegin(), ids.cend(),
                           [&](const QString& id) { return LinkProduct(node->id(), id); });
    });
    if (!done)
        return std::nullopt;
    emit assignmentsChanged(node ? node->id() : QString());
    return ids;
}

bool TDM::PurgeCutProducts()
{
    return InTransaction([](const QSqlDatabase& db) {
        QSqlQuery query =
            RunStatement(db, QStringLiteral("select id from produkt where ausgeschnitten=true"));
        const QStringList ids = IdsOf(query);
        // Nothing cut means nothing to delete and success.
        if (ids.isEmpty())
            return true;
        // Assignments, properties and prices go first, then the product rows, so no row is left
        // pointing at a deleted product.
        ExecForEach(db, QStringLiteral("delete from zuordnung where produkt_id=?"), ids);
        ExecForEach(db, QStringLiteral("delete from eigenschaft where produkt_id=?"), ids);
        ExecForEach(db, QStringLiteral("delete from preis where produkt_id=?"), ids);
        RunStatement(db, QStringLiteral("delete from produkt where ausgeschnitten=true"));
        return true;
    });
}

bool TDM::DeleteProductRows(const QString& productId)
{
    return InTransaction([&](const QSqlDatabase& db) {
        const QVariantList id{IdValue(productId)};
        // Assignments are not touched here; DeleteOrUnlinkProducts removes them first through
        // UnlinkProducts.
        RunStatement(db, QStringLiteral("delete from produkt where id=?"), id);
        RunStatement(db, QStringLiteral("delete from Preis where produkt_id=?"), id);
        RunStatement(db, QStringLiteral("delete from Eigenschaft where produkt_id=?"), id);
        return true;
    });
}

bool TDM::DeleteOrUnlinkProducts(const CategoryNode* node, const QStringList& ids)
{
    // Inside a category the products only lose that category's assignment; on the root or with no
    // node they lose every assignment and are deleted.
    const bool unlinkOnly = !IsAllProductsNode(node);
    return InTransaction([&](const QSqlDatabase&) {
        return std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
            return unlinkOnly ? UnlinkProducts(node->id(), id)
                              : UnlinkProducts(QString(), id) && DeleteProductRows(id);
        });
    });
}

QString TDM::SortClause(const CategoryNode* node, const QString& alias)
{
    if (!node)
        return {};
    QString clause;
    const QString byNumber = node->column(NodeColumn::SortArtikelNr);
    const QString byName = node->column(NodeColumn::SortName);
    // The node columns hold "1" for ascending and "2" for descending. Example: byNumber "2",
    // byName "1", alias "b." give " ORDER BY  b.ArtikelNr DESC, b.Produktbezeichnung"; the alias
    // is put in front unchanged, so it carries its own dot.
    if (byNumber == QLatin1String("1"))
        clause = QStringLiteral(" %1ArtikelNr").arg(alias);
    else if (byNumber == QLatin1String("2"))
        clause = QStringLiteral(" %1ArtikelNr DESC").arg(alias);
    const QString separator = clause.isEmpty() ? QStringLiteral(" ") : QStringLiteral(", ");
    if (byName == QLatin1String("1"))
        clause += separator + alias + QStringLiteral("Produktbezeichnung");
    else if (byName == QLatin1String("2"))
        clause += separator + alias + QStringLiteral("Produktbezeichnung DESC");
    // Neither column set gives no ORDER BY at all, leaving the row order to SQLite.
    return clause.isEmpty() ? clause : QStringLiteral(" ORDER BY ") + clause;
}

std::optional<std::pair<QString, QVariantList>> TDM::ProductListStatement(const CategoryTree& tree,
                                                                          const CategoryNode* node) const
{
    if (!node)
        return std::nullopt;
    const QString columns =
        QStringLiteral("select id,ArtikelNr,Produktbezeichnung,Datum,ausgeschnitten,Sichtbar");
    QString statement;
    QVariantList values;
    // Category, pool and home nodes list the products assigned to them through zuordnung, the root
    // lists every product; cut products are left out in each case.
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
        // Any other kind gets the same columns with the filter id=-1.
        statement = columns + QStringLiteral(" from produkt where id=-1");
        break;
    }
    return std::make_pair(statement + SortClause(node, QString()), values);
}

bool TDM::LoadProductList(const CategoryTree& tree, const CategoryNode* node, bool open)
{
    // Cleared first, so a closed shop, a null node, open false or a failure each leave an empty
    // list.
    m_productModel->clear();
    if (FatalStop)
        return false;
    if (!node || !IsShopOpen() || !open)
        return true;
    try {
        const auto statement = ProductListStatement(tree, node);
        QSqlQuery query(database());
        if (!query.prepare(statement->first))
            throw VelmoraError(DatabaseErrorText(query.lastError()));
        for (const QVariant& value : statement->second)
            query.addBindValue(value);
        if (!query.exec())
            throw VelmoraError(DatabaseErrorText(query.lastError()));
        // The query is moved into the model, which then holds its result; its own error is checked
        // again after the move.
        m_productModel->setQuery(std::move(query));
        if (m_productModel->lastError().isValid())
            throw VelmoraError(DatabaseErrorText(m_productModel->lastError()));
        return true;
    } catch (const VelmoraError& error) {
        m_productModel->clear();
        return Fail(error);
    }
}

std::optional<ProductRecord> TDM::LoadProduct(int id)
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

bool TDM::SaveProduct(ProductRecord& product, QString* error)
{
    if (FatalStop)
        return false;
    // The caller's record is only replaced after the commit, with the date set to today and, for a
    // new product, the id the insert gave.
    ProductRecord stored = product;
    stored.Datum = QDate::currentDate();
    try {
        const QSqlDatabase db = database();
        Transaction transaction(db);
        QVariantList values = ProductValues(stored);
        // Id 0 marks a product not yet stored, as DuplicateProduct makes it; it is inserted, any
        // other id updates every column of that row.
        if (stored.id == 0) {
            const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
            QSqlQuery query = RunStatement(
                db, QStringLiteral("insert into produkt (%1) values (%2)").arg(ProductColumns, marks),
                values);
            stored.id = query.lastInsertId().toInt();
        } else {
            QStringList assignments;
            for (const QString& column : ProductColumns.split(QLatin1Char(',')))
                assignments << column + QStringLiteral("=?");
            values << stored.id;
            RunStatement(
                db,
                QStringLiteral("update produkt set %1 where id=?").arg(assignments.join(QLatin1Char(','))),
                values);
        }
        transaction.commit();
    } catch (const VelmoraError& failure) {
        // Errors here go to the caller's text and do not set the fatal stop, unlike the other
        // writes of this class.
        if (error)
            *error = failure.message();
        return false;
    }
    product = stored;
    return true;
}

bool TDM::LoadWorkingTables(int productId)
{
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
            // Amounts are held as cents and base quantities as thousandths while the rows are
            // edited.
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
    // The buffers are only filled when empty, so they keep the rows of the first product loaded
    // since AppendCopyBuffers or DuplicateProduct last cleared them.
    if (m_copyBuffers.prices.isEmpty())
        m_copyBuffers.prices = m_working.prices;
    if (m_copyBuffers.properties.isEmpty())
        m_copyBuffers.properties = m_working.properties;
    return true;
}

bool TDM::SaveWorkingTables(int productId)
{
    // the stored form: the same rows with the ids the table gave them; properties of a price row that no
    // longer exists are not written
    WorkingTables stored;
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        // All rows of the product are deleted and written anew, so the stored ids change on each
        // save.
        RunStatement(db, QStringLiteral("delete from Preis where produkt_id=?"), {productId});
        RunStatement(db, QStringLiteral("delete from Eigenschaft where produkt_id=?"), {productId});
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
            // Properties follow their price by its old id. Example: price -1 with a property whose
            // Preis_Id is -1; the price is inserted as 57 and the property is written with
            // Preis_Id 57.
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
    // m_working takes the new ids only after the commit; on failure it keeps the unsaved rows.
    if (done)
        m_working = stored;
    return done;
}

void TDM::AppendCopyBuffers()
{
    if (m_copyBuffers.isEmpty())
        return;
    // the rows belong to a product not stored yet; SaveWorkingTables gives them its id
    const int productId = 0;
    for (const PriceRow& source : std::as_const(m_copyBuffers.prices)) {
        PriceRow price = source;
        // Each call sees the rows appended just before, so ids keep falling. Example: empty
        // working tables and a buffered price 10 with properties 20 and 21 give price -1 and
        // properties -2 and -3, both with Preis_Id -1.
        price.id = m_working.newRowId();
        price.Produkt_Id = productId;
        m_working.prices << price;
        for (const PropertyRow& sourceProperty : m_copyBuffers.propertiesOf(source.id)) {
            PropertyRow property = sourceProperty;
            property.id = m_working.newRowId();
            property.Produkt_Id = productId;
            property.Preis_Id = price.id;
            m_working.properties << property;
        }
    }
    // Cleared so the next LoadWorkingTables fills the buffers anew.
    m_copyBuffers.clear();
}

std::optional<ProductRecord> TDM::DuplicateProduct(int sourceId)
{
    std::optional<ProductRecord> source = LoadProduct(sourceId);
    if (!source)
        return std::nullopt;
    // Emptied so that LoadWorkingTables fills the buffers with this source's prices and
    // properties.
    m_copyBuffers.clear();
    if (!LoadWorkingTables(sourceId))
        return std::nullopt;
    // the buffers carry the source's rows; the working tables belong to the new product, which has none
    // yet, or AppendCopyBuffers would give it the source's rows twice
    m_working.clear();
    ProductRecord duplicate = *source;
    // Id 0 makes SaveProduct insert a new row; the article number is cleared and the clipboard
    // flags reset, and nothing is stored until SaveProduct runs.
    duplicate.id = 0;
    duplicate.ArtikelNr.clear();
    duplicate.ausgeschnitten = false;
    duplicate.kopie = false;
    return duplicate;
}

QString TDM::ShopText(const QString& statement, const QVariantList& values)
{
    // Same reads as ShopSettingsStore: an empty string when no shop is open, the value is NULL, or
    // the read fails.
    return Read(QString(),
                [&](const QSqlDatabase& db) { return QueryValue(db, statement, values).toString(); });
}

QString TDM::GetShopUrl()
{
    return ShopText(QStringLiteral("select shop_url from shop"));
}

QString TDM::GetOrderAction()
{
    return ShopText(QStringLiteral("select bestellung_action from shop"));
}

QString TDM::GetOrderEmail()
{
    return ShopText(QStringLiteral("select email_bestellung from shop"));
}

QString TDM::GetOwnerName()
{
    // The link row with kennung 1 gives the owner's name and email, kennung 2 the cart link text.
    return ShopText(QStringLiteral("select name from link where kennung=?"), {1});
}

QString TDM::GetOwnerEmail()
{
    return ShopText(QStringLiteral("select email from link where kennung=?"), {1});
}

QString TDM::GetCartLinkText()
{
    return ShopText(QStringLiteral("select linktext from link where kennung=?"), {2});
}

QString TDM::GetShopDesign()
{
    return ShopText(QStringLiteral("select design from shop"));
}

bool TDM::SetShopDesign(const QString& name)
{
    // The update has no where clause, so every row of the shop table gets the name; with execute
    // true the result is true whenever the statement ran.
    return RunSql(QStringLiteral("update shop set design=?"), {name}, true);
}

} // namespace velmora
