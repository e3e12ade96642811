/*
 * Reads and writes the "name=value" design files of a shop and its design, and switches or deletes
 * designs. Loading gathers the design's defaults.dat and the shop's design.dat (or, when that has
 * no lines, the design's own) into EntryFile maps, then copies each file's key range of
 * DesignKeyTable into the session's DesignValueStore, decoding "{crlf}" line breaks. Saving goes
 * the other way: the design's design.dat or the shop's globals.dat serves as a line template, and
 * FillLines puts the store's current, encoded value into each key line. Designs are folders below
 * DesignsFolder that hold a design.dat, matched without regard to case.
 */
#include "design/designfiles.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/designexpansion.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace velmora {

namespace {

/// The entries of a design file: name (lower case) to raw value; the first line of a name counts.
/// `hasLines` tells an empty file from one whose lines carry no "=".
struct EntryFile
{
    QHash<QString, QString> values;
    QStringList lines;
    bool hasLines() const { return !lines.isEmpty(); }
    QString value(const QString& key) const { return values.value(key.toLower()); }
};

EntryFile ReadEntryFile(const QString& path)
{
    EntryFile file;
    // An empty or missing path gives an EntryFile without lines, which callers read as "file
    // absent or empty".
    if (path.isEmpty() || !QFileInfo::exists(path))
        return file;
    file.lines = SplitLines(ReadTextFile(path));
    for (const QString& line : std::as_const(file.lines)) {
        // Only the first "=" splits, so a value may itself hold "=": "Farbe=a=b" gives name
        // "farbe" and value "a=b". A line without "=" stays in `lines` but makes no entry.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = line.left(eq).toLower();
        // A later line with the same name is skipped, so the first one wins.
        if (!file.values.contains(name))
            file.values.insert(name, line.mid(eq + 1));
    }
    return file;
}

/// A file inside a folder, found without regard to case; the plain path when there is none yet.
QString FileIn(const QString& folder, const QString& name)
{
    const QString found = FindFileNoCase(folder, name);
    // The plain path names a file that does not exist yet, so writing creates it there.
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

void SetValuesFrom(DesignValueStore& store, const EntryFile& file, DesignKeyFile which)
{
    const DesignKeyTable& table = DesignKeyTable::instance();
    // Walks the index range of one file's keys only. A key the file lacks gets an empty value from
    // QHash::value, not its built-in default.
    for (int i = table.firstOf(which); i < table.endOf(which); ++i)
        store.setValue(i, DecodeLineBreaks(file.value(table.at(i).name)));
}

/// The template lines with each value replaced by the current value of its key.
QStringList FillLines(const DesignValueStore& store, const QStringList& lines, bool keepUnknown)
{
    const DesignKeyTable& table = DesignKeyTable::instance();
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=" (blank or comment lines) are copied unchanged.
        if (eq < 0) {
            out << line;
            continue;
        }
        const QString name = line.left(eq);
        // The lookup ignores case, but the name is written back as the template line spells it.
        const int index = table.indexOf(name);
        // With keepUnknown false, an unknown key keeps its name but not its value: "Foo=bar"
        // becomes "Foo=".
        if (index < 0 && keepUnknown)
            out << line;
        else
            out << name + u'=' + (index < 0 ? QString() : EncodeLineBreaks(store.value(index)));
    }
    return out;
}

QString ReadShopDesignName(const ShopSession& session)
{
    // The name as the shop record stores it; LoadDesign matches it against the listed folders
    // without regard to case.
    return QueryValue(session.database(), QStringLiteral("select design from shop")).toString();
}

bool ValidDesignFolderName(const QString& name)
{
    // Rejects blank names, names starting with a dot (so also "..") and names with either path
    // separator, so the folder built from it lies directly below the designs folder.
    return !name.trimmed().isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') &&
           !name.contains(u'\\');
}

} // namespace

