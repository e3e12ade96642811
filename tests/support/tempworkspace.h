#pragma once

#include "core/shoplocation.h"
#include "core/shopregistry.h"

#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

/// A fresh workspace in a temporary folder, seeded like a first start (template databases included) and made
/// the process's workspace, with its own shop registry. Process flags are reset on creation and destruction,
/// so tests do not leak state into each other.
class TempWorkspace
{
public:
    TempWorkspace();
    ~TempWorkspace();

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_valid; }
    ShopRegistry& registry() { return m_registry; }
    /// Creates a registered shop copied from the demo template (or empty) and returns where it lives.
    ShopLocation addShop(const QString& name, bool fromDemo = true);
    /// The demo shop, made from its template when missing.
    ShopLocation demoShop();

private:
    QTemporaryDir m_dir;
    ShopRegistry m_registry;
    bool m_valid = false;
};

} // namespace velmora::test
