// Runs the two programs as a user would: velmora-cli's shop commands and the desktop program's single
// instance.

#include "core/stringlistcrypt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {
/// The demo shop stands first in every shop list.
const QString DemoLine = QStringLiteral("0\tDemoShop\tDemo\n");
} // namespace

// Runs velmora-cli and, where VELMORA_APP_PATH is defined, the desktop program as separate
// processes, checking exit codes and both output streams. QtTest runs the slots in declaration
// order, and the tests that call cli() with its default share one workspace.
class TestPrograms : public QObject
{
    Q_OBJECT

private slots:
    void shopCommands();
    // The _data slot supplies named rows; QtTest runs the next slot once per row with QFETCH
    // reading its columns.
    void callsAnswerWithTheirExitCodeAndStream_data();
    void callsAnswerWithTheirExitCodeAndStream();
    void versionsAndShopListForScripts();
    void aNewShopIsPreviewedAtOnceAndGapsStopAPublication();
    void concurrentCreatesAndRenameLoseNothing();
    void damagedRegistryAndOrphanedShops();
    void brokenShopFilesAreReportedOnceInGerman();
    void aSecondStartOnTheSameWorkspaceBringsTheFirstForward();

private:
    // One finished run; status -1 marks a run that did not end within 30 seconds, with both
    // streams left empty.
    struct Result
    {
        int status;
        QString out;
        QString err;
    };
    /// Runs velmora-cli in the test's workspace, or with the arguments alone.
    Result cli(const QStringList& arguments, bool inTestWorkspace = true)
    {
        // Both channels are read only after the process ends; QProcess keeps them apart, so stdout
        // and stderr can be checked separately.
        QProcess process;
        process.start(QStringLiteral(VELMORA_CLI_PATH),
                      inTestWorkspace ? QStringList{QStringLiteral("--workspace"), m_dir.path()} + arguments
                                      : arguments);
        // On a timeout the QProcess destructor ends the still running process when the function
        // returns.
        if (!process.waitForFinished(30000))
            return {-1, {}, {}};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Starts without waiting and without adding --workspace, so several processes can run at once;
    // the caller owns the process and must wait for it.
    static std::unique_ptr<QProcess> start(const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(VELMORA_CLI_PATH), arguments);
        return process;
    }

    // Created once for the test object, so every test using cli() with its default sees the same
    // workspace and the shops earlier tests left in it.
    QTemporaryDir m_dir;
};

void TestPrograms::shopCommands()
{
    // Umlauts, an ampersand, spaces and parentheses must survive the registry and the list
    // unchanged.
    const QString name = QStringLiteral("Müller & Söhne (2)");
    Result r = cli({QStringLiteral("shop"), QStringLiteral("create"), name});
    QCOMPARE(r.status, 0);
    r = cli({QStringLiteral("shops"), QStringLiteral("list")});
    QCOMPARE(r.status, 0);
    // The demo shop is 0 and the first created shop gets 1; the columns are number, name and kind,
    // separated by tabs.
    QCOMPARE(r.out, DemoLine + QStringLiteral("1\t%1\tShop\n").arg(name));

    // The registry is exactly as long as its plain text and does not hold it readably.
    const QString registry = m_dir.filePath(QStringLiteral("dll/metafilter.dll"));
    QFile file(registry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The plain registry line is the number, ';', the name and CRLF; its UTF-8 byte count is what
    // the stored file must match.
    const QByteArray plain = QStringLiteral("1;%1\r\n").arg(name).toUtf8();
    QCOMPARE(stored.size(), plain.size());
    // No byte 'M' may appear anywhere, a stricter check than looking for the whole name.
    QVERIFY(!stored.contains(name.toUtf8()) && !stored.contains("M"));
    // Applying Scramble to the file's bytes must give back the plain line exactly.
    QCOMPARE(velmora::StringListCrypt::Scramble(stored), plain);

    // ';' is refused, since the registry line separates number and name with it; the error names
    // both the rule and the character.
    r = cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("a;b")});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Shopname unzulässig!")) &&
                 r.err.contains(QStringLiteral("Zeichen ; ist unzulässig")),
             qPrintable(r.err));

    // Names collide without regard to case: DEMOSHOP matches DemoShop.
    r = cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("DEMOSHOP")});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("Shop 'DEMOSHOP' existiert bereits!")));

    // --from copies an existing shop; Kopie becomes shop 2.
    r = cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Kopie"),
             QStringLiteral("--from"), name});
    QCOMPARE(r.status, 0);
    // Renaming onto the first shop's name in other case is refused like a duplicate.
    r = cli({QStringLiteral("shop"), QStringLiteral("rename"), QStringLiteral("Kopie"),
             QStringLiteral("müller & söhne (2)")});
    QCOMPARE(r.status, 1);
    // The shop to rename is also found without regard to case: 'kopie' finds Kopie.
    r = cli({QStringLiteral("shop"), QStringLiteral("rename"), QStringLiteral("kopie"),
             QStringLiteral("Zweitladen")});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.contains(QStringLiteral("Shop erfolgreich in 'Zweitladen' umbenannt.")));

    // Deleting needs a confirmation; the folder goes at the next start.
    r = cli({QStringLiteral("shop"), QStringLiteral("delete"), QStringLiteral("Zweitladen")});
    QCOMPARE(r.status, 1);
    r = cli({QStringLiteral("--yes"), QStringLiteral("shop"), QStringLiteral("delete"),
             QStringLiteral("Zweitladen")});
    QCOMPARE(r.status, 0);
    // Right after the delete the folder of shop 2 is still on disk.
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("shops/2"))).exists());
    // Any later run counts as the next start: listing alone removes the folder, and Zweitladen is
    // gone from the list.
    r = cli({QStringLiteral("shops"), QStringLiteral("list")});
    QCOMPARE(r.out, DemoLine + QStringLiteral("1\t%1\tShop\n").arg(name));
    QVERIFY(!QDir(m_dir.filePath(QStringLiteral("shops/2"))).exists());
}

