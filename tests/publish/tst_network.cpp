/*
 * Starts Python's http.server on a free loopback port, serving a temporary folder that holds one
 * text file, and waits until it accepts connections. It then checks DownloadToFile against that
 * server in three cases: a successful download, a missing page that leaves the target untouched,
 * and a file URL that is refused. initTestCase must run before downloadToFile, because it sets
 * m_port and starts the server. cleanupTestCase kills the server afterwards.
 */
#include "core/files.h"
#include "publish/network.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace velmora;

class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void downloadToFile();

private:
    QTemporaryDir m_served;
    QProcess m_server;
    quint16 m_port = 0;
};

void TestNetwork::initTestCase()
{
    // Port 0 asks the system for a free port. The probe reads that number and closes again, so the
    // Python server can bind the same port.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    m_port = probe.serverPort();
    probe.close();
    WriteTextFile(m_served.filePath(QStringLiteral("preise.txt")), QStringLiteral("Grüner Tee 4,90 €"));
    m_server.start(QStringLiteral("python3"),
                   {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_port),
                    QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                    m_served.path()});
    QVERIFY(m_server.waitForStarted());
    // The lambda runs again on every retry, until a connection succeeds or 10 seconds pass.
    // waitForStarted only shows that the process launched, not that it is listening yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            return socket.waitForConnected(200);
        }(),
        10000);
}

void TestNetwork::cleanupTestCase()
{
    // Waiting after the kill makes sure the server process has ended before the test object and
    // its served folder are destroyed.
    m_server.kill();
    m_server.waitForFinished();
}

void TestNetwork::downloadToFile()
{
    QTemporaryDir target;
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
    const QString file = target.filePath(QStringLiteral("preise.txt"));
    QVERIFY(EnsureOnline(base));
    QVERIFY(DownloadToFile(base + QStringLiteral("preise.txt"), file));
    QCOMPARE(ReadTextFile(file), QStringLiteral("Grüner Tee 4,90 €"));

    // A missing page writes nothing and leaves an earlier download alone.
    QString error;
    // The third argument receives the error text, which must be filled in when the download fails.
    QVERIFY(!DownloadToFile(base + QStringLiteral("fehlt.txt"), file, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadTextFile(file), QStringLiteral("Grüner Tee 4,90 €"));
    QVERIFY(!DownloadToFile(base + QStringLiteral("fehlt.txt"), target.filePath(QStringLiteral("neu.txt"))));
    QVERIFY(!QFile::exists(target.filePath(QStringLiteral("neu.txt"))));

    // Other protocols are refused, so a stored address cannot read local files.
    QVERIFY(!DownloadToFile(QUrl::fromLocalFile(m_served.filePath(QStringLiteral("preise.txt"))).toString(),
                            target.filePath(QStringLiteral("lokal.txt"))));
    QVERIFY(!QFile::exists(target.filePath(QStringLiteral("lokal.txt"))));
}

QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
