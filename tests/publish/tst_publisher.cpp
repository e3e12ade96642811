// Publishes a small export to real servers on 127.0.0.1: pyftpdlib (plain and TLS) and the system's sshd.

#include "core/files.h"
#include "publish/publisher.h"
#include "publish/uploadmirror.h"
#include "support/scriptedprompter.h"
#include "support/testservers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

// Registering both enums lets them be QTest data columns, so rows can carry a protocol and a stale
// action through addColumn and QFETCH.
Q_DECLARE_METATYPE(velmora::PublishProtocol)
Q_DECLARE_METATYPE(velmora::StaleAction)

namespace {

// %1 fills the CONTENT value of the creation-date META tag and %2 the body. Two pages made from
// the same %2 differ only in that date, which fileNeedsUpload and publishSendsOnlyWhatChanged
// expect not to trigger an upload.
const QString DatedPage =
    QStringLiteral("<html><head>\r\n<META NAME=\"creation-date\" "
                   "CONTENT=\"%1\">\r\n<title>Tee</title></head><body>%2</body></html>");

/// Requests cancel once the given number of files arrived.
class CancellingProgress final : public Progress
{
public:
    // `after` is the progress position from which cancel is asked for. With 2, as
    // cancelStopsBetweenFiles uses, that test expects exactly two files sent and mirrored.
    explicit CancellingProgress(int after) : m_after(after) {}
    void setStep(const QString&) override {}
    void setItem(const QString&) override {}
    void setMaximum(int) override {}
    // Every position at or past m_after calls requestCancel again, not just the first one.
    // Cancelling therefore does not depend on the publisher reporting that exact number.
    void setPosition(int position) override
    {
        if (position >= m_after)
            requestCancel();
    }

private:
    int m_after;
};

} // namespace

// Each test gets a fresh temporary tree from init. The two servers are members, so a test can stop
// and restart them with other options between publish calls.
class TestPublisher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileNeedsUpload_data();
    void fileNeedsUpload();
    void publishSendsOnlyWhatChanged_data();
    void publishSendsOnlyWhatChanged();
    void connectionCheckRefuses_data();
    void connectionCheckRefuses();
    void theReadBackDecidesWhetherTheWebAddressServesTheFolder_data();
    void theReadBackDecidesWhetherTheWebAddressServesTheFolder();
    void interruptedUploadIsCompletedNextTime();
    void aFileCutOffByTheServerIsSentAgain();
    void checkAllSendsWhatDiffersOnTheServer_data();
    void checkAllSendsWhatDiffersOnTheServer();
    void cancelStopsBetweenFiles();
    void cancelWhileSeveralConnectionsSendStopsThemAll();
    void aServerThatTakesTwoConnectionsGetsEverything();
    void replacementsReachAServerThatWillNotRenameOntoAFile();

private:
    // The export folder is what gets published, and ftpexport is the mirror of what was sent. The
    // test servers serve the server folder, and workspace holds the trust files: the ssh folder,
    // known_hosts and zertifikate.pem.
    QString exportFolder() const { return m_dir->filePath(QStringLiteral("export")); }
    QString mirrorFolder() const { return m_dir->filePath(QStringLiteral("ftpexport")); }
    QString serverRoot() const { return m_dir->filePath(QStringLiteral("server")); }
    QString workspace() const { return m_dir->filePath(QStringLiteral("workspace")); }
    // Callers pass lower-case relative paths. publishSendsOnlyWhatChanged looks for export file
    // bilder/Bild0.gif at bilder/bild0.gif under /shop.
    QString onServer(const QString& relative) const
    {
        return serverRoot() + QStringLiteral("/shop/") + relative;
    }
    // Missing parent folders are created first, so nested paths such as kategorie/k1.html can be
    // written into an empty export.
    void writeExport(const QString& relative, const QByteArray& content) const;
    // Writes three pages plus `pictures` GIFs, so the export holds pictures + 3 files, for example
    // 8 for makeExport(5). Each GIF ends in its own index, so no two have the same bytes.
    void makeExport(int pictures) const;
    /// Pictures of `size` bytes each that differ from each other.
    void addLargePictures(int count, int size) const;
    /// Settings that reach the plain FTP server as it runs now.
    PublishSettings plainFtpSettings() const;
    // Recursive count, cast to int so it compares directly with the int counters of PublishReport.
    int countFiles(const QString& folder) const { return int(ListFilesRecursive(folder).size()); }
    /// Starts the server for the protocol and returns settings that reach it, with the password.
    std::pair<PublishSettings, QString> startServer(PublishProtocol protocol, bool trusted);
    bool publish(const PublishSettings& settings, const QString& password, Prompter& prompter,
                 PublishReport* report = nullptr, Progress* progress = nullptr);

    // Held by pointer so init can swap in a new QTemporaryDir. The old one is destroyed by that
    // assignment, which removes the previous test's tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Starting or stopping either server changes what plainFtpSettings and startServer read, such
    // as the port, so settings must be built after each start.
    FtpTestServer m_ftp;
    SshTestServer m_ssh;
};

