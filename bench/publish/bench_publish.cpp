// Publishes a synthetic 10,000-file export to pyftpdlib on 127.0.0.1: first the whole export, then, after a
// regeneration that only changed every page's creation date, a publish that sends nothing (median of runs).
// Argument: the most connections for the first publish (default 4).

#include "core/files.h"
#include "core/prompter.h"
#include "publish/publisher.h"
#include "support/testservers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velmora;

namespace {

constexpr int Pages = 7000;
constexpr int Pictures = 3000;
constexpr int Runs = 5;

/// Answers every question with yes and prints messages, so a failure is visible.
class BenchPrompter final : public Prompter
{
public:
    void showMessage(MessageKind, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
    bool askYesNo(const QString&, const QString&, bool) override { return true; }
    Answer askYesNoCancel(const QString&, const QString&, Answer) override { return Answer::Yes; }
    std::optional<QString> askText(const QString&, const QString&, const QString& initial, int,
                                   const QString&) override
    {
        return initial;
    }
};

void WriteExport(const QString& folder, int day)
{
    const QByteArray body = QByteArray(1800, 'x');
    for (int i = 0; i < Pages; ++i) {
        const QString name = QStringLiteral("%1/p%2.html").arg(folder).arg(i);
        WriteBinaryFile(
            name, QStringLiteral("<html><head>\r\n<META NAME=\"creation-date\" CONTENT=\"2024-05-%1\">\r\n"
                                 "<title>Seite %2</title></head><body>")
                          .arg(day, 2, 10, QLatin1Char('0'))
                          .arg(i)
                          .toUtf8() +
                      body + "</body></html>");
    }
    ForceFolders(folder + QStringLiteral("/bilder"));
    for (int i = 0; i < Pictures; ++i)
        WriteBinaryFile(QStringLiteral("%1/bilder/b%2.gif").arg(folder).arg(i),
                        "GIF89a" + QByteArray(4000, char(i)));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int connections = argc > 1 ? QByteArray(argv[1]).toInt() : 4;
    QTemporaryDir dir;
    const QString exportFolder = dir.filePath(QStringLiteral("export"));
    const QString served = dir.filePath(QStringLiteral("server"));
    ForceFolders(exportFolder);
    ForceFolders(served + QStringLiteral("/shop"));
    WriteExport(exportFolder, 1);

    test::FtpTestServer server;
    if (!server.start(served, {}))
        return 1;
    PublishSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(server.ftpPort());
    settings.user = test::FtpTestServer::user();
    settings.remoteDir = QStringLiteral("shop");
    settings.shopUrl = server.webAddress() + QStringLiteral("shop");
    settings.onlyChanged = true;
    BenchPrompter prompter;
    SilentProgress progress;
    auto publish = [&](PublishReport& report) {
        QElapsedTimer timer;
        timer.start();
        Publisher publisher(settings, test::FtpTestServer::password(),
                            {exportFolder, dir.filePath(QStringLiteral("ftpexport"))}, TrustFiles(), prompter,
                            progress);
        publisher.setMaxConnections(connections);
        const bool ok = publisher.Publish();
        report = publisher.report();
        return ok ? double(timer.nsecsElapsed()) / 1e9 : -1.0;
    };

    PublishReport report;
    const double first = publish(report);
    std::printf("first publish:     %.2f s, %d of %d files sent\n", first, report.sent, report.files);
    if (first < 0)
        return 1;
    WriteExport(exportFolder, 2);
    std::vector<double> unchanged;
    for (int run = 0; run < Runs; ++run) {
        unchanged.push_back(publish(report));
        if (unchanged.back() < 0 || report.sent != 0)
            return 1;
    }
    std::printf("unchanged publish: %.2f s median of %d (min %.2f, max %.2f), %d files sent\n",
                Median(unchanged), Runs, *std::min_element(unchanged.begin(), unchanged.end()),
                *std::max_element(unchanged.begin(), unchanged.end()), report.sent);
    return 0;
}
