// Publishes a synthetic 10,000-file export (7,000 pages, 3,000 pictures) to pyftpdlib and to the system's
// sshd on 127.0.0.1, and in the same run mirrors the same tree to the same servers with lftp
// (`mirror -R --parallel=4`, temporary names as the upload uses them), so that the ratio holds however busy
// the machine is. Per protocol: the first publish into an empty folder and a publish that finds nothing to
// send, each the median of three runs.
// Arguments: [connections] (default 4), --load (one busy loop per core beside both), --ftp or --sftp (only
// that protocol).

#include "core/files.h"
#include "core/prompter.h"
#include "publish/publisher.h"
#include "support/testservers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace velmora;

namespace {

// Pages and Pictures add up to the 10,000 files described above.
constexpr int Pages = 7000;
constexpr int Pictures = 3000;
constexpr int Runs = 3;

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
        // Text requests are answered with the offered initial value.
        return initial;
    }
};

// Each page carries its creation date with a two-digit day. Writing the export again with another
// day changes every page's bytes but not its size, because "05-01" and "05-02" are the same
// length. The pictures depend only on i and come out byte for byte the same on every call.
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

// Returns the first three fields of /proc/loadavg, which are the 1, 5 and 15 minute averages, or
// "?" when the file cannot be read.
QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("?");
}

// Removes the folder and then creates it again, so afterwards it exists and is empty.
void EmptyFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    ForceFolders(folder);
}

