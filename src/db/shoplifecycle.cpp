#include "db/shoplifecycle.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/files.h"
#include "core/lockfiles.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/shopsettings.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace velmora {

namespace {

const QString NewShopPrefix = QStringLiteral(".new-");
const QString OldShopPrefix = QStringLiteral(".old-");

void CopyFilesOf(const QString& source, const QString& target)
{
    if (QFileInfo(source).isDir())
        CopyFolder(source, target, false);
}

// Puts the folder `fresh` in the place of `target`. The old folder is first moved into a folder made for
// it, so the place is never empty or half written, and only what was moved there is deleted.
void ReplaceFolder(const QString& fresh, const QString& target)
{
    // Locked like a new shop's folder, so a start after a kill in between clears it.
    const StagingFolder old(QFileInfo(target).absolutePath(), OldShopPrefix);
    if (QFileInfo::exists(target) && !QDir().rename(target, old.path() + QStringLiteral("/shop")))
        throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht ersetzt werden!").arg(target));
    if (!QDir().rename(fresh, target))
        throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(target));
}

// Copies the top files, the database and the pictures of `sourceFolder` into a new shop called `name`
// (already checked) and registers it.
ShopLocation CopyShopIn(ShopRegistry& registry, const QString& name, const QString& sourceFolder);

} // namespace

void RemoveAbandonedShopCopies(const QString& shopsFolder)
{
    // New shops being made and old demo shops being thrown away. Six letters are the names older versions
    // gave; the lock file may outlive its folder.
    for (const QString& prefix : {NewShopPrefix, OldShopPrefix}) {
        const QRegularExpression names(QLatin1Char('^') + QRegularExpression::escape(prefix) +
                                       QStringLiteral("([0-9a-f]{12}|[0-9A-Za-z]{6})(?:\\.lock)?$"));
        CleanAbandonedStaging(shopsFolder, prefix, names, [&](const QString& id) {
            RemoveFolderTree(QDir(shopsFolder).filePath(prefix + id));
        });
    }
}

void OpenShopWorkspace(const QString& folder)
{
    OpenWorkspace(folder);
    if (!WriteAccessTest(ProgramFolder()))
        return;
    QString error;
    if (!BuildTemplateDatabases(&error))
        throw VelmoraError(error);
}

namespace {

/// A new empty shop shows the name the trader typed as its title and browser title, not the template's
/// "Mein Shop".
void NameEmptyShop(const ShopLocation& shop)
{
    const QString globals = shop.folder + QStringLiteral("/globals.dat");
    if (QFileInfo(globals).isFile()) {
        static const QRegularExpression title(QStringLiteral("^ShopTitel=[^\r\n]*"),
                                              QRegularExpression::MultilineOption);
        QString text = ReadTextFile(globals);
        text.replace(title, QStringLiteral("ShopTitel=") + shop.name);
        WriteTextFile(globals, text);
    }
    RunStatement(OpenShopDatabase(shop.dbFolder()), QStringLiteral("update shop set Browsertitel=?"),
                 {shop.name});
}

} // namespace

ShopLocation CreateShop(ShopRegistry& registry, const QString& newName, const QString& source)
{
    // Stored names carry no padding blanks: " Leer" and "Leer" would be two shops that look alike.
    const QString name = newName.trimmed();
    const bool isDemo = name == QLatin1String(DemoShopName);
    if (isDemo ? !ValidateShopName(name, QStringLiteral("Shopname unzulässig!"))
               : !CheckNewShopName(registry, name))
        return {};

    QString sourceFolder;
    if (source.isEmpty())
        sourceFolder = EmptyShopTemplateFolder();
    else if (source == QLatin1String(DemoShopName))
        sourceFolder = DemoShopTemplateFolder();
    else if (registry.refresh())
        sourceFolder = registry.folderOf(source);
    const ShopLocation created = CopyShopIn(registry, name, sourceFolder.isEmpty() ? source : sourceFolder);
    if (created.isValid() && source.isEmpty()) {
        try {
            NameEmptyShop(created);
        } catch (const VelmoraError& error) {
            // the shop exists and works; only its title stays the template's
            ShowError(error);
        }
    }
    return created;
}

ShopLocation CreateShopFromFolder(ShopRegistry& registry, const QString& newName, const QString& folder)
{
    const QString name = newName.trimmed();
    if (!CheckNewShopName(registry, name))
        return {};
    return CopyShopIn(registry, name, folder);
}

