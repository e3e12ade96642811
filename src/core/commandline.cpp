/*
 * Reads the start switches into the shop they name and into the process flags. It also strips the
 * workspace option from an argument list so the rest can be parsed without it.
 */
#include "core/commandline.h"

#include "core/appstate.h"
#include "core/shopregistry.h"

namespace velmora {

CommandLineShop ParseCommandLine(const QStringList& arguments, ShopRegistry& registry)
{
    CommandLineShop shop;
    if (arguments.isEmpty())
        return shop;
    // From here on -1 means arguments were given but no valid "-nr=" yet; it stays -1 when none
    // follows.
    shop.number = -1;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("-nr="))) {
            bool ok = false;
            int number = argument.mid(4).toInt(&ok);
            if (!ok)
                number = 0;
            // A non-number or a number below 1 is skipped, so a later "-nr=" can still name the
            // shop.
            if (number < 1)
                continue;
            if (!registry.load())
                break;
            shop.number = number;
            shop.name = registry.nameOf(number);
            // A number the registry has no name for leaves 0, and ShopGivenOnCommandLine false.
            if (shop.name.isEmpty())
                shop.number = 0;
            ShopGivenOnCommandLine = shop.number > 0;
        } else if (argument.startsWith(QLatin1String("-minimize"))) {
            StartMinimized = true;
        } else if (argument.startsWith(QLatin1String("-start"))) {
            AutoPublish = true;
        }
    }
    // Publishing at start needs a named shop, so "-start" without a live "-nr=" is undone here.
    if (shop.number <= 0)
        AutoPublish = false;
    return shop;
}

QString TakeWorkspaceOption(QStringList& arguments)
{
    QString folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--workspace") && i + 1 < arguments.size()) {
            folder = arguments.at(i + 1);
            arguments.remove(i, 2);
            // Stepping back keeps the index on the argument that moved into the freed slot; when
            // the option is given twice, the last one wins.
            --i;
        } else if (argument.startsWith(QLatin1String("--workspace="))) {
            folder = argument.mid(12);
            arguments.remove(i);
            --i;
        }
    }
    return folder;
}

} // namespace velmora
