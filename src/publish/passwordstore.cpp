/*
 * Keeps each shop's upload password either in the desktop Secret Service through libsecret or in a
 * JSON file in the workspace folder. PasswordStore uses the Secret Service when its backend is
 * Automatic and a session bus appears to exist. It falls back to the file when the service has no
 * entry or cannot store one, and drops the file entry once a Secret Service write succeeds.
 * Entries are looked up by the absolute workspace path together with a shop key. The free
 * functions turn a shop folder into that key, carry passwords from the folder-name key or the shop
 * database over to it, and remove them again.
 */
#include "publish/passwordstore.h"

#include "core/error.h"
#include "core/shopsettings.h"
#include "db/shopdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

// glib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace velmora {

namespace {

const char* const PasswordFileName = "zugangsdaten.json";

const SecretSchema* Schema()
{
    static const SecretSchema schema = [] {
        // Value-initialising leaves every later attribute with a null name, which ends libsecret's
        // attribute list after the two entries set below.
        SecretSchema s{};
        s.name = "de.velmora.UploadPassword";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"workspace", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"shop", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// Without a session bus, asking for the Secret Service would try to start one; there is nothing to ask then.
bool SessionBusAvailable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without the address variable, a socket named bus in the runtime folder is taken as a sign of
    // a running session bus.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QJsonObject ReadPasswordFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing or unreadable file, and text that is not a JSON object, all give an empty object,
    // so the first write starts from nothing.
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

PasswordStore::PasswordStore(QString workspaceFolder, Backend backend)
    : m_workspace(QDir(workspaceFolder).absolutePath()), m_backend(backend)
{
}

QString PasswordStore::fileName() const
{
    return QDir(m_workspace).filePath(QLatin1String(PasswordFileName));
}

bool PasswordStore::useSecretService() const
{
    return m_backend == Backend::Automatic && SessionBusAvailable();
}

QString PasswordStore::password(const QString& shopKey) const
{
    if (useSecretService()) {
        const QByteArray workspace = m_workspace.toUtf8();
        const QByteArray shop = shopKey.toUtf8();
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "workspace",
                                                    workspace.constData(), "shop", shop.constData(), nullptr);
        // A lookup error is dropped; the file is consulted next, just as when no secret was found.
        if (error)
            g_error_free(error);
        if (secret) {
            const QString result = QString::fromUtf8(secret);
            secret_password_free(secret);
            return result;
        }
    }
    return filePassword(shopKey);
}

void PasswordStore::setPassword(const QString& shopKey, const QString& password)
{
    if (useSecretService()) {
        const QByteArray workspace = m_workspace.toUtf8();
        const QByteArray shop = shopKey.toUtf8();
        GError* error = nullptr;
        bool stored = false;
        if (password.isEmpty()) {
            secret_password_clear_sync(Schema(), nullptr, &error, "workspace", workspace.constData(), "shop",
                                       shop.constData(), nullptr);
            // The returned flag is ignored and only an error counts as failure, so clearing a key
            // that has no entry still counts as done.
            stored = !error;
        } else {
            const QByteArray label = QStringLiteral("Velmora: Upload-Passwort für %1").arg(shopKey).toUtf8();
            const QByteArray secret = password.toUtf8();
            stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                secret.constData(), nullptr, &error, "workspace",
                                                workspace.constData(), "shop", shop.constData(), nullptr);
        }
        if (error)
            g_error_free(error);
        if (stored) {
            // One place only, so an old copy in the file never wins over a newer secret.
            if (!filePassword(shopKey).isEmpty())
                setFilePassword(shopKey, QString());
            return;
        }
    }
    // Reached with FileOnly, without a session bus, or when the Secret Service failed; a failing
    // file write throws VelmoraError from here.
    setFilePassword(shopKey, password);
}

void PasswordStore::removePassword(const QString& shopKey)
{
    if (useSecretService()) {
        const QByteArray workspace = m_workspace.toUtf8();
        const QByteArray shop = shopKey.toUtf8();
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "workspace", workspace.constData(), "shop",
                                   shop.constData(), nullptr);
        if (error)
            g_error_free(error);
    }
    // The file is rewritten only when it holds this key, so removing an absent password never
    // creates the file.
    if (!filePassword(shopKey).isEmpty())
        setFilePassword(shopKey, QString());
}

QString PasswordStore::filePassword(const QString& shopKey) const
{
    return ReadPasswordFile(fileName()).value(shopKey).toString();
}

void PasswordStore::setFilePassword(const QString& shopKey, const QString& password)
{
    // The whole file is read, changed and written back, so each call rewrites every shop's entry.
    // QSaveFile replaces the old file only on commit, so a failed write leaves it as it was.
    QJsonObject entries = ReadPasswordFile(fileName());
    if (password.isEmpty())
        entries.remove(shopKey);
    else
        entries.insert(shopKey, password);
    QSaveFile file(fileName());
    // The mode is set before anything is written, so the secret is never readable by others, not even
    // briefly.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(QJsonDocument(entries).toJson()) < 0 || !file.commit())
        throw VelmoraError(QStringLiteral("Das Passwort konnte nicht gespeichert werden (%1): %2")
                               .arg(QDir::toNativeSeparators(fileName()), file.errorString()));
}

namespace {

QString NumberKey(const QString& shopFolder)
{
    // The folder's last path component, for example 3 for a folder ending in shops/3.
    return QFileInfo(shopFolder).fileName();
}

} // namespace

QString ShopPasswordKey(const QString& shopFolder, PasswordStore& store)
{
    QString id = ReadShopSetting(shopFolder, shopsettingskeys::UploadId).toString();
    if (!id.isEmpty())
        return id;
    // Only a shop from before the ids can get here: a new shop is given its id when it is created.
    id = RenewShopUploadId(shopFolder);
    // The password is written under the new id before the old key is cleared, so a failure in
    // between leaves it under one key or both, never under neither.
    const QString old = store.password(NumberKey(shopFolder));
    if (!old.isEmpty()) {
        store.setPassword(id, old);
        store.removePassword(NumberKey(shopFolder));
    }
    return id;
}

void RemoveShopPassword(const QString& shopFolder, PasswordStore& store)
{
    const QString id = ReadShopSetting(shopFolder, shopsettingskeys::UploadId).toString();
    if (!id.isEmpty())
        store.removePassword(id);
    // Both keys are cleared because the password may sit under the folder name as well as, or
    // instead of, under an id.
    store.removePassword(NumberKey(shopFolder));
}

bool MovePasswordOutOfDatabase(const QSqlDatabase& db, PasswordStore& store, const QString& shopKey)
{
    // Only the first shop row by id is read, but the update below empties the column in every row.
    const QString password =
        QueryValue(db, QStringLiteral("SELECT ftp_passwort FROM shop ORDER BY id LIMIT 1")).toString();
    if (password.isEmpty())
        return false;
    // Stored first: if this throws, the database is not touched and still holds the password.
    store.setPassword(shopKey, password);
    Transaction transaction(db);
    RunStatement(db, QStringLiteral("UPDATE shop SET ftp_passwort = ''"));
    transaction.commit();
    return true;
}

} // namespace velmora
