#include "import/productimport.h"

#include "db/sqlitestatement.h"

#include "core/error.h"
#include "core/fieldlimits.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/money.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/productrecords.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace velmora {

namespace {

const QString WarningCaption = QStringLiteral("Warnung");

QString SeparatorName(QChar separator)
{
    return separator == u'\t' ? QStringLiteral("Tab") : QString(separator);
}

/// Pictures copied into the shop during the import, so that a cancelled import or a skipped row takes its
/// copies back and restores what they replaced.
class PictureJournal
{
public:
    ~PictureJournal() { rollbackTo(0); }

    qsizetype mark() const { return m_entries.size(); }

    void copy(const QString& source, const QString& target)
    {
        const QString folder = QFileInfo(target).path();
        if (!ForceFolders(folder))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!")
                                   .arg(QDir::toNativeSeparators(folder)));
        Entry entry{target, {}};
        if (QFileInfo::exists(target)) {
            if (!m_backups)
                m_backups = std::make_unique<QTemporaryDir>();
            entry.backup = m_backups->filePath(QString::number(m_entries.size()));
            if (!m_backups->isValid() || !QFile::copy(target, entry.backup))
                throw CopyError(source, target);
        }
        m_entries.append(entry);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw CopyError(source, target);
    }

    void rollbackTo(qsizetype mark)
    {
        while (m_entries.size() > mark) {
            const Entry entry = m_entries.takeLast();
            QFile::remove(entry.target);
            if (!entry.backup.isEmpty())
                QFile::copy(entry.backup, entry.target);
        }
    }

    void commit()
    {
        m_entries.clear();
        m_backups.reset();
    }

private:
    struct Entry
    {
        QString target;
        QString backup; ///< empty when the target is new
    };

    static VelmoraError CopyError(const QString& source, const QString& target)
    {
        return VelmoraError(QStringLiteral("Die Abbildung %1 kann nicht nach %2 kopiert werden!")
                                .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
    }

    QList<Entry> m_entries;
    std::unique_ptr<QTemporaryDir> m_backups;
};

// Product and price columns the import may write; the statements are built from these names only.
enum ProductColumn
{
    PArtikelNr,
    PProduktbezeichnung,
    PUntertitel,
    PKurzbeschreibung,
    PDetailbeschreibung,
    PBesonderheiten,
    PAnhang,
    PHersteller,
    PAbbildung,
    PAbbildungDetail,
    PUmsatzsteuerId,
    PDatum,
    PSichtbarDetail,
    PGrundpreisMenge,
    PGrundpreisEinheit,
    PLoseWare,
    PLieferzeit,
    ProductColumnCount
};
constexpr std::array<const char*, ProductColumnCount> ProductColumnNames = {
    "ArtikelNr",        "Produktbezeichnung", "Untertitel",
    "Kurzbeschreibung", "Detailbeschreibung", "Besonderheiten",
    "Anhang",           "Hersteller",         "Abbildung",
    "Abbildung_Detail", "Umsatzsteuer_Id",    "Datum",
    "Sichtbar_Detail",  "grundpreis_menge",   "grundpreis_einheit",
    "lose_ware",        "lieferzeit"};

enum PriceColumn
{
    RProduktId,
    RBestellNr,
    RBetrag,
    RBetrag2,
    RBetrag3,
    RAnzahl2,
    RAnzahl3,
    RGrundpreisMenge,
    RGtin,
    PriceColumnCount
};
constexpr std::array<const char*, PriceColumnCount> PriceColumnNames = {
    "Produkt_Id", "BestellNr", "Betrag",           "Betrag2", "Betrag3",
    "Anzahl2",    "Anzahl3",   "grundpreis_menge", "gtin"};

/// The text field a product column is written from; the other columns are bound by ProductImporter.
const QString* TextOf(const ProductRecord& r, ProductColumn column)
{
    switch (column) {
    case PArtikelNr:
        return &r.ArtikelNr;
    case PProduktbezeichnung:
        return &r.Produktbezeichnung;
    case PUntertitel:
        return &r.Untertitel;
    case PKurzbeschreibung:
        return &r.Kurzbeschreibung;
    case PDetailbeschreibung:
        return &r.Detailbeschreibung;
    case PBesonderheiten:
        return &r.Besonderheiten;
    case PAnhang:
        return &r.Anhang;
    case PHersteller:
        return &r.Hersteller;
    case PAbbildung:
        return &r.Abbildung;
    case PAbbildungDetail:
        return &r.Abbildung_Detail;
    case PGrundpreisEinheit:
        return &r.grundpreis_einheit;
    case PLieferzeit:
        return &r.lieferzeit;
    default:
        Q_ASSERT_X(false, "TextOf", "not a text column");
        return &r.ArtikelNr;
    }
}

template <typename Columns> QString ColumnList(const QList<int>& columns, const Columns& names)
{
    QStringList list;
    for (int column : columns)
        list << QLatin1String(names[column]);
    return list.join(u',');
}

template <typename Columns>
QString InsertSql(const char* table, const QList<int>& columns, const Columns& names)
{
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QLatin1String(table), ColumnList(columns, names),
             QStringList(columns.size(), QStringLiteral("?")).join(u','));
}

