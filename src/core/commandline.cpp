#include "core/commandline.h"

#include "core/appstate.h"
#include "core/shopregistry.h"

namespace velmora {

void ParseCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    CurrentShopNumber = -1;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("-nr="))) {
            bool ok = false;
            int number = argument.mid(4).toInt(&ok);
            if (!ok)
                number = 0;
            if (number < 1)
                continue;
            if (!LoadShopRegistry())
                break;
            CurrentShopNumber = number;
            CurrentShopName = ShopNameOf(number);
            if (CurrentShopName.isEmpty())
                CurrentShopNumber = 0;
            ShopGivenOnCommandLine = CurrentShopNumber > 0;
        } else if (argument.startsWith(QLatin1String("-minimize"))) {
            StartMinimized = true;
        } else if (argument.startsWith(QLatin1String("-start"))) {
            AutoPublish = true;
        }
    }
    if (CurrentShopNumber <= 0)
        AutoPublish = false;
}

QString TakeWorkspaceOption(QStringList& arguments)
{
    QString folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--workspace") && i + 1 < arguments.size()) {
            folder = arguments.at(i + 1);
            arguments.remove(i, 2);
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
