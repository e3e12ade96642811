#include "cli/cli.h"

#include "core/messages.h"
#include "core/shopfolders.h"
#include "core/shopregistry.h"

namespace velmora::cli {

namespace {

int ListShopsCommand(QStringList arguments)
{
    if (!arguments.isEmpty())
        return Usage;
    for (const QString& name : ListShops())
        PrintLine(ShopNumberOf(name) + QLatin1Char('\t') + name);
    return Success;
}

int CreateShopCommand(QStringList arguments)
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
    else if (ShopNumberOf(source).isEmpty()) {
        ShowMessageOk(QStringLiteral("Shop '%1' nicht gefunden!").arg(source), MessageKind::Error);
        return Failure;
    }
    if (!CheckNewShopName(name) || !CreateShop(name, source))
        return Failure;
    PrintLine(QStringLiteral("Shop '%1' angelegt.").arg(name));
    return Success;
}

bool CheckRegisteredShop(const QString& name)
{
    if (IsDemoShopName(name)) {
        ShowMessageOk(QStringLiteral("Der Demo Shop kann nicht umbenannt oder gelöscht werden!"), MessageKind::Error);
        return false;
    }
    if (ShopNumberOf(name).isEmpty()) {
        ShowMessageOk(QStringLiteral("Shop '%1' nicht gefunden!").arg(name), MessageKind::Error);
        return false;
    }
    return true;
}

int RenameShopCommand(QStringList arguments)
{
    if (arguments.size() != 2)
        return Usage;
    const QString& oldName = arguments.at(0);
    const QString& newName = arguments.at(1);
    if (!CheckRegisteredShop(oldName) || !CheckNewShopName(newName))
        return Failure;
    if (!RenameShopInRegistry(oldName, newName))
        return Failure;
    PrintLine(QStringLiteral("Shop erfolgreich in '%1' umbenannt.").arg(newName));
    return Success;
}

int DeleteShopCommand(QStringList arguments)
{
    if (arguments.size() != 1)
        return Usage;
    const QString& name = arguments.first();
    if (!CheckRegisteredShop(name))
        return Failure;
    if (!WarnYesNo(QStringLiteral("Shop löschen"),
                   QStringLiteral("Shop '%1' soll UNWIDERRUFLICH gelöscht werden!\n\nSind Sie sicher?").arg(name)))
        return Failure;
    if (!MarkShopDeleted(name))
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
