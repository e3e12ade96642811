#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

/// Reads the switches "-nr=", "-start" and "-minimize" (the program name is not part of `arguments`) and sets
/// CurrentShopName, CurrentShopNumber, ShopGivenOnCommandLine, AutoPublish and StartMinimized. Loads the
/// shop registry when "-nr=" names a number; a failed load sets FatalStop and ends the parsing.
void ParseCommandLine(const QStringList& arguments);

/// Removes "--workspace DIR" / "--workspace=DIR" from the arguments and returns DIR (empty when absent).
QString TakeWorkspaceOption(QStringList& arguments);

} // namespace velmora
