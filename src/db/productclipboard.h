#pragma once

#include "db/categorylinks.h"

#include <optional>

namespace velmora {

/// Cut, copy and paste of products: the marks ausgeschnitten and kopie on the product rows.
class ProductClipboard final : public ShopStore
{
public:
    ProductClipboard(ShopAccess& access, CategoryLinks& links) : ShopStore(access), m_links(links) {}

    bool HasCopiedProducts();
    bool HasCutProducts();
    bool CutProducts(const QStringList& ids);
    bool CopyProducts(const QStringList& ids);
    /// Ends the cut state of every product and links the copied set to the node (not to "Produkte").
    /// Returns the pasted ids.
    std::optional<QStringList> PasteProducts(const CategoryNode* node);
    bool PurgeCutProducts();

private:
    CategoryLinks& m_links;
};

} // namespace velmora
