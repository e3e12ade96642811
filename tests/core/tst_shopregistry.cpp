/*
 * Checks the shop registry and the lifecycle of shops: the scrambled list file of "number;name"
 * lines with an optional ";kill" mark, name checks and their messages, creating, renaming,
 * deleting, adopting and resetting shops, and the cleanup and repair done when the list is loaded.
 * Each test builds a fresh TempWorkspace and a ScriptedPrompter, then checks return values and the
 * last message the prompter received. Many tests clear the lines in memory with setLines({}) and
 * call load() to prove what is on disk, since load also drops deleted and folderless shops,
 * restores a damaged list from its backup and writes the result back.
 */
#include "core/appstate.h"
#include "core/files.h"
#include "core/lockfiles.h"
#include "core/shopregistry.h"
#include "core/stringlistcrypt.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

class TestShopRegistry : public QObject
{
    Q_OBJECT

private slots:
    void scrambledFileLayout();
    void scrambledFileRoundTrip();
    void validateShopName_data();
    void validateShopName();
    void validateText();
    void createAndListShops();
    void newShopNames_data();
    void newShopNames();
    void renameMayChangeCapitalsOnly();
    void aLongRunningProgramNeverWritesBackAStaleList();
    void aLockLeftByAnEndedProgramIsTakenOver_data();
    void aLockLeftByAnEndedProgramIsTakenOver();
    void leftoversOfCutOffCreationsAreRemoved();
    void demoShopNameIsTakenInAnyCase();
    void createFailsWithoutTemplate();
    void deleteThenCreateSameName();
    void cleanRegistryAtStart();
    void cleanRegistryDeletesFileWhenEmpty();
    void damagedRegistryIsRestoredFromBackup_data();
    void damagedRegistryIsRestoredFromBackup();
    void damagedRegistryWithoutBackupKeepsEveryShop();
    void listCutAtALineEndLeavesTheFolderAlone();
    void readOnlyRegistryIsOverwritten();
    void resetDemoShopDiscardsChanges();
    void numberedPageNames();
    void workspaceIsSeededOnlyOnce();

private:
    // Ways the list file is spoilt before loading: foreign bytes, zero length, a cut in the middle
    // of a line, or correct scrambling around lines that name no usable shop.
    enum class Damage
    {
        Garbage,
        Empty,
        CutShort,
        HandEdited
    };
    static void Spoil(const QString& file, Damage damage)
    {
        switch (damage) {
        case Damage::Garbage:
            // Written raw, past the scrambling, so the file does not read as a list.
            WriteBinaryFile(file, QByteArray("\x13\x37 kein Shop \xff\xfe\r\n", 17));
            break;
        case Damage::Empty:
            QVERIFY(QFile::resize(file, 0));
            break;
        case Damage::CutShort:
            // Dropping the last 3 bytes leaves the final line without its CR LF and part of its
            // text.
            QVERIFY(QFile::resize(file, QFileInfo(file).size() - 3));
            break;
        case Damage::HandEdited:
            // The numbers ".." and "../.." would lead outside the shops folder and the last line
            // has no number; load must treat such lines as damage.
            StringListCrypt::Save(file, {QStringLiteral("1;Eins"), QStringLiteral("..;Alles;kill"),
                                         QStringLiteral("../..;X;kill"), QStringLiteral(";Leer;kill")});
            break;
        }
    }
    // Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestShopRegistry::scrambledFileLayout()
{
    TempWorkspace workspace;
    const QString file = workspace.path() + QStringLiteral("/list.dat");
    QVERIFY(StringListCrypt::Save(file, {QStringLiteral("1;Test")}));
    const QByteArray stored = readFile(file);
    QCOMPARE(stored.size(), 8); // the line plus CR LF, no header
    QVERIFY(!stored.contains("Test"));
    // Scrambling is its own inverse: applying it to the stored bytes gives back the plain line
    // with CR LF.
    QCOMPARE(StringListCrypt::Scramble(stored), QByteArray("1;Test\r\n"));

    // Each byte depends on its position modulo 36 only: a byte at 36 is mixed like the byte at 0.
    const QByteArray plain(40, 'a');
    const QByteArray scrambled = StringListCrypt::Scramble(plain);
    QCOMPARE(scrambled.at(36), scrambled.at(0));
    QCOMPARE(scrambled.at(39), scrambled.at(3));
    // The first three bytes are not all mixed with the same value.
    QVERIFY(scrambled.at(0) != scrambled.at(1) || scrambled.at(1) != scrambled.at(2));

    // An empty list leaves an existing file as it is.
    QVERIFY(StringListCrypt::Save(file, {}));
    QCOMPARE(readFile(file), stored);
}

void TestShopRegistry::scrambledFileRoundTrip()
{
    TempWorkspace workspace;
    const QString file = workspace.path() + QStringLiteral("/list.dat");
    const QStringList lines = {QStringLiteral("1;Müller & Söhne (2)"), QStringLiteral("2;Bäckerei;kill"),
                               QStringLiteral("3;x")};
    // Umlauts, the ampersand and the ";kill" mark survive the round trip.
    StringListCrypt::Save(file, lines);
    QStringList loaded = {QStringLiteral("old")};
    // The "old" entry is gone afterwards, so Load replaces the list rather than appending to it.
    QVERIFY(StringListCrypt::Load(file, loaded));
    QCOMPARE(loaded, lines);
    QStringList untouched = {QStringLiteral("old")};
    // On a missing file Load returns false and leaves the list as it was.
    QVERIFY(!StringListCrypt::Load(file + QStringLiteral(".missing"), untouched));
    QCOMPARE(untouched, QStringList{QStringLiteral("old")});
}

void TestShopRegistry::validateShopName_data()
{
    // offending is the first refused character as the message shows it, or empty for an accepted
    // name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("offending");
    QTest::newRow("German words, ampersand, blanks and a number in parentheses") << "Müller & Söhne (2)"
                                                                                 << "";
    // Upper-case umlauts pass, so the check allows umlauts in either case.
    QTest::newRow("upper-case umlauts pass through the lower-case test") << "ÄRGER ÖL ÜBER"
                                                                         << "";
    QTest::newRow("brackets, plus, dot and underscore") << "[Shop]+1._-"
                                                        << "";
    QTest::newRow("a semicolon") << "a;b"
                                 << ";";
    QTest::newRow("a slash") << "a/b"
                             << "/";
    // Only the first refused character is named: ':' comes before '?'.
    QTest::newRow("the first offending character as typed") << "Ab:c?"
                                                            << ":";
    QTest::newRow("a tab") << "a\tb"
                           << "\t";
    // İ lowercases to more than one character, yet the message shows it as typed.
    QTest::newRow("a capital whose lower case is longer is named as typed") << "İa;"
                                                                            << "İ";
    // The emoji is a surrogate pair and is named as both halves together.
    QTest::newRow("a character outside the basic plane is named whole") << "Tee 🙂"
                                                                        << "🙂";
}

void TestShopRegistry::validateShopName()
{
    QFETCH(QString, name);
    QFETCH(QString, offending);
    ScriptedPrompter prompter;
    // Returns true when the name is accepted; otherwise the message starts with the given title.
    QCOMPARE(ValidateShopName(name, QStringLiteral("Shopname unzulässig!")), offending.isEmpty());
    if (!offending.isEmpty())
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Shopname unzulässig!\n\nZeichen %1 ist unzulässig").arg(offending));
}

void TestShopRegistry::validateText()
{
    ScriptedPrompter prompter;
    // ValidateText allows colon, braces, question mark, § and ° but refuses a double quote, with
    // the title followed by "unzulässig!".
    QVERIFY(
        ValidateText(QStringLiteral("Tassen & Becher: 50 {neu}? §4 °C"), QStringLiteral("Kategoriename")));
    QVERIFY(!ValidateText(QStringLiteral("Tassen \"neu\""), QStringLiteral("Kategoriename")));
    QCOMPARE(prompter.lastText(), QStringLiteral("Kategoriename unzulässig!\n\nZeichen \" ist unzulässig"));
}

void TestShopRegistry::createAndListShops()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    // An empty template name is accepted; numbering starts at 1 and the folder is the number under
    // the shops folder.
    const ShopLocation first = CreateShop(reg, QStringLiteral("Müller & Söhne (2)"), QString());
    QCOMPARE(first.name, QStringLiteral("Müller & Söhne (2)"));
    QCOMPARE(first.number, 1);
    QCOMPARE(first.folder, workspace.path() + QStringLiteral("/shops/1"));
    // The second argument names the shop to copy from: the demo shop or a shop already registered.
    QVERIFY(CreateShop(reg, QStringLiteral("Zweiter"), QStringLiteral("DemoShop")).isValid());
    QVERIFY(CreateShop(reg, QStringLiteral("Dritter"), QStringLiteral("Zweiter")).isValid());
    QCOMPARE(reg.shops(), (QStringList{QStringLiteral("Müller & Söhne (2)"), QStringLiteral("Zweiter"),
                                       QStringLiteral("Dritter")}));
    // Lookup ignores case, and numberOf returns the number as text.
    QCOMPARE(reg.numberOf(QStringLiteral("zweiter")), QStringLiteral("2"));
    QCOMPARE(reg.nameOf(3), QStringLiteral("Dritter"));
    // Number 0 is the demo shop, which never appears in the list.
    QCOMPARE(reg.nameOf(0), QStringLiteral("DemoShop"));
    QVERIFY(QDir(workspace.path() + QStringLiteral("/shops/3/db")).exists());
    QVERIFY(prompter.texts().isEmpty());

