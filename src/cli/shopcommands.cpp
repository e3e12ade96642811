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
    if (!CheckNewShopName(context.registry, name) || !CreateShop(context.registry, name, source).isValid())
        return Failure;
    PrintLine(QStringLiteral("Shop '%1' angelegt.").arg(name));
    return Success;
}

int RenameShopCommand(Context& context, QStringList arguments)
{
    if (arguments.size() != 2)
        return Usage;
    const QString& newName = arguments.at(1);
    if (!RenameShop(context.registry, arguments.at(0), newName).isValid())
        return Failure;
    PrintLine(QStringLiteral("Shop erfolgreich in '%1' umbenannt.").arg(newName));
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

} // namespace

std::vector<Command> ShopCommands()
{
    return {
        {QStringLiteral("shops list"), QStringLiteral("shops list"), ListShopsCommand},
        {QStringLiteral("shop create"), QStringLiteral("shop create NAME [--from DemoShop|SHOP|--empty]"),
         CreateShopCommand},
        {QStringLiteral("shop rename"), QStringLiteral("shop rename OLD NEW"), RenameShopCommand},
        {QStringLiteral("shop delete"), QStringLiteral("shop delete NAME [--yes]"), DeleteShopCommand},
    };
}

} // namespace velmora::cli
