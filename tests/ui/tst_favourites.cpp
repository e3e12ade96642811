/*
 * Tests FavouriteFolders, a list of favourite folders plus a picture path kept in the INI file at
 * FavouritesFile(), and FavouritesFileDialog, which shows that list. Each test builds its own
 * TempWorkspace; the first test relies on that starting with no favourites and the program folder
 * as picture path. A loaded list can be added to, removed from and saved. A second loader, or a
 * later dialog, then sees what was saved. With its last constructor argument true, the dialog
 * starts in the stored picture folder, stores a new one only on Accept and shows an image preview.
 */
#include "core/workspace.h"
#include "ui/widgets/favouritefolders.h"
#include "ui/widgets/filedialogs.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

class TestFavourites : public QObject
{
    Q_OBJECT

private slots:
    void listIsKeptInTheSettingsFile();
    void missingFoldersDisappear();
    void dialogRowAddsAndRemovesTheShownFolder();
    void pictureDialogRemembersTheAcceptedFolder();
    void pictureDialogPreviewsTheCurrentFile();

private:
    // Creates the folder with any missing parents and returns it in cleanPath form (no trailing
    // slash), the form the stored entries are compared against.
    static QString MakeFolder(const QString& path)
    {
        QDir().mkpath(path);
        return QDir::cleanPath(path);
    }
};

void TestFavourites::listIsKeptInTheSettingsFile()
{
    TempWorkspace workspace;
    FavouriteFolders favourites(FavouritesFile());
    favourites.load();
    QVERIFY(favourites.folders().isEmpty());
    QCOMPARE(favourites.picturePath(), ProgramFolder());

    const QString zebra = MakeFolder(workspace.path() + QStringLiteral("/zebra"));
    const QString apfel = MakeFolder(workspace.path() + QStringLiteral("/Apfel"));
    QVERIFY(favourites.add(zebra));
    // A trailing slash is accepted and removed on storing, so a later add of the same folder
    // without it counts as a duplicate.
    QVERIFY(favourites.add(apfel + QLatin1Char('/')));
    QVERIFY(!favourites.add(zebra)); // already there
    QVERIFY(favourites.save());

    const QSettings settings(FavouritesFile(), QSettings::IniFormat);
    // Saved as a Count key plus numbered keys under Favorite-Folders. Entries are kept sorted, so
    // "Apfel", added second, is entry 0.
    QCOMPARE(settings.value(QStringLiteral("Favorite-Folders/Count")).toInt(), 2);
    QCOMPARE(settings.value(QStringLiteral("Favorite-Folders/0")).toString(), apfel);
    QCOMPARE(settings.value(QStringLiteral("Favorite-Folders/PicturePath")).toString(), ProgramFolder());

    FavouriteFolders again(FavouritesFile());
    again.load();
    QCOMPARE(again.folders(), (QStringList{apfel, zebra}));
    QVERIFY(again.remove(zebra));
    QCOMPARE(again.folders(), QStringList{apfel});
}

void TestFavourites::missingFoldersDisappear()
{
    TempWorkspace workspace;
    const QString kept = MakeFolder(workspace.path() + QStringLiteral("/kept"));
    const QString gone = MakeFolder(workspace.path() + QStringLiteral("/gone"));
    FavouriteFolders favourites(FavouritesFile());
    favourites.load();
    favourites.add(kept);
    favourites.add(gone);
    favourites.setPicturePath(gone);
    QVERIFY(favourites.save());
    // The folder is deleted only after saving, so the file still names it when it is loaded again.
    QDir(gone).removeRecursively();

    FavouriteFolders later(FavouritesFile());
    later.load();
    // Loading drops folders that no longer exist, and a missing picture folder makes the start
    // folder fall back to ProgramFolder().
    QCOMPARE(later.folders(), QStringList{kept});
    QCOMPARE(later.pictureStartFolder(), ProgramFolder());
    QVERIFY(later.save());
    const QSettings settings(FavouritesFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Favorite-Folders/Count")).toInt(), 1);
    // Saving rewrites the group, so the stale numbered key of the dropped folder does not survive.
    QVERIFY(!settings.contains(QStringLiteral("Favorite-Folders/1")));
}

void TestFavourites::dialogRowAddsAndRemovesTheShownFolder()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    const QString folder = MakeFolder(workspace.path() + QStringLiteral("/csv"));
    {
        FavouritesFileDialog dialog(nullptr, QStringLiteral("Datei öffnen"), folder,
                                    QStringLiteral("CSV (*.csv)"));
        dialog.show();
        // The button label shows the mode: "<- Hinzu  " adds the shown folder, "&Entfernen"
        // removes it once it is a favourite.
        QCOMPARE(dialog.favouritesButton()->text(), QStringLiteral("<- Hinzu  "));
        dialog.favouritesButton()->click();
        QCOMPARE(dialog.favouritesButton()->text(), QStringLiteral("&Entfernen"));
        QCOMPARE(dialog.favouritesBox()->currentText(), folder);
        // elsewhere the folder is not the shown one: add mode again; back in it, remove mode
        dialog.setDirectory(workspace.path());
        QCOMPARE(dialog.favouritesButton()->text(), QStringLiteral("<- Hinzu  "));
        // Away from a favourite folder the box shows no entry (-1) and the button returns to add
        // mode.
        QCOMPARE(dialog.favouritesBox()->currentIndex(), -1);
        // Going back through the dialog's history returns to the favourite and re-selects it.
        dialog.findChild<QToolButton*>(QStringLiteral("backButton"))->click();
        QCOMPARE(dialog.favouritesButton()->text(), QStringLiteral("&Entfernen"));
        QCOMPARE(dialog.favouritesBox()->currentText(), folder);
        // Rejecting the dialog does not undo the addition; the next dialog still lists the folder.
        dialog.done(QDialog::Rejected);
    }
    {
        // the next dialog sees the list the last one wrote
        FavouritesFileDialog dialog(nullptr, QStringLiteral("Datei öffnen"), folder,
                                    QStringLiteral("CSV (*.csv)"));
        dialog.show();
        QCOMPARE(dialog.favouritesBox()->count(), 1);
        QCOMPARE(dialog.favouritesButton()->text(), QStringLiteral("&Entfernen"));
        // The first removal is declined and leaves the entry. The second is confirmed, empties the
        // box and returns the button to add mode.
        prompter.answer(false).answer(true);
        dialog.favouritesButton()->click();
        QCOMPARE(dialog.favouritesBox()->count(), 1);
        dialog.favouritesButton()->click();
        QCOMPARE(prompter.records().last().caption, QStringLiteral("Bestätigung"));
        QCOMPARE(prompter.lastText(),
                 QStringLiteral("Favoriteneintrag aus dem Listing entfernen\n\nFavoriteneintrag \"%1\"\n"
                                "soll aus dem Listing entfernt werden!\n\nSind Sie sicher?")
                     .arg(folder));
        QCOMPARE(dialog.favouritesBox()->count(), 0);
        QCOMPARE(dialog.favouritesButton()->text(), QStringLiteral("<- Hinzu  "));
        dialog.done(QDialog::Rejected);
    }
    FavouriteFolders favourites(FavouritesFile());
    favourites.load();
    // The removal reached the file, so a fresh loader finds no favourites.
    QVERIFY(favourites.folders().isEmpty());
}