/// Seconds that lftp took for `script`, or -1 when it failed.
double RunLftp(const QString& script)
{
    // lftp's output is forwarded to this process. A timeout, a crash or a non-zero exit code
    // counts as failure. The measured time includes starting the process.
    QProcess lftp;
    lftp.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer timer;
    timer.start();
    lftp.start(QStringLiteral("lftp"), {QStringLiteral("-c"), script});
    if (!lftp.waitForFinished(-1) || lftp.exitStatus() != QProcess::NormalExit || lftp.exitCode() != 0) {
        std::fprintf(stderr, "lftp failed: %s\n", qPrintable(lftp.errorString()));
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

/// Settings that publish into "shop" on a server on 127.0.0.1, sending only what changed.
PublishSettings LocalSettings(PublishProtocol protocol, quint16 port, const QString& user, const QString& web)
{
    PublishSettings settings;
    settings.protocol = protocol;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(port);
    settings.user = user;
    settings.remoteDir = QStringLiteral("shop");
    settings.shopUrl = web + QStringLiteral("shop");
    // With onlyChanged set, the second phase measures a publish that finds nothing new to send.
    settings.onlyChanged = true;
    return settings;
}

/// One protocol's way to reach the server, for both programs.
struct Target
{
    // The label is printed in front of each result line.
    const char* label;
    PublishSettings settings;
    QString password;
    TrustFiles trust;
    /// lftp's commands up to and including "open".
    QString lftpOpen;
};

// Runs both phases for one target and prints them. m_day counts the exports written so far, so
// that each regeneration writes a new creation day.
class Bench
{
public:
    Bench(QString exportFolder, QString served, QString mirror, int connections)
        : m_export(std::move(exportFolder)), m_served(std::move(served)), m_mirror(std::move(mirror)),
          m_connections(connections)
    {
    }

    bool run(const Target& target)
    {
        // The publisher's folder and lftp's folder lie side by side under the same served root, so
        // both go to the same server without touching each other's files.
        const QString velmoraFolder = m_served + u'/' + target.settings.remoteDir;
        const QString lftpFolder = m_served + QStringLiteral("/lftp");
        // mirror -R uploads the local export into the remote folder "lftp". It always uses four
        // parallel transfers, whatever m_connections is.
        const QString mirrorScript =
            target.lftpOpen + QStringLiteral("; mirror -R --parallel=4 %1 lftp").arg(m_export);
        std::vector<double> ours;
        std::vector<double> theirs;
        PublishReport report;
        for (int run = 0; run < Runs; ++run) {
            // Before each first-publish run, the server folder and the m_mirror folder handed to
            // the publisher are both removed.
            EmptyFolder(velmoraFolder);
            QDir(m_mirror).removeRecursively();
            ours.push_back(publish(target, report));
            // A run counts only if it succeeded and sent every file it counted.
            if (ours.back() < 0 || report.sent != report.files)
                return false;
            EmptyFolder(lftpFolder);
            theirs.push_back(RunLftp(mirrorScript));
            if (theirs.back() < 0)
                return false;
        }
        // Once the first-publish runs are done, the served tree must equal the export; any
        // difference ends the benchmark with false.
        const QString difference = test::TreeDifference(m_export, velmoraFolder);
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "server differs from the export: %s\n", qPrintable(difference));
            return false;
        }
        print(target.label, "first", ours, theirs, report);

        // A regeneration changes only every page's creation date: nothing needs to go up.
        WriteExport(m_export, ++m_day);
        ours.clear();
        theirs.clear();
        // Each of these runs must send nothing. The report printed afterwards is the one from the
        // last run.
        for (int run = 0; run < Runs; ++run) {
            ours.push_back(publish(target, report));
            if (ours.back() < 0 || report.sent != 0)
                return false;
        }
        // lftp compares sizes and times, so it first takes the regenerated pages; then it finds nothing.
        if (RunLftp(mirrorScript) < 0)
            return false;
        // The untimed lftp run above already took the changed pages, so these runs time only the
        // comparison.
        for (int run = 0; run < Runs; ++run) {
            theirs.push_back(RunLftp(mirrorScript));
            if (theirs.back() < 0)
                return false;
        }
        print(target.label, "unchanged", ours, theirs, report);
        return true;
    }

private:
    // The timer starts before the Publisher is built, so setting it up counts toward the time. The
    // report is copied even when the publish fails, and a failure returns -1.0.
    double publish(const Target& target, PublishReport& report)
    {
        BenchPrompter prompter;
        SilentProgress progress;
        QElapsedTimer timer;
        timer.start();
        Publisher publisher(target.settings, target.password, {m_export, m_mirror}, target.trust, prompter,
                            progress);
        publisher.setMaxConnections(m_connections);
        const bool ok = publisher.Publish();
        report = publisher.report();
        return ok ? double(timer.nsecsElapsed()) / 1e9 : -1.0;
    }

    // The ratio is the median of ours over the median of lftp's: for example, 12.0 s and 8.0 s
    // print 1.50. Each side's min..max range and the current load are printed with it.
    static void print(const char* label, const char* kind, const std::vector<double>& ours,
                      const std::vector<double>& theirs, const PublishReport& report)
    {
        const double mine = Median(ours);
        const double lftp = Median(theirs);
        std::printf("%-4s %-9s publish: Velmora %6.2f s (%d of %d sent)  lftp %6.2f s  ratio %.2f  "
                    "[Velmora %.2f..%.2f, lftp %.2f..%.2f; load %s]\n",
                    label, kind, mine, report.sent, report.files, lftp, mine / lftp,
                    *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()),
                    *std::min_element(theirs.begin(), theirs.end()),
                    *std::max_element(theirs.begin(), theirs.end()), qPrintable(LoadAverage()));
        // Flushing makes each line appear as soon as it is printed, even when stdout is a pipe.
        std::fflush(stdout);
    }

    QString m_export;
    QString m_served;
    QString m_mirror;
    int m_connections;
    // Starts at 1, matching the day of the export main writes first.
    int m_day = 1;
};