template <typename Columns>
QString UpdateSql(const char* table, const QList<int>& columns, const Columns& names)
{
    QStringList list;
    for (int column : columns)
        list << QLatin1String(names[column]) + QStringLiteral("=?");
    return QStringLiteral("update %1 set %2 where id=?").arg(QLatin1String(table), list.join(u','));
}

/// TextToFloat for the forms price lists nearly always hold ("12", "12,5", "12.5", "1.234,50"), read
/// without its general conversion; everything else goes to TextToFloat. Up to 15 digits the quotient of
/// two exact doubles is rounded once, so both give the same number.
double ImportNumber(const QString& text)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool dot = false;
    bool comma = false;
    bool separatorLast = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                return TextToFloat(text);
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            if (comma || dot)
                ++decimals;
            separatorLast = false;
        } else if (c == u'.' && !dot && !comma && digits > 0) {
            dot = separatorLast = true;
        } else if (c == u',' && !comma && digits > 0) {
            comma = separatorLast = true;
            decimals = 0; // "1.234,50": the point only grouped thousands
        } else {
            return TextToFloat(text);
        }
    }
    if (digits == 0 || separatorLast)
        return TextToFloat(text);
    return static_cast<double>(mantissa) / Powers[decimals];
}

/// A yes/no column as spreadsheets and shop systems write it: "1", "ja", "x", "wahr", "true", "yes" (any
/// case) are yes, anything else no.
bool ImportFlag(const QString& text)
{
    const QString t = text.trimmed().toLower();
    for (const char* yes : {"1", "ja", "j", "x", "wahr", "true", "yes", "y"})
        if (t == QLatin1String(yes))
            return true;
    return false;
}

/// A larger page cache for the run: a big import touches more pages than the default holds, and every
/// page pushed out early is written twice.
class LargerPageCache
{
public:
    explicit LargerPageCache(const QSqlDatabase& db) : m_db(db)
    {
        m_previous = QueryValue(db, QStringLiteral("PRAGMA cache_size"));
        RunStatement(db, QStringLiteral("PRAGMA cache_size=-65536"));
    }
    ~LargerPageCache()
    {
        if (m_previous.isValid())
            QSqlQuery(m_db).exec(QStringLiteral("PRAGMA cache_size=%1").arg(m_previous.toLongLong()));
    }
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

private:
    QSqlDatabase m_db;
    QVariant m_previous;
};

/// A fault of the row itself. It is found before anything of the row is written, so the row can be left
/// out; any other error during a row comes from the database and ends the import.
class RowError : public VelmoraError
{
public:
    using VelmoraError::VelmoraError;
};

// The fields in the order of ImportFieldNames().
enum Field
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
    FieldCount
};

/// The work on one shop: what the shop holds, kept in memory for the whole run, the statements prepared
/// once for every row, and the rules of one row.
class ProductImporter
{
public:
    ProductImporter(const ImportPreview& preview, const ImportSettings& settings, const ImportTarget& target,
                    PictureJournal& pictures, QStringList& notices)
        : m_preview(preview), m_settings(settings), m_target(target), m_db(target.session.database()),
          m_pictures(pictures), m_notices(notices), m_today(QDate::currentDate().toString(Qt::ISODate))
    {
        m_column.fill(-1);
        for (const ImportPreview::Column& column : preview.columns) {
            const ImportField& field = preview.fields.at(column.field);
            const qsizetype index = ImportFieldNames().indexOf(KnownImportFieldName(field.name));
            if (field.checked && index >= 0 && m_column[index] < 0)
                m_column[index] = column.fileColumn;
        }
        loadShop();
        prepareStatements();
    }

    /// Checks the row, throwing RowError, and then writes it or queues it. Counts go to `counts`.
    void importRow(const CsvRecord& row, ImportStatistics& counts);
    /// Writes the queued new products; before the commit.
    void flush();

private:
    static constexpr size_t BatchSize = 50;

    struct PendingProduct
    {
        ProductRecord record;
        bool hasPrice = false;
        PriceRow price;
    };
    struct KnownProduct
    {
        int id = 0;
        bool handled = false; ///< already a row of this run
    };

