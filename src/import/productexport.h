#pragma once

#include "import/importfields.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class ShopSession;

// The product export writes the shop's products in the layout the import reads: one line per price row,
// further lines for the further properties of a row, a heading line of captions first. A product's own
// fields stand on its first line only; the following lines repeat its article number and name the order
// number they belong to, which is how the import tells them apart from a product given twice.

enum class ExportEncoding
{
    Utf8,
    Utf8WithBom, ///< what spreadsheet programs need to read UTF-8 at all
    Windows1252
};

/// "utf-8", "utf-8-bom", "windows-1252" (any case); nullopt for another name.
std::optional<ExportEncoding> ExportEncodingFromName(const QString& name);
QString ExportEncodingName(ExportEncoding encoding);

struct ExportSettings
{
    QChar separator = u';';
    ExportEncoding encoding = ExportEncoding::Utf8WithBom;
    /// 0: every product; else the products linked to this category or to one below it.
    int categoryId = 0;
};

/// The columns an export needs so that importing it gives the products back whole, in the import's own
/// order: the import's field list (the user's active one, else the shipped one) with every such column it
/// lacks appended.
QList<ImportField> DefaultExportFields(const QString& listsFolder);

/// "Kein Datenfeld angewählt!" when no entry of the list names a field the export knows and is checked.
/// Entries unchecked or unknown become empty columns, so the file keeps the columns of the import's list.
std::optional<QString> CheckExportFields(const QList<ImportField>& fields);

struct ExportResult
{
    int products = 0;
    int lines = 0;       ///< without the heading
    QStringList notices; ///< products left out, one line each
};

/// The bytes of the export file. Throws VelmoraError with the German message: a category that does not
/// exist, a text that Windows-1252 cannot hold (naming the product), a database failure.
QByteArray ExportProductsText(const ShopSession& session, const QList<ImportField>& fields,
                              const ExportSettings& settings, ExportResult* result = nullptr);
/// Writes the export file whole and atomically. Throws VelmoraError as above or when it cannot be written.
ExportResult ExportProducts(const ShopSession& session, const QString& path, const QList<ImportField>& fields,
                            const ExportSettings& settings);
/// "Export-Statistik ..." for the user.
QString ExportResultText(const ExportResult& result, const QString& path);

} // namespace velmora
