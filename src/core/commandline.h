#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class ShopRegistry;

/// The shop the switches name.
struct CommandLineShop
{
    /// Name of the shop "-nr=" names; empty when none.
    QString name;
    /// Its number; 0 when "-nr=" named no live shop, -1 after arguments without a valid "-nr=".
    int number = 0;
};

/// Reads the switches "-nr=", "-start" and "-minimize" (the program name is not part of `arguments`) and sets
/// ShopGivenOnCommandLine, AutoPublish and StartMinimized. Loads the registry when "-nr=" names a number; a
/// failed load sets FatalStop and ends the parsing.
CommandLineShop ParseCommandLine(const QStringList& arguments, ShopRegistry& registry);

/// Removes "--workspace DIR" / "--workspace=DIR" from the arguments and returns DIR (empty when absent).
QString TakeWorkspaceOption(QStringList& arguments);

} // namespace velmora