// The servers are stopped before m_dir is replaced, because they serve files from serverRoot
// inside the old tree, which the replacement deletes.
void TestPublisher::init()
{
    m_ftp.stop();
    m_ssh.stop();
    m_dir = std::make_unique<QTemporaryDir>();
    // Only server and workspace are created here. The export and mirror folders come into being
    // when a test writes to them, and /shop is left for each test to create or to have the
    // publisher offer to create.
    QDir().mkpath(serverRoot());
    QDir().mkpath(workspace());
}

void TestPublisher::writeExport(const QString& relative, const QByteArray& content) const
{
    const QString path = QDir(exportFolder()).filePath(relative);
    ForceFolders(QFileInfo(path).path());
    WriteBinaryFile(path, content);
}

void TestPublisher::makeExport(int pictures) const
{
    writeExport(QStringLiteral("index.html"),
                DatedPage.arg(QStringLiteral("2024-05-01"), QStringLiteral("Start")).toUtf8());
    writeExport(QStringLiteral("kategorie/k1.html"), "<p>Gr\xc3\xbcntee</p>");
    writeExport(QStringLiteral("kategorie/k2.html"), "<p>Schwarztee</p>");
    for (int i = 0; i < pictures; ++i)
        writeExport(QStringLiteral("bilder/Bild%1.gif").arg(i), "GIF89a" + QByteArray::number(i));
}

void TestPublisher::addLargePictures(int count, int size) const
{
    // Seed 7 makes the bytes the same on every run. The generator advances between pictures, so
    // Foto0, Foto1 and so on differ from each other.
    QRandomGenerator random(7);
    for (int i = 0; i < count; ++i) {
        QByteArray bytes(size, Qt::Uninitialized);
        // fillRange writes size / 4 32-bit words. For the 200 KiB pictures that is 51200 words,
        // covering all 204800 bytes.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        writeExport(QStringLiteral("bilder/Foto%1.jpg").arg(i), bytes);
    }
}

// The port is read from the running m_ftp at call time, so tests call this again after each
// restart. remoteDir is the absolute "/shop", unlike the relative "shop" that startServer uses.
PublishSettings TestPublisher::plainFtpSettings() const
{
    PublishSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(m_ftp.ftpPort());
    settings.user = FtpTestServer::user();
    settings.remoteDir = QStringLiteral("/shop");
    settings.shopUrl = m_ftp.webAddress() + QStringLiteral("shop/");
    settings.onlyChanged = true;
    return settings;
}

