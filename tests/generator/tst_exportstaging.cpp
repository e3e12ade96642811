// The export swap's leftovers after a kill: a set-aside export comes back, staging folders of ended runs go.

#include "core/files.h"
#include "core/lockfiles.h"
#include "generator/exportwriter.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

class TestExportStaging : public QObject
{
    Q_OBJECT

private slots:
    void leftoversAreRepaired_data();
    void leftoversAreRepaired();
    void aRunningSwapKeepsItsFolders();
    void aRunCutOffBeforeItsCommitLeavesTheExportAlone();
};

namespace {

const QString Id = QStringLiteral("0123456789ab");
const QString OtherId = QStringLiteral("fedcba987654");

/// Every entry of the folder, hidden ones included, each folder with the origin its "von.txt" names.
QStringList Entries(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString origin = ReadTextFile(dir.filePath(name + QStringLiteral("/von.txt")));
        entries.append(origin.isEmpty() ? name : name + QStringLiteral(" <- ") + origin);
    }
    return entries;
}

// An empty lock file as a power cut leaves it, some time ago.
void WriteOldEmptyFile(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
}

void MakeFolder(const QString& shop, const QString& name)
{
    QVERIFY(QDir(shop).mkpath(name));
    WriteTextFile(QDir(shop).filePath(name + QStringLiteral("/von.txt")), name);
    // A hidden file, as the order script's settings are, must not keep a folder alive.
    WriteTextFile(QDir(shop).filePath(name + QStringLiteral("/.user.ini")), QStringLiteral("x"));
}

} // namespace

void TestExportStaging::leftoversAreRepaired_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    const QString alt = QStringLiteral(".export-alt-") + Id;
    const QString neu = QStringLiteral(".export-neu-") + Id;
    QTest::newRow("a kill between the two renames of the swap brings the set-aside export back")
        << QStringList{alt, neu} << QStringList{QStringLiteral("export <- ") + alt};
    QTest::newRow("a set-aside export without its staging folder comes back too")
        << QStringList{alt} << QStringList{QStringLiteral("export <- ") + alt};
    QTest::newRow("with an export in place the set-aside export and the staging folder go")
        << QStringList{QStringLiteral("export"), alt, neu, QStringLiteral(".export-neu-") + OtherId}
        << QStringList{QStringLiteral("export <- export")};
    QTest::newRow("a lock file whose folders are gone goes")
        << QStringList{QStringLiteral("export"),
                       QStringLiteral(".export-neu-") + Id + QStringLiteral(".lock")}
        << QStringList{QStringLiteral("export <- export")};
    QTest::newRow("folders named otherwise are not ours and stay")
        << QStringList{QStringLiteral("export"), QStringLiteral(".export-neu-"),
                       QStringLiteral("export-alt-") + Id, QStringLiteral(".export-alt-xyz")}
        << QStringList{QStringLiteral(".export-alt-xyz <- .export-alt-xyz"),
                       QStringLiteral(".export-neu- <- .export-neu-"), QStringLiteral("export <- export"),
                       QStringLiteral("export-alt-") + Id + QStringLiteral(" <- export-alt-") + Id};
}

void TestExportStaging::leftoversAreRepaired()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QTemporaryDir shop;
    for (const QString& name : before) {
        if (name.endsWith(QLatin1String(".lock")))
            WriteOldEmptyFile(QDir(shop.path()).filePath(name));
        else
            MakeFolder(shop.path(), name);
    }
    RecoverExportFolder(shop.path());
    QCOMPARE(Entries(shop.path()), after);
}

void TestExportStaging::aRunningSwapKeepsItsFolders()
{
    QTemporaryDir shop;
    // Another program's run between its two renames: its lock is held, so its set-aside export stays put.
    const StagingFolder running(shop.path(), QStringLiteral(".export-neu-"));
    const QString aside = QStringLiteral(".export-alt-") + running.id();
    MakeFolder(shop.path(), aside);
    RecoverExportFolder(shop.path());
    QVERIFY(QFileInfo(QDir(shop.path()).filePath(aside)).isDir());
    QVERIFY(QFileInfo(running.path()).isDir());
    QVERIFY(!QFileInfo::exists(QDir(shop.path()).filePath(QStringLiteral("export"))));
}

void TestExportStaging::aRunCutOffBeforeItsCommitLeavesTheExportAlone()
{
    QTemporaryDir shop;
    ShopLocation location;
    location.name = QStringLiteral("Laden");
    location.number = 1;
    location.folder = shop.path();
    MakeFolder(shop.path(), QStringLiteral("export"));
    {
        ExportStaging staging(location);
        WriteTextFile(staging.folder() + QStringLiteral("/index.html"), QStringLiteral("neu"));
    }
    QCOMPARE(Entries(shop.path()), QStringList{QStringLiteral("export <- export")});
    {
        ExportStaging staging(location);
        WriteTextFile(staging.folder() + QStringLiteral("/index.html"), QStringLiteral("neu"));
        WriteTextFile(staging.folder() + QStringLiteral("/.user.ini"), QStringLiteral("x"));
        staging.commit();
    }
    QCOMPARE(Entries(shop.path()), QStringList{QStringLiteral("export")});
    QCOMPARE(ReadTextFile(shop.path() + QStringLiteral("/export/index.html")), QStringLiteral("neu"));
}

QTEST_GUILESS_MAIN(TestExportStaging)
#include "tst_exportstaging.moc"
