#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

/// One record of a delimited text file and the line of the file it starts on (counting from 1).
struct CsvRecord
{
    int line = 0;
    QStringList fields;

    bool operator==(const CsvRecord&) const = default;
};

/// Decodes the bytes of an import file: UTF-8 with or without byte order mark, UTF-16 with one, else
/// Windows-1252. Throws VelmoraError when the bytes are no text at all.
QString DecodeImportText(const QByteArray& bytes, const QString& fileName);

/// Splits delimited text into records. Records end at CR LF, LF or CR; a field that starts with `quote`
/// may hold the separator, line breaks and doubled quotes; a last record without a line break counts too.
/// A null `quote` reads every character as it stands. Throws VelmoraError for a quote that is never closed.
QList<CsvRecord> ParseCsv(const QString& text, QChar separator, QChar quote);

/// Reads and splits a whole import file. Throws VelmoraError with a German message for a missing,
/// unreadable, binary or empty file and for an unclosed quote.
QList<CsvRecord> ReadCsvFile(const QString& path, QChar separator, QChar quote);

} // namespace velmora
