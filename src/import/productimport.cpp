/*
 * Imports the rows of a CSV preview into the shop's database inside one transaction.
 * ImportProducts asks for confirmation, enlarges SQLite's page cache and feeds each preview row to
 * ProductImporter. ProductImporter keeps the shop's article numbers, order numbers and VAT rates
 * in memory and checks a row fully before writing it. A fault of the row itself is thrown as
 * RowError, so the caller can take back that row's picture copies and notices and ask whether to
 * go on. New products are queued and written by flush in multi-row inserts, while existing ones
 * are updated at once. Lines after a product's first line that repeat its article number add price
 * rows and properties to it. On cancel or any other error, the transaction is left uncommitted and
 * the picture copies and categories the run added are removed again.
 */
#include "import/productimport.h"

#include "db/sqlitestatement.h"

#include "commands/categorycommands.h"
#include "core/error.h"
#include "core/fieldlimits.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/money.h"
#include "core/shopregistry.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/categorytree.h"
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
#include <optional>
#include <tuple>
#include <vector>

namespace velmora {

namespace {

const QString WarningCaption = QStringLiteral("Warnung");

QString SeparatorName(QChar separator)
{
    // A tab is named in words because a tab character would be invisible in the message.
    return separator == u'\t' ? QStringLiteral("Tab") : QString(separator);
}

/// Pictures copied into the shop during the import, so that a cancelled import or a skipped row takes its
/// copies back and restores what they replaced.
class PictureJournal
{
public:
    // Anything not committed is undone on destruction, so an exception leaving ImportProducts
    // still restores the pictures.
    ~PictureJournal() { rollbackTo(0); }

    // The number of copies so far; rollbackTo with this value undoes only the copies made after
    // it.
    qsizetype mark() const { return m_entries.size(); }

    void copy(const QString& source, const QString& target)
    {
        const QString folder = QFileInfo(target).path();
        // The target's folder is created first; failing that ends the copy with an error before
        // anything is recorded.
        if (!ForceFolders(folder))
            throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!")
                                   .arg(QDir::toNativeSeparators(folder)));
        Entry entry{target, {}};
        // An existing target is backed up first. The temporary folder is created only when the
        // first backup is needed, and each backup is named by its entry index, so names never
        // clash.
        if (QFileInfo::exists(target)) {
            if (!m_backups)
                m_backups = std::make_unique<QTemporaryDir>();
            entry.backup = m_backups->filePath(QString::number(m_entries.size()));
            if (!m_backups->isValid() || !QFile::copy(target, entry.backup))
                throw CopyError(source, target);
        }
        // The entry is recorded before the copy, so a failed copy is still taken back: the target
        // is removed and any backup restored.
        m_entries.append(entry);
        // QFile::copy does not overwrite an existing file, so the old target must be removed
        // first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw CopyError(source, target);
    }

    void rollbackTo(qsizetype mark)
    {
        // Entries are undone newest first, so a target copied twice ends with its oldest backup,
        // the state before the run.
        while (m_entries.size() > mark) {
            const Entry entry = m_entries.takeLast();
            QFile::remove(entry.target);
            if (!entry.backup.isEmpty())
                QFile::copy(entry.backup, entry.target);
        }
    }

