/*
 * Reads delimited import files. ReadCsvFile checks that the path is a readable file, and
 * DecodeImportText turns its bytes into text, judging by byte order mark or zero bytes. ParseCsv
 * then walks the text once with a single index, building each record field by field. Line breaks
 * are counted as it goes, including those inside quoted fields, so each record keeps the line it
 * starts on and error messages can name it. Every failure throws VelmoraError with a German
 * message.
 */
#include "import/csvreader.h"

#include "core/error.h"
#include "core/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace velmora {

namespace {

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

/// Moves past one line end (CR LF, LF or CR) at `i`.
qsizetype SkipLineEnd(QStringView text, qsizetype i)
{
    // Callers pass an index that holds a line end. A CR followed by LF is taken as one break, so
    // files with Windows line ends get no empty records between lines.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        return i + 2;
    return i + 1;
}

} // namespace

QString DecodeImportText(const QByteArray& bytes, const QString& fileName)
{
    // Spreadsheets save "Unicode text" as UTF-16 with a byte order mark; that is text despite its zero bytes.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The mark picks the byte order and is cut off before decoding. Any decoding error falls
        // through to the throw below instead of returning damaged text.
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        QString text = utf16.decode(bytes.mid(2));
        if (!utf16.hasError())
            return text;
    } else if (!bytes.contains('\0')) {
        // Without a mark, any zero byte marks the data as binary. Only bytes without one go to
        // DecodeText.
        return DecodeText(bytes);
    }
    throw VelmoraError(
        QStringLiteral("Die Datei %1 ist keine Textdatei!").arg(QDir::toNativeSeparators(fileName)));
}

QList<CsvRecord> ParseCsv(const QString& text, QChar separator, QChar quote)
{
    const QStringView all(text);
    const qsizetype n = all.size();
    QList<CsvRecord> records;
    // One slot for each LF, plus one for a last record that has no break.
    records.reserve(all.count(u'\n') + 1);
    qsizetype i = 0;
    int line = 1;
    // An empty text yields no records. A blank line in the middle yields a record with one empty
    // field.
    while (i < n) {
        CsvRecord record;
        record.line = line;
        // records of one file nearly always have the same width
        record.fields.reserve(records.isEmpty() ? 8 : records.last().fields.size());
        for (;;) {
            QString field;
            // A quoted field only starts when the quote is the first character of the field; a
            // quote later in a field is read as plain text.
            if (!quote.isNull() && i < n && all[i] == quote) {
                const int quoteLine = line;
                qsizetype start = ++i;
                bool closed = false;
                while (i < n) {
                    const QChar c = all[i];
                    if (c == quote) {
                        field += all.mid(start, i - start);
                        // A doubled quote stands for one quote character. With quote ", the input
                        // "a""b" appends a, then ", then b, giving a"b.
                        if (i + 1 < n && all[i + 1] == quote) {
                            field += quote;
                            i += 2;
                            start = i;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // A break inside quotes still advances the line count. CR LF counts once, at
                    // its LF, matching SkipLineEnd and the count below.
                    if (c == u'\n' || (c == u'\r' && (i + 1 >= n || all[i + 1] != u'\n')))
                        ++line;
                    ++i;
                }
                if (!closed)
                    throw VelmoraError(
                        QStringLiteral("Das Textkennzeichen %1 in Zeile %2 wird nicht geschlossen!\r\r"
                                       "Hinweis:\rDatenstruktur hat eventuell nicht das erwartete "
                                       "Format")
                            .arg(quote)
                            .arg(quoteLine));
                // Text between the closing quote and the separator is kept, as spreadsheets do.
                const qsizetype rest = i;
                // For "ab"c followed by the separator, the field becomes abc.
                while (i < n && all[i] != separator && !IsLineEnd(all[i]))
                    ++i;
                field += all.mid(rest, i - rest);
            } else {
                const qsizetype start = i;
                while (i < n && all[i] != separator && !IsLineEnd(all[i]))
                    ++i;
                field = all.mid(start, i - start).toString();
            }
            record.fields.append(field);
            if (i < n && all[i] == separator) {
                ++i;
                continue; // a separator at the very end still opens an empty last field
            }
            // Anything else here is a line end, which is skipped and counted. At the end of the
            // text nothing is skipped, so a trailing break opens no empty record.
            if (i < n) {
                i = SkipLineEnd(all, i);
                ++line;
            }
            break;
        }
        records.append(std::move(record));
    }
    return records;
}

QList<CsvRecord> ReadCsvFile(const QString& path, QChar separator, QChar quote)
{
    const QString shown = QDir::toNativeSeparators(path);
    // This check comes before opening, so a missing path and a folder both get the not-found
    // message.
    if (!QFileInfo(path).isFile())
        throw VelmoraError(QStringLiteral("Die Datei %1 wurde nicht gefunden!").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(
            QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(shown, file.errorString()));
    const QString text = DecodeImportText(file.readAll(), path);
    // Text holding only whitespace counts as empty.
    if (text.trimmed().isEmpty())
        throw VelmoraError(QStringLiteral("Die Datei %1 ist leer!").arg(shown));
    return ParseCsv(text, separator, quote);
}

} // namespace velmora
