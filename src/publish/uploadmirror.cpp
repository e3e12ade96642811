/*
 * Keeps a mirror folder holding a copy of each file as last sent and compares the export against
 * it, deciding what needs uploading and what the server still holds that the export has dropped. A
 * file counts as sent when its mirror copy has the same content, and pages that differ only in
 * their creation-date meta tag count as unchanged. ForgetMirrorCopy before a transfer and
 * UpdateMirror after it bracket each upload, so a broken transfer leaves the file marked as
 * changed. StaleFiles walks the mirror, not the server, so it only knows files sent through this
 * mirror.
 */
#include "publish/uploadmirror.h"

#include "core/error.h"
#include "core/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

// Two passes over one listing: this folder's files are collected, and every entry including
// folders is passed to the callback, before any sub-folder is entered. A true from the callback
// stops at once and the false propagates up through every level. Symlinked folders are not
// entered, so a link loop cannot recurse forever.
bool Walk(const QString& folder, QStringList& files, const ListEntryCallback& entry)
{
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (!info.isDir())
            files.append(info.filePath());
        if (entry && entry(folder, info.fileName()))
            return false;
    }
    for (const QFileInfo& info : entries) {
        if (info.isDir() && !info.isSymLink() && !Walk(info.filePath(), files, entry))
            return false;
    }
    return true;
}

// On failure ok is false and the result empty; an empty file also reads as empty, so callers must
// check ok.
QByteArray ReadWhole(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Start and length of the first complete creation-date tag with the character after it; length 0 when none.
std::pair<qsizetype, qsizetype> CreationDateTag(const QByteArray& html)
{
    // The prefix is searched in a lower-cased copy so the tag matches in any case; toLower keeps
    // the byte length, so the positions fit the original.
    static const QByteArray start = QByteArrayLiteral("<meta name=\"creation-date\" content=\"");
    const QByteArray lower = html.toLower();
    const qsizetype begin = lower.indexOf(start);
    if (begin < 0)
        return {0, 0};
    // Without a closing quote and bracket after the prefix the tag is incomplete and nothing is
    // removed.
    const qsizetype end = html.indexOf("\">", begin + start.size());
    if (end < 0)
        return {0, 0};
    // Example: begin 10 and end 60 give length min(63, size) − 10, i.e. 53, or 52 when the data
    // ends at byte 62.
    return {begin, std::min(end + 3, html.size()) - begin};
}

} // namespace

QStringList ListFilesRecursive(const QString& folder, const ListEntryCallback& entry)
{
    QStringList files;
    // Whether the walk was stopped is dropped; a stopped walk returns the files gathered so far.
    Walk(folder, files, entry);
    return files;
}

QByteArray WithoutCreationDate(const QByteArray& html)
{
    const auto [begin, length] = CreationDateTag(html);
    // Removing from a copy leaves the argument unchanged.
    return length ? QByteArray(html).remove(begin, length) : html;
}

QString MirrorPathOf(const QString& exportFolder, const QString& mirrorFolder, const QString& file)
{
    // The export-relative path is rebuilt below the mirror: export/img/a.png becomes
    // mirror/img/a.png.
    return QDir(mirrorFolder).filePath(QDir(exportFolder).relativeFilePath(file));
}

bool IsPage(const QString& path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

bool FileNeedsUpload(const QString& exportFolder, const QString& mirrorFolder, const QString& file)
{
    // No copy means never sent or forgotten before a transfer, so it must be sent.
    const QFileInfo mirror(MirrorPathOf(exportFolder, mirrorFolder, file));
    if (!mirror.isFile())
        return true;
    const bool page = file.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
    // Sizes decide most files without reading them; only a page may differ in size by its date alone.
    if (!page && mirror.size() != QFileInfo(file).size())
        return true;
    // Any read failure counts as changed, so the file is sent rather than skipped.
    bool ok = false;
    QByteArray current = ReadWhole(file, &ok);
    if (!ok)
        return true;
    QByteArray sent = ReadWhole(mirror.filePath(), &ok);
    if (!ok)
        return true;
    // The tags are stripped only when both sides have a complete one; if only one has it, the
    // bytes differ and the page is sent.
    if (page && CreationDateTag(current).second && CreationDateTag(sent).second) {
        current = WithoutCreationDate(current);
        sent = WithoutCreationDate(sent);
    }
    return current != sent;
}

void ForgetMirrorCopy(const QString& exportFolder, const QString& mirrorFolder, const QString& file)
{
    QFile copy(MirrorPathOf(exportFolder, mirrorFolder, file));
    // A missing copy is fine; only one that exists but cannot be removed throws.
    if (copy.exists() && !copy.remove())
        throw VelmoraError(QStringLiteral("Datei '%1' kann nicht gelöscht werden: %2")
                               .arg(QDir::toNativeSeparators(copy.fileName()), copy.errorString()));
}

void UpdateMirror(const QString& exportFolder, const QString& mirrorFolder, const QString& file)
{
    // The export file is read before any folder is made, so a read failure leaves the mirror
    // untouched.
    const QString target = MirrorPathOf(exportFolder, mirrorFolder, file);
    bool ok = false;
    const QByteArray content = ReadWhole(file, &ok);
    if (!ok)
        throw VelmoraError(
            QStringLiteral("Datei '%1' kann nicht gelesen werden.").arg(QDir::toNativeSeparators(file)));
    // Creates missing sub-folders of the copy, e.g. mirror/img for img/a.png.
    ForceFolders(QFileInfo(target).path());
    // Written plainly: a torn copy only differs from the export, so the file is sent again next time.
    QFile copy(target);
    // A short write throws as well as a failed open.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(content) != content.size())
        throw VelmoraError(QStringLiteral("Datei '%1' kann nicht geschrieben werden: %2")
                               .arg(QDir::toNativeSeparators(target), copy.errorString()));
}

QStringList StaleFiles(const QString& exportFolder, const QString& mirrorFolder)
{
    QStringList stale;
    // No mirror folder means nothing was sent yet, so nothing is stale.
    if (!QFileInfo(mirrorFolder).isDir())
        return stale;
    const QDir mirror(mirrorFolder);
    const QDir exported(exportFolder);
    for (const QString& file : ListFilesRecursive(mirrorFolder)) {
        const QString relative = mirror.relativeFilePath(file);
        // Paths are relative to the mirror, which has the same layout as the export.
        if (!QFileInfo(exported.filePath(relative)).isFile())
            stale.append(relative);
    }
    return stale;
}

} // namespace velmora
