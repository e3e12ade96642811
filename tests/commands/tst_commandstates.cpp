/*
 * Checks the command-state logic against the demo shop's category tree, loaded once from the
 * resources folder, without any window. Describe builds a SelectionInfo as if shops exist and the
 * panes are shown, fills rows, multi-selection and the focused ArtikelNr., and lets DescribeNode
 * add what the named tree node implies. ComputeCommandStates turns that into enabled flags,
 * captions and the chosen delete and new-product entries, which the test slots compare row by row.
 * ProductDropAllowed and ShopInfoText are checked against the same tree.
 */
#include "commands/commandstates.h"
#include "core/workspace.h"
#include "db/categorytree.h"

#include <QtTest>

using namespace velmora;

namespace {

// The commands enabledStates reads, in this order; each expected word list must follow the same
// order, since QStringList comparison is order-sensitive, and commands left out here are never
// checked.
const CommandId Checked[] = {
    CommandId::OpenShop,         CommandId::DeleteShop,         CommandId::OpenDemoShop,
    CommandId::RenameShop,       CommandId::PublishShop,        CommandId::PreviewShop,
    CommandId::NewCategory,      CommandId::NewSubCategory,     CommandId::EditCategory,
    CommandId::RenameCategory,   CommandId::DeleteCategory,     CommandId::PreviewCategory,
    CommandId::EditProduct,      CommandId::CutProducts,        CommandId::DeleteProducts,
    CommandId::UnlinkProducts,   CommandId::DuplicateProduct,   CommandId::PasteProducts,
    CommandId::PurgeCutProducts, CommandId::CopyProductsToPool, CommandId::EmptyPool,
    CommandId::SearchProducts,   CommandId::ShrinkPictures,     CommandId::ImportProducts,
    CommandId::EditSitemapPage};

// Splits on spaces and drops empty parts, so an expected list can span several literals with extra
// spaces.
QStringList Words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

/// The command table and the captions over the demo shop's tree, without a window.
class TestCommandStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enabledStates_data();
    void enabledStates();
    void captionsFollowTheSelection_data();
    void captionsFollowTheSelection();
    void hintsAndMenuTexts();
    void productDrops_data();
    void productDrops();
    void shopInformation_data();
    void shopInformation();

private:
    SelectionInfo Describe(const QString& nodeText, int rows, bool multi = false,
                           const QString& artikelNr = {});
    // Loaded once in initTestCase and shared by every row; nodes are found by their text with
    // findByText.
    CategoryTree m_tree;
};

void TestCommandStates::initTestCase()
{
    // LoadTree fills error on failure; a failed initTestCase stops every test of the class.
    QString error;
    QVERIFY2(
        m_tree.LoadTree(ResourcesFolder() + QStringLiteral("/workspace/global/db/demoshop/Tree.dat"), &error),
        qPrintable(error));
}

SelectionInfo TestCommandStates::Describe(const QString& nodeText, int rows, bool multi,
                                          const QString& artikelNr)
{
    SelectionInfo info;
    info.shopsExist = true;
    info.panesShown = true;
    info.rowCount = rows;
    info.multiSelection = multi;
    info.focusedArtikelNr = artikelNr;
    // An empty nodeText means no node, and DescribeNode gets null.
    const CategoryNode* node = nodeText.isEmpty() ? nullptr : m_tree.findByText(nodeText);
    if (!nodeText.isEmpty() && !node)
        qWarning("no node %s", qPrintable(nodeText));
    DescribeNode(m_tree, node, info);
    return info;
}

