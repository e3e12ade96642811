#include "support/tempworkspace.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/shopfolders.h"
#include "core/shopregistry.h"
#include "core/workspace.h"

#include <QDebug>

namespace velmora::test {

TempWorkspace::TempWorkspace()
{
    ResetProcessState();
    try {
        OpenWorkspace(m_dir.path());
        m_valid = true;
    } catch (const VelmoraError& error) {
        qWarning().noquote() << error.message();
    }
}

TempWorkspace::~TempWorkspace()
{
    CloseShopDatabase();
    ResetProcessState();
}

QString TempWorkspace::addShop(const QString& name, bool fromDemo)
{
    if (!CreateShop(name, fromDemo ? QString::fromLatin1(DemoShopName) : QString()))
        return {};
    return ShopFolderOf(name);
}

} // namespace velmora::test
