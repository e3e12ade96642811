#include "support/tempworkspace.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"

#include <QDebug>
#include <QFileInfo>

namespace velmora::test {

TempWorkspace::TempWorkspace()
{
    ResetProcessState();
    try {
        OpenShopWorkspace(m_dir.path());
        m_registry = ShopRegistry();
        m_valid = true;
    } catch (const VelmoraError& error) {
        qWarning().noquote() << error.message();
    }
}

TempWorkspace::~TempWorkspace()
{
    CloseShopDatabases();
    ResetProcessState();
}

ShopLocation TempWorkspace::addShop(const QString& name, bool fromDemo)
{
    return CreateShop(m_registry, name, fromDemo ? QString::fromLatin1(DemoShopName) : QString());
}

ShopLocation TempWorkspace::demoShop()
{
    const ShopLocation demo = m_registry.location(QString::fromLatin1(DemoShopName));
    return QFileInfo::exists(demo.folder) ? demo : ResetDemoShop(m_registry);
}

} // namespace velmora::test