    bool available(Field field) const { return m_column[field] >= 0; }
    bool written(Field field) const { return available(field) || m_settings.clearsMissing(); }
    const QString& value(const CsvRecord& row, Field field) const
    {
        static const QString none;
        const int column = m_column[field];
        return column < 0 || column >= row.fields.size() ? none : row.fields.at(column);
    }
    QString caption(Field field) const
    {
        const QString& name = ImportFieldNames().at(field);
        for (const ImportField& entry : m_preview.fields)
            if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
                return entry.caption;
        return name;
    }

    void loadShop();
    void prepareStatements();
    int rateId(double rate);
    int bindProduct(SqliteStatement& statement, int parameter, const QList<int>& columns,
                    const PendingProduct& product);
    int bindPrice(SqliteStatement& statement, int parameter, int productId, const PriceRow& price);
    void updateProduct(int productId, const PendingProduct& product);
    SqliteStatement& batchStatement(std::map<int, std::unique_ptr<SqliteStatement>>& cache, const char* table,
                                    const QString& columns, int placeholders, int rows);
    QString picture(const CsvRecord& row, Field field);

    const ImportPreview& m_preview;
    const ImportSettings& m_settings;
    const ImportTarget& m_target;
    const QSqlDatabase m_db;
    PictureJournal& m_pictures;
    QStringList& m_notices;
    const QString m_today;
    std::array<int, FieldCount> m_column;

    QHash<QString, KnownProduct> m_products; // by ArtikelNr
    QHash<QString, int> m_orderOwners;       // BestellNr -> product id, -1 when several products share it
    QList<std::pair<double, int>> m_rates;

    QList<int> m_insertColumns;
    QList<int> m_updateColumns;
    QList<int> m_priceColumns;
    std::vector<PendingProduct> m_pending;
    std::map<int, std::unique_ptr<SqliteStatement>> m_productBatches;
    std::map<int, std::unique_ptr<SqliteStatement>> m_priceBatches;
    std::map<int, std::unique_ptr<SqliteStatement>> m_linkBatches;
    std::unique_ptr<SqliteStatement> m_updateProduct;
    std::unique_ptr<SqliteStatement> m_findPrice;
    std::unique_ptr<SqliteStatement> m_insertPrice;
    std::unique_ptr<SqliteStatement> m_updatePrice;
    std::unique_ptr<SqliteStatement> m_deletePrices;
    std::unique_ptr<SqliteStatement> m_deleteProperties;
    std::unique_ptr<SqliteStatement> m_insertRate;
    std::unique_ptr<SqliteStatement> m_link;
};

void ProductImporter::loadShop()
{
    // One pass over each table instead of look-ups per row: the import holds the shop's write lock, so
    // nothing else changes it meanwhile.
    QSqlQuery products = RunStatement(m_db, QStringLiteral("select id, ArtikelNr from produkt"));
    while (products.next())
        m_products.insert(products.value(1).toString(), {products.value(0).toInt(), false});
    QSqlQuery orders = RunStatement(m_db, QStringLiteral("select BestellNr, Produkt_Id from preis"));
    while (orders.next()) {
        const QString number = orders.value(0).toString();
        const int owner = orders.value(1).toInt();
        const auto known = m_orderOwners.constFind(number);
        m_orderOwners.insert(number, known == m_orderOwners.cend() || *known == owner ? owner : -1);
    }
    m_products.reserve(m_products.size() + m_preview.rows.size());
    m_orderOwners.reserve(m_orderOwners.size() + m_preview.rows.size());
    QSqlQuery rates = RunStatement(m_db, QStringLiteral("select id, Wert from ust order by id"));
    while (rates.next())
        m_rates.append({rates.value(1).toDouble(), rates.value(0).toInt()});
}