bool ListDesigns(QStringList& list)
{
    list.clear();
    const QDir folder(DesignsFolder());
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                 QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        // Names starting with a dot never count as designs, whether or not the file system marks
        // them hidden.
        if (entry.startsWith(u'.'))
            continue;
        const QString path = folder.filePath(entry);
        // Only folders with a design.dat in any case of spelling are designs.
        if (QFileInfo(path).isDir() && !FindFileNoCase(path, QStringLiteral("design.dat")).isEmpty())
            list << entry;
    }
    return !list.isEmpty();
}

QString DesignFolderOf(const QString& designName)
{
    QStringList designs;
    ListDesigns(designs);
    // Returns the path with the folder's own spelling, not the spelling that was asked for.
    for (const QString& design : std::as_const(designs))
        if (design.compare(designName, Qt::CaseInsensitive) == 0)
            return QDir(DesignsFolder()).filePath(design);
    return {};
}

bool LoadDesign(ShopSession& session)
{
    if (!session.hasShop())
        return false;

    QString name = ReadShopDesignName(session);
    QStringList designs;
    ListDesigns(designs);
    // Gives the folder name as spelled on disk, or empty when no design matches.
    auto listed = [&designs](const QString& wanted) {
        for (const QString& design : std::as_const(designs))
            if (design.compare(wanted, Qt::CaseInsensitive) == 0)
                return design;
        return QString();
    };
    QString folderName = listed(name);
    // Falls back to the standard design only when some design exists. Example: the shop names
    // "Blau", only "!Standard" and "Rot" exist, so "!Standard" loads. When it is missing too, the
    // error below names "!Standard".
    if (folderName.isEmpty() && !designs.isEmpty()) {
        name = QString::fromLatin1(StandardDesignName);
        folderName = listed(name);
    }
    if (folderName.isEmpty())
        throw VelmoraError(QStringLiteral("Design '%1' nicht gefunden!").arg(name));
    const QString designFolder = QDir(DesignsFolder()).filePath(folderName);

    // Everything is read before anything is set, so that a failed load leaves every value as it was.
    const EntryFile defaults = ReadEntryFile(FindFileNoCase(designFolder, QStringLiteral("defaults.dat")));
    // Returns before anything in the session changes, as the comment above requires.
    if (!defaults.hasLines())
        return false;
    // The shop's own design.dat has priority; the design's copy is read only when the shop's has
    // no lines.
    EntryFile values = ReadEntryFile(FindFileNoCase(session.shop().folder, QStringLiteral("design.dat")));
    if (!values.hasLines())
        values = ReadEntryFile(FindFileNoCase(designFolder, QStringLiteral("design.dat")));
    if (!values.hasLines())
        return false;

    // Each SetValuesFrom writes only its own file's key range, so the three files fill disjoint
    // sets of values. LoadShopGlobals always returns true, so its result is not checked.
    session.setDesignName(folderName);
    LoadShopGlobals(session);
    SetValuesFrom(session.values(), defaults, DesignKeyFile::Defaults);
    SetValuesFrom(session.values(), values, DesignKeyFile::Design);
    return true;
}

bool LoadShopGlobals(ShopSession& session)
{
    const QString path = FindFileNoCase(session.shop().folder, QStringLiteral("globals.dat"));
    if (!path.isEmpty())
        SetValuesFrom(session.values(), ReadEntryFile(path), DesignKeyFile::Globals);
    return true;
}

