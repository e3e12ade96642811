#include "generator/exportwriter.h"

#include "design/designexpansion.h"

#include "core/error.h"
#include "core/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {

namespace {

QString WithContext(const QString& relative, const QString& detail)
{
    return QStringLiteral("Beim Schreiben von %1: %2").arg(relative, detail);
}

void Ensure(bool done, const QString& relative, const QString& detail)
{
    if (!done)
        throw VelmoraError(WithContext(relative, detail));
}

/// True when both files hold the same bytes.
bool SameContent(const QString& a, const QString& b)
{
    if (QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath())
        return true;
    QFile one(a);
    QFile two(b);
    if (one.size() != two.size() || !one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly))
        return false;
    while (!one.atEnd())
        if (one.read(1 << 16) != two.read(1 << 16))
            return false;
    return true;
}

} // namespace

ExportWriter::ExportWriter(QString folder) : m_folder(std::move(folder)) {}

void ExportWriter::reset(QString folder)
{
    const QMutexLocker lock(&m_mutex);
    m_folder = std::move(folder);
    m_folders.clear();
    m_written.clear();
    m_listed.clear();
    m_known.clear();
    m_sources.clear();
}

QStringList ExportWriter::written() const
{
    const QMutexLocker lock(&m_mutex);
    return m_written;
}

void ExportWriter::reserve(const QString& relative)
{
    const QMutexLocker lock(&m_mutex);
    m_known.insert(relative);
}

void ExportWriter::expect(const QString& relative)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_listed.contains(relative)) {
        m_listed.insert(relative);
        m_written.append(relative);
    }
}

bool ExportWriter::ensureFolder(const QString& target)
{
    // The target is a path below the folder: its folder is what stands before its last slash.
    const qsizetype slash = target.lastIndexOf(u'/');
    const QString folder = slash > 0 ? target.left(slash) : QStringLiteral("/");
    {
        const QMutexLocker lock(&m_mutex);
        if (m_folders.contains(folder))
            return true;
    }
    if (!QDir().mkpath(folder))
        return false;
    const QMutexLocker lock(&m_mutex);
    m_folders.insert(folder);
    return true;
}

QString ExportWriter::path(const QString& relative) const
{
    return m_folder + QLatin1Char('/') + relative;
}

bool ExportWriter::exists(const QString& relative) const
{
    const QMutexLocker lock(&m_mutex);
    return m_known.contains(relative);
}

void ExportWriter::note(const QString& relative)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_listed.contains(relative)) {
        m_listed.insert(relative);
        m_written.append(relative);
    }
    m_known.insert(relative);
}

void ExportWriter::write(const QString& relative, const QString& text)
{
    const QString target = path(relative);
    Ensure(ensureFolder(target), relative, QStringLiteral("Ordner kann nicht angelegt werden."));
    const bool page = relative.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                      relative.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
    QString content = page ? MergeStyleAttributes(text) : text;
    // The finisher sees the page as a reader of the written file would, and what it adds is merged too.
    if (page && m_finishPage && m_finishPage(relative, content))
        content = MergeStyleAttributes(content);
    const QByteArray bytes = content.toUtf8();
    // One open, write and close straight to the system: a run writes thousands of small pages, and a
    // buffered QFile adds its own copy and bookkeeping to each without doing anything more for them.
    const int fd =
        ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Ensure(fd >= 0, relative, qt_error_string(errno));
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, data, static_cast<size_t>(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            const int error = done < 0 ? errno : ENOSPC;
            ::close(fd);
            Ensure(false, relative, qt_error_string(error));
        }
        data += done;
        left -= done;
    }
    Ensure(::close(fd) == 0, relative, qt_error_string(errno));
    note(relative);
}

void ExportWriter::copy(const QString& source, const QString& relative)
{
    const QString target = path(relative);
    Ensure(ensureFolder(target), relative, QStringLiteral("Ordner kann nicht angelegt werden."));
    // A plain copy: QFile::copy goes through a temporary file and flushes it to disk, which costs more than
    // the copy itself for the many small pictures of a run, and the staging folder needs no such care.
    QFile::remove(target);
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(),
                               std::filesystem::copy_options::overwrite_existing, error);
    Ensure(!error, relative, QStringLiteral("Datei %1 kann nicht kopiert werden.").arg(source));
    {
        const QMutexLocker lock(&m_mutex);
        m_sources.insert(relative, source);
    }
    // a copy keeps the source's mode; the export must stay writable for the next run and the upload
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    note(relative);
}

void ExportWriter::copyFolder(const QString& source, const QString& relative)
{
    const QDir base(source);
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rest = base.relativeFilePath(file);
        if (rest.startsWith(QLatin1Char('.')) || rest.contains(QStringLiteral("/.")) ||
            it.fileInfo().isSymLink())
            continue;
        copy(file, relative + QLatin1Char('/') + rest);
    }
}

