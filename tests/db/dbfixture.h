#pragma once

#include "core/appstate.h"
#include "db/shopdatabase.h"
#include "db/tdm.h"
#include "support/tempworkspace.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace velmora::test {

/// A temporary workspace with one shop copied from the demo template, opened, and a data module on it.
struct DemoShopFixture
{
    DemoShopFixture()
    {
        workspace = std::make_unique<TempWorkspace>();
        shop = workspace->addShop(QStringLiteral("Teststube"));
        shopFolder = shop.folder;
        dm = std::make_unique<TDM>();
        dm->setShop(shop);
    }
    ~DemoShopFixture()
    {
        dm.reset();
        workspace.reset();
    }

    QSqlDatabase db() const { return dm->database(); }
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
    std::unique_ptr<TDM> dm;
};

} // namespace velmora::test