namespace {

ShopLocation CopyShopIn(ShopRegistry& registry, const QString& name, const QString& sourceFolder)
{
    const bool isDemo = name == QLatin1String(DemoShopName);
    // This thread's connection may hold the source's database; the copy must see it complete.
    CloseShopDatabases();

    for (const QString& needed : {sourceFolder, QString(sourceFolder + QStringLiteral("/db"))}) {
        if (sourceFolder.isEmpty() || !QFileInfo(needed).isDir()) {
            ShowMessageOk(
                QStringLiteral("Fataler Fehler beim Shop anlegen!\n\nVerzeichnis %1 nicht gefunden!")
                    .arg(needed),
                MessageKind::Error);
            return {};
        }
    }

    // The copy is built in a folder of its own under a hidden name, so that neither a failed copy nor
    // another program creating a shop at the same time meets a half shop; the folder is only given its
    // number once the registry is locked.
    ForceFolders(registry.shopsFolder());
    RemoveAbandonedShopCopies(registry.shopsFolder());
    std::unique_ptr<StagingFolder> staging;
    try {
        staging = std::make_unique<StagingFolder>(registry.shopsFolder(), NewShopPrefix);
        const QString copy = staging->path();
        if (!ForceFolders(copy + QStringLiteral("/db")))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(copy));
        CopyFilesOf(sourceFolder, copy);
        CopyFilesOf(sourceFolder + QStringLiteral("/db"), copy + QStringLiteral("/db"));
        CopyFilesOf(sourceFolder + QStringLiteral("/images"), copy + QStringLiteral("/images"));
        // A trader's new shop starts in the current design; the demo shop keeps the one it shows.
        if (!isDemo && sourceFolder == DemoShopTemplateFolder()) {
            RunStatement(OpenShopDatabase(copy + QStringLiteral("/db")),
                         QStringLiteral("update shop set design=?"), {QLatin1String(NewShopDesignName)});
            CloseShopDatabases();
        }
        // A copy must not share the source's password, nor take one left under its number.
        RenewShopUploadId(copy);
        // The staging folder may have been made private; a shop folder gets the usual rights.
        QFile::setPermissions(copy, QFileInfo(registry.shopsFolder()).permissions());
    } catch (const VelmoraError& error) {
        ShowError(error);
        return {};
    }

    QString target;
    bool moved = false;
    const bool registered = registry.update([&](QStringList& lines) {
        if (isDemo) {
            target = registry.shopsFolder() + QLatin1Char('/') + QLatin1String(DemoShopName);
            ReplaceFolder(staging->path(), target);
            moved = true;
            return false; // the demo shop is never registered
        }
        // Checked again under the lock: another program may have taken the name meanwhile.
        if (ShopExists(registry, name))
            return false;
        const int number = registry.nextNumber();
        target = registry.folderOfNumber(number);
        if (!QDir().rename(staging->path(), target))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(target));
        moved = true;
        lines.append(QString::number(number) + QLatin1Char(';') + name);
        return true;
    });
    if (moved)
        staging->release();
    if (isDemo)
        return moved ? registry.location(name) : ShopLocation();
    if (!registered) {
        if (moved) {
            // the folder is ours, but without its line no program would find it
            FatalStop = true;
            DeleteFolder(target, true);
        }
        return {};
    }
    return registry.location(name);
}

} // namespace

ShopLocation ResetDemoShop(ShopRegistry& registry)
{
    CloseShopDatabases();
    return CreateShop(registry, QString::fromLatin1(DemoShopName), QString::fromLatin1(DemoShopName));
}

QList<OrphanedShop> OrphanedShops(const ShopRegistry& registry)
{
    QList<OrphanedShop> orphans;
    const QFileInfoList entries =
        QDir(registry.shopsFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        bool ok = false;
        const int number = entry.fileName().toInt(&ok);
        if (!ok || number < 1 || entry.fileName() != QString::number(number) || registry.hasNumber(number))
            continue;
        if (QFileInfo(ShopDatabaseFile(entry.filePath() + QStringLiteral("/db"))).isFile())
            orphans.append({number, entry.filePath()});
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const OrphanedShop& a, const OrphanedShop& b) { return a.number < b.number; });
    return orphans;
}

ShopLocation AdoptShop(ShopRegistry& registry, int number, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!registry.refresh() || !CheckNewShopName(registry, trimmed))
        return {};
    const bool adopted = registry.update([&](QStringList& lines) {
        const QList<OrphanedShop> orphans = OrphanedShops(registry);
        const bool orphaned =
            std::any_of(orphans.cbegin(), orphans.cend(),
                        [number](const OrphanedShop& shop) { return shop.number == number; });
        if (!orphaned) {
            ShowMessageOk(QStringLiteral("Im Verzeichnis %1 liegt kein Shop ohne Eintrag in der Shopliste!")
                              .arg(registry.folderOfNumber(number)),
                          MessageKind::Error);
            return false;
        }
        if (ShopExists(registry, trimmed))
            return false;
        // Lines stay in the order of their numbers, so the last line keeps the highest number.
        qsizetype at = 0;
        while (at < lines.size() && FieldIntOf(0, lines.at(at), QStringLiteral(";")) < number)
            ++at;
        lines.insert(at, QString::number(number) + QLatin1Char(';') + trimmed);
        return true;
    });
    return adopted ? registry.location(trimmed) : ShopLocation();
}

ShopLocation CreateNewShop(ShopRegistry& registry, const QString& name, NewShopSource source,
                           const QString& importName)
{
    registry.refresh();
    if (!CheckNewShopName(registry, name))
        return {};
    switch (source) {
    case NewShopSource::OtherShop:
        if (importName.trimmed().isEmpty()) {
            ShowMessageOk(QStringLiteral("Wählen Sie einen zu importierenden Shop!"),
                          MessageKind::Information);
            return {};
        }
        return CreateShop(registry, name, importName);
    case NewShopSource::DemoShop:
        return CreateShop(registry, name, QString::fromLatin1(DemoShopName));
    case NewShopSource::Empty:
        break;
    }
    return CreateShop(registry, name, QString());
}

} // namespace velmora
