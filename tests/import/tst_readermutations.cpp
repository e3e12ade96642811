// The readers of files a trader or a stranger hands over, fed a fixed number of deterministic mutations of
// a small seed corpus: every input must end in a result or the readers' own error, never in a crash, a hang
// or another exception. A seeded generator keeps every run the same, so a failure can be repeated.
#include "core/error.h"
#include "db/categorytree.h"
#include "import/csvreader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <random>

using namespace velmora;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Pieces that reach the readers' special cases more often than random bytes do.
const QByteArray Tokens[] = {"\"",
                             "\"\"",
                             ";",
                             ",",
                             "\t",
                             "\r\n",
                             "\r",
                             "\n",
                             "\xef\xbb\xbf",
                             "\xff\xfe",
                             "\x00",
                             "\xe4",
                             "\xc3\xa4",
                             "{",
                             "}",
                             "[",
                             "]",
                             "\"children\":[",
                             "\"columns\":",
                             "\"text\":",
                             "null",
                             "1e999",
                             "-1",
                             "\"version\":2",
                             "\\u0000",
                             "\"expanded\":true"};

class Mutator
{
public:
    explicit Mutator(std::vector<QByteArray> seeds) : m_seeds(std::move(seeds)) {}

    QByteArray next()
    {
        QByteArray data = m_seeds[pick(m_seeds.size())];
        const int steps = 1 + int(pick(8));
        for (int i = 0; i < steps; ++i)
            mutate(data);
        return data;
    }

private:
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::size_t(m_random() % n); }

    void mutate(QByteArray& data)
    {
        const qsizetype at = qsizetype(pick(std::size_t(data.size()) + 1));
        switch (pick(7)) {
        case 0: // flip a bit
            if (!data.isEmpty())
                data[at % data.size()] = char(data[at % data.size()] ^ char(1 << pick(8)));
            break;
        case 1: // a random byte
            data.insert(at, char(pick(256)));
            break;
        case 2: // cut a piece
            data.remove(at, qsizetype(pick(64)));
            break;
        case 3: // repeat a piece, up to a deep nesting of brackets or a long field
            if (!data.isEmpty()) {
                const qsizetype from = at % data.size();
                const QByteArray piece = data.mid(from, 1 + qsizetype(pick(16)));
                data.insert(at, piece.repeated(1 + int(pick(200))));
            }
            break;
        case 4: // a token
            data.insert(at, Tokens[pick(std::size(Tokens))]);
            break;
        case 5: // a piece of another seed
        {
            const QByteArray& other = m_seeds[pick(m_seeds.size())];
            data.insert(at, other.mid(qsizetype(pick(std::size_t(other.size()) + 1)), qsizetype(pick(128))));
            break;
        }
        default: // cut the end off
            data.truncate(at);
            break;
        }
    }

    std::vector<QByteArray> m_seeds;
    std::mt19937 m_random{20251213};
};

/// The whole way of an import file: decoding, then splitting with the usual separators and quotes.
void ReadCsv(const QByteArray& bytes)
{
    try {
        const QString text = DecodeImportText(bytes, QStringLiteral("mutiert.csv"));
        for (const auto& [separator, quote] :
             {std::pair{u';', u'"'}, std::pair{u',', u'"'}, std::pair{u'\t', u'\0'}}) {
            try {
                const QList<CsvRecord> records = ParseCsv(text, QChar(separator), QChar(quote));
                for (qsizetype i = 1; i < records.size(); ++i)
                    QVERIFY(records[i].line >= records[i - 1].line);
            } catch (const VelmoraError&) {
            }
        }
    } catch (const VelmoraError&) {
    }
}

/// A tree that loads is written again and reads back to the same text.
void ReadTree(const QByteArray& bytes)
{
    CategoryTree tree;
    QString error;
    if (!tree.LoadJson(bytes, QStringLiteral("Tree.dat"), &error)) {
        QVERIFY(!error.isEmpty());
        return;
    }
    const QByteArray written = tree.toJson();
    CategoryTree again;
    QVERIFY2(again.LoadJson(written, QStringLiteral("Tree.dat"), &error), qPrintable(error));
    QCOMPARE(again.toJson(), written);
}

} // namespace

class TestReaderMutations : public QObject
{
    Q_OBJECT

private slots:
    void mutatedInputs_data();
    void mutatedInputs();
};

void TestReaderMutations::mutatedInputs_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QStringList>("seeds");
    QTest::addColumn<int>("iterations");

    const QString corpus = QStringLiteral(VELMORA_READER_CORPUS);
    QStringList csv;
    for (const QString& name : QDir(corpus).entryList(QDir::Files))
        csv << corpus + u'/' + name;
    const QString trees = QStringLiteral(VELMORA_TREE_SEEDS);
    QTest::newRow("the CSV reader on mutated import files") << "csv" << csv << 10000;
    QTest::newRow("the Tree.dat reader on mutated trees")
        << "tree"
        << QStringList{trees + QStringLiteral("/demoshop/Tree.dat"),
                       trees + QStringLiteral("/empty/Tree.dat")}
        << 5000;
}

void TestReaderMutations::mutatedInputs()
{
    QFETCH(QString, reader);
    QFETCH(QStringList, seeds);
    QFETCH(int, iterations);
    std::vector<QByteArray> corpus;
    for (const QString& seed : seeds) {
        corpus.push_back(ReadAll(seed));
        QVERIFY2(!corpus.back().isEmpty(), qPrintable(seed));
    }
    Mutator mutator(corpus);
    for (int i = 0; i < iterations; ++i) {
        const QByteArray input = i < int(corpus.size()) ? corpus[std::size_t(i)] : mutator.next();
        if (reader == u"csv")
            ReadCsv(input);
        else
            ReadTree(input);
        if (QTest::currentTestFailed()) {
            qWarning("failing input %d (base64): %s", i, input.toBase64().constData());
            return;
        }
    }
}

QTEST_GUILESS_MAIN(TestReaderMutations)
#include "tst_readermutations.moc"