    void commit()
    {
        // Forgetting the entries makes the destructor's rollback do nothing; resetting the
        // QTemporaryDir deletes the backups.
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
    // The enumerators index ProductColumnNames and the column lists of prepareStatements, so both
    // must keep the same order.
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
    PSichtbar,
    ProductColumnCount
};
// One SQL column name for each ProductColumn, in enum order; the count is fixed by
// ProductColumnCount.
constexpr std::array<const char*, ProductColumnCount> ProductColumnNames = {
    "ArtikelNr",        "Produktbezeichnung", "Untertitel",
    "Kurzbeschreibung", "Detailbeschreibung", "Besonderheiten",
    "Anhang",           "Hersteller",         "Abbildung",
    "Abbildung_Detail", "Umsatzsteuer_Id",    "Datum",
    "Sichtbar_Detail",  "grundpreis_menge",   "grundpreis_einheit",
    "lose_ware",        "lieferzeit",         "Sichtbar"};

enum PriceColumn
{
    // The enumerators index PriceColumnNames in the same way.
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
    // Only the text columns are mapped here; bindProduct handles the number and flag columns
    // before it reaches this.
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

// The names come in the order of `columns`, which is also the order bindProduct and bindPrice bind
// values, so placeholders and values line up.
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
    // For {RProduktId, RBestellNr, RBetrag} this gives "insert into preis
    // (Produkt_Id,BestellNr,Betrag) values (?,?,?)".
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
    // The id placeholder comes last, so the caller binds the id at the index that the column
    // binding returns.
    return QStringLiteral("update %1 set %2 where id=?").arg(QLatin1String(table), list.join(u','));
}

/// TextToFloat for the forms price lists nearly always hold ("12", "12,5", "12.5", "1.234,50"), read
/// without its general conversion; everything else goes to TextToFloat. Up to 15 digits the quotient of
/// two exact doubles is rounded once, so both give the same number.
double ImportNumber(const QString& text)
{
    // Indexed by the count of decimals, which can be at most 15 because longer numbers are handed
    // to TextToFloat.
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool dot = false;
    bool comma = false;
    bool separatorLast = false;
    // For "1.234,50": the point sets `dot`, "234" counts 3 decimals, the comma resets them to 0,
    // "50" counts 2, giving 123450 / 100 = 1234.5. Without a comma, "1.234" reads as 1.234.
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            // Up to 15 digits, the mantissa stays below 2^53, where every integer is an exact
            // double.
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
    // A text without digits, or one ending in a separator such as "12,", is left to TextToFloat.
    if (digits == 0 || separatorLast)
        return TextToFloat(text);
    // "12,5" gives 125 / 10 = 12.5.
    return static_cast<double>(mantissa) / Powers[decimals];
}

/// A yes/no column as spreadsheets and shop systems write it: "1", "ja", "x", "wahr", "true", "yes" (any
/// case) are yes, anything else no.
bool ImportFlag(const QString& text)
{
    // The text is trimmed and lower-cased first; an empty text is no.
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
        // The old value is kept for the destructor. In SQLite a negative cache_size is a size in
        // KiB, so -65536 asks for about 64 MiB.
        m_previous = QueryValue(db, QStringLiteral("PRAGMA cache_size"));
        RunStatement(db, QStringLiteral("PRAGMA cache_size=-65536"));
    }
    ~LargerPageCache()
    {
        // Nothing is restored when the first query gave no value; the restore runs through a plain
        // QSqlQuery whose result is not checked.
        if (m_previous.isValid())
            QSqlQuery(m_db).exec(QStringLiteral("PRAGMA cache_size=%1").arg(m_previous.toLongLong()));
    }
    // Copying is ruled out so that the old size is restored exactly once.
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

/// The node a category path leads to as far as the tree has it, and how many names of the path that took;
/// nullptr when the tree has no node to start from. A path starts at a fixed node it names first (a child of
/// the root, or the pool) and below "Kategorien" otherwise.
std::pair<CategoryNode*, qsizetype> FindCategoryPath(const CategoryTree& tree, const QStringList& names)
{
    // A node matches when its trimmed text equals the name exactly, or when its plain text matches
    // ignoring case.
    const auto named = [](const CategoryNode* node, const QString& name) {
        return node->text.trimmed() == name ||
               PlainNodeText(node->text).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    };
    // The candidates for the first name are the root's children, then every top-level node after
    // the first.
    QList<CategoryNode*> starts;
    if (const CategoryNode* root = tree.root())
        for (const auto& child : root->children)
            starts << child.get();
    for (int i = 1; i < tree.topLevelCount(); ++i)
        starts << tree.topLevelNode(i);
    // When the first name matches no candidate, the path is read below the categories node with
    // `used` still 0. So "Tee > Grün" looks for "Tee" among the categories node's children.
    CategoryNode* node = tree.categoriesNode();
    qsizetype used = 0;
    for (CategoryNode* start : starts) {
        if (named(start, names.first())) {
            node = start;
            used = 1;
            break;
        }
    }
    // Null only when nothing matched and the tree has no categories node.
    if (!node)
        return {nullptr, 0};
    // Walks down while a child matches the next name and stops at the first missing one. For
    // "Kategorien > Tee > Neu" with "Tee" present, it returns "Tee" with 2 names used, and "Neu"
    // is left for the caller to create.
    for (; used < names.size(); ++used) {
        const auto child =
            std::find_if(node->children.cbegin(), node->children.cend(),
                         [&](const auto& candidate) { return named(candidate.get(), names.at(used)); });
        if (child == node->children.cend())
            break;
        node = child->get();
    }
    return {node, used};
}

using Field = ImportFieldIndex;

/// The work on one shop: what the shop holds, kept in memory for the whole run, the statements prepared
/// once for every row, and the rules of one row.
class ProductImporter
{
public:
    // Each known field takes the file column of the first checked list entry naming it, and later
    // entries for the same field are ignored. m_column must be filled before prepareStatements,
    // which chooses columns through written().
    ProductImporter(const ImportPreview& preview, const ImportSettings& settings, const ImportTarget& target,
                    PictureJournal& pictures, QStringList& notices, QList<CategoryNode*>& createdCategories)
        : m_preview(preview), m_settings(settings), m_target(target), m_db(target.session.database()),
          m_pictures(pictures), m_notices(notices), m_createdCategories(createdCategories),
          m_today(QDate::currentDate().toString(Qt::ISODate))
    {
        // -1 marks a field the file does not give.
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
    // How many new products are queued before flush writes them, and the most rows one multi-row
    // insert of prices or properties takes.
    static constexpr size_t BatchSize = 50;

    struct PendingPrice
    {
        PriceRow row;
        QList<PropertyRow> properties;
    };
    struct PendingProduct
    {
        ProductRecord record;
        std::vector<PendingPrice> prices;
        QList<int> categories; ///< from the categories column
    };
    /// The product of the last line that began one: the lines after it with its article number add price
    /// rows and properties to it.
    struct CurrentProduct
    {
        QString articleNumber;
        // False when the product is in the shop and overwrite is off; its following lines are then
        // only checked, not written.
        bool writes = false;
        int productId = 0;            ///< 0 while the product waits in m_pending
        qsizetype pending = -1;       ///< its index in m_pending while it waits
        QSet<QString> orderNumbers;   ///< of its lines in this run
        QHash<QString, int> priceIds; ///< of its stored price rows written in this run
        QString unit; ///< the base price unit of its first line, for the contents of its further rows
    };
    // id 0 means the article number is not in the shop; -1 means a new product of this run still
    // waiting for its id.
    struct KnownProduct
    {
        int id = 0;
        bool handled = false; ///< already a row of this run
    };

    // True when the file has a column for the field.
    bool available(Field field) const { return m_column[field] >= 0; }
    // With clearsMissing, every field is written, and one the file lacks is written empty because
    // value() gives an empty text for it.
    bool written(Field field) const { return available(field) || m_settings.clearsMissing(); }
    // Gives an empty text both for a field without a column and for a row too short to reach its
    // column.
    const QString& value(const CsvRecord& row, Field field) const
    {
        static const QString none;
        const int column = m_column[field];
        return column < 0 || column >= row.fields.size() ? none : row.fields.at(column);
    }
    // Messages use the caption of the user's own list entry for the field, matched by name
    // ignoring case, and fall back to the field name.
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
    int writePrice(int productId, const PendingPrice& price);
    void writeProperty(int productId, int priceId, const PropertyRow& property);
    void continueProduct(const CsvRecord& row, const QString& orderNumber, ImportStatistics& counts);
    /// The checks of the line's price row, throwing RowError; `unit` is its product's base price unit.
    void checkPrice(const CsvRecord& row, const QString& orderNumber, int productId,
                    const QString& unit) const;
    PriceRow priceOf(const CsvRecord& row, const QString& orderNumber) const;
    /// The line's property, or nullopt when it names none; throws RowError when its price row is not written.
    std::optional<PropertyRow> propertyOf(const CsvRecord& row, bool priceWritten) const;
    /// The ids of the categories the line names, with every path checked; creates none.
    QList<QStringList> categoryPaths(const CsvRecord& row);
    int categoryId(const QStringList& path);
    void link(int categoryId, int productId);
    QString duplicateText(const QString& articleNumber) const
    {
        return QStringLiteral("%1 '%2' ist in Importdatei doppelt eingetragen!")
            .arg(caption(FArtikelNr), articleNumber);
    }
    SqliteStatement& batchStatement(std::map<int, std::unique_ptr<SqliteStatement>>& cache, const char* table,
                                    const QString& columns, int placeholders, int rows);
    QString picture(const CsvRecord& row, Field field);

    const ImportPreview& m_preview;
    const ImportSettings& m_settings;
    const ImportTarget& m_target;
    // A copy of the session's database handle, used for every statement of the run.
    const QSqlDatabase m_db;
    PictureJournal& m_pictures;
    QStringList& m_notices;
    /// Categories the run added to the tree, in the order they were added.
    QList<CategoryNode*>& m_createdCategories;
    // Taken once, so every product inserted or updated in the run gets the same Datum.
    const QString m_today;
    std::array<int, ImportFieldCount> m_column;

    QHash<QString, KnownProduct> m_products; // by ArtikelNr
    QHash<QString, int> m_orderOwners;       // BestellNr -> product id, -1 when several products share it
    // Pairs of rate value and ust id; rateId appends the rates it inserts, so later rows reuse
    // them.
    QList<std::pair<double, int>> m_rates;

    // Chosen once by prepareStatements; each list is also the bind order of the statement built
    // from it.
    QList<int> m_insertColumns;
    QList<int> m_updateColumns;
    QList<int> m_priceColumns;
    // New products waiting for flush; continueProduct reaches the current one through
    // CurrentProduct::pending.
    std::vector<PendingProduct> m_pending;
    // Multi-row inserts cached by row count, since the last batch usually holds fewer rows.
    std::map<int, std::unique_ptr<SqliteStatement>> m_productBatches;
    std::map<int, std::unique_ptr<SqliteStatement>> m_priceBatches;
    std::map<int, std::unique_ptr<SqliteStatement>> m_linkBatches;
    std::unique_ptr<SqliteStatement> m_updateProduct;
    std::unique_ptr<SqliteStatement> m_findPrice;
    std::unique_ptr<SqliteStatement> m_insertPrice;
    std::unique_ptr<SqliteStatement> m_updatePrice;
    std::unique_ptr<SqliteStatement> m_deletePrices;
    std::unique_ptr<SqliteStatement> m_deleteProperties;
    std::unique_ptr<SqliteStatement> m_insertProperty;
    std::unique_ptr<SqliteStatement> m_insertRate;
    std::unique_ptr<SqliteStatement> m_link;
    std::unique_ptr<SqliteStatement> m_deletePriceProperties;
    std::map<int, std::unique_ptr<SqliteStatement>> m_propertyBatches;
    std::unique_ptr<SqliteStatement> m_nextCategoryId;
    std::unique_ptr<SqliteStatement> m_readCategoryId;

    CurrentProduct m_current;
    QString m_lastFirstLine; ///< article number of the last line that tried to begin a product
};

void ProductImporter::loadShop()
{
    // One pass over each table instead of look-ups per row: the import holds the shop's write lock, so
    // nothing else changes it meanwhile.
    QSqlQuery products = RunStatement(m_db, QStringLiteral("select id, ArtikelNr from produkt"));
    // If two stored products share an article number, QHash::insert keeps the last one read.
    while (products.next())
        m_products.insert(products.value(1).toString(), {products.value(0).toInt(), false});
    QSqlQuery orders = RunStatement(m_db, QStringLiteral("select BestellNr, Produkt_Id from preis"));
    while (orders.next()) {
        const QString number = orders.value(0).toString();
        const int owner = orders.value(1).toInt();
        const auto known = m_orderOwners.constFind(number);
        // An order number stored for product 5 and then product 7 ends as -1, which checkPrice
        // refuses for every product.
        m_orderOwners.insert(number, known == m_orderOwners.cend() || *known == owner ? owner : -1);
    }
    // Room for one new entry per preview row, the most a run can add.
    m_products.reserve(m_products.size() + m_preview.rows.size());
    m_orderOwners.reserve(m_orderOwners.size() + m_preview.rows.size());
    // Ordered by id, so rateId returns the lowest id among equal rates.
    QSqlQuery rates = RunStatement(m_db, QStringLiteral("select id, Wert from ust order by id"));
    while (rates.next())
        m_rates.append({rates.value(1).toDouble(), rates.value(0).toInt()});
}

void ProductImporter::prepareStatements()
{
    // Article number and name are always written, as importRow refuses a file without a name
    // column.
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
                                                     {PLieferzeit, FLieferzeit},
                                                     {PSichtbar, FSichtbar}};
    // Each optional column is written when written() says so, on insert and update alike.
    for (const auto& [column, field] : texts) {
        if (written(field)) {
            m_insertColumns << column;
            m_updateColumns << column;
        }
    }
    // Inserts always set rate, date and Sichtbar_Detail. Updates keep a stored rate unless the
    // rate is written, always refresh Datum, and never touch Sichtbar_Detail.
    m_insertColumns << PUmsatzsteuerId << PDatum << PSichtbarDetail;
    if (written(FMwst))
        m_updateColumns << PUmsatzsteuerId;
    m_updateColumns << PDatum;