// If a server fails to start, the result is default settings with an empty server, which every
// caller checks with QVERIFY. SFTP gets an empty password and a key file in workspace/ssh, and
// only a trusted run also gets the known_hosts path.
std::pair<PublishSettings, QString> TestPublisher::startServer(PublishProtocol protocol, bool trusted)
{
    PublishSettings settings;
    settings.protocol = protocol;
    settings.server = QStringLiteral("127.0.0.1");
    settings.user = FtpTestServer::user();
    settings.remoteDir = QStringLiteral("shop");
    settings.onlyChanged = true;
    QString password = FtpTestServer::password();
    if (protocol == PublishProtocol::Sftp) {
        const QString ssh = QDir(workspace()).filePath(QStringLiteral("ssh/"));
        if (!m_ssh.start(serverRoot(), ssh + QStringLiteral("id_ed25519"),
                         trusted ? ssh + QStringLiteral("known_hosts") : QString()))
            return {};
        settings.port = QString::number(m_ssh.port());
        settings.user = SshTestServer::user();
        settings.shopUrl = m_ssh.webAddress() + QStringLiteral("shop");
        return {settings, QString()};
    }
    // An untrusted plain-FTP request still starts a TLS server. Its certificate is not copied into
    // the workspace, and connectionCheckRefuses expects that certificate to be refused.
    const bool tls = protocol == PublishProtocol::Ftps || !trusted;
    const QString tlsFolder = m_dir->filePath(QStringLiteral("tls"));
    QDir().mkpath(tlsFolder);
    if (!m_ftp.start(serverRoot(), {tls ? tlsFolder : QString(), 0}))
        return {};
    // Trust comes from placing cert.pem in the workspace as zertifikate.pem, because publish hands
    // the workspace to Publisher through DefaultTrustFiles.
    if (tls && trusted)
        QFile::copy(tlsFolder + QStringLiteral("/cert.pem"),
                    QDir(workspace()).filePath(QStringLiteral("zertifikate.pem")));
    settings.port = QString::number(m_ftp.ftpPort());
    settings.shopUrl = m_ftp.webAddress() + QStringLiteral("shop");
    return {settings, password};
}

// Runs one Publisher over the export and mirror folders, with trust files from the workspace. A
// SilentProgress stands in when the caller passes no progress.
bool TestPublisher::publish(const PublishSettings& settings, const QString& password, Prompter& prompter,
                            PublishReport* report, Progress* progress)
{
    SilentProgress silent;
    Publisher publisher(settings, password, {exportFolder(), mirrorFolder()}, DefaultTrustFiles(workspace()),
                        prompter, progress ? *progress : silent);
    const bool ok = publisher.Publish();
    // The report is copied even when Publish returned false. Tests read report.sent after
    // interrupted and cancelled runs.
    if (report)
        *report = publisher.report();
    return ok;
}

// An empty `sent` means no mirror copy exists, which is the never-sent row. Otherwise the mirror
// holds `sent` and the export holds `current`.
void TestPublisher::fileNeedsUpload_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<bool>("needed");

    const QByteArray page = DatedPage.arg(QStringLiteral("2024-05-01"), QStringLiteral("Tee")).toUtf8();
    QTest::newRow("a page that differs only in its creation date")
        << "a.html" << page << DatedPage.arg(QStringLiteral("2024-06-30"), QStringLiteral("Tee")).toUtf8()
        << false;
    QTest::newRow("a page whose text changed")
        << "a.html" << page << DatedPage.arg(QStringLiteral("2024-05-01"), QStringLiteral("Kaffee")).toUtf8()
        << true;
    // Removing the META line changes more than the date value, so the page must go up again.
    QTest::newRow("a page that lost its creation date")
        << "a.html" << page << QByteArray("<html><head>\r\n<title>Tee</title></head><body>Tee</body></html>")
        << true;
    // Both byte arrays are 7 bytes long, so this row shows that a size match alone is not enough
    // and the content decides.
    QTest::newRow("a picture of the same size with other bytes")
        << "a.gif" << QByteArray("GIF89a1") << QByteArray("GIF89a2") << true;
    QTest::newRow("an unchanged picture")
        << "a.gif" << QByteArray("GIF89a1") << QByteArray("GIF89a1") << false;
    QTest::newRow("a file never sent") << "a.gif" << QByteArray() << QByteArray("GIF89a1") << true;
}

void TestPublisher::fileNeedsUpload()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, current);
    QFETCH(bool, needed);
    writeExport(name, current);
    // Only a non-empty `sent` gets a mirror file. This produces the "a file never sent" case where
    // the mirror lacks the name entirely.
    if (!sent.isEmpty()) {
        ForceFolders(mirrorFolder());
        WriteBinaryFile(QDir(mirrorFolder()).filePath(name), sent);
    }
    // FileNeedsUpload is given both roots and the full export path of the file.
    QCOMPARE(FileNeedsUpload(exportFolder(), mirrorFolder(), QDir(exportFolder()).filePath(name)), needed);
}

