#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLockFile;
class QRegularExpression;

namespace velmora {

/// Removes a lock file that names no process (empty, unreadable or garbled, as a power cut or a full disk
/// leaves it) once it has stood for a moment. QLockFile would take such a file for a lock held forever.
void RemoveBrokenLockFile(const QString& lockFile);

/// A hidden folder that a run fills before moving it into place. While the run lives it holds a lock file
/// beside the folder ("<name>.lock"), so a later run can tell an abandoned folder from one in use. The
/// folder is removed on destruction unless it was released.
class StagingFolder
{
public:
    /// Creates "<prefix><id>" in `parent` with a fresh id. Throws VelmoraError.
    StagingFolder(const QString& parent, const QString& prefix);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    const QString& path() const { return m_path; }
    /// The part of the name after the prefix.
    const QString& id() const { return m_id; }
    /// The folder was moved into place: it is no longer removed, the lock goes with this object.
    void release() { m_keep = true; }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    QString m_id;
    bool m_keep = false;
};

/// For every entry of `parent` that `pattern` matches, whose capture 1 names a staging folder "<prefix><id>"
/// that no running process holds: calls `clean` with the id while holding the folder's lock, then removes
/// the lock file. Entries of a running program are left alone.
void CleanAbandonedStaging(const QString& parent, const QString& prefix, const QRegularExpression& pattern,
                           const std::function<void(const QString& id)>& clean);

/// Removes a folder with everything in it, hidden files included; a symbolic link inside is removed, never
/// followed. True when the folder is gone.
bool RemoveFolderTree(const QString& folder);

} // namespace velmora
