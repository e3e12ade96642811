/*
 * Derives the folders of the open shop from its name and creates new shops by copying a template
 * or another shop. The path getters join ShopFolder() with a fixed subfolder and give empty text
 * when no shop folder is known; two of them also create their folder. CreateShop closes the
 * database through the installed hook, copies into a hidden staging folder, renames it into place,
 * then registers the shop and makes it current. CreateNewShop checks the dialog's input before
 * calling it.
 */
#include "core/shopfolders.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

CloseShopDatabaseHook g_closeHook = nullptr;

// An empty folder stays empty, so an unknown shop never yields a root path such as "/db".
QString Sub(const QString& folder, const char* name)
{
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(name);
}

// Only a non-empty path is created on disk.
QString Created(const QString& folder)
{
    if (!folder.isEmpty())
        ForceFolders(folder);
    return folder;
}

// A source that is not a folder is skipped, so a source without images copies without error.
void CopyFilesOf(const QString& source, const QString& target)
{
    if (QFileInfo(source).isDir())
        CopyFolder(source, target, false);
}

} // namespace

QString ShopFolderOf(const QString& name)
{
    const QString number = ShopNumberOf(name);
    return number.isEmpty() ? QString() : ShopsFolder() + QLatin1Char('/') + number;
}

QString ShopFolder()
{
    return ShopFolderOf(CurrentShopName);
}
QString ShopDbFolder()
{
    return Sub(ShopFolder(), "db");
}
QString ShopExportFolder()
{
    return Created(Sub(ShopFolder(), "export"));
}
QString ShopExportExtFolder()
{
    return Sub(ShopFolder(), "export-ext");
}
QString ShopFtpMirrorFolder()
{
    return Created(Sub(ShopFolder(), "ftpexport"));
}
QString ShopImagesFolder()
{
    return Sub(ShopFolder(), "images");
}
QString ShopTreeFile()
{
    return Sub(ShopFolder(), "Tree.dat");
}

void SetCurrentShop(const QString& name)
{
    CurrentShopName = name;
    bool ok = false;
    // Text that does not parse as an integer gives number 0.
    const int number = ShopNumberOf(name).toInt(&ok);
    CurrentShopNumber = ok ? number : 0;
}

void SetCloseShopDatabaseHook(CloseShopDatabaseHook hook)
{
    g_closeHook = hook;
}

void CloseShopDatabase()
{
    if (g_closeHook)
        g_closeHook();
}

bool CreateShop(const QString& newName, const QString& source)
{
    if (!ValidateShopName(newName, QStringLiteral("Shopname unzulässig!")))
        return false;
    const bool isDemo = newName == QLatin1String(DemoShopName);
    // The demo shop uses its fixed folder name and number 0 and is not registered below.
    const int number = isDemo ? 0 : NextShopNumber();
    const QString folderName = isDemo ? QString::fromLatin1(DemoShopName) : QString::number(number);
    const QString target = ShopsFolder() + QLatin1Char('/') + folderName;
    // Build the copy under a hidden name and rename it at the end, so a failed copy never leaves a half shop.
    const QString staging = ShopsFolder() + QStringLiteral("/.new-") + folderName;

    QString sourceFolder;
    if (source.isEmpty())
        sourceFolder = EmptyShopTemplateFolder();
    else if (source == QLatin1String(DemoShopName))
        sourceFolder = DemoShopTemplateFolder();
    else
        sourceFolder = ShopFolderOf(source);

    // Closed before copying, since the source may be the open shop whose database files are in
    // use.
    CloseShopDatabase();

    // Both the source and its db subfolder must exist; when no source folder could be found, the
    // message names the source as given instead.
    for (const QString& needed : {sourceFolder, QString(sourceFolder + QStringLiteral("/db"))}) {
        if (sourceFolder.isEmpty() || !QFileInfo(needed).isDir()) {
            ShowMessageOk(QStringLiteral("Fataler Fehler beim Shop anlegen!\n\nVerzeichnis %1 nicht gefunden!")
                              .arg(sourceFolder.isEmpty() ? source : needed),
                          MessageKind::Error);
            return false;
        }
    }

    try {
        // A staging folder left by an earlier failed run is removed first.
        DeleteFolder(staging, true);
        if (!ForceFolders(staging + QStringLiteral("/db")))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(staging));
        CopyFilesOf(sourceFolder, staging);
        CopyFilesOf(sourceFolder + QStringLiteral("/db"), staging + QStringLiteral("/db"));
        CopyFilesOf(sourceFolder + QStringLiteral("/images"), staging + QStringLiteral("/images"));
        // An existing target is deleted only after the copy succeeded; the second existence check
        // catches a delete that returned true but left the folder.
        if (QFileInfo::exists(target) && (!DeleteFolder(target, true) || QFileInfo::exists(target)))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht gelöscht werden!").arg(target));
        if (!QDir().rename(staging, target))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(target));
    } catch (const VelmoraError& error) {
        DeleteFolder(staging, true);
        ShowError(error);
        return false;
    }

    // If registration fails, the new folder is removed, so no shop folder is left without a
    // registry entry.
    if (!isDemo && !AddShopToRegistry(newName, number)) {
        DeleteFolder(target, true);
        return false;
    }
    SetCurrentShop(newName);
    return true;
}

bool ResetDemoShop()
{
    // Closed before deleting so the demo's database files are not held open; CreateShop closes
    // again, which does nothing more.
    CloseShopDatabase();
    DeleteFolder(ShopsFolder() + QLatin1Char('/') + QLatin1String(DemoShopName), true);
    return CreateShop(QString::fromLatin1(DemoShopName), QString::fromLatin1(DemoShopName));
}

} // namespace velmora

namespace velmora {

bool CreateNewShop(const QString& name, NewShopSource source, const QString& importName)
{
    // A name of only blanks is refused here.
    if (name.trimmed().isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Namen an!"), MessageKind::Information);
        return false;
    }
    if (ShopExists(name))
        return false;
    // Empty falls through to CreateShop with an empty source, which copies the empty-shop
    // template.
    switch (source) {
    case NewShopSource::OtherShop:
        if (importName.trimmed().isEmpty()) {
            ShowMessageOk(QStringLiteral("Wählen Sie einen zu importierenden Shop!"), MessageKind::Information);
            return false;
        }
        return CreateShop(name, importName);
    case NewShopSource::DemoShop:
        return CreateShop(name, QString::fromLatin1(DemoShopName));
    case NewShopSource::Empty:
        break;
    }
    return CreateShop(name, QString());
}

} // namespace velmora
