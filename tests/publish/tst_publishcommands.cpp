// velmora-cli's publish commands as a user runs them, against pyftpdlib on 127.0.0.1.

#include "core/files.h"
#include "support/testservers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestPublishCommands : public QObject
{
    Q_OBJECT

private slots:
    void settingsThenPublish();

private:
    struct Result
    {
        int status;
        QString out;
        QString err;
    };
    Result cli(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        // No session bus: the password must take the workspace file, never a developer's real keyring.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      QStringList{QStringLiteral("--workspace"), m_dir.path()} + arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            return {-1, {}, {}};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir m_dir;
};

void TestPublishCommands::settingsThenPublish()
{
    QTemporaryDir served;
    velmora::test::FtpTestServer server;
    QVERIFY(server.start(served.path(), {}));
    QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Teestube")}).status, 0);

    const QString secret = QStringLiteral("Sehr geheim 7");
    Result r = cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
                    QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                    QString::number(server.ftpPort()), QStringLiteral("--user"), server.user(),
                    QStringLiteral("--password-stdin"), QStringLiteral("--remote-dir"),
                    QStringLiteral("teestube"), QStringLiteral("--web-address"),
                    server.webAddress() + QStringLiteral("teestube"), QStringLiteral("--stale"),
                    QStringLiteral("delete"), QStringLiteral("--only-changed"), QStringLiteral("yes")},
                   server.password().toUtf8() + '\n');
    QCOMPARE(r.status, 0);
    r = cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), QStringLiteral("Teestube")});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Passwort: gespeichert\n")), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("Veraltete Seiten: delete\n")));
    QVERIFY(!r.out.contains(server.password()));

    // The password is kept in the workspace file, readable by its owner only, and nowhere in the shop.
    const QString shopFolder = m_dir.filePath(QStringLiteral("shops/1"));
    QFile passwords(m_dir.filePath(QStringLiteral("zugangsdaten.json")));
    QCOMPARE(passwords.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QFile database(shopFolder + QStringLiteral("/db/shop.sqlite"));
    QVERIFY(database.open(QIODevice::ReadOnly));
    QVERIFY(!database.readAll().contains(server.password().toUtf8()));

    QVERIFY(velmora::ForceFolders(shopFolder + QStringLiteral("/export/tee")));
    velmora::WriteTextFile(shopFolder + QStringLiteral("/export/index.html"),
                           QStringLiteral("<p>Willkommen</p>"));
    velmora::WriteTextFile(shopFolder + QStringLiteral("/export/tee/gruen.html"),
                           QStringLiteral("<p>Grüntee</p>"));
    r = cli({QStringLiteral("publish"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
             QStringLiteral("--yes")});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("2 von 2 Dateien übertragen")), qPrintable(r.out));
    QCOMPARE(velmora::ReadTextFile(served.filePath(QStringLiteral("teestube/tee/gruen.html"))),
             QStringLiteral("<p>Grüntee</p>"));
    r = cli({QStringLiteral("publish"), QStringLiteral("--shop"), QStringLiteral("Teestube")});
    QVERIFY2(r.out.contains(QStringLiteral("0 von 2 Dateien übertragen")), qPrintable(r.out + r.err));
}

QTEST_GUILESS_MAIN(TestPublishCommands)
#include "tst_publishcommands.moc"
