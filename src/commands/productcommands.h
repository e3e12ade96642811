#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

struct ShopStores;
class CategoryTree;
struct CategoryNode;

// The product commands of the main window without their window: each asks its question through the
// Prompter and then runs the store's operation. True when something was done.

/// The products a command acts on: the selected rows, or the focused row when none is selected.
struct ProductSelection
{
    QStringList ids;
    /// Article numbers in the order of the ids.
    QStringList artikelNrs;

    bool isEmpty() const { return ids.isEmpty(); }
    int size() const { return static_cast<int>(ids.size()); }
};

/// "Ausschneiden": after the warning, the products lose every assignment and wait to be pasted.
bool CutProductsCommand(ShopStores& stores, const ProductSelection& products);
bool CopyProductsCommand(ShopStores& stores, const ProductSelection& products);
/// "Einfügen": the pasted ids, or nothing on failure.
std::optional<QStringList> PasteProductsCommand(ShopStores& stores, const CategoryNode* node);
/// "Ausgeschnittene löschen": after the warning, the cut products go for good.
bool PurgeCutProductsCommand(ShopStores& stores);
/// "Kategorie-Verknüpfung löschen": only on a category, the home node or "Datenpuffer"; asks unless the
/// node is "Datenpuffer".
bool UnlinkProductsCommand(ShopStores& stores, const CategoryTree& tree, const CategoryNode* node,
                           const ProductSelection& products);
/// "Löschen": after the warning, the products go for good wherever they are linked.
bool DeleteProductsCommand(ShopStores& stores, const ProductSelection& products);
/// Links the products to the node: "Kopie im Datenpuffer anlegen" and drops from the list onto the tree.
bool LinkProductsCommand(ShopStores& stores, const CategoryNode* node, const QStringList& ids);
/// "Datenpuffer löschen": every assignment to the "Datenpuffer" node goes; the products stay.
bool ClearPoolCommand(ShopStores& stores, const CategoryTree& tree);

} // namespace velmora
