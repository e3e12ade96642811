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
    /// The fallback file (mode 0600).
    QString fileName() const;

private:
    bool useSecretService() const;
    QString filePassword(const QString& shopKey) const;
    void setFilePassword(const QString& shopKey, const QString& password);

    QString m_workspace;
    Backend m_backend;
};

/// The key under which a shop's password is stored: the name of its folder.
QString ShopPasswordKey(const QString& shopFolder);

/// Moves a password that an older version left in the shop record into the store and empties the column.
/// True when one was moved. Throws VelmoraError.
bool MovePasswordOutOfDatabase(const QSqlDatabase& db, PasswordStore& store, const QString& shopKey);

} // namespace velmora
