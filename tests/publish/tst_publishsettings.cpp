/*
 * Tests publish settings against one shop database, created in a temporary folder by initTestCase
 * and closed by cleanupTestCase. The tests check which field and message validation reports for
 * bad input. They also check that saving and loading keeps every setting but leaves the password
 * column empty, and that a password moves from the database into a file-backed store. The tests
 * share that database, so a password column set by one test is still there for the next.
 */
#include "db/shopdatabase.h"
#include "publish/passwordstore.h"
#include "publish/publishsettings.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

Q_DECLARE_METATYPE(velmora::SettingsField)

class TestPublishSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void checkSettings_data();
    void checkSettings();
    void settingsRoundTripWithoutPassword();
    void oldPasswordMovesToPrivateFile();

private:
    // Each call opens the database through OpenShopDatabase. CloseShopDatabases in cleanupTestCase
    // releases the handles.
    QSqlDatabase db() const { return OpenShopDatabase(m_dir.filePath(QStringLiteral("db"))); }
    QString storedPasswordColumn() const
    {
        return QueryValue(db(), QStringLiteral("SELECT ftp_passwort FROM shop")).toString();
    }

    QTemporaryDir m_dir;
};

void TestPublishSettings::initTestCase()
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("db")));
    CreateShopDatabase(ShopDatabaseFile(m_dir.filePath(QStringLiteral("db"))), EmptyShopRowsSql());
}

void TestPublishSettings::cleanupTestCase()
{
    CloseShopDatabases();
}

void TestPublishSettings::checkSettings_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<SettingsField>("field");
    QTest::addColumn<QString>("message");

    // Rows that test another field use this valid address, so only the field under test fails.
    const QString url = QStringLiteral("https://www.teestube.example");
    QTest::newRow("a blank web address")
        << " "
        << "ftp.example"
        << "21"
        << "max" << SettingsField::ShopUrl << "Keinen Internet-Adresse angegeben!";
    QTest::newRow("a web address without a scheme")
        << "www.teestube.example"
        << "ftp.example"
        << "21"
        << "max" << SettingsField::ShopUrl
        << "Internet Adresse falsche Angabe!\r\rGeben Sie eine Adresse in folgender Form ein:\rz.B.: "
           "https://www.mein-shop.de";
    QTest::newRow("no server") << url << ""
                               << "21"
                               << "max" << SettingsField::Server
                               << "Keine Adresse für Internet Account angegeben!";
    QTest::newRow("a port of letters") << url << "ftp.example"
                                       << "abc"
                                       << "max" << SettingsField::Port << "Port fehlerhafte Angabe!";
    // Zero is refused with the same message as letters, so a port must be a positive number.
    QTest::newRow("port zero") << url << "ftp.example"
                               << "0"
                               << "max" << SettingsField::Port << "Port fehlerhafte Angabe!";
    // A user of only spaces counts as no user.
    QTest::newRow("no user") << url << "ftp.example"
                             << "21"
                             << "  " << SettingsField::User << "Keinen Benutzer angegeben!";
}

void TestPublishSettings::checkSettings()
{
    QFETCH(QString, url);
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(SettingsField, field);
    QFETCH(QString, message);
    PublishSettings settings;
    settings.shopUrl = url;
    settings.server = server;
    settings.port = port;
    settings.user = user;
    // CheckSettings names the failing field and its message. ValidateSettings must show that same
    // message as the only prompt and return false.
    const std::optional<SettingsProblem> problem = CheckSettings(settings);
    QVERIFY(problem);
    QCOMPARE(problem->field, field);
    QCOMPARE(problem->message, message);

    test::ScriptedPrompter prompter;
    QVERIFY(!ValidateSettings(settings, &prompter));
    QCOMPARE(prompter.texts(), QStringList{message});
}

void TestPublishSettings::settingsRoundTripWithoutPassword()
{
    PublishSettings settings;
    settings.shopUrl = QStringLiteral("https://www.teestube.example/");
    settings.server = QStringLiteral("ftp.teestube.example");
    settings.port = QStringLiteral("2121");
    settings.passive = false;
    settings.remoteDir = QStringLiteral("/htdocs/shop");
    settings.user = QStringLiteral("max");
    settings.onlyChanged = true;
    settings.staleAction = StaleAction::Replace;
    settings.staleText = QStringLiteral("Nicht mehr im Angebot.\r\nZurück zum Shop");
    settings.protocol = PublishProtocol::Sftp;
    // The column is set to 'alt' before saving, so the empty column read afterwards shows that
    // saving clears it.
    RunStatement(db(), QStringLiteral("UPDATE shop SET ftp_passwort = 'alt'"));
    SavePublishSettings(db(), settings);

    const PublishSettings loaded = LoadPublishSettings(db());
    QCOMPARE(loaded.shopUrl, settings.shopUrl);
    QCOMPARE(loaded.server, settings.server);
    QCOMPARE(loaded.port, settings.port);
    QCOMPARE(loaded.passive, settings.passive);
    QCOMPARE(loaded.remoteDir, settings.remoteDir);
    QCOMPARE(loaded.user, settings.user);
    QCOMPARE(loaded.onlyChanged, settings.onlyChanged);
    QCOMPARE(loaded.staleAction, settings.staleAction);
    QCOMPARE(loaded.staleText, settings.staleText);
    QCOMPARE(loaded.protocol, settings.protocol);
    QCOMPARE(storedPasswordColumn(), QString());
    // No problem reported means the loaded settings pass CheckSettings.
    QVERIFY(!CheckSettings(loaded));
}

void TestPublishSettings::oldPasswordMovesToPrivateFile()
{
    // The value contains a semicolon, which must survive the move unchanged.
    RunStatement(db(), QStringLiteral("UPDATE shop SET ftp_passwort = ?"), {QStringLiteral("Geheim;123")});
    QTemporaryDir workspace;
    PasswordStore store(workspace.path(), PasswordStore::Backend::FileOnly);
    // The move returns true, empties the column and stores the password under the key "3".
    QVERIFY(MovePasswordOutOfDatabase(db(), store, QStringLiteral("3")));
    QCOMPARE(storedPasswordColumn(), QString());
    QCOMPARE(store.password(QStringLiteral("3")), QStringLiteral("Geheim;123"));
    // The user bits are masked out; owner read and write must be the only permissions left.
    QCOMPARE(QFile(store.fileName()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    // A second move finds the column empty and returns false.
    QVERIFY(!MovePasswordOutOfDatabase(db(), store, QStringLiteral("3")));

    // Another shop's password lives beside it; removing one leaves the other.
    store.setPassword(QStringLiteral("4"), QStringLiteral("anders"));
    // Setting an empty password removes key "3". A new store on the same workspace still reads
    // "4", so that entry was kept in the file.
    store.setPassword(QStringLiteral("3"), QString());
    QCOMPARE(store.password(QStringLiteral("3")), QString());
    QCOMPARE(PasswordStore(workspace.path(), PasswordStore::Backend::FileOnly).password(QStringLiteral("4")),
             QStringLiteral("anders"));
}

QTEST_GUILESS_MAIN(TestPublishSettings)
#include "tst_publishsettings.moc"