void TestCommandStates::enabledStates_data()
{
    QTest::addColumn<SelectionInfo>("info");
    QTest::addColumn<QStringList>("expected");

    // Only shopsExist is set: no tree is loaded and no panes are shown.
    SelectionInfo closed;
    closed.shopsExist = true;
    QTest::newRow("no shop tree loaded while shops exist")
        << closed << Words("OpenShop DeleteShop OpenDemoShop");
    closed.shopsExist = false;
    // With no shops at all, only the demo shop can be opened.
    QTest::newRow("no shops at all") << closed << Words("OpenDemoShop");

    // Produkte with 5 rows: product commands and SearchProducts are on, but no sub-category or
    // category editing, and no paste since nothing is copied.
    QTest::newRow("the all-products list with rows and nothing copied")
        << Describe(QStringLiteral("Produkte"), 5)
        << Words("OpenShop DeleteShop OpenDemoShop RenameShop PublishShop PreviewShop NewCategory "
                 "EditProduct CutProducts DeleteProducts UnlinkProducts DuplicateProduct "
                 "CopyProductsToPool SearchProducts ShrinkPictures ImportProducts EditSitemapPage");

    // With the demo shop open RenameShop and PublishShop are off; copied and cut products enable
    // PasteProducts and PurgeCutProducts, and a non-empty pool enables EmptyPool.
    SelectionInfo demo = Describe(QStringLiteral("Tee"), 3);
    demo.demoShopOpen = true;
    demo.hasCopiedProducts = true;
    demo.hasCutProducts = true;
    demo.poolEmpty = false;
    QTest::newRow("a main category of the demo shop with copied and cut products and a full Datenpuffer")
        << demo
        << Words("OpenShop DeleteShop OpenDemoShop PreviewShop NewCategory NewSubCategory EditCategory "
                 "RenameCategory DeleteCategory PreviewCategory EditProduct CutProducts DeleteProducts "
                 "UnlinkProducts DuplicateProduct PasteProducts PurgeCutProducts "
                 "CopyProductsToPool EmptyPool ShrinkPictures ImportProducts EditSitemapPage");

    // Copied products alone do not enable PasteProducts here, and with 0 rows no product command
    // is on.
    SelectionInfo categories = Describe(QStringLiteral("Kategorien"), 0);
    categories.hasCopiedProducts = true;
    QTest::newRow("the Kategorien node takes sub-categories but no products")
        << categories
        << Words("OpenShop DeleteShop OpenDemoShop RenameShop PublishShop PreviewShop NewCategory "
                 "NewSubCategory EditSitemapPage");

    // Copied products enable PasteProducts on the home node, while NewSubCategory, RenameCategory,
    // DeleteCategory and PreviewCategory stay off.
    SelectionInfo home = Describe(QStringLiteral("Startseite"), 2);
    home.hasCopiedProducts = true;
    QTest::newRow("the home node is edited but neither renamed nor deleted")
        << home
        << Words("OpenShop DeleteShop OpenDemoShop RenameShop PublishShop PreviewShop NewCategory "
                 "EditCategory EditProduct CutProducts DeleteProducts UnlinkProducts "
                 "DuplicateProduct PasteProducts CopyProductsToPool ShrinkPictures ImportProducts "
                 "EditSitemapPage");

    // With 0 rows and copied products only PasteProducts and ImportProducts are on among the
    // product commands.
    SelectionInfo pool = Describe(QStringLiteral("Datenpuffer"), 0);
    pool.hasCopiedProducts = true;
    QTest::newRow("an empty Datenpuffer takes pasted products")
        << pool
        << Words("OpenShop DeleteShop OpenDemoShop RenameShop PublishShop PreviewShop NewCategory "
                 "PasteProducts ImportProducts EditSitemapPage");

    // Restposten enables what an ordinary category does except PreviewCategory; nothing is copied,
    // so no paste.
    QTest::newRow("a hidden category has no preview")
        << Describe(QStringLiteral("Restposten"), 2)
        << Words("OpenShop DeleteShop OpenDemoShop RenameShop PublishShop PreviewShop NewCategory "
                 "NewSubCategory EditCategory RenameCategory DeleteCategory EditProduct "
                 "CutProducts "
                 "DeleteProducts UnlinkProducts DuplicateProduct CopyProductsToPool ShrinkPictures "
                 "ImportProducts EditSitemapPage");
}

void TestCommandStates::enabledStates()
{
    QFETCH(SelectionInfo, info);
    QFETCH(QStringList, expected);
    // enabled collects the names of enabled commands in the order of Checked, to compare with the
    // row's list.
    const CommandStates states = ComputeCommandStates(info);
    QStringList enabled;
    for (CommandId id : Checked) {
        if (states.isEnabled(id))
            enabled << CommandName(id);
    }
    QCOMPARE(enabled, expected);
}

