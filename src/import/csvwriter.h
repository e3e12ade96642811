#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace velmora {

// Delimited text as ParseCsv reads it back: the writing half of the import's reader.

/// One field: quoted when it holds the separator, the quote or a line break, or starts with the quote, with
/// every quote doubled; as it stands otherwise. A null `quote` writes every field as it stands.
QString CsvField(const QString& value, QChar separator, QChar quote);
/// The fields of one record joined by the separator, ended by CR LF as spreadsheet programs write it.
QString CsvLine(const QStringList& fields, QChar separator, QChar quote);

} // namespace velmora
