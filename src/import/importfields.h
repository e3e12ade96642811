#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

/// One entry of an import field list: which product field a column of the import file feeds.
struct ImportField
{
    QString name;    ///< product field name (compared without regard to case)
    QString caption; ///< what the user reads in the field list and as column title
    bool checked = true;

    bool operator==(const ImportField&) const = default;
};

/// Names of the product fields the import writes.
namespace ImportFieldName {
inline constexpr const char* ArtikelNr = "ArtikelNr";
inline constexpr const char* BestellNr = "BestellNr";
inline constexpr const char* Produktbezeichnung = "Produktbezeichnung";
inline constexpr const char* Betrag = "Betrag";
inline constexpr const char* Mwst = "Mwst";
inline constexpr const char* Untertitel = "Untertitel";
inline constexpr const char* Kurzbeschreibung = "Kurzbeschreibung";
inline constexpr const char* Detailbeschreibung = "Detailbeschreibung";
inline constexpr const char* Besonderheiten = "Besonderheiten";
inline constexpr const char* Anhang = "Anhang";
inline constexpr const char* Hersteller = "Hersteller";
inline constexpr const char* Abbildung = "Abbildung";
inline constexpr const char* AbbildungDetail = "Abbildung_Detail";
inline constexpr const char* Betrag2 = "Betrag2";
inline constexpr const char* Betrag3 = "Betrag3";
inline constexpr const char* Anzahl2 = "Anzahl2";
inline constexpr const char* Anzahl3 = "Anzahl3";
inline constexpr const char* GrundpreisMenge = "grundpreis_menge";
inline constexpr const char* GrundpreisEinheit = "grundpreis_einheit";
/// Content of the line's price row, in the product's unit; empty uses the product's content.
inline constexpr const char* PreisGrundpreisMenge = "preis_grundpreis_menge";
/// Loose goods sold by weight or volume ("1", "ja", "x"): base price per 100 g or 100 ml.
inline constexpr const char* LoseWare = "lose_ware";
/// The product's own delivery time; empty uses the shop's.
inline constexpr const char* Lieferzeit = "lieferzeit";
/// EAN/GTIN of the line's price row; empty for none.
inline constexpr const char* Gtin = "gtin";
/// The product's categories, one path a line, names joined by CategoryPathSeparator.
inline constexpr const char* Kategorien = "kategorien";
/// Whether the product is shown in the shop (as lose_ware); empty shows it.
inline constexpr const char* Sichtbar = "sichtbar";
/// One property of the line's price row: its name and its choices, one a line.
inline constexpr const char* EigenschaftBezeichnung = "eigenschaft_bezeichnung";
inline constexpr const char* EigenschaftOptionen = "eigenschaft_optionen";
} // namespace ImportFieldName

/// The position of each name above in ImportFieldNames(), for the import and the export.
enum ImportFieldIndex : int
{
    FArtikelNr,
    FBestellNr,
    FProduktbezeichnung,
    FBetrag,
    FMwst,
    FUntertitel,
    FKurzbeschreibung,
    FDetailbeschreibung,
    FBesonderheiten,
    FAnhang,
    FHersteller,
    FAbbildung,
    FAbbildungDetail,
    FBetrag2,
    FBetrag3,
    FAnzahl2,
    FAnzahl3,
    FGrundpreisMenge,
    FGrundpreisEinheit,
    FPreisGrundpreisMenge,
    FLoseWare,
    FLieferzeit,
    FGtin,
    FKategorien,
    FSichtbar,
    FEigenschaftBezeichnung,
    FEigenschaftOptionen,
    ImportFieldCount
};

/// Between the names of a category path: "Kategorien > Tee > Grüner Tee". A path that does not begin with a
/// fixed node of the tree starts below "Kategorien".
inline constexpr const char* CategoryPathSeparator = " > ";

/// Every field name the import writes, in the order above.
const QStringList& ImportFieldNames();
/// The spelling of ImportFieldNames() for a name in any case; empty when the import does not know it.
QString KnownImportFieldName(const QString& name);

/// The shipped default list and the user's active list in the lists folder.
inline constexpr const char* DefaultImportFieldsFile = "importfields.dat";
inline constexpr const char* ActiveImportFieldsFile = "importfields.act";

/// Parses the lines "name=caption;flag" of a field list; lines without "=" are left out.
QList<ImportField> ParseImportFields(const QString& text);
/// The lines of a field list, in the format ParseImportFields reads.
QString ImportFieldsText(const QList<ImportField>& fields);
/// Reads one list file; a missing file reads as empty. Throws VelmoraError when it cannot be read.
QList<ImportField> ReadImportFieldsFile(const QString& path);
/// The active list when it holds anything, else the shipped default list.
QList<ImportField> LoadImportFields(const QString& listsFolder);
/// True when the active list exists and holds anything, so the defaults no longer apply.
bool HasActiveImportFields(const QString& listsFolder);
/// The refusal text for a list the user wants to keep; nullopt when it may be saved.
std::optional<QString> CheckImportFields(const QList<ImportField>& fields);
/// Writes the active list. Throws VelmoraError.
void SaveImportFields(const QString& listsFolder, const QList<ImportField>& fields);
/// Deletes the active list so that the defaults apply again.
void ResetImportFields(const QString& listsFolder);

/// Entries with this caption stand for properties; the field list does not show them.
bool IsHiddenImportField(const ImportField& field);
/// Property entries get no column in the preview; their file column is passed over.
bool HasPreviewColumn(const ImportField& field);
/// Long texts take up to 65000 characters in the cell editor, other fields 254.
bool IsLongTextField(const QString& name);

} // namespace velmora
