#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::cli {

enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

/// One command of velmora-cli: the words that name it ("shop create"), its usage line and its handler,
/// which gets the arguments after the command words.
struct Command
{
    QString words;
    QString usage;
    int (*run)(QStringList arguments);
};

/// Prints a line on stdout.
void PrintLine(const QString& text);
/// Removes a flag ("--yes") from the arguments; true when it was there.
bool TakeFlag(QStringList& arguments, const QString& flag);
/// Removes "--name VALUE" or "--name=VALUE" and returns VALUE; empty when absent.
QString TakeOption(QStringList& arguments, const QString& name);
/// Loads the registry and opens the named shop as the current one; a message and false when it is unknown.
bool OpenShopByName(const QString& name);

std::vector<Command> ShopCommands();
std::vector<Command> DbCommands();

} // namespace velmora::cli
