/*
 * Runs data-driven Qt tests of the CSV layer. They check how ParseCsv splits text into records,
 * each record keeping the line it starts on, and that an unclosed quote names its opening line.
 * They also check that DecodeImportText reads the encodings spreadsheets write and that
 * ReadCsvFile refuses files with no records. QtTest runs each row of a _data slot through the slot
 * of the same name without the suffix.
 */
#include "core/error.h"
#include "import/csvreader.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

using Records = QList<CsvRecord>;
// Registers the record list as a metatype so that it can be used as a QTest data column.
Q_DECLARE_METATYPE(Records)

class TstCsvReader : public QObject
{
    Q_OBJECT

private slots:
    void splitsRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<Records>("expected");
        const QChar semicolon(u';');
        // Line numbers count physical lines of the text, starting at 1.
        const Records two = {{1, {"a", "b"}}, {2, {"c", "d"}}};
        QTest::newRow("CR LF ends a record") << QStringLiteral("a;b\r\nc;d\r\n") << semicolon << two;
        QTest::newRow("a lone LF ends a record") << QStringLiteral("a;b\nc;d\n") << semicolon << two;
        QTest::newRow("a lone CR ends a record") << QStringLiteral("a;b\rc;d\r") << semicolon << two;
        QTest::newRow("the last line needs no line break") << QStringLiteral("a;b\nc;d") << semicolon << two;
        QTest::newRow("a quoted separator stays in its field")
            << QStringLiteral("\"a;1\";b\n") << semicolon << Records{{1, {"a;1", "b"}}};
        QTest::newRow("a quoted line break stays in its field and counts as a line")
            << QStringLiteral("\"a\r\nzwei\";b\nc;d") << semicolon
            << Records{{1, {"a\r\nzwei", "b"}}, {3, {"c", "d"}}};
        // Inside quotes, two quote characters become one. The second field holds only a doubled
        // quote, so it reads as a single quote.
        QTest::newRow("a doubled quote becomes one")
            << QStringLiteral("\"12\"\" Zoll\";\"\"\"\"\n") << semicolon << Records{{1, {"12\" Zoll", "\""}}};
        QTest::newRow("a quote inside an unquoted field is text")
            << QStringLiteral("12\" Zoll;b") << semicolon << Records{{1, {"12\" Zoll", "b"}}};
        QTest::newRow("a separator at the end opens an empty last field")
            << QStringLiteral("a;b;\n") << semicolon << Records{{1, {"a", "b", ""}}};
        QTest::newRow("an empty quoted field is empty")
            << QStringLiteral("\"\";b") << semicolon << Records{{1, {"", "b"}}};
        QTest::newRow("tabs separate when asked")
            << QStringLiteral("a;1\tb\n") << QChar(u'\t') << Records{{1, {"a;1", "b"}}};
        // A blank line is not skipped. It yields a record with one empty field, and the record
        // after it keeps its real line number, 3.
        QTest::newRow("a blank line is a record of one empty field")
            << QStringLiteral("a;b\n\nc;d") << semicolon
            << Records{{1, {"a", "b"}}, {2, {""}}, {3, {"c", "d"}}};
    }
    void splitsRecords()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(Records, expected);
        const Records records = ParseCsv(text, separator, u'"');
        // The sizes are compared first so that the indexed loop never reads past the end of either
        // list.
        QCOMPARE(records.size(), expected.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            QCOMPARE(records.at(i).fields, expected.at(i).fields);
            QCOMPARE(records.at(i).line, expected.at(i).line);
        }
    }

    void anUnclosedQuoteNamesItsLine()
    {
        try {
            ParseCsv(QStringLiteral("a;b\nc;\"d;e\nf;g\n"), u';', u'"');
            QFAIL("no error");
        } catch (const VelmoraError& error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("Das Textkennzeichen \" in Zeile 2 wird nicht geschlossen!")),
                     qPrintable(error.message()));
        }
    }

    void decodesWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("Größe;Preis €\r\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        // The decoded text must not keep the byte order mark.
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
        // The same text in the single-byte code page. The literal is split because a hex escape
        // would also take the following e as a hex digit.
        QTest::newRow("Windows-1252") << QByteArray("Gr\xF6\xDF"
                                                    "e;Preis \x80\r\n");
        QByteArray utf16("\xFF\xFE");
        // Builds UTF-16 little-endian after the FF FE mark, low byte then high byte for each
        // QChar. Every character of this text fits in one QChar.
        for (QChar c : text)
            utf16 += char(c.unicode() & 0xff), utf16 += char(c.unicode() >> 8);
        QTest::newRow("UTF-16 with byte order mark") << utf16;
    }
    void decodesWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(DecodeImportText(bytes, QStringLiteral("x.csv")), QStringLiteral("Größe;Preis €\r\n"));
    }

    void refusesFilesThatHoldNoRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("a picture is no text")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringLiteral("ist keine Textdatei!");
        QTest::newRow("an empty file") << QByteArray() << QStringLiteral("ist leer!");
        // Blanks and line breaks alone get the same message as a file with no bytes.
        QTest::newRow("a file of blanks and line breaks")
            << QByteArray(" \r\n\r\n") << QStringLiteral("ist leer!");
    }
    void refusesFilesThatHoldNoRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Each row writes its bytes into a fresh temporary folder, which is removed when dir goes
        // out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("liste.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        try {
            ReadCsvFile(path, u';', u'"');
            QFAIL("no error");
        } catch (const VelmoraError& error) {
            // Only the ending of the message is checked. The test does not fix what comes before
            // it.
            QVERIFY2(error.message().endsWith(message), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TstCsvReader)
#include "tst_csvreader.moc"
