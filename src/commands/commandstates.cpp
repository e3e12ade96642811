/*
 * Turns a plain SelectionInfo into the enabled flags, the captions that follow the selection, and
 * the choice of command behind the shared delete and new-product menu entries. It also decides
 * whether product rows may be dropped on a node and builds the shop information text. DescribeNode
 * fills the node part of a SelectionInfo from a CategoryTree, and the caller fills in the rest.
 * ComputeCommandStates then reads only that struct, so it needs no window or tree. HintOf and
 * MenuText convert between captions with doubled ampersands and plain display text.
 */
#include "commands/commandstates.h"

namespace velmora {

namespace {

// Both groups are enabled exactly when the panes are shown, so ComputeCommandStates loops over
// them instead of listing each command.
constexpr CommandId SetupCommands[] = {
    CommandId::EditShopHeader, CommandId::EditVat,   CommandId::EditShipping,     CommandId::EditPayment,
    CommandId::EditOrder,      CommandId::EditNotes, CommandId::EditSearchEngines};
constexpr CommandId LinkCommands[] = {CommandId::EditServicePage, CommandId::EditContactPage,
                                      CommandId::EditCartPage,    CommandId::EditImprintPage,
                                      CommandId::EditHomePage,    CommandId::EditSitemapPage,
                                      CommandId::EditOwnPages};

// True when any of the four page columns holds text. ShopInfoText uses it to decide whether a
// category with no focused product still has a page worth naming. The node must not be null.
bool HasContent(const CategoryNode* node)
{
    return !node->column(NodeColumn::Subtitle).isEmpty() ||
           !node->column(NodeColumn::Description).isEmpty() || !node->column(NodeColumn::Picture).isEmpty() ||
           !node->column(NodeColumn::Heading).isEmpty();
}

} // namespace

// Undoes only the doubling that MenuText adds, so "Haus && Garten" becomes "Haus & Garten", while
// a single "&" stays as it is.
QString HintOf(const QString& caption)
{
    QString hint = caption;
    return hint.replace(QLatin1String("&&"), QLatin1String("&"));
}

// Doubles every "&", so "Haus & Garten" becomes "Haus && Garten". Passing the result through
// HintOf gives back the original text.
QString MenuText(const QString& text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Reads info.rowCount to decide whether a category preview is possible, so set rowCount before
// calling. For a null node, level becomes -1 and the name becomes empty.
void DescribeNode(const CategoryTree& tree, const CategoryNode* node, SelectionInfo& info)
{
    info.kind = tree.kindOf(node);
    info.belowCategoriesNode = tree.canAddSubCategory(node);
    info.inCategoryBranch = tree.isInCategoryBranch(node);
    info.level = node ? node->level() : -1;
    info.nodeName = node ? PlainNodeText(node->text) : QString();
    info.categoryPreviewPossible = tree.canPreviewCategory(node, info.rowCount > 0);
}

CommandStates ComputeCommandStates(const SelectionInfo& s)
{
    // Starts with every command disabled, every caption empty, and the default delete and
    // new-product entries; everything not set below keeps these values.
    CommandStates c;
    auto& on = c.enabled;
    const bool panes = s.panesShown;
    // Commands that act on listed rows need both a loaded shop and at least one row, so nothing
    // list-related is enabled without a shop.
    const bool rows = panes && s.rowCount > 0;
    const bool nodeSelected = s.kind != NodeKind::None;
    const bool isPool = s.kind == NodeKind::Pool;
    const bool isCategoryOrHome = s.kind == NodeKind::Category || s.kind == NodeKind::Home;

    on[CommandId::OpenShop] = s.shopsExist;
    on[CommandId::DeleteShop] = s.shopsExist;
    on[CommandId::NewShop] = true;
    on[CommandId::RestoreShop] = true;
    on[CommandId::BackupShop] = panes;
    on[CommandId::OpenDemoShop] = true;
    // The help and about commands are always available, even when no shop is loaded.
    for (CommandId id :
         {CommandId::OpenGuide, CommandId::OpenOnlineHelp, CommandId::OpenHomepage, CommandId::About})
        on[id] = true;
    // Renaming and publishing need a shop of one's own, so they stay off while the demo shop is
    // open.
    for (CommandId id : {CommandId::RenameShop, CommandId::EditPublishSettings, CommandId::PublishShop})
        on[id] = panes && !s.demoShopOpen;
    for (CommandId id : {CommandId::PreviewShop, CommandId::EditShopOptions, CommandId::EditPicturePool,
                         CommandId::ChangeDesign, CommandId::EditDesign, CommandId::NewCategory,
                         CommandId::ExpandAllCategories, CommandId::CollapseAllCategories,
                         CommandId::SortLinks, CommandId::NewProduct, CommandId::NewProductInCategory})
        on[id] = panes;
    for (CommandId id : SetupCommands)
        on[id] = panes;
    for (CommandId id : LinkCommands)
        on[id] = panes;

    // A subcategory can only be created below the "Kategorien" node, as reported by the tree.
    on[CommandId::NewSubCategory] = panes && s.belowCategoriesNode;
    const bool editCategory = panes && s.inCategoryBranch;
    on[CommandId::EditCategory] = editCategory;
    // A level-1 node of the category branch can be edited but can be neither renamed nor deleted;
    // deeper category nodes allow all three.
    on[CommandId::RenameCategory] = editCategory && s.level != 1;
    on[CommandId::DeleteCategory] = editCategory && s.level != 1;
    on[CommandId::PreviewCategory] = panes && s.categoryPreviewPossible;

    for (CommandId id : {CommandId::EditProduct, CommandId::CutProducts, CommandId::CopyProducts,
                         CommandId::DeleteProducts, CommandId::UnlinkProducts, CommandId::DuplicateProduct})
        on[id] = rows;
    // Pasting needs a node that accepts products (a category, the pool, the root or the home node)
    // and something in the clipboard.
    on[CommandId::PasteProducts] =
        panes && (s.inCategoryBranch || isPool || s.kind == NodeKind::Root || s.kind == NodeKind::Home) &&
        s.hasCopiedProducts;
    on[CommandId::PurgeCutProducts] = panes && s.hasCutProducts;
    on[CommandId::CopyProductsToPool] = rows && !isPool;
    on[CommandId::EmptyPool] = panes && !s.poolEmpty;
    // Search only works on the root node's list; ShrinkPictures is refused only on the
    // "Kategorien" node itself.
    on[CommandId::SearchProducts] = rows && s.kind == NodeKind::Root;
    on[CommandId::ShrinkPictures] = rows && s.kind != NodeKind::Categories;
    on[CommandId::ImportProducts] = panes && nodeSelected && s.kind != NodeKind::Categories;
    on[CommandId::ExportProducts] = panes;

    auto& text = c.captions;
    // Names and article numbers go into captions with "&" doubled, so a name like "A&B" does not
    // create a mnemonic.
    const QString name = MenuText(s.nodeName);
    const QString number = MenuText(s.focusedArtikelNr);
    const bool multi = s.multiSelection;
    // With several rows selected, the captions switch to the plural "Selektierte Produkte ..."
    // wording.
    text[CommandId::CutProducts] =
        multi ? QStringLiteral("Selektierte Produkte ausschneiden") : QStringLiteral("Ausschneiden");
    text[CommandId::CopyProducts] =
        multi ? QStringLiteral("Selektierte Produkte kopieren") : QStringLiteral("Kopieren");
    text[CommandId::DeleteProducts] =
        multi ? QStringLiteral("Selektierte Produkte löschen") : QStringLiteral("Löschen");
    text[CommandId::NewProductInCategory] = QStringLiteral("Neues Produkt in Kategorie anlegen...");

    QString unlink;
    QString duplicate;
    QString pictures = QStringLiteral("Produktbilder verkleinern...");
    QString toPool = QStringLiteral("Kopie im Datenpuffer anlegen");
    // In the pool, a category or the home node, the delete entry removes the product's link
    // (UnlinkProducts), and the captions name the node. Anywhere else it deletes the product
    // itself.
    if (isPool || isCategoryOrHome) {
        c.deleteEntry = CommandId::UnlinkProducts;
        duplicate = QStringLiteral("Duplikat für Produkt mit ArtikelNr.: '%1' in Kategorie '%2' anlegen...")
                        .arg(number, name);
        pictures = QStringLiteral("Produktbilder in Kategorie '%1' verkleinern...").arg(name);
    } else {
        c.deleteEntry = CommandId::DeleteProducts;
        duplicate = QStringLiteral("Duplikat für Produkt mit ArtikelNr.: '%1' anlegen...").arg(number);
    }
    // The unlink caption says what is removed: a pool entry, a category link, or (elsewhere) the
    // product. The new-product entry creates a product plus its link only inside a category or the
    // home node.
    if (isPool) {
        c.newProductEntry = CommandId::NewProduct;
        unlink = multi ? QStringLiteral("Selektierte Produkte aus Datenpuffer löschen")
                       : QStringLiteral("Produkt mit ArtikelNr.: '%1' aus Datenpuffer löschen").arg(number);
    } else if (isCategoryOrHome) {
        c.newProductEntry = CommandId::NewProductInCategory;
        text[CommandId::NewProductInCategory] =
            QStringLiteral("Neues Produkt und Verknüpfung in Kategorie '%1' anlegen...").arg(name);
        unlink =
            multi ? QStringLiteral("Verknüpfungen der selektierten Produkte aus Kategorie '%1' löschen")
                        .arg(name)
                  : QStringLiteral("Verknüpfung für Produkt mit ArtikelNr.: '%1' aus Kategorie '%2' löschen")
                        .arg(number, name);
        if (multi)
            toPool = QStringLiteral("Kopien der selektierten Produkte im Datenpuffer anlegen");
    } else {
        c.newProductEntry = CommandId::NewProduct;
        unlink = multi ? QStringLiteral("Selektierte Produkte löschen") : QStringLiteral("Löschen");
    }
    // With an empty list there is no focused product, so these captions fall back to neutral
    // wording instead of showing an empty article number. The pictures caption is not reset.
    if (s.rowCount == 0) {
        unlink = QStringLiteral("Löschen");
        duplicate = QStringLiteral("Duplizieren...");
        toPool = QStringLiteral("Kopie im Datenpuffer anlegen");
    }
    text[CommandId::UnlinkProducts] = unlink;
    text[CommandId::DuplicateProduct] = duplicate;
    text[CommandId::ShrinkPictures] = pictures;
    text[CommandId::CopyProductsToPool] = toPool;
    // Import names its target only for a selected node other than the root and "Kategorien";
    // otherwise it reads "Import ...".
    text[CommandId::ImportProducts] =
        nodeSelected && s.kind != NodeKind::Root && s.kind != NodeKind::Categories
            ? QStringLiteral("Import nach Kategorie '%1' ...").arg(name)
            : QStringLiteral("Import ...");
    return c;
}

// No drop on nothing, on the node whose list is shown, or with no selected rows. After that, only
// categories, the home node and the pool accept rows.
bool ProductDropAllowed(const CategoryTree& tree, const CategoryNode* target, const CategoryNode* selected,
                        int selectedRows)
{
    if (!target || target == selected || selectedRows <= 0)
        return false;
    const NodeKind kind = tree.kindOf(target);
    return kind == NodeKind::Category || kind == NodeKind::Home || kind == NodeKind::Pool;
}

// Builds tab-aligned lines: shop name and number, a category index for a category or home node,
// and the focused product's id. The page names are added only for a shown, non-external node that
// has a focused product, content, or is the home node. Example: category 12 with product 345 adds
// "s12.html" and "s12.html#i345".
QString ShopInfoText(const QString& shopName, int shopNumber, const CategoryTree& tree,
                     const CategoryNode* node, std::optional<int> focusedProductId)
{
    QString text = QStringLiteral("S H O P I N F O R M A T I O N E N\n\n") +
                   QStringLiteral("Shop-Name:       \t%1      ").arg(shopName) + QLatin1Char('\n') +
                   QStringLiteral("Shop-Index:      \t\t%1      ").arg(shopNumber);
    const NodeKind kind = tree.kindOf(node);
    if (kind == NodeKind::Category)
        text += QStringLiteral("\nKategorie-Index: \t%1      ").arg(node->id());
    else if (kind == NodeKind::Home)
        text += QStringLiteral("\nKategorie-Index: \tindex_home      ");
    if (focusedProductId)
        text += QStringLiteral("\nArtikel-Index:   \t\t%1      ").arg(*focusedProductId);

    // Only category and home nodes have a page of their own, so other kinds stop after the index
    // lines.
    if (kind != NodeKind::Category && kind != NodeKind::Home)
        return text;
    const bool onPage = node->isShown() && node->column(NodeColumn::External) != QLatin1String("Y");
    if (!onPage || !(focusedProductId || HasContent(node) || kind == NodeKind::Home))
        return text;
    const QString page = kind == NodeKind::Home ? QStringLiteral("index_home.html")
                                                : QStringLiteral("s%1.html").arg(node->id());
    text += QStringLiteral("\n\nKategorie-Aufruf:\t%1      ").arg(page);
    if (focusedProductId)
        text += QStringLiteral("\nArtikel-Aufruf:  \t\t%1#i%2      ").arg(page).arg(*focusedProductId);
    return text;
}

} // namespace velmora
