#include "generator/exportwriter.h"

#include "design/designexpansion.h"

#include "core/error.h"
#include "core/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>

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

} // namespace

ExportWriter::ExportWriter(QString folder) : m_folder(std::move(folder)) {}

QString ExportWriter::path(const QString& relative) const
{
    return m_folder + QLatin1Char('/') + relative;
}

bool ExportWriter::exists(const QString& relative) const
{
    return QFileInfo::exists(path(relative));
}

void ExportWriter::note(const QString& relative)
{
    if (!m_written.contains(relative))
        m_written.append(relative);
}

void ExportWriter::write(const QString& relative, const QString& text)
{
    const QString target = path(relative);
    Ensure(QDir().mkpath(QFileInfo(target).absolutePath()), relative,
           QStringLiteral("Ordner kann nicht angelegt werden."));
    QFile file(target);
    Ensure(file.open(QIODevice::WriteOnly | QIODevice::Truncate), relative, file.errorString());
    const bool page = relative.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                      relative.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
    const QByteArray bytes = (page ? MergeStyleAttributes(text) : text).toUtf8();
    Ensure(file.write(bytes) == bytes.size(), relative, file.errorString());
    file.close();
    Ensure(file.error() == QFileDevice::NoError, relative, file.errorString());
    note(relative);
}

QString ExportWriter::read(const QString& relative) const
{
    return ReadTextFile(path(relative));
}

void ExportWriter::copy(const QString& source, const QString& relative)
{
    const QString target = path(relative);
    Ensure(QDir().mkpath(QFileInfo(target).absolutePath()), relative,
           QStringLiteral("Ordner kann nicht angelegt werden."));
    // A plain copy: QFile::copy goes through a temporary file and flushes it to disk, which costs more than
    // the copy itself for the many small pictures of a run, and the staging folder needs no such care.
    QFile::remove(target);
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(),
                               std::filesystem::copy_options::overwrite_existing, error);
    Ensure(!error, relative, QStringLiteral("Datei %1 kann nicht kopiert werden.").arg(source));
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

void CheckExportFolder(const QString& exportFolder)
{
    if (QFileInfo(exportFolder).isSymLink())
        throw VelmoraError(
            QStringLiteral("Der Exportordner %1 ist eine symbolische Verknüpfung.\r\r"
                           "Er wird bei jeder Generierung ersetzt; bitte machen Sie daraus einen "
                           "gewöhnlichen Ordner.")
                .arg(QDir::toNativeSeparators(exportFolder)));
}

ExportStaging::ExportStaging(const ShopLocation& shop) : m_export(shop.exportFolder())
{
    if (m_export.isEmpty())
        throw VelmoraError(QStringLiteral("Es ist kein Shop geöffnet!"));
    CheckExportFolder(m_export);
    const QString name = QStringLiteral(".export-neu-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString candidate = shop.folder + QLatin1Char('/') + name;
    if (!QDir(shop.folder).mkdir(name))
        throw VelmoraError(
            QStringLiteral("Ordner %1 kann nicht angelegt werden!").arg(QDir::toNativeSeparators(candidate)));
    m_staging = candidate;
}

ExportStaging::~ExportStaging()
{
    if (!m_committed && !m_staging.isEmpty())
        DeleteFolder(m_staging, true);
}

void ExportStaging::commit()
{
    CheckExportFolder(m_export);
    const QFileInfo info(m_export);
    QString previous;
    if (info.exists()) {
        previous = info.absolutePath() + QStringLiteral("/.export-alt-") +
                   QUuid::createUuid().toString(QUuid::Id128).left(12);
        if (!QDir().rename(m_export, previous))
            throw VelmoraError(
                QStringLiteral("Der Exportordner %1 kann nicht ersetzt werden. Ist eine Datei darin "
                               "noch geöffnet?")
                    .arg(QDir::toNativeSeparators(m_export)));
    }
    if (!QDir().rename(m_staging, m_export)) {
        if (!previous.isEmpty())
            QDir().rename(previous, m_export);
        throw VelmoraError(QStringLiteral("Der Exportordner %1 kann nicht geschrieben werden.")
                               .arg(QDir::toNativeSeparators(m_export)));
    }
    m_committed = true;
    // The old export is ours: we renamed it just now. A file that cannot go stays hidden and harmless.
    if (!previous.isEmpty())
        DeleteFolder(previous, true);
}

} // namespace velmora