    // The file on disk holds the same registry.
    reg.setLines({});
    QVERIFY(reg.load());
    QCOMPARE(reg.lines().size(), 3);
    QCOMPARE(reg.lines().first(), QStringLiteral("1;Müller & Söhne (2)"));

    // rename finds the shop by its name in any capitals.
    QVERIFY(reg.rename(QStringLiteral("ZWEITER"), QStringLiteral("Neu")));
    QCOMPARE(reg.nameOf(2), QStringLiteral("Neu"));
    // ShopExists also reports the clash through the prompter, quoting the name as it was passed.
    QVERIFY(ShopExists(reg, QStringLiteral("neu")));
    QCOMPARE(prompter.lastText(), QStringLiteral("Shop 'neu' existiert bereits!"));
    QVERIFY(!CheckNewShopName(reg, QStringLiteral("  ")));
    QCOMPARE(prompter.lastText(), QStringLiteral("Geben Sie einen Namen an!"));
}

void TestShopRegistry::newShopNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("renamedShop");
    QTest::addColumn<QString>("message");
    const QString taken = QStringLiteral("Shop '%1' existiert bereits!");
    QTest::newRow("a free name") << "Zweiter Laden"
                                 << ""
                                 << "";
    // Names are trimmed before checking, so "  Leer " clashes with the shop created below from "
    // Leer".
    QTest::newRow("a name with padding blanks is checked as it will be stored") << "  Leer "
                                                                                << "" << taken.arg("Leer");
    QTest::newRow("another shop's name in other capitals") << "LEER"
                                                           << "" << taken.arg("LEER");
    // A shop being renamed may keep its own name in other capitals, but the demo name stays
    // refused.
    QTest::newRow("the renamed shop's own name in other capitals") << "LEER"
                                                                   << "Leer"
                                                                   << "";
    QTest::newRow("the demo shop's name while renaming") << "demoshop"
                                                         << "Leer" << taken.arg("demoshop");
    // MaxShopNameLength characters are accepted, one more is refused, and the message gives the
    // limit as 60.
    QTest::newRow("as long as the dialog takes") << QString(MaxShopNameLength, QLatin1Char('x')) << ""
                                                 << "";
    QTest::newRow("one character longer than the dialog takes")
        << QString(MaxShopNameLength + 1, QLatin1Char('x')) << ""
        << "Der Shopname darf höchstens 60 Zeichen lang sein!";
    QTest::newRow("blanks only") << "   "
                                 << ""
                                 << "Geben Sie einen Namen an!";
    QTest::newRow("a character outside the name rule") << "a;b"
                                                       << ""
                                                       << "Shopname unzulässig!\n\nZeichen ; ist unzulässig";
}

