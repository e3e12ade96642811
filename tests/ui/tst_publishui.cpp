// The upload settings dialog and publishing from the run window against pyftpdlib on 127.0.0.1.

#include "core/appstate.h"
#include "core/files.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "publish/passwordstore.h"
#include "publish/publishsettings.h"
#include "ui/generator/runwindow.h"
#include "ui/publish/publishsettingsdialog.h"
#include "ui/shell/mainwindow.h"
#include "ui/uiresources.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"
#include "support/testservers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Reads ftp_passwort from the first row of the shop table. With no row it returns a visible
// placeholder rather than an empty string, so a comparison against QString() fails instead of
// passing when the record is missing.
QString PasswordColumn(const ShopSession& session)
{
    QSqlQuery query(session.database());
    query.exec(QStringLiteral("SELECT ftp_passwort FROM shop"));
    return query.next() ? query.value(0).toString() : QStringLiteral("<kein Datensatz>");
}

// Looks up a QLineEdit by object name and sets its text. If the field is missing, QVERIFY2 records
// the failure and returns only from this helper, so the calling test goes on to its next step.
void Type(QWidget* form, const char* name, const QString& text)
{
    auto* edit = form->findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

/// Fills the dialog with what reaches the server and accepts it.
void FillAndAccept(QWidget* form, const FtpTestServer& server)
{
    // The web address is the server's web address plus "shop", and the remote folder below is also
    // "shop", so the address and the folder point at the same place on the test server.
    Type(form, "DBUrl", server.webAddress() + QStringLiteral("shop"));
    Type(form, "DBHost", QStringLiteral("127.0.0.1"));
    Type(form, "DBPort", QString::number(server.ftpPort()));
    Type(form, "DBRoot", QStringLiteral("shop"));
    Type(form, "DBUsername", FtpTestServer::user());
    Type(form, "DBPassword", FtpTestServer::password());
    form->findChild<QCheckBox*>(QStringLiteral("DBAutomatik"))->setChecked(true);
    form->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
}

/// Runs `action` once the settings dialog is the modal window; the run window is modal before it.
void WhenSettingsDialog(std::function<void(QWidget*)> action)
{
    // The timer is parented to qApp so it outlives this call. The caller then blocks in exec(),
    // and only the event loop of that modal run window can find the settings dialog once it opens.
    auto* poll = new QTimer(qApp);
    // After 60 s without the dialog, the poll stops without calling action, and the test's own
    // check that the dialog was shown then fails.
    const QDeadlineTimer deadline(60000);
    // action and deadline are captured by value because this function has returned by the time the
    // timer fires.
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, action, deadline] {
        auto* dialog = qobject_cast<PublishSettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog && !deadline.hasExpired())
            return;
        // stop() keeps further timeouts from reaching the lambda before the deferred delete
        // happens on a later pass of the event loop.
        poll->deleteLater();
        poll->stop();
        // Reached with a null dialog only when the deadline has expired; the action is then
        // skipped.
        if (dialog)
            action(dialog);
    });
    poll->start(20);
}

/// Stores settings and password that reach `server`, as the settings dialog would.
void SetUpPublishing(const ShopSession& session, const FtpTestServer& server)
{
    // These are the same values FillAndAccept types, minus the check box, written straight to the
    // database so the run window finds publishing already set up and does not open the dialog.
    PublishSettings settings;
    settings.shopUrl = server.webAddress() + QStringLiteral("shop");
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(server.ftpPort());
    settings.remoteDir = QStringLiteral("shop");
    settings.user = FtpTestServer::user();
    SavePublishSettings(session.database(), settings);
    // The password goes into the PasswordStore under the shop's key, not into the shop record;
    // this is where the dialog is shown to keep it in the first test.
    PasswordStore store(ProgramFolder());
    store.setPassword(ShopPasswordKey(session.shop().folder, store), FtpTestServer::password());
}

} // namespace