void ProductImporter::prepareStatements()
{
    m_insertColumns = {PArtikelNr, PProduktbezeichnung};
    m_updateColumns = {PArtikelNr, PProduktbezeichnung};
    const std::pair<ProductColumn, Field> texts[] = {{PUntertitel, FUntertitel},
                                                     {PKurzbeschreibung, FKurzbeschreibung},
                                                     {PDetailbeschreibung, FDetailbeschreibung},
                                                     {PBesonderheiten, FBesonderheiten},
                                                     {PAnhang, FAnhang},
                                                     {PHersteller, FHersteller},
                                                     {PAbbildung, FAbbildung},
                                                     {PAbbildungDetail, FAbbildungDetail},
                                                     {PGrundpreisMenge, FGrundpreisMenge},
                                                     {PGrundpreisEinheit, FGrundpreisEinheit},
                                                     {PLoseWare, FLoseWare},
                                                     {PLieferzeit, FLieferzeit}};
    for (const auto& [column, field] : texts) {
        if (written(field)) {
            m_insertColumns << column;
            m_updateColumns << column;
        }
    }
    m_insertColumns << PUmsatzsteuerId << PDatum << PSichtbarDetail;
    if (written(FMwst))
        m_updateColumns << PUmsatzsteuerId;
    m_updateColumns << PDatum;

    m_priceColumns = {RProduktId, RBestellNr, RBetrag};
    const std::pair<PriceColumn, Field> tiers[] = {{RBetrag2, FBetrag2},
                                                   {RBetrag3, FBetrag3},
                                                   {RAnzahl2, FAnzahl2},
                                                   {RAnzahl3, FAnzahl3},
                                                   {RGrundpreisMenge, FPreisGrundpreisMenge},
                                                   {RGtin, FGtin}};
    for (const auto& [column, field] : tiers)
        if (written(field))
            m_priceColumns << column;

    const auto prepare = [this](const QString& sql) { return std::make_unique<SqliteStatement>(m_db, sql); };
    m_updateProduct = prepare(UpdateSql("produkt", m_updateColumns, ProductColumnNames));
    m_findPrice = prepare(QStringLiteral("select id from preis where Produkt_Id=? and BestellNr=?"));
    m_insertPrice = prepare(InsertSql("preis", m_priceColumns, PriceColumnNames));
    m_updatePrice = prepare(UpdateSql("preis", m_priceColumns, PriceColumnNames));
    m_deletePrices = prepare(QStringLiteral("delete from preis where Produkt_Id=?"));
    m_deleteProperties = prepare(QStringLiteral("delete from eigenschaft where Produkt_Id=?"));
    m_insertRate = prepare(QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values (?,?,0)"));
    m_link =
        prepare(QStringLiteral("insert or ignore into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"));
}

int ProductImporter::rateId(double rate)
{
    for (const auto& [known, id] : m_rates)
        if (std::abs(known - rate) < 1e-9)
            return id;
    m_insertRate->bind(1, QString(FormatAmount(rate) + QStringLiteral(" %")));
    m_insertRate->bind(2, rate);
    m_insertRate->execute();
    const int id = static_cast<int>(m_insertRate->lastInsertId());
    m_rates.append({rate, id});
    return id;
}

QString ProductImporter::picture(const CsvRecord& row, Field field)
{
    const QString& stored = value(row, field);
    if (stored.trimmed().isEmpty())
        return stored;
    const PictureLookup lookup = LookUpPicture(m_target.session, stored);
    // A file outside the picture folders goes on to the check below, which says why it is refused.
    QString path = lookup.path.isEmpty() ? lookup.outside : lookup.path;
    if (path.isEmpty()) {
        m_notices << QStringLiteral("Zeile %1: Abbildung '%2' nicht gefunden.").arg(row.line).arg(stored);
        return stored;
    }
    // A file named in someone else's list must not reach the shop, and with it the web, unless it was put
    // into the workspace on purpose.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString workspace = QFileInfo(m_target.workspaceFolder).canonicalFilePath();
    if (workspace.isEmpty() || !real.startsWith(workspace + u'/'))
        throw RowError(QStringLiteral("Abbildung '%1' liegt außerhalb des Arbeitsbereichs!\r\r"
                                      "Hinweis:\rLegen Sie die Bilder in den Ordner %2.")
                           .arg(stored, QDir::toNativeSeparators(ImageImportFolder())));
    if (m_settings.copyPictures) {
        const QString copy = m_target.session.shop().imagesFolder() + u'/' + QFileInfo(path).fileName();
        if (QFileInfo(copy).canonicalFilePath() != real) {
            try {
                m_pictures.copy(path, copy);
            } catch (const VelmoraError& error) {
                throw RowError(error.message());
            }
        }
        path = copy;
    }
    const QString relative = MakeRelativeImageName(m_target.session, path, false);
    return relative.isEmpty() ? stored : relative;
}

void ProductImporter::importRow(const CsvRecord& row, ImportStatistics& counts)
{
    if (row.fields.size() != m_preview.width)
        throw RowError(QStringLiteral("Der Datensatz in Zeile %1 hat %2 statt %3 Datenfelder!")
                           .arg(row.line)
                           .arg(row.fields.size())
                           .arg(m_preview.width));
    QString articleNumber = value(row, FArtikelNr).trimmed();
    const QString orderNumber = value(row, FBestellNr).trimmed();
    if (articleNumber.isEmpty() && orderNumber.isEmpty())
        throw RowError(QStringLiteral("Erwartetes Datenfeld '%1' nicht gefunden!")
                           .arg(caption(FArtikelNr) + QStringLiteral(" / ") + caption(FBestellNr)));
    if (!available(FProduktbezeichnung))
        throw RowError(
            QStringLiteral("Erwartetes Datenfeld '%1' nicht gefunden!").arg(caption(FProduktbezeichnung)));
    const QString priceText = value(row, FBetrag).trimmed();
    const QString rateText = value(row, FMwst).trimmed();
    if (articleNumber.isEmpty())
        articleNumber = orderNumber;
    // One look-up per row; an entry made for a row that fails reads as "not in the shop".
    KnownProduct& known = m_products[articleNumber];
    if (known.handled)
        throw RowError(QStringLiteral("%1 '%2' ist in Importdatei doppelt eingetragen!")
                           .arg(caption(FArtikelNr), articleNumber));
    int productId = known.id;
    const bool exists = productId != 0;
    const bool writes = m_settings.overwrite || !exists;
    const QString priceOrderNumber = orderNumber.isEmpty() ? articleNumber : orderNumber;
    const bool writesPrice = writes && !priceText.isEmpty() && written(FBetrag);
    if (writesPrice) {
        // An order number names one price row in the cart, across all products.
        if (const int owner = m_orderOwners.value(priceOrderNumber, 0); owner != 0 && owner != productId)
            throw RowError(
                QStringLiteral("Produkt mit BestellNr.: '%1' existiert bereits!").arg(priceOrderNumber));
    }
    // The base price content: a number above 0 with one of the known units, or nothing at all.
    const QString contentText = value(row, FGrundpreisMenge).trimmed();
    const QString unit = value(row, FGrundpreisEinheit).trimmed().toLower();
    const qint64 content = contentText.isEmpty() ? 0 : MilliFromQuantity(ImportNumber(contentText));
    if (writes && !(content > 0) && !contentText.isEmpty())
        throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist keine Zahl größer als 0!")
                           .arg(row.line)
                           .arg(caption(FGrundpreisMenge), contentText));
    const QString rowContentText = value(row, FPreisGrundpreisMenge).trimmed();
    const qint64 rowContent = rowContentText.isEmpty() ? 0 : MilliFromQuantity(ImportNumber(rowContentText));
    if (writesPrice && !(rowContent > 0) && !rowContentText.isEmpty())
        throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist keine Zahl größer als 0!")
                           .arg(row.line)
                           .arg(caption(FPreisGrundpreisMenge), rowContentText));
    // the price row's content is given in the product's unit
    const bool hasContent = content > 0 || (writesPrice && rowContent > 0);
    if (writes && hasContent && !IsBasePriceUnit(unit))
        throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist unbekannt (g, kg, ml, l, m, m² oder m³)!")
                           .arg(row.line)
                           .arg(caption(FGrundpreisEinheit), unit));
    if (writes) {
        for (int field = 0; field < FieldCount; ++field) {
            const auto f = static_cast<Field>(field);
            // the numbers name the row whether or not they are written
            if (!written(f) && f != FArtikelNr && f != FBestellNr)
                continue;
            if (const auto problem =
                    LengthProblem(caption(f), value(row, f), IsLongTextField(ImportFieldNames().at(field))))
                throw RowError(QStringLiteral("Zeile %1: %2").arg(row.line).arg(*problem));
        }
    }
    const QString gtin = value(row, FGtin).trimmed();
    if (writesPrice) {
        if (const auto problem = GtinProblem(gtin, caption(FGtin)))
            throw RowError(QStringLiteral("Zeile %1: %2").arg(row.line).arg(*problem));
        for (const Field f : {FBetrag, FBetrag2, FBetrag3}) {
            const QString text = value(row, f).trimmed();
            if (text.isEmpty())
                continue;
            if (const auto problem = PriceProblem(ImportNumber(text)))
                throw RowError(QStringLiteral("Zeile %1: %2: %3").arg(row.line).arg(caption(f), *problem));
        }
    }
    PendingProduct product;
    if (writes && written(FAbbildung))
        product.record.Abbildung = picture(row, FAbbildung);
    if (writes && written(FAbbildungDetail))
        product.record.Abbildung_Detail = picture(row, FAbbildungDetail);

    // From here on the row is sound; only the database can still fail.
    if (writes) {
        ProductRecord& record = product.record;
        record.ArtikelNr = articleNumber;
        record.Produktbezeichnung = value(row, FProduktbezeichnung);
        record.Untertitel = value(row, FUntertitel);
        record.Kurzbeschreibung = value(row, FKurzbeschreibung);
        record.Detailbeschreibung = value(row, FDetailbeschreibung);
        record.Besonderheiten = value(row, FBesonderheiten);
        record.Anhang = value(row, FAnhang);
        record.Hersteller = value(row, FHersteller);
        record.grundpreis_einheit = hasContent ? BasePriceUnit(unit) : QString();
        record.lose_ware = ImportFlag(value(row, FLoseWare));
        record.lieferzeit = value(row, FLieferzeit).trimmed();
        record.grundpreis_menge_milli = content;
        record.Umsatzsteuer_Id = !rateText.isEmpty() && written(FMwst) ? rateId(ImportNumber(rateText)) : 0;
        const auto filled = [&](Field field) { return written(field) && !value(row, field).isEmpty(); };
        record.Sichtbar_Detail = filled(FAbbildungDetail) || filled(FDetailbeschreibung) ||
                                 filled(FBesonderheiten) || filled(FAnhang);
        product.hasPrice = writesPrice;
        if (writesPrice) {
            product.price.BestellNr = priceOrderNumber;
            product.price.BetragCents = CentsFromAmount(ImportNumber(priceText));
            product.price.Betrag2Cents = CentsFromAmount(ImportNumber(value(row, FBetrag2).trimmed()));
            product.price.Betrag3Cents = CentsFromAmount(ImportNumber(value(row, FBetrag3).trimmed()));
            product.price.Anzahl2 = value(row, FAnzahl2).trimmed().toInt();
            product.price.Anzahl3 = value(row, FAnzahl3).trimmed().toInt();
            product.price.grundpreis_menge_milli = rowContent;
            product.price.gtin = gtin;
        }
        ++counts.imported;
        if (!exists) {
            // New products go in batches; their ids are known only then, and nothing of this run needs
            // them before, as a second row with the same numbers is refused anyway.
            if (writesPrice)
                m_orderOwners.insert(priceOrderNumber, -1);
            known = {-1, true};
            if (m_target.categoryId != 0)
                ++counts.linked;
            m_pending.push_back(std::move(product));
            if (m_pending.size() == BatchSize)
                flush();
            return;
        }
        updateProduct(productId, product);
    }
    known = {productId, true};
    if (m_target.categoryId != 0) {
        m_link->bind(1, m_target.categoryId);
        m_link->bind(2, productId);
        m_link->execute();
        ++counts.linked;
    }
}

