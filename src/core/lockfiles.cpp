#include "core/lockfiles.h"

#include "core/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace velmora {

namespace {

// QLockFile writes its content right after creating the file; an empty file younger than this may be a
// lock being taken at this very moment.
constexpr qint64 BrokenLockGraceSeconds = 2;

bool NamesAProcess(const QString& lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = file.readLine(32).trimmed().toLongLong(&ok);
    return ok && pid > 0;
}

QString LockFileOf(const QString& folder)
{
    return folder + QStringLiteral(".lock");
}

} // namespace

void RemoveBrokenLockFile(const QString& lockFile)
{
    const QFileInfo info(lockFile);
    if (!info.isFile() || NamesAProcess(lockFile))
        return;
    if (qAbs(info.lastModified().secsTo(QDateTime::currentDateTime())) < BrokenLockGraceSeconds)
        return;
    QFile::remove(lockFile);
}

StagingFolder::StagingFolder(const QString& parent, const QString& prefix)
{
    const QDir dir(parent);
    // A name another run holds or left behind is simply not ours; the next one will do.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12);
        const QString path = dir.filePath(prefix + id);
        auto lock = std::make_unique<QLockFile>(LockFileOf(path));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        if (!dir.mkdir(prefix + id)) {
            if (QFileInfo::exists(path))
                continue;
            break;
        }
        m_lock = std::move(lock);
        m_path = path;
        m_id = id;
        return;
    }
    throw VelmoraError(QStringLiteral("Ordner %1 kann nicht angelegt werden!")
                           .arg(QDir::toNativeSeparators(dir.filePath(prefix + QStringLiteral("...")))));
}

StagingFolder::~StagingFolder()
{
    if (!m_keep)
        RemoveFolderTree(m_path);
}

void CleanAbandonedStaging(const QString& parent, const QString& prefix, const QRegularExpression& pattern,
                           const std::function<void(const QString& id)>& clean)
{
    const QDir dir(parent);
    QSet<QString> seen;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || seen.contains(match.captured(1)))
            continue;
        const QString id = match.captured(1);
        seen.insert(id);
        const QString lockFile = LockFileOf(dir.filePath(prefix + id));
        RemoveBrokenLockFile(lockFile);
        QLockFile lock(lockFile);
        // A lock whose process has ended is stale at once; a live one keeps its folders.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        clean(id);
        lock.unlock();
    }
}

bool RemoveFolderTree(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink())
        return QFile::remove(folder);
    return !info.exists() || QDir(folder).removeRecursively();
}

} // namespace velmora
