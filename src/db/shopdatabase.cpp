/*
 * Opens, checks, upgrades and builds the per-shop SQLite files and runs every statement on them.
 * Connections are named per thread, or per worker by ShopConnection. OpenNamed reuses a connection
 * already open on the same file; otherwise it refuses a missing file, opens it and hands it to
 * PrepareSchema. PrepareSchema reads user_version, keeps a copy of an older file and applies the
 * migration files in name order inside one savepoint. RunStatement rewrites quoted booleans, binds
 * values and counts statements per thread, and failures become German texts through
 * DatabaseErrorText; CreateShopDatabase builds new files under a ".part" name and renames them
 * into place.
 */
#include "db/shopdatabase.h"

#include "core/error.h"
#include "core/files.h"
#include "core/workspace.h"
#include "db/shopstores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

#include <atomic>

namespace velmora {

namespace {

const QString SqlResourceFolder = QStringLiteral(":/velmora/sql");

// Reads the whole resource as UTF-8; a resource that cannot be opened throws instead of yielding
// empty SQL.
QString ResourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("Programmdatei %1 fehlt!").arg(path));
    return QString::fromUtf8(file.readAll());
}

QStringList StepFiles()
{
    // Computed once per process; QDir::Name sorts alphabetically, so step N is the Nth file name
    // in that order.
    static const QStringList files = [] {
        QStringList names = QDir(SqlResourceFolder + QStringLiteral("/migrations"))
                                .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        return names;
    }();
    return files;
}

QString ThreadConnectionName()
{
    // The thread object's address in hex makes the name unique per thread, because a Qt SQL
    // connection may only be used in the thread that created it.
    return QStringLiteral("velmora_shop_%1").arg(reinterpret_cast<quintptr>(QThread::currentThread()), 0, 16);
}

QString EngineError(const QString& file, const QString& detail)
{
    return QStringLiteral("Datenbankfehler in %1:\n\n%2").arg(QDir::toNativeSeparators(file), detail);
}

int UserVersion(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    // A failed query or a missing row throws; a file SQLite cannot read fails here, before
    // anything is written.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        throw VelmoraError(DatabaseErrorText(query.lastError()));
    return query.value(0).toInt();
}

// Steps from+1 up to the current version run in one savepoint; for example from 2 with version 5,
// steps 3, 4 and 5 run. The version is written last, so a failing step rolls back the steps and
// leaves the old number.
void UpgradeSchema(const QSqlDatabase& db, int from)
{
    Transaction transaction(db);
    for (int version = from + 1; version <= ShopSchemaVersion(); ++version)
        RunSqlScript(db, SchemaStepSql(version));
    // PRAGMA takes no bound value; the number is ours
    RunStatement(db, QStringLiteral("PRAGMA user_version = %1").arg(ShopSchemaVersion()));
    transaction.commit();
}

// The file as this version left it, so that a trader can go back to the older program. An existing copy is
// from an earlier attempt at the same step and stays.
void KeepCopyBeforeUpgrade(const QSqlDatabase& db, const QString& file, int version)
{
    // The copy is named after the version being left, so every version reached gets its own copy.
    const QString copy = OldVersionCopyFile(file, version);
    if (QFileInfo::exists(copy))
        return;
    // Through SQLite rather than a file copy: the copy is consistent even if another program writes.
    QSqlQuery query(db);
    // VACUUM INTO takes the target path as a bound value and writes a complete new database file
    // there.
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(copy);
    if (!query.exec())
        throw VelmoraError(QStringLiteral("Die Sicherung %1 kann nicht angelegt werden: %2")
                               .arg(QDir::toNativeSeparators(copy), DatabaseErrorText(query.lastError())));
}

// Checks the file before anything is written to it, then brings an older schema up to date.
void PrepareSchema(const QSqlDatabase& db, const QString& file)
{
    int version = 0;
    try {
        // An unreadable version is reported with the file's path, like every error below.
        version = UserVersion(db);
    } catch (const VelmoraError& error) {
        throw VelmoraError(EngineError(file, error.message()));
    }
    // A SQLite file whose user_version was never set reads as 0 and is refused rather than treated
    // as a shop.
    if (version <= 0)
        throw VelmoraError(EngineError(file, QStringLiteral("Die Datei ist keine Shop-Datenbank.")));
    // A newer file is refused before the copy or any step, so it stays untouched.
    if (version > ShopSchemaVersion())
        throw VelmoraError(EngineError(
            file, QStringLiteral("Die Datenbank stammt aus einer neueren Programmversion (Version %1).")
                      .arg(version)));
    if (version < ShopSchemaVersion()) {
        try {
            // The copy comes first: if it cannot be made, UpgradeSchema never runs and the file
            // stays at its version.
            KeepCopyBeforeUpgrade(db, file, version);
            UpgradeSchema(db, version);
        } catch (const VelmoraError& error) {
            throw VelmoraError(EngineError(file, error.message()));
        }
    }
}