int ProductImporter::bindProduct(SqliteStatement& statement, int parameter, const QList<int>& columns,
                                 const PendingProduct& product)
{
    const ProductRecord& r = product.record;
    for (int column : columns) {
        switch (static_cast<ProductColumn>(column)) {
        case PUmsatzsteuerId:
            statement.bind(parameter++, r.Umsatzsteuer_Id);
            break;
        case PGrundpreisMenge:
            statement.bind(parameter++, QuantityFromMilli(r.grundpreis_menge_milli));
            break;
        case PSichtbarDetail:
            statement.bind(parameter++, r.Sichtbar_Detail ? 1 : 0);
            break;
        case PDatum:
            statement.bind(parameter++, m_today);
            break;
        case PLoseWare:
            statement.bind(parameter++, r.lose_ware ? 1 : 0);
            break;
        default:
            statement.bind(parameter++, *TextOf(r, static_cast<ProductColumn>(column)));
            break;
        }
    }
    return parameter;
}

int ProductImporter::bindPrice(SqliteStatement& statement, int parameter, int productId,
                               const PriceRow& price)
{
    for (int column : m_priceColumns) {
        switch (column) {
        case RProduktId:
            statement.bind(parameter++, productId);
            break;
        case RBestellNr:
            statement.bind(parameter++, price.BestellNr);
            break;
        case RBetrag:
            statement.bind(parameter++, AmountFromCents(price.BetragCents));
            break;
        case RBetrag2:
            statement.bind(parameter++, AmountFromCents(price.Betrag2Cents));
            break;
        case RBetrag3:
            statement.bind(parameter++, AmountFromCents(price.Betrag3Cents));
            break;
        case RAnzahl2:
            statement.bind(parameter++, price.Anzahl2);
            break;
        case RAnzahl3:
            statement.bind(parameter++, price.Anzahl3);
            break;
        case RGrundpreisMenge:
            statement.bind(parameter++, QuantityFromMilli(price.grundpreis_menge_milli));
            break;
        case RGtin:
            statement.bind(parameter++, price.gtin);
            break;
        }
    }
    return parameter;
}

