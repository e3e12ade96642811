#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora {

/// A statement prepared once on the connection's own SQLite handle and run for many rows with bound values,
/// or read row by row. A bulk import or a whole-shop read spends more in Qt's per-value binding and row
/// caching than in SQLite itself, so they talk to SQLite directly; the statement takes part in whatever
/// transaction the connection has open.
class SqliteStatement
{
public:
    /// Throws VelmoraError when the connection is no SQLite connection or the statement is wrong.
    SqliteStatement(const QSqlDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Parameters count from 1, as in SQLite.
    void bind(int parameter, const QString& text);
    void bind(int parameter, double number);
    void bind(int parameter, qint64 number);
    void bind(int parameter, int number) { bind(parameter, static_cast<qint64>(number)); }

    /// Runs a statement that returns no rows and makes it ready for the next values. Throws VelmoraError.
    void execute();
    /// Steps a query to its next row; false (and ready for the next values) when there is none.
    bool next();
    qint64 integerColumn(int column) const;
    double doubleColumn(int column) const;
    /// A boolean column: a number is true when not 0, a text as Qt reads it (not "", "0" or "false").
    bool boolColumn(int column) const;
    /// The column's text; empty for NULL.
    QString textColumn(int column) const;
    /// Clears the statement after a query that was not read to its end.
    void reset();

    /// The row id the last insert on this connection gave.
    qint64 lastInsertId() const;
    /// Rows the last statement on this connection inserted, changed or deleted.
    int changes() const;

private:
    [[noreturn]] void fail(int code);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QList<QByteArray> m_texts; ///< the bound texts, kept until the statement ran so SQLite need not copy them
};

} // namespace velmora
