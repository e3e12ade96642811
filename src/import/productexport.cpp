/*
 * Writes the shop's products as CSV bytes that the import can read back. ExportProductsText first
 * checks the field list and, when a category is given, collects the category ids that limit which
 * products go out. It then loads the catalog and each product's category links. ExportWriter maps
 * each list entry to a field index once and renders one line from a per-field callback.
 * ProductLines decides which product, price and property values go on which of a product's lines.
 * UTF-8 text is gathered whole and encoded at the end, while Windows-1252 is encoded per product
 * so that a character it cannot hold names that product.
 */
#include "import/productexport.h"

#include "import/csvwriter.h"

#include "core/error.h"
#include "core/files.h"
#include "core/money.h"
#include "core/textfields.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/catalog.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <array>
#include <vector>

namespace velmora {

namespace {

using Field = ImportFieldIndex;

/// The captions of the columns an export appends when the import's list lacks them.
const std::array<std::pair<Field, const char*>, 5> AppendedFields = {
    {{FGtin, "EAN/GTIN"},
     {FKategorien, "Kategorien"},
     {FSichtbar, "Im Shop anzeigen"},
     {FEigenschaftBezeichnung, "Eigenschaft der Bestellnummer"},
     {FEigenschaftOptionen, "Optionen der Eigenschaft"}}};

// These are the words the import's ImportFlag reads as yes and as no ("nein" is simply not in its
// yes list).
QString YesNo(bool value)
{
    return value ? QStringLiteral("ja") : QStringLiteral("nein");
}

QString AmountText(qint64 cents)
{
    return FormatAmount(AmountFromCents(cents));
}

/// A VAT rate as the import reads it back: "19", "7", "5,5".
QString RateText(int basisPoints)
{
    // Basis points times 10 gives thousandths, the unit BasePriceQuantityText formats for base
    // price quantities: 1900 becomes 19000, shown as "19".
    return BasePriceQuantityText(static_cast<qint64>(basisPoints) * 10);
}

/// The node's texts from below the root down to it: "Kategorien > Tee > Grüner Tee"; the pool node, a
/// top-level node of its own, stands for itself.
QString CategoryPath(const CategoryNode* node)
{
    // The loop climbs while a node has a parent and prepends each text. It stops at the top-level
    // node, so "Tee" below "Kategorien" below the root gives "Kategorien", "Tee".
    QStringList names;
    for (; node && node->parent; node = node->parent)
        names.prepend(node->text);
    // The top-level node the loop stopped at is added only when it is not the root itself, which
    // covers the pool node.
    if (node && node->fixedKind != NodeKind::Root)
        names.prepend(node->text);
    return names.join(QLatin1String(CategoryPathSeparator));
}

/// Category ids of each product, in the order the links were made.
QHash<int, QList<QString>> CategoriesOfProducts(const QSqlDatabase& db)
{
    // Ordering by rowid keeps each product's links in the order they were made. The ids stay
    // strings because the tree's findById takes strings.
    QHash<int, QList<QString>> links;
    for (QSqlQuery q = RunStatement(db, QStringLiteral("select Kategorie_Id, Produkt_Id from zuordnung "
                                                       "order by rowid"));
         q.next();)
        links[q.value(1).toInt()] << q.value(0).toString();
    return links;
}

class ExportWriter
{
public:
    // For each list entry, m_kinds holds the known field index, or -1 when the entry is unchecked
    // or names no known field (indexOf gives -1 then). m_has marks the checked known fields for
    // has().
    ExportWriter(const QList<ImportField>& fields, const ExportSettings& settings)
        : m_fields(fields), m_settings(settings)
    {
        for (const ImportField& field : fields) {
            const qsizetype index = ImportFieldNames().indexOf(KnownImportFieldName(field.name));
            m_kinds << (field.checked ? static_cast<int>(index) : -1);
            if (field.checked && index >= 0)
                m_has[index] = true;
        }
    }

    // Tells whether some checked column of the list writes `field`.
    bool has(Field field) const { return m_has[field]; }

