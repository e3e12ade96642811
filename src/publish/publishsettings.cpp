/*
 * Maps the upload settings between the single shop record, the shop folder's own settings and the
 * in-memory PublishSettings, and checks them before use. Loading reads the first shop row by id
 * and turns the two stale-page flags and the protocol name into enums. Saving writes every field
 * back in one transaction and always blanks the stored password. Each enum and its name round-trip
 * through the same text, so a protocol saved as "sftp" loads as Sftp, while an unknown name loads
 * as FTP. CheckSettings returns the first gap in dialog order, and ValidateSettings only reports
 * it.
 */
#include "publish/publishsettings.h"

#include "core/shopsettings.h"

#include "core/error.h"
#include "core/prompter.h"
#include "db/shopdatabase.h"
#include "design/templatetext.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

namespace {

// Shown in the address error so the user sees the expected form.
const char* const ExampleWebAddress = "https://www.mein-shop.de";

} // namespace

int PublishSettings::PortNumber() const
{
    // Trimmed first, so " 2121 " gives 2121, while "21a" or "" fails and gives 0; CheckSettings
    // rejects 0 and negative numbers alike.
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    return ok ? number : 0;
}

QString PublishSettings::RootFolder() const
{
    // Example: "  shop/html " becomes "/shop/html", and an empty entry stays empty rather than
    // turning into "/".
    const QString root = remoteDir.trimmed();
    return root.isEmpty() || root.startsWith(u'/') ? root : u'/' + root;
}

QString ProtocolName(PublishProtocol protocol)
{
    // Ftp breaks out to the shared return below, which also serves any value the switch does not
    // name.
    switch (protocol) {
    case PublishProtocol::Ftps:
        return QStringLiteral("ftps");
    case PublishProtocol::Sftp:
        return QStringLiteral("sftp");
    case PublishProtocol::Ftp:
        break;
    }
    return QStringLiteral("ftp");
}

