/*
 * Test fixture that gives each test a temporary workspace holding one shop made from the demo
 * template, plus a ShopStores whose access is set to that shop. It also offers shortcuts for
 * single-value queries. The destructor releases the stores before the workspace, so nothing the
 * stores hold outlives the temporary folder.
 */
#pragma once

#include "core/appstate.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"
#include "support/tempworkspace.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace velmora::test {

/// A temporary workspace with one shop copied from the demo template, opened, and its stores.
struct DemoShopFixture
{
    DemoShopFixture()
    {
        workspace = std::make_unique<TempWorkspace>();
        shop = workspace->addShop(QStringLiteral("Teststube"));
        shopFolder = shop.folder;
        stores = std::make_unique<ShopStores>();
        stores->access.setShop(shop);
    }
    ~DemoShopFixture()
    {
        stores.reset();
        workspace.reset();
    }

    QSqlDatabase db() const { return stores->access.database(); }
    int count(const QString& sql, const QVariantList& values = {}) const
    {
        return QueryValue(db(), sql, values).toInt();
    }
    QString productIdOf(const QString& artikelNr) const
    {
        return QueryValue(db(), QStringLiteral("select id from produkt where ArtikelNr=?"), {artikelNr})
            .toString();
    }

    std::unique_ptr<TempWorkspace> workspace;
    ShopLocation shop;
    QString shopFolder;
    std::unique_ptr<ShopStores> stores;
};

} // namespace velmora::test