void TestShopRegistry::newShopNames()
{
    QFETCH(QString, name);
    QFETCH(QString, renamedShop);
    QFETCH(QString, message);
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    // Created with padding blanks, the shop is registered under the trimmed name.
    QCOMPARE(CreateShop(workspace.registry(), QStringLiteral(" Leer"), QString()).name,
             QStringLiteral("Leer"));
    QCOMPARE(CheckNewShopName(workspace.registry(), name, renamedShop), message.isEmpty());
    // A free name must leave lastText empty, so an accepted check sends no message.
    QCOMPARE(prompter.lastText(), message);
}

void TestShopRegistry::renameMayChangeCapitalsOnly()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Laden"), QString()).isValid());
    QVERIFY(CreateShop(reg, QStringLiteral("Zweiter"), QString()).isValid());
    // Changing only the capitals of its own name is allowed; taking another shop's name in any
    // case is not.
    QVERIFY(reg.rename(QStringLiteral("Laden"), QStringLiteral("LADEN")));
    QVERIFY(!reg.rename(QStringLiteral("Laden"), QStringLiteral("zweiter")));
    QCOMPARE(prompter.lastText(), QStringLiteral("Shop 'zweiter' existiert bereits!"));
    reg.setLines({});
    QVERIFY(reg.load());
    // Loading again shows the new capitals were saved.
    QCOMPARE(reg.lines(), (QStringList{QStringLiteral("1;LADEN"), QStringLiteral("2;Zweiter")}));
}

