/*
 * Runs velmora-cli. Run strips the global --workspace and --yes options, answers --help and
 * --version, installs a TerminalPrompter for the thread, picks the first command whose words begin
 * the arguments, opens the workspace and calls the handler with the arguments after the command
 * words. It also defines the helpers of cli.h that every handler uses: printing, option taking,
 * paths resolved against the start folder and opening a shop session. A shown error or FatalStop
 * turns a Success into Failure.
 */
#include "cli/cli.h"
#include "cli/terminalprompter.h"

#include "commands/shopcommands.h"
#include "commands/startup.h"
#include "core/appstate.h"
#include "core/commandline.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"
#include "design/shopsession.h"

#include <QDir>
#include <QFileInfo>

#include <QCoreApplication>

#include <cstdio>

namespace velmora::cli {

void PrintLine(const QString& text)
{
    // Encoded as UTF-8 whatever the terminal's locale.
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

bool TakeFlag(QStringList& arguments, const QString& flag)
{
    // removeAll drops every copy, so a repeated flag counts once.
    return arguments.removeAll(flag) > 0;
}

QString TakeOption(QStringList& arguments, const QString& name)
{
    QString value;
    // Scans the whole list, so every occurrence is removed and the last one wins: [--shop, a,
    // --shop=b] gives "b" and an empty list. A trailing "--shop" with no value stays, so the
    // caller's leftover check answers Usage.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == name && i + 1 < arguments.size()) {
            value = arguments.at(i + 1);
            arguments.remove(i, 2);
            // Steps back so the next pass looks at index i again, which now holds the argument
            // after the removed ones.
            --i;
        } else if (arguments.at(i).startsWith(name + QLatin1Char('='))) {
            value = arguments.at(i).mid(name.size() + 1);
            arguments.remove(i);
            --i;
        }
    }
    return value;
}

namespace {
// Set during static initialisation, before main and so before the workspace becomes the current
// folder.
const QString StartFolder = QDir::currentPath();
} // namespace

QString CallersPath(const QString& file)
{
    // An absolute name is kept as it is; a relative one is joined to the start folder.
    return QDir(StartFolder).absoluteFilePath(file);
}

std::unique_ptr<ShopSession> OpenShopSession(Context& context, const QString& name)
{
    ShopLocation shop = FindShop(context.registry, name);
    if (!shop.isValid())
        return nullptr;
    // Same rule as the backup command: a demo shop with no folder is made anew from its template.
    if (shop.isDemo() && !QFileInfo::exists(shop.folder)) {
        shop = ResetDemoShop(context.registry);
        if (!shop.isValid())
            return nullptr;
    }
    // A missing tree file gets its own message; LoadTree's error text covers a file that exists
    // but does not load.
    if (!QFileInfo::exists(shop.treeFile())) {
        ShowMessageOk(QStringLiteral("Shop '%1' hat keine Kategoriedatei.").arg(shop.name),
                      MessageKind::Error);
        return nullptr;
    }
    auto session = std::make_unique<ShopSession>(shop);
    QString error;
    if (!session->tree().LoadTree(shop.treeFile(), &error)) {
        ShowMessageOk(error, MessageKind::Error);
        return nullptr;
    }
    return session;
}

namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> commands = ShopCommands();
    // The group order sets both the order of the usage listing and the order of matching in Run.
    for (auto* group : {&DbCommands, &GenerateCommands, &PublishCommands, &BackupCommands})
        for (Command& command : group())
            commands.push_back(std::move(command));
    commands.push_back(ImportCommand());
    commands.push_back(ExportCommand());
    return commands;
}

// The whole usage: on stdout when asked for with --help, on stderr after a wrong call.
void PrintUsage(const std::vector<Command>& commands, std::FILE* stream)
{
    std::fputs("Aufruf: velmora-cli [--workspace VERZEICHNIS] [--yes] BEFEHL [OPTIONEN]\n"
               "       velmora-cli --help | --version\n\nBefehle:\n",
               stream);
    for (const Command& command : commands)
        std::fprintf(stream, "  %s\n", command.usage.toUtf8().constData());
    std::fputs("\nEndestatus: 0 erfolgreich, 1 Fehler, 2 falscher Aufruf.\n"
               "Das Arbeitsverzeichnis kommt aus --workspace, sonst aus VELMORA_WORKSPACE, sonst "
               "$XDG_DATA_HOME/velmora.\n",
               stream);
}

int Run(QStringList arguments)
{
    const QString workspace = TakeWorkspaceOption(arguments);
    // "--yes" may stand before or after the command words.
    const bool assumeYes = TakeFlag(arguments, QStringLiteral("--yes"));
    // Only a lone --help or --version counts once the global options are gone; "velmora-cli --help
    // tree" matches no command and gets the usage on stderr.
    if (arguments.size() == 1 && (arguments.first() == u"--help" || arguments.first() == u"-h")) {
        PrintUsage(AllCommands(), stdout);
        return Success;
    }
    if (arguments.size() == 1 && arguments.first() == u"--version") {
        PrintLine(QStringLiteral("velmora-cli ") + ProgramVersion());
        return Success;
    }
    // Installed before StartProgram and the handler, so their messages go to the terminal and
    // errors are recorded for errorShown.
    TerminalPrompter prompter(assumeYes);
    const ScopedPrompter prompterOfThisThread(prompter);
    const std::vector<Command> commands = AllCommands();

    const Command* chosen = nullptr;
    qsizetype wordCount = 0;
    for (const Command& command : commands) {
        const QStringList words = command.words.split(QLatin1Char(' '));
        // The first command whose words form a prefix wins, so a command whose words begin with
        // another command's words must come before it in AllCommands.
        if (arguments.size() >= words.size() && arguments.mid(0, words.size()) == words) {
            chosen = &command;
            wordCount = words.size();
            break;
        }
    }
    if (!chosen) {
        PrintUsage(commands, stderr);
        return Usage;
    }

    ShopRegistry registry;
    // The workspace is opened only once a command is known, so a wrong call does not touch it.
    if (!StartProgram(workspace, registry))
        return Failure;
    Context context{registry, assumeYes};

    int status = Failure;
    // A VelmoraError thrown by a handler is shown and becomes Failure; other exception types are
    // not caught here.
    try {
        status = chosen->run(context, arguments.mid(wordCount));
    } catch (const VelmoraError& error) {
        ShowError(error);
        status = Failure;
    }
    // On Usage the chosen command's own usage line follows on stderr.
    if (status == Usage)
        std::fprintf(stderr, "Aufruf: velmora-cli %s\n", chosen->usage.toUtf8().constData());
    // A handler may return Success after an error message or with FatalStop set; either still ends
    // with status 1.
    if (status == Success && (prompter.errorShown() || FatalStop))
        status = Failure;
    // Runs on every path that reached the handler, including a caught VelmoraError.
    CloseShopDatabases();
    return status;
}

} // namespace
} // namespace velmora::cli

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-cli"));
    // Drops the program name; Run's status becomes the process exit status.
    return velmora::cli::Run(QCoreApplication::arguments().mid(1));
}
