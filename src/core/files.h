#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

/// Creates the folder with every missing parent; true when it exists afterwards.
bool ForceFolders(const QString& path);
/// Size in bytes; -1 for a missing file or a folder.
qint64 FileSizeOf(const QString& path);
/// Deletes everything below the folder (entries starting with "." are kept) and, when all went and
/// `removeItself` is set, the folder too. True when everything was deleted.
bool DeleteFolder(const QString& folder, bool removeItself);
/// Copies the files of source into target (created with its parents), overwriting; sub-folders only when
/// recursive. Entries starting with "." are skipped. True when the source had at least one entry.
/// Throws VelmoraError when a file cannot be copied.
bool CopyFolder(const QString& source, const QString& target, bool recursive);
/// Copies one file; an existing target is replaced only with `overwrite`.
bool CopyOneFile(const QString& source, const QString& target, bool overwrite);

/// UTF-8 text, or Windows-1252 where the bytes are not valid UTF-8 (old files, spreadsheet exports).
QString DecodeText(const QByteArray& bytes);
/// Windows-1252 bytes to text.
QString FromWindows1252(const QByteArray& bytes);
/// Text to Windows-1252 bytes; nullopt when a character has no code there, and then `unencodable` (when
/// given) holds the first such character.
std::optional<QByteArray> ToWindows1252(const QString& text, QString* unencodable = nullptr);
/// Whole file as text; empty for a missing file.
QString ReadTextFile(const QString& path);
/// Writes the whole file atomically as UTF-8. Throws VelmoraError on failure.
void WriteTextFile(const QString& path, const QString& text);
/// Writes the whole file atomically. Throws VelmoraError on failure.
void WriteBinaryFile(const QString& path, const QByteArray& bytes);

/// The entry of the folder whose name equals `name` without regard to case; the exact name wins.
/// Returns the full path, or an empty text when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);

/// Waits the given time while the event loop goes on, so windows keep painting.
void PumpWait(int milliseconds);

} // namespace velmora
