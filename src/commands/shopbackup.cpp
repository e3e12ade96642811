/*
 * Saves a shop as a zip archive and restores one, using libarchive. A backup first takes a
 * consistent copy of the database with the upload password cleared, and reads the design name and
 * pool picture names from that copy. It then writes a manifest, the shop's own files, the copied
 * database, the images, a non-standard design and the listed pool pictures into a ".part" file,
 * which is renamed only when complete. A restore unpacks into a temporary folder and checks every
 * entry, the manifest format and the schema. It then places the design and pool pictures beside
 * existing ones and records their final names in the unpacked database before the shop is created
 * from that folder.
 */
#include "commands/shopbackup.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"
#include "design/designfiles.h"
#include "generator/linkpagewriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace velmora {

namespace {

// The archive's layout: the description first, then one folder per kind of content.
const QString ManifestName = QStringLiteral("velmora-sicherung.json");
// Every entry except the manifest must start with one of these prefixes, otherwise Unpack refuses
// the archive.
const QString ShopPart = QStringLiteral("shop/");
const QString DesignPart = QStringLiteral("design/");
const QString PoolPart = QStringLiteral("pool/");
// A restore accepts only this exact "format" value; the schema is compared separately.
constexpr int ArchiveFormat = 1;

// These deleters let unique_ptr free libarchive handles on every path, including when an exception
// is thrown.
struct ArchiveWriterDeleter
{
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ArchiveReaderDeleter
{
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryDeleter
{
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// Falls back to a generic text when libarchive has no message.
QString ArchiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unbekannter Fehler");
}

class ZipWriter
{
public:
    // Every failure in ZipWriter throws VelmoraError. The caller relies on this and removes the
    // partial file in its catch block.
    explicit ZipWriter(const QString& file) : m_archive(archive_write_new())
    {
        if (archive_write_set_format_zip(m_archive.get()) != ARCHIVE_OK ||
            archive_write_open_filename(m_archive.get(), QFile::encodeName(file).constData()) != ARCHIVE_OK)
            fail(file);
    }

    void add(const QString& name, const QByteArray& bytes, const QDateTime& modified)
    {
        std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        // The size goes into the header before the data. An empty file writes only its header, and
        // a short data write counts as a failure.
        archive_entry_set_size(entry.get(), bytes.size());
        // The time is stored in whole seconds.
        archive_entry_set_mtime(entry.get(), modified.toSecsSinceEpoch(), 0);
        if (archive_write_header(m_archive.get(), entry.get()) != ARCHIVE_OK ||
            (!bytes.isEmpty() && archive_write_data(m_archive.get(), bytes.constData(),
                                                    static_cast<size_t>(bytes.size())) != bytes.size()))
            fail(name);
    }

    void addFile(const QString& name, const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
        // Reads the whole file into memory and stamps the entry with the file's modification time.
        add(name, file.readAll(), QFileInfo(path).lastModified());
    }

    /// Every regular file below `folder`, under `prefix`; links are left out.
    void addFolder(const QString& prefix, const QString& folder, bool recursive, bool hidden = true)
    {
        // The entry name is the path relative to `folder`. With `hidden` false, dot-files are left
        // out, which is how the shop folder itself is archived.
        QDirIterator files(folder, QDir::Files | QDir::NoSymLinks | (hidden ? QDir::Hidden : QDir::Filters()),
                           recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (files.hasNext()) {
            const QString path = files.next();
            addFile(prefix + QDir(folder).relativeFilePath(path), path);
        }
    }

    // Closing is done explicitly so that a failure to finish the archive is reported; an archive
    // left unclosed is not whole.
    void close()
    {
        if (archive_write_close(m_archive.get()) != ARCHIVE_OK)
            fail(QString());
    }

private:
    // The message names the file or entry being written, along with libarchive's error text.
    [[noreturn]] void fail(const QString& what)
    {
        throw VelmoraError(QStringLiteral("Die Sicherung kann nicht geschrieben werden (%1): %2")
                               .arg(what, ArchiveError(m_archive.get())));
    }

    std::unique_ptr<archive, ArchiveWriterDeleter> m_archive;
};

/// What the archive takes from the shop's database, read from its snapshot.
struct DatabaseSnapshot
{
    QString file;
    QString designName;
    QStringList poolNames;
};

// A copy of the shop database made by the engine itself, so it is consistent while the shop is open, and
// without the upload password that older shops kept in it. The design and the pool pictures are read from
// the copy, so they match what goes into the archive.
DatabaseSnapshot SnapshotDatabase(const ShopLocation& shop, const QTemporaryDir& scratch)
{
    // The snapshot takes the path that the second connection below opens in the scratch folder.
    DatabaseSnapshot snapshot{ShopDatabaseFile(scratch.path()), {}, {}};
    {
        // The live connection is scoped so that it closes before the copy is opened.
        const ShopConnection live(shop.dbFolder());
        RunStatement(live.database(), QStringLiteral("VACUUM INTO ?"), {snapshot.file});
    }
    const ShopConnection connection(scratch.path());
    const QSqlDatabase db = connection.database();
    // Only the copy is changed; the live shop keeps its password.
    RunStatement(db, QStringLiteral("UPDATE shop SET ftp_passwort = ''"));
    snapshot.designName =
        QueryValue(db, QStringLiteral("SELECT design FROM shop ORDER BY id LIMIT 1")).toString();
    for (QSqlQuery query = RunStatement(db, QStringLiteral("SELECT Name FROM pool")); query.next();)
        snapshot.poolNames << query.value(0).toString();
    return snapshot;
}

// ---------------------------------------------------------------------------------------------------------
// restoring

/// A path inside the archive that stays inside the folder it is unpacked into.
bool IsSafeEntryPath(const QString& path)
{
    // Refuses absolute paths, backslashes and colons, such as drive letters. For example,
    // "shop/../x" fails because of its ".." part, while "shop//a" passes because empty parts are
    // skipped.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part == u".." || part == u".")
            return false;
    return !parts.isEmpty();
}

[[noreturn]] void Refuse(const QString& file, const QString& reason)
{
    throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht wiederhergestellt werden: %2")
                           .arg(QDir::toNativeSeparators(file), reason));
}

/// Unpacks every entry of the archive into `target`, after checking each, and returns the manifest.
QJsonObject Unpack(const QString& file, const QString& target)
{
    std::unique_ptr<archive, ArchiveReaderDeleter> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    // Reads the archive in 64 KB blocks.
    if (archive_read_open_filename(reader.get(), QFile::encodeName(file).constData(), 64 * 1024) !=
        ARCHIVE_OK)
        Refuse(file,
               QStringLiteral("Sie ist keine lesbare Shop-Sicherung (%1).").arg(ArchiveError(reader.get())));
    QJsonObject manifest;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            Refuse(file, QStringLiteral("Sie ist beschädigt (%1).").arg(ArchiveError(reader.get())));
        const char* rawPath = archive_entry_pathname_utf8(entry);
        const QString path = rawPath ? QString::fromUtf8(rawPath) : QString();
        const mode_t type = archive_entry_filetype(entry);
        // Refuses links and every entry type other than plain files and folders.
        if (archive_entry_symlink(entry) || archive_entry_hardlink(entry) ||
            (type != AE_IFREG && type != AE_IFDIR))
            Refuse(file, QStringLiteral("Sie enthält einen Verweis „%1“.").arg(path));
        if (!IsSafeEntryPath(path))
            Refuse(file, QStringLiteral("Der Eintrag „%1“ läge außerhalb des Shops.").arg(path));
        if (path != ManifestName && !path.startsWith(ShopPart) && !path.startsWith(DesignPart) &&
            !path.startsWith(PoolPart))
            Refuse(file, QStringLiteral("Der Eintrag „%1“ gehört nicht zu einer Shop-Sicherung.").arg(path));
        const QString local = QDir(target).filePath(path);
        // A folder entry only creates the folder; it has no data to copy.
        if (type == AE_IFDIR) {
            ForceFolders(local);
            continue;
        }
        ForceFolders(QFileInfo(local).absolutePath());
        QFile out(local);
        if (!out.open(QIODevice::WriteOnly))
            throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2")
                                   .arg(QDir::toNativeSeparators(local), out.errorString()));
        // Copies the data in 64 KB chunks, so a large picture is never held in memory at once.
        char buffer[64 * 1024];
        for (;;) {
            const la_ssize_t read = archive_read_data(reader.get(), buffer, sizeof buffer);
            if (read < 0)
                Refuse(file, QStringLiteral("Sie ist beschädigt (%1).").arg(ArchiveError(reader.get())));
            if (read == 0)
                break;
            if (out.write(buffer, read) != read)
                throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                       .arg(QDir::toNativeSeparators(local), out.errorString()));
        }
        out.close();
        // The manifest is parsed from the copy just written. Invalid JSON yields an empty object,
        // so its format reads as 0 and the check below refuses the archive.
        if (path == ManifestName) {
            QFile read(local);
            read.open(QIODevice::ReadOnly);
            manifest = QJsonDocument::fromJson(read.readAll()).object();
        }
    }
    // Both a matching format and the database at the path that BackUpShop writes are required.
    if (manifest.value(QStringLiteral("format")).toInt() != ArchiveFormat ||
        !QFileInfo(QDir(target).filePath(ShopPart + QStringLiteral("db/shop.sqlite"))).isFile())
        Refuse(file, QStringLiteral("Sie ist keine Shop-Sicherung dieses Programms."));
    // Only a newer schema is refused; an older database is upgraded when it is opened during the
    // restore.
    if (manifest.value(QStringLiteral("schema")).toInt() > ShopSchemaVersion())
        Refuse(file, QStringLiteral("Sie stammt aus einer neueren Programmversion. Bitte aktualisieren Sie "
                                    "das Programm."));
    return manifest;
}

