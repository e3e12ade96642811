#include "import/productimport.h"

#include "core/error.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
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
#include <memory>

namespace velmora {

namespace {

namespace F = ImportFieldName;

const QString WarningCaption = QStringLiteral("Warnung");

QString SeparatorName(QChar separator)
{
    return separator == u'\t' ? QStringLiteral("Tab") : QString(separator);
}

QSqlQuery Prepare(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw VelmoraError(DatabaseErrorText(query.lastError()));
    return query;
}

void Execute(QSqlQuery& query)
{
    if (!query.exec())
        throw VelmoraError(DatabaseErrorText(query.lastError()));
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
    ProductColumnCount
};
constexpr std::array<const char*, ProductColumnCount> ProductColumnNames = {
    "ArtikelNr",          "Produktbezeichnung", "Untertitel",      "Kurzbeschreibung",
    "Detailbeschreibung", "Besonderheiten",     "Anhang",          "Hersteller",
    "Abbildung",          "Abbildung_Detail",   "Umsatzsteuer_Id", "Datum",
    "Sichtbar_Detail"};

enum PriceColumn
{
    RProduktId,
    RBestellNr,
    RBetrag,
    RBetrag2,
    RBetrag3,
    RAnzahl2,
    RAnzahl3,
    PriceColumnCount
};
constexpr std::array<const char*, PriceColumnCount> PriceColumnNames = {
    "Produkt_Id", "BestellNr", "Betrag", "Betrag2", "Betrag3", "Anzahl2", "Anzahl3"};

template <typename Columns>
QString InsertSql(const char* table, const QList<int>& columns, const Columns& names)
{
    QStringList list;
    for (int column : columns)
        list << QLatin1String(names[column]);
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QLatin1String(table), list.join(u','), QStringList(list.size(), QStringLiteral("?")).join(u','));
}

template <typename Columns>
QString UpdateSql(const char* table, const QList<int>& columns, const Columns& names)
{
    QStringList list;
    for (int column : columns)
        list << QLatin1String(names[column]) + QStringLiteral("=?");
    return QStringLiteral("update %1 set %2 where id=?").arg(QLatin1String(table), list.join(u','));
}

/// The work on one shop: caches of what the shop holds, the statements prepared once for every row, and
/// the rules of one row. A row's changes to the caches take effect only once the row succeeded.
class ProductImporter
{
public:
    ProductImporter(const ImportPreview& preview, const ImportSettings& settings, const ImportTarget& target,
                    PictureJournal& pictures, QStringList& notices)
        : m_preview(preview), m_settings(settings), m_target(target), m_pictures(pictures),
          m_notices(notices), m_today(QDate::currentDate().toString(Qt::ISODate))
    {
        for (const ImportPreview::Column& column : preview.columns) {
            const ImportField& field = preview.fields.at(column.field);
            const QString name = KnownImportFieldName(field.name);
            if (field.checked && !name.isEmpty() && !m_columns.contains(name))
                m_columns.insert(name, column.fileColumn);
        }
        loadShop();
        prepareStatements();
    }

    /// Imports one row; throws VelmoraError with the row's message. Counts go to `counts` only on success.
    void importRow(const CsvRecord& row, ImportStatistics& counts);

private:
    struct RowChanges
    {
        QString articleNumber;
        int productId = 0;
        QString orderNumber;
        QList<std::pair<double, int>> newRates;
        int imported = 0;
        int linked = 0;
    };