QSqlDatabase OpenNamed(const QString& name, const QString& file)
{
    // database(name, false) returns the registered connection without opening it.
    QSqlDatabase db = QSqlDatabase::contains(name)
                          ? QSqlDatabase::database(name, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // Reuse only when the open connection points to the same file; any other file means closing
    // and reopening.
    if (db.isOpen() && db.databaseName() == file)
        return db;
    db.close();
    // the driver would create a missing file; a shop without its database must stay as it is
    if (!QFileInfo(file).isFile())
        throw VelmoraError(
            QStringLiteral("Datenbank %1 nicht gefunden!").arg(QDir::toNativeSeparators(file)));
    db.setDatabaseName(file);
    // The driver waits up to 1000 ms for another program's lock before the statement fails as
    // locked.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open())
        throw VelmoraError(EngineError(file, DatabaseErrorText(db.lastError())));
    try {
        PrepareSchema(db, file);
    } catch (...) {
        // Closing on a failed check matters: an open connection would be reused unchecked by the
        // next call through the test above.
        db.close();
        throw;
    }
    return db;
}

void RemoveConnection(const QString& name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void BuildTemplate(const QString& templateFolder, const QString& rowsSql)
{
    const QString file = templateFolder + QStringLiteral("/db/") + QLatin1String(ShopDatabaseFileName);
    // An existing template file is never rebuilt, so the build happens only while the file is
    // missing.
    if (QFileInfo::exists(file))
        return;
    if (!ForceFolders(templateFolder + QStringLiteral("/db")))
        throw VelmoraError(QStringLiteral("Verzeichnis %1 kann nicht angelegt werden!").arg(templateFolder));
    CreateShopDatabase(file, rowsSql);
}

/// `text` ends, blanks aside, in a comparison or an assignment (=, <>, !=, <=, >=).
bool EndsWithComparison(const QString& text)
{
    // Trailing blanks are skipped first. A final '=' covers =, !=, <= and >=, and '<' before '>'
    // covers <>; for example "a <> " is true and "a > " is false.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return false;
    const QChar last = text.at(end - 1);
    return last == QLatin1Char('=') ||
           (last == QLatin1Char('>') && end > 1 && text.at(end - 2) == QLatin1Char('<'));
}

// Statements compare and set boolean columns with true and false, some of them quoted ('true'). The columns
// hold 0 and 1, which never equal a text, so a quoted true or false right after =, <> or != is read as the
// keyword. Other string literals and quoted names pass unchanged.
QString BooleanLiteralsAsKeywords(const QString& sql)
{
    // Without a single quote nothing can change, and the text is returned as it is.
    if (!sql.contains(QLatin1Char('\'')))
        return sql;
    QString result;
    result.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        // A double-quoted name is copied whole, so a quote inside it does not start a literal; an
        // unclosed one runs to the end.
        if (c == QLatin1Char('"')) {
            qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = sql.size() - 1;
            result += QStringView(sql).mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (c != QLatin1Char('\'')) {
            result += c;
            ++i;
            continue;
        }
        // Finds the closing quote; a doubled quote ('') is an escaped quote inside the literal and
        // does not end it.
        qsizetype end = i + 1;
        while (end < sql.size()) {
            if (sql.at(end) == QLatin1Char('\'')) {
                if (end + 1 < sql.size() && sql.at(end + 1) == QLatin1Char('\'')) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        const QString inner = sql.mid(i + 1, end - i - 1).toLower();
        // Only a closed literal counts. For "x = 'True'" the result so far is "x = ", which ends
        // in '=', so "true" is written without quotes; the test looks only at the text before the
        // literal, not at the column.
        const bool flag =
            end < sql.size() && (inner == QLatin1String("true") || inner == QLatin1String("false"));
        if (flag && EndsWithComparison(result))
            result += inner;
        else
            result += QStringView(sql).mid(i, end - i + 1);
        i = end + 1;
    }
    return result;
}

} // namespace

QString OldVersionCopyFile(const QString& file, int version)
{
    // For ".../db/shop.sqlite" at version 3 this gives ".../db/shop-version-3.sqlite" in the same
    // folder.
    const QFileInfo info(file);
    return info.dir().filePath(
        QStringLiteral("%1-version-%2.%3").arg(info.completeBaseName()).arg(version).arg(info.suffix()));
}

int ShopSchemaVersion()
{
    // The version equals the number of migration files, so adding a file raises the version that
    // files are upgraded to.
    return static_cast<int>(StepFiles().size());
}

QString SchemaStepSql(int version)
{
    const QStringList files = StepFiles();
    // Versions are 1-based; 0, a negative number or one past the last file yields an empty text.
    if (version < 1 || version > files.size())
        return {};
    return ResourceText(SqlResourceFolder + QStringLiteral("/migrations/") + files.at(version - 1));
}

QString ShopDatabaseFile(const QString& dbFolder)
{
    return dbFolder + QLatin1Char('/') + QLatin1String(ShopDatabaseFileName);
}

QSqlDatabase OpenShopDatabase(const QString& dbFolder)
{
    return OpenNamed(ThreadConnectionName(), ShopDatabaseFile(dbFolder));
}

void CloseShopDatabases()
{
    RemoveConnection(ThreadConnectionName());
}

ShopConnection::ShopConnection(const QString& dbFolder)
{
    // The atomic counter keeps worker connection names distinct across threads within the process.
    static std::atomic_int counter{0};
    m_name = QStringLiteral("velmora_worker_%1").arg(++counter);
    try {
        OpenNamed(m_name, ShopDatabaseFile(dbFolder));
    } catch (...) {
        // OpenNamed may throw after registering the name, so the registration is removed here as
        // well.
        RemoveConnection(m_name);
        throw;
    }
}

ShopConnection::~ShopConnection()
{
    RemoveConnection(m_name);
}

QSqlDatabase ShopConnection::database() const
{
    // false: a closed connection is returned closed, not reopened.
    return QSqlDatabase::database(m_name, false);
}

QString DatabaseErrorText(const QSqlError& error)
{
    // The engine's own text is preferred; the driver's text stands in when the engine gave none.
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // The engine's primary result code is the low byte of its (possibly extended) code.
    bool known = false;
    // For example, a native code of 2067 gives 2067 & 0xff = 19. A code that is not a number
    // leaves `known` false, and only the text checks apply.
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    const auto says = [&detail](const char* text) {
        return detail.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    QString reason;
    // The unique check comes first: a unique violation also carries code 19 and would otherwise
    // get the general rule text.
    if (says("UNIQUE constraint failed") || says("is not unique"))
        reason = QStringLiteral("Indexfehler: Der Datensatz ist schon eingetragen.");
    else if ((known && (code == 5 || code == 6)) || says("database is locked"))
        reason = QStringLiteral("Die Datenbank wird von einem anderen Programm benutzt.");
    else if ((known && code == 26) || says("file is not a database"))
        reason = QStringLiteral("Die Datei ist keine Datenbank oder sie ist beschädigt.");
    else if ((known && code == 11) || says("malformed"))
        reason = QStringLiteral("Die Datenbank ist beschädigt.");
    else if ((known && code == 8) || says("readonly"))
        reason = QStringLiteral("Die Datenbank ist schreibgeschützt.");
    else if ((known && code == 13) || says("database or disk is full"))
        reason = QStringLiteral("Der Datenträger ist voll.");
    else if ((known && code == 14) || says("unable to open"))
        reason = QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden.");
    else if (known && code == 10)
        reason = QStringLiteral("Beim Lesen oder Schreiben der Datenbank ist ein Fehler aufgetreten.");
    else if (known && code == 3)
        reason = QStringLiteral("Der Zugriff auf die Datenbank ist nicht erlaubt.");
    else if (known && code == 19)
        reason = QStringLiteral("Die Daten verletzen eine Regel der Datenbank.");
    else
        reason = QStringLiteral("Die Datenbank meldet einen Fehler.");
    // Details are appended only when there are any; an empty engine text gives just the reason.
    return detail.trimmed().isEmpty() ? reason : reason + QStringLiteral("\n\nDetails: ") + detail.trimmed();
}

namespace {
// thread_local: each thread counts only its own statements, so work in other threads does not
// change a test's count.
thread_local qint64 statementsRun = 0;
}

qint64 StatementsRun()
{
    return statementsRun;
}

QSqlQuery RunStatement(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    // Counted before prepare, so statements that fail count as well.
    ++statementsRun;
    QSqlQuery query(db);
    // Forward-only: the result can only be stepped through with next(), not scrolled back.
    query.setForwardOnly(true);
    if (!query.prepare(BooleanLiteralsAsKeywords(sql)))
        throw VelmoraError(DatabaseErrorText(query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw VelmoraError(DatabaseErrorText(query.lastError()));
    return query;
}

QVariant QueryValue(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = RunStatement(db, sql, values);
    // No row gives an invalid QVariant, which callers can tell apart from a value.
    return query.next() ? query.value(0) : QVariant();
}

Transaction::Transaction(const QSqlDatabase& db) : m_db(db)
{
    static std::atomic_int counter{0};
    // Names are unique within the process, and SQLite savepoints nest; the outermost one also
    // opens the transaction.
    m_savepoint = QStringLiteral("velmora_%1").arg(++counter);
    RunStatement(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
}

Transaction::~Transaction()
{
    // After commit the savepoint is already released and nothing is undone.
    if (m_done)
        return;
    QSqlQuery query(m_db);
    // ROLLBACK TO undoes the work but keeps the savepoint, so RELEASE is still needed to end it.
    // Results are not checked, so the destructor never throws, even during unwinding.
    query.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    query.exec(QStringLiteral("RELEASE ") + m_savepoint);
}

void Transaction::commit()
{
    // If RELEASE throws, m_done stays false and the destructor rolls back.
    RunStatement(m_db, QStringLiteral("RELEASE ") + m_savepoint);
    m_done = true;
}

QStringList SplitSqlStatements(const QString& script)
{
    QStringList statements;
    QString current;
    // A null QChar means "outside any quote"; otherwise it holds the quote that opened the current
    // literal.
    QChar quote;
    bool lineComment = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (lineComment) {
            if (c == QLatin1Char('\n'))
                lineComment = false;
            continue;
        }
        // Inside a quote everything is copied, ';' and "--" included; a doubled quote closes and
        // reopens, giving the same text.
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < script.size() && script.at(i + 1) == QLatin1Char('-')) {
            lineComment = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // A last statement without a closing ';' is kept.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void RunSqlScript(const QSqlDatabase& db, const QString& script)
{
    // The statements run one by one without a transaction of their own; callers wrap them, as
    // UpgradeSchema does.
    for (const QString& statement : SplitSqlStatements(script))
        RunStatement(db, statement);
}

void CreateShopDatabase(const QString& file, const QString& rowsSql)
{
    static std::atomic_int counter{0};
    const int build = ++counter;
    const QString name = QStringLiteral("velmora_build_%1").arg(build);
    // Each build writes a file of its own: two programs building the same template at once must not
    // write into one file.
    const QString partFile =
        file + QStringLiteral(".%1-%2.part").arg(QCoreApplication::applicationPid()).arg(build);
    // Removes a leftover part file with the same name before building.
    QFile::remove(partFile);
    try {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(partFile);
            if (!db.open())
                throw VelmoraError(EngineError(partFile, DatabaseErrorText(db.lastError())));
            Transaction transaction(db);
            // Every schema step runs, then the rows, then the version, all in one savepoint on the
            // part file.
            for (int version = 1; version <= ShopSchemaVersion(); ++version)
                RunSqlScript(db, SchemaStepSql(version));
            RunSqlScript(db, rowsSql);
            RunStatement(db, QStringLiteral("PRAGMA user_version = %1").arg(ShopSchemaVersion()));
            transaction.commit();
            db.close();
        }
        // The connection is removed before renaming, so the part file is no longer held open.
        RemoveConnection(name);
        // QFile::rename does not overwrite, so an existing target is removed first.
        QFile::remove(file);
        if (!QFile::rename(partFile, file))
            throw VelmoraError(QStringLiteral("Datei %1 kann nicht geschrieben werden!").arg(file));
    } catch (const VelmoraError& error) {
        // On failure the connection and the part file are removed, so the target is either
        // complete or untouched.
        RemoveConnection(name);
        QFile::remove(partFile);
        throw error.withContext(QStringLiteral("Beim Anlegen von %1").arg(QDir::toNativeSeparators(file)));
    }
}

QString EmptyShopRowsSql()
{
    return ResourceText(SqlResourceFolder + QStringLiteral("/empty.sql"));
}

QString DemoShopRowsSql()
{
    return ResourceText(SqlResourceFolder + QStringLiteral("/demoshop.sql"));
}

bool BuildTemplateDatabases(QString* error)
{
    try {
        // The demo template is built first; if it fails, the empty template is not attempted.
        BuildTemplate(DemoShopTemplateFolder(), DemoShopRowsSql());
        BuildTemplate(EmptyShopTemplateFolder(), EmptyShopRowsSql());
        return true;
    } catch (const VelmoraError& failure) {
        // `error` may be null, in which case only the false result reports the failure.
        if (error)
            *error = failure.message();
        return false;
    }
}

} // namespace velmora