class TestPublishUi : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all test functions, so every dialog and window below has its UI resources
    // loaded.
    void initTestCase() { InitUiResources(); }
    void theDialogStoresTheSettingsAndKeepsThePasswordOut();
    void theDialogRefusesIncompleteSettings_data();
    void theDialogRefusesIncompleteSettings();
    void theTestButtonChecksTheConnection_data();
    void theTestButtonChecksTheConnection();
    void publishingAsksForTheSettingsThenSendsOnlyWhatChanged();
    void aBrokenTransferFailsTheRunWithItsMessage();
    void startedToPublishTheWindowPublishesWithTheMovedPasswordAndEnds();
    void cancellingDuringTheTransferEndsTheRunWithTheBarMoved();
};

void TestPublishUi::theDialogStoresTheSettingsAndKeepsThePasswordOut()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
    // A file in the shop's FTP mirror folder stands for pages sent to a previous server; accepting
    // new server settings is expected to remove it.
    const QString mirrored = session.shop().ftpMirrorFolder() + QStringLiteral("/index.html");
    ForceFolders(session.shop().ftpMirrorFolder());
    WriteBinaryFile(mirrored, "alt");

    PublishSettingsDialog form(session);
    form.show();
    Type(&form, "DBUrl", QStringLiteral("https://www.teestube.de/shop/"));
    Type(&form, "DBHost", QStringLiteral("ftp.teestube.de"));
    Type(&form, "DBPort", QStringLiteral("2121"));
    Type(&form, "DBRoot", QStringLiteral("/htdocs/shop"));
    Type(&form, "DBUsername", QStringLiteral("tee"));
    Type(&form, "DBPassword", QStringLiteral("Darjeeling!"));
    // Index 1 of the protocol combo box is checked below to be saved as PublishProtocol::Ftps.
    form.findChild<QComboBox*>(QStringLiteral("protocolComboBox"))->setCurrentIndex(1);
    // Checking DBLoeschen is saved as StaleAction::Delete, and it also disables DBErsetzen, as the
    // next check shows.
    form.findChild<QCheckBox*>(QStringLiteral("DBLoeschen"))->setChecked(true);
    // deleting outdated pages rules out replacing them
    QVERIFY(!form.findChild<QCheckBox*>(QStringLiteral("DBErsetzen"))->isEnabled());
    form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // Clicking btnOk closes the dialog as accepted only when every field passes validation; the
    // values above are all valid.
    QCOMPARE(form.result(), int(QDialog::Accepted));

    const PublishSettings saved = LoadPublishSettings(session.database());
    QCOMPARE(saved.server, QStringLiteral("ftp.teestube.de"));
    // The port is typed as text and read back through PortNumber(), so "2121" must come back as
    // the number 2121.
    QCOMPARE(saved.PortNumber(), 2121);
    QCOMPARE(saved.protocol, PublishProtocol::Ftps);
    QCOMPARE(saved.staleAction, StaleAction::Delete);
    QCOMPARE(saved.RootFolder(), QStringLiteral("/htdocs/shop"));
    // The password column stays empty; the password is read back from the PasswordStore instead.
    QCOMPARE(PasswordColumn(session), QString());
    PasswordStore store(ProgramFolder());
    QCOMPARE(store.password(ShopPasswordKey(session.shop().folder, store)), QStringLiteral("Darjeeling!"));
    // another server holds none of the files sent before
    QVERIFY(!QFile::exists(mirrored));

    // the next time the dialog shows what was saved, the password included
    PublishSettingsDialog again(session);
    // A fresh dialog on the same session loads the saved settings, and password() reads the
    // password back from the store.
    QCOMPARE(again.settings().server, saved.server);
    QCOMPARE(again.password(), QStringLiteral("Darjeeling!"));
    // A valid save must not show any message to the user.
    QVERIFY(prompter.texts().isEmpty());
}

void TestPublishUi::theDialogRefusesIncompleteSettings_data()
{
    // Each row spoils exactly one field, which is named by its object name. The expected message
    // is compared as a prefix of the prompt text.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("an empty web address") << "DBUrl"
                                          << "  "
                                          << "Keinen Internet-Adresse angegeben!";
    QTest::newRow("a web address without scheme and host") << "DBUrl"
                                                           << "teestube"
                                                           << "Internet Adresse falsche Angabe!";
    QTest::newRow("no server") << "DBHost"
                               << ""
                               << "Keine Adresse für Internet Account angegeben!";
    // Both a non-numeric port and port 0 must give the same message, so a port is valid only when
    // it parses and is above zero.
    QTest::newRow("a port in letters") << "DBPort"
                                       << "abc"
                                       << "Port fehlerhafte Angabe!";
    QTest::newRow("port zero") << "DBPort"
                               << "0"
                               << "Port fehlerhafte Angabe!";
    // A user made only of a space counts as empty, as does the two-space web address above.
    QTest::newRow("no user") << "DBUsername"
                             << " "
                             << "Keinen Benutzer angegeben!";
}

