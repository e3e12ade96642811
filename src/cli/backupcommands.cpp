/*
 * Provides the backup and restore subcommands of velmora-cli. Each handler takes its options from
 * the argument list, answers Usage when a required option is missing or an argument is left over,
 * and otherwise hands the shop and a file path resolved against the caller's folder to the shop
 * backup code. BackupCommands pairs each handler with its command word and usage line for the
 * dispatcher.
 */
#include "cli/cli.h"

#include "commands/shopbackup.h"
#include "commands/shopcommands.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/shopregistry.h"

#include "db/shoplifecycle.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::cli {

namespace {

int BackupCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const QString file = TakeOption(arguments, QStringLiteral("--file"));
    if (shop.isEmpty() || file.isEmpty() || !arguments.isEmpty())
        return Usage;
    ShopLocation location = FindShop(context.registry, shop);
    // The demo shop is made from its template the first time it is used.
    if (location.isDemo() && !QFileInfo::exists(location.folder))
        location = ResetDemoShop(context.registry);
    if (!location.isValid())
        return Failure;
    BackUpShop(location, CallersPath(file));
    // The same CallersPath result as the backup, so the printed path is the absolute file that was
    // written.
    PrintLine(QStringLiteral("Shop '%1' gesichert in %2")
                  .arg(location.name, QDir::toNativeSeparators(CallersPath(file))));
    return Success;
}

int RestoreCommand(Context& context, QStringList arguments)
{
    const QString file = TakeOption(arguments, QStringLiteral("--file"));
    const QString name = TakeOption(arguments, QStringLiteral("--name"));
    // --name is optional; an empty name goes to RestoreShop as it is.
    if (file.isEmpty() || !arguments.isEmpty())
        return Usage;
    const ShopLocation restored = RestoreShop(context.registry, CallersPath(file), name);
    if (!restored.isValid())
        return Failure;
    PrintLine(QStringLiteral("Shop '%1' wiederhergestellt.").arg(restored.name));
    return Success;
}

} // namespace

std::vector<Command> BackupCommands()
{
    return {
        {QStringLiteral("backup"), QStringLiteral("backup --shop NAME --file DATEI.zip"), BackupCommand},
        {QStringLiteral("restore"), QStringLiteral("restore --file DATEI.zip [--name NEU]"), RestoreCommand},
    };
}

} // namespace velmora::cli
