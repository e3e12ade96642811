#pragma once

#include "core/lockfiles.h"
#include "core/shoplocation.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmora {

/// Every file a generation run writes goes through here, so a test can generate into a temporary folder
/// and the upload sees exactly what was written. Pages are written plainly: the folder is a staging folder
/// that replaces the export as a whole when the run succeeded. Safe to use from several threads at once: the
/// pages of a run are written by a pool.
class ExportWriter
{
public:
    explicit ExportWriter(QString folder);
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;
    /// Starts over in another folder; only while no other thread writes.
    void reset(QString folder);

    const QString& folder() const { return m_folder; }
    /// The full path of a file given relative to the export ("css/css_body.css").
    QString path(const QString& relative) const;
    /// True when this writer wrote or copied the file, or reserved its name.
    bool exists(const QString& relative) const;

    /// Changes a page (.html, .htm) before it is written; answers false when it left the page alone. Called
    /// on the writing thread.
    using PageFinisher = std::function<bool(const QString& relative, QString& text)>;
    /// Sets the finisher every page passes through from now on; only while no other thread writes.
    void setPageFinisher(PageFinisher finisher) { m_finishPage = std::move(finisher); }

    /// Writes the text as UTF-8, creating sub-folders. Throws VelmoraError naming the file.
    void write(const QString& relative, const QString& text);
    /// Takes the name of a file that the run writes later, when what it needs exists: exists() answers true
    /// from now on, so no other page comes out under that name.
    void reserve(const QString& relative);
    /// Lists a file that is written next, perhaps by another thread, so that written() keeps the order in
    /// which the run decided on its files whichever thread finishes first.
    void expect(const QString& relative);
    /// Copies a file into the export, replacing what is there. Throws VelmoraError naming the file.
    void copy(const QString& source, const QString& relative);
    /// Copies a folder with its sub-folders; names beginning with "." are skipped.
    void copyFolder(const QString& source, const QString& relative);
    /// Copies a picture a page shows into images/ under `fileName`, and answers its reference there. Two
    /// different pictures may come out under one name ("Tee.jpg" of the shop beside "tee.jpg" of the pool or
    /// the design): the later one gets "-2", "-3", ... before its extension, so that no page shows the other
    /// picture. The same picture is copied once. Throws VelmoraError naming the file.
    QString placePicture(const QString& source, const QString& fileName);

    /// The files written, relative, in the order they were first written (or expected).
    QStringList written() const;

private:
    void note(const QString& relative);
    /// Creates the folder of the target once per run.
    bool ensureFolder(const QString& target);

    mutable QMutex m_mutex;
    /// Held while a picture's name is chosen and the picture copied, so that two threads never take one name.
    QMutex m_placing;
    QString m_folder;
    PageFinisher m_finishPage;
    QSet<QString> m_folders;
    QStringList m_written;
    QSet<QString> m_listed;
    /// The files written and the names reserved.
    QSet<QString> m_known;
    /// Where each copied file came from, so that a picture is compared with its source, not the export.
    QHash<QString, QString> m_sources;
};

/// A fresh folder beside the shop's export folder that a run writes into; commit() puts it in the export
/// folder's place. Until then the last good export stays as it was, and a run that fails or is cancelled
/// leaves no trace: the destructor removes the staging folder, which it created itself.
class ExportStaging
{
public:
    /// Throws VelmoraError when the export folder is a symbolic link or the staging folder cannot be made.
    /// A preview goes into the shop's preview folder, everything else into its export folder.
    explicit ExportStaging(const ShopLocation& shop, bool preview = false);
    ~ExportStaging();
    ExportStaging(const ExportStaging&) = delete;
    ExportStaging& operator=(const ExportStaging&) = delete;

    const QString& folder() const { return m_staging->path(); }
    /// Swaps the staging folder in as the export folder and removes the previous export. Throws VelmoraError.
    void commit();

private:
    QString m_export;
    QString m_setAsidePrefix;
    std::unique_ptr<StagingFolder> m_staging;
};

/// Repairs what runs that were cut off left in the shop folder (export and preview alike): when the folder is
/// missing, the last good one, which a swap had moved aside, is put back; hidden staging folders and
/// set-aside exports of ended runs are removed, the set-aside ones only once an export folder exists.
void RecoverExportFolder(const QString& shopFolder);

/// Refuses an export folder that is a symbolic link: the run deletes and replaces that folder, and must never
/// reach outside the shop folder through a link.
void CheckExportFolder(const QString& exportFolder);

} // namespace velmora
