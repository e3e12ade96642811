/*
 * Reads the shop-wide texts from the open shop's database: each getter runs one single-value query
 * through ShopText, which goes through Read with an empty string as its fallback, and
 * SetShopDesign writes the design name back through RunSql.
 */
#include "db/shopsettingsstore.h"

#include "db/shopdatabase.h"

namespace velmora {

// QueryValue's result is turned into text, so a NULL or absent value and any failed read surface
// as an empty string to the caller.
QString ShopSettingsStore::ShopText(const QString& statement, const QVariantList& values)
{
    return Read(QString(),
                [&](const QSqlDatabase& db) { return QueryValue(db, statement, values).toString(); });
}

QString ShopSettingsStore::GetShopUrl()
{
    return ShopText(QStringLiteral("select shop_url from shop"));
}

QString ShopSettingsStore::GetOrderAction()
{
    return ShopText(QStringLiteral("select bestellung_action from shop"));
}

QString ShopSettingsStore::GetOrderEmail()
{
    return ShopText(QStringLiteral("select email_bestellung from shop"));
}

// The owner's name and email come from the link row with kennung 1; the cart link text reads the
// row with kennung 2.
QString ShopSettingsStore::GetOwnerName()
{
    return ShopText(QStringLiteral("select name from link where kennung=?"), {1});
}

QString ShopSettingsStore::GetOwnerEmail()
{
    return ShopText(QStringLiteral("select email from link where kennung=?"), {1});
}

QString ShopSettingsStore::GetCartLinkText()
{
    return ShopText(QStringLiteral("select linktext from link where kennung=?"), {2});
}

QString ShopSettingsStore::GetShopDesign()
{
    return ShopText(QStringLiteral("select design from shop"));
}

bool ShopSettingsStore::SetShopDesign(const QString& name)
{
    // The update has no where clause, so every row of the shop table gets the new name.
    return RunSql(QStringLiteral("update shop set design=?"), {name}, true);
}

} // namespace velmora
