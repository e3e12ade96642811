/*
 * Wraps the product store's list model as a sorting, filtering proxy that reformats two columns
 * for display and keeps the raw values for sorting and ids. data() reads the source's display
 * value for every role and rewrites only the date and visibility columns. filterAcceptsRow() and
 * lessThan() work on source indices, while idAt(), artikelNrAt() and rowOfId() take proxy rows,
 * that is, rows as currently sorted and filtered. setFilterText() stores the text and re-runs the
 * filter only when the text changed.
 */
#include "ui/shell/productlistmodel.h"

#include <QBrush>
#include <QColor>
#include <QDate>

namespace velmora {

ProductListModel::ProductListModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant value = QSortFilterProxyModel::data(index, Qt::DisplayRole);
    switch (index.column()) {
    case Datum:
        if (role == Qt::DisplayRole) {
            // An ISO date such as "2024-03-05" shows as "05.03.2024"; any text that does not parse
            // as an ISO date is shown unchanged.
            const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
            return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value;
        }
        break;
    case Sichtbar:
        if (role == Qt::DisplayRole)
            return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
        // Only inactive rows get the red foreground; active rows fall through to the source's own
        // foreground.
        if (role == Qt::ForegroundRole && !value.toBool())
            return QBrush(QColor(0xC0, 0x1A, 0x1A));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    default:
        break;
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant ProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case ArtikelNr:
            return QStringLiteral("ArtikelNr");
        case Produktbezeichnung:
            return QStringLiteral("Produktbezeichnung");
        case Datum:
            return QStringLiteral("Datum");
        case Sichtbar:
            return QStringLiteral("Aktiv");
        default:
            break;
        }
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void ProductListModel::setFilterText(const QString& text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    invalidateFilter();
}

int ProductListModel::idAt(int row) const
{
    return QSortFilterProxyModel::data(index(row, Id)).toInt();
}

QString ProductListModel::artikelNrAt(int row) const
{
    return QSortFilterProxyModel::data(index(row, ArtikelNr)).toString();
}

// A linear scan over the visible rows, so a product hidden by the filter also yields -1.
int ProductListModel::rowOfId(int id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (idAt(row) == id)
            return row;
    }
    return -1;
}

bool ProductListModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // An empty filter accepts every row without reading the source.
    if (m_filter.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    for (int column : {ArtikelNr, Produktbezeichnung}) {
        if (source->index(sourceRow, column, sourceParent)
                .data()
                .toString()
                .contains(m_filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ProductListModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Orders inactive before active: left is less only when it is false and right is true, so two
    // equal values are neither less than the other.
    if (left.column() == Sichtbar)
        return !left.data().toBool() && right.data().toBool();
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace velmora