    // Product id, order number and main amount are always written for a price row.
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

    // Each statement is prepared once and only rebound for each row.
    const auto prepare = [this](const QString& sql) { return std::make_unique<SqliteStatement>(m_db, sql); };
    m_updateProduct = prepare(UpdateSql("produkt", m_updateColumns, ProductColumnNames));
    m_findPrice = prepare(QStringLiteral("select id from preis where Produkt_Id=? and BestellNr=?"));
    m_insertPrice = prepare(InsertSql("preis", m_priceColumns, PriceColumnNames));
    m_updatePrice = prepare(UpdateSql("preis", m_priceColumns, PriceColumnNames));
    m_deletePrices = prepare(QStringLiteral("delete from preis where Produkt_Id=?"));
    m_deleteProperties = prepare(QStringLiteral("delete from eigenschaft where Produkt_Id=?"));
    m_insertRate = prepare(QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values (?,?,0)"));
    // "or ignore" makes linking a product to a category it already has a no-op.
    m_link =
        prepare(QStringLiteral("insert or ignore into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"));
    m_deletePriceProperties = prepare(QStringLiteral("delete from eigenschaft where Preis_Id=?"));
    m_insertProperty = prepare(QStringLiteral(
        "insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) values (?,?,?,?)"));
    // Category ids come from the one-row indexer table: increment first, then read the new value.
    m_nextCategoryId = prepare(QStringLiteral("update indexer set id=id+1"));
    m_readCategoryId = prepare(QStringLiteral("select id from indexer"));
}

int ProductImporter::rateId(double rate)
{
    // Rates within 1e-9 count as equal, so a rate read as 19.000000000001 finds the stored 19.
    for (const auto& [known, id] : m_rates)
        if (std::abs(known - rate) < 1e-9)
            return id;
    // A rate the shop lacks is added, labelled with FormatAmount of the rate followed by " %".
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
    // A blank picture name is kept as it is.
    if (stored.trimmed().isEmpty())
        return stored;
    const PictureLookup lookup = LookUpPicture(m_target.session, stored);
    // A file outside the picture folders goes on to the check below, which says why it is refused.
    QString path = lookup.path.isEmpty() ? lookup.outside : lookup.path;
    if (path.isEmpty()) {
        // A picture that cannot be found is only noted; the row keeps the text as given.
        m_notices << QStringLiteral("Zeile %1: Abbildung '%2' nicht gefunden.").arg(row.line).arg(stored);
        return stored;
    }
    // A file named in someone else's list must not reach the shop, and with it the web, unless it was put
    // into the workspace on purpose.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString workspace = QFileInfo(m_target.workspaceFolder).canonicalFilePath();
    // Canonical paths resolve links and "..". The added '/' keeps a sibling folder whose name
    // starts with the workspace's name from passing, and an empty workspace path refuses every
    // picture.
    if (workspace.isEmpty() || !real.startsWith(workspace + u'/'))
        throw RowError(QStringLiteral("Abbildung '%1' liegt außerhalb des Arbeitsbereichs!\r\r"
                                      "Hinweis:\rLegen Sie die Bilder in den Ordner %2.")
                           .arg(stored, QDir::toNativeSeparators(ImageImportFolder())));
    if (m_settings.copyPictures) {
        const QString copy = m_target.session.shop().imagesFolder() + u'/' + QFileInfo(path).fileName();
        // The copy goes to the shop's images folder under the same file name, unless that file
        // already is the source. Through the journal, it is taken back if a later check of this
        // row fails.
        if (QFileInfo(copy).canonicalFilePath() != real) {
            try {
                m_pictures.copy(path, copy);
            } catch (const VelmoraError& error) {
                // A failed copy ends only this row, not the run.
                throw RowError(error.message());
            }
        }
        path = copy;
    }
    const QString relative = MakeRelativeImageName(m_target.session, path, false);
    // The stored name is kept when no relative name can be formed.
    return relative.isEmpty() ? stored : relative;
}

void ProductImporter::importRow(const CsvRecord& row, ImportStatistics& counts)
{
    // Every row must have the width of the first preview row.
    if (row.fields.size() != m_preview.width)
        throw RowError(QStringLiteral("Der Datensatz in Zeile %1 hat %2 statt %3 Datenfelder!")
                           .arg(row.line)
                           .arg(row.fields.size())
                           .arg(m_preview.width));
    QString articleNumber = value(row, FArtikelNr).trimmed();
    const QString orderNumber = value(row, FBestellNr).trimmed();
    // A row needs an article or an order number; an order number alone is then used as the article
    // number.
    if (articleNumber.isEmpty() && orderNumber.isEmpty())
        throw RowError(QStringLiteral("Erwartetes Datenfeld '%1' nicht gefunden!")
                           .arg(caption(FArtikelNr) + QStringLiteral(" / ") + caption(FBestellNr)));
    // Without a name column, every row is refused.
    if (!available(FProduktbezeichnung))
        throw RowError(
            QStringLiteral("Erwartetes Datenfeld '%1' nicht gefunden!").arg(caption(FProduktbezeichnung)));
    const QString priceText = value(row, FBetrag).trimmed();
    const QString rateText = value(row, FMwst).trimmed();
    if (articleNumber.isEmpty())
        articleNumber = orderNumber;
    // One look-up per row; an entry made for a row that fails reads as "not in the shop".
    KnownProduct& known = m_products[articleNumber];
    // An already handled number continues the current product. For rows A, A, B, A, the second A
    // continues A, while the last A is refused as a duplicate, because B began in between.
    if (known.handled) {
        if (articleNumber != m_current.articleNumber)
            throw RowError(duplicateText(articleNumber));
        continueProduct(row, orderNumber, counts);
        return;
    }
    // The lines after a refused first line would otherwise make a product of what is left of it.
    if (articleNumber == m_lastFirstLine)
        throw RowError(QStringLiteral("Zeile %1: Die erste Zeile von %2 '%3' wurde nicht importiert, diese "
                                      "gehört zu ihr.")
                           .arg(row.line)
                           .arg(caption(FArtikelNr), articleNumber));
    // Set before any check, so the lines after a refused first line are refused too.
    m_lastFirstLine = articleNumber;
    // no later line continues a product once another one began, even if that one is refused
    m_current = CurrentProduct();
    // m_current has just been reset, so no pending index refers into m_pending when flush clears
    // it.
    if (m_pending.size() >= BatchSize)
        flush();
    int productId = known.id;
    const bool exists = productId != 0;
    // An existing product is changed only with overwrite; a new one is always written.
    const bool writes = m_settings.overwrite || !exists;
    // The price row's order number falls back to the article number.
    const QString priceOrderNumber = orderNumber.isEmpty() ? articleNumber : orderNumber;
    // A price row is written only when the line gives an amount and the amount column is written.
    const bool writesPrice = writes && !priceText.isEmpty() && written(FBetrag);
    // The base price content: a number above 0 with one of the known units, or nothing at all.
    const QString contentText = value(row, FGrundpreisMenge).trimmed();
    const QString unit = value(row, FGrundpreisEinheit).trimmed().toLower();
    // An empty content gives 0, meaning no base price.
    const qint64 content = contentText.isEmpty() ? 0 : MilliFromQuantity(ImportNumber(contentText));
    // A content that reads as 0 or less, such as "0", is refused rather than dropped.
    if (writes && !(content > 0) && !contentText.isEmpty())
        throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist keine Zahl größer als 0!")
                           .arg(row.line)
                           .arg(caption(FGrundpreisMenge), contentText));
    // A unit is required only together with a content.
    if (writes && content > 0 && !IsBasePriceUnit(unit))
        throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist unbekannt (g, kg, ml, l, m, m² oder m³)!")
                           .arg(row.line)
                           .arg(caption(FGrundpreisEinheit), unit));
    // Price checks run only when this line writes a price row.
    if (writesPrice)
        checkPrice(row, priceOrderNumber, productId, unit);
    if (writes) {
        // Every written field is checked for length; the article and order numbers are checked
        // even when not written.
        for (int field = 0; field < ImportFieldCount; ++field) {
            const auto f = static_cast<Field>(field);
            // the numbers name the row whether or not they are written
            if (!written(f) && f != FArtikelNr && f != FBestellNr)
                continue;
            if (const auto problem =
                    LengthProblem(caption(f), value(row, f), IsLongTextField(ImportFieldNames().at(field))))
                throw RowError(QStringLiteral("Zeile %1: %2").arg(row.line).arg(*problem));
        }
    }
    // propertyOf refuses a property named on a line that writes no price row.
    const std::optional<PropertyRow> property = writes ? propertyOf(row, writesPrice) : std::nullopt;
    // Paths are only checked here; missing categories are created further down, after every check
    // of the row has passed.
    const QList<QStringList> paths = writes ? categoryPaths(row) : QList<QStringList>();
    PendingProduct product;
    // Pictures come last among the checks, as copying changes files. The journal mark taken by
    // ImportProducts undoes the first picture if the detail picture is refused.
    if (writes && written(FAbbildung))
        product.record.Abbildung = picture(row, FAbbildung);
    if (writes && written(FAbbildungDetail))
        product.record.Abbildung_Detail = picture(row, FAbbildungDetail);

