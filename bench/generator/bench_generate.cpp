// Generates a synthetic shop of N products (two price rows and a property each, twenty shared pictures, a
// detail page each, as a trader's shop has them) over many categories into a new export folder, then writes
// the same files plainly into another new folder: the write floor. Prints files, bytes, wall and processor
// time, both against the floor, and the peak memory, on one thread and on one per core.
//
//   bench_generate [N] [--threads T]
//
// N defaults to 10000. Without --threads the benchmark runs itself twice, with one thread and with one per
// core, each in a process of its own, as the peak memory is the process's.

#include "syntheticshop.h"

#include "core/files.h"
#include "core/prompter.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

void Prepare(ShopSession& session, int products)
{
    const QSqlDatabase db = session.database();
    QString error;
    if (!session.tree().LoadTree(session.shop().treeFile(), &error))
        qFatal("%s", qPrintable(error));
    CategoryTree& tree = session.tree();
    const int categories = std::max(10, products / 100);
    std::vector<CategoryNode*> groups;
    for (int g = 0; g < 10; ++g)
        groups.push_back(
            tree.addCategory(tree.categoriesNode(), QStringLiteral("Gruppe %1").arg(g), 900 + g));
    for (int c = 0; c < categories; ++c) {
        CategoryNode* node =
            tree.addCategory(groups[c % 10], QStringLiteral("Kategorie %1").arg(c), 1000 + c);
        tree.setNodeColumn(node, NodeColumn::Subtitle, QStringLiteral("Untertitel %1").arg(c));
    }
    ForceFolders(session.shop().imagesFolder());
    for (int p = 0; p < 20; ++p) {
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(p * 18, 200, 200));
        picture.save(session.shop().imagesFolder() + QStringLiteral("/bild%1.png").arg(p));
    }
    Transaction transaction(db);
    RunStatement(
        db, QStringLiteral("update link set Name=?, EMail=? where kennung=?"),
        {QStringLiteral("https://shop.example/kontakt.php"), QStringLiteral("info@shop.example"), 1});
    RunStatement(
        db, QStringLiteral("update shop set Bestellung_Action=?, Email_Bestellung=?"),
        {QStringLiteral("https://shop.example/bestellung.php"), QStringLiteral("info@shop.example")});
    RunStatement(db, QStringLiteral("update zuordnung set Kategorie_Id = 1000 + (Produkt_Id % ?)"),
                 {categories});
    RunStatement(
        db,
        QStringLiteral("update produkt set Abbildung = 'bild' || (id % 20) || '.png', Sichtbar_Detail=?, "
                       "Detailbeschreibung=?, Besonderheiten=?"),
        {true,
         QStringLiteral("Ein Produkt für die Messung, mit einer Beschreibung, wie sie auf der Seite eines "
                        "Produkts steht: woraus es ist, wofür es taugt, wie man es pflegt.\r\n"
                        "Dazu ein zweiter Absatz mit <b>Auszeichnung</b> & einem Zeichen mehr."),
         QStringLiteral("Robust\r\nLeicht\r\nIn drei Farben")});
    transaction.commit();
}

/// Processor time of the process so far: on a shared machine the wall time also counts other people's work.
qint64 CpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

/// Runs this benchmark again for each thread count and passes its output on.
int RunBoth(const QString& program, const QString& products)
{
    for (const char* threads : {"1", "0"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(program, {products, QStringLiteral("--threads"), QLatin1String(threads)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const qsizetype threadsAt = args.indexOf(QStringLiteral("--threads"));
    if (threadsAt < 0)
        return RunBoth(app.applicationFilePath(), args.value(0, QStringLiteral("10000")));
    const int threads = args.value(threadsAt + 1).toInt();
    args.remove(threadsAt, 2);
    const int products = args.value(0, QStringLiteral("10000")).toInt();
    bench::SyntheticShop shop(products);
    ShopSession session(shop.shop());
    Prepare(session, products);

    SilentProgress progress;
    GenerationOptions options;
    options.threads = threads;
    QElapsedTimer timer;
    const qint64 cpuBefore = CpuMilliseconds();
    timer.start();
    const GenerationResult result = GenerateShop(session, progress, options);
    const qint64 generate = timer.elapsed();
    const qint64 cpu = CpuMilliseconds() - cpuBefore;
    // before the write floor below reads every file into memory
    const long generatePeak = PeakMegabytes();
    if (!result.success) {
        std::fprintf(stderr, "Generierung fehlgeschlagen: %s\n", qPrintable(result.error));
        return 1;
    }

    // The same files, read into memory first, written plainly into a new folder.
    const QString exportFolder = session.shop().exportFolder();
    std::vector<std::pair<QString, QByteArray>> files;
    qint64 bytes = 0;
    for (const QString& file : result.files) {
        QFile in(exportFolder + u'/' + file);
        if (in.open(QIODevice::ReadOnly)) {
            files.emplace_back(file, in.readAll());
            bytes += files.back().second.size();
        }
    }
    QTemporaryDir floorDir;
    timer.restart();
    for (const auto& [name, data] : files) {
        const QString path = floorDir.path() + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
            return 2;
    }
    const qint64 floor = std::max<qint64>(1, timer.elapsed());
    std::printf("products %d  threads %d  files %lld  bytes %lld KB  wall %lld ms  cpu %lld ms  "
                "write floor %lld ms  wall/floor %.1f  peak %ld MB\n",
                products, options.threads > 0 ? options.threads : QThread::idealThreadCount(),
                static_cast<long long>(files.size()), static_cast<long long>(bytes / 1024),
                static_cast<long long>(generate), static_cast<long long>(cpu), static_cast<long long>(floor),
                static_cast<double>(generate) / static_cast<double>(floor), generatePeak);
    std::fflush(stdout);
    return 0;
}
