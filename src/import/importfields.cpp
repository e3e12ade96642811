/*
 * Manages the field list that maps the columns of an import file to product fields. It has a fixed
 * table of the field names the import writes, a text format of lines name=caption;flag, and two
 * list files in the lists folder: the user's active list and the shipped default. LoadImportFields
 * prefers a non-blank active list and otherwise reads the default. SaveImportFields writes the
 * active list and ResetImportFields deletes it, so the default applies again. The remaining
 * predicates sort entries by caption or name, each compared without regard to case.
 */
#include "import/importfields.h"

#include "core/error.h"
#include "core/files.h"
#include "core/textfields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

bool IsOneOf(const QString& text, std::initializer_list<const char*> names)
{
    // The names are Latin-1 literals compared without case, so "eigenschaft" matches
    // "Eigenschaft".
    for (const char* name : names)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

const QStringList& ImportFieldNames()
{
    using namespace ImportFieldName;
    // Built once, on the first call. The order must match ImportFieldIndex because callers index
    // the list by those values; the assertion checks only the count, and only in debug builds.
    static const QStringList names = [] {
        QStringList list;
        for (const char* name : {ArtikelNr,
                                 BestellNr,
                                 Produktbezeichnung,
                                 Betrag,
                                 Mwst,
                                 Untertitel,
                                 Kurzbeschreibung,
                                 Detailbeschreibung,
                                 Besonderheiten,
                                 Anhang,
                                 Hersteller,
                                 Abbildung,
                                 AbbildungDetail,
                                 Betrag2,
                                 Betrag3,
                                 Anzahl2,
                                 Anzahl3,
                                 GrundpreisMenge,
                                 GrundpreisEinheit,
                                 PreisGrundpreisMenge,
                                 LoseWare,
                                 Lieferzeit,
                                 Gtin,
                                 Kategorien,
                                 Sichtbar,
                                 EigenschaftBezeichnung,
                                 EigenschaftOptionen})
            list << QLatin1String(name);
        Q_ASSERT_X(list.size() == ImportFieldCount, "ImportFieldNames", "names and ImportFieldIndex differ");
        return list;
    }();
    return names;
}

QString KnownImportFieldName(const QString& name)
{
    // Only the given name is trimmed: " betrag " returns "Betrag".
    for (const QString& known : ImportFieldNames())
        if (known.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

QList<ImportField> ParseImportFields(const QString& text)
{
    QList<ImportField> fields;
    for (const QString& line : SplitLines(text)) {
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=" and lines that start with it, which would have an empty name.
        if (equals <= 0)
            continue;
        const QString rest = line.mid(equals + 1);
        // The last semicolon splits off the flag, so a caption may itself hold semicolons:
        // "Betrag=Preis; netto;0" gives the caption "Preis; netto", unchecked.
        const qsizetype semicolon = rest.lastIndexOf(u';');
        ImportField field;
        field.name = line.left(equals).trimmed();
        field.caption = semicolon < 0 ? rest : rest.left(semicolon);
        // A line without a semicolon is checked. With one, only a trimmed "1" checks the entry, so
        // "Betrag=Preis;" is unchecked.
        field.checked = semicolon < 0 || rest.mid(semicolon + 1).trimmed() == u"1";
        fields.append(field);
    }
    return fields;
}

QString ImportFieldsText(const QList<ImportField>& fields)
{
    QString text;
    for (const ImportField& field : fields)
        text += field.name + u'=' + field.caption + u';' + (field.checked ? u'1' : u'0') + u'\n';
    return text;
}

QList<ImportField> ReadImportFieldsFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    return ParseImportFields(DecodeText(file.readAll()));
}

bool HasActiveImportFields(const QString& listsFolder)
{
    return !ReadTextFile(listsFolder + u'/' + QLatin1String(ActiveImportFieldsFile)).trimmed().isEmpty();
}

QList<ImportField> LoadImportFields(const QString& listsFolder)
{
    const QString active = listsFolder + u'/' + QLatin1String(ActiveImportFieldsFile);
    if (QFileInfo::exists(active)) {
        QFile file(active);
        if (!file.open(QIODevice::ReadOnly))
            throw VelmoraError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                                   .arg(QDir::toNativeSeparators(active), file.errorString()));
        const QString text = DecodeText(file.readAll());
        // A blank active list falls through to the default list, as if it were absent. An
        // unreadable one throws instead of falling back.
        if (!text.trimmed().isEmpty())
            return ParseImportFields(text);
    }
    return ReadImportFieldsFile(listsFolder + u'/' + QLatin1String(DefaultImportFieldsFile));
}

std::optional<QString> CheckImportFields(const QList<ImportField>& fields)
{
    // One checked entry is enough. An empty list is refused.
    for (const ImportField& field : fields)
        if (field.checked)
            return std::nullopt;
    return QStringLiteral("Kein Datenfeld angewählt!");
}

void SaveImportFields(const QString& listsFolder, const QList<ImportField>& fields)
{
    // The folder is created first because the active list may be the first file in it.
    if (!ForceFolders(listsFolder))
        throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!")
                               .arg(QDir::toNativeSeparators(listsFolder)));
    WriteTextFile(listsFolder + u'/' + QLatin1String(ActiveImportFieldsFile), ImportFieldsText(fields));
}

void ResetImportFields(const QString& listsFolder)
{
    // The result of the removal is not used, so calling this without an active list does nothing.
    QFile::remove(listsFolder + u'/' + QLatin1String(ActiveImportFieldsFile));
}

bool IsHiddenImportField(const ImportField& field)
{
    // The caption is trimmed and compared without case, so " Eigenschaften " hides an entry.
    return IsOneOf(field.caption.trimmed(), {"eigenschaft", "eigenschaften"});
}

bool HasPreviewColumn(const ImportField& field)
{
    // The name is compared without case and is not trimmed.
    return !IsOneOf(field.name, {"EIGENSCHAFT.BEZEICHNUNG", "OPTIONEN"});
}

bool IsLongTextField(const QString& name)
{
    // These names get the long limit; every other name, including an unknown one, gets the short
    // one.
    return IsOneOf(name, {"KURZBESCHREIBUNG", "DETAILBESCHREIBUNG", "BESONDERHEITEN", "ANHANG", "KATEGORIEN",
                          "EIGENSCHAFT_OPTIONEN"});
}

} // namespace velmora