void ProductImporter::updateProduct(int productId, const PendingProduct& product)
{
    const int parameter = bindProduct(*m_updateProduct, 1, m_updateColumns, product);
    m_updateProduct->bind(parameter, productId);
    m_updateProduct->execute();

    if (m_settings.clearsMissing()) {
        m_deletePrices->bind(1, productId);
        m_deletePrices->execute();
        m_deleteProperties->bind(1, productId);
        m_deleteProperties->execute();
    }
    if (!product.hasPrice)
        return;
    int priceId = 0;
    m_findPrice->bind(1, productId);
    m_findPrice->bind(2, product.price.BestellNr);
    if (m_findPrice->next()) {
        priceId = static_cast<int>(m_findPrice->integerColumn(0));
        m_findPrice->reset();
    }
    SqliteStatement& statement = priceId ? *m_updatePrice : *m_insertPrice;
    const int next = bindPrice(statement, 1, productId, product.price);
    if (priceId)
        statement.bind(next, priceId);
    statement.execute();
    m_orderOwners.insert(product.price.BestellNr, productId);
}

SqliteStatement& ProductImporter::batchStatement(std::map<int, std::unique_ptr<SqliteStatement>>& cache,
                                                 const char* table, const QString& columns, int placeholders,
                                                 int rows)
{
    std::unique_ptr<SqliteStatement>& statement = cache[rows];
    if (!statement) {
        const QString row = u'(' + QStringList(placeholders, QStringLiteral("?")).join(u',') + u')';
        statement = std::make_unique<SqliteStatement>(
            m_db, QStringLiteral("insert or ignore into %1 (%2) values %3")
                      .arg(QLatin1String(table), columns, QStringList(rows, row).join(u',')));
    }
    return *statement;
}

