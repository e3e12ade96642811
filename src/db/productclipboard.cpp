/*
 * Keeps product cut and copy state as two marks on the produkt rows: kopie marks the set to paste,
 * and ausgeschnitten marks cut products whose assignments are already gone. Cut and copy first
 * purge products left cut from before, so a cut that is never pasted deletes those products with
 * their prices and properties. Paste reads the kopie set, ends every cut mark and links the
 * products to the target node. The writing calls run through InTransaction and announce assignment
 * changes only when it succeeds.
 */
#include "db/productclipboard.h"

#include "db/shopdatabase.h"

#include <algorithm>

namespace velmora {

bool ProductClipboard::HasCopiedProducts()
{
    return Read(false, [](const QSqlDatabase& db) {
        return QueryValue(db, QStringLiteral("select count(*) as Anzahl from produkt where kopie=true"))
                   .toInt() > 0;
    });
}

bool ProductClipboard::HasCutProducts()
{
    return Read(false, [](const QSqlDatabase& db) {
        return QueryValue(db,
                          QStringLiteral("select count(*) as Anzahl from produkt where ausgeschnitten=true"))
                   .toInt() > 0;
    });
}

bool ProductClipboard::CutProducts(const QStringList& ids)
{
    // A cut deletes the assignments right away. The products stay marked with both flags until a
    // paste ends the cut or the next purge deletes them.
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        if (!PurgeCutProducts())
            return false;
        // Clearing kopie on every row first makes the given ids the only set to paste.
        RunStatement(db, QStringLiteral("update produkt set kopie=false"));
        ExecForEach(db, QStringLiteral("delete from zuordnung where produkt_id=?"), ids);
        ExecForEach(db, QStringLiteral("update produkt set ausgeschnitten=true, kopie=true where id=?"), ids);
        return true;
    });
    if (done)
        emit m_access.assignmentsChanged(QString());
    return done;
}

bool ProductClipboard::CopyProducts(const QStringList& ids)
{
    return InTransaction([&](const QSqlDatabase& db) {
        if (!PurgeCutProducts())
            return false;
        RunStatement(db, QStringLiteral("update produkt set kopie=false"));
        ExecForEach(db, QStringLiteral("update produkt set kopie=true where id=?"), ids);
        return true;
    });
}

std::optional<QStringList> ProductClipboard::PasteProducts(const CategoryNode* node)
{
    QStringList ids;
    // kopie is left set, so a later paste links the same products again.
    const bool done = InTransaction([&](const QSqlDatabase& db) {
        QSqlQuery query = RunStatement(db, QStringLiteral("select id from produkt where kopie=true"));
        ids = IdsOf(query);
        RunStatement(db, QStringLiteral("update produkt set ausgeschnitten=false"));
        // For the node IsAllProductsNode accepts, nothing is linked, but the cut marks still end.
        if (IsAllProductsNode(node))
            return true;
        // all_of stops at the first LinkProduct that fails. The transaction then reports failure,
        // the paste returns nullopt and no signal is emitted.
        return std::all_of(ids.cbegin(), ids.cend(),
                           [&](const QString& id) { return m_links.LinkProduct(node->id(), id); });
    });
    if (!done)
        return std::nullopt;
    // A null node is announced with an empty id.
    emit m_access.assignmentsChanged(node ? node->id() : QString());
    return ids;
}

bool ProductClipboard::PurgeCutProducts()
{
    return InTransaction([](const QSqlDatabase& db) {
        QSqlQuery query =
            RunStatement(db, QStringLiteral("select id from produkt where ausgeschnitten=true"));
        const QStringList ids = IdsOf(query);
        // With no cut products, no delete statement runs.
        if (ids.isEmpty())
            return true;
        // Assignments, properties and prices of the cut products are deleted before the product
        // rows themselves.
        ExecForEach(db, QStringLiteral("delete from zuordnung where produkt_id=?"), ids);
        ExecForEach(db, QStringLiteral("delete from eigenschaft where produkt_id=?"), ids);
        ExecForEach(db, QStringLiteral("delete from preis where produkt_id=?"), ids);
        RunStatement(db, QStringLiteral("delete from produkt where ausgeschnitten=true"));
        return true;
    });
}

} // namespace velmora
