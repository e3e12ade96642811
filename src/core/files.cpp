/*
 * Provides file helpers for the rest of the program: folder creation, plus a delete and a copy
 * that leave dot entries alone. It also decodes and encodes text between UTF-8 and Windows-1252,
 * writes files atomically through QSaveFile, finds names without regard to case and waits while
 * the event loop runs. Copy and write failures surface as VelmoraError, while delete and
 * single-file copy report through their return value.
 */
#include "core/files.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <array>

namespace velmora {

namespace {

bool IsHidden(const QString& name)
{
    return name.startsWith(QLatin1Char('.'));
}

QFileInfoList Entries(const QString& folder)
{
    // Hidden entries are listed so that DeleteFolder sees the dot entries it must keep and can
    // report the folder as not fully deleted.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

void MakeWritable(const QString& path)
{
    // Adds owner read and write, so a read-only file or folder can be removed or replaced.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

} // namespace

bool ForceFolders(const QString& path)
{
    // A relative path of two characters or fewer, such as "" or "C:", is refused.
    if (path.size() <= 2 && !path.startsWith(QLatin1Char('/')))
        return false;
    return QDir().mkpath(path);
}

qint64 FileSizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir() ? info.size() : -1;
}

bool DeleteFolder(const QString& folder, bool removeItself)
{
    const QFileInfo root(folder);
    // A missing folder counts as deleted; a path that is a file is left alone and reports false.
    if (!root.exists() || !root.isDir())
        return !root.exists();
    bool all = true;
    for (const QFileInfo& entry : Entries(folder)) {
        if (IsHidden(entry.fileName())) {
            // A kept dot entry makes the result false, so the folder itself is then not removed
            // either.
            all = false;
            continue;
        }
        if (entry.isSymLink()) {
            // Only the link goes; its target's permissions and contents are none of our business.
            all = QFile::remove(entry.filePath()) && all;
        } else if (entry.isDir()) {
            // The folder is made writable first so that the entries inside a read-only sub-folder
            // can be removed.
            MakeWritable(entry.filePath());
            all = DeleteFolder(entry.filePath(), true) && all;
        } else {
            MakeWritable(entry.filePath());
            all = QFile::remove(entry.filePath()) && all;
        }
    }
    // The root "/" itself is never removed, even when it was emptied.
    if (all && removeItself && QDir::cleanPath(folder) != QLatin1String("/"))
        all = QDir().rmdir(folder);
    return all;
}

bool CopyOneFile(const QString& source, const QString& target, bool overwrite)
{
    // An existing target is removed first because QFile::copy does not replace an existing file.
    if (QFileInfo::exists(target)) {
        if (!overwrite)
            return false;
        MakeWritable(target);
        if (!QFile::remove(target))
            return false;
    }
    return QFile::copy(source, target);
}

bool CopyFolder(const QString& source, const QString& target, bool recursive)
{
    if (!QFileInfo(source).isDir())
        return false;
    if (!ForceFolders(target))
        throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(target));
    bool any = false;
    for (const QFileInfo& entry : Entries(source)) {
        if (IsHidden(entry.fileName()))
            continue;
        any = true;
        const QString to = target + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // A sub-folder's own result is ignored; even an empty sub-folder is created through
            // ForceFolders.
            if (recursive)
                CopyFolder(entry.filePath(), to, true);
        } else if (!CopyOneFile(entry.filePath(), to, true)) {
            throw VelmoraError(
                QStringLiteral("Datei %1 kann nicht nach %2 kopiert werden!").arg(entry.filePath(), to));
        }
    }
    // The result is true as soon as one non-dot entry was seen, even a sub-folder that was skipped
    // because recursive is off.
    return any;
}

namespace {

// Windows-1252 is Latin-1 except for 0x80..0x9F; five of those codes are unassigned and map to themselves.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString FromWindows1252(const QByteArray& bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the text has the byte count as its length. A
    // byte such as 0xE4 maps straight through as in Latin-1, and only 0x80..0x9F go through the
    // table.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

std::optional<QByteArray> ToWindows1252(const QString& text, QString* unencodable)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int code = -1;
        // ASCII and 0xA0..0xFF map to themselves; any other character is searched in the table,
        // and its position plus 0x80 is the byte.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            code = c;
        } else {
            const auto* found = std::find(Windows1252High.begin(), Windows1252High.end(), c);
            if (found != Windows1252High.end())
                code = 0x80 + static_cast<int>(found - Windows1252High.begin());
        }
        if (code < 0) {
            if (unencodable) {
                // a character beyond the first plane is two code units; name it whole
                const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
                *unencodable = text.mid(i, pair ? 2 : 1);
            }
            // One character without a code fails the whole conversion, so no partial bytes are
            // returned.
            return std::nullopt;
        }
        *out++ = static_cast<char>(code);
    }
    return bytes;
}

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // If any sequence is invalid UTF-8, hasError is set and the bytes are read as Windows-1252
    // instead, so an old Latin text with umlauts lands in the fallback.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        // The leading byte order mark is dropped only on the UTF-8 path.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return FromWindows1252(bytes);
}

QString ReadTextFile(const QString& path)
{
    QFile file(path);
    // An unreadable file reads as empty, the same as a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeText(file.readAll());
}

void WriteBinaryFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw VelmoraError(
            QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

void WriteTextFile(const QString& path, const QString& text)
{
    WriteBinaryFile(path, text.toUtf8());
}

QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    // On a case-sensitive file system the exact name wins over other spellings; otherwise the
    // first case-insensitive match in the listing is returned.
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : names) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    }
    return {};
}

void PumpWait(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // Each round processes events for up to 20 ms and then sleeps 10 ms, so the wait can overrun
    // by about that much. Without an application object it only sleeps.
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace velmora
