#pragma once

#include "design/shopsession.h"
#include "support/tempworkspace.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace velmora::test {

/// A temporary workspace with the delivered designs and one shop "Testshop", open in a session, that has a
/// globals.dat of every shop-global key.
class DesignTestShop
{
public:
    explicit DesignTestShop(const QString& design = QStringLiteral("!Standard"));

    bool isValid() const { return m_valid; }
    ShopSession& session() { return *m_session; }
    QString shopFolder() const { return m_shopFolder; }
    QString designsFolder() const;
    QString shopFile(const QString& name) const;
    /// Stores the design name in the shop record.
    void setShopDesign(const QString& design);
    /// Writes a file of the shop folder with LF line ends.
    void writeShopFile(const QString& name, const QStringList& lines);
    QString readShopFile(const QString& name) const;

private:
    std::unique_ptr<TempWorkspace> m_workspace;
    std::unique_ptr<ShopSession> m_session;
    QString m_shopFolder;
    bool m_valid = false;
};

} // namespace velmora::test