// Hashes each file's relative name and SHA-256 in sorted order, so the result does not depend on
// the order the files are listed in. An unreadable file gives an empty result.
QByteArray FolderFingerprint(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    for (const QString& name : files) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        hash.addData(name.toUtf8());
        hash.addData(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return hash.result();
}

bool SameFile(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    // Compares the full contents byte by byte; if either file cannot be opened, the result is
    // false.
    return first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly) &&
           first.readAll() == second.readAll();
}

/// The first of "name", "name (2)", "name (3)", … that `taken` does not refuse.
template <typename Taken> QString FreeName(const QString& name, Taken taken)
{
    QString candidate = name;
    // If "Blau" is taken and "Blau (2)" is not, the result is "Blau (2)".
    for (int n = 2; taken(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
    return candidate;
}

/// Installs the archive's design unless the workspace holds the same; returns the name the shop uses.
QString PlaceDesign(const QString& unpacked, const QString& designName)
{
    const QString source = QDir(unpacked).filePath(DesignPart + designName);
    // Nothing is installed when the name is empty, is not an export file name, or has no folder in
    // the archive, as with the standard design. In those cases the name is returned unchanged.
    if (designName.isEmpty() || !IsExportFileName(designName) || !QFileInfo(source).isDir())
        return designName;
    const QByteArray fingerprint = FolderFingerprint(source);
    // A name counts as taken only when a design of that name exists with different content. An
    // identical design keeps its name and is reused without copying.
    const QString name = FreeName(designName, [&](const QString& candidate) {
        const QString present = DesignFolderOf(candidate);
        return !present.isEmpty() && FolderFingerprint(present) != fingerprint;
    });
    if (DesignFolderOf(name).isEmpty()) {
        const QString target = QDir(DesignsFolder()).filePath(name);
        if (!ForceFolders(target) || !CopyFolder(source, target, true))
            throw VelmoraError(QStringLiteral("Das Design „%1“ kann nicht angelegt werden.").arg(name));
    }
    return name;
}

/// Copies the archive's pool pictures into the pool; a name taken by another picture gets "-2", "-3", ….
/// Returns the renamed ones, old name to new.
QHash<QString, QString> PlacePoolPictures(const QString& unpacked)
{
    QHash<QString, QString> renamed;
    const QDir pool(QDir(unpacked).filePath(PoolPart));
    // Only files directly inside the pool part are taken.
    for (const QString& name : pool.entryList(QDir::Files | QDir::Hidden)) {
        const QString source = pool.filePath(name);
        const QFileInfo info(name);
        QString target = name;
        // If "logo.png" exists with different content, the next name tried is "logo-2.png"; for
        // "a.tar.gz" it is "a-2.tar.gz". The search is case-insensitive, and an identical existing
        // file ends it.
        for (int n = 2;; ++n) {
            const QString present = FindFileNoCase(PoolFolder(), target);
            if (present.isEmpty() || SameFile(present, source))
                break;
            target = info.completeSuffix().isEmpty()
                         ? QStringLiteral("%1-%2").arg(info.baseName()).arg(n)
                         : QStringLiteral("%1-%2.%3").arg(info.baseName()).arg(n).arg(info.completeSuffix());
        }
        // Copies only when the final name is free; a matching identical picture is left as it is.
        if (FindFileNoCase(PoolFolder(), target).isEmpty() &&
            (!ForceFolders(PoolFolder()) || !QFile::copy(source, QDir(PoolFolder()).filePath(target))))
            throw VelmoraError(
                QStringLiteral("Die Abbildung „%1“ kann nicht in den Grafikpool kopiert werden.")
                    .arg(target));
        // Only changed names are recorded; RestoreShop applies them to the pool table.
        if (target != name)
            renamed.insert(name, target);
    }
    return renamed;
}

} // namespace

// Reads only the manifest's "shop" value, and returns empty if the archive cannot be opened, has
// no manifest or its data cannot be read.
QString StoredShopName(const QString& file)
{
    std::unique_ptr<archive, ArchiveReaderDeleter> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(file).constData(), 64 * 1024) !=
        ARCHIVE_OK)
        return {};
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        const char* path = archive_entry_pathname_utf8(entry);
        if (!path || QString::fromUtf8(path) != ManifestName)
            continue;
        // The description is a few hundred bytes; anything far larger is no description of ours.
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        const la_ssize_t read =
            archive_read_data(reader.get(), bytes.data(), static_cast<size_t>(bytes.size()));
        if (read <= 0)
            return {};
        bytes.truncate(read);
        return QJsonDocument::fromJson(bytes).object().value(QStringLiteral("shop")).toString();
    }
    return {};
}

