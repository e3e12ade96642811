/*
 * Works out the picture preview window and whether the window reloads, keeps the shared picture
 * pool's name list, and shrinks or converts product pictures. PicturePool reads its names from the
 * pool table in id order, changes them only in memory through Insert and Remove, and Save writes
 * them back in one transaction. ListProductPictures builds the ConvertEntry list that
 * ConvertProductPictures works through. ConvertProductPictures fills each entry's target, updates
 * the product rows outside a test run, and counts every outcome in a ConvertReport whose message()
 * gives the closing text.
 */
#include "commands/picturetools.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/pictures.h"
#include "core/prompter.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QSqlQuery>

#include <cmath>

namespace velmora {

// Example: 1200x800 is wider than high and over 600, so it is divided by 1.1 eight times to about
// 560x373 with a zoom near 47; the window becomes 568x397 with the caption "Vorschau (1200x800)
// 47%", stretched. A 100x50 picture is grown six times to about 177x89, which gives a zoom over
// 100.
PreviewLayout PicturePreviewLayout(QSize picture)
{
    const double w = picture.width();
    const double h = picture.height();
    double width = w;
    double height = h;
    double zoom = 100;
    // Stretching is decided from the raw size, before any shrinking or growing.
    bool stretch = width > 600 || height > 400;
    if (width > height && width > 600) {
        while (width > 600) {
            width /= 1.1;
            height /= 1.1;
        }
        // w is over 600 here, so the division is defined.
        zoom = 100 / w * width;
    } else if (width <= height && height > 400) {
        while (height > 400) {
            width /= 1.1;
            height /= 1.1;
        }
        zoom = 100 / h * height;
    }
    // The growing loop needs a positive width; with a width of 0 it would never end.
    if (width > 0) {
        while (width < 170) {
            width *= 1.1;
            height *= 1.1;
        }
        zoom = 100 / w * width;
    }
    // Only a picture that had to grow gets here. For 100x50 the width stays about 177, the height
    // becomes 50+10, and the zoom shows 100.
    if (zoom > 100) {
        // a small picture keeps its own size; the window only grows around it
        height = h < height ? h + 10 : h;
        zoom = 100;
        stretch = false;
    }
    PreviewLayout layout;
    layout.window =
        QSize(static_cast<int>(std::lround(width)) + 8, static_cast<int>(std::lround(height)) + 24);
    layout.caption = QStringLiteral("Vorschau (%1x%2) %3%")
                         .arg(picture.width())
                         .arg(picture.height())
                         .arg(std::lround(zoom));
    layout.stretch = stretch;
    return layout;
}

// The path is compared with the shown one as an absolute path, and the comparison is
// case-sensitive. A PDF is recognised by its suffix alone, in any case.
PreviewStep PicturePreviewStep(const QString& path, const QString& shownPath)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() ||
        file.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return PreviewStep::Close;
    if (!shownPath.isEmpty() && file.absoluteFilePath() == QFileInfo(shownPath).absoluteFilePath())
        return PreviewStep::Keep;
    return PreviewStep::Load;
}

// ---------------------------------------------------------------------------------------------------------
// picture pool

PicturePool::PicturePool(const QSqlDatabase& db)
{
    // The names keep the id order of the rows, which Save follows for any new rows it inserts.
    QSqlQuery query = RunStatement(db, QStringLiteral("select Name from pool order by id"));
    while (query.next())
        m_names << query.value(0).toString();
}

bool PicturePool::Insert(const QString& picturePath)
{
    const QFileInfo source(picturePath);
    const QString name = source.fileName();
    if (!source.isFile())
        throw VelmoraError(QStringLiteral("Die Abbildung '%1' wurde nicht gefunden!").arg(name));
    // the pool is shared by every shop: a file that is no picture would break each shop that uses it
    if (!QImageReader(picturePath).canRead())
        throw VelmoraError(QStringLiteral("Die Datei '%1' ist keine lesbare Abbildung!").arg(name));
    // the pool folder is looked up without regard to case, so one picture never lies there twice
    QString target = QDir(PoolFolder()).filePath(name);
    // When a pool file differs from the new name only in case, it becomes the target, so its
    // spelling is kept.
    for (const QString& present : QDir(PoolFolder()).entryList(QDir::Files)) {
        if (present.compare(name, Qt::CaseInsensitive) == 0)
            target = QDir(PoolFolder()).filePath(present);
    }
    // When the chosen picture already is the pool file, nothing is copied, but its name is still
    // added.
    if (QFileInfo(target).absoluteFilePath().compare(source.absoluteFilePath(), Qt::CaseInsensitive) != 0) {
        if (QFileInfo::exists(target)) {
            if (!WarnYesNo(QStringLiteral("Bestätigung"),
                           QStringLiteral("Abbildung vorhanden\n\nAbbildung '%1' existiert bereits im "
                                          "Grafikpool!\n\nWollen Sie diese überschreiben?")
                               .arg(name)))
                return false;
            // a copy beside the old file replaces it only once it is complete
            const QString partial = target + QStringLiteral(".part");
            // Clears any partial copy left behind, so QFile::copy, which does not overwrite, can
            // succeed.
            QFile::remove(partial);
            // The old file is removed only after the copy is complete. If any step fails, the
            // partial copy is deleted and the error is thrown.
            if (!QFile::copy(picturePath, partial) || !QFile::remove(target) ||
                !QFile::rename(partial, target)) {
                QFile::remove(partial);
                throw VelmoraError(
                    QStringLiteral("Abbildung '%1' kann nicht in den Grafikpool kopiert werden!").arg(name));
            }
        } else if (!QDir().mkpath(PoolFolder()) || !QFile::copy(picturePath, target)) {
            throw VelmoraError(
                QStringLiteral("Abbildung '%1' kann nicht in den Grafikpool kopiert werden!").arg(name));
        }
    }
    // The name added is the target's file name, so it has the spelling already in the folder.
    if (!m_names.contains(name, Qt::CaseInsensitive))
        m_names << QFileInfo(target).fileName();
    return true;
}

