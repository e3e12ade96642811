/*
 * Starts a PreviewServer on a temporary export folder and fetches paths over a raw socket. Files
 * inside the folder must come back with their contents. A missing file and every route out of the
 * folder, whether by dots, encoded dots or a symbolic link, must answer 404. Each row builds its
 * own folder with a file beside it holding "geheim" and a link from inside to the folder's parent,
 * so any leak shows up as that word in a body.
 */
#include "core/files.h"
#include "generator/previewserver.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TestPreviewServer : public QObject
{
    Q_OBJECT

private slots:
    void servesTheFolderAndNothingOutsideIt_data();
    void servesTheFolderAndNothingOutsideIt();

private:
    /// The request goes out byte for byte as written, so no client tidies the path first.
    static std::pair<int, QByteArray> get(quint16 port, const QString& path)
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        // Waits up to 500 times 10 ms, about five seconds, for the connection. qWait keeps the
        // event loop running so the connect can complete.
        for (int i = 0; i < 500 && socket.state() != QAbstractSocket::ConnectedState; ++i)
            QTest::qWait(10);
        if (socket.state() != QAbstractSocket::ConnectedState)
            return {-1, QByteArray()};
        socket.write("GET " + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray response;
        const QDeadlineTimer deadline(10000);
        // The reply counts as complete once the header block has ended and, if a Content-Length is
        // given, that many body bytes follow the blank line. Without that header it is complete as
        // soon as the headers are in.
        const auto complete = [&response] {
            const qsizetype bodyAt = response.indexOf("\r\n\r\n");
            if (bodyAt < 0)
                return false;
            static const QRegularExpression length(QStringLiteral("content-length:\\s*(\\d+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = length.match(QString::fromLatin1(response.left(bodyAt)));
            return !m.hasMatch() || response.size() - bodyAt - 4 >= m.captured(1).toLongLong();
        };
        // The loop also ends when the server closes the connection or ten seconds pass. The
        // readAll after it collects whatever arrived last.
        while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState && !complete()) {
            QTest::qWait(10); // the server answers in this thread
            response += socket.readAll();
        }
        response += socket.readAll();
        // The status code follows "HTTP/1.1 " at bytes 9 to 11. An empty or truncated reply gives
        // 0 here.
        const int status = response.mid(9, 3).toInt();
        const qsizetype bodyAt = response.indexOf("\r\n\r\n");
        return {status, bodyAt < 0 ? QByteArray() : response.mid(bodyAt + 4)};
    }
};

void TestPreviewServer::servesTheFolderAndNothingOutsideIt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("the start page") << "/index.html" << 200 << QByteArray("<!DOCTYPE html>start");
    QTest::newRow("the folder itself gives the start page")
        << "/" << 200 << QByteArray("<!DOCTYPE html>start");
    QTest::newRow("a file in a sub-folder") << "/css/css_body.css" << 200 << QByteArray("body{}");
    QTest::newRow("a name with a blank, percent-encoded")
        << "/images/mein%20bild.txt" << 200 << QByteArray("bild");
    QTest::newRow("a missing page") << "/s12.html" << 404 << QByteArray();
    QTest::newRow("a way out with dots") << "/css/../../geheim.txt" << 404 << QByteArray();
    QTest::newRow("a way out with encoded dots") << "/%2e%2e/geheim.txt" << 404 << QByteArray();
    QTest::newRow("a way out through a link") << "/ausgang/geheim.txt" << 404 << QByteArray();
}

void TestPreviewServer::servesTheFolderAndNothingOutsideIt()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/css")) && QDir().mkpath(root + QStringLiteral("/images")));
    WriteTextFile(root + QStringLiteral("/index.html"), QStringLiteral("<!DOCTYPE html>start"));
    WriteTextFile(root + QStringLiteral("/css/css_body.css"), QStringLiteral("body{}"));
    WriteTextFile(root + QStringLiteral("/images/mein bild.txt"), QStringLiteral("bild"));
    WriteTextFile(dir.filePath(QStringLiteral("geheim.txt")), QStringLiteral("geheim"));
    // ausgang points at the temporary folder itself. /ausgang/geheim.txt therefore reaches the
    // outside file through a path whose text stays inside the export.
    QVERIFY(QFile::link(dir.path(), root + QStringLiteral("/ausgang")));

    PreviewServer server;
    QVERIFY(server.serve(root));
    const auto [gotStatus, gotBody] = get(server.port(), path);
    QCOMPARE(gotStatus, status);
    if (status == 200)
        QCOMPARE(gotBody, body);
    // This check runs for every row, so not even an error page may carry the outside file's
    // content.
    QVERIFY(!gotBody.contains("geheim"));
}

QTEST_GUILESS_MAIN(TestPreviewServer)
#include "tst_previewserver.moc"
