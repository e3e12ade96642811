#pragma once

#include "import/productimport.h"

#include <QAbstractTableModel>

namespace velmora {

/// The preview table: the rows of an import file under the titles of the field list.
class ImportPreviewModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPreview(ImportPreview preview);
    const ImportPreview& preview() const { return m_preview; }
    /// The preview with its rows in the given order of source rows, as the user sees them.
    ImportPreview previewInOrder(const QList<int>& rows) const;

    /// Stores an edited value; a short row is filled up to the cell.
    void setCell(int row, int column, const QString& value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ImportPreview m_preview;
};

} // namespace velmora
