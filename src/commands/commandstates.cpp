#include "commands/commandstates.h"

namespace velmora {

namespace {

using enum CommandId;

constexpr CommandId SetupCommands[] = {aEditBeschreibung,   aEditUmsatzsteuer, aEditVersandarten,
                                       aEditZahlungsweisen, aEditBestellung,   aEditHinweise,
                                       aEditSuchmaschine};
constexpr CommandId LinkCommands[] = {aEditService,  aEditKontakt, aEditWarenkorb,  aEditImpressum,
                                      aEditHomepage, aEditSitemap, aEditEigenelinks};

bool HasContent(const CategoryNode* node)
{
    return !node->column(NodeColumn::Subtitle).isEmpty() ||
           !node->column(NodeColumn::Description).isEmpty() || !node->column(NodeColumn::Picture).isEmpty() ||
           !node->column(NodeColumn::Heading).isEmpty();
}

} // namespace

QString HintOf(const QString& caption)
{
    QString hint = caption;
    return hint.replace(QLatin1String("&&"), QLatin1String("&"));
}

QString MenuText(const QString& text)
{
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
}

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
    CommandStates c;
    auto& on = c.enabled;
    const bool panes = s.panesShown;
    const bool rows = panes && s.rowCount > 0;
    const bool nodeSelected = s.kind != NodeKind::None;
    const bool isPool = s.kind == NodeKind::Pool;
    const bool isCategoryOrHome = s.kind == NodeKind::Category || s.kind == NodeKind::Home;

    on[aOpenShop] = s.shopsExist;
    on[aKillShop] = s.shopsExist;
    on[aNewShop] = true;
    on[aRestoreShop] = true;
    on[aBackupShop] = panes;
    on[aOpenDemoShop] = true;
    for (CommandId id : {aHelp, aOnlineHelp, aHomepage, aInfo})
        on[id] = true;
    for (CommandId id : {aRenameShop, aFTPInstall, aShopToInternet})
        on[id] = panes && !s.demoShopOpen;
    for (CommandId id :
         {aShopPreview, aEditShopEinstellungen, aChangePool, aChangeDesign, aEditDesign, aNewCategory,
          aTreeExpandAll, aTreeCollapseAll, aSortLinks, aNewProduct, aNewProductToCategory})
        on[id] = panes;
    for (CommandId id : SetupCommands)
        on[id] = panes;
    for (CommandId id : LinkCommands)
        on[id] = panes;

    on[aNewUnderCategory] = panes && s.belowCategoriesNode;
    const bool editCategory = panes && s.inCategoryBranch;
    on[aEditCategory] = editCategory;
    on[aRenameCategory] = editCategory && s.level != 1;
    on[aKillCategory] = editCategory && s.level != 1;
    on[aCatPreview] = panes && s.categoryPreviewPossible;

    for (CommandId id : {aEditProduct, aCutToClipBrdProduct, aCopyToClipBrdProduct, aKillProduct,
                         aKillProductFromCategory, aDuplicateProduct})
        on[id] = rows;
    on[aPasteFromClipBrdProduct] =
        panes && (s.inCategoryBranch || isPool || s.kind == NodeKind::Root || s.kind == NodeKind::Home) &&
        s.hasCopiedProducts;
    on[aKillProductFromClipBrd] = panes && s.hasCutProducts;
    on[aCopyProductToPool] = rows && !isPool;
    on[aKillPool] = panes && !s.poolEmpty;
    on[aSearchProduct] = rows && s.kind == NodeKind::Root;
    on[aConvertImages] = rows && s.kind != NodeKind::Categories;
    on[aImportProduct] = panes && nodeSelected && s.kind != NodeKind::Categories;
    on[aExportProduct] = panes;

    auto& text = c.captions;
    const QString name = MenuText(s.nodeName);
    const QString number = MenuText(s.focusedArtikelNr);
    const bool multi = s.multiSelection;
    text[aCutToClipBrdProduct] =
        multi ? QStringLiteral("Selektierte Produkte ausschneiden") : QStringLiteral("Ausschneiden");
    text[aCopyToClipBrdProduct] =
        multi ? QStringLiteral("Selektierte Produkte kopieren") : QStringLiteral("Kopieren");
    text[aKillProduct] = multi ? QStringLiteral("Selektierte Produkte löschen") : QStringLiteral("Löschen");
    text[aNewProductToCategory] = QStringLiteral("Neues Produkt in Kategorie anlegen...");

    QString unlink;
    QString duplicate;
    QString pictures = QStringLiteral("Produktbilder verkleinern...");
    QString toPool = QStringLiteral("Kopie im Datenpuffer anlegen");
    if (isPool || isCategoryOrHome) {
        c.deleteEntry = aKillProductFromCategory;
        duplicate = QStringLiteral("Duplikat für Produkt mit ArtikelNr.: '%1' in Kategorie '%2' anlegen...")
                        .arg(number, name);
        pictures = QStringLiteral("Produktbilder in Kategorie '%1' verkleinern...").arg(name);
    } else {
        c.deleteEntry = aKillProduct;
        duplicate = QStringLiteral("Duplikat für Produkt mit ArtikelNr.: '%1' anlegen...").arg(number);
    }
    if (isPool) {
        c.newProductEntry = aNewProduct;
        unlink = multi ? QStringLiteral("Selektierte Produkte aus Datenpuffer löschen")
                       : QStringLiteral("Produkt mit ArtikelNr.: '%1' aus Datenpuffer löschen").arg(number);
    } else if (isCategoryOrHome) {
        c.newProductEntry = aNewProductToCategory;
        text[aNewProductToCategory] =
            QStringLiteral("Neues Produkt und Verknüpfung in Kategorie '%1' anlegen...").arg(name);
        unlink =
            multi ? QStringLiteral("Verknüpfungen der selektierten Produkte aus Kategorie '%1' löschen")
                        .arg(name)
                  : QStringLiteral("Verknüpfung für Produkt mit ArtikelNr.: '%1' aus Kategorie '%2' löschen")
                        .arg(number, name);
        if (multi)
            toPool = QStringLiteral("Kopien der selektierten Produkte im Datenpuffer anlegen");
    } else {
        c.newProductEntry = aNewProduct;
        unlink = multi ? QStringLiteral("Selektierte Produkte löschen") : QStringLiteral("Löschen");
    }
    if (s.rowCount == 0) {
        unlink = QStringLiteral("Löschen");
        duplicate = QStringLiteral("Duplizieren...");
        toPool = QStringLiteral("Kopie im Datenpuffer anlegen");
    }
    text[aKillProductFromCategory] = unlink;
    text[aDuplicateProduct] = duplicate;
    text[aConvertImages] = pictures;
    text[aCopyProductToPool] = toPool;
    text[aImportProduct] = nodeSelected && s.kind != NodeKind::Root && s.kind != NodeKind::Categories
                               ? QStringLiteral("Import nach Kategorie '%1' ...").arg(name)
                               : QStringLiteral("Import ...");
    return c;
}

bool ProductDropAllowed(const CategoryTree& tree, const CategoryNode* target, const CategoryNode* selected,
                        int selectedRows)
{
    if (!target || target == selected || selectedRows <= 0)
        return false;
    const NodeKind kind = tree.kindOf(target);
    return kind == NodeKind::Category || kind == NodeKind::Home || kind == NodeKind::Pool;
}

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
