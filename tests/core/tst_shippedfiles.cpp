/*
 * Checks how shipped template files in a workspace are brought up to date from the seed folder. A
 * workspace file whose checksum is listed as an earlier shipped version is replaced, one matching
 * the current seed stays, one the trader changed is kept and reported, and a deleted one is not
 * brought back. UpdateShippedFiles returns the updated and kept paths, and ShippedFilesNotice
 * turns the kept ones into a message for the user. The last test holds every file in the shipped
 * folders against the checksum list in the resources folder.
 */
#include "core/files.h"
#include "core/shippedfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

// One template path serves every case; Old stands for a version shipped earlier, New for what the
// seed ships now.
const QString Path = QStringLiteral("global/vorlagen/shopbasket_ok.html");
const QString Old = QStringLiteral("<font class=untertitel>alt</font>");
const QString New = QStringLiteral("<span class=untertitel>neu</span>");

void Write(const QString& root, const QString& relative, const QString& text)
{
    // Parent folders are created first so the nested path can be written.
    QDir().mkpath(QFileInfo(root + QLatin1Char('/') + relative).absolutePath());
    WriteTextFile(root + QLatin1Char('/') + relative, text);
}

} // namespace

class TestShippedFiles : public QObject
{
    Q_OBJECT

private slots:
    void update_data()
    {
        QTest::addColumn<QString>("inWorkspace"); // empty: the workspace lacks the file
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<bool>("named");
        // Columns are the workspace content, the content afterwards, whether it is updated, and
        // whether it is reported as kept.
        QTest::newRow("a file as an earlier version shipped it is updated") << Old << New << true << false;
        QTest::newRow("a file as this version ships it stays") << New << New << false << false;
        QTest::newRow("a file the trader changed is kept and named")
            << QStringLiteral("<p>mein Text</p>") << QStringLiteral("<p>mein Text</p>") << false << true;
        QTest::newRow("a file the trader deleted stays deleted") << QString() << QString() << false << false;
    }
    void update()
    {
        QFETCH(QString, inWorkspace);
        QFETCH(QString, afterwards);
        QFETCH(bool, updated);
        QFETCH(bool, named);
        QTemporaryDir seed, workspace, lists;
        Write(seed.path(), Path, New);
        Write(lists.path(), QStringLiteral("old"), Old);
        // The list holds a comment line, then checksum, two blanks and path; it records Old's
        // checksum as a known earlier version of the template.
        const QString known = lists.filePath(QStringLiteral("checksums.txt"));
        WriteTextFile(known, QStringLiteral("# versions\n%1  %2\n")
                                 .arg(FileChecksum(lists.filePath(QStringLiteral("old"))), Path));
        if (!inWorkspace.isEmpty())
            Write(workspace.path(), Path, inWorkspace);

        // Arguments are the seed folder, the workspace folder and the checksum list.
        const ShippedFilesUpdate first = UpdateShippedFiles(seed.path(), workspace.path(), known);
        QCOMPARE(first.updated, updated ? QStringList{Path} : QStringList());
        QCOMPARE(first.kept, named ? QStringList{Path} : QStringList());
        QCOMPARE(QFileInfo::exists(workspace.filePath(Path)), !afterwards.isEmpty());
        if (!afterwards.isEmpty())
            QCOMPARE(ReadTextFile(workspace.filePath(Path)), afterwards);
        if (named)
            QVERIFY(ShippedFilesNotice(first).endsWith(QStringLiteral(":\n") + Path));
        else
            QCOMPARE(ShippedFilesNotice(first), QString());

        // The next start names nothing again and changes nothing more.
        const ShippedFilesUpdate second = UpdateShippedFiles(seed.path(), workspace.path(), known);
        QVERIFY(second.updated.isEmpty());
        QVERIFY(second.kept.isEmpty());
    }

    void aChangedFileChangedAgainIsNamedAgain()
    {
        QTemporaryDir seed, workspace;
        Write(seed.path(), Path, New);
        Write(workspace.path(), Path, QStringLiteral("erste Fassung"));
        // The list file does not exist, so no earlier version is known and any difference from the
        // seed counts as the trader's own.
        const QString none = seed.filePath(QStringLiteral("keine-liste.txt"));
        QCOMPARE(UpdateShippedFiles(seed.path(), workspace.path(), none).kept, QStringList{Path});
        Write(workspace.path(), Path, QStringLiteral("zweite Fassung"));
        // After a second, different edit the file is reported again, while update shows that an
        // unchanged kept file is not reported on the next run.
        QCOMPARE(UpdateShippedFiles(seed.path(), workspace.path(), none).kept, QStringList{Path});
    }

    void everyShippedFileIsRecorded()
    {
        // A template changed without recording it would later count as the trader's own.
        const QString resources = qEnvironmentVariable("VELMORA_RESOURCES");
        const QString list = ReadTextFile(resources + QStringLiteral("/shipped-checksums.txt"));
        QStringList missing;
        // Walks each shipped folder recursively and takes each file's path relative to the
        // workspace folder in the resources.
        for (const QString& folder : ShippedFolders()) {
            QDirIterator it(resources + QStringLiteral("/workspace/") + folder, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QString relative =
                    QDir(resources + QStringLiteral("/workspace")).relativeFilePath(file);
                // The list must hold the exact line of checksum, two blanks and path; an edited
                // file gets a new checksum and is counted as missing.
                if (!list.contains(FileChecksum(file) + QStringLiteral("  ") + relative))
                    missing << relative;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("run scripts/record-shipped-checksums.sh: ") +
                                               missing.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestShippedFiles)
#include "tst_shippedfiles.moc"