    // From here on the row is sound; only the database can still fail.
    m_current.articleNumber = articleNumber;
    m_current.writes = writes;
    // Recorded even when nothing is written, so following lines can tell a repeated order number.
    m_current.orderNumbers.insert(priceOrderNumber);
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
        // the unit counts for the contents of price rows on this line and the ones after it
        m_current.unit = BasePriceUnit(unit);
        const bool rowHasContent = writesPrice && !value(row, FPreisGrundpreisMenge).trimmed().isEmpty();
        // The unit is stored only when the product or this line's price row has a content.
        record.grundpreis_einheit = content > 0 || rowHasContent ? m_current.unit : QString();
        record.lose_ware = ImportFlag(value(row, FLoseWare));
        record.lieferzeit = value(row, FLieferzeit).trimmed();
        record.grundpreis_menge_milli = content;
        const QString shown = value(row, FSichtbar).trimmed();
        // An empty column means visible: "" gives true, "nein" gives false.
        record.Sichtbar = shown.isEmpty() || ImportFlag(shown);
        // Rate id 0 means the product has no rate.
        record.Umsatzsteuer_Id = !rateText.isEmpty() && written(FMwst) ? rateId(ImportNumber(rateText)) : 0;
        const auto filled = [&](Field field) { return written(field) && !value(row, field).isEmpty(); };
        // Sichtbar_Detail is set when any written detail field of the line has text.
        record.Sichtbar_Detail = filled(FAbbildungDetail) || filled(FDetailbeschreibung) ||
                                 filled(FBesonderheiten) || filled(FAnhang);
        if (writesPrice) {
            product.prices.push_back({priceOf(row, priceOrderNumber), {}});
            if (property)
                product.prices.back().properties << *property;
        }
        for (const QStringList& path : paths)
            product.categories << categoryId(path);
        ++counts.imported;
        if (!exists) {
            // New products go in batches; their ids are known only then, and nothing of this run needs
            // them before, as a second row with the same numbers is refused anyway.
            if (writesPrice)
                m_orderOwners.insert(priceOrderNumber, -1);
            // -1 stands until flush assigns the id; `handled` turns later lines with this number
            // into continuations or duplicates.
            known = {-1, true};
            // Counted now; the link itself is made in flush.
            if (m_target.categoryId != 0)
                ++counts.linked;
            // Lets continueProduct reach the queued product.
            m_current.pending = static_cast<qsizetype>(m_pending.size());
            m_pending.push_back(std::move(product));
            return;
        }
        m_current.productId = productId;
        // An existing product is updated at once, including its price rows, properties and
        // category links.
        updateProduct(productId, product);
    }
    // Also reached for an existing product that is not written. It still counts as handled and is
    // still linked to the target category.
    known = {productId, true};
    m_current.productId = productId;
    if (m_target.categoryId != 0) {
        link(m_target.categoryId, productId);
        ++counts.linked;
    }
}

