/*
 * Handles a shop's design files while the designer is open, and the saving of designs.
 * DesignerFileGuard keeps the bytes of design.dat and globals.dat in memory, or notes that a file
 * is missing, on opening and after each takeOver. revert writes those bytes back, or deletes files
 * that did not exist, and useDesignDefaults first sets the shop's design.dat aside as design.old.
 * SaveDesignAs asks through the prompter whether to overwrite the current design or copy it into a
 * new folder, then saves into that folder. Value snapshots hold every DesignKeyTable key as
 * "Key=Value" lines, and WindowLinkRecords keeps link rows by kennung between load and save.
 */
#include "design/designerfiles.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/designfiles.h"
#include "design/designkeys.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

namespace {

// Any open failure, including a missing file, gives nullopt; a kept nullopt later makes PutBack
// delete the file.
std::optional<QByteArray> ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Writes only when the current contents differ. A kept absence removes any file created since and
// throws when removal fails.
void PutBack(const QString& path, const std::optional<QByteArray>& bytes)
{
    if (bytes) {
        if (ReadBytes(path) != bytes)
            WriteBinaryFile(path, *bytes);
    } else if (QFileInfo::exists(path) && !QFile::remove(path)) {
        throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(path));
    }
}

// IsProtectedDesignName compares these after trimming and without case.
const QStringList& ProtectedDesignNames()
{
    static const QStringList names = {QStringLiteral("!Standard"),
                                      QStringLiteral("extended auto"),
                                      QStringLiteral("extended black"),
                                      QStringLiteral("extended blue"),
                                      QStringLiteral("extended brown"),
                                      QStringLiteral("extended gray green"),
                                      QStringLiteral("extended green blue"),
                                      QStringLiteral("extended lightblue"),
                                      QStringLiteral("extended orange green"),
                                      QStringLiteral("extended orange red"),
                                      QStringLiteral("extended orange yellow"),
                                      QStringLiteral("extended red"),
                                      QStringLiteral("extended sport"),
                                      QStringLiteral("extended teal")};
    return names;
}

void Inform(const QString& text)
{
    ShowMessageOk(text, MessageKind::Information);
}

/// The values and preview into the design folder's design.dat. False when saving failed (shown).
bool SaveInto(const ShopSession& session, const QString& folder,
              const std::function<void(const QString&)>& writePreview, const QString& name)
{
    // Reuses a design.dat spelled in any case, otherwise creates one. The preview and the success
    // message follow only a successful save.
    const QString found = FindFileNoCase(folder, QStringLiteral("design.dat"));
    if (!SaveDesign(session, found.isEmpty() ? QDir(folder).filePath(QStringLiteral("design.dat")) : found))
        return false;
    if (writePreview)
        writePreview(folder);
    Inform(QStringLiteral("Design '%1' erfolgreich gespeichert.").arg(name));
    return true;
}

} // namespace

// globals.old is copied before remember runs, so useDesignDefaults can bring globals.dat back from
// it if the file has gone.
DesignerFileGuard::DesignerFileGuard(const ShopSession& session) : m_folder(session.shop().folder)
{
    const QString globals = file("globals.dat");
    if (QFileInfo::exists(globals))
        CopyOneFile(globals, file("globals.old"), true);
    remember();
}

// Removal failures are ignored; kept bytes are put back only by revert, not here.
DesignerFileGuard::~DesignerFileGuard()
{
    QFile::remove(file("design.old"));
    QFile::remove(file("globals.old"));
}

// When no file matches in any case, returns the path spelled as given so that callers can create
// the file there.
QString DesignerFileGuard::file(const char* name) const
{
    const QString found = FindFileNoCase(m_folder, QLatin1String(name));
    return found.isEmpty() ? QDir(m_folder).filePath(QLatin1String(name)) : found;
}

void DesignerFileGuard::remember()
{
    m_kept.design = ReadBytes(file("design.dat"));
    m_kept.globals = ReadBytes(file("globals.dat"));
}

bool DesignerFileGuard::shopHasOwnDesign() const
{
    return QFileInfo::exists(file("design.dat"));
}

