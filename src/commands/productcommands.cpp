/*
 * Runs the main window's product commands without a window. Most commands first refuse an empty
 * selection or an unsuitable node. The destructive ones then ask through WarnYesNo, with one text
 * for several products and another that names the single product's article number. Each command
 * then hands the ids to the matching store in ShopStores: the clipboard, the category links or the
 * products. A command returns false when the user declines or a store call fails.
 */
#include "commands/productcommands.h"

#include "core/messages.h"
#include "db/categorytree.h"
#include "db/shopstores.h"

namespace velmora {

namespace {

QString ArtikelNrOf(const ProductSelection& products)
{
    // value(0) gives an empty string when no article numbers are given.
    return products.artikelNrs.value(0);
}

/// The warning before a command on products: one text for several, another for a single product.
bool ConfirmForProducts(const QString& caption, const ProductSelection& products, const QString& several,
                        const QString& one)
{
    // One selected product gets the text naming its article number; two or more get the general
    // one.
    return WarnYesNo(caption, products.size() > 1 ? several : one);
}

} // namespace

bool CutProductsCommand(ShopStores& stores, const ProductSelection& products)
{
    // An empty selection returns false before any question is asked.
    if (products.isEmpty())
        return false;
    if (!ConfirmForProducts(
            QStringLiteral("Produkt ausschneiden"), products,
            QStringLiteral(
                "Selektierte Produkte ausschneiden\n\nAlle selektierten Produkte sollen ausgeschnitten "
                "werden!\n\nAlle vorhandenen Verknüpfungen dieser Produkte gehen dadurch verloren!\n\n"
                "Sind Sie sicher?"),
            QStringLiteral(
                "Produkt ausschneiden\n\nProdukt mit ArtikelNr.: '%1' soll ausgeschnitten werden!\n\n"
                "Alle vorhandenen Verknüpfungen dieses Produktes gehen dadurch verloren!\n\nSind Sie "
                "sicher?")
                .arg(ArtikelNrOf(products))))
        return false;
    return stores.clipboard.CutProducts(products.ids);
}

bool CopyProductsCommand(ShopStores& stores, const ProductSelection& products)
{
    // Copying asks nothing. An empty selection returns false without calling the clipboard.
    return !products.isEmpty() && stores.clipboard.CopyProducts(products.ids);
}

std::optional<QStringList> PasteProductsCommand(ShopStores& stores, const CategoryNode* node)
{
    // The node is passed on unchecked, so what the clipboard does with a null node decides the
    // result.
    return stores.clipboard.PasteProducts(node);
}

bool PurgeCutProductsCommand(ShopStores& stores)
{
    const QString text = QStringLiteral(
        "Ausgeschnittene Produkte löschen\n\nAlle ausgeschnittenen Produkte sollen gelöscht werden!\n\nA C H "
        "T U N G\n"
        "Nach diesem Vorgang können diese Produkte nicht wiederhergestellt werden!\n\nSind Sie sicher?");
    // The question is asked even when no product is cut.
    if (!WarnYesNo(QStringLiteral("Produkt löschen"), text))
        return false;
    return stores.clipboard.PurgeCutProducts();
}

bool UnlinkProductsCommand(ShopStores& stores, const CategoryTree& tree, const CategoryNode* node,
                           const ProductSelection& products)
{
    const NodeKind kind = tree.kindOf(node);
    // Elsewhere the node has no id of its own, and an empty id would unlink the products everywhere.
    if (products.isEmpty() ||
        (kind != NodeKind::Category && kind != NodeKind::Home && kind != NodeKind::Pool))
        return false;
    // The "Datenpuffer" node is unlinked without a question.
    if (kind != NodeKind::Pool) {
        const QString name = PlainNodeText(node->text);
        if (!ConfirmForProducts(
                QStringLiteral("Verknüpfung löschen"), products,
                QStringLiteral(
                    "Verknüpfungen der selektierten Produkte löschen!\n\nAlle Verknüpfungen der "
                    "selektierten Produkte in Kategorie '%1' sollen gelöscht werden!\n\nSind Sie sicher?")
                    .arg(name),
                QStringLiteral(
                    "Verknüpfung löschen\n\nVerknüpfung für Produkt mit ArtikelNr.: '%1' in Kategorie "
                    "'%2' soll gelöscht werden!\n\nSind Sie sicher?")
                    .arg(ArtikelNrOf(products), name)))
            return false;
    }
    // The loop stops at the first failure. Products unlinked before it stay unlinked, and the
    // command returns false.
    for (const QString& id : products.ids) {
        if (!stores.links.UnlinkProducts(node->id(), id))
            return false;
    }
    return true;
}

bool DeleteProductsCommand(ShopStores& stores, const ProductSelection& products)
{
    if (products.isEmpty())
        return false;
    if (!ConfirmForProducts(
            QStringLiteral("Produkt löschen"), products,
            QStringLiteral(
                "Selektierte Produkte löschen\n\nAlle selektierten Produkte sollen gelöscht werden!\n\n"
                "A C H T U N G\nNach diesem Vorgang können diese Produkte nicht wiederhergestellt "
                "werden!\n\nSind Sie sicher?"),
            QStringLiteral(
                "Produkt löschen\n\nProdukt mit ArtikelNr.: '%1' soll gelöscht werden!\n\nA C H T U N G\n"
                "Nach diesem Vorgang kann dieses Produkt nicht wiederhergestellt werden!\n\nSind Sie "
                "sicher?")
                .arg(ArtikelNrOf(products))))
        return false;
    // The null node means the delete is not tied to any category.
    return stores.products.DeleteOrUnlinkProducts(nullptr, products.ids);
}

bool LinkProductsCommand(ShopStores& stores, const CategoryNode* node, const QStringList& ids)
{
    // A node without an id is refused, because its empty id would reach the link store.
    if (!node || node->id().isEmpty())
        return false;
    for (const QString& id : ids) {
        if (!stores.links.LinkProduct(node->id(), id))
            return false;
    }
    // An empty id list returns false, even though nothing failed.
    return !ids.isEmpty();
}

bool ClearPoolCommand(ShopStores& stores, const CategoryTree& tree)
{
    const CategoryNode* pool = tree.poolNode();
    // The empty product id is passed for every product linked to the pool node, as the header
    // describes. Without a pool node the command returns false.
    return pool && stores.links.UnlinkProducts(pool->id(), QString());
}

} // namespace velmora