void ProductImporter::continueProduct(const CsvRecord& row, const QString& orderNumber,
                                      ImportStatistics& counts)
{
    const QString& articleNumber = m_current.articleNumber;
    const QString priceOrderNumber = orderNumber.isEmpty() ? articleNumber : orderNumber;
    // A line repeating an order number already seen for this product can only add a property.
    const bool seen = m_current.orderNumbers.contains(priceOrderNumber);
    const bool newPrice = !seen && written(FBetrag) && !value(row, FBetrag).trimmed().isEmpty();
    const bool namesProperty =
        available(FEigenschaftBezeichnung) && !value(row, FEigenschaftBezeichnung).trimmed().isEmpty();
    // A line that adds neither a price row nor a property is the product given a second time.
    if (!newPrice && !namesProperty)
        throw RowError(duplicateText(articleNumber));
    // For a product that is not written, the line is only recorded and not counted as imported.
    if (!m_current.writes) {
        m_current.orderNumbers.insert(priceOrderNumber);
        return;
    }
    // For a queued product, productId is 0, so any owner other than unknown refuses the number.
    if (newPrice)
        checkPrice(row, priceOrderNumber, m_current.productId, m_current.unit);
    // Only the fields a following line writes are checked for length.
    for (const Field f : {FBestellNr, FGtin, FEigenschaftBezeichnung, FEigenschaftOptionen}) {
        if (const auto problem =
                LengthProblem(caption(f), value(row, f), IsLongTextField(ImportFieldNames().at(f))))
            throw RowError(QStringLiteral("Zeile %1: %2").arg(row.line).arg(*problem));
    }
    // Valid until the next first line, since m_pending changes only then.
    PendingProduct* pending = m_current.pending >= 0 ? &m_pending[m_current.pending] : nullptr;
    // Finds the queued price row with the line's order number; called only when `pending` is set.
    const auto pendingPrice = [&]() -> PendingPrice* {
        for (PendingPrice& price : pending->prices)
            if (price.row.BestellNr == priceOrderNumber)
                return &price;
        return nullptr;
    };
    // A property needs a price row that this run writes: new on this line, queued, or written
    // earlier in the run. A stored row the file does not give again does not count.
    const bool priceWritten =
        newPrice || (pending ? pendingPrice() != nullptr : m_current.priceIds.contains(priceOrderNumber));
    const std::optional<PropertyRow> property = propertyOf(row, priceWritten);

    // From here on the row is sound.
    m_current.orderNumbers.insert(priceOrderNumber);
    if (newPrice) {
        PendingPrice price{priceOf(row, priceOrderNumber), {}};
        if (property)
            price.properties << *property;
        if (price.row.grundpreis_menge_milli > 0) {
            // the product's unit was kept only for a content; now a row of it has one
            if (pending)
                pending->record.grundpreis_einheit = m_current.unit;
            else
                RunStatement(m_db, QStringLiteral("update produkt set grundpreis_einheit=? where id=?"),
                             {m_current.unit, m_current.productId});
        }
        if (pending) {
            // Marked -1 for the same reason as on the product's first line.
            m_orderOwners.insert(priceOrderNumber, -1);
            pending->prices.push_back(std::move(price));
        } else {
            // Kept, so later property lines of this order number find the row's id.
            m_current.priceIds.insert(priceOrderNumber, writePrice(m_current.productId, price));
        }
    } else if (property) {
        // priceWritten above ensures that the queued row exists here.
        if (pending)
            pendingPrice()->properties << *property;
        else
            writeProperty(m_current.productId, m_current.priceIds.value(priceOrderNumber), *property);
    }
    // Each following line that writes counts as one imported row.
    ++counts.imported;
}

