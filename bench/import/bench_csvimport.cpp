// Imports 100,000 products of eight fields from one CSV file into an empty shop and, for scale, loads the
// same file with the sqlite3 command-line tool's .import into a fresh table. Prints the median of both.

#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"
#include "design/shopsession.h"
#include "import/productimport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

constexpr int Rows = 100000;
constexpr int Runs = 3;

// Keeps the import from ever waiting for a person. Information messages are dropped and other
// messages go to stderr. Yes/no questions are printed and answered no, three-way questions get
// Cancel, and text requests are declined with nullopt.
class SilentPrompter final : public Prompter
{
public:
    void showMessage(MessageKind kind, const QString&, const QString& text) override
    {
        if (kind != MessageKind::Information)
            std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    bool askYesNo(const QString&, const QString& text, bool) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return false;
    }
    Answer askYesNoCancel(const QString&, const QString&, Answer) override { return Answer::Cancel; }
    std::optional<QString> askText(const QString&, const QString&, const QString&, int,
                                   const QString&) override
    {
        return std::nullopt;
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes a header line and then Rows lines. Fields 4 and 8 are quoted: one contains the separator
// ';' and the other has doubled quotes inside. The price comes from i % 1000 and i % 100, so i =
// 1234 gives "234,34". Every third row gets rate 7 and the others 19. Any write error exits with
// 1.
void WriteCsv(const QString& path)
{
    QByteArray text = "Artikelnummer;Bestellnummer;Bezeichnung;Untertitel;Hersteller;Preis;MwSt-Satz;"
                      "Kurzbeschreibung\r\n";
    // The reservation assumes about 120 bytes per line, so the buffer rarely has to grow while the
    // lines are appended.
    text.reserve(Rows * 120);
    for (int i = 1; i <= Rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "M-" + n + ";B-" + n + ";Messprodukt " + n + ";\"Größe " + QByteArray::number(i % 7) +
                "; Farbe grün\";Hersteller " + QByteArray::number(i % 50) + ';' +
                QByteArray::number(i % 1000) + ',' + QByteArray::number(i % 100) + ';' +
                (i % 3 == 0 ? "7" : "19") +
                ";\"Ein Produkt für die Messung, mit \"\"Anführungszeichen\"\".\"\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::exit(1);
}

// Creates a new shop named after the run for every run, so each import starts from an empty shop.
// Only reading the preview and importing are timed; creating the shop is not. An invalid shop, an
// import that does not complete or a count other than Rows exits with 1.
double OwnImport(ShopRegistry& registry, const QString& csv, int run)
{
    const ShopLocation shop = CreateShop(registry, QStringLiteral("Messung %1").arg(run), QString());
    if (!shop.isValid())
        std::exit(1);
    ShopSession session(shop);
    // Only the first eight import fields are used, one for each CSV column.
    const QList<ImportField> fields = LoadImportFields(ListsFolder()).mid(0, 8);
    const ImportSettings settings{u';', u'"', 2, false, false, false};
    SilentPrompter prompter;
    SilentProgress progress;

    QElapsedTimer timer;
    timer.start();
    const ImportPreview preview = ReadImportPreview(csv, fields, settings);
    const ImportResult result =
        ImportProducts(preview, settings, {session, ProgramFolder(), 0}, prompter, progress, true);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (result.outcome != ImportOutcome::Completed || result.statistics.imported != Rows)
        std::exit(1);
    return ms;
}

// The time includes starting the sqlite3 process. Each run writes its own new file (tool0.sqlite,
// tool1.sqlite and so on). The tool returns -1 if sqlite3 cannot start, has not finished within
// 120 s or exits with a non-zero code.
double ToolImport(const QString& csv, const QString& folder, int run)
{
    QProcess tool;
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral("sqlite3"), {folder + QStringLiteral("/tool%1.sqlite").arg(run)});
    if (!tool.waitForStarted())
        return -1;
    // The script goes in on standard input. Because the database is new, .import creates the
    // produkt table and takes the column names from the CSV header row.
    tool.write(QStringLiteral(".mode csv\n.separator ;\n.import '%1' produkt\n").arg(csv).toUtf8());
    // Closing the write channel ends sqlite3's input, so the tool quits after the script instead
    // of waiting for more commands.
    tool.closeWriteChannel();
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The workspace sits in a subfolder, and the CSV is written once beside it and read again by
    // every run.
    OpenShopWorkspace(dir.filePath(QStringLiteral("workspace")));
    ShopRegistry registry;
    const QString csv = dir.filePath(QStringLiteral("produkte.csv"));
    WriteCsv(csv);

    std::vector<double> own, tool;
    // Each run does one import of each kind, one after the other, so both kinds see much the same
    // machine load.
    for (int run = 0; run < Runs; ++run) {
        own.push_back(OwnImport(registry, csv, run));
        tool.push_back(ToolImport(csv, dir.path(), run));
    }
    std::printf("bench_csvimport: %d rows of 8 fields into an empty shop, median of %d runs\n", Rows, Runs);
    std::printf("  velmora import  %8.1f ms\n", Median(own));
    // The median is negative only when at least two of the three tool runs failed: {-1, -1, 5}
    // sorts to a middle value of -1.
    if (Median(tool) < 0) {
        std::printf("  sqlite3 .import not available (install package sqlite3)\n");
        return 0;
    }
    std::printf("  sqlite3 .import %8.1f ms\n", Median(tool));
    std::printf("  ratio           %8.2f\n", Median(own) / Median(tool));
    return 0;
}
