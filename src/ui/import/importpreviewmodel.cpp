/*
 * Presents an ImportPreview as a flat table. Rows are the file's records, and each view column
 * maps to a position in a record's fields. Edits are written back into the held preview.
 * previewInOrder hands out a copy with its rows rearranged.
 */
#include "ui/import/importpreviewmodel.h"

namespace velmora {

void ImportPreviewModel::setPreview(ImportPreview preview)
{
    // A new preview replaces rows and columns at once, so views are reset rather than told of
    // single changes.
    beginResetModel();
    m_preview = std::move(preview);
    endResetModel();
}

ImportPreview ImportPreviewModel::previewInOrder(const QList<int>& rows) const
{
    // Everything but the rows is copied. Each listed index must be a valid source row, and it
    // picks that row once.
    ImportPreview ordered = m_preview;
    ordered.rows.clear();
    ordered.rows.reserve(rows.size());
    for (int row : rows)
        ordered.rows.append(m_preview.rows.at(row));
    return ordered;
}

void ImportPreviewModel::setCell(int row, int column, const QString& value)
{
    QStringList& fields = m_preview.rows[row].fields;
    const int fileColumn = m_preview.columns.at(column).fileColumn;
    // A column mapped to file column 5 on a row with 3 fields appends three empty fields, giving
    // 6, before the value goes to index 5.
    while (fields.size() <= fileColumn)
        fields.append(QString());
    fields[fileColumn] = value;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_preview.rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_preview.columns.size());
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QString value = m_preview.cell(index.row(), index.column());
    // a long text shows its first line in the cell and the whole text as tool tip
    if (role == Qt::DisplayRole && m_preview.isLongText(index.column()))
        return value.section(u'\n', 0, 0);
    return value;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_preview.title(section);
}

} // namespace velmora