void ProductImporter::flush()
{
    const int rows = static_cast<int>(m_pending.size());
    if (rows == 0)
        return;
    SqliteStatement& products =
        batchStatement(m_productBatches, "produkt", ColumnList(m_insertColumns, ProductColumnNames),
                       static_cast<int>(m_insertColumns.size()), rows);
    int parameter = 1;
    for (const PendingProduct& product : m_pending)
        parameter = bindProduct(products, parameter, m_insertColumns, product);
    products.execute();
    // Every row of one statement gets the next id in turn; a row left out would shift them, so none may be.
    if (products.changes() != rows)
        throw VelmoraError(
            QStringLiteral("Die Produkte konnten nicht angelegt werden: %1 von %2 eingetragen.")
                .arg(products.changes())
                .arg(rows));
    const qint64 firstId = products.lastInsertId() - rows + 1;

    std::vector<std::pair<int, const PriceRow*>> prices;
    for (int i = 0; i < rows; ++i)
        if (m_pending[i].hasPrice)
            prices.emplace_back(static_cast<int>(firstId + i), &m_pending[i].price);
    if (!prices.empty()) {
        SqliteStatement& statement =
            batchStatement(m_priceBatches, "preis", ColumnList(m_priceColumns, PriceColumnNames),
                           static_cast<int>(m_priceColumns.size()), static_cast<int>(prices.size()));
        parameter = 1;
        for (const auto& [productId, price] : prices)
            parameter = bindPrice(statement, parameter, productId, *price);
        statement.execute();
    }
    if (m_target.categoryId != 0) {
        SqliteStatement& links =
            batchStatement(m_linkBatches, "zuordnung", QStringLiteral("Kategorie_Id,Produkt_Id"), 2, rows);
        parameter = 1;
        for (int i = 0; i < rows; ++i) {
            links.bind(parameter++, m_target.categoryId);
            links.bind(parameter++, firstId + i);
        }
        links.execute();
    }
    m_pending.clear();
}

QString ConfirmText()
{
    return QStringLiteral(
        "Daten sollen nun importiert werden\r\rHinweise:\r1. Sind alle Datenfelder richtig "
        "zugeordnet?\r2. Beginnt der Import in der richtigen Zeile?\r3. Fehlerhafte Angaben in "
        "Zahlen-Feldern werden ohne weitere Nachfrage auf 0 gesetzt!\r\rSind Sie sicher?");
}

QString NoticesText(const QStringList& notices)
{
    constexpr qsizetype Shown = 20;
    QString text = QStringLiteral("Hinweise zum Import:\r\r") + notices.mid(0, Shown).join(u'\r');
    if (notices.size() > Shown)
        text += QStringLiteral("\r... und %1 weitere").arg(notices.size() - Shown);
    return text;
}

} // namespace

QString ImportPreview::title(int column) const
{
    const ImportField& field = fields.at(columns.at(column).field);
    return field.checked ? field.caption : QStringLiteral("?");
}

bool ImportPreview::isLongText(int column) const
{
    return IsLongTextField(fields.at(columns.at(column).field).name);
}

QString ImportPreview::cell(int row, int column) const
{
    return rows.at(row).fields.value(columns.at(column).fileColumn);
}