void TestFavourites::pictureDialogRemembersTheAcceptedFolder()
{
    TempWorkspace workspace;
    ScriptedPrompter prompter;
    const QString first = MakeFolder(workspace.path() + QStringLiteral("/bilder"));
    const QString other = MakeFolder(workspace.path() + QStringLiteral("/andere"));
    // An empty file is enough; it only has to exist to be selected.
    QFile picture(other + QStringLiteral("/rot.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    FavouriteFolders favourites(FavouritesFile());
    favourites.load();
    favourites.setPicturePath(first);
    QVERIFY(favourites.save());

    // Reads through a fresh loader so the check sees what is on disk, not an object in memory.
    const auto remembered = [] {
        FavouriteFolders stored(FavouritesFile());
        stored.load();
        return stored.picturePath();
    };
    {
        // No start folder is given, so the picture dialog opens in the stored picture path.
        FavouritesFileDialog dialog(nullptr, QStringLiteral("Bild wählen"), QString(),
                                    QStringLiteral("*.png"), true);
        QCOMPARE(QDir::cleanPath(dialog.directory().absolutePath()), first);
        dialog.selectFile(other + QStringLiteral("/rot.png"));
        dialog.done(QDialog::Rejected);
    }
    // A rejected dialog leaves the stored picture path as it was.
    QCOMPARE(remembered(), first);
    {
        FavouritesFileDialog dialog(nullptr, QStringLiteral("Bild wählen"), QString(),
                                    QStringLiteral("*.png"), true);
        dialog.setDirectory(other);
        dialog.selectFile(other + QStringLiteral("/rot.png"));
        dialog.done(QDialog::Accepted);
    }
    // Accepting after moving to the other folder stores that folder instead.
    QCOMPARE(remembered(), other);
}

void TestFavourites::pictureDialogPreviewsTheCurrentFile()
{
    TempWorkspace workspace;
    const QString folder = MakeFolder(workspace.path() + QStringLiteral("/bilder"));
    // A 600 × 300 image is scaled to keep its 2:1 shape: 176 wide gives 88 high.
    QImage wide(600, 300, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QVERIFY(wide.save(folder + QStringLiteral("/breit.png")));
    QFile text(folder + QStringLiteral("/liesmich.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    FavouritesFileDialog dialog(nullptr, QStringLiteral("Bild wählen"), folder, QStringLiteral("*"), true);
    auto* picture = dialog.findChild<QLabel*>(QStringLiteral("PreviewPicture"));
    auto* info = dialog.findChild<QLabel*>(QStringLiteral("PreviewInfo"));
    QVERIFY(picture && info);
    // a large picture is shown whole, scaled down into the preview
    emit dialog.currentChanged(folder + QStringLiteral("/breit.png"));
    QCOMPARE(picture->pixmap().size(), QSize(176, 88));
    QCOMPARE(info->text(), QStringLiteral("600 × 300 Pixel"));
    // A file that is not an image, and the folder itself, both clear the picture and show "Keine
    // Vorschau" with no size text.
    for (const QString& other : QStringList{folder + QStringLiteral("/liesmich.txt"), folder}) {
        emit dialog.currentChanged(other);
        QVERIFY(picture->pixmap().isNull());
        QCOMPARE(picture->text(), QStringLiteral("Keine Vorschau"));
        QVERIFY(info->text().isEmpty());
    }

    // other file dialogs have no preview
    FavouritesFileDialog plain(nullptr, QStringLiteral("Datei öffnen"), folder, QStringLiteral("*"));
    // Without the picture argument the dialog builds no preview widget at all.
    QVERIFY(!plain.findChild<QWidget*>(QStringLiteral("PicturePreview")));
}

QTEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