void TestPrograms::aNewShopIsPreviewedAtOnceAndGapsStopAPublication()
{
    // A shop made with --empty can be generated as a preview at once; the output names a /preview
    // location.
    Result r = cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Neuladen"),
                    QStringLiteral("--empty")});
    QCOMPARE(r.status, 0);
    r = cli({QStringLiteral("generate"), QStringLiteral("--shop"), QStringLiteral("Neuladen"),
             QStringLiteral("--preview")});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("/preview")), qPrintable(r.out));

    // A copy of DemoShop keeps its placeholder gaps, so publishing it is refused with exit code 1.
    r = cli({QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Teeladen"),
             QStringLiteral("--from"), QStringLiteral("DemoShop")});
    QCOMPARE(r.status, 0);
    r = cli({QStringLiteral("publish"), QStringLiteral("--shop"), QStringLiteral("Teeladen")});
    QCOMPARE(r.status, 1);
    // the list on stdout, the refusal as the last line on stderr
    QVERIFY2(r.out.startsWith(QStringLiteral("Bitte prüfen Sie vor der Veröffentlichung:\n")),
             qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("- Seite „Impressum“ enthält noch Lücken: "
                                           "[Vertretungsberechtigte Person – bitte ergänzen]")),
             qPrintable(r.out));
    QVERIFY(r.out.contains(
        QStringLiteral("„AGB“ enthält noch Lücken: [Name des Unternehmers – bitte ergänzen]")));
    // trimmed() drops the final newline, so last() is the refusal line rather than an empty
    // string.
    const QStringList errLines = r.err.trimmed().split(u'\n');
    QVERIFY2(errLines.last().startsWith(QStringLiteral("Nicht veröffentlicht: ")) &&
                 errLines.last().endsWith(QStringLiteral("(mit --yes trotzdem veröffentlichen).")),
             qPrintable(r.err));
}

