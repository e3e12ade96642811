#pragma once

#include "db/shopaccess.h"

namespace velmora {

/// The few shop-wide values the windows read from the shop and link tables, and the design's name.
class ShopSettingsStore final : public ShopStore
{
public:
    explicit ShopSettingsStore(ShopAccess& access) : ShopStore(access) {}

    QString GetShopUrl();
    QString GetOrderAction();
    QString GetOrderEmail();
    QString GetOwnerName();
    QString GetOwnerEmail();
    QString GetCartLinkText();
    QString GetShopDesign();
    bool SetShopDesign(const QString& name);

private:
    QString ShopText(const QString& statement, const QVariantList& values = {});
};

} // namespace velmora
