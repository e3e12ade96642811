#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

/// Called for every entry of the walk with its folder and name; returning true stops the walk.
using ListEntryCallback = std::function<bool(const QString& folder, const QString& name)>;

/// Every file below `folder`, hidden ones included: a folder's own files first (sorted by name), then its
/// sub-folders the same way, so the first entry lies in `folder` itself when it has files.
QStringList ListFilesRecursive(const QString& folder, const ListEntryCallback& entry = {});

/// The content with the first generated creation-date meta tag removed, so that pages that differ only in
/// their creation date compare equal. Unchanged when there is no complete tag.
QByteArray WithoutCreationDate(const QByteArray& html);

/// The copy of `file` (below `exportFolder`) in the mirror folder.
QString MirrorPathOf(const QString& exportFolder, const QString& mirrorFolder, const QString& file);

/// True unless the mirror holds a copy with the same content; in pages the creation-date tag is ignored
/// when both files have one.
bool FileNeedsUpload(const QString& exportFolder, const QString& mirrorFolder, const QString& file);
/// Forgets the copy of `file` before it is sent again: should the upload break off, the file counts as
/// changed until the server has confirmed it whole. Throws VelmoraError.
void ForgetMirrorCopy(const QString& exportFolder, const QString& mirrorFolder, const QString& file);
/// Records that `file` is on the server as it is now. Throws VelmoraError.
void UpdateMirror(const QString& exportFolder, const QString& mirrorFolder, const QString& file);

/// Paths, relative to the mirror, of files that were sent once but are no longer in the export.
QStringList StaleFiles(const QString& exportFolder, const QString& mirrorFolder);
/// True for the pages of a shop (.html, .htm).
bool IsPage(const QString& path);

} // namespace velmora
