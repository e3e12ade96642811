#pragma once

#include "core/shoplocation.h"

#include <QStringList>
#include <QTemporaryDir>

namespace velmora::bench {

/// A workspace in a temporary folder with one open empty shop holding `products` generated products,
/// each with two price rows and a property, all linked to category 1.
class SyntheticShop
{
public:
    explicit SyntheticShop(int products);
    ~SyntheticShop();
    const QStringList& productIds() const { return m_ids; }
    const ShopLocation& shop() const { return m_shop; }

private:
    QTemporaryDir m_dir;
    QStringList m_ids;
    ShopLocation m_shop;
};

} // namespace velmora::bench