// 120 pictures give 123 files, enough for the first row to use several connections. The other rows
// use 3 pictures, 6 files.
void TestPublisher::publishSendsOnlyWhatChanged_data()
{
    QTest::addColumn<PublishProtocol>("protocol");
    QTest::addColumn<StaleAction>("staleAction");
    QTest::addColumn<int>("pictures");
    // The first row is large enough to be sent over several connections.
    QTest::newRow("plain FTP deleting stale pages") << PublishProtocol::Ftp << StaleAction::Delete << 120;
    QTest::newRow("FTPS with a trusted certificate replacing stale pages")
        << PublishProtocol::Ftps << StaleAction::Replace << 3;
    QTest::newRow("SFTP with a known host key deleting stale pages")
        << PublishProtocol::Sftp << StaleAction::Delete << 3;
}

void TestPublisher::publishSendsOnlyWhatChanged()
{
    QFETCH(PublishProtocol, protocol);
    QFETCH(StaleAction, staleAction);
    QFETCH(int, pictures);
    makeExport(pictures);
    // Trusted means the certificate or known_hosts file is in place, so the connection check
    // accepts the server.
    auto [settings, password] = startServer(protocol, true);
    QVERIFY(!settings.server.isEmpty());
    settings.staleAction = staleAction;
    settings.staleText = QStringLiteral("Diese Seite gibt es nicht mehr.");
    const int total = countFiles(exportFolder());

    // The missing root is offered for creation; everything is sent.
    ScriptedPrompter prompter;
    // /shop does not exist on the server yet. The scripted yes accepts the offer to create it,
    // which is the only prompt expected.
    prompter.answer(true);
    PublishReport report;
    QVERIFY2(publish(settings, password, prompter, &report), qPrintable(prompter.lastText()));
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral(
                                   "FTP-Verzeichnis '/shop/' nicht vorhanden!\r\rVerzeichnis erstellen?")});
    QCOMPARE(report.sent, total);
    for (const QString& file : ListFilesRecursive(exportFolder())) {
        const QString relative = QDir(exportFolder()).relativeFilePath(file);
        // The server is expected to hold each export file under its lower-cased relative path,
        // with the same bytes.
        QFile remote(onServer(relative.toLower()));
        QVERIFY2(remote.open(QIODevice::ReadOnly), qPrintable(relative));
        QFile local(file);
        QVERIFY(local.open(QIODevice::ReadOnly));
        QCOMPARE(remote.readAll(), local.readAll());
    }
    // Comparing the counts proves that nothing beyond the export, such as a connection test file,
    // stays in /shop.
    QCOMPARE(ListFilesRecursive(serverRoot() + QStringLiteral("/shop")).size(),
             total); // no test file left behind

    // Nothing changed, or only a page's creation date: nothing is sent.
    prompter.clear();
    // Only the creation date moves, from 2024-05-01 to 2024-07-01, so the next run must send
    // nothing.
    writeExport(QStringLiteral("index.html"),
                DatedPage.arg(QStringLiteral("2024-07-01"), QStringLiteral("Start")).toUtf8());
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.sent, 0);

    // One changed file is the only one sent.
    writeExport(QStringLiteral("kategorie/k1.html"), "<p>Gr\xc3\xbcntee, neu</p>");
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.sent, 1);
    QCOMPARE(ReadTextFile(onServer(QStringLiteral("kategorie/k1.html"))),
             QStringLiteral("<p>Grüntee, neu</p>"));

    // A page the export no longer has is dealt with on the server and forgotten by the mirror.
    QVERIFY(QFile::remove(QDir(exportFolder()).filePath(QStringLiteral("kategorie/k2.html"))));
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.sent, 0);
    if (staleAction == StaleAction::Delete) {
        QCOMPARE(report.deleted, 1);
        QVERIFY(!QFile::exists(onServer(QStringLiteral("kategorie/k2.html"))));
    } else {
        QCOMPARE(report.replaced, 1);
        // With Replace, the stale page keeps its place on the server and its content becomes
        // staleText.
        QCOMPARE(ReadTextFile(onServer(QStringLiteral("kategorie/k2.html"))), settings.staleText);
    }
    // The mirror entry must go, or the following run would deal with the page again. The next run
    // checks that by expecting deleted + replaced to be 0.
    QVERIFY(!QFile::exists(mirrorFolder() + QStringLiteral("/kategorie/k2.html")));
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.deleted + report.replaced, 0);
    QVERIFY(prompter.texts().isEmpty());
    // Replaced files went up under another name and were renamed onto the old ones: nothing else is left.
    if (staleAction == StaleAction::Delete)
        QCOMPARE(countFiles(serverRoot() + QStringLiteral("/shop")), countFiles(exportFolder()));
}