bool SaveDesign(const ShopSession& session, const QString& file)
{
    try {
        const QString shopFolder = session.shop().folder;
        QString target = file;
        if (target.isEmpty()) {
            // Saving into the shop folder always removes a design.old there first.
            const QString old = FindFileNoCase(shopFolder, QStringLiteral("design.old"));
            if (!old.isEmpty())
                QFile::remove(old);
            target = FileIn(shopFolder, QStringLiteral("design.dat"));
        }
        const QString designFolder = DesignFolderOf(session.designName());
        // The design's own design.dat decides which keys are written and in which order.
        const QString templatePath =
            designFolder.isEmpty() ? QString() : FindFileNoCase(designFolder, QStringLiteral("design.dat"));
        if (templatePath.isEmpty())
            throw VelmoraError(
                QStringLiteral("Die Datei design.dat des Designs '%1' fehlt.").arg(session.designName()));
        const QStringList templateLines = SplitLines(ReadTextFile(templatePath));
        // Keys the table does not know lose their value here; the output always ends with one LF.
        const QString output = FillLines(session.values(), templateLines, false).join(u'\n') + u'\n';

        // An explicit file is always written. The shop's design.dat is written only when it
        // differs from the template after trimming; otherwise it is removed, so LoadDesign falls
        // back to the design's own file.
        if (!file.isEmpty())
            WriteTextFile(target, output);
        else if (output.trimmed() != templateLines.join(u'\n').trimmed())
            WriteTextFile(target, output);
        else if (QFileInfo::exists(target) && !QFile::remove(target))
            throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(target));
    } catch (const std::exception& error) {
        // After an error SaveShopGlobals is not run.
        ShowError(error);
        return false;
    }
    // The result of saving the globals becomes the result of SaveDesign.
    return SaveShopGlobals(session);
}

bool SaveShopGlobals(const ShopSession& session)
{
    try {
        const QString path = FindFileNoCase(session.shop().folder, QStringLiteral("globals.dat"));
        // Unlike LoadShopGlobals, a missing globals.dat is an error here.
        if (path.isEmpty())
            throw VelmoraError(QStringLiteral("Die Datei globals.dat des Shops fehlt."));
        // Lines of keys this program does not know keep their value: they are not ours to clear.
        WriteTextFile(path,
                      FillLines(session.values(), SplitLines(ReadTextFile(path)), true).join(u'\n') + u'\n');
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    return true;
}

bool ChangeShopDesign(ShopSession& session, const QString& designName)
{
    try {
        const QString folder = DesignFolderOf(designName);
        if (folder.isEmpty())
            throw VelmoraError(QStringLiteral("Design '%1' nicht gefunden!").arg(designName));
        // Stores the folder's spelling on disk: a request for "blau" that matches the folder
        // "Blau" stores "Blau".
        RunStatement(session.database(), QStringLiteral("update shop set design=?"),
                     {QFileInfo(folder).fileName()});
        session.setDesignName(QFileInfo(folder).fileName());
        // Without the shop's own design.dat, LoadDesign reads the new design's own design.dat.
        const QString shopDesign = FindFileNoCase(session.shop().folder, QStringLiteral("design.dat"));
        if (!shopDesign.isEmpty() && !QFile::remove(shopDesign))
            throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.").arg(shopDesign));
        // A false result from LoadDesign returns without the success message and without an error
        // message.
        if (!LoadDesign(session))
            return false;
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    ShowMessageOk(QStringLiteral("Erfolgreich nach Design '%1' gewechselt.").arg(session.designName()),
                  MessageKind::Information);
    return true;
}

bool DeleteDesign(const QString& designName)
{
    // The standard design is refused in any spelling of case.
    if (!ValidDesignFolderName(designName) ||
        designName.compare(QLatin1String(StandardDesignName), Qt::CaseInsensitive) == 0)
        return false;
    const QString folder = QDir(DesignsFolder()).filePath(designName);
    if (!QFileInfo(folder).isDir())
        return false;
    if (!WarnYesNo(QStringLiteral("Bestätigung"),
                   QStringLiteral("Design '%1' soll UNWIDERRUFLICH gelöscht werden!\r\rSind Sie sicher?")
                       .arg(designName)))
        return false;
    DeleteFolder(folder, true);
    // Success is judged by the folder being gone, not by what DeleteFolder reports.
    return !QFileInfo::exists(folder);
}

} // namespace velmora
