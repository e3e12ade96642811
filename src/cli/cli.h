#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmora {
class ShopRegistry;
class ShopSession;
} // namespace velmora

namespace velmora::cli {

enum ExitCode
{
    Success = 0,
    Failure = 1,
    Usage = 2
};

/// What every command works with: the workspace's shop registry, loaded before the command runs.
struct Context
{
    ShopRegistry& registry;
    /// "--yes": every question is answered with yes.
    bool assumeYes = false;
};

/// One command of velmora-cli: the words that name it ("shop create"), its usage line and its handler,
/// which gets the arguments after the command words.
struct Command
{
    QString words;
    QString usage;
    int (*run)(Context& context, QStringList arguments);
};

/// Prints a line on stdout.
void PrintLine(const QString& text);
/// Removes a flag ("--yes") from the arguments; true when it was there.
bool TakeFlag(QStringList& arguments, const QString& flag);
/// Removes "--name VALUE" or "--name=VALUE" and returns VALUE; empty when absent.
QString TakeOption(QStringList& arguments, const QString& name);
/// `file` as the caller meant it: the workspace becomes the current folder before a command runs, so a
/// relative name is resolved against the folder the program was started in.
QString CallersPath(const QString& file);
/// A session on the named shop with its category tree loaded, as the main window opens it; the demo shop
/// is made anew when its folder is missing. A message and nullptr when that fails.
std::unique_ptr<ShopSession> OpenShopSession(Context& context, const QString& name);

std::vector<Command> ShopCommands();
std::vector<Command> DbCommands();
std::vector<Command> GenerateCommands();
Command ImportCommand();
Command ExportCommand();
std::vector<Command> PublishCommands();
std::vector<Command> BackupCommands();

} // namespace velmora::cli