void DesignerFileGuard::useDesignDefaults(ShopSession& session)
{
    // The old copy is removed first because QFile::rename does not overwrite an existing target.
    const QString old = file("design.old");
    QFile::remove(old);
    const QString own = file("design.dat");
    if (QFileInfo::exists(own) && !QFile::rename(own, old))
        throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht umbenannt werden.").arg(own));
    const QString globalsOld = file("globals.old");
    // globals.dat is rebuilt from the opening copy only when it is missing; an existing one stays.
    if (!QFileInfo::exists(file("globals.dat")) && QFileInfo::exists(globalsOld))
        CopyOneFile(globalsOld, file("globals.dat"), false);
    LoadDesign(session);
}

bool DesignerFileGuard::takeOver(ShopSession& session)
{
    // A failed save leaves the kept bytes and design.old untouched, so revert still returns to the
    // earlier state.
    if (!SaveDesign(session))
        return false;
    QFile::remove(file("design.old"));
    // The files just saved become what a later revert restores.
    remember();
    return true;
}

void DesignerFileGuard::revert(ShopSession& session, bool reload)
{
    // A design.dat set aside by useDesignDefaults comes back from the kept bytes in memory, not
    // from design.old, which is then dropped.
    PutBack(file("design.dat"), m_kept.design);
    PutBack(file("globals.dat"), m_kept.globals);
    QFile::remove(file("design.old"));
    if (reload)
        LoadDesign(session);
}