void TestShopRegistry::aLongRunningProgramNeverWritesBackAStaleList()
{
    TempWorkspace workspace;
    ShopRegistry& window = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(window, QStringLiteral("A"), QString()).isValid());

    // Another program creates shop B while the window holds the list it read before.
    ShopRegistry other;
    QVERIFY(other.load());
    QCOMPARE(CreateShop(other, QStringLiteral("B"), QString()).number, 2);
    // The window still holds only what it read before B was created.
    QCOMPARE(window.lines(), QStringList{QStringLiteral("1;A")});

    // The rename reads the file again before writing, so B, added behind the window's back, is
    // kept and "b" counts as taken.
    QVERIFY(window.rename(QStringLiteral("A"), QStringLiteral("A neu")));
    QVERIFY(!window.rename(QStringLiteral("A neu"), QStringLiteral("b"))); // taken, though not known before
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("1;A neu"), QStringLiteral("2;B")}));
    QVERIFY(other.load());
    // After the rename both registries hold the same lines.
    QCOMPARE(other.lines(), window.lines());
    // A further shop follows both.
    QCOMPARE(CreateShop(window, QStringLiteral("C"), QString()).number, 3);
}

void TestShopRegistry::aLockLeftByAnEndedProgramIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    // Starting /bin/true and waiting for its end gives the id of a process that no longer runs.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    QVERIFY(ended.waitForStarted());
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished());
    QTest::newRow("the lock of a program that has ended")
        << QStringLiteral("%1\nvelmora-cli\n%2\n").arg(pid).arg(QSysInfo::machineHostName()).toUtf8();
    // What a power cut or a full disk leaves: a file that names no process at all.
    QTest::newRow("an empty lock file") << QByteArray();
    QTest::newRow("a lock file of garbage") << QByteArray("\x00\x00\x00\x00", 4);
}

