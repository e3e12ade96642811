/*
 * Brings the templates and designs that a workspace copied from the seed up to date without
 * overwriting the trader's edits. UpdateShippedFiles walks the seed's shipped folders and compares
 * each workspace copy's SHA-256 with the seed's file and with the checksums of earlier shipped
 * versions. Copies matching an earlier version are replaced; changed ones are recorded in a notice
 * file in the workspace so each is reported only once. ShippedFilesNotice turns the report into
 * the German message.
 */
#include "core/shippedfiles.h"

#include "core/error.h"
#include "core/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QSet>

namespace velmora {

namespace {

const QString NoticeRecord = QStringLiteral(".geaendert-gemeldet");

/// "hash  path" lines as a set of "hash path" keys.
QSet<QString> ReadChecksumLines(const QString& path)
{
    QSet<QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype gap = line.indexOf(QLatin1Char(' '));
        if (gap > 0 && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.left(gap) + QLatin1Char(' ') + line.mid(gap).trimmed());
    }
    return keys;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed copy
// leaves the old file whole.
void ReplaceFile(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 ||
        !out.commit())
        throw VelmoraError(QStringLiteral("Datei %1 kann nicht aktualisiert werden!").arg(target));
}

} // namespace

const QStringList& ShippedFolders()
{
    static const QStringList folders{QStringLiteral("global/vorlagen"), QStringLiteral("shopvorlagen")};
    return folders;
}

QString FileChecksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

ShippedFilesUpdate UpdateShippedFiles(const QString& seed, const QString& workspace,
                                      const QString& knownChecksums)
{
    ShippedFilesUpdate result;
    const QSet<QString> known = ReadChecksumLines(knownChecksums);
    const QString recordPath = workspace + QLatin1Char('/') + NoticeRecord;
    QSet<QString> named = ReadChecksumLines(recordPath);
    QStringList newlyNamed;
    for (const QString& folder : ShippedFolders()) {
        // Paths are taken relative to the seed root, such as "shopvorlagen/a/b.htm", which is the
        // form the keys in both checksum files use; sorting keeps the report order stable.
        QDirIterator it(seed + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
        QStringList relatives;
        while (it.hasNext())
            relatives << QDir(seed).relativeFilePath(it.next());
        relatives.sort();
        for (const QString& relative : relatives) {
            const QString target = workspace + QLatin1Char('/') + relative;
            if (!QFileInfo::exists(target))
                continue;
            const QString current = FileChecksum(target);
            const QString shipped = FileChecksum(seed + QLatin1Char('/') + relative);
            if (current == shipped)
                continue;
            // Matching an earlier shipped version means the trader never edited the file, so it is
            // replaced.
            if (known.contains(current + QLatin1Char(' ') + relative)) {
                ReplaceFile(seed + QLatin1Char('/') + relative, target);
                result.updated << relative;
            } else if (!named.contains(current + QLatin1Char(' ') + relative)) {
                result.kept << relative;
                named.insert(current + QLatin1Char(' ') + relative);
                newlyNamed << current + QStringLiteral("  ") + relative;
            }
        }
    }
    // New keys are appended to the record rather than rewriting it; a missing final newline is
    // added first so the first new line does not join the last old one.
    if (!newlyNamed.isEmpty()) {
        QString text = QFileInfo::exists(recordPath) ? ReadTextFile(recordPath) : QString();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        WriteTextFile(recordPath, text + newlyNamed.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return result;
}

QString ShippedFilesNotice(const ShippedFilesUpdate& update)
{
    if (update.kept.isEmpty())
        return {};
    return QStringLiteral(
               "Diese Vorlagen und Designs haben Sie selbst geändert. Sie bleiben, wie Sie sie "
               "gestaltet haben, und erhalten die Verbesserungen dieser Version (Lesbarkeit, gültiges "
               "HTML) nicht:\n") +
           update.kept.join(QLatin1Char('\n'));
}

} // namespace velmora
