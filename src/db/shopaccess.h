#pragma once

#include "core/appstate.h"
#include "core/error.h"
#include "core/shoplocation.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <utility>

namespace velmora {

/// Where the open shop lives and this thread's connection to it. Every store works through it: an engine
/// error ends in FailFatal, which sets FatalStop and emits fatalError once; the operation then reports
/// failure and the owner decides what follows. Every operation returns at once when FatalStop is set.
class ShopAccess final : public QObject
{
    Q_OBJECT
public:
    explicit ShopAccess(QObject* parent = nullptr);
    ~ShopAccess() override;

    /// Makes `shop` the shop every store works on (an invalid location: none); closes the old one.
    void setShop(const ShopLocation& shop);
    const ShopLocation& shop() const { return m_shop; }

    /// The calling thread's connection to the open shop; throws VelmoraError when none can be opened.
    QSqlDatabase database() const;
    /// A shop is set and its folder exists.
    bool IsShopOpen() const;

    /// Lets the stores drop their results, then closes every connection of this thread; true on success.
    bool CloseAll();
    /// Once only: sets FatalStop and emits fatalError; with nothing connected to it, shows the error.
    void FailFatal(const QString& error);
    /// Reports the error through FailFatal; returns false for the operation to return.
    bool Fail(const std::exception& error);

    /// Executes the statement, or runs it and tells whether it returns a row.
    bool RunSql(const QString& statement, const QVariantList& values, bool execute);

    /// Runs the body (which returns false to give up) in one transaction; engine errors go to FailFatal.
    template <typename Body> bool InTransaction(Body&& body);
    /// Runs a read on the open shop; `fallback` when no shop is open or after a fatal error.
    template <typename T, typename Body> T Read(T fallback, Body&& body);

signals:
    /// An engine error made the shop unusable; emitted once.
    void fatalError(const QString& error);
    /// Assignments of that category changed (empty: of several categories).
    void assignmentsChanged(const QString& categoryId);
    /// The connections are about to close: results that hold them must go first.
    void closing();

private:
    ShopLocation m_shop;
};

/// Ids arrive as texts (tree columns, grid cells); they are bound as numbers when they are numbers.
QVariant IdValue(const QString& id);
/// The first column of every row.
QStringList IdsOf(QSqlQuery& query);
/// Runs one prepared statement once for every id.
void ExecForEach(const QSqlDatabase& db, const QString& sql, const QStringList& ids);
/// The root is known by its place, not its text: a category may be called "Produkte" too.
bool IsAllProductsNode(const CategoryNode* node);

template <typename Body> bool ShopAccess::InTransaction(Body&& body)
{
    if (FatalStop)
        return false;
    try {
        const QSqlDatabase db = database();
        Transaction transaction(db);
        if (!body(db))
            return false;
        transaction.commit();
        return true;
    } catch (const VelmoraError& error) {
        return Fail(error);
    }
}

template <typename T, typename Body> T ShopAccess::Read(T fallback, Body&& body)
{
    if (FatalStop || !IsShopOpen())
        return fallback;
    try {
        return body(database());
    } catch (const VelmoraError& error) {
        Fail(error);
        return fallback;
    }
}

/// The base of the stores: the connection's operations under the names their queries use.
class ShopStore
{
protected:
    explicit ShopStore(ShopAccess& access) : m_access(access) {}

    QSqlDatabase database() const { return m_access.database(); }
    bool IsShopOpen() const { return m_access.IsShopOpen(); }
    bool Fail(const std::exception& error) { return m_access.Fail(error); }
    bool RunSql(const QString& statement, const QVariantList& values, bool execute)
    {
        return m_access.RunSql(statement, values, execute);
    }
    template <typename Body> bool InTransaction(Body&& body)
    {
        return m_access.InTransaction(std::forward<Body>(body));
    }
    template <typename T, typename Body> T Read(T fallback, Body&& body)
    {
        return m_access.Read(std::move(fallback), std::forward<Body>(body));
    }

    ShopAccess& m_access;
};

} // namespace velmora
