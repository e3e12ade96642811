#pragma once

#include "core/shoplocation.h"
#include "design/designexpansion.h"
#include "design/designvaluestore.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace velmora {

class CategoryLinks;
class CategoryTree;
class ProductClipboard;
class ProductStore;
class ShopAccess;
class ShopSettingsStore;
struct ShopStores;

/// One open shop: where it lives, its category tree, its design values and shop-global values, and the
/// connection to its database. The window or a command holds the
/// session and hands it to whatever works on the shop; nothing about an open shop is kept process-wide.
///
/// A session belongs to one thread at a time. A run in a worker thread gets its own copy (copyForWorker):
/// the same shop with its own values, tree and connection, so nothing it reads changes under it and nothing
/// the window does waits for it.
class ShopSession
{
public:
    /// A session on the shop; an invalid location gives a session without a shop (design values only).
    explicit ShopSession(ShopLocation shop = {});
    ~ShopSession();
    ShopSession(const ShopSession&) = delete;
    ShopSession& operator=(const ShopSession&) = delete;

    const ShopLocation& shop() const { return m_shop; }
    /// After a rename: the same folder under a new name.
    void setShop(const ShopLocation& shop);
    /// Makes the session one on `shop` with nothing loaded: empty tree, built-in design values. The tree
    /// object stays the same, so views on it keep their model.
    void reset(const ShopLocation& shop);
    bool hasShop() const { return m_shop.isValid(); }

    /// The calling thread's connection to the shop's database, opened (and upgraded) on first use.
    /// Throws VelmoraError.
    QSqlDatabase database() const;

    CategoryTree& tree() { return *m_tree; }
    const CategoryTree& tree() const { return *m_tree; }

    DesignValueStore& values() { return m_values; }
    const DesignValueStore& values() const { return m_values; }
    /// The design whose values are loaded (a folder below the designs folder).
    const QString& designName() const { return m_designName; }
    void setDesignName(const QString& name) { m_designName = name; }

    /// A copy for a worker thread: the same shop, design name, facts and a copy of the values and the tree.
    /// Picture lookups start empty. Its tree has no parent, so the copy may be moved to the worker thread.
    std::unique_ptr<ShopSession> copyForWorker() const;

    /// The shop's data on the thread that asks first: its connection and the stores by job, always on the
    /// session's shop. A copy for a worker starts without them.
    ShopStores& stores();
    ShopAccess& access();
    ProductStore& products();
    CategoryLinks& links();
    ProductClipboard& clipboard();
    ShopSettingsStore& settings();

private:
    ShopLocation m_shop;
    std::unique_ptr<CategoryTree> m_tree;
    DesignValueStore m_values;
    QString m_designName;
    std::unique_ptr<ShopStores> m_stores;
};

} // namespace velmora