void TestPublishUi::theDialogRefusesIncompleteSettings()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
    PublishSettingsDialog form(session);
    form.show();
    // The form is first filled validly (DBRoot and DBPassword stay empty and must not block it),
    // so the enabled btnOk shows that only the spoiled field disables it afterwards.
    Type(&form, "DBUrl", QStringLiteral("https://www.teestube.de/"));
    Type(&form, "DBHost", QStringLiteral("ftp.teestube.de"));
    Type(&form, "DBPort", QStringLiteral("21"));
    Type(&form, "DBUsername", QStringLiteral("tee"));
    QVERIFY(form.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    Type(&form, qPrintable(field), value);
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    // The test button follows the same validation as btnOk.
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("TestBtn"))->isEnabled());

    // accept() is called directly, as Enter would, going around the disabled button. Validation
    // must still refuse: the dialog stays open, the message appears, focus moves to the offending
    // field and nothing is saved.
    form.accept(); // Enter
    QVERIFY(form.isVisible());
    QVERIFY2(prompter.lastText().startsWith(message), qPrintable(prompter.lastText()));
    // The data column holds the object name, so the same string finds the widget that should have
    // focus.
    QCOMPARE(form.focusWidget(), form.findChild<QWidget*>(field));
    QCOMPARE(LoadPublishSettings(session.database()).server, QString());
}

void TestPublishUi::theTestButtonChecksTheConnection_data()
{
    // httpStatus is passed into the server options, and webFolder is the path appended to the
    // server's web address.
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("webFolder");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("the web address serves the remote folder")
        << 0 << "shop" << QStringList{QStringLiteral("Verbindung erfolgreich getestet.")};
    QTest::newRow("the web address shows another site")
        << 200 << "shop"
        << QStringList{QStringLiteral(
               "Internet-Adresse (HTTP) und entferntes Verzeichnis (FTP) stimmen nicht überein!")};
    // Two messages are expected in order: a warning naming the web address, then the success
    // message, so an unreachable address still lets the check pass.
    QTest::newRow("a web address that is not live yet warns and passes")
        << 0 << "anders"
        << QStringList{QStringLiteral("Die Internet-Adresse %1 antwortet nicht (HTTP-Status 404)"),
                       QStringLiteral("Verbindung erfolgreich getestet.")};
}

void TestPublishUi::theTestButtonChecksTheConnection()
{
    QFETCH(int, httpStatus);
    QFETCH(QString, webFolder);
    QFETCH(QStringList, messages);
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    QTemporaryDir serverRoot;
    // Both folders exist on the server, so "anders" is a real remote path and only the web address
    // differs from the remote folder "shop".
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("shop")));
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("anders")));
    FtpTestServer server;
    FtpTestServer::Options options;
    options.httpStatus = httpStatus;
    QVERIFY(server.start(serverRoot.path(), options));
    ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
    PublishSettingsDialog form(session);
    form.show();
    Type(&form, "DBUrl", server.webAddress() + webFolder);
    Type(&form, "DBHost", QStringLiteral("127.0.0.1"));
    Type(&form, "DBPort", QString::number(server.ftpPort()));
    Type(&form, "DBRoot", QStringLiteral("shop"));
    Type(&form, "DBUsername", FtpTestServer::user());
    Type(&form, "DBPassword", FtpTestServer::password());
    form.findChild<QPushButton*>(QStringLiteral("TestBtn"))->click();
    // The click returns only after the connection check has finished.
    QVERIFY(!form.testing());
    const QStringList texts = prompter.texts();
    QCOMPARE(texts.size(), messages.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // A %1 in an expected message is filled with the full web address the form was given; for
        // example, for the last row it becomes the server's web address followed by "anders".
        const QString expected = messages.at(i).contains(QLatin1String("%1"))
                                     ? messages.at(i).arg(server.webAddress() + webFolder)
                                     : messages.at(i);
        QVERIFY2(texts.at(i).startsWith(expected), qPrintable(texts.at(i)));
    }
    // the test file is gone again, and testing saves nothing
    QCOMPARE(QDir(serverRoot.filePath(QStringLiteral("shop"))).entryList(QDir::Files), QStringList());
    QCOMPARE(LoadPublishSettings(session.database()).server, QString());
}