bool PicturePool::Remove(int index)
{
    // An index outside the list returns false without asking.
    if (index < 0 || index >= m_names.size())
        return false;
    if (!WarnYesNo(
            QStringLiteral("Datensatz löschen"),
            QStringLiteral("Abbildung entfernen\n\nAbbildung '%1' soll aus dem Grafikpool entfernt "
                           "werden!\n\nHinweis:\nWenn Sie die Änderung abschließend übernehmen,\nsteht "
                           "diese Abbildung in diesem Shop nicht mehr zur Verfügung!\n\nSind Sie sicher?")
                .arg(m_names.at(index))))
        return false;
    m_names.removeAt(index);
    return true;
}

void PicturePool::Save(const QSqlDatabase& db) const
{
    Transaction transaction(db);
    // Every row is first marked -1. Rows for names that are still listed are reset to 0 below, and
    // the rows still marked at the end are deleted.
    RunStatement(db, QStringLiteral("update pool set spezial=-1"));
    for (const QString& name : m_names) {
        // A listed name whose file has gone from the pool folder keeps its mark, so its row is
        // deleted.
        if (!QFileInfo::exists(QDir(PoolFolder()).filePath(name)))
            continue;
        const QVariant id = QueryValue(db, QStringLiteral("select id from pool where Name=?"), {name});
        if (id.isValid() && !id.isNull())
            RunStatement(db, QStringLiteral("update pool set Name=?, Spezial=0 where id=?"), {name, id});
        else
            RunStatement(db, QStringLiteral("insert into pool (Name, Spezial) values (?, 0)"), {name});
    }
    RunStatement(db, QStringLiteral("delete from pool where spezial=-1"));
    transaction.commit();
}

// ---------------------------------------------------------------------------------------------------------
// conversion

QList<ConvertEntry> ListProductPictures(const ShopSession& session, const QString& categoryId)
{
    // Cut products, and products with both picture columns empty or NULL, are never listed.
    const QString pictures = QStringLiteral("(ausgeschnitten=false) and ((abbildung!='' and not abbildung is "
                                            "NULL) or (abbildung_detail!='' and not "
                                            "abbildung_detail is NULL))");
    QSqlQuery query =
        categoryId.isEmpty()
            ? RunStatement(session.database(),
                           QStringLiteral("select id,abbildung,abbildung_detail from produkt where ") +
                               pictures + QStringLiteral(" order by id"))
            : RunStatement(
                  session.database(),
                  QStringLiteral("select produkt.id,abbildung,abbildung_detail from zuordnung inner join "
                                 "produkt on produkt.id=zuordnung.produkt_id where (kategorie_id=?) and ") +
                      pictures + QStringLiteral(" order by produkt.id"),
                  {categoryId});
    QList<ConvertEntry> entries;
    while (query.next()) {
        // The detail picture comes first, at column 2, then the short one at column 1. A product
        // gives 0, 1 or 2 entries.
        for (const bool detail : {true, false}) {
            const QString path = ResolveImagePath(session, query.value(detail ? 2 : 1).toString());
            if (path.isEmpty() || !QFileInfo(path).isFile())
                continue;
            ConvertEntry entry;
            entry.productId = query.value(0).toInt();
            entry.detail = detail;
            entry.file = path;
            // file and source start equal. A test run later points file at the converted copy.
            entry.source = path;
            entry.size = QFileInfo(path).size();
            entries << entry;
        }
    }
    return entries;
}

QString ConvertReport::message(bool test) const
{
    QString prefix = test ? QStringLiteral("T E S T D U R C H L A U F\n\n") : QString();
    if (cancelled)
        prefix += QStringLiteral("Konvertierung abgebrochen\n\n");
    // With nothing converted, the counts of GIFs skipped and widths in order are not shown.
    if (converted == 0)
        return prefix + QStringLiteral("Kein Bild konvertiert");
    return prefix +
           QStringLiteral("Konvertierung erfolgreich abgeschlossen\n\nBilder insgesamt:      \t%1\nBilder "
                          "konvertiert:    \t%2\nBildbreite in Ordnung: \t%3\nIgnorierte GIF-Bilder: "
                          "\t%4\nGleiche Bilder:        \t%5")
               .arg(total)
               .arg(converted)
               .arg(widthInOrder)
               .arg(ignoredGif)
               .arg(duplicates);
}