// Exit code 0 for help and version, 2 for a wrong call with the usage text on stderr, 1 for a
// valid call that fails; an empty string means that stream must stay empty.
void TestPrograms::callsAnswerWithTheirExitCodeAndStream_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("onStdout");
    QTest::addColumn<QString>("onStderr");
    const QString usage = QStringLiteral("Aufruf: velmora-cli");
    const QString none;
    QTest::newRow("help asked for with --help")
        << QStringList{QStringLiteral("--help")} << 0 << usage << none;
    QTest::newRow("help asked for with -h") << QStringList{QStringLiteral("-h")} << 0 << usage << none;
    QTest::newRow("the version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringLiteral("velmora-cli ") << none;
    // Unknown commands, unknown options and bad option values all give exit code 2 and the usage
    // on stderr.
    QTest::newRow("an unknown command") << QStringList{QStringLiteral("bogus")} << 2 << none << usage;
    QTest::newRow("an unknown option")
        << QStringList{QStringLiteral("shops"), QStringLiteral("list"), QStringLiteral("--bogus")} << 2
        << none << usage;
    QTest::newRow("a bad option value") << QStringList{QStringLiteral("shops"), QStringLiteral("list"),
                                                       QStringLiteral("--format"), QStringLiteral("xml")}
                                        << 2 << none << usage;
    QTest::newRow("a bad protocol") << QStringList{QStringLiteral("publish-settings"),
                                                   QStringLiteral("--shop"), QStringLiteral("DemoShop"),
                                                   QStringLiteral("--protocol"), QStringLiteral("gopher")}
                                    << 2 << none << usage;
    // --yes after the shop name is accepted, and a missing shop gives exit code 1 rather than a
    // usage error.
    QTest::newRow("a missing shop") << QStringList{QStringLiteral("shop"), QStringLiteral("delete"),
                                                   QStringLiteral("Gibtsnicht"), QStringLiteral("--yes")}
                                    << 1 << none << QStringLiteral("Shop 'Gibtsnicht' nicht gefunden!");
    QTest::newRow("a missing shop to generate")
        << QStringList{QStringLiteral("generate"), QStringLiteral("--shop"), QStringLiteral("Gibtsnicht")}
        << 1 << none << QStringLiteral("Shop 'Gibtsnicht' nicht gefunden!");
}

void TestPrograms::callsAnswerWithTheirExitCodeAndStream()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, onStdout);
    QFETCH(QString, onStderr);
    // Runs in the shared test workspace, so the DemoShop named in the protocol row exists there.
    const Result r = cli(arguments);
    QCOMPARE(r.status, status);
    // What belongs on one stream never leaks onto the other.
    if (onStdout.isEmpty())
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    else
        QVERIFY2(r.out.startsWith(onStdout), qPrintable(r.out));
    if (onStderr.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(onStderr), qPrintable(r.err));
    // An error is one German line.
    if (status == 1)
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
}

void TestPrograms::versionsAndShopListForScripts()
{
    // The name may be velmora or velmora-cli, then three dotted numbers and one newline with
    // nothing after it.
    const QRegularExpression version(QStringLiteral("^velmora(-cli)? \\d+\\.\\d+\\.\\d+\n$"));
    // false: --version is called without any workspace.
    QVERIFY(version.match(cli({QStringLiteral("--version")}, false).out).hasMatch());
#ifdef VELMORA_APP_PATH
    // The desktop program answers without a display.
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM the run shows that --version needs no
    // window system.
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(VELMORA_APP_PATH), {QStringLiteral("--version")});
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitCode(), 0);
    const QString appVersion = QString::fromUtf8(app.readAllStandardOutput());
    QVERIFY2(version.match(appVersion).hasMatch(), qPrintable(appVersion));
