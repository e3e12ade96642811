#pragma once

#include <QSortFilterProxyModel>

namespace velmora {

/// The main window's view of the product store's list: German headers, dates as "dd.mm.yyyy",
/// "Aktiv" as "Ja" or "Nein" (red when inactive), and a filter on article number and name that ignores case.
class ProductListModel final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    /// Columns of the product list, in the order of the product store's statement.
    enum Column
    {
        Id = 0,
        ArtikelNr = 1,
        Produktbezeichnung = 2,
        Datum = 3,
        Ausgeschnitten = 4,
        Sichtbar = 5
    };

    explicit ProductListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// Shows only rows whose article number or name contains the text, ignoring case; empty shows all.
    void setFilterText(const QString& text);
    QString filterText() const { return m_filter; }

    int idAt(int row) const;
    QString artikelNrAt(int row) const;
    /// The row of the product with that id; -1 when it is not listed.
    int rowOfId(int id) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filter;
};

} // namespace velmora
