#include "commands/commandstates.h"

namespace velmora {

namespace {

const QStringList SetupCommands = {QStringLiteral("aEditBeschreibung"), QStringLiteral("aEditUmsatzsteuer"),
                                   QStringLiteral("aEditVersandarten"), QStringLiteral("aEditZahlungsweisen"),
                                   QStringLiteral("aEditBestellung"),   QStringLiteral("aEditHinweise"),
                                   QStringLiteral("aEditSuchmaschine")};
const QStringList LinkCommands = {QStringLiteral("aEditService"),    QStringLiteral("aEditKontakt"),
                                  QStringLiteral("aEditWarenkorb"),  QStringLiteral("aEditImpressum"),
                                  QStringLiteral("aEditHomepage"),   QStringLiteral("aEditSitemap"),
                                  QStringLiteral("aEditEigenelinks")};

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

void DescribeNode(const TCategoryTree& tree, const CategoryNode* node, SelectionInfo& info)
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

    on[QStringLiteral("aOpenShop")] = s.shopsExist;
    on[QStringLiteral("aKillShop")] = s.shopsExist;
    on[QStringLiteral("aNewShop")] = true;
    on[QStringLiteral("aOpenDemoShop")] = true;
    on[QStringLiteral("aInfo")] = true;
    for (const char* name : {"aRenameShop", "aFTPInstall", "aShopToInternet"})
        on[QLatin1String(name)] = panes && !s.demoShopOpen;
    for (const char* name : {"aShopPreview", "aEditShopEinstellungen", "aChangePool", "aChangeDesign",
                             "aEditDesign", "aNewCategory", "aTreeExpandAll", "aTreeCollapseAll",
                             "aSortLinks", "aNewProduct", "aNewProductToCategory"})
        on[QLatin1String(name)] = panes;
    for (const QString& name : SetupCommands + LinkCommands)
        on[name] = panes;

    on[QStringLiteral("aNewUnderCategory")] = panes && s.belowCategoriesNode;
    const bool editCategory = panes && s.inCategoryBranch;
    on[QStringLiteral("aEditCategory")] = editCategory;
    on[QStringLiteral("aRenameCategory")] = editCategory && s.level != 1;
    on[QStringLiteral("aKillCategory")] = editCategory && s.level != 1;
    on[QStringLiteral("aCatPreview")] = panes && s.categoryPreviewPossible;

    for (const char* name : {"aEditProduct", "aCutToClipBrdProduct", "aCopyToClipBrdProduct", "aKillProduct",
                             "aKillProductFromCategory", "aDuplicateProduct"})
        on[QLatin1String(name)] = rows;
    on[QStringLiteral("aPasteFromClipBrdProduct")] =
        panes && (s.inCategoryBranch || isPool || s.kind == NodeKind::Root || s.kind == NodeKind::Home) &&
        s.hasCopiedProducts;
    on[QStringLiteral("aKillProductFromClipBrd")] = panes && s.hasCutProducts;
    on[QStringLiteral("aCopyProductToPool")] = rows && !isPool;
    on[QStringLiteral("aKillPool")] = panes && !s.poolEmpty;
    on[QStringLiteral("aSearchProduct")] = rows && s.kind == NodeKind::Root;
    on[QStringLiteral("aConvertImages")] = rows && s.kind != NodeKind::Categories;
    on[QStringLiteral("aImportProduct")] = panes && nodeSelected && s.kind != NodeKind::Categories;

    auto& text = c.captions;
    const QString name = MenuText(s.nodeName);
    const QString number = MenuText(s.focusedArtikelNr);
    const bool multi = s.multiSelection;
    text[QStringLiteral("aCutToClipBrdProduct")] =
        multi ? QStringLiteral("Selektierte Produkte ausschneiden") : QStringLiteral("Ausschneiden");
    text[QStringLiteral("aCopyToClipBrdProduct")] =
        multi ? QStringLiteral("Selektierte Produkte kopieren") : QStringLiteral("Kopieren");
    text[QStringLiteral("aKillProduct")] =
        multi ? QStringLiteral("Selektierte Produkte löschen") : QStringLiteral("Löschen");
    text[QStringLiteral("aNewProductToCategory")] = QStringLiteral("Neues Produkt in Kategorie anlegen...");

    QString unlink;
    QString duplicate;
    QString pictures = QStringLiteral("Produktbilder verkleinern...");
    QString toPool = QStringLiteral("Kopie im Datenpuffer anlegen");
    if (isPool || isCategoryOrHome) {
        c.deleteEntry = QStringLiteral("aKillProductFromCategory");
        duplicate = QStringLiteral("Duplikat für Produkt mit ArtikelNr.: '%1' in Kategorie '%2' anlegen...")
                        .arg(number, name);
        pictures = QStringLiteral("Produktbilder in Kategorie '%1' verkleinern...").arg(name);
    } else {
        c.deleteEntry = QStringLiteral("aKillProduct");
        duplicate = QStringLiteral("Duplikat für Produkt mit ArtikelNr.: '%1' anlegen...").arg(number);
    }
    if (isPool) {
        c.newProductEntry = QStringLiteral("aNewProduct");
        unlink = multi ? QStringLiteral("Selektierte Produkte aus Datenpuffer löschen")
                       : QStringLiteral("Produkt mit ArtikelNr.: '%1' aus Datenpuffer löschen").arg(number);
    } else if (isCategoryOrHome) {
        c.newProductEntry = QStringLiteral("aNewProductToCategory");
        text[QStringLiteral("aNewProductToCategory")] =
            QStringLiteral("Neues Produkt und Verknüpfung in Kategorie '%1' anlegen...").arg(name);
        unlink =
            multi ? QStringLiteral("Verknüpfungen der selektierten Produkte aus Kategorie '%1' löschen")
                        .arg(name)
                  : QStringLiteral("Verknüpfung für Produkt mit ArtikelNr.: '%1' aus Kategorie '%2' löschen")
                        .arg(number, name);
        if (multi)
            toPool = QStringLiteral("Kopien der selektierten Produkte im Datenpuffer anlegen");
    } else {
        c.newProductEntry = QStringLiteral("aNewProduct");
        unlink = multi ? QStringLiteral("Selektierte Produkte löschen") : QStringLiteral("Löschen");
    }
    if (s.rowCount == 0) {
        unlink = QStringLiteral("Löschen");
        duplicate = QStringLiteral("Duplizieren...");
        toPool = QStringLiteral("Kopie im Datenpuffer anlegen");
    }
    text[QStringLiteral("aKillProductFromCategory")] = unlink;
    text[QStringLiteral("aDuplicateProduct")] = duplicate;
    text[QStringLiteral("aConvertImages")] = pictures;
    text[QStringLiteral("aCopyProductToPool")] = toPool;
    text[QStringLiteral("aImportProduct")] =
        nodeSelected && s.kind != NodeKind::Root && s.kind != NodeKind::Categories
            ? QStringLiteral("Import nach Kategorie '%1' ...").arg(name)
            : QStringLiteral("Import ...");
    return c;
}

bool ProductDropAllowed(const TCategoryTree& tree, const CategoryNode* target, const CategoryNode* selected,
                        int selectedRows)
{
    if (!target || target == selected || selectedRows <= 0)
        return false;
    const NodeKind kind = tree.kindOf(target);
    return kind == NodeKind::Category || kind == NodeKind::Home || kind == NodeKind::Pool;
}

QString ShopInfoText(const QString& shopName, int shopNumber, const TCategoryTree& tree,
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
