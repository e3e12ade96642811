#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace velmora {

// One SQLite file per shop, "db/shop.sqlite" in the shop folder. Booleans are stored as 0 and 1 and are
// written in statements as the keywords true and false or as bound values; RunStatement also reads a quoted
// 'true' or 'false' after =, <> or != as the keyword. Every value in a statement is bound; no statement is
// assembled from user text.

/// The file name inside a shop's db folder.
inline constexpr const char* ShopDatabaseFileName = "shop.sqlite";

/// Where the shop database `file` is kept as it was at schema `version` before an upgrade
/// ("shop-version-3.sqlite" beside it).
QString OldVersionCopyFile(const QString& file, int version);
/// The schema version this program writes (PRAGMA user_version).
int ShopSchemaVersion();
/// The SQL text of one upgrade step (1 creates the tables); empty for an unknown version.
QString SchemaStepSql(int version);

/// db folder + file name.
QString ShopDatabaseFile(const QString& dbFolder);

/// The calling thread's connection to the shop database in `dbFolder`, opened (and upgraded step by step
/// inside one transaction when it is older) if needed. Throws VelmoraError for a missing file, a file that
/// is no shop database or comes from a newer version, and a locked file; the file is then left as it was.
QSqlDatabase OpenShopDatabase(const QString& dbFolder);
/// Closes and removes the calling thread's shop connection, so the shop folder can be copied or deleted.
void CloseShopDatabases();

/// A connection for a worker thread, closed and removed when it goes out of scope.
class ShopConnection
{
public:
    explicit ShopConnection(const QString& dbFolder);
    ~ShopConnection();
    ShopConnection(const ShopConnection&) = delete;
    ShopConnection& operator=(const ShopConnection&) = delete;
    QSqlDatabase database() const;

private:
    QString m_name;
};

/// The German error text of a failed statement: what went wrong in German, then the engine's own text after
/// "Details:". A unique-index violation begins with "Indexfehler", which ShowError turns into
/// "Datensatz ist schon eingetragen!".
QString DatabaseErrorText(const QSqlError& error);

/// Prepares, binds the values in order and executes; throws VelmoraError on failure.
QSqlQuery RunStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
/// How many statements RunStatement ran in the calling thread, so a test can show that work does not issue
/// a statement per record.
qint64 StatementsRun();
/// The first column of the first row, or an invalid value when there is none.
QVariant QueryValue(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

/// A transaction that rolls back unless committed. Nested transactions become savepoints, so an operation
/// may call others that open their own.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    QSqlDatabase m_db;
    QString m_savepoint;
    bool m_done = false;
};

/// Runs SQL text of several statements separated by ";" (quotes and comments respected).
void RunSqlScript(const QSqlDatabase& db, const QString& script);
/// Splits SQL text into its statements, without the separating ";" and without empty statements.
QStringList SplitSqlStatements(const QString& script);

/// Builds a new shop database at `file` from the schema and the given rows (SQL text). The file appears
/// only when complete. Throws VelmoraError.
void CreateShopDatabase(const QString& file, const QString& rowsSql);

/// The SQL text of the rows of the empty shop and of the demo shop.
QString EmptyShopRowsSql();
QString DemoShopRowsSql();

/// Creates the databases of the demo and the empty shop template in the workspace when they are missing.
bool BuildTemplateDatabases(QString* error);

} // namespace velmora
