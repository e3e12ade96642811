/*
 * Carries out the category tree commands: new main category, new subcategory, rename and delete.
 * They ask through CurrentPrompter and change the CategoryTree and the category links in
 * ShopStores. AskCategoryName repeats the name dialog until a name passes every check or the
 * dialog is cancelled. The add commands then take an id from NextCategoryId and add the node.
 * Delete unlinks every category id below the node before removing it from the tree.
 */
#include "commands/categorycommands.h"

#include "core/messages.h"
#include "core/shopregistry.h"
#include "db/shopstores.h"

namespace velmora {

namespace {

/// The one-line dialog of a category name; an empty text is refused inside it where the prompter can.
std::optional<QString> AskCategoryName(const CategoryTree& tree, const QString& caption, QString text)
{
    const QString emptyMessage = QStringLiteral("Geben Sie einen Kategorienamen an!");
    // Each rejected name reopens the dialog prefilled with that text, so the user corrects it
    // instead of retyping it.
    for (;;) {
        std::optional<QString> name = CurrentPrompter().askText(caption, QStringLiteral("Kategoriename:"),
                                                                text, MaxCategoryNameLength, emptyMessage);
        if (!name)
            return std::nullopt;
        // Checked again here because a prompter need not enforce emptyMessage; a name of only
        // spaces counts as empty.
        if (name->trimmed().isEmpty()) {
            ShowMessageOk(emptyMessage, MessageKind::Information);
            text = *name;
            continue;
        }
        // No message is shown here when ValidateText fails; the loop just asks again.
        if (!ValidateText(*name, QStringLiteral("Kategoriename"))) {
            text = *name;
            continue;
        }
        // The fixed-node check gets the untrimmed name, while the message shows it trimmed.
        if (tree.isFixedNodeName(*name)) {
            ShowMessageOk(
                QStringLiteral("Kategoriename unzulässig!\n\n'%1' ist der Name eines festen Knotens des "
                               "Kategoriebaums.")
                    .arg(name->trimmed()),
                MessageKind::Information);
            text = *name;
            continue;
        }
        // The accepted name is returned untrimmed.
        return name;
    }
}

} // namespace

CategoryNode* NewCategory(CategoryTree& tree, ShopStores& stores, CategoryNode* parent,
                          const QString& caption)
{
    if (!parent)
        return nullptr;
    const std::optional<QString> name = AskCategoryName(tree, caption, QStringLiteral("Neue Kategorie"));
    if (!name)
        return nullptr;
    // A negative id means none could be taken, and nothing is added.
    const int id = stores.links.NextCategoryId();
    if (id < 0)
        return nullptr;
    return tree.addCategory(parent, *name, id);
}

CategoryNode* NewMainCategory(CategoryTree& tree, ShopStores& stores)
{
    return NewCategory(tree, stores, tree.categoriesNode(), QStringLiteral("Neue Hauptkategorie"));
}

CategoryNode* NewSubCategory(CategoryTree& tree, ShopStores& stores, CategoryNode* node)
{
    // The tree decides whether the node may get children; otherwise no dialog is shown.
    if (!tree.canAddSubCategory(node))
        return nullptr;
    return NewCategory(tree, stores, node, QStringLiteral("Neue Unterkategorie"));
}

bool RenameCategory(CategoryTree& tree, CategoryNode* node)
{
    if (!tree.canRename(node))
        return false;
    const std::optional<QString> name =
        AskCategoryName(tree, QStringLiteral("Kategorienamen ändern"), node->text);
    if (!name)
        return false;
    tree.setNodeText(node, *name);
    return true;
}

bool DeleteCategory(CategoryTree& tree, ShopStores& stores, CategoryNode* node)
{
    if (!tree.canDelete(node))
        return false;
    const QString text =
        QStringLiteral("Kategorie löschen\n\nKategorie '%1' und alle Unterkategorien soll gelöscht "
                       "werden!\n\nAlle Verknüpfungen dieser Kategorie und aller Unterkategorien "
                       "gehen dadurch verloren!\n\nSind Sie sicher?")
            .arg(PlainNodeText(node->text));
    if (!WarnYesNo(QStringLiteral("Kategorie löschen"), text))
        return false;
    // The links are removed first. If unlinking fails, the tree is left untouched;
    // categoryIdsBelow also needs the subtree still in place.
    if (!stores.links.UnlinkCategories(tree.categoryIdsBelow(node)))
        return false;
    tree.removeNode(node);
    return true;
}

} // namespace velmora
