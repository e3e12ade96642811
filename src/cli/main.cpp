#include "cli/cli.h"
#include "cli/terminalprompter.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/commandline.h"
#include "core/messages.h"
#include "core/shopfolders.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"

#include <QCoreApplication>

#include <cstdio>

namespace velmora::cli {

void PrintLine(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

bool TakeFlag(QStringList& arguments, const QString& flag)
{
    return arguments.removeAll(flag) > 0;
}

QString TakeOption(QStringList& arguments, const QString& name)
{
    QString value;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == name && i + 1 < arguments.size()) {
            value = arguments.at(i + 1);
            arguments.remove(i, 2);
            --i;
        } else if (arguments.at(i).startsWith(name + QLatin1Char('='))) {
            value = arguments.at(i).mid(name.size() + 1);
            arguments.remove(i);
            --i;
        }
    }
    return value;
}

bool OpenShopByName(const QString& name)
{
    if (!IsDemoShopName(name) && ShopNumberOf(name).isEmpty()) {
        ShowMessageOk(QStringLiteral("Shop '%1' nicht gefunden!").arg(name), MessageKind::Error);
        return false;
    }
    SetCurrentShop(IsDemoShopName(name) ? QString::fromLatin1(DemoShopName) : name);
    return true;
}

namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> commands = ShopCommands();
    for (Command& command : DbCommands())
        commands.push_back(std::move(command));
    return commands;
}

void PrintUsage(const std::vector<Command>& commands)
{
    std::fputs("Aufruf: velmora-cli [--workspace VERZEICHNIS] [--yes] BEFEHL\n\nBefehle:\n", stderr);
    for (const Command& command : commands)
        std::fprintf(stderr, "  %s\n", command.usage.toUtf8().constData());
}

int Run(QStringList arguments)
{
    const QString workspace = TakeWorkspaceOption(arguments);
    // "--yes" may stand before or after the command words.
    const bool assumeYes = TakeFlag(arguments, QStringLiteral("--yes"));
    TerminalPrompter prompter(assumeYes);
    SetPrompter(&prompter);
    const std::vector<Command> commands = AllCommands();

    const Command* chosen = nullptr;
    qsizetype wordCount = 0;
    for (const Command& command : commands) {
        const QStringList words = command.words.split(QLatin1Char(' '));
        if (arguments.size() >= words.size() && arguments.mid(0, words.size()) == words) {
            chosen = &command;
            wordCount = words.size();
            break;
        }
    }
    if (!chosen) {
        PrintUsage(commands);
        return Usage;
    }

    InstallDatabaseHooks();
    try {
        OpenWorkspace(workspace.isEmpty() ? DefaultWorkspaceFolder() : workspace);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return Failure;
    }
    if (!WriteAccessTest(ProgramFolder())) {
        ShowMessageOk(QStringLiteral("Medium ist schreibgeschützt oder Sie haben kein Schreibrecht."),
                      MessageKind::Warning);
        return Failure;
    }
    if (!LoadShopRegistry())
        return Failure;

    int status = Failure;
    try {
        status = chosen->run(arguments.mid(wordCount));
    } catch (const VelmoraError& error) {
        ShowError(error);
        status = Failure;
    }
    if (status == Usage)
        std::fprintf(stderr, "Aufruf: velmora-cli %s\n", chosen->usage.toUtf8().constData());
    if (status == Success && (prompter.errorShown() || FatalStop))
        status = Failure;
    CloseShopDatabase();
    return status;
}

} // namespace
} // namespace velmora::cli

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    return velmora::cli::Run(QCoreApplication::arguments().mid(1));
}
