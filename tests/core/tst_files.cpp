/*
 * Tests the file helpers: how DecodeText picks between UTF-8 and Windows-1252, CopyFolder and
 * DeleteFolder with hidden entries and recursion, FileSizeOf, FindFileNoCase, and a
 * WriteTextFile/ReadTextFile round trip. Each test works in its own QTemporaryDir, which removes
 * everything when it goes out of scope. The touch helper creates missing parent folders, so nested
 * paths can be set up in one call.
 */
#include "core/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void decodeText_data();
    void decodeText();
    void deleteAndCopyFolders();
    void findFileNoCase();
    void writeTextFileIsWholeAndUtf8();

private:
    // Writes one byte "x" by default, which is why FileSizeOf later expects 1. A failing QVERIFY
    // here returns only from touch, so the calling test records the failure but carries on.
    static void touch(const QString& path, const QByteArray& content = "x")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

void TestFiles::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 umlauts") << QByteArray("M\xc3\xbcller") << QStringLiteral("Müller");
    // These bytes are not valid UTF-8, so the expected result shows the fallback to Windows-1252.
    QTest::newRow("Windows-1252 umlauts from an old file")
        << QByteArray("M\xfcller") << QStringLiteral("Müller");
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row tells
    // the two decodings apart.
    QTest::newRow("the euro sign of Windows-1252") << QByteArray("9,90 \x80") << QStringLiteral("9,90 €");
    QTest::newRow("the acute accent 0xB4") << QByteArray("Peter\xb4s") << QStringLiteral("Peter´s");
    // The literal is split because a C++ hex escape is greedy and would swallow the hex letters
    // "abc".
    QTest::newRow("a byte order mark is dropped") << QByteArray("\xef\xbb\xbf"
                                                                "abc")
                                                  << QStringLiteral("abc");
}

void TestFiles::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeText(bytes), text);
}

void TestFiles::deleteAndCopyFolders()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source"));
    touch(source + QStringLiteral("/a.txt"));
    touch(source + QStringLiteral("/.hidden"));
    touch(source + QStringLiteral("/sub/b.txt"));

    const QString flat = dir.filePath(QStringLiteral("flat"));
    // A non-recursive copy takes only visible top-level files, with no hidden entries and no
    // subfolders.
    QVERIFY(CopyFolder(source, flat, false));
    QVERIFY(QFile::exists(flat + QStringLiteral("/a.txt")));
    QVERIFY(!QFile::exists(flat + QStringLiteral("/.hidden")));
    QVERIFY(!QFile::exists(flat + QStringLiteral("/sub")));

    // Neither "deep" nor "er" exists yet, so CopyFolder has to create the whole target path.
    const QString deep = dir.filePath(QStringLiteral("deep/er"));
    QVERIFY(CopyFolder(source, deep, true));
    QVERIFY(QFile::exists(deep + QStringLiteral("/sub/b.txt")));
    // A missing source folder makes the copy fail.
    QVERIFY(!CopyFolder(dir.filePath(QStringLiteral("missing")), deep, true));

    // A read-only file goes too; a hidden entry is kept, and so is the folder that holds it.
    QFile::setPermissions(source + QStringLiteral("/a.txt"), QFileDevice::ReadOwner);
    // Returns false because .hidden stays and so its folder cannot go, yet the other entries are
    // removed anyway.
    QVERIFY(!DeleteFolder(source, true));
    QVERIFY(!QFile::exists(source + QStringLiteral("/a.txt")));
    QVERIFY(!QFile::exists(source + QStringLiteral("/sub")));
    QVERIFY(QFile::exists(source + QStringLiteral("/.hidden")));

    QVERIFY(DeleteFolder(deep, true));
    QVERIFY(!QFile::exists(deep));
    // Deleting a folder that does not exist counts as success.
    QVERIFY(DeleteFolder(dir.filePath(QStringLiteral("missing")), true));
    QCOMPARE(FileSizeOf(flat + QStringLiteral("/a.txt")), 1);
    // A folder has no size here; FileSizeOf returns -1.
    QCOMPARE(FileSizeOf(flat), -1);
}

void TestFiles::findFileNoCase()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Index.HTML")));
    QCOMPARE(FindFileNoCase(dir.path(), QStringLiteral("index.html")),
             dir.filePath(QStringLiteral("Index.HTML")));
    // When no name matches, the result is an empty string.
    QCOMPARE(FindFileNoCase(dir.path(), QStringLiteral("other.html")), QString());
}

void TestFiles::writeTextFileIsWholeAndUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.dat"));
    WriteTextFile(path, QStringLiteral("Titel=Grüße €"));
    QCOMPARE(ReadTextFile(path), QStringLiteral("Titel=Grüße €"));
    // Only the target file is left, so any helper file used while writing is gone afterwards.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("design.dat")});
    // A missing file reads as an empty string, not as an error.
    QCOMPARE(ReadTextFile(dir.filePath(QStringLiteral("missing"))), QString());
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