std::optional<PublishProtocol> ProtocolFromName(const QString& name)
{
    // Matching is trimmed and case-insensitive, so " SFTP" reads as Sftp; any other text gives
    // nullopt and the caller picks a default.
    for (PublishProtocol p : {PublishProtocol::Ftp, PublishProtocol::Ftps, PublishProtocol::Sftp}) {
        if (name.trimmed().compare(ProtocolName(p), Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

QString StaleActionName(StaleAction action)
{
    // Same pattern as ProtocolName: Keep shares the fallback return.
    switch (action) {
    case StaleAction::Delete:
        return QStringLiteral("delete");
    case StaleAction::Replace:
        return QStringLiteral("replace");
    case StaleAction::Keep:
        break;
    }
    return QStringLiteral("keep");
}

std::optional<StaleAction> StaleActionFromName(const QString& name)
{
    // Trimmed, case-insensitive match against each name; unknown text gives nullopt.
    for (StaleAction a : {StaleAction::Keep, StaleAction::Delete, StaleAction::Replace}) {
        if (name.trimmed().compare(StaleActionName(a), Qt::CaseInsensitive) == 0)
            return a;
    }
    return std::nullopt;
}

PublishSettings LoadPublishSettings(const QSqlDatabase& db)
{
    // The columns are read back by position, so the SELECT order must stay in step with the
    // value(n) indexes below.
    QSqlQuery query = RunStatement(
        db, QStringLiteral(
                "SELECT shop_url, ftp_server, ftp_port, ftp_passiv, ftp_verzeichnis, ftp_benutzername, "
                "ftp_automatik, ftp_loeschen, ftp_ersetzen, ftp_dateiersatz, ftp_protokoll "
                "FROM shop ORDER BY id LIMIT 1"));
    // An empty shop table is an error rather than a set of blank settings.
    if (!query.next())
        throw VelmoraError(QStringLiteral("Der Shop-Datensatz fehlt in der Datenbank."));
    PublishSettings s;
    s.shopUrl = query.value(0).toString();
    s.server = query.value(1).toString();
    s.port = query.value(2).toString();
    s.passive = query.value(3).toBool();
    s.remoteDir = query.value(4).toString();
    s.user = query.value(5).toString();
    s.onlyChanged = query.value(6).toBool();
    // "delete" wins over "replace", as the dialog disables the second while the first is checked.
    if (query.value(7).toBool())
        s.staleAction = StaleAction::Delete;
    else if (query.value(8).toBool())
        s.staleAction = StaleAction::Replace;
    // staleAction stays at its default Keep when neither flag above is set; the replacement text
    // is read whatever the action.
    s.staleText = query.value(9).toString();
    // An empty or unknown protocol column loads as plain FTP instead of failing.
    s.protocol = ProtocolFromName(query.value(10).toString()).value_or(PublishProtocol::Ftp);
    return s;
}

void SavePublishSettings(const QSqlDatabase& db, const PublishSettings& s)
{
    // commit is reached only when RunStatement returned without throwing.
    Transaction transaction(db);
    // The UPDATE has no WHERE, so it applies to every shop row. The stale action is stored as two
    // flags, at most one of them true, and the protocol as its name.
    RunStatement(
        db,
        QStringLiteral("UPDATE shop SET shop_url = ?, ftp_server = ?, ftp_port = ?, ftp_passiv = ?, "
                       "ftp_verzeichnis = ?, ftp_benutzername = ?, ftp_passwort = '', ftp_automatik = ?, "
                       "ftp_loeschen = ?, ftp_ersetzen = ?, ftp_dateiersatz = ?, ftp_protokoll = ?"),
        {s.shopUrl, s.server, s.port, s.passive, s.remoteDir, s.user, s.onlyChanged,
         s.staleAction == StaleAction::Delete, s.staleAction == StaleAction::Replace, s.staleText,
         ProtocolName(s.protocol)});
    transaction.commit();
}

PublishSettings LoadPublishSettings(const QSqlDatabase& db, const QString& shopFolder)
{
    // checkAll comes from the shop folder, false when nothing is stored there.
    PublishSettings settings = LoadPublishSettings(db);
    settings.checkAll = ReadShopSetting(shopFolder, shopsettingskeys::CheckAll, false).toBool();
    return settings;
}

void SavePublishSettings(const QSqlDatabase& db, const QString& shopFolder, const PublishSettings& settings)
{
    // The database is written first; if that throws, checkAll is not written either.
    SavePublishSettings(db, settings);
    WriteShopSetting(shopFolder, shopsettingskeys::CheckAll, settings.checkAll);
}

bool SettingsChangeNeedsFreshMirror(const PublishSettings& before, const PublishSettings& after)
{
    // Only the target location counts: a new server, root folder or protocol points at other
    // files, while port, user, passive mode or web address do not. Trimmed, so "/shop " against
    // "/shop" needs no fresh mirror.
    return before.server.trimmed() != after.server.trimmed() ||
           before.remoteDir.trimmed() != after.remoteDir.trimmed() || before.protocol != after.protocol;
}

std::optional<SettingsProblem> CheckSettings(const PublishSettings& s)
{
    // The first problem found wins, so settings with several gaps report only the earliest in this
    // order: URL missing, URL form, server, port, user.
    if (s.shopUrl.trimmed().isEmpty())
        return SettingsProblem{SettingsField::ShopUrl, QStringLiteral("Keinen Internet-Adresse angegeben!")};
    if (!IsWebAddress(s.shopUrl))
        return SettingsProblem{SettingsField::ShopUrl,
                               QStringLiteral("Internet Adresse falsche Angabe!\r\rGeben Sie eine Adresse in "
                                              "folgender Form ein:\rz.B.: ") +
                                   QLatin1String(ExampleWebAddress)};
    if (s.server.trimmed().isEmpty())
        return SettingsProblem{SettingsField::Server,
                               QStringLiteral("Keine Adresse für Internet Account angegeben!")};
    // Example: "abc" and "0" both give 0 and are rejected here.
    if (s.PortNumber() <= 0)
        return SettingsProblem{SettingsField::Port, QStringLiteral("Port fehlerhafte Angabe!")};
    if (s.user.trimmed().isEmpty())
        return SettingsProblem{SettingsField::User, QStringLiteral("Keinen Benutzer angegeben!")};
    return std::nullopt;
}

bool ValidateSettings(const PublishSettings& settings, Prompter* prompter)
{
    // With a null prompter this is a silent check; the message is shown without a title.
    const std::optional<SettingsProblem> problem = CheckSettings(settings);
    if (problem && prompter)
        prompter->showMessage(MessageKind::Information, QString(), problem->message);
    return !problem;
}

} // namespace velmora