void BackUpShop(const ShopLocation& shop, const QString& file)
{
    if (!shop.isValid() || !QFileInfo(shop.dbFolder()).isDir())
        throw VelmoraError(
            QStringLiteral("Der Shop „%1“ kann nicht gesichert werden: er hat keine Datenbank.")
                .arg(shop.name));
    // The scratch folder and the database copy in it are removed when this function returns.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw VelmoraError(QStringLiteral("Kein Platz für die Sicherung: %1").arg(scratch.errorString()));
    const DatabaseSnapshot snapshot = SnapshotDatabase(shop, scratch);
    const QString& designName = snapshot.designName;

    // Written beside its place and renamed at the end: an archive under the chosen name is always whole.
    const QString partial = file + QStringLiteral(".part");
    // Removes a leftover ".part" file from an earlier run before writing a new one.
    QFile::remove(partial);
    try {
        ZipWriter zip(partial);
        // Restore uses "format" and "schema" to accept the archive, "shop" as the default name and
        // "design" to place the design.
        const QJsonObject manifest{
            {QStringLiteral("format"), ArchiveFormat},
            {QStringLiteral("schema"), ShopSchemaVersion()},
            {QStringLiteral("shop"), shop.name},
            {QStringLiteral("design"), designName},
            {QStringLiteral("program"), ProgramVersion()},
            {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        };
        zip.add(ManifestName, QJsonDocument(manifest).toJson(), QDateTime::currentDateTimeUtc());
        // The shop folder's own files, its database and its pictures: what a copy of the shop takes along.
        // The export, the preview and the upload mirror are made again.
        zip.addFolder(ShopPart, shop.folder, false, false);
        // Stores the snapshot rather than the live file, under the path that Unpack requires.
        zip.addFile(ShopPart + QStringLiteral("db/shop.sqlite"), snapshot.file);
        zip.addFolder(ShopPart + QStringLiteral("images/"), shop.imagesFolder(), true);
        const QString designFolder = DesignFolderOf(designName);
        // The standard design is not archived, so on restore PlaceDesign finds no folder for it
        // and keeps the name.
        if (!designFolder.isEmpty() && designName != QLatin1String(StandardDesignName))
            zip.addFolder(DesignPart + QFileInfo(designFolder).fileName() + QLatin1Char('/'), designFolder,
                          true);
        // Only pictures named in the database are archived, each under its actual file name found
        // case-insensitively. Symbolic links are skipped.
        for (const QString& name : snapshot.poolNames) {
            const QString picture = FindFileNoCase(PoolFolder(), name);
            if (IsExportFileName(name) && !picture.isEmpty() && !QFileInfo(picture).isSymLink())
                zip.addFile(PoolPart + QFileInfo(picture).fileName(), picture);
        }
        zip.close();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not replace an existing file, so the old backup is removed first.
    QFile::remove(file);
    if (!QFile::rename(partial, file)) {
        QFile::remove(partial);
        throw VelmoraError(QStringLiteral("Die Sicherung kann nicht als %1 gespeichert werden.")
                               .arg(QDir::toNativeSeparators(file)));
    }
}

// Errors are shown here and an empty ShopLocation is returned, so callers must check the result.
ShopLocation RestoreShop(ShopRegistry& registry, const QString& file, const QString& name)
{
    try {
        if (!QFileInfo(file).isFile())
            Refuse(file, QStringLiteral("Die Datei gibt es nicht."));
        QTemporaryDir unpacked;
        if (!unpacked.isValid())
            throw VelmoraError(QStringLiteral("Kein Platz zum Auspacken: %1").arg(unpacked.errorString()));
        const QJsonObject manifest = Unpack(file, unpacked.path());
        const QString shopName =
            name.trimmed().isEmpty() ? manifest.value(QStringLiteral("shop")).toString() : name;
        // Everything is checked before anything lands in the workspace, so a refusal changes nothing.
        if (!CheckNewShopName(registry, shopName.trimmed()))
            return {};
        const QString shopFolder = QDir(unpacked.path()).filePath(ShopPart);
        {
            // Opening upgrades an older database the usual way and refuses a foreign or newer one.
            const ShopConnection connection(QDir(shopFolder).filePath(QStringLiteral("db")));
            const QSqlDatabase db = connection.database();
            // Queries the shop table before the design and pool pictures are placed.
            QueryValue(db, QStringLiteral("SELECT count(*) FROM shop"));
            const QString design =
                PlaceDesign(unpacked.path(), manifest.value(QStringLiteral("design")).toString());
            const QHash<QString, QString> renamed = PlacePoolPictures(unpacked.path());
            // Writes the design name that PlaceDesign chose, which may have a " (n)" suffix, and
            // clears the password again.
            RunStatement(db, QStringLiteral("UPDATE shop SET design = ?, ftp_passwort = ''"), {design});
            for (auto it = renamed.cbegin(); it != renamed.cend(); ++it)
                RunStatement(db, QStringLiteral("UPDATE pool SET Name = ? WHERE Name = ?"),
                             {it.value(), it.key()});
        }
        // The connection has closed at the end of the block, so the unpacked database is complete
        // when the shop is created from its folder.
        return CreateShopFromFolder(registry, shopName, shopFolder);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return {};
    }
}

} // namespace velmora