QString ExportWriter::placePicture(const QString& source, const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QMutexLocker placing(&m_placing);
    QString relative = QStringLiteral("images/") + fileName;
    for (int n = 2; exists(relative); ++n) {
        QString known;
        {
            const QMutexLocker lock(&m_mutex);
            known = m_sources.value(relative);
        }
        if (!known.isEmpty() && SameContent(source, known))
            return relative;
        relative = QStringLiteral("images/") + base + u'-' + QString::number(n) + suffix;
    }
    copy(source, relative);
    return relative;
}

void CheckExportFolder(const QString& exportFolder)
{
    if (QFileInfo(exportFolder).isSymLink())
        throw VelmoraError(
            QStringLiteral("Der Exportordner %1 ist eine symbolische Verknüpfung.\r\r"
                           "Er wird bei jeder Generierung ersetzt; bitte machen Sie daraus einen "
                           "gewöhnlichen Ordner.")
                .arg(QDir::toNativeSeparators(exportFolder)));
}

namespace {

/// The generated folder a run replaces and the hidden names its staging and set-aside copies take.
struct OutputNames
{
    QString folder;
    QString stagingPrefix;
    QString setAsidePrefix;
    QString pattern;
};

const OutputNames& NamesFor(bool preview)
{
    static const OutputNames exportNames{
        QStringLiteral("export"), QStringLiteral(".export-neu-"), QStringLiteral(".export-alt-"),
        QStringLiteral("^\\.export-(?:neu|alt)-([0-9a-f]{12})(?:\\.lock)?$")};
    // The preview has its own folder, so a preview never replaces what the next upload compares and sends.
    static const OutputNames previewNames{
        QStringLiteral("preview"), QStringLiteral(".preview-neu-"), QStringLiteral(".preview-alt-"),
        QStringLiteral("^\\.preview-(?:neu|alt)-([0-9a-f]{12})(?:\\.lock)?$")};
    return preview ? previewNames : exportNames;
}

void RecoverOutputFolder(const QString& shopFolder, const OutputNames& names)
{
    // A set-aside folder shares the id of the staging folder whose swap moved it, and so its lock.
    const QRegularExpression ownNames(names.pattern);
    const QDir shop(shopFolder);
    const QString output = shop.filePath(names.folder);
    CleanAbandonedStaging(shopFolder, names.stagingPrefix, ownNames, [&](const QString& id) {
        const QString setAside = shop.filePath(names.setAsidePrefix + id);
        const QFileInfo aside(setAside);
        if (aside.isDir() && !aside.isSymLink() && !QFileInfo::exists(output))
            QDir().rename(setAside, output);
        RemoveFolderTree(shop.filePath(names.stagingPrefix + id));
        if (QFileInfo(output).isDir())
            RemoveFolderTree(setAside);
    });
}

} // namespace

void RecoverExportFolder(const QString& shopFolder)
{
    RecoverOutputFolder(shopFolder, NamesFor(false));
    RecoverOutputFolder(shopFolder, NamesFor(true));
}

ExportStaging::ExportStaging(const ShopLocation& shop, bool preview)
    : m_export(preview ? shop.previewFolder() : shop.exportFolder()),
      m_setAsidePrefix(NamesFor(preview).setAsidePrefix)
{
    if (m_export.isEmpty())
        throw VelmoraError(QStringLiteral("Es ist kein Shop geöffnet!"));
    CheckExportFolder(m_export);
    RecoverOutputFolder(shop.folder, NamesFor(preview));
    m_staging = std::make_unique<StagingFolder>(shop.folder, NamesFor(preview).stagingPrefix);
}

ExportStaging::~ExportStaging() = default;

void ExportStaging::commit()
{
    CheckExportFolder(m_export);
    const QFileInfo info(m_export);
    QString previous;
    if (info.exists()) {
        // Named after the staging folder, so a run cut off between the two renames finds it again.
        previous = info.absolutePath() + u'/' + m_setAsidePrefix + m_staging->id();
        if (!QDir().rename(m_export, previous))
            throw VelmoraError(
                QStringLiteral("Der Exportordner %1 kann nicht ersetzt werden. Ist eine Datei darin "
                               "noch geöffnet?")
                    .arg(QDir::toNativeSeparators(m_export)));
    }
    if (!QDir().rename(m_staging->path(), m_export)) {
        if (!previous.isEmpty())
            QDir().rename(previous, m_export);
        throw VelmoraError(QStringLiteral("Der Exportordner %1 kann nicht geschrieben werden.")
                               .arg(QDir::toNativeSeparators(m_export)));
    }
    m_staging->release();
    // The old export is ours: we renamed it just now.
    if (!previous.isEmpty())
        RemoveFolderTree(previous);
}

} // namespace velmora
