#include "cli/cli.h"
#include "cli/terminalprompter.h"

#include "commands/shopcommands.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shoplocation.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "publish/passwordstore.h"
#include "publish/publisher.h"

#include <QTextStream>

#include <cstdio>

namespace velmora::cli {

namespace {

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("ja") : QStringLiteral("nein");
}

/// A shop that may be published; the demo shop only shows what the program can do.
ShopLocation PublishableShop(const Context& context, const QString& name)
{
    if (IsDemoShopName(name)) {
        ShowMessageOk(QStringLiteral("Der Demo-Shop kann nicht veröffentlicht werden."), MessageKind::Error);
        return {};
    }
    return FindShop(context.registry, name);
}

void PrintSettings(const PublishSettings& s, bool hasPassword)
{
    PrintLine(QStringLiteral("Protokoll: ") + ProtocolName(s.protocol));
    PrintLine(QStringLiteral("Server: ") + s.server);
    PrintLine(QStringLiteral("Port: ") + s.port);
    PrintLine(QStringLiteral("Passiver Modus: ") + YesNo(s.passive));
    PrintLine(QStringLiteral("Entferntes Verzeichnis: ") + s.remoteDir);
    PrintLine(QStringLiteral("Benutzer: ") + s.user);
    PrintLine(QStringLiteral("Passwort: ") +
              (hasPassword ? QStringLiteral("gespeichert") : QStringLiteral("keines")));
    PrintLine(QStringLiteral("Internet-Adresse: ") + s.shopUrl);
    PrintLine(QStringLiteral("Nur geänderte Daten übertragen: ") + YesNo(s.onlyChanged));
    PrintLine(QStringLiteral("Veraltete Seiten: ") + StaleActionName(s.staleAction));
}

int PublishSettingsCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const QString protocol = TakeOption(arguments, QStringLiteral("--protocol"));
    const QString host = TakeOption(arguments, QStringLiteral("--host"));
    const QString port = TakeOption(arguments, QStringLiteral("--port"));
    const QString user = TakeOption(arguments, QStringLiteral("--user"));
    const bool passwordFromStdin = TakeFlag(arguments, QStringLiteral("--password-stdin"));
    const QString remoteDir = TakeOption(arguments, QStringLiteral("--remote-dir"));
    const QString webAddress = TakeOption(arguments, QStringLiteral("--web-address"));
    const QString stale = TakeOption(arguments, QStringLiteral("--stale"));
    const QString onlyChanged = TakeOption(arguments, QStringLiteral("--only-changed"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    const std::optional<PublishProtocol> newProtocol = ProtocolFromName(protocol);
    const std::optional<StaleAction> newStale = StaleActionFromName(stale);
    if ((!protocol.isEmpty() && !newProtocol) || (!stale.isEmpty() && !newStale) ||
        (!onlyChanged.isEmpty() && onlyChanged != QLatin1String("yes") && onlyChanged != QLatin1String("no")))
        return Usage;
    const ShopLocation location = PublishableShop(context, shop);
    if (!location.isValid())
        return Failure;

    const QSqlDatabase db = OpenShopDatabase(location.dbFolder());
    PasswordStore store(ProgramFolder());
    const QString key = ShopPasswordKey(location.folder);
    MovePasswordOutOfDatabase(db, store, key);
    const PublishSettings before = LoadPublishSettings(db);
    PublishSettings after = before;
    if (newProtocol)
        after.protocol = *newProtocol;
    if (!host.isEmpty())
        after.server = host;
    if (!port.isEmpty())
        after.port = port;
    if (!user.isEmpty())
        after.user = user;
    if (!remoteDir.isEmpty())
        after.remoteDir = remoteDir;
    if (!webAddress.isEmpty())
        after.shopUrl = webAddress;
    if (newStale)
        after.staleAction = *newStale;
    if (!onlyChanged.isEmpty())
        after.onlyChanged = onlyChanged == QLatin1String("yes");
    if (passwordFromStdin) {
        QTextStream in(stdin);
        store.setPassword(key, in.readLine());
    }
    SavePublishSettings(db, after);
    // Another server or folder holds none of the files sent so far.
    if (SettingsChangeNeedsFreshMirror(before, after))
        DeleteFolder(location.ftpMirrorFolder(), false);
    PrintSettings(after, !store.password(key).isEmpty());
    return Success;
}

int PublishCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    const ShopLocation location = PublishableShop(context, shop);
    if (!location.isValid())
        return Failure;
    const QSqlDatabase db = OpenShopDatabase(location.dbFolder());
    PasswordStore store(ProgramFolder());
    const QString key = ShopPasswordKey(location.folder);
    MovePasswordOutOfDatabase(db, store, key);
    // Until the generator writes the export, what lies in the export folder is published as it is.
    TerminalProgress progress;
    Publisher publisher(LoadPublishSettings(db), store.password(key),
                        {location.exportFolder(), location.ftpMirrorFolder()},
                        DefaultTrustFiles(ProgramFolder()), CurrentPrompter(), progress);
    const bool ok = publisher.Publish();
    std::fputc('\n', stderr);
    if (!ok)
        return Failure;
    const PublishReport& report = publisher.report();
    PrintLine(
        QStringLiteral("Veröffentlicht: %1 von %2 Dateien übertragen, %3 veraltete gelöscht, %4 ersetzt.")
            .arg(report.sent)
            .arg(report.files)
            .arg(report.deleted)
            .arg(report.replaced));
    return Success;
}

} // namespace

std::vector<Command> PublishCommands()
{
    return {
        {QStringLiteral("publish"), QStringLiteral("publish --shop NAME [--yes]"), PublishCommand},
        {QStringLiteral("publish-settings"),
         QStringLiteral(
             "publish-settings --shop NAME [--protocol ftp|ftps|sftp] [--host H] [--port N] [--user U] "
             "[--password-stdin] [--remote-dir D] [--web-address URL] [--stale keep|delete|replace] "
             "[--only-changed yes|no]"),
         PublishSettingsCommand},
    };
}

} // namespace velmora::cli
