#pragma once

#include "db/categorylinks.h"
#include "db/productclipboard.h"
#include "db/productstore.h"
#include "db/shopaccess.h"
#include "db/shopsettingsstore.h"

namespace velmora {

/// The open shop's data: its connection and the stores by job, all on that connection. The shop session
/// owns one and hands the stores out; code below the session takes the store it needs.
struct ShopStores
{
    ShopStores() = default;
    ShopStores(const ShopStores&) = delete;
    ShopStores& operator=(const ShopStores&) = delete;

    ShopAccess access;
    CategoryLinks links{access};
    ProductStore products{access, links};
    ProductClipboard clipboard{access, links};
    ShopSettingsStore settings{access};
};

} // namespace velmora