// Every row uses "shop" as webFolder, so the substitution in connectionCheckRefuses leaves shopUrl
// as it is.
void TestPublisher::connectionCheckRefuses_data()
{
    QTest::addColumn<PublishProtocol>("protocol");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("webFolder");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    QTest::newRow("a wrong password") << PublishProtocol::Ftp << true << "shop"
                                      << "falsch"
                                      << "Verbindungsversuch für Benutzer haendler fehlgeschlagen!";
    // Plain FTP, untrusted: startServer runs the server with TLS but leaves its certificate out of
    // the workspace.
    QTest::newRow("a certificate nobody vouches for")
        << PublishProtocol::Ftp << false << "shop" << FtpTestServer::password()
        << "Das Zertifikat des Servers 127.0.0.1 wird nicht anerkannt";
    // No password is needed because SFTP logs in with the key file. Untrusted means no known_hosts
    // path was handed to the server setup.
    QTest::newRow("an SSH host key in no known_hosts file")
        << PublishProtocol::Sftp << false << "shop" << QString() << "Der SSH-Server 127.0.0.1 ist unbekannt.";
}

void TestPublisher::connectionCheckRefuses()
{
    QFETCH(PublishProtocol, protocol);
    QFETCH(bool, trusted);
    QFETCH(QString, webFolder);
    QFETCH(QString, password);
    QFETCH(QString, message);
    makeExport(1);
    // /shop already exists, so no prompt offers to create it and the refusal is the single
    // expected prompt.
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/anders")));
    auto settings = startServer(protocol, trusted).first;
    QVERIFY(!settings.server.isEmpty());
    settings.shopUrl.replace(QRegularExpression(QStringLiteral("shop$")), webFolder);

    ScriptedPrompter prompter;
    PublishReport report;
    QVERIFY(!publish(settings, password, prompter, &report));
    QCOMPARE(prompter.records().size(), 1);
    QVERIFY2(prompter.lastText().startsWith(message), qPrintable(prompter.lastText()));
    QCOMPARE(report.sent, 0);
    // A refused connection must leave the server tree and the mirror without a single file, not
    // even a test file.
    QCOMPARE(countFiles(serverRoot()), 0);
    QCOMPARE(countFiles(mirrorFolder()), 0);
}

// Rows with status 0 force no status and rely on the address instead. "fehlt/" names a folder the
// web server lacks, and "closed" stands for a port nobody listens on. An empty address keeps
// plainFtpSettings' shopUrl.
void TestPublisher::theReadBackDecidesWhetherTheWebAddressServesTheFolder_data()
{
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("webAddress");
    QTest::addColumn<bool>("published");
    QTest::addColumn<QString>("message");

    // With 200 forced, the run must fail with the mismatch message and send nothing.
    QTest::newRow("a web address that shows another site refuses")
        << 200 << "" << false
        << "Internet-Adresse (HTTP) und entferntes Verzeichnis (FTP) stimmen nicht überein!";
    // A 404 for the folder is only a warning, so the run succeeds and every export file goes up.
    QTest::newRow("a folder the web server does not have only warns")
        << 0 << "fehlt/" << true << "Die Internet-Adresse %1 antwortet nicht (HTTP-Status 404)";
    QTest::newRow("a web server that fails only warns")
        << 503 << "" << true << "Die Internet-Adresse %1 antwortet nicht (HTTP-Status 503)";
    QTest::newRow("a web address where nobody listens only warns")
        << 0 << "closed" << true << "Die Internet-Adresse %1 antwortet nicht (";
}

