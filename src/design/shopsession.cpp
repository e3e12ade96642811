/*
 * Holds one shop's location, category tree, design values and design name, and creates the shop's
 * stores only when they are first asked for. database opens the connection through
 * OpenShopDatabase on each call. copyForWorker builds a separate session with copied values and
 * tree but no stores.
 */
#include "design/shopsession.h"

#include "core/error.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"

namespace velmora {

ShopSession::ShopSession(ShopLocation shop)
    : m_shop(std::move(shop)), m_tree(std::make_unique<CategoryTree>())
{
}

ShopSession::~ShopSession() = default;

void ShopSession::setShop(const ShopLocation& shop)
{
    m_shop = shop;
    // Stores made later pick up m_shop when they are created, so only existing ones need telling.
    if (m_stores)
        m_stores->access.setShop(shop);
}

void ShopSession::reset(const ShopLocation& shop)
{
    setShop(shop);
    m_tree->clear();
    m_values.resetToDefaults();
    m_designName.clear();
}

QSqlDatabase ShopSession::database() const
{
    if (!m_shop.isValid())
        throw VelmoraError(QStringLiteral("Es ist kein Shop geöffnet!"));
    return OpenShopDatabase(m_shop.dbFolder());
}

std::unique_ptr<ShopSession> ShopSession::copyForWorker() const
{
    auto copy = std::make_unique<ShopSession>(m_shop);
    copy->m_values = m_values;
    copy->m_designName = m_designName;
    // The tree is copied by a JSON round trip; an empty tree is left as the new, empty one.
    if (!m_tree->isEmpty())
        copy->m_tree->LoadJson(m_tree->toJson(), m_shop.treeFile(), nullptr);
    return copy;
}

ShopStores& ShopSession::stores()
{
    if (!m_stores) {
        m_stores = std::make_unique<ShopStores>();
        m_stores->access.setShop(m_shop);
    }
    return *m_stores;
}

ShopAccess& ShopSession::access()
{
    return stores().access;
}

ProductStore& ShopSession::products()
{
    return stores().products;
}

CategoryLinks& ShopSession::links()
{
    return stores().links;
}

ProductClipboard& ShopSession::clipboard()
{
    return stores().clipboard;
}

ShopSettingsStore& ShopSession::settings()
{
    return stores().settings;
}

} // namespace velmora