void TestPublishUi::publishingAsksForTheSettingsThenSendsOnlyWhatChanged()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    QTemporaryDir serverRoot;
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("shop")));
    FtpTestServer server;
    QVERIFY(server.start(serverRoot.path(), {}));
    ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
    // The category tree is loaded so the run has a shop to generate.
    QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
    GenerationOptions publish;
    // With previewOnly off, the run goes on to publish after generating.
    publish.previewOnly = false;

    // nothing is set up yet: the dialog opens in the window's thread during the run
    bool asked = false;
    // Registered before exec(), because exec() blocks until the run ends and the dialog opens in
    // the middle of the run.
    WhenSettingsDialog([&](QWidget* dialog) {
        asked = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Verbinden mit..."));
        FillAndAccept(dialog, server);
    });
    PublishReport first;
    {
        // The window lives in its own scope so that it is destroyed before the server and the
        // database are checked.
        RunWindow form(session, publish);
        form.exec();
        QVERIFY2(form.result().success, qPrintable(form.result().error));
        first = form.publishReport();
    }
    QVERIFY(asked);
    QVERIFY(first.files > 10);
    // The server starts empty, so the first run must send every file it counts.
    QCOMPARE(first.sent, first.files);
    QVERIFY(QFile::exists(serverRoot.filePath(QStringLiteral("shop/index.html"))));
    QCOMPARE(PasswordColumn(session), QString());

    // the web address entered during the first run now reaches the pages that name it (sitemaps, robots.txt,
    // the canonical links and the product data), never the stylesheets, scripts and pictures; a run after
    // that has nothing to send
    {
        RunWindow addressed(session, publish);
        addressed.exec();
        QVERIFY2(addressed.result().success, qPrintable(addressed.result().error));
        const PublishReport report = addressed.publishReport();
        QVERIFY(report.sent > 0);
        // The second run sends something, but fewer than half of the files, because only pages
        // that contain the new web address change.
        QVERIFY(report.sent < report.files / 2);
    }
    RunWindow again(session, publish);
    again.exec();
    QVERIFY2(again.result().success, qPrintable(again.result().error));
    // The third run counts the same files and sends none of them, since nothing changed.
    QCOMPARE(again.publishReport().files, first.files);
    QCOMPARE(again.publishReport().sent, 0);
    QVERIFY(prompter.texts().isEmpty());
}

void TestPublishUi::aBrokenTransferFailsTheRunWithItsMessage()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    QTemporaryDir serverRoot;
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("shop")));
    FtpTestServer server;
    // the connection check stores the test file, then the server ends after a few pages
    QVERIFY(server.start(serverRoot.path(), {QString(), 4}));
    ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
    QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
    SetUpPublishing(session, server);

    GenerationOptions publish;
    publish.previewOnly = false;
    RunWindow form(session, publish);
    form.exec();
    QVERIFY(!form.result().success);
    // Not being cancelled separates a failed transfer from a run stopped by the user. The error
    // text must start with the message that names the file.
    QVERIFY(!form.result().cancelled);
    QVERIFY2(form.result().error.startsWith(QStringLiteral("Die Datei '")), qPrintable(form.result().error));
    // At least one file stayed unsent because the server stopped.
    QVERIFY(form.publishReport().sent < form.publishReport().files);
}

