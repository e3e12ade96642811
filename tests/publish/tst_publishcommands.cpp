// velmora-cli's publish commands as a user runs them, against pyftpdlib on 127.0.0.1.

#include "core/files.h"
#include "support/testservers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

// Each test runs the built CLI as a separate process against a fresh workspace folder and, where
// needed, a local FTP test server. Outcomes are judged from the exit code, the printed text and
// the files left on disk.
class TestPublishCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs init before every test, so each test gets a new, empty workspace. Assigning the new
    // unique_ptr deletes the previous temporary folder.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void settingsThenPublish();
    void aKilledPublishIsRepairedByTheNextOne();
    void aDeletedShopTakesItsPasswordAlong();

private:
    // Exit code and decoded output of one CLI run. A status of -1 marks a run that did not finish
    // within a minute.
    struct Result
    {
        int status;
        QString out;
        QString err;
    };
    // No session bus: the password must take the workspace file, never a developer's real keyring.
    static QProcessEnvironment WithoutKeyring()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return environment;
    }
    // Prepends --workspace with the current test's folder and writes input to standard input.
    // Closing the write channel lets a reader waiting for a password line see the end of input.
    // Waits up to 60 seconds.
    Result cli(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.setProcessEnvironment(WithoutKeyring());
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      QStringList{QStringLiteral("--workspace"), m_dir->path()} + arguments);
        process.write(input);
        process.closeWriteChannel();
        // On timeout this returns status -1 with empty output, which fails every comparison
        // against 0.
        if (!process.waitForFinished(60000))
            return {-1, {}, {}};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    /// Publish settings that reach `server`, with its password.
    int settingsFor(const velmora::test::FtpTestServer& server, const QString& onlyChanged)
    {
        // Stores host, port, user, the remote folder teestube and the web address of the given
        // server. The password goes through stdin, followed by a newline. Only the exit status is
        // returned, and onlyChanged is passed through as given ("yes" or "no" in these tests).
        return cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
                    QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                    QString::number(server.ftpPort()), QStringLiteral("--user"), server.user(),
                    QStringLiteral("--password-stdin"), QStringLiteral("--remote-dir"),
                    QStringLiteral("teestube"), QStringLiteral("--web-address"),
                    server.webAddress() + QStringLiteral("teestube"), QStringLiteral("--only-changed"),
                    onlyChanged},
                   server.password().toUtf8() + '\n')
            .status;
    }
    /// The stored passwords file as text.
    QString passwordFile() const
    {
        // The workspace-wide password file that several tests inspect or overwrite.
        return velmora::ReadTextFile(m_dir->filePath(QStringLiteral("zugangsdaten.json")));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPublishCommands::settingsThenPublish()
{
    QTemporaryDir served;
    velmora::test::FtpTestServer server;
    QVERIFY(server.start(served.path(), {}));
    // The first shop created in a fresh workspace lives under shops/1, which the paths below rely
    // on.
    QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Teestube")}).status, 0);

    const QString secret = QStringLiteral("Sehr geheim 7");
    // --stale delete is set here so that the later listing can be checked for "Veraltete Seiten:
    // delete".
    Result r = cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
                    QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                    QString::number(server.ftpPort()), QStringLiteral("--user"), server.user(),
                    QStringLiteral("--password-stdin"), QStringLiteral("--remote-dir"),
                    QStringLiteral("teestube"), QStringLiteral("--web-address"),
                    server.webAddress() + QStringLiteral("teestube"), QStringLiteral("--stale"),
                    QStringLiteral("delete"), QStringLiteral("--only-changed"), QStringLiteral("yes")},
                   server.password().toUtf8() + '\n');
    QCOMPARE(r.status, 0);
    // Called with only --shop, the command prints the stored settings. The password must show as
    // stored, but its text must never appear.
    r = cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), QStringLiteral("Teestube")});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("Passwort: gespeichert\n")), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("Veraltete Seiten: delete\n")));
    QVERIFY(!r.out.contains(server.password()));

    // The password is kept in the workspace file, readable by its owner only, and nowhere in the shop.
    const QString shopFolder = m_dir->filePath(QStringLiteral("shops/1"));
    QFile passwords(m_dir->filePath(QStringLiteral("zugangsdaten.json")));
    // With the current user's bits masked out, only owner read and write may remain, so group and
    // others get no access.
    QCOMPARE(passwords.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QFile database(shopFolder + QStringLiteral("/db/shop.sqlite"));
    QVERIFY(database.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the SQLite file, so the password must not appear there as plain
    // UTF-8 anywhere.
    QVERIFY(!database.readAll().contains(server.password().toUtf8()));

    // Two pages, one of them in a subfolder, give the count of 2 expected from the first publish.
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
    // the demo's legal gaps are listed before every publication; --yes publishes all the same
    r = cli({QStringLiteral("publish"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
             QStringLiteral("--yes")});
    // The second run finds nothing changed, since only-changed was set to yes, so 0 of the 2 files
    // are transferred.
    QVERIFY2(r.out.contains(QStringLiteral("0 von 2 Dateien übertragen")), qPrintable(r.out + r.err));
}

void TestPublishCommands::aKilledPublishIsRepairedByTheNextOne()
{
    QTemporaryDir served;
    const QString remote = served.filePath(QStringLiteral("teestube"));
    velmora::test::FtpTestServer server;
    QVERIFY(server.start(served.path(), {}));
    QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Teestube")}).status, 0);
    const QString exportFolder = m_dir->filePath(QStringLiteral("shops/1/export"));
    // Three pictures of 256 KiB each, filled with seeded random bytes. They take long enough over
    // the slowed link to be caught halfway.
    constexpr int PictureSize = 256 * 1024;
    QRandomGenerator random(11);
    for (int i = 0; i < 3; ++i) {
        QByteArray bytes(PictureSize, Qt::Uninitialized);
        // fillRange writes PictureSize / 4 32-bit values, which fills all 262144 bytes.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), PictureSize / 4);
        velmora::ForceFolders(exportFolder + QStringLiteral("/bilder"));
        velmora::WriteBinaryFile(exportFolder + QStringLiteral("/bilder/foto%1.jpg").arg(i), bytes);
    }
    velmora::WriteTextFile(exportFolder + QStringLiteral("/index.html"), QStringLiteral("<p>Willkommen</p>"));
    // With only-changed set to no, this first publish sends everything to the server running at
    // normal speed.
    QCOMPARE(settingsFor(server, QStringLiteral("no")), 0);
    Result r = cli({QStringLiteral("publish"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
                    QStringLiteral("--yes")});
    QVERIFY2(r.status == 0, qPrintable(r.err));

    // The whole export again over a slow line, and the program is killed while a picture is on its way.
    QVERIFY(server.start(served.path(), {QString(), 0, 0, 64 * 1024}));
    QCOMPARE(settingsFor(server, QStringLiteral("no")), 0);
    QProcess publish;
    publish.setProcessEnvironment(WithoutKeyring());
    publish.start(QStringLiteral(VELMORA_CLI_PATH),
                  {QStringLiteral("--workspace"), m_dir->path(), QStringLiteral("publish"),
                   QStringLiteral("--shop"), QStringLiteral("Teestube"), QStringLiteral("--yes")});
    QVERIFY(publish.waitForStarted());
    // True once a foto file in the remote bilder folder exists with a size above 0 but below the
    // full picture, that is, partly written. QDir::Hidden also lists files whose names start with
    // a dot.
    const auto pictureHalfSent = [&] {
        QDirIterator it(remote + QStringLiteral("/bilder"), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            it.next();
            const qint64 size = it.fileInfo().size();
            if (it.fileName().contains(QLatin1String("foto")) && size > 0 && size < PictureSize)
                return true;
        }
        return false;
    };
    QDeadlineTimer patience(60000);
    // Polls every 10 ms and stops if the process ends or 60 seconds pass. The check right after
    // the loop fails the test in both of those cases.
    while (!pictureHalfSent() && publish.state() == QProcess::Running && !patience.hasExpired())
        QThread::msleep(10);
    QVERIFY2(pictureHalfSent(), "no picture was on its way");
    // kill ends the CLI without a chance to clean up, so the partial picture stays on the server.
    publish.kill();
    QVERIFY(publish.waitForFinished());

    // Sending only what changed puts right what the kill left.
    QVERIFY(server.start(served.path(), {}));
    // Back on a normal server with only-changed set to yes, the next publish must notice the
    // partial picture and send it again.
    QCOMPARE(settingsFor(server, QStringLiteral("yes")), 0);
    r = cli({QStringLiteral("publish"), QStringLiteral("--shop"), QStringLiteral("Teestube"),
             QStringLiteral("--yes")});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // An empty result from TreeDifference means the export folder and the remote folder match.
    QCOMPARE(velmora::test::TreeDifference(exportFolder, remote), QString());
}

void TestPublishCommands::aDeletedShopTakesItsPasswordAlong()
{
    // Sets only the password. The exit status is compared to 0, so the command must accept it
    // without host or other settings.
    const auto storePassword = [&](const QString& shop, const QByteArray& password) {
        return cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), shop,
                    QStringLiteral("--password-stdin")},
                   password + '\n')
            .status;
    };
    // The printed settings of a shop, which include the Passwort line checked against stored and
    // none.
    const auto passwordShown = [&](const QString& shop) {
        return cli({QStringLiteral("publish-settings"), QStringLiteral("--shop"), shop}).out;
    };
    const QString stored = QStringLiteral("Passwort: gespeichert\n");
    const QString none = QStringLiteral("Passwort: keines\n");

    QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Alt")}).status, 0);
    QCOMPARE(storePassword(QStringLiteral("Alt"), "Geheimnis-Alt"), 0);
    QVERIFY(passwordShown(QStringLiteral("Alt")).contains(stored));
    QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("delete"), QStringLiteral("Alt"),
                  QStringLiteral("--yes")})
                 .status,
             0);
    // Deleting the shop must also remove its password from the workspace file.
    QVERIFY2(!passwordFile().contains(QStringLiteral("Geheimnis-Alt")), qPrintable(passwordFile()));

    // The next shop takes the freed number, but no password; not even one an older version left under it.
    velmora::WriteTextFile(m_dir->filePath(QStringLiteral("zugangsdaten.json")),
                           QStringLiteral("{\"1\": \"Geheimnis-Vorgaenger\"}"));
    QCOMPARE(cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Neu")}).status, 0);
    // The new shop reuses folder shops/1, the one the deleted shop Alt had.
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("shops/1/db"))));
    // The planted entry under "1" must not count as Neu's password.
    QVERIFY(passwordShown(QStringLiteral("Neu")).contains(none));

    // A shop from before the ids keeps its password, which moves to the shop's id on first use.
    velmora::WriteTextFile(m_dir->filePath(QStringLiteral("shops/1/shop.ini")), QString());
    // Emptying shop.ini makes Neu a shop from before the ids, as the comment above describes. Its
    // password is then found, and the "1" key leaves the file while the password text stays, moved
    // to the shop's id.
    QVERIFY(passwordShown(QStringLiteral("Neu")).contains(stored));
    QVERIFY(!passwordFile().contains(QStringLiteral("\"1\"")));
    QVERIFY(passwordFile().contains(QStringLiteral("Geheimnis-Vorgaenger")));
}

QTEST_GUILESS_MAIN(TestPublishCommands)
#include "tst_publishcommands.moc"
