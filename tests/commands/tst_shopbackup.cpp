// A shop taken into one archive and back: the same shop comes back, with its design and pool pictures,
// without the upload password; a damaged, foreign or hostile archive is refused and changes nothing.

#include "commands/shopbackup.h"
#include "core/files.h"
#include "core/shopregistry.h"
#include "core/shopsettings.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// Every row of every table as text, the upload password and the design left out: what a shop holds.
QStringList DatabaseRows(const ShopLocation& shop)
{
    const ShopConnection connection(shop.dbFolder());
    const QSqlDatabase db = connection.database();
    QStringList rows;
    for (const QString& table : db.tables()) {
        QSqlQuery query = RunStatement(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table));
        while (query.next()) {
            QStringList fields{table};
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i)
                if (record.fieldName(i) != u"ftp_passwort" && record.fieldName(i) != u"design")
                    fields << record.fieldName(i) + QLatin1Char('=') + query.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QString ShopValue(const ShopLocation& shop, const QString& column)
{
    const ShopConnection connection(shop.dbFolder());
    return QueryValue(connection.database(), QStringLiteral("SELECT %1 FROM shop LIMIT 1").arg(column))
        .toString();
}

void SetShopValue(const ShopLocation& shop, const QString& column, const QString& value)
{
    const ShopConnection connection(shop.dbFolder());
    RunStatement(connection.database(), QStringLiteral("UPDATE shop SET %1 = ?").arg(column), {value});
}

/// Relative path and checksum of every file below `folder`.
QStringList Checksums(const QString& folder, bool recursive = true)
{
    QStringList sums;
    QDirIterator it(folder, QDir::Files | QDir::Hidden,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        sums << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                    QString::fromLatin1(
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    sums.sort();
    return sums;
}

struct ZipEntry
{
    QString name;
    QByteArray bytes;
    bool symlink = false;
};

void WriteZip(const QString& file, const QList<ZipEntry>& entries)
{
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    archive_write_open_filename(zip, QFile::encodeName(file).constData());
    for (const ZipEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        archive_entry_set_perm(entry, 0644);
        if (e.symlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.bytes.constData());
            archive_write_header(zip, entry);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.bytes.size());
            archive_write_header(zip, entry);
            archive_write_data(zip, e.bytes.constData(), static_cast<size_t>(e.bytes.size()));
        }
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
}

QByteArray Manifest(int schema)
{
    return QStringLiteral(R"({"format":1,"schema":%1,"shop":"Fremd","design":""})").arg(schema).toUtf8();
}

} // namespace

class TestShopBackup : public QObject
{
    Q_OBJECT

private slots:
    void aRestoredShopEqualsTheOriginal();
    void takenDesignAndPoolNamesGetNewOnes();
    void refusedArchivesChangeNothing_data();
    void refusedArchivesChangeNothing();
};

void TestShopBackup::aRestoredShopEqualsTheOriginal()
{
    TempWorkspace workspace({QStringLiteral("Laden")});
    const ShopLocation shop = workspace.shop(QStringLiteral("Laden"));
    // An older shop still keeps its upload password in the database.
    SetShopValue(shop, QStringLiteral("ftp_passwort"), QStringLiteral("geheim"));
    const QString backup = workspace.path() + QStringLiteral("/laden.zip");
    BackUpShop(shop, backup);
    QVERIFY(!QFile::exists(backup + QStringLiteral(".part")));
    QFile archiveFile(backup);
    QVERIFY(archiveFile.open(QIODevice::ReadOnly));
    QVERIFY2(!archiveFile.readAll().contains("geheim"), "the upload password went into the archive");

    ScriptedPrompter prompter;
    const ShopLocation restored = RestoreShop(workspace.registry(), backup, QStringLiteral("Zurück"));
    QVERIFY2(restored.isValid(), qPrintable(prompter.texts().join(QLatin1Char('\n'))));
    QCOMPARE(DatabaseRows(restored), DatabaseRows(shop));
    QCOMPARE(ShopValue(restored, QStringLiteral("design")), ShopValue(shop, QStringLiteral("design")));
    QCOMPARE(ShopValue(restored, QStringLiteral("ftp_passwort")), QString());
    QCOMPARE(Checksums(restored.imagesFolder()), Checksums(shop.imagesFolder()));
    for (const QString& file :
         {QStringLiteral("Tree.dat"), QStringLiteral("fields.dat"), QStringLiteral("globals.dat")})
        QCOMPARE(Checksums(restored.folder, false).filter(file), Checksums(shop.folder, false).filter(file));
    // A restored shop is a new one: its own upload id, nothing marked as sent.
    QVERIFY(ReadShopSetting(restored.folder, QStringLiteral("Upload/Kennung")) !=
            ReadShopSetting(shop.folder, QStringLiteral("Upload/Kennung")));
    QVERIFY(!QFileInfo::exists(restored.ftpMirrorFolder()));

    // Under its stored name the shop exists already: refused, never overwritten.
    prompter.clear();
    QVERIFY(!RestoreShop(workspace.registry(), backup).isValid());
    QVERIFY(prompter.lastText().contains(QStringLiteral("existiert bereits")));
}

void TestShopBackup::takenDesignAndPoolNamesGetNewOnes()
{
    TempWorkspace workspace({QStringLiteral("Laden")});
    const ShopLocation shop = workspace.shop(QStringLiteral("Laden"));
    // The shop's own design and a picture from the pool.
    const QString design = QDir(DesignsFolder()).filePath(QStringLiteral("Eigen"));
    QVERIFY(ForceFolders(design) && CopyFolder(DesignFolderOf(QStringLiteral("Nordwind")), design, true));
    SetShopValue(shop, QStringLiteral("design"), QStringLiteral("Eigen"));
    QVERIFY(ForceFolders(PoolFolder()));
    WriteBinaryFile(QDir(PoolFolder()).filePath(QStringLiteral("logo.png")), "unser Logo");
    {
        const ShopConnection connection(shop.dbFolder());
        RunStatement(connection.database(), QStringLiteral("INSERT INTO pool (Name) VALUES ('logo.png')"));
    }
    const QString backup = workspace.path() + QStringLiteral("/laden.zip");
    BackUpShop(shop, backup);

    // Same design, same picture: the restored shop shares them.
    ScriptedPrompter prompter;
    const ShopLocation same = RestoreShop(workspace.registry(), backup, QStringLiteral("Gleich"));
    QVERIFY(same.isValid());
    QCOMPARE(ShopValue(same, QStringLiteral("design")), QStringLiteral("Eigen"));
    QCOMPARE(QDir(PoolFolder()).entryList(QDir::Files), QStringList{QStringLiteral("logo.png")});

    // Both changed here meanwhile: the archive's are added beside them under new names.
    WriteBinaryFile(QDir(design).filePath(QStringLiteral("design.dat")), "anders");
    WriteBinaryFile(QDir(PoolFolder()).filePath(QStringLiteral("logo.png")), "ein anderes Logo");
    const ShopLocation other = RestoreShop(workspace.registry(), backup, QStringLiteral("Anders"));
    QVERIFY(other.isValid());
    QCOMPARE(ShopValue(other, QStringLiteral("design")), QStringLiteral("Eigen (2)"));
    QVERIFY(!DesignFolderOf(QStringLiteral("Eigen (2)")).isEmpty());
    QCOMPARE(ReadTextFile(QDir(PoolFolder()).filePath(QStringLiteral("logo-2.png"))),
             QStringLiteral("unser Logo"));
    const ShopConnection connection(other.dbFolder());
    QCOMPARE(QueryValue(connection.database(), QStringLiteral("SELECT Name FROM pool")).toString(),
             QStringLiteral("logo-2.png"));
}

void TestShopBackup::refusedArchivesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a truncated archive") << "truncated"
                                         << "beschädigt";
    QTest::newRow("no archive at all") << "text"
                                       << "keine lesbare Shop-Sicherung";
    QTest::newRow("a foreign archive") << "foreign"
                                       << "gehört nicht zu einer Shop-Sicherung";
    QTest::newRow("an entry climbing out") << "dotdot"
                                           << "außerhalb";
    QTest::newRow("an absolute entry") << "absolute"
                                       << "außerhalb";
    QTest::newRow("a symbolic link") << "symlink"
                                     << "Verweis";
    QTest::newRow("an archive from a newer program") << "newer"
                                                     << "neueren Programmversion";
}