void TestPublisher::theReadBackDecidesWhetherTheWebAddressServesTheFolder()
{
    QFETCH(int, httpStatus);
    QFETCH(QString, webAddress);
    QFETCH(bool, published);
    QFETCH(QString, message);
    makeExport(2);
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    FtpTestServer::Options options;
    options.httpStatus = httpStatus;
    QVERIFY(m_ftp.start(serverRoot(), options));
    PublishSettings settings = plainFtpSettings();
    if (webAddress == QLatin1String("closed")) {
        // a port that was free a moment ago: nobody answers there
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // The probe takes a free port from the system and closes it right away, so connecting to
        // that port is refused.
        settings.shopUrl = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
        probe.close();
    } else if (!webAddress.isEmpty()) {
        settings.shopUrl = m_ftp.webAddress() + webAddress;
    }

    ScriptedPrompter prompter;
    PublishReport report;
    QCOMPARE(publish(settings, FtpTestServer::password(), prompter, &report), published);
    QCOMPARE(prompter.records().size(), 1);
    // A %1 in the message is filled with the shopUrl this row used, including the probe port in
    // the "closed" row.
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(settings.shopUrl) : message;
    QVERIFY2(prompter.lastText().startsWith(expected), qPrintable(prompter.lastText()));
    // A refused run sends nothing. A run that only warns sends all files, and /shop then holds
    // exactly those.
    QCOMPARE(report.sent, published ? countFiles(exportFolder()) : 0);
    QCOMPARE(countFiles(serverRoot() + QStringLiteral("/shop")), report.sent);
}

void TestPublisher::interruptedUploadIsCompletedNextTime()
{
    makeExport(5);
    const int total = countFiles(exportFolder());
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    // The test file is the first stored file, so the server goes away after three files of the shop.
    QVERIFY(m_ftp.start(serverRoot(), {QString(), 4}));
    PublishSettings settings = plainFtpSettings();

    ScriptedPrompter prompter;
    PublishReport report;
    // The server drops the connection partway, so Publish returns false and the single prompt
    // reports the interruption.
    QVERIFY(!publish(settings, FtpTestServer::password(), prompter, &report));
    QCOMPARE(prompter.records().size(), 1);
    QVERIFY2(prompter.lastText().contains(QStringLiteral("Verbindung wurde unterbrochen")),
             qPrintable(prompter.lastText()));
    // Only what the server confirmed is in the mirror.
    const int arrived = countFiles(mirrorFolder());
    QCOMPARE(arrived, report.sent);
    // With 5 pictures the export holds 8 files. The run must have stored at least 2 of them but
    // not all.
    QVERIFY(arrived >= 2 && arrived < total);

    // The restarted server has no stop limit. Settings are built again because plainFtpSettings
    // reads the port from the running server.
    QVERIFY(m_ftp.start(serverRoot(), {}));
    settings = plainFtpSettings();
    prompter.clear();
    QVERIFY(publish(settings, FtpTestServer::password(), prompter, &report));
    // Only files the mirror lacks are sent, exactly 8 minus those that arrived before. This shows
    // the mirror records only confirmed files.
    QCOMPARE(report.sent, total - arrived);
    QCOMPARE(countFiles(serverRoot() + QStringLiteral("/shop")), total);
}