/// One busy shell loop per core, as a build beside the upload would keep them busy.
class Load
{
public:
    void start()
    {
        // hardware_concurrency may return 0, and the max with 1 still starts one loop in that
        // case.
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            auto& loop = m_loops.emplace_back(std::make_unique<QProcess>());
            loop->start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }
    // busy is a local in main, so this destructor also kills and waits for every loop when main
    // returns early with 1.
    ~Load()
    {
        for (auto& loop : m_loops) {
            loop->kill();
            loop->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_loops;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    int connections = 4;
    bool load = false;
    bool ftp = true;
    bool sftp = true;
    // --ftp turns off SFTP and --sftp turns off FTP, so giving both disables both. Any other
    // argument sets the connection count: a non-number parses to 0 and becomes 1 through the max,
    // and the last such argument wins.
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--load"))
            load = true;
        else if (argument == QLatin1String("--ftp"))
            sftp = false;
        else if (argument == QLatin1String("--sftp"))
            ftp = false;
        else
            connections = std::max(1, argument.toInt());
    }
    QTemporaryDir dir;
    const QString exportFolder = dir.filePath(QStringLiteral("export"));
    const QString served = dir.filePath(QStringLiteral("server"));
    ForceFolders(exportFolder);
    // The "shop" folder under the served root is created in advance; it is the folder
    // LocalSettings publishes into.
    ForceFolders(served + QStringLiteral("/shop"));
    WriteExport(exportFolder, 1);
    // The folder the publisher receives beside the export lives in the temporary folder as well.
    Bench bench(exportFolder, served, dir.filePath(QStringLiteral("ftpexport")), connections);

    Load busy;
    if (load)
        busy.start();
    std::printf("%d connections, %s; load before: %s\n", connections,
                load ? "one busy loop per core" : "no added load", qPrintable(LoadAverage()));

    // Each server lives only inside its own block, so the FTP server goes out of scope before the
    // SFTP server is started.
    if (ftp) {
        test::FtpTestServer server;
        if (!server.start(served, {}))
            return 1;
        // lftpOpen starts empty and is filled just below, because it needs the running server's
        // port.
        Target target{"FTP",
                      LocalSettings(PublishProtocol::Ftp, server.ftpPort(), test::FtpTestServer::user(),
                                    server.webAddress()),
                      test::FtpTestServer::password(),
                      TrustFiles(),
                      {}};
        // lftp uses plain FTP without TLS, uploads under temporary names and stops at the first
        // command that fails.
        target.lftpOpen = QStringLiteral("set ftp:ssl-allow no; set xfer:use-temp-file yes; "
                                         "set cmd:fail-exit yes; open -u %1,%2 -p %3 ftp://127.0.0.1")
                              .arg(test::FtpTestServer::user(), test::FtpTestServer::password())
                              .arg(server.ftpPort());
        if (!bench.run(target))
            return 1;
    }
    if (sftp) {
        test::SshTestServer server;
        const QString key = dir.filePath(QStringLiteral("ssh/id_ed25519"));
        const QString knownHosts = dir.filePath(QStringLiteral("ssh/known_hosts"));
        if (!server.start(served, key, knownHosts))
            return 1;
        // SFTP uses no password; trust rests on the generated key and the known_hosts file.
        Target target{"SFTP",
                      LocalSettings(PublishProtocol::Sftp, server.port(), test::SshTestServer::user(),
                                    server.webAddress()),
                      QString(),
                      TrustFiles{QString(), {knownHosts}, key},
                      {}};
        // ssh is lftp's connect program, with the same key and known_hosts file. Strict host
        // checking and batch mode make it fail instead of asking a question.
        target.lftpOpen =
            QStringLiteral("set sftp:connect-program \"ssh -a -x -i %1 -o UserKnownHostsFile=%2 "
                           "-o StrictHostKeyChecking=yes -o BatchMode=yes\"; set xfer:use-temp-file yes; "
                           "set cmd:fail-exit yes; open -u %3,unused -p %4 sftp://127.0.0.1")
                .arg(key, knownHosts, test::SshTestServer::user())
                .arg(server.port());
        if (!bench.run(target))
            return 1;
    }
    return 0;
}
