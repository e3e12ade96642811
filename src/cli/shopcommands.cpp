/*
 * Registers the shop management commands of the command line: list, create, rename, delete, list
 * orphaned and adopt. Each handler first checks its argument count and options and returns Usage
 * on a mismatch. It then calls one registry operation and returns Failure when that yields an
 * invalid ShopLocation or false. A German confirmation line is printed only on success.
 */
#include "cli/cli.h"

#include "commands/shopcommands.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "db/shoplifecycle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace velmora::cli {

namespace {

// One line per shop, the demo shop first: number, name and "Demo" or "Shop", tab-separated; or the same as
// a JSON array for scripts.
int ListShopsCommand(Context& context, QStringList arguments)
{
    // Only "tsv", "json" or no --format are accepted; no format gives the tab-separated output.
    const QString format = TakeOption(arguments, QStringLiteral("--format"));
    if (!arguments.isEmpty() || !(format.isEmpty() || format == u"tsv" || format == u"json"))
        return Usage;
    struct Listed
    {
        int number;
        QString name;
        bool demo;
    };
    // The demo shop always comes first, with number 0 and demo set, ahead of the registry's shops
    // in registry order.
    QList<Listed> listed{{0, QString::fromLatin1(DemoShopName), true}};
    for (const QString& name : context.registry.shops())
        listed.append({context.registry.numberOf(name).toInt(), name, false});
    if (format == u"json") {
        QJsonArray array;
        for (const Listed& shop : listed)
            array.append(QJsonObject{{QStringLiteral("number"), shop.number},
                                     {QStringLiteral("name"), shop.name},
                                     {QStringLiteral("demo"), shop.demo}});
        // Writes an indented JSON array to stdout, one object per shop with the keys "demo",
        // "name" and "number"; QJsonObject writes its keys in sorted order.
        std::fputs(QJsonDocument(array).toJson(QJsonDocument::Indented).constData(), stdout);
        return Success;
    }
    for (const Listed& shop : listed)
        PrintLine(QString::number(shop.number) + QLatin1Char('\t') + shop.name + QLatin1Char('\t') +
                  (shop.demo ? QStringLiteral("Demo") : QStringLiteral("Shop")));
    return Success;
}

int CreateShopCommand(Context& context, QStringList arguments)
{
    // --empty and --from exclude each other, and exactly one positional argument, the new name,
    // must remain.
    const bool empty = TakeFlag(arguments, QStringLiteral("--empty"));
    QString source = TakeOption(arguments, QStringLiteral("--from"));
    if (arguments.size() != 1 || (empty && !source.isEmpty()))
        return Usage;
    const QString name = arguments.first();
    // Picks the source passed to CreateShop. --empty gives an empty source. No --from, or a demo
    // shop name, gives DemoShopName. Any other name must be found in the registry, or the command
    // fails before anything is created.
    if (empty)
        source.clear();
    else if (source.isEmpty() || IsDemoShopName(source))
        source = QString::fromLatin1(DemoShopName);
    else if (!FindShop(context.registry, source).isValid())
        return Failure;
    const ShopLocation created = CreateShop(context.registry, name, source);
    if (!created.isValid())
        return Failure;
    // Prints the name taken from the returned location, not the raw argument.
    PrintLine(QStringLiteral("Shop '%1' angelegt.").arg(created.name));
    return Success;
}

int RenameShopCommand(Context& context, QStringList arguments)
{
    if (arguments.size() != 2)
        return Usage;
    // The first argument is the old name and the second the new one; printing uses the name from
    // the returned location.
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
    // name refers into arguments, which lives until the confirmation line is printed.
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
    // Prints number and folder, tab-separated, for each reported shop. An empty result prints a
    // note instead and still returns Success.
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
    // The number must parse as an integer of at least 1, so "0" or "abc" gives Usage; NAME is
    // passed on as given.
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

// The two-word command names, usage lines and handlers that the CLI dispatches on.
std::vector<Command> ShopCommands()
{
    return {
        {QStringLiteral("shops list"), QStringLiteral("shops list [--format tsv|json]"), ListShopsCommand},
        {QStringLiteral("shop create"), QStringLiteral("shop create NAME [--from DemoShop|SHOP|--empty]"),
         CreateShopCommand},
        {QStringLiteral("shop rename"), QStringLiteral("shop rename OLD NEW"), RenameShopCommand},
        {QStringLiteral("shop delete"), QStringLiteral("shop delete NAME [--yes]"), DeleteShopCommand},
        {QStringLiteral("shops orphaned"), QStringLiteral("shops orphaned"), OrphanedShopsCommand},
        {QStringLiteral("shops adopt"), QStringLiteral("shops adopt N NAME"), AdoptShopCommand},
    };
}

} // namespace velmora::cli
