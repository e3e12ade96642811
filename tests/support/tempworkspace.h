#pragma once

#include "core/shoplocation.h"
#include "core/shopregistry.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::test {

/// A fresh workspace in a temporary folder, seeded like a first start (template databases included) and made
/// the process's workspace, with its own shop registry. Process flags are reset on creation and destruction,
/// so tests do not leak state into each other.
///
/// Seeding and building the template databases cost most of a test's time, so the workspace is a copy of
/// one made once per test program; a workspace with demo shops is likewise a copy of one made once for
/// that list of shops.
class TempWorkspace
{
public:
    TempWorkspace();
    /// A workspace that already holds a copy of the demo shop under each of the names, in that order.
    explicit TempWorkspace(const QStringList& demoShops);
    ~TempWorkspace();

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_valid; }
    ShopRegistry& registry() { return m_registry; }
    /// Creates a registered shop copied from the demo template (or empty) and returns where it lives.
    ShopLocation addShop(const QString& name, bool fromDemo = true);
    /// The demo shop, made from its template when missing.
    ShopLocation demoShop();
    /// Where the registered shop of that name lives; invalid when there is none.
    ShopLocation shop(const QString& name) const { return m_registry.location(name); }

private:
    QTemporaryDir m_dir;
    ShopRegistry m_registry;
    bool m_valid = false;
};

} // namespace velmora::test