void TestCommandStates::captionsFollowTheSelection_data()
{
    QTest::addColumn<SelectionInfo>("info");
    QTest::addColumn<QString>("deleteEntry");
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QStringList>("captions"); // unlink, duplicate, cut, delete, copy to pool, pictures

    // The '&' in this name must be doubled to '&&' in captions so Qt shows a literal ampersand
    // instead of a shortcut mark.
    const QString tea = QStringLiteral("Kräuter- & Früchtetee");
    QTest::newRow("one product in a category whose name holds an ampersand")
        << Describe(tea, 3, false, QStringLiteral("T-3001")) << "UnlinkProducts"
        << "NewProductInCategory"
        << QStringList{
               QStringLiteral("Verknüpfung für Produkt mit ArtikelNr.: 'T-3001' aus Kategorie 'Kräuter- && "
                              "Früchtetee' löschen"),
               QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'T-3001' in Kategorie 'Kräuter- && "
                              "Früchtetee' anlegen..."),
               QStringLiteral("Ausschneiden"),
               QStringLiteral("Löschen"),
               QStringLiteral("Kopie im Datenpuffer anlegen"),
               QStringLiteral("Produktbilder in Kategorie 'Kräuter- && Früchtetee' verkleinern...")};
    // With multi set the captions speak of the selected products, but Duplicate still names the
    // focused ArtikelNr. and the pictures caption stays per category.
    QTest::newRow("several products in a category")
        << Describe(QStringLiteral("Tee"), 3, true, QStringLiteral("T-1001")) << "UnlinkProducts"
        << "NewProductInCategory"
        << QStringList{
               QStringLiteral("Verknüpfungen der selektierten Produkte aus Kategorie 'Tee' löschen"),
               QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'T-1001' in Kategorie 'Tee' anlegen..."),
               QStringLiteral("Selektierte Produkte ausschneiden"),
               QStringLiteral("Selektierte Produkte löschen"),
               QStringLiteral("Kopien der selektierten Produkte im Datenpuffer anlegen"),
               QStringLiteral("Produktbilder in Kategorie 'Tee' verkleinern...")};
    QTest::newRow("one product on the home node")
        << Describe(QStringLiteral("Startseite"), 1, false, QStringLiteral("G-1001")) << "UnlinkProducts"
        << "NewProductInCategory"
        << QStringList{
               QStringLiteral("Verknüpfung für Produkt mit ArtikelNr.: 'G-1001' aus Kategorie 'Startseite' "
                              "löschen"),
               QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'G-1001' in Kategorie 'Startseite' "
                              "anlegen..."),
               QStringLiteral("Ausschneiden"),
               QStringLiteral("Löschen"),
               QStringLiteral("Kopie im Datenpuffer anlegen"),
               QStringLiteral("Produktbilder in Kategorie 'Startseite' verkleinern...")};
    // In Datenpuffer newEntry is NewProduct and unlinking deletes from the pool; the copy-to-pool
    // caption stays singular even for several products.
    QTest::newRow("one product in Datenpuffer")
        << Describe(QStringLiteral("Datenpuffer"), 2, false, QStringLiteral("T-1001")) << "UnlinkProducts"
        << "NewProduct"
        << QStringList{
               QStringLiteral("Produkt mit ArtikelNr.: 'T-1001' aus Datenpuffer löschen"),
               QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'T-1001' in Kategorie 'Datenpuffer' "
                              "anlegen..."),
               QStringLiteral("Ausschneiden"),
               QStringLiteral("Löschen"),
               QStringLiteral("Kopie im Datenpuffer anlegen"),
               QStringLiteral("Produktbilder in Kategorie 'Datenpuffer' verkleinern...")};
    QTest::newRow("several products in Datenpuffer")
        << Describe(QStringLiteral("Datenpuffer"), 2, true, QStringLiteral("T-1001")) << "UnlinkProducts"
        << "NewProduct"
        << QStringList{
               QStringLiteral("Selektierte Produkte aus Datenpuffer löschen"),
               QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'T-1001' in Kategorie 'Datenpuffer' "
                              "anlegen..."),
               QStringLiteral("Selektierte Produkte ausschneiden"),
               QStringLiteral("Selektierte Produkte löschen"),
               QStringLiteral("Kopie im Datenpuffer anlegen"),
               QStringLiteral("Produktbilder in Kategorie 'Datenpuffer' verkleinern...")};
    // In Produkte deleteEntry becomes DeleteProducts, the unlink caption is a plain 'Löschen', and
    // no category is named.
    QTest::newRow("one product in the all-products list")
        << Describe(QStringLiteral("Produkte"), 32, false, QStringLiteral("T-1001")) << "DeleteProducts"
        << "NewProduct"
        << QStringList{QStringLiteral("Löschen"),
                       QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'T-1001' anlegen..."),
                       QStringLiteral("Ausschneiden"),
                       QStringLiteral("Löschen"),
                       QStringLiteral("Kopie im Datenpuffer anlegen"),
                       QStringLiteral("Produktbilder verkleinern...")};
    QTest::newRow("several products in the all-products list")
        << Describe(QStringLiteral("Produkte"), 32, true, QStringLiteral("T-1001")) << "DeleteProducts"
        << "NewProduct"
        << QStringList{QStringLiteral("Selektierte Produkte löschen"),
                       QStringLiteral("Duplikat für Produkt mit ArtikelNr.: 'T-1001' anlegen..."),
                       QStringLiteral("Selektierte Produkte ausschneiden"),
                       QStringLiteral("Selektierte Produkte löschen"),
                       QStringLiteral("Kopie im Datenpuffer anlegen"),
                       QStringLiteral("Produktbilder verkleinern...")};
    // With 0 rows and no ArtikelNr. the plain captions stay, but the pictures caption still names
    // the category.
    QTest::newRow("an empty category keeps the plain captions")
        << Describe(QStringLiteral("Teewissen"), 0) << "UnlinkProducts"
        << "NewProductInCategory"
        << QStringList{QStringLiteral("Löschen"),
                       QStringLiteral("Duplizieren..."),
                       QStringLiteral("Ausschneiden"),
                       QStringLiteral("Löschen"),
                       QStringLiteral("Kopie im Datenpuffer anlegen"),
                       QStringLiteral("Produktbilder in Kategorie 'Teewissen' verkleinern...")};
}

