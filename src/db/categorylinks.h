#pragma once

#include "db/shopaccess.h"

#include <QSet>

namespace velmora {

/// Which products stand in which categories (the zuordnung table), and the ids of new categories.
class CategoryLinks final : public ShopStore
{
public:
    explicit CategoryLinks(ShopAccess& access) : ShopStore(access) {}

    /// Gives out the next category id; -1 when no shop is open.
    int NextCategoryId();
    bool LinkProduct(const QString& categoryId, const QString& productId);
    /// Deletes the assignments of a product in a category; either id may be empty (all of that product, or
    /// all of that category). Emits assignmentsChanged.
    bool UnlinkProducts(const QString& categoryId, const QString& productId);
    /// Removes every assignment to any of the ids (deleting a category with its subtree).
    bool UnlinkCategories(const QStringList& categoryIds);
    bool IsCategoryEmpty(const QString& categoryId);
    /// Ids of all categories that have at least one product.
    QSet<QString> LinkedCategoryIds();
    /// Ids of the categories the product is linked to.
    QStringList CategoriesOfProduct(const QString& productId);
};

} // namespace velmora
