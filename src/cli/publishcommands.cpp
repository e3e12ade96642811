/*
 * Registers the command-line commands "publish" and "publish-settings". Both work on a named shop
 * and refuse the demo shop. publish-settings checks all its options before opening anything. It
 * then loads the shop's publish settings, overlays only the options that were given, and can store
 * a password read from stdin. It saves the result, clears the mirror folder when the change needs
 * it, and prints the settings. publish first runs the pre-publishing checks on an opened shop
 * session and stops on findings unless assumeYes is set. It then builds a Publisher over the
 * export and mirror folders with the stored password and a terminal progress bar, and prints its
 * report. Both commands call MovePasswordOutOfDatabase on the same store and key before loading
 * settings.
 */
#include "cli/cli.h"
#include "cli/terminalprompter.h"

#include "commands/publishnotes.h"
#include "commands/shopcommands.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shoplocation.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "publish/passwordstore.h"
#include "publish/publisher.h"

#include <QTextStream>

#include <cstdio>

namespace velmora::cli {

namespace {

// Renders a flag as German "ja" or "nein" for the settings listing.
QString YesNo(bool flag)
{
    return flag ? QStringLiteral("ja") : QStringLiteral("nein");
}

/// A shop that may be published; the demo shop only shows what the program can do.
ShopLocation PublishableShop(const Context& context, const QString& name)
{
    // The demo check runs before FindShop, so the demo name yields an invalid ShopLocation plus an
    // error message; callers test isValid and return Failure.
    if (IsDemoShopName(name)) {
        ShowMessageOk(QStringLiteral("Der Demo-Shop kann nicht veröffentlicht werden."), MessageKind::Error);
        return {};
    }
    return FindShop(context.registry, name);
}

// An option that takes "yes" or "no"; absent is fine too.
bool IsYesNoOption(const QString& value)
{
    // An empty value means the option was absent, so the stored setting stays as loaded. Any
    // spelling other than exactly "yes" or "no", such as "Yes" or "1", makes the command return
    // Usage.
    return value.isEmpty() || value == QLatin1String("yes") || value == QLatin1String("no");
}

// The password itself is never printed; the listing only says whether one is stored, going by
// hasPassword.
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
    PrintLine(QStringLiteral("Alles prüfen: ") + YesNo(s.checkAll));
    PrintLine(QStringLiteral("Veraltete Seiten: ") + StaleActionName(s.staleAction));
}

int PublishSettingsCommand(Context& context, QStringList arguments)
{
    // Each TakeOption and TakeFlag removes what it finds from arguments. Anything left afterwards
    // is unknown and, like a missing --shop, gives Usage.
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
    const QString checkAll = TakeOption(arguments, QStringLiteral("--check-all"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    // Parsing happens before the shop is opened, so a bad --protocol or --stale fails with Usage
    // and never touches the database. Only non-empty option text that parses to nothing counts as
    // an error.
    const std::optional<PublishProtocol> newProtocol = ProtocolFromName(protocol);
    const std::optional<StaleAction> newStale = StaleActionFromName(stale);
    if ((!protocol.isEmpty() && !newProtocol) || (!stale.isEmpty() && !newStale) ||
        !IsYesNoOption(onlyChanged) || !IsYesNoOption(checkAll))
        return Usage;
    const ShopLocation location = PublishableShop(context, shop);
    if (!location.isValid())
        return Failure;

    const QSqlDatabase db = OpenShopDatabase(location.dbFolder());
    PasswordStore store(ProgramFolder());
    const QString key = ShopPasswordKey(location.folder, store);
    // Called before LoadPublishSettings with the same store and key that later set and read the
    // password.
    MovePasswordOutOfDatabase(db, store, key);
    // before stays unchanged so that, after saving, SettingsChangeNeedsFreshMirror can compare it
    // with after.
    const PublishSettings before = LoadPublishSettings(db, location.folder);
    PublishSettings after = before;
    // Each given option overwrites one field. For example, just "--port 2222" changes after.port
    // and leaves every other field as loaded.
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
    if (!checkAll.isEmpty())
        after.checkAll = checkAll == QLatin1String("yes");
    if (passwordFromStdin) {
        // Only the first line of standard input is taken as the password, without its line ending.
        QTextStream in(stdin);
        store.setPassword(key, in.readLine());
    }
    SavePublishSettings(db, location.folder, after);
    // Another server or folder holds none of the files sent so far.
    if (SettingsChangeNeedsFreshMirror(before, after))
        DeleteFolder(location.ftpMirrorFolder(), false);
    // The password state is read back from the store after any new password was set, so the
    // listing shows what is now stored.
    PrintSettings(after, !store.password(key).isEmpty());
    return Success;
}

int PublishCommand(Context& context, QStringList arguments)
{
    const QString shop = TakeOption(arguments, QStringLiteral("--shop"));
    const bool verify = TakeFlag(arguments, QStringLiteral("--verify"));
    if (shop.isEmpty() || !arguments.isEmpty())
        return Usage;
    const ShopLocation location = PublishableShop(context, shop);
    if (!location.isValid())
        return Failure;
    {
        const std::unique_ptr<ShopSession> session = OpenShopSession(context, shop);
        if (!session)
            return Failure;
        // Every finding is printed. With at least one finding and no assumeYes, the count goes to
        // stderr and the command fails; for example, 3 findings give "Nicht veröffentlicht: 3
        // Hinweise ...".
        const QStringList findings = CheckBeforePublishing(*session);
        if (!findings.isEmpty()) {
            PrintLine(QStringLiteral("Bitte prüfen Sie vor der Veröffentlichung:"));
            for (const QString& finding : findings)
                PrintLine(QStringLiteral("- ") + finding);
            if (!context.assumeYes) {
                std::fputs(QStringLiteral(
                               "Nicht veröffentlicht: %1 Hinweise (mit --yes trotzdem veröffentlichen).\n")
                               .arg(findings.size())
                               .toUtf8()
                               .constData(),
                           stderr);
                return Failure;
            }
        }
    }
    const QSqlDatabase db = OpenShopDatabase(location.dbFolder());
    PasswordStore store(ProgramFolder());
    const QString key = ShopPasswordKey(location.folder, store);
    MovePasswordOutOfDatabase(db, store, key);
    // Until the generator writes the export, what lies in the export folder is published as it is.
    TerminalProgress progress;
    PublishSettings settings = LoadPublishSettings(db, location.folder);
    // --verify can only switch checkAll on; a stored true stays true when the flag is absent.
    settings.checkAll = settings.checkAll || verify;
    // The Publisher gets the loaded settings, the stored password, the export and mirror folders,
    // the trust files from the program folder, the current prompter for questions, and the
    // terminal progress bar.
    Publisher publisher(settings, store.password(key), {location.exportFolder(), location.ftpMirrorFolder()},
                        DefaultTrustFiles(ProgramFolder()), CurrentPrompter(), progress);
    const bool ok = publisher.Publish();
    // Ends the progress line, which TerminalProgress::draw leaves open with a carriage return
    // until position reaches maximum.
    std::fputc('\n', stderr);
    if (!ok)
        return Failure;
    // The summary lists sent of all files, then deleted and replaced stale pages, all taken from
    // the Publisher's report.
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

// Each entry gives the command word, its usage line and the handler that the CLI dispatches to.
std::vector<Command> PublishCommands()
{
    return {
        {QStringLiteral("publish"), QStringLiteral("publish --shop NAME [--yes] [--verify]"), PublishCommand},
        {QStringLiteral("publish-settings"),
         QStringLiteral(
             "publish-settings --shop NAME [--protocol ftp|ftps|sftp] [--host H] [--port N] [--user U] "
             "[--password-stdin] [--remote-dir D] [--web-address URL] [--stale keep|delete|replace] "
             "[--only-changed yes|no] [--check-all yes|no]"),
         PublishSettingsCommand},
    };
}

} // namespace velmora::cli