void TestPublisher::aFileCutOffByTheServerIsSentAgain()
{
    makeExport(2);
    // 200 KiB is 204800 bytes, so the cut after PictureSize + PictureSize / 2 falls at 307200
    // bytes.
    constexpr int PictureSize = 200 * 1024;
    addLargePictures(3, PictureSize);
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    QVERIFY(m_ftp.start(serverRoot(), {}));
    ScriptedPrompter prompter;
    QVERIFY2(publish(plainFtpSettings(), FtpTestServer::password(), prompter),
             qPrintable(prompter.lastText()));

    // Everything again, unchanged as it is, and the server goes away in the middle of the second picture.
    QVERIFY(m_ftp.start(serverRoot(), {QString(), 0, PictureSize + PictureSize / 2}));
    PublishSettings settings = plainFtpSettings();
    // With onlyChanged off, unchanged files are sent again. Without this the run would send
    // nothing and the server would never cut it off.
    settings.onlyChanged = false;
    PublishReport report;
    QVERIFY(!publish(settings, FtpTestServer::password(), prompter, &report));
    QVERIFY2(prompter.lastText().contains(QStringLiteral("Verbindung wurde unterbrochen")),
             qPrintable(prompter.lastText()));
    const int total = countFiles(exportFolder());
    QVERIFY(report.sent < total);
    // Whatever was cut off, the pages visitors see are still the whole old ones.
    const QString cutOff = TreeDifference(exportFolder(), serverRoot() + QStringLiteral("/shop"));
    // The only accepted difference is leftovers on the server, meaning every export file there
    // still has its full content.
    QVERIFY2(cutOff.startsWith(QStringLiteral("left over on the server: ")), qPrintable(cutOff));

    QVERIFY(m_ftp.start(serverRoot(), {}));
    prompter.clear();
    QVERIFY2(publish(plainFtpSettings(), FtpTestServer::password(), prompter, &report),
             qPrintable(prompter.lastText()));
    // The follow-up runs with onlyChanged on. It must send at least the file that was cut off and
    // leave the server tree equal to the export.
    QVERIFY(report.sent >= 1);
    QCOMPARE(TreeDifference(exportFolder(), serverRoot() + QStringLiteral("/shop")), QString());
}

void TestPublisher::checkAllSendsWhatDiffersOnTheServer_data()
{
    QTest::addColumn<PublishProtocol>("protocol");
    QTest::newRow("plain FTP") << PublishProtocol::Ftp;
    QTest::newRow("SFTP") << PublishProtocol::Sftp;
}

void TestPublisher::checkAllSendsWhatDiffersOnTheServer()
{
    QFETCH(PublishProtocol, protocol);
    makeExport(3);
    auto [settings, password] = startServer(protocol, true);
    QVERIFY(!settings.server.isEmpty());
    ScriptedPrompter prompter;
    prompter.answer(true);
    QVERIFY2(publish(settings, password, prompter), qPrintable(prompter.lastText()));

    // Changed behind the program's back: the copy of what was sent knows nothing of it.
    WriteBinaryFile(onServer(QStringLiteral("kategorie/k1.html")), QByteArray());
    // The server stores pictures lower-cased, so Bild1.gif from the export is bilder/bild1.gif
    // there.
    QVERIFY(QFile::remove(onServer(QStringLiteral("bilder/bild1.gif"))));
    prompter.clear();
    PublishReport report;
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.sent, 0);

    // checkAll compares against the server itself, so exactly the emptied page and the removed
    // picture go up: 2 files.
    settings.checkAll = true;
    QVERIFY2(publish(settings, password, prompter, &report), qPrintable(prompter.lastText()));
    QCOMPARE(report.sent, 2);
    QCOMPARE(TreeDifference(exportFolder(), serverRoot() + QStringLiteral("/shop")), QString());
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.sent, 0);
    QVERIFY(prompter.texts().isEmpty());
}

void TestPublisher::cancelStopsBetweenFiles()
{
    // 5 pictures make 8 files. The cancel at position 2 must stop the run with 6 unsent.
    makeExport(5);
    auto [settings, password] = startServer(PublishProtocol::Ftp, true);
    // The server serves serverRoot, so creating /shop after the start still means no prompt to
    // create it.
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    ScriptedPrompter prompter;
    CancellingProgress progress(2);
    PublishReport report;
    // A cancelled run returns false and shows no prompt. Only the 2 files sent before the stop are
    // counted and mirrored.
    QVERIFY(!publish(settings, password, prompter, &report, &progress));
    QVERIFY(prompter.texts().isEmpty());
    QCOMPARE(report.sent, 2);
    QCOMPARE(countFiles(mirrorFolder()), 2);
}

