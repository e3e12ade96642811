/*
 * Writes fields and records in the form ParseCsv reads back, quoting only the fields that would
 * otherwise split a field or end a record.
 */
#include "import/csvwriter.h"

namespace velmora {

QString CsvField(const QString& value, QChar separator, QChar quote)
{
    if (quote.isNull())
        return value;
    const bool quoted =
        value.contains(separator) || value.contains(quote) || value.contains(u'\r') || value.contains(u'\n');
    if (!quoted)
        return value;
    QString doubled = value;
    // With quote ", the value a"b becomes "a""b".
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

QString CsvLine(const QStringList& fields, QChar separator, QChar quote)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += CsvField(fields.at(i), separator, quote);
    }
    return line + QStringLiteral("\r\n");
}

} // namespace velmora