void TestShopRegistry::aLockLeftByAnEndedProgramIsTakenOver()
{
    QFETCH(QByteArray, content);
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    // The lock sits next to the registry file with ".lock" appended.
    const QString lockFile = ShopRegistryFile() + QStringLiteral(".lock");
    ForceFolders(QFileInfo(lockFile).path());
    {
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        QVERIFY(file.flush());
        // Left some time ago: a lock being taken this very moment is empty for an instant too.
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    // CreateShop takes the stale lock over instead of failing, and removes it once done.
    QVERIFY(CreateShop(workspace.registry(), QStringLiteral("Laden"), QString()).isValid());
    QVERIFY(!QFile::exists(lockFile));
}

void TestShopRegistry::leftoversOfCutOffCreationsAreRemoved()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    const QDir shops(ShopsFolder());
    QVERIFY(shops.mkpath(QStringLiteral(".new-aB3xY9/db")));           // named as older versions did
    QVERIFY(shops.mkpath(QStringLiteral(".new-0123456789ab/images"))); // a creation killed half-way
    // A hidden file inside must not stop the leftover folder from being removed.
    WriteTextFile(shops.filePath(QStringLiteral(".new-0123456789ab/.versteckt")), QStringLiteral("x"));
    // A demo shop set aside by a reset that was killed before it could delete it.
    QVERIFY(shops.mkpath(QStringLiteral(".old-Qw3rT7/shop/db")));
    {
        // The lock of a creation whose folder is gone already, emptied by a power cut.
        QFile lock(shops.filePath(QStringLiteral(".new-fedcba987654.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        QVERIFY(
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    // A creation still running in another program, and folders that are not ours.
    const StagingFolder running(ShopsFolder(), QStringLiteral(".new-"));
    // A bare ".new-", a name without the leading dot and ".neu-" do not match the leftover pattern
    // and stay.
    QVERIFY(shops.mkpath(QStringLiteral(".new-")));
    QVERIFY(shops.mkpath(QStringLiteral("new-0123456789ab")));
    QVERIFY(shops.mkpath(QStringLiteral(".neu-0123456789ab")));

    QVERIFY(CreateShop(workspace.registry(), QStringLiteral("Laden"), QString()).isValid());
    QStringList left = shops.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // "1" is the shop just created; everything else left must be exactly the expected names.
    left.removeAll(QStringLiteral("1"));
    QStringList expected{QStringLiteral(".neu-0123456789ab"), QStringLiteral(".new-"),
                         QStringLiteral("new-0123456789ab"), QFileInfo(running.path()).fileName(),
                         QFileInfo(running.path()).fileName() + QStringLiteral(".lock")};
    expected.sort();
    QCOMPARE(left, expected);
}

void TestShopRegistry::demoShopNameIsTakenInAnyCase()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    // The demo name is refused in any capitals, each time quoting the name as typed.
    for (const QString& name :
         {QStringLiteral("DemoShop"), QStringLiteral("demoshop"), QStringLiteral("DEMOSHOP")}) {
        QVERIFY(!CheckNewShopName(reg, name));
        QCOMPARE(prompter.lastText(), QStringLiteral("Shop '%1' existiert bereits!").arg(name));
    }
    // ShopExists is false before creation and true after, whatever the case of the name.
    QVERIFY(ShopExists(reg, QStringLiteral("A&B")) == false);
    QVERIFY(CreateShop(reg, QStringLiteral("A&B"), QString()).isValid());
    QVERIFY(ShopExists(reg, QStringLiteral("a&b")));
    QCOMPARE(prompter.lastText(), QStringLiteral("Shop 'a&b' existiert bereits!"));
}

void TestShopRegistry::createFailsWithoutTemplate()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Erster"), QString()).isValid());
    // Deleting the empty-shop template makes the next creation fail.
    QVERIFY(DeleteFolder(EmptyShopTemplateFolder(), true));
    QVERIFY(!CreateShop(reg, QStringLiteral("Zweiter"), QString()).isValid());
    // The message names the missing template folder; the list keeps only the first shop and no
    // folder 2 is made.
    QCOMPARE(prompter.lastText(),
             QStringLiteral("Fataler Fehler beim Shop anlegen!\n\nVerzeichnis %1 nicht gefunden!")
                 .arg(EmptyShopTemplateFolder()));
    QCOMPARE(reg.shops(), QStringList{QStringLiteral("Erster")});
    QVERIFY(!QDir(ShopsFolder() + QStringLiteral("/2")).exists());
}

void TestShopRegistry::deleteThenCreateSameName()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Laden"), QString()).isValid());
    // markDeleted keeps the line with ";kill" until the next load, but the shop leaves shops() and
    // its name is free again.
    QVERIFY(reg.markDeleted(QStringLiteral("laden")));
    QVERIFY(reg.shops().isEmpty());
    QVERIFY(CheckNewShopName(reg, QStringLiteral("Laden")));
    // The new shop gets number 2, as number 1 is still held by the marked line.
    QVERIFY(CreateShop(reg, QStringLiteral("Laden"), QString()).isValid());
    QVERIFY(reg.rename(QStringLiteral("Laden"), QStringLiteral("Laden Neu")));
    QCOMPARE(reg.lines(), (QStringList{QStringLiteral("1;Laden;kill"), QStringLiteral("2;Laden Neu")}));

    // Next start: the deleted folder goes, its line too.
    reg.setLines({});
    QVERIFY(reg.load());
    QCOMPARE(reg.lines(), QStringList{QStringLiteral("2;Laden Neu")});
    // Loading removes folder 1 together with its marked line.
    QVERIFY(!QDir(ShopsFolder() + QStringLiteral("/1")).exists());
    QVERIFY(QDir(ShopsFolder() + QStringLiteral("/2")).exists());
}

void TestShopRegistry::cleanRegistryAtStart()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    for (const char* name : {"Eins", "Zwei", "Drei", "Vier"})
        QVERIFY(CreateShop(reg, QString::fromLatin1(name), QString()).isValid());
    QVERIFY(reg.markDeleted(QStringLiteral("Drei")));
    // Folder 2 is removed outside the program; its line goes on the next load.
    QVERIFY(DeleteFolder(ShopsFolder() + QStringLiteral("/2"), true)); // removed by hand

    // Padding blanks and line breaks around the list are trimmed away on loading.
    QStringList stored = reg.lines();
    // An empty line before and a blank one after the list test the trimming on load.
    stored.prepend(QString());
    stored.append(QStringLiteral("  "));
    StringListCrypt::Save(ShopRegistryFile(), stored);

    reg.setLines({});
    QVERIFY(reg.load());
    // Drei (marked) and Zwei (no folder) are gone; the gaps in numbering stay.
    QCOMPARE(reg.lines(), (QStringList{QStringLiteral("1;Eins"), QStringLiteral("4;Vier")}));
    QCOMPARE(reg.shops(), (QStringList{QStringLiteral("Eins"), QStringLiteral("Vier")}));
    QVERIFY(!QDir(ShopsFolder() + QStringLiteral("/3")).exists());
    QStringList onDisk;
    // The pruned list is written back to the file.
    QVERIFY(StringListCrypt::Load(ShopRegistryFile(), onDisk));
    QCOMPARE(onDisk, reg.lines());

    // The next shop continues after the last remaining number.
    QVERIFY(CreateShop(reg, QStringLiteral("Fünf"), QString()).isValid());
    // 5 follows 4, the highest number still in the list.
    QCOMPARE(reg.numberOf(QStringLiteral("Fünf")), QStringLiteral("5"));
}

