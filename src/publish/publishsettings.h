#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace velmora {

class Prompter;

/// How the files travel: FTP (encrypted with TLS whenever the server offers it), FTPS (TLS required) or SFTP.
enum class PublishProtocol
{
    Ftp,
    Ftps,
    Sftp
};
/// What happens to pages the server still has but the export no longer does.
enum class StaleAction
{
    Keep,
    Delete,
    Replace
};

/// The upload settings of one shop: the shop record's fields, without the password, which lives in the
/// PasswordStore.
struct PublishSettings
{
    QString shopUrl;
    QString server;
    /// As typed; PortNumber() reads it.
    QString port = QStringLiteral("21");
    bool passive = true;
    QString remoteDir;
    QString user;
    /// Send only what differs from the copy sent last time.
    bool onlyChanged = false;
    /// "Alles prüfen": also send what differs in size on the server, whatever the copy says. Kept with the
    /// shop folder's settings, not in the shop record (see ShopSetting).
    bool checkAll = false;
    StaleAction staleAction = StaleAction::Keep;
    QString staleText;
    PublishProtocol protocol = PublishProtocol::Ftp;

    /// The port as a number; 0 when the text is no number.
    int PortNumber() const;
    /// The remote root: trimmed, with a leading "/" when not empty.
    QString RootFolder() const;
};

QString ProtocolName(PublishProtocol protocol);
std::optional<PublishProtocol> ProtocolFromName(const QString& name);
QString StaleActionName(StaleAction action);
std::optional<StaleAction> StaleActionFromName(const QString& name);

/// Reads the settings from the shop record. Throws VelmoraError.
PublishSettings LoadPublishSettings(const QSqlDatabase& db);
/// Writes them into the shop record; the password column is always left empty. Throws VelmoraError.
void SavePublishSettings(const QSqlDatabase& db, const PublishSettings& settings);
/// The shop record's settings with what the shop folder keeps beside them ("Alles prüfen").
PublishSettings LoadPublishSettings(const QSqlDatabase& db, const QString& shopFolder);
void SavePublishSettings(const QSqlDatabase& db, const QString& shopFolder, const PublishSettings& settings);

/// True when a change of the settings means the server holds other files than the mirror says, so the
/// mirror must be emptied and the next upload sends everything.
bool SettingsChangeNeedsFreshMirror(const PublishSettings& before, const PublishSettings& after);

/// The field a failed settings check refers to, so a dialog can move the focus there.
enum class SettingsField
{
    ShopUrl,
    Server,
    Port,
    User
};

struct SettingsProblem
{
    SettingsField field;
    QString message;
};

/// The first problem of the settings, in the order the dialog shows its fields; nullopt when complete.
std::optional<SettingsProblem> CheckSettings(const PublishSettings& settings);
/// CheckSettings that shows the problem as information when a prompter is given.
bool ValidateSettings(const PublishSettings& settings, Prompter* prompter);

} // namespace velmora