void TestShopBackup::refusedArchivesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TempWorkspace workspace({QStringLiteral("Laden")});
    const QTemporaryDir outside;
    const QString file = outside.filePath(QStringLiteral("sicherung.zip"));
    const QString db = QStringLiteral("shop/db/shop.sqlite");
    if (kind == u"truncated") {
        BackUpShop(workspace.shop(QStringLiteral("Laden")), file);
        QFile zip(file);
        QVERIFY(zip.resize(zip.size() / 2));
    } else if (kind == u"text") {
        WriteBinaryFile(file, "Das ist keine Sicherung.");
    } else if (kind == u"foreign") {
        WriteZip(file, {{QStringLiteral("liesmich.txt"), "Hallo"}});
    } else if (kind == u"dotdot") {
        WriteZip(file, {{QStringLiteral("velmora-sicherung.json"), Manifest(1)},
                        {QStringLiteral("shop/../../../boese.txt"), "x"}});
    } else if (kind == u"absolute") {
        WriteZip(file, {{QStringLiteral("velmora-sicherung.json"), Manifest(1)},
                        {QStringLiteral("/tmp/boese.txt"), "x"}});
    } else if (kind == u"symlink") {
        WriteZip(file, {{QStringLiteral("velmora-sicherung.json"), Manifest(1)},
                        {QStringLiteral("shop/images/bild.jpg"), "/etc/passwd", true}});
    } else if (kind == u"newer") {
        WriteZip(file, {{QStringLiteral("velmora-sicherung.json"), Manifest(ShopSchemaVersion() + 1)},
                        {db, "SQLite format 3"}});
    }
    const QStringList before = Checksums(workspace.path());

    ScriptedPrompter prompter;
    QVERIFY(!RestoreShop(workspace.registry(), file, QStringLiteral("Neu")).isValid());
    QVERIFY2(prompter.lastText().contains(message), qPrintable(prompter.lastText()));
    QCOMPARE(Checksums(workspace.path()), before);
    QVERIFY(!workspace.registry().contains(QStringLiteral("Neu")));
}

QTEST_GUILESS_MAIN(TestShopBackup)
#include "tst_shopbackup.moc"
