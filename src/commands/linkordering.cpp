/*
 * Loads and writes the order of the visible links in three places, each place tied to a posi value
 * and its own sort column. Between loading and writing, MoveLinkEntry and DropLinkEntry rearrange
 * the lists in memory. LoadLinkOrder and WriteLinkOrder share the Places table, so both use the
 * same filter (visible, kennung below 10) for the same place.
 */
#include "commands/linkordering.h"

#include "db/shopdatabase.h"
#include "design/templatetext.h"

namespace velmora {

namespace {

struct Place
{
    int posi;
    const char* column; // fixed names, never user text
};

// The index matches the LinkOrder index. Each place pairs its posi (1, 2, 4) with the sort column
// that is pasted into the SQL.
const Place Places[LinkPlaceCount] = {{1, "sort_menu"}, {2, "sort_tree_oben"}, {4, "sort_tree_unten"}};

} // namespace

LinkOrder LoadLinkOrder(const QSqlDatabase& db)
{
    LinkOrder order;
    for (int place = 0; place < LinkPlaceCount; ++place) {
        QSqlQuery query = RunStatement(
            db,
            QStringLiteral(
                "select id, Linktext from link where sichtbar=true and kennung<10 and posi=? order by ") +
                QLatin1String(Places[place].column) + QStringLiteral(", id"),
            {Places[place].posi});
        while (query.next())
            order[place].append(
                {query.value(0).toInt(), HtmlToText(query.value(1).toString(), QStringLiteral(" "))});
    }
    return order;
}

void WriteLinkOrder(const QSqlDatabase& db, const LinkOrder& order)
{
    // The commit comes only after every place's updates have run.
    Transaction transaction(db);
    for (int place = 0; place < LinkPlaceCount; ++place) {
        const QString sql = QStringLiteral("update link set ") + QLatin1String(Places[place].column) +
                            QStringLiteral("=? where id=? and sichtbar=true and kennung<10");
        // A list position becomes the sort value: list [7, 3] writes 0 to id 7 and 1 to id 3.
        for (int i = 0; i < order[place].size(); ++i)
            RunStatement(db, sql, {i, order[place].at(i).id});
    }
    transaction.commit();
}

int MoveLinkEntry(QList<LinkOrderEntry>& list, int index, bool up)
{
    const int other = up ? index - 1 : index + 1;
    // At either end, or for an index out of range, the list is left alone: moving index 0 up
    // returns 0.
    if (index < 0 || index >= list.size() || other < 0 || other >= list.size())
        return index;
    list.swapItemsAt(index, other);
    return other;
}

int DropLinkEntry(QList<LinkOrderEntry>& list, int from, int onto)
{
    // Example: in A B C D, dragging index 0 onto 2 gives B C A D, so A lands behind C.
    if (from < 0 || from >= list.size() || onto < 0 || onto >= list.size())
        return from;
    // Taken out first, the entry lands on the target's old index: behind a target further down (or
    // last when that was the last entry), before a target further up.
    list.insert(onto, list.takeAt(from));
    return onto;
}

} // namespace velmora