    /// One line: the value of each column from `cell`, empty for the columns it gives none.
    template <typename Cell> QString line(const Cell& cell) const
    {
        QStringList cells;
        // An unchecked or unknown entry still yields an empty cell, so the file keeps every column
        // of the list.
        for (const int kind : m_kinds)
            cells << (kind < 0 ? QString() : cell(static_cast<Field>(kind)));
        // Cells are always quoted with '"'; the settings choose only the separator.
        return CsvLine(cells, m_settings.separator, u'"');
    }

    QString heading() const
    {
        QStringList captions;
        for (const ImportField& field : m_fields)
            captions << field.caption;
        return CsvLine(captions, m_settings.separator, u'"');
    }

private:
    // Both are references, so the list and the settings must outlive the writer; in
    // ExportProductsText they are that function's own parameters.
    const QList<ImportField>& m_fields;
    const ExportSettings& m_settings;
    QList<int> m_kinds;
    // Value-initialised, so every field starts as absent.
    std::array<bool, ImportFieldCount> m_has{};
};

/// The product's own fields, written on its first line only.
QString ProductCell(const CatalogProduct& p, Field field, const QString& categories)
{
    // Fields handled by ProductLines or PriceCell, such as ArtikelNr or the amounts, fall to the
    // default and give an empty cell here.
    switch (field) {
    case FProduktbezeichnung:
        return p.Produktbezeichnung;
    case FMwst:
        // A product without a VAT rate id gets an empty cell rather than a rate.
        return p.Umsatzsteuer_Id == 0 ? QString() : RateText(p.vatBasisPoints);
    case FUntertitel:
        return p.Untertitel;
    case FKurzbeschreibung:
        return p.Kurzbeschreibung;
    case FDetailbeschreibung:
        return p.Detailbeschreibung;
    case FBesonderheiten:
        return p.Besonderheiten;
    case FAnhang:
        return p.Anhang;
    case FHersteller:
        return p.Hersteller;
    case FAbbildung:
        return p.Abbildung;
    case FAbbildungDetail:
        return p.Abbildung_Detail;
    case FGrundpreisMenge:
        return BasePriceQuantityText(p.grundpreis_menge_milli);
    case FGrundpreisEinheit:
        return p.grundpreis_einheit;
    case FLoseWare:
        return YesNo(p.lose_ware);
    case FLieferzeit:
        return p.lieferzeit;
    case FKategorien:
        return categories;
    case FSichtbar:
        return YesNo(p.Sichtbar);
    default:
        return {};
    }
}

/// The price row's fields, written on its first line only.
QString PriceCell(const PriceRow& r, Field field)
{
    switch (field) {
    case FBetrag:
        return AmountText(r.BetragCents);
    case FBetrag2:
        // A tier amount or count of 0 is left empty instead of being written as zero.
        return r.Betrag2Cents == 0 ? QString() : AmountText(r.Betrag2Cents);
    case FBetrag3:
        return r.Betrag3Cents == 0 ? QString() : AmountText(r.Betrag3Cents);
    case FAnzahl2:
        return r.Anzahl2 == 0 ? QString() : QString::number(r.Anzahl2);
    case FAnzahl3:
        return r.Anzahl3 == 0 ? QString() : QString::number(r.Anzahl3);
    case FPreisGrundpreisMenge:
        return BasePriceQuantityText(r.grundpreis_menge_milli);
    case FGtin:
        return r.gtin;
    default:
        return {};
    }
}

/// The product's lines: the first with its own fields, its first price row and that row's first property;
/// then one line for each further property and each further price row.
QString ProductLines(const ExportWriter& writer, const CatalogProduct& p, const QString& categories,
                     int* lines)
{
    // `first` is true only for the product's first line, so the product's own fields appear once
    // however many lines follow.
    QString text;
    bool first = true;
    const auto add = [&](const CatalogPrice* price, const PropertyRow* property, bool firstOfPrice) {
        text += writer.line([&](Field field) {
            // The article number is written on every line; it is what ties the following lines to
            // the product on import.
            if (field == FArtikelNr)
                return p.ArtikelNr;
            if (field == FBestellNr)
                return price ? price->BestellNr : QString();
            if (field == FEigenschaftBezeichnung)
                return property ? property->Bezeichnung : QString();
            if (field == FEigenschaftOptionen)
                return property ? property->Optionen : QString();
            // Price values come only on the first line of their price row. A price cell that is
            // empty falls through to the product fields, which give nothing for price fields
            // anyway.
            if (price && firstOfPrice) {
                if (QString cell = PriceCell(*price, field); !cell.isEmpty())
                    return cell;
            }
            return first ? ProductCell(p, field, categories) : QString();
        });
        first = false;
        // `lines` counts every line written, for the export statistics.
        ++*lines;
    };
    // A product without price rows still gets one line with its own fields.
    if (p.prices.empty()) {
        add(nullptr, nullptr, true);
        return text;
    }
    // Without an order number column the lines of further price rows would read as the product given twice.
    const size_t priceCount = writer.has(FBestellNr) ? p.prices.size() : 1;
    for (size_t i = 0; i < priceCount; ++i) {
        const CatalogPrice& price = p.prices[i];
        std::vector<const PropertyRow*> named;
        // Properties are gathered only when the list writes property names; a property with a
        // blank name is left out.
        if (writer.has(FEigenschaftBezeichnung)) {
            // the import reads a line without a property name as the row given twice
            for (const PropertyRow& property : price.properties)
                if (!property.Bezeichnung.trimmed().isEmpty())
                    named.push_back(&property);
        }
        // A price row without a named property still gets its own line.
        if (named.empty())
            add(&price, nullptr, true);
        // For a row with three named properties this adds three lines; only the first (k == 0)
        // carries the row's amounts.
        for (size_t k = 0; k < named.size(); ++k)
            add(&price, named[k], k == 0);
    }
    return text;
}

/// The text in Windows-1252; a character it cannot hold is refused, naming `what` holds it, rather than
/// written as "?" that the import would read back as a different text.
QByteArray InWindows1252(const QString& text, const QString& what)
{
    QString character;
    // ToWindows1252 reports the first character it cannot hold through `character`.
    if (std::optional<QByteArray> bytes = ToWindows1252(text, &character))
        return *bytes;
    // The code point becomes upper-case hex padded to four digits, so 0x142 is shown as "0142".
    const QString code = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
    throw VelmoraError(
        QStringLiteral("%1 enthält das Zeichen „%2“ (U+%3), das die Kodierung Windows-1252 nicht "
                       "darstellen kann.\n\nHinweis:\nWählen Sie die Kodierung UTF-8 oder ändern "
                       "Sie den Text.")
            .arg(what, character, code));
}

} // namespace

std::optional<ExportEncoding> ExportEncodingFromName(const QString& name)
{
    // The name is trimmed and compared to each canonical name ignoring case, so " UTF-8 " gives
    // Utf8.
    for (const ExportEncoding encoding :
         {ExportEncoding::Utf8, ExportEncoding::Utf8WithBom, ExportEncoding::Windows1252})
        if (name.trimmed().compare(ExportEncodingName(encoding), Qt::CaseInsensitive) == 0)
            return encoding;
    return std::nullopt;
}

QString ExportEncodingName(ExportEncoding encoding)
{
    switch (encoding) {
    case ExportEncoding::Utf8:
        return QStringLiteral("utf-8");
    case ExportEncoding::Utf8WithBom:
        return QStringLiteral("utf-8-bom");
    case ExportEncoding::Windows1252:
        return QStringLiteral("windows-1252");
    }
    // Reached only for a value outside the enum.
    return {};
}

QList<ImportField> DefaultExportFields(const QString& listsFolder)
{
    // Each field of AppendedFields is appended checked, with its fixed caption, unless some entry
    // already names it, whether checked or not.
    QList<ImportField> fields = LoadImportFields(listsFolder);
    for (const auto& [field, caption] : AppendedFields) {
        const QString& name = ImportFieldNames().at(field);
        const bool listed = std::any_of(fields.cbegin(), fields.cend(), [&](const ImportField& entry) {
            return KnownImportFieldName(entry.name) == name;
        });
        if (!listed)
            fields.append({name, QString::fromUtf8(caption), true});
    }
    return fields;
}

std::optional<QString> CheckExportFields(const QList<ImportField>& fields)
{
    // Only an entry that is both checked and known produces a non-empty column.
    const bool any = std::any_of(fields.cbegin(), fields.cend(), [](const ImportField& field) {
        return field.checked && !KnownImportFieldName(field.name).isEmpty();
    });
    if (!any)
        return QStringLiteral("Kein Datenfeld angewählt!");
    return std::nullopt;
}

QByteArray ExportProductsText(const ShopSession& session, const QList<ImportField>& fields,
                              const ExportSettings& settings, ExportResult* result)
{
    if (const std::optional<QString> refusal = CheckExportFields(fields))
        throw VelmoraError(*refusal);
    const CategoryTree& tree = session.tree();
    QSet<QString> wanted;
    // Category id 0 means no filter and leaves `wanted` empty. Otherwise `wanted` holds the ids
    // categoryIdsBelow gives for that node.
    if (settings.categoryId != 0) {
        const CategoryNode* node = tree.findById(QString::number(settings.categoryId));
        if (!node)
            throw VelmoraError(QStringLiteral("Kategorie %1 nicht gefunden!").arg(settings.categoryId));
        const QStringList below = tree.categoryIdsBelow(node);
        wanted = QSet<QString>(below.cbegin(), below.cend());
    }
    const QSqlDatabase db = session.database();
    const ShopCatalog catalog = ShopCatalog::Load(db);
    const QHash<int, QList<QString>> links = CategoriesOfProducts(db);

    ExportResult counts;
    const ExportWriter writer(fields, settings);
    // The heading is converted to Windows-1252 right away, so a caption it cannot hold is reported
    // as the heading line.
    QString text = writer.heading();
    QByteArray bytes;
    if (settings.encoding == ExportEncoding::Windows1252)
        bytes = InWindows1252(text, QStringLiteral("Die Überschriftenzeile"));
    for (const CatalogProduct& product : catalog.products()) {
        const QList<QString> ids = links.value(product.id);
        // When filtering, a product is skipped unless at least one of its links is in `wanted`; a
        // product with no links is always skipped.
        if (!wanted.isEmpty() &&
            std::none_of(ids.cbegin(), ids.cend(), [&](const QString& id) { return wanted.contains(id); }))
            continue;
        // Links to ids the tree no longer has are dropped. The remaining paths go into one cell,
        // one per line, which is how the import's category column splits them.
        QStringList paths;
        for (const QString& id : ids)
            if (const CategoryNode* node = tree.findById(id))
                paths << CategoryPath(node);
        const QString lines = ProductLines(writer, product, paths.join(u'\n'), &counts.lines);
        if (settings.encoding == ExportEncoding::Windows1252)
            bytes += InWindows1252(lines, QStringLiteral("Das Produkt „%1“ (ArtikelNr. %2)")
                                              .arg(product.Produktbezeichnung, product.ArtikelNr));
        else
            text += lines;
        // Counts each product that was written, including one whose only line holds no prices.
        ++counts.products;
    }
    // The catalog's refusals are the products it did not load, reported as not exported.
    counts.notices = catalog.refusals();
    if (result)
        *result = counts;
    switch (settings.encoding) {
    case ExportEncoding::Utf8:
        return text.toUtf8();
    case ExportEncoding::Utf8WithBom:
        // The three bytes are the UTF-8 byte order mark placed before the text.
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case ExportEncoding::Windows1252:
        break;
    }
    // For Windows-1252, `text` served only to build the lines and the heading; the converted bytes
    // are the result.
    return bytes;
}

ExportResult ExportProducts(const ShopSession& session, const QString& path, const QList<ImportField>& fields,
                            const ExportSettings& settings)
{
    ExportResult result;
    const QByteArray bytes = ExportProductsText(session, fields, settings, &result);
    // The file is touched only after ExportProductsText has returned, so a refusal or encoding
    // error writes nothing.
    WriteBinaryFile(path, bytes);
    return result;
}

QString ExportResultText(const ExportResult& result, const QString& path)
{
    // Lines are broken with '\r' and the values aligned with tabs for the message box.
    QString text = QStringLiteral("Export-Statistik\r\rProdukte:  \t%1\rZeilen:    \t%2\r\rDatei: %3")
                       .arg(result.products)
                       .arg(result.lines)
                       .arg(QDir::toNativeSeparators(path));
    if (!result.notices.isEmpty())
        text += QStringLiteral("\r\rNicht exportiert:\r") + result.notices.join(u'\r');
    return text;
}

} // namespace velmora