void TestCommandStates::captionsFollowTheSelection()
{
    QFETCH(SelectionInfo, info);
    QFETCH(QString, deleteEntry);
    QFETCH(QString, newEntry);
    QFETCH(QStringList, captions);
    const CommandStates states = ComputeCommandStates(info);
    // deleteEntry and newProductEntry are CommandIds, compared through their names.
    QCOMPARE(CommandName(states.deleteEntry), deleteEntry);
    QCOMPARE(CommandName(states.newProductEntry), newEntry);
    QStringList actual;
    for (CommandId id : {CommandId::UnlinkProducts, CommandId::DuplicateProduct, CommandId::CutProducts,
                         CommandId::DeleteProducts, CommandId::CopyProductsToPool, CommandId::ShrinkPictures})
        actual << states.caption(id);
    QCOMPARE(actual, captions);
}

void TestCommandStates::hintsAndMenuTexts()
{
    const CommandStates states = ComputeCommandStates(Describe(QStringLiteral("Kräuter- & Früchtetee"), 1));
    QCOMPARE(
        states.caption(CommandId::NewProductInCategory),
        QStringLiteral("Neues Produkt und Verknüpfung in Kategorie 'Kräuter- && Früchtetee' anlegen..."));
    // HintOf turns '&&' back into a single '&' for the hint text.
    QCOMPARE(HintOf(states.caption(CommandId::NewProductInCategory)),
             QStringLiteral("Neues Produkt und Verknüpfung in Kategorie 'Kräuter- & Früchtetee' anlegen..."));
    QCOMPARE(states.caption(CommandId::ImportProducts),
             QStringLiteral("Import nach Kategorie 'Kräuter- && Früchtetee' ..."));
    // In Produkte the import caption names no category.
    QCOMPARE(ComputeCommandStates(Describe(QStringLiteral("Produkte"), 1)).caption(CommandId::ImportProducts),
             QStringLiteral("Import ..."));
}

