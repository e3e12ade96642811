#include "db/shoplifecycle.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

void CopyFilesOf(const QString& source, const QString& target)
{
    if (QFileInfo(source).isDir())
        CopyFolder(source, target, false);
}

} // namespace

void OpenShopWorkspace(const QString& folder)
{
    OpenWorkspace(folder);
    if (!WriteAccessTest(ProgramFolder()))
        return;
    QString error;
    if (!BuildTemplateDatabases(&error))
        throw VelmoraError(error);
}

ShopLocation CreateShop(ShopRegistry& registry, const QString& newName, const QString& source)
{
    if (!ValidateShopName(newName, QStringLiteral("Shopname unzulässig!")))
        return {};
    const bool isDemo = newName == QLatin1String(DemoShopName);
    const int number = isDemo ? 0 : registry.nextNumber();
    const QString folderName = isDemo ? QString::fromLatin1(DemoShopName) : QString::number(number);
    const QString target = registry.shopsFolder() + QLatin1Char('/') + folderName;
    // Build the copy under a hidden name and rename it at the end, so a failed copy never leaves a half shop.
    const QString staging = registry.shopsFolder() + QStringLiteral("/.new-") + folderName;

    QString sourceFolder;
    if (source.isEmpty())
        sourceFolder = EmptyShopTemplateFolder();
    else if (source == QLatin1String(DemoShopName))
        sourceFolder = DemoShopTemplateFolder();
    else
        sourceFolder = registry.folderOf(source);

    // This thread's connection may hold the source's database; the copy must see it complete.
    CloseShopDatabases();

    for (const QString& needed : {sourceFolder, QString(sourceFolder + QStringLiteral("/db"))}) {
        if (sourceFolder.isEmpty() || !QFileInfo(needed).isDir()) {
            ShowMessageOk(
                QStringLiteral("Fataler Fehler beim Shop anlegen!\n\nVerzeichnis %1 nicht gefunden!")
                    .arg(sourceFolder.isEmpty() ? source : needed),
                MessageKind::Error);
            return {};
        }
    }

    try {
        DeleteFolder(staging, true);
        if (!ForceFolders(staging + QStringLiteral("/db")))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(staging));
        CopyFilesOf(sourceFolder, staging);
        CopyFilesOf(sourceFolder + QStringLiteral("/db"), staging + QStringLiteral("/db"));
        CopyFilesOf(sourceFolder + QStringLiteral("/images"), staging + QStringLiteral("/images"));
        if (QFileInfo::exists(target) && (!DeleteFolder(target, true) || QFileInfo::exists(target)))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht gelöscht werden!").arg(target));
        if (!QDir().rename(staging, target))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(target));
    } catch (const VelmoraError& error) {
        DeleteFolder(staging, true);
        ShowError(error);
        return {};
    }

    if (!isDemo && !registry.add(newName, number)) {
        DeleteFolder(target, true);
        return {};
    }
    return registry.location(newName);
}

ShopLocation ResetDemoShop(ShopRegistry& registry)
{
    CloseShopDatabases();
    DeleteFolder(registry.shopsFolder() + QLatin1Char('/') + QLatin1String(DemoShopName), true);
    return CreateShop(registry, QString::fromLatin1(DemoShopName), QString::fromLatin1(DemoShopName));
}

ShopLocation CreateNewShop(ShopRegistry& registry, const QString& name, NewShopSource source,
                           const QString& importName)
{
    if (name.trimmed().isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Namen an!"), MessageKind::Information);
        return {};
    }
    if (ShopExists(registry, name))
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
