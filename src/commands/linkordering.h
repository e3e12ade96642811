#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace velmora {

// The order of the visible links in the menu, above and below the category tree: three lists that the user
// rearranges and that are written back as 0, 1, 2, ... into their sort column.

struct LinkOrderEntry
{
    int id = 0;
    QString text; ///< the link text without HTML
    bool operator==(const LinkOrderEntry&) const = default;
};

/// The three places, in the dialog's order: menu (posi 1), above the tree (2), below it (4).
inline constexpr int LinkPlaceCount = 3;
using LinkOrder = std::array<QList<LinkOrderEntry>, LinkPlaceCount>;

/// The visible links (kind below 10) of each place in their stored order. Throws VelmoraError.
LinkOrder LoadLinkOrder(const QSqlDatabase& db);
/// Numbers each list's sort column from 0 in list order, in one transaction. Throws VelmoraError.
void WriteLinkOrder(const QSqlDatabase& db, const LinkOrder& order);

/// Swaps the entry with the one before (`up`) or after it; the new index, or `index` when it cannot move.
int MoveLinkEntry(QList<LinkOrderEntry>& list, int index, bool up);
/// Drag and drop within a list: onto the last entry it becomes last; onto one further down it goes behind
/// it; onto one further up, or onto itself, before it. The new index of the dragged entry.
int DropLinkEntry(QList<LinkOrderEntry>& list, int from, int onto);

} // namespace velmora
