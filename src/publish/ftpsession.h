#pragma once

#include "publish/publishsettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace velmora {

class Progress;

/// Files that decide whom the upload trusts and how it proves who it is.
struct TrustFiles
{
    /// Extra certificates (PEM) that TLS accepts beside the system's; empty for the system's only.
    QString caFile;
    /// known_hosts files, every one consulted; a host key found in none of them is refused.
    QStringList knownHostsFiles;
    /// Private SSH key offered before the password; empty for password only.
    QString sshKeyFile;
};

/// workspace "zertifikate.pem", workspace "ssh/known_hosts" and ~/.ssh/known_hosts, and the first of
/// workspace "ssh/id_ed25519", ~/.ssh/id_ed25519, id_ecdsa, id_rsa that exists.
TrustFiles DefaultTrustFiles(const QString& workspaceFolder);

/// Where a connection goes and who logs in.
struct Endpoint
{
    PublishProtocol protocol = PublishProtocol::Ftp;
    QString host;
    int port = 21;
    bool passive = true;
    QString user;
    QString password;
};

/// Outcome of one operation: a curl code (0 = success) and curl's own description of the fault.
struct FtpStatus
{
    int code = 0;
    QString detail;
    /// Set when an SSH host key or TLS certificate was refused: a German text saying why and what to do.
    QString trustProblem;
    bool ok() const { return code == 0; }
    bool cancelled() const;
    /// The server could not be reached or the connection broke; another attempt may help.
    bool connectionLost() const;
    bool loginRefused() const;
    bool missingFolder() const;
};

/// One file of an upload of many.
struct UploadItem
{
    QString localFile;
    /// Remote folder, as for FtpSession::uploadFile.
    QString folder;
    QString name;
};

/// What the caller hears while many files go up; always called on the thread that called the upload.
struct UploadEvents
{
    /// Just before item `index` goes out; false stops the upload: nothing more is started.
    std::function<bool(qsizetype index)> starting;
    /// The server confirmed item `index` whole, under its final name.
    std::function<void(qsizetype index)> confirmed;
};

/// Backslashes become slashes, a slash goes before and after, doubled slashes collapse, lower case.
QString NormalizeRemotePath(const QString& path);

/// The connections to one server: the session's own, kept open from operation to operation, and those an
/// upload of many files adds, all kept in one pool until close(). Remote folders are normalised paths
/// relative to the folder the server puts the user in after log-in. Every operation is bounded by
/// time-outs and ends early when the progress's cancel flag is set. Not for use by several threads at once.
class FtpSession
{
public:
    FtpSession(Endpoint endpoint, TrustFiles trust, const Progress* progress);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    const Endpoint& endpoint() const { return m_endpoint; }

    /// Logs in (when not already connected).
    FtpStatus login();
    FtpStatus folderExists(const QString& folder);
    /// Creates the folder level by level; existing levels are fine.
    FtpStatus createFolder(const QString& folder);
    /// Makes sure every one of `folders` exists, creating each missing level once, all in one exchange with
    /// the server; a level that exists already is fine. Whether they exist is not checked again.
    FtpStatus createFolders(const QStringList& folders);
    /// Stores a local file under `name` in `folder`, replacing an older one; missing folders are created.
    /// The file goes up under a temporary name and is renamed into place, so nobody ever fetches half of
    /// it; a server that refuses that gets the file in place.
    FtpStatus uploadFile(const QString& localFile, const QString& folder, const QString& name);
    FtpStatus uploadData(const QByteArray& data, const QString& folder, const QString& name);
    /// Stores every item as uploadFile does, over up to `connections` connections at once, each driven by
    /// a thread of its own; the session's own connection is one of them, the others log in as they start
    /// and close at the end. Folders must exist. After the first failure nothing new is started but running
    /// transfers end; a cancel stops them at once. `failedItem` gets the index of the failure's item, -1
    /// when there is none.
    FtpStatus uploadFiles(const std::vector<UploadItem>& items, int connections, const UploadEvents& events,
                          qsizetype* failedItem = nullptr);
    FtpStatus removeFile(const QString& folder, const QString& name);
    /// The size of a remote file; nullopt with `status` set when it is missing or the server does not say.
    std::optional<qint64> fileSize(const QString& folder, const QString& name, FtpStatus* status = nullptr);
    /// Drops every connection; the next operation connects anew.
    void close();

private:
    /// How an upload replaces the file it overwrites; found out with the first upload of a session.
    enum class Replacing
    {
        RenameOnto,
        RemoveThenRename,
        InPlace
    };
    struct Handle;
    struct Pool;
    class Upload;
    /// Where a file goes and the commands that move it into place once it arrived (none for in place).
    struct UploadTarget
    {
        QString url;
        QStringList rename;
    };
    FtpStatus perform();
    void prepare(const QString& url);
    /// Creates the easy handle of `handle` with everything that stays the same from operation to operation.
    /// A `pooled` handle keeps its connection in the session's pool, which only one thread may use at a time.
    void configure(Handle& handle, bool pooled = true);
    /// Clears what the last operation of `handle` set and points it at `url`.
    void reset(Handle& handle, const QString& url);
    /// Storing a file as `name` in `folder`, renamed to `renameTo` once complete (empty for no renaming).
    UploadTarget uploadTarget(const QString& folder, const QString& name, const QString& renameTo) const;
    /// Sets `handle` up to store `source` as `target` says.
    void setUpload(Handle& handle, QIODevice& source, qint64 size, const UploadTarget& target);
    FtpStatus statusOf(const Handle& handle, int code) const;
    QString folderUrl(const QString& folder) const;
    QString absolutePath(const QString& folderAndName) const;
    FtpStatus upload(QIODevice& source, qint64 size, const QString& folder, const QString& name);
    FtpStatus transfer(QIODevice& source, qint64 size, const QString& folder, const QString& name,
                       const QString& renameTo);
    /// The commands that move `from` onto `to` in the way `m_replacing` says.
    QStringList renameCommands(const QString& from, const QString& to) const;
    FtpStatus runCommands(const QStringList& commands);

    Endpoint m_endpoint;
    TrustFiles m_trust;
    const Progress* m_progress;
    // Declared before the handle: the handle must go before the pool it draws on.
    std::unique_ptr<Pool> m_pool;
    std::unique_ptr<Handle> m_handle;
    QString m_home;
    Replacing m_replacing = Replacing::RenameOnto;
};

} // namespace velmora
