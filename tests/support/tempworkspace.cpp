#include "support/tempworkspace.h"

#include "core/appstate.h"
#include "core/error.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "db/shoplifecycle.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <filesystem>
#include <memory>

namespace velmora::test {

namespace {

/// Opens `folder` as the process's workspace; false (with the reason on the test log) when that failed.
bool Open(const QString& folder)
{
    ResetProcessState();
    try {
        OpenShopWorkspace(folder);
        return true;
    } catch (const VelmoraError& error) {
        qWarning().noquote() << error.message();
        return false;
    }
}

/// A workspace made once per test program: seeded, with a copy of the demo shop under each name. Empty when
/// it could not be made. Its databases are closed, so a plain file copy of it is complete.
QString Prototype(const QStringList& demoShops)
{
    static QHash<QStringList, std::shared_ptr<QTemporaryDir>> made;
    if (const auto known = made.constFind(demoShops); known != made.cend())
        return (*known)->path();
    auto dir = std::make_shared<QTemporaryDir>();
    bool ok = dir->isValid() && Open(dir->path());
    if (ok) {
        ShopRegistry registry;
        for (const QString& name : demoShops)
            ok = ok && (IsDemoShopName(name) ? ResetDemoShop(registry)
                                             : CreateShop(registry, name, QString::fromLatin1(DemoShopName)))
                           .isValid();
    }
    CloseShopDatabases();
    ResetProcessState();
    made.insert(demoShops, dir);
    return ok ? dir->path() : QString();
}

bool CopyWorkspace(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::copy(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(),
                          std::filesystem::copy_options::recursive, error);
    if (error)
        qWarning() << "copying the prepared workspace failed:" << error.message().c_str();
    return !error;
}

} // namespace

TempWorkspace::TempWorkspace() : TempWorkspace(QStringList()) {}

TempWorkspace::TempWorkspace(const QStringList& demoShops)
{
    const QString prototype = Prototype(demoShops);
    if (prototype.isEmpty() || !m_dir.isValid() || !CopyWorkspace(prototype, m_dir.path()) ||
        !Open(m_dir.path()))
        return;
    m_registry = ShopRegistry();
    m_valid = demoShops.isEmpty() || m_registry.refresh();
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