ConvertReport ConvertProductPictures(const ShopSession& session, QList<ConvertEntry>& entries,
                                     const ConvertSettings& settings, const ConvertTarget& target,
                                     Progress& progress)
{
    ConvertReport report;
    report.total = static_cast<int>(entries.size());
    // Paths are held in lower case, so two targets that differ only in case collide.
    QSet<QString> written;
    progress.setMaximum(report.total);
    int position = 0;
    for (ConvertEntry& entry : entries) {
        if (progress.cancelRequested()) {
            report.cancelled = true;
            break;
        }
        // The position is the index of the entry now being worked on. After the loop it becomes
        // the number of entries handled.
        progress.setPosition(position++);
        progress.setItem(entry.source);
        // Entries that are skipped keep their source as their target.
        entry.target = entry.source;
        const QFileInfo source(entry.source);
        const QString extension = source.suffix().toLower();
        if (extension == QLatin1String("gif") && !settings.includeGif) {
            ++report.ignoredGif;
            continue;
        }
        PictureType type = PictureTypeOf(entry.source);
        QString targetExtension = source.suffix();
        // JPG or PNG settings force that format and extension. Otherwise the source's own suffix
        // is kept.
        if (settings.type == ConvertSettings::Jpg) {
            type = PictureType::Jpeg;
            targetExtension = QStringLiteral("jpg");
        } else if (settings.type == ConvertSettings::Png) {
            type = PictureType::Png;
            targetExtension = QStringLiteral("png");
        } else if (type == PictureType::None) {
            // ".jpeg" and other spellings Qt reads: written back in their own format
            type = extension == QLatin1String("jpeg") ? PictureType::Jpeg : PictureType::Png;
        }
        const int maxWidth = entry.detail ? settings.detailWidth : settings.shortWidth;
        const QString suffix = entry.detail ? QStringLiteral("_g") : QStringLiteral("_k");
        QString folder = session.shop().imagesFolder();
        if (target.kind == ConvertTarget::SourceFolder)
            folder = source.absolutePath();
        else if (target.kind == ConvertTarget::TestFolder)
            folder = target.testFolder;
        if (!QDir().mkpath(folder))
            throw VelmoraError(QStringLiteral("Der Ordner '%1' kann nicht angelegt werden!").arg(folder));
        // Example: a detail picture a.jpg is written as a.jpg. A short picture also named a.jpg
        // then finds that taken and is written as a_k.jpg.
        QString path = QDir(folder).filePath(source.completeBaseName() + QLatin1Char('.') + targetExtension);
        if (written.contains(path.toLower()))
            path = QDir(folder).filePath(source.completeBaseName() + suffix + QLatin1Char('.') +
                                         targetExtension);
        entry.target = path;
        // When the suffixed name is taken as well, the entry counts as a duplicate, and its target
        // stays at that taken path.
        if (written.contains(path.toLower())) {
            ++report.duplicates;
            continue;
        }
        // The name is reserved before converting. Even an entry that needs no writing blocks the
        // name for later entries.
        written.insert(path.toLower());
        // A false result is treated as nothing written for this entry, and the checks below tell
        // an unneeded write apart from a failed one.
        if (!ConvertPicture(entry.source, path, type, maxWidth, 0, settings.jpegQuality, true)) {
            entry.target = entry.source;
            QSize size;
            if (!PictureSize(entry.source, size))
                throw VelmoraError(QStringLiteral("Die Datei '%1' ist keine lesbare Abbildung!")
                                       .arg(QDir::toNativeSeparators(entry.source)));
            // nothing written although the picture needed it: the target could not be written, which
            // must not pass for a picture whose width was in order
            const PictureType sourceType = PictureTypeOf(entry.source);
            if (sourceType != PictureType::None && (size.width() > maxWidth || type != sourceType))
                throw VelmoraError(QStringLiteral("Die Abbildung '%1' kann nicht geschrieben werden!")
                                       .arg(QDir::toNativeSeparators(path)));
            // An unchanged picture counts here, and no product row is touched.
            ++report.widthInOrder;
            continue;
        }
        // In test runs products are never updated. A target equal to the source, ignoring case,
        // needs no update either.
        if (target.kind != ConvertTarget::TestFolder &&
            path.compare(entry.source, Qt::CaseInsensitive) != 0) {
            // the product is pointed at the new file only now that it is complete on disk
            RunStatement(session.database(),
                         entry.detail ? QStringLiteral("update produkt set Abbildung_Detail=? where id=?")
                                      : QStringLiteral("update produkt set Abbildung=? where id=?"),
                         {MakeRelativeImageName(session, path, false), entry.productId});
        }
        // Only test runs point the entry at the written file and its size, for showing the result.
        if (target.kind == ConvertTarget::TestFolder) {
            entry.file = path;
            entry.size = QFileInfo(path).size();
        }
        ++report.converted;
    }
    progress.setPosition(position);
    return report;
}

} // namespace velmora