void TestShopRegistry::cleanRegistryDeletesFileWhenEmpty()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Eins"), QString()).isValid());
    QVERIFY(QFile::exists(ShopRegistryFile()));
    // With the only shop's folder gone, load empties the list and deletes the file, unlike Save
    // with an empty list, which leaves a file as it is.
    QVERIFY(DeleteFolder(ShopsFolder() + QStringLiteral("/1"), true));
    reg.setLines({});
    QVERIFY(reg.load());
    QVERIFY(reg.lines().isEmpty());
    QVERIFY(!QFile::exists(ShopRegistryFile()));
}

void TestShopRegistry::damagedRegistryIsRestoredFromBackup_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("garbage in place of the list") << int(Damage::Garbage);
    QTest::newRow("an empty file") << int(Damage::Empty);
    QTest::newRow("a file cut short in the middle of a line") << int(Damage::CutShort);
    QTest::newRow("lines that name no shop: a path as number, a deleted mark without number")
        << int(Damage::HandEdited);
}

void TestShopRegistry::damagedRegistryIsRestoredFromBackup()
{
    QFETCH(int, damage);
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    // Each save after the first leaves a backup, so after two creations the backup holds only the
    // line of Eins.
    QVERIFY(CreateShop(reg, QStringLiteral("Eins"), QString()).isValid());
    QVERIFY(CreateShop(reg, QStringLiteral("Zwei"), QString()).isValid());
    Spoil(ShopRegistryFile(), Damage(damage));
    // The spoilt bytes are kept to compare with the copy set aside under ".defekt".
    const QByteArray spoilt = readFile(ShopRegistryFile());

    reg.setLines({});
    // load still succeeds: it restores from the ".bak" file and tells the user.
    QVERIFY(reg.load());
    // The backup holds the list before the last change; the shop made since is taken back by hand.
    QCOMPARE(reg.lines(), QStringList{QStringLiteral("1;Eins")});
    QVERIFY2(
        prompter.lastText().startsWith(QStringLiteral("Die Shopliste %1 ist beschädigt und wurde aus der "
                                                      "Sicherung %1.bak wiederhergestellt.")
                                           .arg(ShopRegistryFile())),
        qPrintable(prompter.lastText()));
    QCOMPARE(readFile(ShopRegistryFile() + QStringLiteral(".defekt")), spoilt);
    // Restoring deletes no folder: both shop folders and the template folder beside the shops
    // folder survive, even with ".." lines in the damaged list.
    for (const char* folder : {"/1/db", "/2/db", "/../shopvorlagen"})
        QVERIFY(QDir(ShopsFolder() + QLatin1String(folder)).exists());

    // Folder 2 has no line in the restored list, so it is reported as orphaned.
    QCOMPARE(OrphanedShops(reg).size(), 1);
    QCOMPARE(OrphanedShops(reg).first().number, 2);
    // Adopting needs a free name and a number not in the list; the name is trimmed before it is
    // stored.
    QVERIFY(!AdoptShop(reg, 2, QStringLiteral("eins")).isValid());
    QCOMPARE(prompter.lastText(), QStringLiteral("Shop 'eins' existiert bereits!"));
    QVERIFY(!AdoptShop(reg, 1, QStringLiteral("Andere")).isValid()); // registered, not orphaned
    const ShopLocation adopted = AdoptShop(reg, 2, QStringLiteral(" Zwei "));
    QCOMPARE(adopted.number, 2);
    QCOMPARE(adopted.name, QStringLiteral("Zwei"));
    QVERIFY(OrphanedShops(reg).isEmpty());
    reg.setLines({});
    QVERIFY(reg.load());
    QCOMPARE(reg.lines(), (QStringList{QStringLiteral("1;Eins"), QStringLiteral("2;Zwei")}));
}

