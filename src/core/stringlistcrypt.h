#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

/// A list of text lines kept in a file that is not readable as plain text. The file holds the lines, each
/// ended by CR LF, each byte mixed with a constant and a 36-character key; it is exactly as long as the
/// plain text. This only keeps casual eyes and editors off the file; it is not protection of secrets.
class StringListCrypt
{
public:
    /// Replaces `list` with the file's lines; false (list unchanged) when the file does not exist.
    /// Throws VelmoraError when the file exists but cannot be read.
    static bool Load(const QString& fileName, QStringList& list);
    /// Writes the list whole and atomically; an empty list writes nothing. A read-only file is replaced.
    /// Throws VelmoraError when the file cannot be written.
    static bool Save(const QString& fileName, const QStringList& list);

    /// The scrambling itself; applying it twice gives the input back.
    static QByteArray Scramble(const QByteArray& bytes);
};

} // namespace velmora