void TestCommandStates::productDrops_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("allowed");
    // target is the drop node, shown the node whose product list the rows come from, rows the
    // number of selected rows.
    QTest::newRow("onto another category") << "Kaffee"
                                           << "Tee" << 2 << true;
    QTest::newRow("onto the home node") << "Startseite"
                                        << "Produkte" << 1 << true;
    QTest::newRow("onto Datenpuffer") << "Datenpuffer"
                                      << "Tee" << 1 << true;
    QTest::newRow("onto the node whose list is shown") << "Tee"
                                                       << "Tee" << 1 << false;
    QTest::newRow("onto the Kategorien node") << "Kategorien"
                                              << "Tee" << 1 << false;
    QTest::newRow("onto the all-products node") << "Produkte"
                                                << "Tee" << 1 << false;
    QTest::newRow("without selected rows") << "Kaffee"
                                           << "Tee" << 0 << false;
}

void TestCommandStates::productDrops()
{
    QFETCH(QString, target);
    QFETCH(QString, shown);
    QFETCH(int, rows);
    QFETCH(bool, allowed);
    // Both nodes are looked up by text in the shared tree.
    QCOMPARE(ProductDropAllowed(m_tree, m_tree.findByText(target), m_tree.findByText(shown), rows), allowed);
}

void TestCommandStates::shopInformation_data()
{
    // Every expected text starts with this head built from the name Laden and index 4 passed in
    // shopInformation; spaces and tabs must match exactly.
    const QString head =
        QStringLiteral("S H O P I N F O R M A T I O N E N\n\nShop-Name:       \tLaden      \n"
                       "Shop-Index:      \t\t4      ");
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the all-products node without a product") << "Produkte" << 0 << head;
    QTest::newRow("the all-products node with a product")
        << "Produkte" << 7 << head + QStringLiteral("\nArtikel-Index:   \t\t7      ");
    // A category with a page adds its index, s3.html, and for product 7 the anchor #i7.
    QTest::newRow("a shown category with a product")
        << "Schwarzer Tee" << 7
        << head + QStringLiteral("\nKategorie-Index: \t3      \nArtikel-Index:   \t\t7      \n\n"
                                 "Kategorie-Aufruf:\ts3.html      \nArtikel-Aufruf:  \t\ts3.html#i7      ");
    QTest::newRow("a shown category without product but with content")
        << "Schwarzer Tee" << 0
        << head + QStringLiteral("\nKategorie-Index: \t3      \n\nKategorie-Aufruf:\ts3.html      ");
    // Without products or content, and for the hidden Restposten, only the category index appears,
    // with no page lines.
    QTest::newRow("a shown category without product or content")
        << "Ganze Bohnen" << 0 << head + QStringLiteral("\nKategorie-Index: \t7      ");
    // The home node's index is index_home and its page index_home.html.
    QTest::newRow("the home node without a product")
        << "Startseite" << 0
        << head + QStringLiteral(
                      "\nKategorie-Index: \tindex_home      \n\nKategorie-Aufruf:\tindex_home.html      ");
    QTest::newRow("a hidden category has no page")
        << "Restposten" << 7
        << head + QStringLiteral("\nKategorie-Index: \t19      \nArtikel-Index:   \t\t7      ");
}

void TestCommandStates::shopInformation()
{
    QFETCH(QString, node);
    QFETCH(int, product);
    QFETCH(QString, expected);
    // product 0 stands for no product and becomes nullopt.
    QCOMPARE(ShopInfoText(QStringLiteral("Laden"), 4, m_tree, m_tree.findByText(node),
                          product ? std::optional<int>(product) : std::nullopt),
             expected);
}

// A QCoreApplication suffices, since no widget is created.
QTEST_GUILESS_MAIN(TestCommandStates)
#include "tst_commandstates.moc"