void TestShopRegistry::damagedRegistryWithoutBackupKeepsEveryShop()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Eins"), QString()).isValid()); // the first save has no backup
    Spoil(ShopRegistryFile(), Damage::Garbage);
    reg.setLines({});
    // Without a usable backup the list starts empty, the user is told, and the shop folder stays.
    QVERIFY(reg.load());
    QVERIFY(reg.lines().isEmpty());
    QVERIFY(prompter.lastText().contains(QStringLiteral("eine brauchbare Sicherung gibt es nicht")));
    QVERIFY(QDir(ShopsFolder() + QStringLiteral("/1/db")).exists());
    // A new shop does not take the orphaned folder.
    QCOMPARE(CreateShop(reg, QStringLiteral("Neu"), QString()).number, 2);
    // The orphaned folder can still be adopted under its old number.
    QVERIFY(AdoptShop(reg, 1, QStringLiteral("Eins")).isValid());
    QCOMPARE(reg.lines(), (QStringList{QStringLiteral("1;Eins"), QStringLiteral("2;Neu")}));
}

void TestShopRegistry::listCutAtALineEndLeavesTheFolderAlone()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Eins"), QString()).isValid());
    QVERIFY(CreateShop(reg, QStringLiteral("Zweiter Laden"), QString()).isValid());
    // Cut after "1;Eins\r\n" the file reads as a whole list: shop 2 is left without a line, and a new shop
    // must not take its folder over.
    const QString data = ShopsFolder() + QStringLiteral("/2/db/daten.txt");
    WriteTextFile(data, QStringLiteral("Bestand"));
    QVERIFY(QFile::resize(ShopRegistryFile(), 8));
    reg.setLines({});
    QVERIFY(reg.load());
    // The new shop skips number 2, whose folder still exists, and the data in folder 2 stays
    // untouched.
    QCOMPARE(CreateShop(reg, QStringLiteral("Dritter"), QString()).number, 3);
    QCOMPARE(ReadTextFile(data), QStringLiteral("Bestand"));
    // Shop 2 is the one orphan, found by its folder.
    QCOMPARE(OrphanedShops(reg).size(), 1);
    QCOMPARE(OrphanedShops(reg).first().folder, ShopsFolder() + QStringLiteral("/2"));
}