void TestPublishUi::startedToPublishTheWindowPublishesWithTheMovedPasswordAndEnds()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    QTemporaryDir serverRoot;
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("shop")));
    FtpTestServer server;
    QVERIFY(server.start(serverRoot.path(), {}));
    // The shop location is kept so that the same shop can be opened by both the old session and
    // the main window.
    const ShopLocation shop = workspace.addShop(QStringLiteral("Teestube"));
    {
        // as an older version left it: the password in the shop record
        ShopSession old(shop);
        PublishSettings settings;
        settings.shopUrl = server.webAddress() + QStringLiteral("shop");
        settings.server = QStringLiteral("127.0.0.1");
        settings.port = QString::number(server.ftpPort());
        settings.remoteDir = QStringLiteral("shop");
        settings.user = FtpTestServer::user();
        SavePublishSettings(old.database(), settings);
        QSqlQuery query(old.database());
        QVERIFY(query.exec(QStringLiteral("UPDATE shop SET ftp_passwort = 'geheim'")));
    }

    // Both globals are set before the main window is built, so it opens the given shop, publishes
    // without being asked and then closes itself; the test waits up to 120 s for it to hide.
    ShopGivenOnCommandLine = true;
    AutoPublish = true;
    MainWindow window(workspace.registry(), shop);
    window.show();
    window.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 120000);
    QVERIFY(QFile::exists(serverRoot.filePath(QStringLiteral("shop/index.html"))));
    // After that run the shop record no longer holds a password, and the store holds the server's
    // password under the shop's key.
    QCOMPARE(PasswordColumn(window.session()), QString());
    PasswordStore store(ProgramFolder());
    QCOMPARE(store.password(ShopPasswordKey(shop.folder, store)), FtpTestServer::password());
    QVERIFY(prompter.texts().isEmpty());
}

void TestPublishUi::cancellingDuringTheTransferEndsTheRunWithTheBarMoved()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    // Set before the run, so the question asked when cancelling gets a positive answer; the test
    // then expects exactly one prompt text.
    prompter.answer(true);
    QTemporaryDir serverRoot;
    QVERIFY(QDir(serverRoot.path()).mkpath(QStringLiteral("shop")));
    FtpTestServer server;
    // slow enough that the shop is still on its way when "Abbruch" is pressed
    FtpTestServer::Options slow;
    // At 4000 bytes per second the transfer takes long enough for the bar to move and for the
    // cancel to land mid-transfer.
    slow.bytesPerSecond = 4000;
    QVERIFY(server.start(serverRoot.path(), slow));
    ShopSession session(workspace.addShop(QStringLiteral("Teestube")));
    QVERIFY(session.tree().LoadTree(session.shop().treeFile(), nullptr));
    SetUpPublishing(session, server);

    GenerationOptions publish;
    publish.previewOnly = false;
    RunWindow form(session, publish);
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("CancelBtn"));
    auto* fileLabel = form.findChild<QLabel*>(QStringLiteral("ProduktLabel"));
    // The object names must match those in the run window; without all three widgets, the signal
    // wiring below cannot work.
    QVERIFY(bar && cancel && fileLabel);
    // the window's own thread watches the bar: it starts low for the transfer, and once it has moved on by a
    // few files, "Abbruch"
    bool transferStarted = false;
    int positionAtCancel = 0;
    // Runs in the window's thread on every change of the bar. It reacts only while the label reads
    // "Datei:", the transfer phase, and only until a cancel position has been recorded.
    QObject::connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
        if (fileLabel->text() != QLatin1String("Datei:") || positionAtCancel)
            return;
        // A value under 3 marks the start of the transfer. The first later value of 3 or more is
        // recorded, and the click is queued with a zero-delay timer so it happens after this
        // signal handler returns, not inside it.
        if (value < 3) {
            transferStarted = true;
        } else if (transferStarted) {
            positionAtCancel = value;
            QTimer::singleShot(0, cancel, &QPushButton::click);
        }
    });
    form.exec();
    // A position of 0 means the cancel never fired, so the bar never moved past its start during
    // the transfer.
    QVERIFY2(positionAtCancel >= 3, "the bar did not move during the transfer");
    QVERIFY(form.result().cancelled);
    QVERIFY(!form.result().success);
    // Cancelling mid-transfer leaves files unsent, and the run is reported as cancelled, not
    // successful.
    QVERIFY(form.publishReport().sent < form.publishReport().files);
    QCOMPARE(prompter.texts().size(), 1);
}

QTEST_MAIN(TestPublishUi)
#include "tst_publishui.moc"