void TestPublisher::cancelWhileSeveralConnectionsSendStopsThemAll()
{
    // 40 pictures make 43 files, enough for several connections to run at once.
    makeExport(40);
    const int total = countFiles(exportFolder());
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    QVERIFY(m_ftp.start(serverRoot(), {}));
    ScriptedPrompter prompter;
    // Past the files the checked connection sends alone: four connections are on their way.
    CancellingProgress progress(8);
    PublishReport report;
    QVERIFY(!publish(plainFtpSettings(), FtpTestServer::password(), prompter, &report, &progress));
    QVERIFY(prompter.texts().isEmpty());
    // Cancel is asked for at position 8, so at least 8 files are in, and fewer than 43 proves the
    // run stopped early.
    QVERIFY2(report.sent >= 8 && report.sent < total, qPrintable(QString::number(report.sent)));
    // The mirror holds exactly the counted files, so files that were half-sent at the cancel are
    // not recorded.
    QCOMPARE(countFiles(mirrorFolder()), report.sent);

    // What the cancel cut off, half-sent files included, goes with the next publication.
    const int before = report.sent;
    QVERIFY2(publish(plainFtpSettings(), FtpTestServer::password(), prompter, &report),
             qPrintable(prompter.lastText()));
    // The next run sends exactly the 43 minus `before` files the mirror lacks and leaves the
    // server equal to the export.
    QCOMPARE(report.sent, total - before);
    QCOMPARE(TreeDifference(exportFolder(), serverRoot() + QStringLiteral("/shop")), QString());
}

void TestPublisher::aServerThatTakesTwoConnectionsGetsEverything()
{
    makeExport(40);
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    FtpTestServer::Options options;
    // The server takes only two connections at a time. All 43 files must still arrive, and the
    // mirror must record each of them.
    options.maxConnections = 2;
    QVERIFY(m_ftp.start(serverRoot(), options));
    ScriptedPrompter prompter;
    PublishReport report;
    QVERIFY2(publish(plainFtpSettings(), FtpTestServer::password(), prompter, &report),
             qPrintable(prompter.lastText()));
    QCOMPARE(report.sent, countFiles(exportFolder()));
    QCOMPARE(TreeDifference(exportFolder(), serverRoot() + QStringLiteral("/shop")), QString());
    QCOMPARE(countFiles(mirrorFolder()), report.sent);
}

void TestPublisher::replacementsReachAServerThatWillNotRenameOntoAFile()
{
    // OpenSSH's SFTP server renames onto no existing file: the session finds out with the first replacement
    // while several connections are on their way, and replaces the rest by removing the old file first.
    makeExport(40);
    QVERIFY(QDir().mkpath(serverRoot() + QStringLiteral("/shop")));
    auto [settings, password] = startServer(PublishProtocol::Sftp, true);
    QVERIFY(!settings.server.isEmpty());
    ScriptedPrompter prompter;
    QVERIFY2(publish(settings, password, prompter), qPrintable(prompter.lastText()));

    // Two new files come first and go alone, renamed as usual; every picture after them replaces one.
    writeExport(QStringLiteral("a1.html"), "<p>Neu</p>");
    writeExport(QStringLiteral("a2.html"), "<p>Auch neu</p>");
    // Rewriting all 40 pictures with new content makes each one replace an existing file on the
    // server.
    for (int i = 0; i < 40; ++i)
        writeExport(QStringLiteral("bilder/Bild%1.gif").arg(i), "GIF89a neu " + QByteArray::number(i));
    PublishReport report;
    QVERIFY2(publish(settings, password, prompter, &report), qPrintable(prompter.lastText()));
    // 42 is the 2 new pages plus the 40 replaced pictures.
    QCOMPARE(report.sent, 42);
    QCOMPARE(TreeDifference(exportFolder(), serverRoot() + QStringLiteral("/shop")), QString());
    // A repeat run must find nothing left to send and raise no prompt.
    QVERIFY(publish(settings, password, prompter, &report));
    QCOMPARE(report.sent, 0);
    QVERIFY(prompter.texts().isEmpty());
}

// The test class is declared in this .cpp with Q_OBJECT, so its generated moc file must be
// included here.
QTEST_GUILESS_MAIN(TestPublisher)
#include "tst_publisher.moc"
