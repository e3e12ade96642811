#pragma once

#include <QSqlDatabase>
#include <QString>

namespace velmora {

/// Keeps the upload password of each shop out of the shop database: in the desktop's Secret Service when
/// one answers, else in a file of the workspace that only its owner may read.
class PasswordStore
{
public:
    enum class Backend
    {
        Automatic,
        FileOnly
    };

    explicit PasswordStore(QString workspaceFolder, Backend backend = Backend::Automatic);

    /// Empty when none is stored.
    QString password(const QString& shopKey) const;
    /// An empty password removes the entry. Throws VelmoraError when it can be stored nowhere.
    void setPassword(const QString& shopKey, const QString& password);
    /// Removes the entry from the Secret Service and from the file alike. Throws VelmoraError.
    void removePassword(const QString& shopKey);
    /// The fallback file (mode 0600).
    QString fileName() const;

private:
    bool useSecretService() const;
    QString filePassword(const QString& shopKey) const;
    void setFilePassword(const QString& shopKey, const QString& password);

    QString m_workspace;
    Backend m_backend;
};

/// The key under which a shop's password is stored: a random id kept in the shop folder's settings, made on
/// first use. Folder numbers come back after a shop is deleted; the id does not. A password that older
/// versions stored under the folder's number moves to the id then. Throws VelmoraError.
QString ShopPasswordKey(const QString& shopFolder, PasswordStore& store);
/// Removes the shop's password wherever it is stored, under its id and under its folder's number.
void RemoveShopPassword(const QString& shopFolder, PasswordStore& store);

/// Moves a password that an older version left in the shop record into the store and empties the column.
/// True when one was moved. Throws VelmoraError.
bool MovePasswordOutOfDatabase(const QSqlDatabase& db, PasswordStore& store, const QString& shopKey);

} // namespace velmora