#endif

    // A fresh workspace holds only the demo shop, so the JSON list must be exactly one object with
    // number, name and demo flag.
    QTemporaryDir fresh;
    QProcess process;
    process.start(QStringLiteral(VELMORA_CLI_PATH),
                  {QStringLiteral("--workspace"), fresh.path(), QStringLiteral("shops"),
                   QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QJsonParseError error;
    const QJsonDocument listed = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // QJsonArray compares by value, so key order in the output is free but any extra key or entry
    // fails.
    QCOMPARE(listed.array(), (QJsonArray{QJsonObject{{QStringLiteral("number"), 0},
                                                     {QStringLiteral("name"), QStringLiteral("DemoShop")},
                                                     {QStringLiteral("demo"), true}}}));
}

void TestPrograms::concurrentCreatesAndRenameLoseNothing()
{
    QTemporaryDir workspace;
    const QStringList base{QStringLiteral("--workspace"), workspace.path()};
    // Basis is created first and so gets number 1, which the rename must keep.
    QCOMPARE(
        cli(base + QStringList{QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Basis")},
            false)
            .status,
        0);

    // Twenty creations and a rename from another process, all at once.
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList names;
    // Twenty processes start without waiting, so their registry updates overlap with each other
    // and with the rename.
    for (int i = 1; i <= 20; ++i) {
        names << QStringLiteral("Laden %1").arg(i);
        processes.push_back(
            start(base + QStringList{QStringLiteral("shop"), QStringLiteral("create"), names.last()}));
    }
    auto rename = start(base + QStringList{QStringLiteral("shop"), QStringLiteral("rename"),
                                           QStringLiteral("Basis"), QStringLiteral("Umbenannt")});
    // The names differ, so nothing stands in the way of any of them.
    for (const auto& process : processes) {
        QVERIFY(process->waitForFinished(120000));
        // On failure the message is that process's stderr.
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QVERIFY(rename->waitForFinished(120000));
    QCOMPARE(rename->exitCode(), 0);

    QStringList lines;
    QVERIFY(velmora::StringListCrypt::Load(workspace.filePath(QStringLiteral("dll/metafilter.dll")), lines));
    // 21 lines: Basis, now renamed, plus the twenty new shops; the demo shop has no registry line.
    QCOMPARE(lines.size(), 21);
    // The renamed shop stays first, with its number unchanged.
    QCOMPARE(lines.first(), QStringLiteral("1;Umbenannt"));
    // Every shop has its own number and a folder with its database.
    QHash<QString, QString> numberOf;
    QSet<QString> numbers;
    for (const QString& line : std::as_const(lines)) {
        // Each line is number;name; section(';', 1) takes everything after the first ';' as the
        // name.
        const QString number = line.section(QLatin1Char(';'), 0, 0);
        numberOf.insert(line.section(QLatin1Char(';'), 1), number);
        numbers.insert(number);
        QVERIFY2(QFileInfo::exists(workspace.filePath(QStringLiteral("shops/%1/db/shop.sqlite").arg(number))),
                 qPrintable(line));
    }
    // As many distinct numbers as lines, so no number was given twice.
    QCOMPARE(numbers.size(), lines.size());
    for (const QString& name : std::as_const(names))
        QVERIFY2(numberOf.contains(name), qPrintable(name));
    // Nothing half built or orphaned is left in the shops folder.
    QCOMPARE(QDir(workspace.filePath(QStringLiteral("shops")))
                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
                 .size(),
             21);
}

void TestPrograms::damagedRegistryAndOrphanedShops()
{
    QTemporaryDir workspace;
    const QStringList base{QStringLiteral("--workspace"), workspace.path()};
    // Erster becomes shop 1 and Zweiter shop 2, each with a folder under shops.
    for (const QString& name : {QStringLiteral("Erster"), QStringLiteral("Zweiter")})
        QCOMPARE(
            cli(base + QStringList{QStringLiteral("shop"), QStringLiteral("create"), name}, false).status, 0);
    QFile registry(workspace.filePath(QStringLiteral("dll/metafilter.dll")));
    // Truncating leaves the registry file in place with zero bytes.
    QVERIFY(registry.open(QIODevice::WriteOnly | QIODevice::Truncate));
    registry.close();

    Result r = cli(base + QStringList{QStringLiteral("shops"), QStringLiteral("list")}, false);
    QCOMPARE(r.status, 0);
    // The list comes back with Erster only, and a warning on stderr says the list was restored;
    // shop 2 is not listed.
    QCOMPARE(r.out, DemoLine + QStringLiteral("1\tErster\tShop\n"));
    QVERIFY2(r.err.startsWith(QStringLiteral("Warnung: Die Shopliste")) &&
                 r.err.contains(QStringLiteral("wiederhergestellt")),
             qPrintable(r.err));

    r = cli(base + QStringList{QStringLiteral("shops"), QStringLiteral("orphaned")}, false);
    // orphaned prints each folder without a registry line as its number, a tab and its full path.
    QCOMPARE(r.out, QStringLiteral("2\t%1\n").arg(workspace.filePath(QStringLiteral("shops/2"))));
    // adopt takes the folder number and a new name for it.
    r = cli(base + QStringList{QStringLiteral("shops"), QStringLiteral("adopt"), QStringLiteral("2"),
                               QStringLiteral("Wieder da")},
            false);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QStringLiteral("Shop 'Wieder da' wieder aufgenommen.\n"));
    r = cli(base + QStringList{QStringLiteral("shops"), QStringLiteral("list")}, false);
    QCOMPARE(r.out, DemoLine + QStringLiteral("1\tErster\tShop\n2\tWieder da\tShop\n"));
    // With the registry complete again, no warning is written.
    QVERIFY(r.err.isEmpty());
}

void TestPrograms::brokenShopFilesAreReportedOnceInGerman()
{
    QTemporaryDir workspace;
    const QStringList base{QStringLiteral("--workspace"), workspace.path()};
    QCOMPARE(
        cli(base + QStringList{QStringLiteral("shop"), QStringLiteral("create"), QStringLiteral("Laden")},
            false)
            .status,
        0);
    // Overwrites a file below shops/1 with a JSON fragment cut off after its first key, so the
    // file exists but cannot be read.
    const auto spoil = [&workspace](const char* file) {
        QFile f(workspace.filePath(QStringLiteral("shops/1/") + QLatin1String(file)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"format\": ");
    };

    spoil("Tree.dat");
    Result r = cli(
        base + QStringList{QStringLiteral("tree"), QStringLiteral("--shop"), QStringLiteral("Laden")}, false);
    QCOMPARE(r.status, 1);
    // Exactly one 'Fehler: ' shows the damaged file is reported once, with details added.
    QCOMPARE(r.err.count(QStringLiteral("Fehler: ")), 1);
    QVERIFY2(r.err.contains(QStringLiteral("ist beschädigt und kann nicht geladen werden!")) &&
                 r.err.contains(QStringLiteral("Details: ")),
             qPrintable(r.err));

    QFile::remove(workspace.filePath(QStringLiteral("shops/1/Tree.dat")));
    // The tree is replaced by the demo shop's copy from global/db, so the next runs load the tree
    // and reach the damaged database.
    QVERIFY(QFile::copy(workspace.filePath(QStringLiteral("global/db/demoshop/Tree.dat")),
                        workspace.filePath(QStringLiteral("shops/1/Tree.dat"))));
    spoil("db/shop.sqlite");
    // Both commands must report the damaged database once and print nothing on stdout.
    for (const char* command : {"tree", "products"}) {
        r = cli(base + QStringList{QLatin1String(command), QStringLiteral("--shop"), QStringLiteral("Laden")},
                false);
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count(QStringLiteral("Fehler: ")), 1);
        QVERIFY2(r.err.contains(QStringLiteral("Die Datei ist keine Datenbank oder sie ist beschädigt.")),
                 qPrintable(r.err));
    }
}

void TestPrograms::aSecondStartOnTheSameWorkspaceBringsTheFirstForward()
{
#ifndef VELMORA_APP_PATH
    QSKIP("the desktop program is not built");
#else
    QTemporaryDir workspace;
    QTemporaryDir runtime; // the instance socket lives here, apart from a running program and other tests
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // offscreen lets the desktop program run with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VELMORA_SPLASH_MS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(VELMORA_APP_PATH), {QStringLiteral("--workspace"), workspace.path()});
    QVERIFY(first.waitForStarted());
    // one socket per running program, named after its workspace
    const auto sockets = [&runtime] {
        // QDir::System is needed because socket files are neither regular files nor folders.
        return QDir(runtime.path()).entryList({QStringLiteral("www.velmora.de-*")}, QDir::System);
    };
    // A socket file alone may be left over; a connection within 200 ms shows that a program is
    // listening.
    const auto answers = [&runtime](const QString& name) {
        QLocalSocket probe;
        probe.connectToServer(runtime.filePath(name));
        return probe.waitForConnected(200);
    };
    // QTRY polls until the condition holds or 20 seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT(sockets().size() == 1 && answers(sockets().first()), 20000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VELMORA_APP_PATH), {QStringLiteral("--workspace"), workspace.path()});
    // The second start on the same workspace exits with 0 within 10 seconds while the first keeps
    // running, so only one program stays on that workspace.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    // a start on another workspace is a program of its own, listening for its own later starts
    QTemporaryDir otherWorkspace;
    QProcess other;
    other.setProcessEnvironment(environment);
    other.start(QStringLiteral(VELMORA_APP_PATH), {QStringLiteral("--workspace"), otherWorkspace.path()});
    QVERIFY(other.waitForStarted());
    // Each of the two sockets must accept a connection, one per workspace.
    QTRY_VERIFY_WITH_TIMEOUT(sockets().size() == 2 && answers(sockets().at(0)) && answers(sockets().at(1)),
                             20000);
    QCOMPARE(other.state(), QProcess::Running);
    // Neither program quits by itself, so both are killed and reaped before the temporary folders
    // are removed.
    for (QProcess* program : {&first, &other}) {
        program->kill();
        program->waitForFinished();
    }
#endif
}

// A QCoreApplication suffices: the tests only start processes and open local sockets.
QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
