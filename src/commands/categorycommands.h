#pragma once

#include "db/categorytree.h"

namespace velmora {

struct ShopStores;

// The category commands of the main window without their window: they ask through the Prompter and
// change the tree and the assignments.

/// Characters of a category name.
inline constexpr int MaxCategoryNameLength = 100;

/// Asks for a name ("Kategoriename:") until it is valid and adds a new category as the last child of
/// `parent`, with its id from NextCategoryId. nullptr when cancelled or not allowed.
CategoryNode* NewCategory(CategoryTree& tree, ShopStores& stores, CategoryNode* parent,
                          const QString& caption);
/// "Neue Hauptkategorie": below the "Kategorien" node.
CategoryNode* NewMainCategory(CategoryTree& tree, ShopStores& stores);
/// "Neue Unterkategorie": below the node, when its level-1 ancestor is "Kategorien".
CategoryNode* NewSubCategory(CategoryTree& tree, ShopStores& stores, CategoryNode* node);
/// "Umbenennen": asks for the new name; true when the node was renamed.
bool RenameCategory(CategoryTree& tree, CategoryNode* node);
/// "Löschen": after the warning, removes the assignments of the node and its subtree in one statement and
/// the nodes; the products stay. True when deleted.
bool DeleteCategory(CategoryTree& tree, ShopStores& stores, CategoryNode* node);

} // namespace velmora
