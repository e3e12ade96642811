/*
 * Wraps one SQLite prepared statement on the raw handle behind a Qt SQL connection. The
 * constructor takes the sqlite3 pointer from the driver and prepares the text; bind fills
 * parameters, then execute runs a statement once, or next is called until it returns false while
 * the column readers read the current row. Both leave the statement reset and ready for new
 * values, and fail turns any SQLite error code into a VelmoraError after resetting it. m_texts
 * keeps each bound text's UTF-8 bytes alive because they are bound without a copy.
 */
#include "db/sqlitestatement.h"

#include "core/error.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace velmora {

SqliteStatement::SqliteStatement(const QSqlDatabase& db, const QString& sql)
{
    // The handle is only taken when its type name is exactly "sqlite3*"; any other driver leaves
    // m_db null and the constructor throws.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3* const*>(handle.constData());
    if (!m_db)
        throw VelmoraError(QStringLiteral("Die Shop-Datenbank ist nicht geöffnet."));
    const QByteArray text = sql.toUtf8();
    const int code =
        sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
    // One buffer slot per parameter, so bind(text) can index m_texts by parameter number minus
    // one.
    m_texts.resize(sqlite3_bind_parameter_count(m_statement));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int parameter, const QString& text)
{
    // The range check is needed here because m_texts is indexed before SQLite sees the number; the
    // other bind overloads leave the check to SQLite, which answers SQLITE_RANGE.
    if (parameter < 1 || parameter > m_texts.size())
        fail(SQLITE_RANGE);
    QByteArray& utf8 = m_texts[parameter - 1];
    utf8 = text.toUtf8();
    // SQLITE_STATIC makes SQLite keep the pointer into the m_texts slot instead of copying, so the
    // slot must not change until the statement has stepped.
    const int code = sqlite3_bind_text(m_statement, parameter, utf8.constData(),
                                       static_cast<int>(utf8.size()), SQLITE_STATIC);
    if (code != SQLITE_OK)
        fail(code);
}

void SqliteStatement::bind(int parameter, double number)
{
    const int code = sqlite3_bind_double(m_statement, parameter, number);
    if (code != SQLITE_OK)
        fail(code);
}

void SqliteStatement::bind(int parameter, qint64 number)
{
    const int code = sqlite3_bind_int64(m_statement, parameter, number);
    if (code != SQLITE_OK)
        fail(code);
}

void SqliteStatement::execute()
{
    const int code = sqlite3_step(m_statement);
    // SQLITE_ROW is accepted too, so a statement that yields rows is run once and its first row
    // dropped. sqlite3_reset keeps the bindings, so a parameter not bound again keeps its last
    // value.
    if (code != SQLITE_DONE && code != SQLITE_ROW)
        fail(code);
    sqlite3_reset(m_statement);
}

bool SqliteStatement::next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code != SQLITE_DONE)
        fail(code);
    sqlite3_reset(m_statement);
    return false;
}

qint64 SqliteStatement::integerColumn(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::doubleColumn(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

bool SqliteStatement::boolColumn(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_TEXT: {
        // Example: "False" and "0" give false, "yes" gives true; an integer 2 or a real 0.5 takes
        // the default branch and gives true.
        const QString text = textColumn(column);
        return !text.isEmpty() && text != u'0' &&
               text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    default:
        return sqlite3_column_double(m_statement, column) != 0.0;
    }
}

QString SqliteStatement::textColumn(int column) const
{
    // sqlite3_column_text is called before sqlite3_column_bytes so the byte count is that of the
    // UTF-8 form; a NULL column gives a null pointer and thus an empty QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)) : QString();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

qint64 SqliteStatement::lastInsertId() const
{
    // Both this and changes read the connection, not the statement, so they report whatever
    // statement last ran on that connection.
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteStatement::changes() const
{
    return sqlite3_changes(m_db);
}

void SqliteStatement::fail(int code)
{
    QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
    // When the connection holds no error of its own, for example for a SQLITE_RANGE raised by bind
    // itself, the text of the code is used instead.
    if (text.isEmpty() || text == QLatin1String("not an error"))
        text = QString::fromUtf8(sqlite3_errstr(code));
    // the same wording as the rest of the program, so that ShowError can name a duplicate
    if ((sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_CONSTRAINT &&
        text.contains(QLatin1String("UNIQUE")))
        text = QStringLiteral("Indexfehler: ") + text;
    // The reset comes before the throw so the statement can be used again after a caught error.
    sqlite3_reset(m_statement);
    throw VelmoraError(text);
}

} // namespace velmora