void ProductImporter::checkPrice(const CsvRecord& row, const QString& orderNumber, int productId,
                                 const QString& unit) const
{
    // An order number names one price row in the cart, across all products.
    if (const int owner = m_orderOwners.value(orderNumber, 0); owner != 0 && owner != productId)
        throw RowError(QStringLiteral("Produkt mit BestellNr.: '%1' existiert bereits!").arg(orderNumber));
    const QString rowContentText = value(row, FPreisGrundpreisMenge).trimmed();
    // A content of the price row is read in the product's unit, so the unit must be known.
    if (!rowContentText.isEmpty()) {
        if (!(MilliFromQuantity(ImportNumber(rowContentText)) > 0))
            throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist keine Zahl größer als 0!")
                               .arg(row.line)
                               .arg(caption(FPreisGrundpreisMenge), rowContentText));
        // the price row's content is given in the product's unit
        if (!IsBasePriceUnit(unit))
            throw RowError(QStringLiteral("Zeile %1: %2 '%3' ist unbekannt (g, kg, ml, l, m, m² oder m³)!")
                               .arg(row.line)
                               .arg(caption(FGrundpreisEinheit), unit));
    }
    if (const auto problem = GtinProblem(value(row, FGtin).trimmed(), caption(FGtin)))
        throw RowError(QStringLiteral("Zeile %1: %2").arg(row.line).arg(*problem));
    // Each given amount is checked; empty tiers are skipped.
    for (const Field f : {FBetrag, FBetrag2, FBetrag3}) {
        const QString text = value(row, f).trimmed();
        if (text.isEmpty())
            continue;
        if (const auto problem = PriceProblem(ImportNumber(text)))
            throw RowError(QStringLiteral("Zeile %1: %2: %3").arg(row.line).arg(caption(f), *problem));
    }
}

PriceRow ProductImporter::priceOf(const CsvRecord& row, const QString& orderNumber) const
{
    PriceRow price;
    price.BestellNr = orderNumber;
    price.BetragCents = CentsFromAmount(ImportNumber(value(row, FBetrag).trimmed()));
    price.Betrag2Cents = CentsFromAmount(ImportNumber(value(row, FBetrag2).trimmed()));
    price.Betrag3Cents = CentsFromAmount(ImportNumber(value(row, FBetrag3).trimmed()));
    // A count that is not a number gives 0 through QString::toInt.
    price.Anzahl2 = value(row, FAnzahl2).trimmed().toInt();
    price.Anzahl3 = value(row, FAnzahl3).trimmed().toInt();
    const QString content = value(row, FPreisGrundpreisMenge).trimmed();
    price.grundpreis_menge_milli = content.isEmpty() ? 0 : MilliFromQuantity(ImportNumber(content));
    price.gtin = value(row, FGtin).trimmed();
    return price;
}

std::optional<PropertyRow> ProductImporter::propertyOf(const CsvRecord& row, bool priceWritten) const
{
    const QString name = value(row, FEigenschaftBezeichnung).trimmed();
    // The name is taken only when the file has a property name column.
    if (name.isEmpty() || !available(FEigenschaftBezeichnung))
        return std::nullopt;
    // as in the product editor, a property belongs to a price row
    if (!priceWritten)
        throw RowError(
            QStringLiteral("Zeile %1: %2 '%3' braucht einen Preis der Zeile oder einer Zeile davor "
                           "mit derselben %4!")
                .arg(row.line)
                .arg(caption(FEigenschaftBezeichnung), name, caption(FBestellNr)));
    PropertyRow property;
    property.Bezeichnung = name;
    // Options are taken untrimmed, as given.
    property.Optionen = value(row, FEigenschaftOptionen);
    return property;
}

QList<QStringList> ProductImporter::categoryPaths(const CsvRecord& row)
{
    QList<QStringList> paths;
    // Without a categories column, a row links to no category of its own.
    if (!available(FKategorien))
        return paths;
    const CategoryTree& tree = m_target.session.tree();
    // Each line of the cell is one path. Blank parts between separators are dropped, and lines
    // with no name are skipped.
    for (const QString& line : SplitLines(value(row, FKategorien))) {
        QStringList names;
        for (const QString& part : line.split(QLatin1String(CategoryPathSeparator))) {
            if (const QString name = part.trimmed(); !name.isEmpty())
                names << name;
        }
        if (names.isEmpty())
            continue;
        const auto [node, rest] = FindCategoryPath(tree, names);
        if (!node)
            throw RowError(QStringLiteral("Zeile %1: %2 '%3': Der Kategoriebaum des Shops ist leer!")
                               .arg(row.line)
                               .arg(caption(FKategorien), line));
        // Every name still to be created is checked here, so a path is refused before any category
        // is made.
        if (rest < names.size()) {
            // what is missing is made below the node found, as the category editor would make it
            if (!tree.canAddSubCategory(node))
                throw RowError(
                    QStringLiteral("Zeile %1: %2 '%3': Unter '%4' können keine Kategorien angelegt "
                                   "werden!")
                        .arg(row.line)
                        .arg(caption(FKategorien), line, PlainNodeText(node->text)));
            for (qsizetype i = rest; i < names.size(); ++i) {
                const QString& name = names.at(i);
                std::optional<QString> problem = TextProblem(name, QStringLiteral("Kategoriename"));
                // A new category may not take the name of a fixed node of the tree.
                if (!problem && tree.isFixedNodeName(name))
                    problem =
                        QStringLiteral("Kategoriename unzulässig!\n\n'%1' ist der Name eines festen Knotens "
                                       "des Kategoriebaums.")
                            .arg(name);
                if (!problem && name.size() > MaxCategoryNameLength)
                    problem = QStringLiteral("Der Kategoriename '%1' ist länger als %2 Zeichen.")
                                  .arg(name)
                                  .arg(MaxCategoryNameLength);
                if (problem)
                    throw RowError(QStringLiteral("Zeile %1: %2").arg(row.line).arg(*problem));
            }
        }
        paths << names;
    }
    return paths;
}

