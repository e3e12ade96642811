#pragma once

#include "core/prompter.h"
#include "import/csvreader.h"
#include "import/importfields.h"
#include "import/importsettings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class ShopSession;

/// The records of an import file laid out by the field list: which file column each field-list entry reads.
/// The window shows it as the preview table and edits its rows in place.
struct ImportPreview
{
    struct Column
    {
        int field = 0;      ///< index into `fields`
        int fileColumn = 0; ///< index into a record's fields
    };

    QList<ImportField> fields;
    QList<Column> columns; ///< the preview's columns, in file order
    QList<CsvRecord> rows;
    int width = 0; ///< number of values of the first record; every row should have as many

    /// Column title: the entry's caption when it is checked, "?" otherwise.
    QString title(int column) const;
    bool isLongText(int column) const;
    /// The value of a preview cell; empty where the row is short.
    QString cell(int row, int column) const;
};

/// Lays records out by the field list. The records before `startLine` are passed over and blank ones left
/// out; the first record left decides the columns. Throws VelmoraError for a file of one column, which
/// means that the separator does not fit the file.
ImportPreview BuildImportPreview(const QList<CsvRecord>& records, const QList<ImportField>& fields,
                                 const ImportSettings& settings);
/// Reads the file and lays it out. Throws VelmoraError with the message for the user.
ImportPreview ReadImportPreview(const QString& path, const QList<ImportField>& fields,
                                const ImportSettings& settings);

struct ImportStatistics
{
    int rows = 0;
    int imported = 0;
    int linked = 0;
};

/// "Import-Statistik ..." with the linked count when a category was given.
QString ImportStatisticsText(const ImportStatistics& statistics, bool withLinks);

/// Where the products go.
struct ImportTarget
{
    /// The open shop: its database connection, its folders (pictures are copied into its "images" folder)
    /// and the design its pictures are looked up in.
    ShopSession& session;
    QString workspaceFolder; ///< pictures are taken only from below it
    int categoryId = 0;      ///< every imported product is linked to it; 0 links nothing
};

enum class ImportOutcome
{
    NotStarted, ///< the user declined the first question
    Completed,  ///< committed; rows the user chose to skip are left out
    Cancelled,  ///< cancelled or stopped after a row error; the shop is as it was
    Failed      ///< the database failed; the shop is as it was
};

struct ImportResult
{
    ImportOutcome outcome = ImportOutcome::NotStarted;
    ImportStatistics statistics;
    int skipped = 0;
    /// Pictures that were not found, one line each; shown after the statistics.
    QStringList notices;
};

/// Imports the preview's rows into the shop in one transaction. Asks first unless `confirmed`; a row error
/// asks whether to go on without that row, and No leaves the shop as it was, as do a cancel through
/// `progress` and a database failure. Messages and questions go to `prompter`.
ImportResult ImportProducts(const ImportPreview& preview, const ImportSettings& settings,
                            const ImportTarget& target, Prompter& prompter, Progress& progress,
                            bool confirmed = false);

} // namespace velmora