    bool available(const char* name) const { return m_columns.contains(QLatin1String(name)); }
    bool written(const char* name) const { return available(name) || m_settings.clearsMissing(); }
    QString value(const CsvRecord& row, const char* name) const
    {
        const int column = m_columns.value(QLatin1String(name), -1);
        return column < 0 ? QString() : row.fields.value(column);
    }
    QString caption(const char* name) const
    {
        for (const ImportField& field : m_preview.fields)
            if (field.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return field.caption;
        return QLatin1String(name);
    }

    void loadShop();
    void prepareStatements();
    int rateId(double rate, RowChanges& changes);
    QString picture(const CsvRecord& row, const char* name);
    void apply(const RowChanges& changes);

    const ImportPreview& m_preview;
    const ImportSettings& m_settings;
    const ImportTarget& m_target;
    PictureJournal& m_pictures;
    QStringList& m_notices;
    const QString m_today;
    QHash<QString, int> m_columns;

    QHash<QString, int> m_productIds;  // ArtikelNr -> id
    QHash<QString, int> m_orderOwners; // BestellNr -> product id, -1 when several products share it
    QList<std::pair<double, int>> m_rates;
    QSet<QString> m_handled;

    QList<int> m_insertColumns;
    QList<int> m_updateColumns;
    QList<int> m_priceColumns;
    QSqlQuery m_insertProduct;
    QSqlQuery m_updateProduct;
    QSqlQuery m_findPrice;
    QSqlQuery m_insertPrice;
    QSqlQuery m_updatePrice;
    QSqlQuery m_deletePrices;
    QSqlQuery m_deleteProperties;
    QSqlQuery m_insertRate;
    QSqlQuery m_link;
};

void ProductImporter::loadShop()
{
    // One pass over each table instead of one look-up per row: the import holds the shop's write lock, so
    // nothing else changes it meanwhile.
    QSqlQuery products = RunStatement(m_target.db, QStringLiteral("select id, ArtikelNr from produkt"));
    while (products.next())
        m_productIds.insert(products.value(1).toString(), products.value(0).toInt());
    QSqlQuery orders = RunStatement(m_target.db, QStringLiteral("select BestellNr, Produkt_Id from preis"));
    while (orders.next()) {
        const QString number = orders.value(0).toString();
        const int owner = orders.value(1).toInt();
        const auto known = m_orderOwners.constFind(number);
        m_orderOwners.insert(number, known == m_orderOwners.cend() || *known == owner ? owner : -1);
    }
    QSqlQuery rates = RunStatement(m_target.db, QStringLiteral("select id, Wert from ust order by id"));
    while (rates.next())
        m_rates.append({rates.value(1).toDouble(), rates.value(0).toInt()});
}

void ProductImporter::prepareStatements()
{
    m_insertColumns = {PArtikelNr, PProduktbezeichnung};
    m_updateColumns = {PArtikelNr, PProduktbezeichnung};
    const std::pair<ProductColumn, const char*> texts[] = {{PUntertitel, F::Untertitel},
                                                           {PKurzbeschreibung, F::Kurzbeschreibung},
                                                           {PDetailbeschreibung, F::Detailbeschreibung},
                                                           {PBesonderheiten, F::Besonderheiten},
                                                           {PAnhang, F::Anhang},
                                                           {PHersteller, F::Hersteller},
                                                           {PAbbildung, F::Abbildung},
                                                           {PAbbildungDetail, F::AbbildungDetail}};
    for (const auto& [column, name] : texts) {
        if (written(name)) {
            m_insertColumns << column;
            m_updateColumns << column;
        }
    }
    m_insertColumns << PUmsatzsteuerId << PDatum << PSichtbarDetail;
    if (written(F::Mwst))
        m_updateColumns << PUmsatzsteuerId;
    m_updateColumns << PDatum;

    m_priceColumns = {RProduktId, RBestellNr, RBetrag};
    const std::pair<PriceColumn, const char*> tiers[] = {
        {RBetrag2, F::Betrag2}, {RBetrag3, F::Betrag3}, {RAnzahl2, F::Anzahl2}, {RAnzahl3, F::Anzahl3}};
    for (const auto& [column, name] : tiers)
        if (written(name))
            m_priceColumns << column;

    const QSqlDatabase& db = m_target.db;
    m_insertProduct = Prepare(db, InsertSql("produkt", m_insertColumns, ProductColumnNames));
    m_updateProduct = Prepare(db, UpdateSql("produkt", m_updateColumns, ProductColumnNames));
    m_findPrice = Prepare(db, QStringLiteral("select id from preis where Produkt_Id=? and BestellNr=?"));
    m_insertPrice = Prepare(db, InsertSql("preis", m_priceColumns, PriceColumnNames));
    m_updatePrice = Prepare(db, UpdateSql("preis", m_priceColumns, PriceColumnNames));
    m_deletePrices = Prepare(db, QStringLiteral("delete from preis where Produkt_Id=?"));
    m_deleteProperties = Prepare(db, QStringLiteral("delete from eigenschaft where Produkt_Id=?"));
    m_insertRate = Prepare(db, QStringLiteral("insert into ust (Bezeichnung, Wert, Spezial) values (?,?,0)"));
    m_link = Prepare(
        db, QStringLiteral("insert or ignore into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"));
}

int ProductImporter::rateId(double rate, RowChanges& changes)
{
    const auto same = [rate](const std::pair<double, int>& known) {
        return std::abs(known.first - rate) < 1e-9;
    };
    for (const auto& known : m_rates)
        if (same(known))
            return known.second;
    for (const auto& known : changes.newRates)
        if (same(known))
            return known.second;
    m_insertRate.bindValue(0, QString(FormatAmount(rate) + QStringLiteral(" %")));
    m_insertRate.bindValue(1, rate);
    Execute(m_insertRate);
    const int id = m_insertRate.lastInsertId().toInt();
    changes.newRates.append({rate, id});
    return id;
}

QString ProductImporter::picture(const CsvRecord& row, const char* name)
{
    const QString stored = value(row, name);
    if (stored.trimmed().isEmpty())
        return stored;
    QString path = ResolveImagePath(stored);
    if (path.isEmpty()) {
        m_notices << QStringLiteral("Zeile %1: Abbildung '%2' nicht gefunden.").arg(row.line).arg(stored);
        return stored;
    }
    // A file named in someone else's list must not reach the shop, and with it the web, unless it was put
    // into the workspace on purpose.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString workspace = QFileInfo(m_target.workspaceFolder).canonicalFilePath();
    if (workspace.isEmpty() || !real.startsWith(workspace + u'/'))
        throw VelmoraError(QStringLiteral("Abbildung '%1' liegt außerhalb des Arbeitsbereichs!\r\r"
                                          "Hinweis:\rLegen Sie die Bilder in den Ordner %2.")
                               .arg(stored, QDir::toNativeSeparators(ImageImportFolder())));
    if (m_settings.copyPictures) {
        const QString copy = m_target.shopFolder + QStringLiteral("/images/") + QFileInfo(path).fileName();
        if (QFileInfo(copy).canonicalFilePath() != real)
            m_pictures.copy(path, copy);
        path = copy;
    }
    const QString relative = MakeRelativeImageName(path, false);
    return relative.isEmpty() ? stored : relative;
}

void ProductImporter::importRow(const CsvRecord& row, ImportStatistics& counts)
{
    if (row.fields.size() != m_preview.width)
        throw VelmoraError(QStringLiteral("Der Datensatz in Zeile %1 hat %2 statt %3 Datenfelder!")
                               .arg(row.line)
                               .arg(row.fields.size())
                               .arg(m_preview.width));
    RowChanges changes;
    QString articleNumber = value(row, F::ArtikelNr).trimmed();
    const QString orderNumber = value(row, F::BestellNr).trimmed();
    if (articleNumber.isEmpty() && orderNumber.isEmpty())
        throw VelmoraError(QStringLiteral("Erwartetes Datenfeld '%1' nicht gefunden!")
                               .arg(caption(F::ArtikelNr) + QStringLiteral(" / ") + caption(F::BestellNr)));
    if (!available(F::Produktbezeichnung))
        throw VelmoraError(
            QStringLiteral("Erwartetes Datenfeld '%1' nicht gefunden!").arg(caption(F::Produktbezeichnung)));
    const QString priceText = value(row, F::Betrag).trimmed();
    const QString rateText = value(row, F::Mwst).trimmed();
    if (articleNumber.isEmpty())
        articleNumber = orderNumber;
    if (m_handled.contains(articleNumber))
        throw VelmoraError(QStringLiteral("%1 '%2' ist in Importdatei doppelt eingetragen!")
                               .arg(caption(F::ArtikelNr), articleNumber));
    changes.articleNumber = articleNumber;

    int productId = m_productIds.value(articleNumber, 0);
    const bool exists = productId != 0;
    if (m_settings.overwrite || !exists) {
        const QString priceOrderNumber = orderNumber.isEmpty() ? articleNumber : orderNumber;
        const bool writesPrice = !priceText.isEmpty() && written(F::Betrag);
        if (writesPrice) {
            // Order numbers identify a price row in the cart across all products.
            const int owner = m_orderOwners.value(priceOrderNumber, 0);
            if (owner != 0 && owner != productId)
                throw VelmoraError(
                    QStringLiteral("Produkt mit BestellNr.: '%1' existiert bereits!").arg(priceOrderNumber));
        }
        // Pictures first: they may refuse the row before anything is written.
        std::array<QVariant, ProductColumnCount> values;
        if (written(F::Abbildung))
            values[PAbbildung] = picture(row, F::Abbildung);
        if (written(F::AbbildungDetail))
            values[PAbbildungDetail] = picture(row, F::AbbildungDetail);

        values[PArtikelNr] = articleNumber;
        values[PProduktbezeichnung] = value(row, F::Produktbezeichnung);
        values[PUntertitel] = value(row, F::Untertitel);
        values[PKurzbeschreibung] = value(row, F::Kurzbeschreibung);
        values[PDetailbeschreibung] = value(row, F::Detailbeschreibung);
        values[PBesonderheiten] = value(row, F::Besonderheiten);
        values[PAnhang] = value(row, F::Anhang);
        values[PHersteller] = value(row, F::Hersteller);
        values[PUmsatzsteuerId] =
            !rateText.isEmpty() && written(F::Mwst) ? rateId(TextToFloat(rateText), changes) : 0;
        values[PDatum] = m_today;
        const auto filled = [&](const char* name) { return written(name) && !value(row, name).isEmpty(); };
        values[PSichtbarDetail] = filled(F::AbbildungDetail) || filled(F::Detailbeschreibung) ||
                                          filled(F::Besonderheiten) || filled(F::Anhang)
                                      ? 1
                                      : 0;

        QSqlQuery& product = exists ? m_updateProduct : m_insertProduct;
        const QList<int>& columns = exists ? m_updateColumns : m_insertColumns;
        int position = 0;
        for (int column : columns)
            product.bindValue(position++, values[column]);
        if (exists)
            product.bindValue(position, productId);
        Execute(product);
        if (!exists)
            productId = product.lastInsertId().toInt();

        if (exists && m_settings.clearsMissing()) {
            m_deletePrices.bindValue(0, productId);
            Execute(m_deletePrices);
            m_deleteProperties.bindValue(0, productId);
            Execute(m_deleteProperties);
        }

        if (writesPrice) {
            int priceId = 0;
            if (exists) {
                m_findPrice.bindValue(0, productId);
                m_findPrice.bindValue(1, priceOrderNumber);
                Execute(m_findPrice);
                if (m_findPrice.next())
                    priceId = m_findPrice.value(0).toInt();
                m_findPrice.finish();
            }
            const auto count = [&](const char* name) { return value(row, name).trimmed().toInt(); };
            std::array<QVariant, PriceColumnCount> price;
            price[RProduktId] = productId;
            price[RBestellNr] = priceOrderNumber;
            price[RBetrag] = TextToFloat(priceText);
            price[RBetrag2] = TextToFloat(value(row, F::Betrag2).trimmed());
            price[RBetrag3] = TextToFloat(value(row, F::Betrag3).trimmed());
            price[RAnzahl2] = count(F::Anzahl2);
            price[RAnzahl3] = count(F::Anzahl3);
            QSqlQuery& statement = priceId ? m_updatePrice : m_insertPrice;
            position = 0;
            for (int column : m_priceColumns)
                statement.bindValue(position++, price[column]);
            if (priceId)
                statement.bindValue(position, priceId);
            Execute(statement);
            changes.orderNumber = priceOrderNumber;
        }
        changes.imported = 1;
    }
    changes.productId = productId;

    if (m_target.categoryId != 0 && productId != 0) {
        m_link.bindValue(0, m_target.categoryId);
        m_link.bindValue(1, productId);
        Execute(m_link);
        changes.linked = 1;
    }
    apply(changes);
    counts.imported += changes.imported;
    counts.linked += changes.linked;
}

void ProductImporter::apply(const RowChanges& changes)
{
    m_handled.insert(changes.articleNumber);
    m_productIds.insert(changes.articleNumber, changes.productId);
    if (!changes.orderNumber.isEmpty())
        m_orderOwners.insert(changes.orderNumber, changes.productId);
    m_rates.append(changes.newRates);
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
        const bool blank = std::all_of(record.fields.cbegin(), record.fields.cend(),
                                       [](const QString& field) { return field.trimmed().isEmpty(); });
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
        Transaction transaction(target.db);
        ProductImporter importer(preview, settings, target, pictures, result.notices);
        QSqlQuery beginRow = Prepare(target.db, QStringLiteral("SAVEPOINT import_row"));
        QSqlQuery endRow = Prepare(target.db, QStringLiteral("RELEASE import_row"));
        QSqlQuery undoRow = Prepare(target.db, QStringLiteral("ROLLBACK TO import_row"));
        for (int index = 0; index < statistics.rows && !stopped; ++index) {
            if (progress.cancelRequested()) {
                stopped = true;
                break;
            }
            const CsvRecord& row = preview.rows.at(index);
            const qsizetype pictureMark = pictures.mark();
            const qsizetype noticeMark = result.notices.size();
            Execute(beginRow);
            try {
                importer.importRow(row, statistics);
                Execute(endRow);
            } catch (const VelmoraError& error) {
                Execute(undoRow);
                Execute(endRow);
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
        if (!stopped)
            transaction.commit();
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