int ProductImporter::categoryId(const QStringList& path)
{
    CategoryTree& tree = m_target.session.tree();
    // The path is looked up again because earlier rows, or earlier paths of this row, may have
    // created part of it. For "Tee > Neu > Fein" with only "Tee" present, this creates "Neu" and
    // then "Fein" below it, and returns the id of "Fein".
    auto [node, rest] = FindCategoryPath(tree, path);
    for (qsizetype i = rest; i < path.size(); ++i) {
        m_nextCategoryId->execute();
        // A missing indexer row is a database fault and ends the whole import.
        if (!m_readCategoryId->next())
            throw VelmoraError(QStringLiteral("Die Tabelle indexer ist leer."));
        const int id = static_cast<int>(m_readCategoryId->integerColumn(0));
        // Reset so that the next created category can read the counter again.
        m_readCategoryId->reset();
        node = tree.addCategory(node, path.at(i), id);
        // Recorded so that ImportProducts can remove the node if the run is taken back.
        m_createdCategories << node;
    }
    return node->id().toInt();
}

void ProductImporter::link(int categoryId, int productId)
{
    m_link->bind(1, categoryId);
    m_link->bind(2, productId);
    m_link->execute();
}

int ProductImporter::bindProduct(SqliteStatement& statement, int parameter, const QList<int>& columns,
                                 const PendingProduct& product)
{
    const ProductRecord& r = product.record;
    // Binds in the order of `columns` and returns the next free index, so several rows can share
    // one statement: with 18 columns, the second row starts at 19.
    for (int column : columns) {
        switch (static_cast<ProductColumn>(column)) {
        case PUmsatzsteuerId:
            statement.bind(parameter++, r.Umsatzsteuer_Id);
            break;
        case PGrundpreisMenge:
            // The quantity is stored in thousandths and converted back for the column.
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
        case PSichtbar:
            statement.bind(parameter++, r.Sichtbar ? 1 : 0);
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
    // Walks m_priceColumns, the list the price statements were built from.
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
    // The id comes after the columns, matching UpdateSql's "where id=?".
    const int parameter = bindProduct(*m_updateProduct, 1, m_updateColumns, product);
    m_updateProduct->bind(parameter, productId);
    m_updateProduct->execute();

    // When clearing, all stored price rows and properties of the product go first, so only the
    // file's rows remain.
    if (m_settings.clearsMissing()) {
        m_deletePrices->bind(1, productId);
        m_deletePrices->execute();
        m_deleteProperties->bind(1, productId);
        m_deleteProperties->execute();
    }
    for (const PendingPrice& price : product.prices)
        m_current.priceIds.insert(price.row.BestellNr, writePrice(productId, price));
    for (const int category : product.categories)
        link(category, productId);
}

// Updates the product's row with this order number if one exists, and inserts a new row otherwise.
int ProductImporter::writePrice(int productId, const PendingPrice& price)
{
    int priceId = 0;
    m_findPrice->bind(1, productId);
    m_findPrice->bind(2, price.row.BestellNr);
    if (m_findPrice->next()) {
        priceId = static_cast<int>(m_findPrice->integerColumn(0));
        m_findPrice->reset();
    }
    SqliteStatement& statement = priceId ? *m_updatePrice : *m_insertPrice;
    const int next = bindPrice(statement, 1, productId, price.row);
    if (priceId)
        statement.bind(next, priceId);
    statement.execute();
    // A new row takes its id from the insert. On an update, when the file writes property names,
    // the row's stored properties are deleted so the file's properties replace them.
    if (!priceId) {
        priceId = static_cast<int>(statement.lastInsertId());
    } else if (written(FEigenschaftBezeichnung)) {
        // the file's properties of the row take the place of the stored ones
        m_deletePriceProperties->bind(1, priceId);
        m_deletePriceProperties->execute();
    }
    for (const PropertyRow& property : price.properties)
        writeProperty(productId, priceId, property);
    // The order number now belongs to this product, so its later lines pass checkPrice.
    m_orderOwners.insert(price.row.BestellNr, productId);
    return priceId;
}

void ProductImporter::writeProperty(int productId, int priceId, const PropertyRow& property)
{
    m_insertProperty->bind(1, productId);
    m_insertProperty->bind(2, priceId);
    m_insertProperty->bind(3, property.Bezeichnung);
    m_insertProperty->bind(4, property.Optionen);
    m_insertProperty->execute();
}

SqliteStatement& ProductImporter::batchStatement(std::map<int, std::unique_ptr<SqliteStatement>>& cache,
                                                 const char* table, const QString& columns, int placeholders,
                                                 int rows)
{
    // One statement per row count. With 3 rows of 2 placeholders, this builds "insert or ignore
    // into zuordnung (Kategorie_Id,Produkt_Id) values (?,?),(?,?),(?,?)".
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
    // All queued products go in one insert, as m_pending never holds more than BatchSize of them.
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
    // For 50 rows with a last id of 1050, the first id is 1001, and row i gets 1001 + i.
    const qint64 firstId = products.lastInsertId() - rows + 1;

    // Price rows and properties go in batches as well; each batch's rows get consecutive ids, so a
    // property finds the id of its row.
    std::vector<std::pair<int, const PendingPrice*>> prices;
    for (int i = 0; i < rows; ++i)
        for (const PendingPrice& price : m_pending[i].prices)
            prices.emplace_back(static_cast<int>(firstId + i), &price);
    std::vector<std::tuple<int, int, const PropertyRow*>> properties;
    for (size_t start = 0; start < prices.size(); start += BatchSize) {
        const int count = static_cast<int>(std::min(BatchSize, prices.size() - start));
        SqliteStatement& statement =
            batchStatement(m_priceBatches, "preis", ColumnList(m_priceColumns, PriceColumnNames),
                           static_cast<int>(m_priceColumns.size()), count);
        parameter = 1;
        for (int i = 0; i < count; ++i)
            parameter =
                bindPrice(statement, parameter, prices[start + i].first, prices[start + i].second->row);
        statement.execute();
        if (statement.changes() != count)
            throw VelmoraError(
                QStringLiteral("Die Preise konnten nicht angelegt werden: %1 von %2 eingetragen.")
                    .arg(statement.changes())
                    .arg(count));
        // The price rows of one batch get consecutive ids in the same way, so each property learns
        // its row's id.
        const qint64 firstPriceId = statement.lastInsertId() - count + 1;
        for (int i = 0; i < count; ++i)
            for (const PropertyRow& property : prices[start + i].second->properties)
                properties.emplace_back(prices[start + i].first, static_cast<int>(firstPriceId + i),
                                        &property);
    }
    // Properties are written in batches of BatchSize.
    for (size_t start = 0; start < properties.size(); start += BatchSize) {
        const int count = static_cast<int>(std::min(BatchSize, properties.size() - start));
        SqliteStatement& statement =
            batchStatement(m_propertyBatches, "eigenschaft",
                           QStringLiteral("Produkt_Id,Preis_Id,Bezeichnung,Optionen"), 4, count);
        parameter = 1;
        for (int i = 0; i < count; ++i) {
            const auto& [productId, priceId, property] = properties[start + i];
            statement.bind(parameter++, productId);
            statement.bind(parameter++, priceId);
            statement.bind(parameter++, property->Bezeichnung);
            statement.bind(parameter++, property->Optionen);
        }
        statement.execute();
    }
    // The categories named in each row are linked one by one.
    for (int i = 0; i < rows; ++i)
        for (const int category : m_pending[i].categories)
            link(category, static_cast<int>(firstId + i));
    // Links to the target category go in one statement; "or ignore" skips a link that already
    // exists.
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
    // Emptied only after every insert succeeded; a failure throws and ends the whole run anyway.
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
    // Shows at most 20 notices. With 25 notices, 20 are shown, followed by "... und 5 weitere".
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
    // An unchecked entry shows "?" as its column title.
    return field.checked ? field.caption : QStringLiteral("?");
}

bool ImportPreview::isLongText(int column) const
{
    return IsLongTextField(fields.at(columns.at(column).field).name);
}

QString ImportPreview::cell(int row, int column) const
{
    // QList::value gives an empty text for a column the row does not reach.
    return rows.at(row).fields.value(columns.at(column).fileColumn);
}

ImportPreview BuildImportPreview(const QList<CsvRecord>& records, const QList<ImportField>& fields,
                                 const ImportSettings& settings)
{
    ImportPreview preview;
    preview.fields = fields;
    // startLine is 1-based; std::max guards against values below 1. Rows whose fields are all
    // whitespace, and rows with no fields, are dropped.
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
    // The width of the first kept row becomes the width every imported row must have.
    preview.width = static_cast<int>(preview.rows.first().fields.size());
    // A single column usually means the separator or quote does not fit the file.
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
    // Settings are checked before the file is read.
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
    // When the user declines, nothing is written and the result keeps only the row count.
    if (!confirmed && !prompter.askYesNo(WarningCaption, ConfirmText(), true))
        return result;
    const bool withLinks = target.categoryId != 0;
    progress.setStep(QStringLiteral("Produkte werden importiert..."));
    progress.setMaximum(statistics.rows);
    progress.setPosition(0);

    // Declared outside the try so that the catch can roll back; its destructor also rolls back
    // anything not committed.
    PictureJournal pictures;
    bool stopped = false;
    QList<CategoryNode*> createdCategories;
    // the tree is a file beside the database: what the run added to it goes when the run is taken back
    const auto removeCreatedCategories = [&] {
        // Newest first, so a child created below a new category is removed before its parent.
        for (auto node = createdCategories.crbegin(); node != createdCategories.crend(); ++node)
            target.session.tree().removeNode(*node);
    };
    try {
        const QSqlDatabase db = target.session.database();
        // Declared before the transaction, so the transaction ends before the cache size is
        // restored.
        const LargerPageCache cache(db);
        Transaction transaction(db);
        // Built inside the try, so a failure while loading the shop or preparing statements ends
        // the run like any database error.
        ProductImporter importer(preview, settings, target, pictures, result.notices, createdCategories);
        for (int index = 0; index < statistics.rows && !stopped; ++index) {
            // Cancelling is checked before each row.
            if (progress.cancelRequested()) {
                stopped = true;
                break;
            }
            const CsvRecord& row = preview.rows.at(index);
            // Marks taken so that a refused row's picture copies and notices can be taken back.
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
                // Going on counts the row as skipped; declining stops the run and discards
                // everything.
                if (prompter.askYesNo(WarningCaption, text, true))
                    ++result.skipped;
                else
                    stopped = true;
            }
            // Progress is updated every 10 rows.
            if ((index + 1) % 10 == 0) {
                progress.setItem(row.fields.value(0));
                progress.setPosition(index + 1);
            }
        }
        if (!stopped) {
            // The queued products are written before the commit; without flush they would be lost.
            importer.flush();
            transaction.commit();
        }
    } catch (const VelmoraError& error) {
        pictures.rollbackTo(0);
        removeCreatedCategories();
        result.outcome = ImportOutcome::Failed;
        // Nothing was stored, so the counts of imported and linked rows are zeroed while the row
        // count stays.
        statistics.imported = statistics.linked = 0;
        prompter.showMessage(MessageKind::Error, MessageCaption(),
                             error.message() +
                                 QStringLiteral("\r\rDer Import wurde nicht ausgeführt, der Shop "
                                                "ist unverändert."));
        return result;
    }
    if (stopped) {
        pictures.rollbackTo(0);
        removeCreatedCategories();
        result.outcome = ImportOutcome::Cancelled;
        statistics.imported = statistics.linked = 0;
        result.notices.clear();
        prompter.showMessage(MessageKind::Warning, WarningCaption,
                             QStringLiteral("Der Import wurde abgebrochen, der Shop ist unverändert."));
        return result;
    }
    // Reached only after the commit, so the copied pictures are kept and their backups deleted.
    pictures.commit();
    // The tree is saved only when categories were added. As the database is already committed, a
    // failed save is only put first among the notices.
    if (QString error; !createdCategories.isEmpty() &&
                       !target.session.tree().SaveTree(target.session.shop().treeFile(), &error))
        result.notices.prepend(error);
    progress.setPosition(statistics.rows);
    result.outcome = ImportOutcome::Completed;
    prompter.showMessage(MessageKind::Information, MessageCaption(),
                         ImportStatisticsText(statistics, withLinks));
    if (!result.notices.isEmpty())
        prompter.showMessage(MessageKind::Warning, WarningCaption, NoticesText(result.notices));
    return result;
}

} // namespace velmora