void TestShopRegistry::readOnlyRegistryIsOverwritten()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    QVERIFY(CreateShop(reg, QStringLiteral("Eins"), QString()).isValid());
    // With the file read-only for its owner, the next save still replaces it.
    QFile::setPermissions(ShopRegistryFile(), QFileDevice::ReadOwner);
    QVERIFY(CreateShop(reg, QStringLiteral("Zwei"), QString()).isValid());
    reg.setLines({});
    QVERIFY(reg.load());
    QCOMPARE(reg.shops(), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
}

void TestShopRegistry::resetDemoShopDiscardsChanges()
{
    TempWorkspace workspace;
    ShopRegistry& reg = workspace.registry();
    ScriptedPrompter prompter;
    // The demo shop has number 0 and a folder named DemoShop rather than a number.
    const ShopLocation demo = ResetDemoShop(reg);
    QCOMPARE(demo.name, QStringLiteral("DemoShop"));
    QCOMPARE(demo.number, 0);
    const QString folder = reg.folderOf(QStringLiteral("demoshop"));
    QCOMPARE(demo.folder, folder);
    QCOMPARE(folder, ShopsFolder() + QStringLiteral("/DemoShop"));
    QFile changed(folder + QStringLiteral("/db/changed.txt"));
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.close();
    // A second reset throws away the file added to its db folder and leaves a fresh db folder.
    QVERIFY(ResetDemoShop(reg).isValid());
    QVERIFY(!QFile::exists(folder + QStringLiteral("/db/changed.txt")));
    QVERIFY(QDir(folder + QStringLiteral("/db")).exists());
    QVERIFY(reg.lines().isEmpty()); // the demo shop is never registered
}

void TestShopRegistry::numberedPageNames()
{
    const ShopLocation demo{QStringLiteral("DemoShop"), 0, QStringLiteral("/w/shops/DemoShop")};
    // The number is appended only to names among PageBaseNames, of which there are 8; "index" is
    // not one and stays as it is.
    QCOMPARE(demo.numberedPageName(QStringLiteral("index_home")), QStringLiteral("index_home0"));
    const ShopLocation third{QStringLiteral("Dritter"), 3, QStringLiteral("/w/shops/3")};
    QCOMPARE(third.numberedPageName(QStringLiteral("index_framebottom")),
             QStringLiteral("index_framebottom3"));
    QCOMPARE(third.numberedPageName(QStringLiteral("index")), QStringLiteral("index"));
    QCOMPARE(PageBaseNames().size(), 8);
    // The tree file lies directly in the shop folder.
    QCOMPARE(third.treeFile(), QStringLiteral("/w/shops/3/Tree.dat"));
}

void TestShopRegistry::workspaceIsSeededOnlyOnce()
{
    TempWorkspace workspace;
    const QString nordwind = DesignsFolder() + QStringLiteral("/Nordwind");
    QVERIFY(QDir(nordwind).exists());
    QVERIFY(DeleteFolder(nordwind, true));
    // The ".seeded" marker in the workspace stops seeding, so a design the user deleted stays
    // deleted.
    OpenWorkspace(workspace.path());
    QVERIFY(!QDir(nordwind).exists()); // what the user deleted stays deleted

    // A first start that broke off before it finished seeds the missing files again.
    QVERIFY(QFile::remove(workspace.path() + QStringLiteral("/.seeded")));
    // Without the marker, opening the workspace copies the missing files again.
    OpenWorkspace(workspace.path());
    QVERIFY(QDir(nordwind).exists());
}

QTEST_GUILESS_MAIN(TestShopRegistry)
#include "tst_shopregistry.moc"
