#include "db/shopaccess.h"

#include "core/error.h"
#include "core/messages.h"
#include "db/shopdatabase.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QSqlError>

namespace velmora {

/// Ids arrive as texts (tree columns, grid cells); they are bound as numbers when they are numbers.
QVariant IdValue(const QString& id)
{
    bool ok = false;
    const qlonglong number = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(id);
}

QStringList IdsOf(QSqlQuery& query)
{
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    return ids;
}

/// Runs one prepared statement once for every id.
void ExecForEach(const QSqlDatabase& db, const QString& sql, const QStringList& ids)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw VelmoraError(DatabaseErrorText(query.lastError()));
    for (const QString& id : ids) {
        query.bindValue(0, IdValue(id));
        if (!query.exec())
            throw VelmoraError(DatabaseErrorText(query.lastError()));
    }
}

// The root is known by its place, not its text: a category may be called "Produkte" too.
bool IsAllProductsNode(const CategoryNode* node)
{
    return !node || node->fixedKind == NodeKind::Root;
}

ShopAccess::ShopAccess(QObject* parent) : QObject(parent)
{
    CloseAll();
}

ShopAccess::~ShopAccess()
{
    CloseAll();
}

void ShopAccess::setShop(const ShopLocation& shop)
{
    CloseAll();
    m_shop = shop;
}

bool ShopAccess::IsShopOpen() const
{
    return m_shop.isValid() && QFileInfo(m_shop.folder).isDir();
}

QSqlDatabase ShopAccess::database() const
{
    if (FatalStop)
        throw VelmoraError(QStringLiteral("Die Datenbank ist nach einem schweren Fehler geschlossen."));
    if (!IsShopOpen())
        throw VelmoraError(QStringLiteral("Es ist kein Shop geöffnet!"));
    return OpenShopDatabase(m_shop.dbFolder());
}

bool ShopAccess::CloseAll()
{
    emit closing();
    CloseShopDatabases();
    return true;
}

void ShopAccess::FailFatal(const QString& error)
{
    // The connection only reports: whoever owns it decides whether the program goes on. An owner that
    // does not listen still must not leave the user without a word.
    if (FatalStop.exchange(true))
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&ShopAccess::fatalError)))
        emit fatalError(error);
    else
        ShowError(error);
}

bool ShopAccess::Fail(const std::exception& error)
{
    const auto* known = dynamic_cast<const VelmoraError*>(&error);
    FailFatal(known ? known->message() : QString::fromUtf8(error.what()));
    return false;
}

bool ShopAccess::RunSql(const QString& statement, const QVariantList& values, bool execute)
{
    if (FatalStop)
        return false;
    try {
        QSqlQuery query = RunStatement(database(), statement, values);
        return execute || query.next();
    } catch (const VelmoraError& error) {
        return Fail(error);
    }
}

} // namespace velmora
