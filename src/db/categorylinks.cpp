/*
 * Reads and changes the open shop's product-to-category assignments in the zuordnung table and
 * hands out category ids from a counter in the indexer table. Every change runs inside
 * InTransaction. The two unlink methods emit the access object's assignmentsChanged signal only
 * when their transaction reports success; LinkProduct emits nothing.
 */
#include "db/categorylinks.h"

#include "db/shopdatabase.h"

namespace velmora {

int CategoryLinks::NextCategoryId()
{
    int id = -1;
    if (!IsShopOpen())
        return id;
    // The increment and the read share one transaction, and the value is returned only when
    // InTransaction reports success; otherwise the result is -1 whatever id held.
    const bool done = InTransaction([&id](const QSqlDatabase& db) {
        RunStatement(db, QStringLiteral("update indexer set id=id+1"));
        id = QueryValue(db, QStringLiteral("select id from indexer")).toInt();
        return true;
    });
    return done ? id : -1;
}

bool CategoryLinks::LinkProduct(const QString& categoryId, const QString& productId)
{
    return InTransaction([&](const QSqlDatabase& db) {
        const QVariantList pair{IdValue(categoryId), IdValue(productId)};
        // The existence check keeps each pair once, so linking the same product to the same
        // category twice leaves a single row.
        if (!RunStatement(db, QStringLiteral("select * from zuordnung where kategorie_id=? and produkt_id=?"),
                          pair)
                 .next())
            RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values(?,?)"),
                         pair);
        return true;
    });
}

bool CategoryLinks::UnlinkProducts(const QString& categoryId, const QString& productId)
{
    // without either id the statement would drop every assignment of the shop
    if (categoryId.isEmpty() && productId.isEmpty())
        return !FatalStop;
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        // The statement follows which ids are given: both delete one pair, only a product removes
        // it from every category, only a category empties that category.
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
    if (done)
        emit m_access.assignmentsChanged(categoryId);
    return done;
}

bool CategoryLinks::UnlinkCategories(const QStringList& categoryIds)
{
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        ExecForEach(db, QStringLiteral("delete from zuordnung where kategorie_id=?"), categoryIds);
        return true;
    });
    if (done)
        emit m_access.assignmentsChanged(QString());
    return done;
}

bool CategoryLinks::IsCategoryEmpty(const QString& categoryId)
{
    return Read(true, [&](const QSqlDatabase& db) {
        // limit 1 stops at the first assignment; any row at all means the category is not empty.
        return !RunStatement(db, QStringLiteral("select * from zuordnung where Kategorie_Id=? limit 1"),
                             {IdValue(categoryId)})
                    .next();
    });
}

QSet<QString> CategoryLinks::LinkedCategoryIds()
{
    return Read(QSet<QString>(), [](const QSqlDatabase& db) {
        // distinct returns each category once; the result is a set, the type
        // CategoryTree::setLinkedCategoryIds takes.
        QSqlQuery query = RunStatement(db, QStringLiteral("select distinct kategorie_id from zuordnung"));
        const QStringList ids = IdsOf(query);
        return QSet<QString>(ids.cbegin(), ids.cend());
    });
}

QStringList CategoryLinks::CategoriesOfProduct(const QString& productId)
{
    return Read(QStringList(), [&](const QSqlDatabase& db) {
        QSqlQuery query =
            RunStatement(db, QStringLiteral("select kategorie_id from zuordnung where produkt_id=?"),
                         {IdValue(productId)});
        return IdsOf(query);
    });
}

} // namespace velmora
