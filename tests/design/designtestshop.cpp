/*
 * Builds a throwaway shop for the design tests. The constructor creates a session and a temporary
 * workspace, then adds one shop and points the session at it. It writes a globals.dat, deletes any
 * design.dat and stores the requested design name in the shop record. m_valid becomes true only
 * after every step succeeded, so callers check isValid before using the session. The file helpers
 * all resolve names against the shop folder.
 */
#include "designtestshop.h"

#include "core/files.h"
#include "core/workspace.h"
#include "db/shopdatabase.h"
#include "design/designkeys.h"
#include "design/designvaluestore.h"

#include <QDir>

namespace velmora::test {

DesignTestShop::DesignTestShop(const QString& design)
{
    m_session = std::make_unique<ShopSession>();
    m_workspace = std::make_unique<TempWorkspace>();
    // Each early return leaves m_valid false, and that flag is the only sign that setup failed.
    if (!m_workspace->isValid())
        return;
    const ShopLocation shop = m_workspace->addShop(QStringLiteral("Testshop"));
    if (!shop.isValid())
        return;
    m_session->reset(shop);
    m_shopFolder = shop.folder;
    const DesignKeyTable& table = DesignKeyTable::instance();
    QStringList globals;
    // Each key in the Globals range of the key table is written as "name=", so the file lists
    // every shop-global key with an empty value.
    for (int i = table.firstOf(DesignKeyFile::Globals); i < table.endOf(DesignKeyFile::Globals); ++i)
        globals << table.at(i).name + u'=';
    writeShopFile(QStringLiteral("globals.dat"), globals);
    // Without design.dat the shop has no design of its own, which is the starting state the
    // designer tests expect.
    QFile::remove(shopFile(QStringLiteral("design.dat")));
    setShopDesign(design);
    m_valid = true;
}

QString DesignTestShop::designsFolder() const
{
    return DesignsFolder();
}

QString DesignTestShop::shopFile(const QString& name) const
{
    return QDir(m_shopFolder).filePath(name);
}

void DesignTestShop::setShopDesign(const QString& design)
{
    RunStatement(m_session->database(), QStringLiteral("update shop set design=?"), {design});
}

void DesignTestShop::writeShopFile(const QString& name, const QStringList& lines)
{
    WriteTextFile(shopFile(name), lines.join(u'\n') + u'\n');
}

QString DesignTestShop::readShopFile(const QString& name) const
{
    return ReadTextFile(shopFile(name));
}

} // namespace velmora::test