bool IsProtectedDesignName(const QString& name)
{
    for (const QString& known : ProtectedDesignNames())
        if (known.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString SaveDesignAs(ShopSession& session, const std::function<void(const QString&)>& writePreview)
{
    Prompter& prompter = CurrentPrompter();
    const QString current = session.designName();
    const QString currentFolder = DesignFolderOf(current);
    // Overwriting is offered only for an unprotected design that has a folder. "No", the default,
    // or a protected or folderless design leads on to the name prompt.
    if (!IsProtectedDesignName(current) && !currentFolder.isEmpty()) {
        const Answer answer = prompter.askYesNoCancel(
            QStringLiteral("Bestätigung"),
            QStringLiteral("Design '%1' soll UNWIDERRUFLICH überschrieben werden!\n\nSind Sie sicher?\n\n"
                           "Hinweis:\nDrücken Sie Nein um einen neuen Namen zu vergeben")
                .arg(current),
            Answer::No);
        if (answer == Answer::Cancel)
            return {};
        if (answer == Answer::Yes)
            return SaveInto(session, currentFolder, writePreview, current) ? current : QString();
    }
    // Every rejected name prompts again; the loop ends only on cancel, a failed copy or a save.
    for (;;) {
        const std::optional<QString> entered = prompter.askText(QStringLiteral("Design speichern unter"),
                                                                QStringLiteral("Designname:"), QString(), 0);
        if (!entered)
            return {};
        const QString name = entered->trimmed();
        if (name.isEmpty()) {
            Inform(QStringLiteral("Designname unzulässig!"));
            continue;
        }
        if (IsProtectedDesignName(name)) {
            Inform(QStringLiteral(
                       "Design '%1' existiert bereits!\n\nDieses Design darf nicht überschrieben werden.")
                       .arg(name));
            continue;
        }
        // The same characters a shop name may hold; a name starting with "." would be a hidden folder.
        if (name.startsWith(u'.') || !ValidateShopName(name, QStringLiteral("Designname unzulässig!")))
            continue;
        // A name without an existing design gets a new folder under DesignsFolder.
        const QString existing = DesignFolderOf(name);
        const QString target = existing.isEmpty() ? QDir(DesignsFolder()).filePath(name) : existing;
        if (QFileInfo::exists(target)) {
            if (existing.compare(currentFolder, Qt::CaseInsensitive) == 0 && !existing.isEmpty()) {
                // Copying a folder into itself would first delete what it copies.
                Inform(
                    QStringLiteral("Design '%1' existiert bereits!\n\nDieses Design darf nicht überschrieben "
                                   "werden.")
                        .arg(name));
                continue;
            }
            const Answer answer = prompter.askYesNoCancel(
                QStringLiteral("Bestätigung"),
                QStringLiteral("Design '%1' existiert bereits!\n\nSoll dieses Design UNWIDERRUFLICH "
                               "überschrieben werden?")
                    .arg(name),
                Answer::No);
            if (answer == Answer::Cancel)
                return {};
            if (answer == Answer::No)
                continue;
            // Reached only after "Yes": the whole existing folder is deleted before the copy.
            DeleteFolder(target, true);
        }
        try {
            // With no current folder there is nothing to copy, so nothing is saved. A VelmoraError
            // from copying is shown and not passed on.
            if (currentFolder.isEmpty() || !CopyFolder(currentFolder, target, true))
                return {};
        } catch (const VelmoraError& error) {
            ShowError(error);
            return {};
        }
        // Returns the target folder's name rather than the typed text.
        return SaveInto(session, target, writePreview, name) ? QDir(target).dirName() : QString();
    }
}

// One line per key, in table order, with the key's index as the value index. EncodeLineBreaks
// keeps each value on one line, and the file ends with a newline.
void WriteValueSnapshot(const DesignValueStore& values, const QString& file)
{
    const DesignKeyTable& table = DesignKeyTable::instance();
    QStringList lines;
    for (int i = 0; i < table.count(); ++i)
        lines << table.at(i).name + u'=' + EncodeLineBreaks(values.value(i));
    WriteTextFile(file, lines.join(u'\n') + u'\n');
}

// Each line is split at its first "=", so values may hold "="; lines without one or with an
// unknown key are skipped. Keys absent from the file keep their current values.
bool RestoreValueSnapshot(DesignValueStore& values, const QString& file)
{
    if (!QFileInfo::exists(file))
        return false;
    const DesignKeyTable& table = DesignKeyTable::instance();
    for (const QString& line : SplitLines(ReadTextFile(file))) {
        const qsizetype eq = line.indexOf(u'=');
        const int index = eq < 0 ? -1 : table.indexOf(QStringView(line).left(eq));
        if (index >= 0)
            values.setValue(index, DecodeLineBreaks(line.mid(eq + 1)));
    }
    return true;
}

void WindowLinkRecords::load(const ShopSession& session)
{
    m_records.clear();
    QSqlQuery query = RunStatement(
        session.database(), QStringLiteral("select * from link where kennung=0 or kennung=1 or kennung=2 "
                                           "or kennung=3 or kennung=70"));
    while (query.next()) {
        const QSqlRecord record = query.record();
        const int kennung = record.value(QStringLiteral("kennung")).toInt();
        // Only the first row of each kennung is kept; later rows with the same kennung are
        // ignored.
        if (m_records.contains(kennung))
            continue;
        QHash<QString, QVariant> fields;
        // Field names are lower-cased, so field and setField ignore case.
        for (int i = 0; i < record.count(); ++i)
            fields.insert(record.fieldName(i).toLower(), record.value(i));
        m_records.insert(kennung, fields);
    }
}

QString WindowLinkRecords::field(int kennung, const QString& name) const
{
    // A missing record or field gives an empty string.
    return m_records.value(kennung).value(name.toLower()).toString();
}

void WindowLinkRecords::setField(int kennung, const QString& name, const QString& value)
{
    // Creates the record when it is absent. For kennung 0, 1 or 3, save then writes it as well.
    m_records[kennung][name.toLower()] = value;
}

void WindowLinkRecords::save(const ShopSession& session) const
{
    // Only these columns are written back; any other loaded field stays in memory.
    static const char* const fields[] = {
        "bezeichnung", "untertitel", "beschreibung", "abbildung", "ausrichtung", "firmenname", "name",
        "strasse",     "plz",        "ort",          "telefon",   "fax",         "email"};
    // Records 2 and 70 are loaded but never written here. A column missing from a record is
    // written as an empty string.
    for (int kennung : {0, 1, 3}) {
        if (!m_records.contains(kennung))
            continue;
        QStringList sets;
        QVariantList values;
        for (const char* field : fields) {
            sets << QLatin1String(field) + QStringLiteral("=?");
            values << m_records.value(kennung).value(QLatin1String(field)).toString();
        }
        values << kennung;
        // One UPDATE per record with bound values; the last bound value is the kennung for the
        // where clause.
        RunStatement(session.database(),
                     QStringLiteral("update link set %1 where kennung=?").arg(sets.join(u',')), values);
    }
}

} // namespace velmora
