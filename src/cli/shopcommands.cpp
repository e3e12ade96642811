#include "cli/cli.h"

#include "commands/shopcommands.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "db/shoplifecycle.h"

namespace velmora::cli {

namespace {

int ListShopsCommand(Context& context, QStringList arguments)
{
    if (!arguments.isEmpty())
        return Usage;
    for (const QString& name : context.registry.shops())
        PrintLine(context.registry.numberOf(name) + QLatin1Char('\t') + name);
    return Success;
}

int CreateShopCommand(Context& context, QStringList arguments)
{
    const bool empty = TakeFlag(arguments, QStringLiteral("--empty"));
    QString source = TakeOption(arguments, QStringLiteral("--from"));
    if (arguments.size() != 1 || (empty && !source.isEmpty()))
        return Usage;
    const QString name = arguments.first();
    if (empty)
        source.clear();
    else if (source.isEmpty() || IsDemoShopName(source))
        source = QString::fromLatin1(DemoShopName);
    else if (!FindShop(context.registry, source).isValid())
        return Failure;
    const ShopLocation created = CreateShop(context.registry, name, source);
    if (!created.isValid())
        return Failure;
    PrintLine(QStringLiteral("Shop '%1' angelegt.").arg(created.name));
    return Success;
}

int RenameShopCommand(Context& context, QStringList arguments)
{
    if (arguments.size() != 2)
        return Usage;
    const ShopLocation renamed = RenameShop(context.registry, arguments.at(0), arguments.at(1));
    if (!renamed.isValid())
        return Failure;
    PrintLine(QStringLiteral("Shop erfolgreich in '%1' umbenannt.").arg(renamed.name));
    return Success;
}

int DeleteShopCommand(Context& context, QStringList arguments)
{
    if (arguments.size() != 1)
        return Usage;
    const QString& name = arguments.first();
    if (!ConfirmAndDeleteShop(context.registry, name))
        return Failure;
    PrintLine(QStringLiteral("Shop '%1' gelöscht.").arg(name));
    return Success;
}

int OrphanedShopsCommand(Context& context, QStringList arguments)
{
    if (!arguments.isEmpty())
        return Usage;
    const QList<OrphanedShop> orphans = OrphanedShops(context.registry);
    if (orphans.isEmpty())
        PrintLine(QStringLiteral("Keine Shops ohne Eintrag in der Shopliste."));
    for (const OrphanedShop& shop : orphans)
        PrintLine(QString::number(shop.number) + QLatin1Char('\t') + shop.folder);
    return Success;
}

int AdoptShopCommand(Context& context, QStringList arguments)
{
    if (arguments.size() != 2)
        return Usage;
    bool ok = false;
    const int number = arguments.at(0).toInt(&ok);
    if (!ok || number < 1)
        return Usage;
    const ShopLocation adopted = AdoptShop(context.registry, number, arguments.at(1));
    if (!adopted.isValid())
        return Failure;
    PrintLine(QStringLiteral("Shop '%1' wieder aufgenommen.").arg(adopted.name));
    return Success;
}

} // namespace

std::vector<Command> ShopCommands()
{
    return {
        {QStringLiteral("shops list"), QStringLiteral("shops list"), ListShopsCommand},
        {QStringLiteral("shop create"), QStringLiteral("shop create NAME [--from DemoShop|SHOP|--empty]"),
         CreateShopCommand},
        {QStringLiteral("shop rename"), QStringLiteral("shop rename OLD NEW"), RenameShopCommand},
        {QStringLiteral("shop delete"), QStringLiteral("shop delete NAME [--yes]"), DeleteShopCommand},
        {QStringLiteral("shops orphaned"), QStringLiteral("shops orphaned"), OrphanedShopsCommand},
        {QStringLiteral("shops adopt"), QStringLiteral("shops adopt N NAME"), AdoptShopCommand},
    };
}

} // namespace velmora::cli
