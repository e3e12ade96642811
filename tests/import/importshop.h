/*
 * Builds a temporary workspace with one open shop and gives the import tests helpers to load data
 * into it and read the results back. The constructor creates the shop, opens a session on it,
 * loads its category tree and keeps a copy of the database handle. Each import writes the bytes to
 * a file in the workspace, reads an ImportPreview from that file, and passes the preview to
 * ImportProducts with the session, the workspace path, a target category and the scripted
 * prompter. The query helpers then read the tables an import may touch, so a test can check them
 * or compare states.
 */
#pragma once

#include "core/files.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "import/productimport.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace velmora::test {

/// The columns the import tests write: number, order number, name, price, VAT, picture.
inline QList<ImportField> TestImportFields()
{
    // Every entry is checked. The first string is the field name the import matches and the second
    // is the caption. Tests that pass no field list get these six columns in this order, so their
    // CSV text must follow it.
    return {{"ArtikelNr", "Artikelnummer", true},
            {"BestellNr", "Bestellnummer", true},
            {"Produktbezeichnung", "Bezeichnung", true},
            {"Betrag", "Preis", true},
            {"Mwst", "MwSt", true},
            {"Abbildung", "Bild", true}};
}

/// A progress that asks to cancel once the import reported the given position.
class CancellingProgress final : public Progress
{
public:
    explicit CancellingProgress(int at) : m_at(at) {}
    void setStep(const QString&) override {}
    void setItem(const QString&) override {}
    void setMaximum(int) override {}
    // Once the reported position reaches m_at, each call requests a cancel. For example, with at =
    // 3, positions 0 to 2 pass and 3 triggers the request. The other overrides ignore their input.
    void setPosition(int position) override
    {
        if (position >= m_at)
            requestCancel();
    }

private:
    int m_at;
};

/// A temporary workspace with one open shop (from the demo template or empty) to import into.
struct ImportShop
{
    // fromDemo chooses between the demo template and an empty shop. The tree is loaded at once so
    // that the session is complete before any import runs. A failed load ends the run with qFatal
    // instead of letting later checks fail on a half-made shop.
    explicit ImportShop(bool fromDemo = true)
    {
        workspace = std::make_unique<TempWorkspace>();
        session = std::make_unique<ShopSession>(workspace->addShop(QStringLiteral("Importladen"), fromDemo));
        QString error;
        if (!session->tree().LoadTree(session->shop().treeFile(), &error))
            qFatal("%s", qPrintable(error));
        shopFolder = session->shop().folder;
        db = session->database();
    }
    // The order is deliberate. This copy of the connection handle is released before the session
    // that owns the shop, and the workspace that holds the files goes last.
    ~ImportShop()
    {
        db = QSqlDatabase();
        session.reset();
        workspace.reset();
    }

    // Writes into the workspace root, so a second call with the same name overwrites the first.
    // Both import overloads use the default name.
    QString writeFile(const QByteArray& bytes, const QString& name = QStringLiteral("import.csv")) const
    {
        const QString path = workspace->path() + u'/' + name;
        WriteBinaryFile(path, bytes);
        return path;
    }

    /// Reads the text as an import file and imports it, confirmed, into the shop.
    ImportResult import(const QByteArray& bytes, const ImportSettings& settings = ImportSettings(),
                        int categoryId = 0, const QList<ImportField>& fields = TestImportFields())
    {
        SilentProgress progress;
        return import(bytes, settings, categoryId, fields, progress);
    }
    // Questions the import asks are answered by the prompter member, so a test scripts its answers
    // there before calling. A categoryId of 0 is passed through unchanged.
    ImportResult import(const QByteArray& bytes, const ImportSettings& settings, int categoryId,
                        const QList<ImportField>& fields, Progress& progress)
    {
        const ImportPreview preview = ReadImportPreview(writeFile(bytes), fields, settings);
        return ImportProducts(preview, settings, {*session, workspace->path(), categoryId}, prompter,
                              progress, true);
    }

    QVariant value(const QString& sql, const QVariantList& values = {}) const
    {
        return QueryValue(db, sql, values);
    }
    // A null or non-numeric first value becomes 0.
    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return value(sql, values).toInt();
    }
    /// "BestellNr Betrag Name=Optionen ..." for each price row of the product, in the order of their ids.
    QStringList pricesOf(const QString& articleNumber) const
    {
        // Runs one query for the price rows and a second query for the properties of each row. An
        // unknown article number, or a product without price rows, gives an empty list. For
        // example, order number X-1 with amount 2.5 and the property Größe with options S gives
        // "X-1 2.5 Größe=S".
        QStringList rows;
        QSqlQuery prices =
            RunStatement(db,
                         QStringLiteral("select r.id, BestellNr, Betrag from preis r join produkt p on "
                                        "p.id = r.Produkt_Id where ArtikelNr=? order by r.id"),
                         {articleNumber});
        while (prices.next()) {
            QString row = prices.value(1).toString() + u' ' + prices.value(2).toString();
            QSqlQuery properties = RunStatement(
                db,
                QStringLiteral("select Bezeichnung, Optionen from eigenschaft where Preis_Id=? order by id"),
                {prices.value(0)});
            while (properties.next())
                row += u' ' + properties.value(0).toString() + u'=' + properties.value(1).toString();
            rows << row;
        }
        return rows;
    }
    // Returned as text, so a product that is not found reads as an empty string.
    QString productIdOf(const QString& articleNumber) const
    {
        return value(QStringLiteral("select id from produkt where ArtikelNr=?"), {articleNumber}).toString();
    }

    /// Every row of the tables an import may touch, in a stable order, as text.
    QString content() const
    {
        QString text;
        // Each table is ordered by its first two columns, so the result does not depend on
        // insertion order where those columns differ. Fields are joined with a bar and each row
        // ends with a newline. Nothing marks where one table ends and the next begins.
        for (const char* table : {"produkt", "preis", "eigenschaft", "zuordnung", "ust"}) {
            QSqlQuery query =
                RunStatement(db, QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(table)));
            while (query.next()) {
                QStringList row;
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i).toString();
                text += row.join(u'|') + u'\n';
            }
        }
        return text;
    }

    std::unique_ptr<TempWorkspace> workspace;
    std::unique_ptr<ShopSession> session;
    QString shopFolder;
    // A copy of the session's connection, taken once in the constructor and used by every query
    // helper.
    QSqlDatabase db;
    // Shared by every import call of this fixture; answers scripted for one call stay in place for
    // the next call.
    ScriptedPrompter prompter;
};

} // namespace velmora::test
