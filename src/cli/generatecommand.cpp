/*
 * Implements the generate subcommand. It opens the named shop, builds GenerationOptions from
 * --preview and --category, runs GenerateShop with terminal progress, then reports warnings,
 * cancellation or error; on success it prints the file count and output folder, and with --preview
 * also the path of the page to open.
 */
#include "cli/cli.h"
#include "cli/terminalprompter.h"

#include "core/messages.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"

#include <QDir>

namespace velmora::cli {

namespace {

int GenerateCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const QString category = TakeOption(arguments, QStringLiteral("--category"));
    const bool preview = TakeFlag(arguments, QStringLiteral("--preview"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    const std::unique_ptr<ShopSession> session = OpenShopSession(context, shop);
    if (!session)
        return Failure;
    GenerationOptions options;
    // Without --preview the export is the one a publication would upload: forms post to their scripts.
    options.previewOnly = preview;
    if (!category.isEmpty()) {
        // With --category only that category's preview ids are generated; an empty list is taken
        // to mean the id is not in the tree.
        options.categoryPreview = CategoryPreviewIds(session->tree(), category);
        if (options.categoryPreview.isEmpty()) {
            ShowMessageOk(QStringLiteral("Kategorie %1 nicht gefunden!").arg(category), MessageKind::Error);
            return Failure;
        }
    }
    TerminalProgress progress;
    const GenerationResult result = GenerateShop(*session, progress, options);
    // Ends the progress output on stderr, so the messages after it start on a new line.
    std::fputc('\n', stderr);
    // Warnings are shown even when the run turns out to be cancelled or failed.
    for (const QString& message : result.messages)
        ShowMessageOk(message, MessageKind::Warning);
    if (result.cancelled) {
        ShowMessageOk(QStringLiteral("Die Generierung wurde abgebrochen."), MessageKind::Warning);
        return Failure;
    }
    if (!result.success) {
        ShowError(result.error);
        return Failure;
    }
    // Derived from the same options as the run, so a preview and a full export each report their
    // own folder.
    const QString folder = OutputFolder(session->shop(), options);
    PrintLine(QStringLiteral("%1 Dateien geschrieben nach %2")
                  .arg(result.files.size())
                  .arg(QDir::toNativeSeparators(folder)));
    if (preview)
        PrintLine(QDir::toNativeSeparators(folder + QLatin1Char('/') + PreviewPage(*session, options)));
    return Success;
}

} // namespace

std::vector<Command> GenerateCommands()
{
    return {{QStringLiteral("generate"), QStringLiteral("generate --shop NAME [--preview] [--category ID]"),
             GenerateCommand}};
}

} // namespace velmora::cli