ImportPreview BuildImportPreview(const QList<CsvRecord>& records, const QList<ImportField>& fields,
                                 const ImportSettings& settings)
{
    ImportPreview preview;
    preview.fields = fields;
    for (qsizetype i = std::max(0, settings.startLine - 1); i < records.size(); ++i) {
        const CsvRecord& record = records.at(i);
        const bool blank =
            std::all_of(record.fields.cbegin(), record.fields.cend(), [](const QString& field) {
                return std::all_of(field.cbegin(), field.cend(), [](QChar c) { return c.isSpace(); });
            });

        if (!blank)
            preview.rows.append(record);
    }
    if (preview.rows.isEmpty())
        return preview;
    preview.width = static_cast<int>(preview.rows.first().fields.size());
    if (preview.width == 1)
        throw VelmoraError(
            QStringLiteral("Die Importdatei hat nur eine Spalte!\r\rHinweis:\rPassen Trennzeichen "
                           "(%1) und Textkennzeichen (%2) zur Datei?")
                .arg(SeparatorName(settings.separator), QString(settings.quote)));
    // Entry i reads file column i; property entries keep their file column but get no preview column.
    for (int i = 0; i < fields.size() && i < preview.width; ++i)
        if (HasPreviewColumn(fields.at(i)))
            preview.columns.append({i, i});
    return preview;
}

ImportPreview ReadImportPreview(const QString& path, const QList<ImportField>& fields,
                                const ImportSettings& settings)
{
    if (const std::optional<QString> refusal = CheckImportSettings(settings))
        throw VelmoraError(*refusal);
    return BuildImportPreview(ReadCsvFile(path, settings.separator, settings.quote), fields, settings);
}

QString ImportStatisticsText(const ImportStatistics& statistics, bool withLinks)
{
    QString text = QStringLiteral("Import-Statistik\r\rDatensatzanzahl:  \t%1\rDavon importiert: \t%2")
                       .arg(statistics.rows)
                       .arg(statistics.imported);
    if (withLinks)
        text += QStringLiteral("\rDavon verknüpft:  \t%1").arg(statistics.linked);
    return text;
}

ImportResult ImportProducts(const ImportPreview& preview, const ImportSettings& settings,
                            const ImportTarget& target, Prompter& prompter, Progress& progress,
                            bool confirmed)
{
    ImportResult result;
    ImportStatistics& statistics = result.statistics;
    statistics.rows = static_cast<int>(preview.rows.size());
    if (!confirmed && !prompter.askYesNo(WarningCaption, ConfirmText(), true))
        return result;
    const bool withLinks = target.categoryId != 0;
    progress.setStep(QStringLiteral("Produkte werden importiert..."));
    progress.setMaximum(statistics.rows);
    progress.setPosition(0);

    PictureJournal pictures;
    bool stopped = false;
    try {
        const QSqlDatabase db = target.session.database();
        const LargerPageCache cache(db);
        Transaction transaction(db);
        ProductImporter importer(preview, settings, target, pictures, result.notices);
        for (int index = 0; index < statistics.rows && !stopped; ++index) {
            if (progress.cancelRequested()) {
                stopped = true;
                break;
            }
            const CsvRecord& row = preview.rows.at(index);
            const qsizetype pictureMark = pictures.mark();
            const qsizetype noticeMark = result.notices.size();
            try {
                importer.importRow(row, statistics);
            } catch (const RowError& error) {
                pictures.rollbackTo(pictureMark);
                result.notices.resize(noticeMark);
                const QString text = error.message() + QStringLiteral("\r\r") +
                                     ImportStatisticsText(statistics, withLinks) +
                                     QStringLiteral("\r\rHinweis:\rDatenstruktur hat eventuell nicht das "
                                                    "erwartete Format\r\rTrotzdem fortfahren?");
                if (prompter.askYesNo(WarningCaption, text, true))
                    ++result.skipped;
                else
                    stopped = true;
            }
            if ((index + 1) % 10 == 0) {
                progress.setItem(row.fields.value(0));
                progress.setPosition(index + 1);
            }
        }
        if (!stopped) {
            importer.flush();
            transaction.commit();
        }
    } catch (const VelmoraError& error) {
        pictures.rollbackTo(0);
        result.outcome = ImportOutcome::Failed;
        statistics.imported = statistics.linked = 0;
        prompter.showMessage(MessageKind::Error, MessageCaption(),
                             error.message() +
                                 QStringLiteral("\r\rDer Import wurde nicht ausgeführt, der Shop "
                                                "ist unverändert."));
        return result;
    }
    if (stopped) {
        pictures.rollbackTo(0);
        result.outcome = ImportOutcome::Cancelled;
        statistics.imported = statistics.linked = 0;
        result.notices.clear();
        prompter.showMessage(MessageKind::Warning, WarningCaption,
                             QStringLiteral("Der Import wurde abgebrochen, der Shop ist unverändert."));
        return result;
    }
    pictures.commit();
    progress.setPosition(statistics.rows);
    result.outcome = ImportOutcome::Completed;
    prompter.showMessage(MessageKind::Information, MessageCaption(),
                         ImportStatisticsText(statistics, withLinks));
    if (!result.notices.isEmpty())
        prompter.showMessage(MessageKind::Warning, WarningCaption, NoticesText(result.notices));
    return result;
}

} // namespace velmora
