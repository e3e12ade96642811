/*
 * Exercises the shop's database stores through a demo-shop fixture. Most slots build a fresh
 * DemoShopFixture, often load the category tree from the shop folder's Tree.dat, and drive the
 * clipboard, product, link, settings and access stores. They then check the resulting rows with
 * direct SQL counts on the fixture's database. Two helpers read the product list model back as ids
 * or article numbers, so a test can call LoadProductList and compare what the list shows.
 * Clipboard tests depend on call order: a cut or copy comes before a paste, and a later copy ends
 * an earlier cut.
 */
#include "dbfixture.h"

#include "db/categorytree.h"
#include "db/picturechoice.h"
#include "support/scriptedprompter.h"

#include <QSignalSpy>

using namespace velmora;
using namespace velmora::test;

// QTEST_GUILESS_MAIN runs each private slot in declaration order. Thirteen of the fourteen test
// slots create their own DemoShopFixture, so their database changes stay inside that slot.
class TstShopStores : public QObject
{
    Q_OBJECT

private:
    // Products of the demo shop used below: T-1001 in "Schwarzer Tee" (3) and on the home page,
    // Z-1001 with a property on its price row, G-2001 with three price rows.
    static QStringList ListedIds(ShopStores& stores)
    {
        // Column 0 of the product model holds the product id.
        QSqlQueryModel* model = stores.products.productModel();
        // A query model may hold only its first batch of rows, so every batch is fetched before
        // counting rows.
        while (model->canFetchMore())
            model->fetchMore();
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->data(model->index(row, 0)).toString();
        return ids;
    }
    // Column 1 of the product model holds the article number; this reads the rows the model
    // currently holds.
    static QStringList ListedArticles(ShopStores& stores)
    {
        QSqlQueryModel* model = stores.products.productModel();
        QStringList numbers;
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->data(model->index(row, 1)).toString();
        return numbers;
    }
    // Returns the tree it was given so callers can use it inline. A failed load ends the whole
    // test run through qFatal with the loader's error text.
    static CategoryTree& DemoTree(CategoryTree& tree, const QString& shopFolder)
    {
        QString error;
        if (!tree.LoadTree(shopFolder + QStringLiteral("/Tree.dat"), &error))
            qFatal("%s", qPrintable(error));
        return tree;
    }

private slots:
    // A cut removes the product's assignments at once. Copying another product afterwards ends the
    // cut state and deletes the cut product with its price and property rows, so a cut that is
    // never pasted is gone.
    void cuttingThenCopyingOthersDeletesTheCutProductsForGood()
    {
        DemoShopFixture shop;
        const QString cut = shop.productIdOf(QStringLiteral("Z-1001"));
        const QString copied = shop.productIdOf(QStringLiteral("S-1001"));
        QVERIFY(shop.stores->clipboard.CutProducts({cut}));
        QVERIFY(shop.stores->clipboard.HasCutProducts());
        // Right after the cut, and before any paste, the product has no assignment row left.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from zuordnung where produkt_id=?"), {cut}), 0);

        QVERIFY(shop.stores->clipboard.CopyProducts({copied}));
        QVERIFY(!shop.stores->clipboard.HasCutProducts());
        QVERIFY(shop.stores->clipboard.HasCopiedProducts());
        // Each table's query is completed with the cut id bound to its single placeholder.
        for (const char* table :
             {"produkt where id=?", "preis where produkt_id=?", "eigenschaft where produkt_id=?"})
            QCOMPARE(shop.count(QStringLiteral("select count(*) from ") + QLatin1String(table), {cut}), 0);
    }

    // Pasting the cut product onto the root brings it back into the root listing without writing
    // any assignment row. Afterwards the clipboard reports copied products, which shows the cut
    // state has ended.
    void pastingOnProdukteOnlyEndsTheCutState()
    {
        DemoShopFixture shop;
        CategoryTree tree;
        DemoTree(tree, shop.shopFolder);
        const QString id = shop.productIdOf(QStringLiteral("T-1001"));
        QVERIFY(shop.stores->clipboard.CutProducts({id}));
        // A cut product is left out of the root list, so its id must be missing here.
        QVERIFY(shop.stores->products.LoadProductList(tree, tree.root(), true));
        QVERIFY(!ListedIds(*shop.stores).contains(id));

        // PasteProducts returns the ids it pasted, here only the single cut id.
        QCOMPARE(shop.stores->clipboard.PasteProducts(tree.root()), QStringList{id});
        QVERIFY(shop.stores->products.LoadProductList(tree, tree.root(), true));
        QVERIFY(ListedIds(*shop.stores).contains(id));
        QCOMPARE(shop.count(QStringLiteral("select count(*) from zuordnung where produkt_id=?"), {id}), 0);
        QVERIFY(shop.stores->clipboard.HasCopiedProducts());
    }

    void pastingTheSameSetTwiceAddsNoDuplicateAssignment()
    {
        DemoShopFixture shop;
        CategoryTree tree;
        DemoTree(tree, shop.shopFolder);
        const CategoryNode* gifts = tree.findById(QStringLiteral("16"));
        const QStringList ids{shop.productIdOf(QStringLiteral("T-1002")),
                              shop.productIdOf(QStringLiteral("T-1003"))};
        QVERIFY(shop.stores->clipboard.CopyProducts(ids));
        // Both pastes report the full id list, including the second one whose rows already exist.
        QCOMPARE(shop.stores->clipboard.PasteProducts(gifts), ids);
        QCOMPARE(shop.stores->clipboard.PasteProducts(gifts), ids);
        // The expected 2 + 2 is two assignments already in category 16 plus the two pasted ones; a
        // second paste that duplicated rows would give 6.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from zuordnung where kategorie_id=16")), 2 + 2);
        // the source category keeps them: copying is not moving
        QCOMPARE(
            shop.count(QStringLiteral("select count(*) from zuordnung where kategorie_id=3 and produkt_id=?"),
                       {ids.first()}),
            1);
    }

    // Each sort value is a string: 0 means no sort, 1 ascending, 2 descending, and any other value
    // adds nothing. When both are set, the article number comes before the name.
    void sortClauseFollowsTheNodeColumns_data()
    {
        QTest::addColumn<QString>("byNumber");
        QTest::addColumn<QString>("byName");
        QTest::addColumn<QString>("clause");
        // The double space after ORDER BY is part of the expected text, and the comparison is
        // exact.
        QTest::newRow("no sort") << "0"
                                 << "0"
                                 << "";
        QTest::newRow("article number ascending") << "1"
                                                  << "0"
                                                  << " ORDER BY  b.ArtikelNr";
        QTest::newRow("name descending alone") << "0"
                                               << "2"
                                               << " ORDER BY  b.Produktbezeichnung DESC";
        QTest::newRow("article number descending before name ascending")
            << "2"
            << "1"
            << " ORDER BY  b.ArtikelNr DESC, b.Produktbezeichnung";
        QTest::newRow("an unknown value adds nothing") << "x"
                                                       << "1"
                                                       << " ORDER BY  b.Produktbezeichnung";
    }

    void sortClauseFollowsTheNodeColumns()
    {
        QFETCH(QString, byNumber);
        QFETCH(QString, byName);
        QFETCH(QString, clause);
        CategoryNode node;
        // The node gets 20 empty columns so both sort column indexes can be assigned; the clause
        // is built with the alias prefix b.
        node.columns = QStringList(20);
        node.columns[NodeColumn::SortArtikelNr] = byNumber;
        node.columns[NodeColumn::SortName] = byName;
        QCOMPARE(ProductStore::SortClause(&node, QStringLiteral("b.")), clause);
    }

    // Category 3 is set to sort by article number descending and then by name ascending before the
    // list is loaded.
    void aCategoryListsByArticleNumberDescendingThenName()
    {
        DemoShopFixture shop;
        CategoryTree tree;
        DemoTree(tree, shop.shopFolder);
        CategoryNode* node = tree.findById(QStringLiteral("3"));
        tree.setNodeColumn(node, NodeColumn::SortArtikelNr, QStringLiteral("2"));
        tree.setNodeColumn(node, NodeColumn::SortName, QStringLiteral("1"));
        // two products without article number tell whether the name decides among equal numbers
        for (const QString& name : {QStringLiteral("Zimt"), QStringLiteral("Anis")}) {
            // Each product is saved without an article number, and SaveProduct fills product.id,
            // which LinkProduct then uses.
            ProductRecord product;
            product.Produktbezeichnung = name;
            QVERIFY(shop.stores->products.SaveProduct(product));
            QVERIFY(shop.stores->links.LinkProduct(QStringLiteral("3"), QString::number(product.id)));
        }
        QVERIFY(shop.stores->products.LoadProductList(tree, node, true));
        // In descending order the five numbered T products come first, from T-1005 down to T-1001,
        // and the two empty numbers follow.
        QCOMPARE(ListedArticles(*shop.stores),
                 (QStringList{QStringLiteral("T-1005"), QStringLiteral("T-1004"), QStringLiteral("T-1003"),
                              QStringLiteral("T-1002"), QStringLiteral("T-1001"), QString(), QString()}));
        // Row 5, the first of the two unnumbered rows, must be Anis, because the name ascends
        // among equal article numbers; column 2 holds the name.
        QCOMPARE(shop.stores->products.productModel()
                     ->data(shop.stores->products.productModel()->index(5, 2))
                     .toString(),
                 QStringLiteral("Anis"));
    }

    // Deleting from a category only unlinks, and deleting from the root removes the products
    // together with their price, property and assignment rows.
    void deletingFromACategoryUnlinksButFromTheRootDeletes()
    {
        DemoShopFixture shop;
        CategoryTree tree;
        DemoTree(tree, shop.shopFolder);
        const QStringList ids{shop.productIdOf(QStringLiteral("Z-1001")),
                              shop.productIdOf(QStringLiteral("Z-1002"))};
        // a category that carries the root's text is still a category
        tree.setNodeText(tree.findById(QStringLiteral("10")), QStringLiteral("Produkte"));
        QVERIFY(shop.stores->products.DeleteOrUnlinkProducts(tree.findById(QStringLiteral("10")), ids));
        QCOMPARE(shop.count(QStringLiteral(
                                "select count(*) from zuordnung where kategorie_id=10 and (produkt_id=? or "
                                "produkt_id=?)"),
                            {ids[0], ids[1]}),
                 0);
        // Z-1001 keeps its assignment to category -2, so unlinking touches only the chosen
        // category.
        QCOMPARE(shop.count(
                     QStringLiteral("select count(*) from zuordnung where kategorie_id=-2 and produkt_id=?"),
                     {ids[0]}),
                 1);
        // Both product rows survive the unlink.
        QCOMPARE(
            shop.count(QStringLiteral("select count(*) from produkt where id=? or id=?"), {ids[0], ids[1]}),
            2);

        QVERIFY(shop.stores->products.DeleteOrUnlinkProducts(tree.root(), ids));
        for (const char* table :
             {"produkt where id in (?,?)", "preis where produkt_id in (?,?)",
              "eigenschaft where produkt_id in (?,?)", "zuordnung where produkt_id in (?,?)"})
            QCOMPARE(
                shop.count(QStringLiteral("select count(*) from ") + QLatin1String(table), {ids[0], ids[1]}),
                0);
    }

    // A command on several rows is one transaction: when the engine refuses the second row, the first row's
    // change is undone too. A trigger makes the second row fail exactly where the command reaches it.
    void aMultiRowCommandThatFailsPartWayChangesNothing_data()
    {
        // Each trigger text takes the second product's id through %1, so it fires only when the
        // command reaches that row.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("cut") << "cut"
                             << "BEFORE UPDATE OF ausgeschnitten ON produkt WHEN NEW.id = %1";
        QTest::newRow("paste into a category") << "paste"
                                               << "BEFORE INSERT ON zuordnung WHEN NEW.produkt_id = %1";
        QTest::newRow("unlink from a category") << "unlink"
                                                << "BEFORE DELETE ON zuordnung WHEN OLD.produkt_id = %1";
        QTest::newRow("delete for good") << "delete"
                                         << "BEFORE DELETE ON preis WHEN OLD.produkt_id = %1";
    }

    void aMultiRowCommandThatFailsPartWayChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, trigger);
        DemoShopFixture shop;
        CategoryTree tree;
        DemoTree(tree, shop.shopFolder);
        const QStringList ids{shop.productIdOf(QStringLiteral("Z-1001")),
                              shop.productIdOf(QStringLiteral("Z-1002")),
                              shop.productIdOf(QStringLiteral("T-1001"))};
        // Paste needs a filled clipboard, and the copy is made before the trigger exists.
        if (command == u"paste")
            QVERIFY(shop.stores->clipboard.CopyProducts(ids));
        // Each row is joined as three fields with '|' across assignments, product flags and price
        // rows, so any partial change shows as a differing list. The price query has two columns,
        // which leaves its third field empty.
        const auto snapshot = [&] {
            QStringList rows;
            for (const char* sql : {"select produkt_id, kategorie_id from zuordnung order by 1, 2",
                                    "select id, ausgeschnitten, kopie from produkt order by 1",
                                    "select id, produkt_id from preis order by 1"}) {
                QSqlQuery query = RunStatement(shop.db(), QString::fromLatin1(sql));
                while (query.next())
                    rows << query.value(0).toString() + u'|' + query.value(1).toString() + u'|' +
                                query.value(2).toString();
            }
            return rows;
        };
        // RAISE(ABORT) makes the statement on the second id fail with the text 'refused'.
        RunStatement(shop.db(), QStringLiteral("CREATE TRIGGER refuse_second ") + trigger.arg(ids[1]) +
                                    QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QStringList before = snapshot();
        // Counts fatalError emissions from the access store during the failing command.
        QSignalSpy fatal(&shop.stores->access, &ShopAccess::fatalError);

        const CategoryNode* category = tree.findById(QStringLiteral("10"));
        bool done = true;
        if (command == u"cut")
            done = shop.stores->clipboard.CutProducts(ids);
        else if (command == u"paste")
            done = shop.stores->clipboard.PasteProducts(tree.findById(QStringLiteral("3"))).has_value();
        else if (command == u"unlink")
            done = shop.stores->products.DeleteOrUnlinkProducts(category, ids);
        else
            done = shop.stores->products.DeleteOrUnlinkProducts(tree.root(), ids);

        QVERIFY(!done);
        // The refused command emits fatalError exactly once.
        QCOMPARE(fatal.size(), 1);
        FatalStop = false; // read the shop once more to compare
        // An identical snapshot shows the first row's change was undone along with the failed one.
        QCOMPARE(snapshot(), before);
    }

    void unlinkingWithoutEitherIdKeepsEveryAssignment()
    {
        DemoShopFixture shop;
        const int before = shop.count(QStringLiteral("select count(*) from zuordnung"));
        // With both ids empty, UnlinkProducts still reports success while leaving every assignment
        // in place.
        QVERIFY(shop.stores->links.UnlinkProducts(QString(), QString()));
        QCOMPARE(shop.count(QStringLiteral("select count(*) from zuordnung")), before);
    }

    void aDuplicateKeepsPricesAndPropertiesButNoNumberOrCategory_data()
    {
        // Chooses whether the working tables are loaded for a new product before the copy buffers
        // are appended.
        QTest::addColumn<bool>("refillFirst");
        QTest::newRow("from the main window, the editor fills its tables on show") << true;
        QTest::newRow("inside the editor, the copies are appended at once") << false;
    }

    void aDuplicateKeepsPricesAndPropertiesButNoNumberOrCategory()
    {
        QFETCH(bool, refillFirst);
        DemoShopFixture shop;
        const int source = shop.productIdOf(QStringLiteral("Z-1002")).toInt();
        std::optional<ProductRecord> duplicate = shop.stores->products.DuplicateProduct(source);
        QVERIFY(duplicate);
        // The duplicate is unsaved (id 0) and has no article number, but it keeps the source's
        // name.
        QCOMPARE(duplicate->id, 0);
        QVERIFY(duplicate->ArtikelNr.isEmpty());
        QCOMPARE(duplicate->Produktbezeichnung, QStringLiteral("Teetasse mit Untertasse"));

        // Loading working tables for id 0 prepares empty tables for an unsaved product, as the
        // editor does when it is shown.
        if (refillFirst)
            QVERIFY(shop.stores->products.LoadWorkingTables(0));
        shop.stores->products.AppendCopyBuffers();
        // Appending the copied prices and properties empties the copy buffers.
        QVERIFY(!shop.stores->products.HasCopyBuffers());
        duplicate->ArtikelNr = QStringLiteral("Z-1002-B");
        QVERIFY(shop.stores->products.SaveProduct(*duplicate));
        // SaveProduct has given the duplicate its id, so the working tables are saved under that
        // id.
        QVERIFY(shop.stores->products.SaveWorkingTables(duplicate->id));

        // Each property is paired with its price row's order number, so the copy must link its
        // properties to its own price rows with the same numbers.
        const QString copyProperties = QStringLiteral("select p.BestellNr, e.Bezeichnung, e.Optionen from "
                                                      "eigenschaft e, preis p where e.preis_id=p.id and "
                                                      "e.produkt_id=? order by e.Bezeichnung");
        QSqlQuery original = RunStatement(shop.db(), copyProperties, {source});
        QSqlQuery copy = RunStatement(shop.db(), copyProperties, {duplicate->id});
        int rows = 0;
        while (original.next()) {
            QVERIFY(copy.next());
            for (int column = 0; column < 3; ++column)
                QCOMPARE(copy.value(column), original.value(column));
            ++rows;
        }
        // Z-1002 has exactly two property rows, and the copy must have no extra one.
        QCOMPARE(rows, 2);
        QVERIFY(!copy.next());
        const QString prices = QStringLiteral("select count(*) from preis where produkt_id=?");
        // The copy has as many price rows as the source.
        QCOMPARE(shop.count(prices, {duplicate->id}), shop.count(prices, {source}));
        // A duplicate belongs to no category.
        QCOMPARE(
            shop.count(QStringLiteral("select count(*) from zuordnung where produkt_id=?"), {duplicate->id}),
            0);
    }

    void savingWorkingTablesRelinksPropertiesAndDropsOrphans()
    {
        DemoShopFixture shop;
        const int id = shop.productIdOf(QStringLiteral("G-2001")).toInt();
        QVERIFY(shop.stores->products.LoadWorkingTables(id));
        WorkingTables& working = shop.stores->products.workingTables();
        QCOMPARE(working.prices.size(), 3);
        // Taking the last price row out leaves the property added next pointing at a removed row,
        // and saving must drop it.
        const int removed = working.prices.takeLast().id;
        working.properties << PropertyRow{working.newRowId(), id, removed, QStringLiteral("verloren"),
                                          QString()};
        // The new price row only has a temporary id from newRowId. The property below refers to
        // that id, and saving must relink it to the stored id.
        PriceRow added;
        added.id = working.newRowId();
        // Quotes and SQL text in the order number must be stored exactly as typed.
        added.BestellNr = QStringLiteral("G-2001-'; drop table preis;--");
        added.BetragCents = 20000;
        working.prices << added;
        working.properties << PropertyRow{working.newRowId(), id, added.id, QStringLiteral("Karte"),
                                          QStringLiteral("Geburtstag\r\nHochzeit|1.00")};
        QVERIFY(shop.stores->products.SaveWorkingTables(id));

        // Two kept price rows plus the added one give 3, and the single property left is the one
        // on the added row.
        QCOMPARE(shop.count(QStringLiteral("select count(*) from preis where produkt_id=?"), {id}), 3);
        QCOMPARE(shop.count(QStringLiteral("select count(*) from eigenschaft where produkt_id=?"), {id}), 1);
        // The Karte property now points at the stored row of the added price.
        QCOMPARE(QueryValue(shop.db(), QStringLiteral("select p.BestellNr from eigenschaft e, preis p where "
                                                      "e.preis_id=p.id and e.Bezeichnung='Karte'"))
                     .toString(),
                 added.BestellNr);
        // the working tables now carry the stored ids
        QVERIFY(std::all_of(working.prices.cbegin(), working.prices.cend(),
                            [](const PriceRow& r) { return r.id > 0; }));
        // The last price row, the added one, carries its stored id and still owns its one
        // property.
        QCOMPARE(working.propertiesOf(working.prices.last().id).size(), 1);
    }

    void textsWithQuotesAndSqlAreStoredAndFoundAsTyped()
    {
        DemoShopFixture shop;
        CategoryTree tree;
        DemoTree(tree, shop.shopFolder);
        ProductRecord product;
        // The article number, the name and the category name all hold quotes and SQL fragments, to
        // check that each is stored and found as typed.
        product.ArtikelNr = QStringLiteral("A'1; DROP TABLE produkt;--");
        product.Produktbezeichnung = QStringLiteral("\"Tee\" OR 1=1; delete from zuordnung");
        QVERIFY(shop.stores->products.SaveProduct(product));
        // The new category gets its id from NextCategoryId and is added under the categories node.
        CategoryNode* category = tree.addCategory(tree.categoriesNode(), QStringLiteral("O'Neill; select"),
                                                  shop.stores->links.NextCategoryId());
        QVERIFY(shop.stores->links.LinkProduct(category->id(), QString::number(product.id)));

        // Looking the product up by its quoted article number finds exactly the saved id.
        QCOMPARE(shop.productIdOf(product.ArtikelNr), QString::number(product.id));
        QVERIFY(shop.stores->products.LoadProductList(tree, category, true));
        QCOMPARE(ListedArticles(*shop.stores), QStringList{product.ArtikelNr});
        QCOMPARE(shop.stores->products.LoadProduct(product.id)->Produktbezeichnung,
                 product.Produktbezeichnung);
        // More than one assignment row remains, so the name's text did not empty the assignment
        // table.
        QVERIFY(shop.count(QStringLiteral("select count(*) from zuordnung")) > 1);
    }

    void categoryIdsAreGivenOutInOrderAndKept()
    {
        DemoShopFixture shop;
        // Category ids rise by one per call.
        const int first = shop.stores->links.NextCategoryId();
        QCOMPARE(shop.stores->links.NextCategoryId(), first + 1);
        shop.stores->access.CloseAll();
        // The counter keeps going after CloseAll, giving first + 2.
        QCOMPARE(shop.stores->links.NextCategoryId(), first + 2);
        shop.stores->access.setShop(ShopLocation());
        // With an empty ShopLocation there is no shop, and -1 comes back.
        QCOMPARE(shop.stores->links.NextCategoryId(), -1);
    }

    void picturesAreTakenIntoTheShopFolderOnlyWithCtrl()
    {
        DemoShopFixture shop;
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(QStringLiteral("dose.png"));
        QImage(40, 30, QImage::Format_RGB32).save(source);
        const QString images = shop.shopFolder + QStringLiteral("/images");
        // Maps the stored value dose.png to the picture's real path outside the shop and passes
        // any other value through unchanged.
        const auto resolve = [&](const QString& value) {
            return value == QLatin1String("dose.png") ? source : value;
        };
        const auto relative = [&](const QString& path) { return QFileInfo(path).fileName(); };

        // Without Ctrl the value comes back unchanged and nothing is copied into images.
        QCOMPARE(TakePictureIntoFolder(QStringLiteral("dose.png"), images, false, resolve, relative),
                 QStringLiteral("dose.png"));
        QVERIFY(!QFile::exists(images + QStringLiteral("/dose.png")));
        // With Ctrl the picture is copied into images, and its file name is returned.
        QCOMPARE(TakePictureIntoFolder(QStringLiteral("dose.png"), images, true, resolve, relative),
                 QStringLiteral("dose.png"));
        QVERIFY(QFile::exists(images + QStringLiteral("/dose.png")));
        // a picture already in the folder is not copied onto itself
        const QString inside = images + QStringLiteral("/t1001.jpg");
        // A path already inside images returns its file name, and the file stays a readable image.
        QCOMPARE(TakePictureIntoFolder(
                     inside, images, true, [](const QString& v) { return v; }, relative),
                 QStringLiteral("t1001.jpg"));
        QVERIFY(QImage(inside).width() > 0);

        // The scripted prompter records the last message shown, so the refusal text can be
        // checked.
        ScriptedPrompter prompter;
        // With the check on, the 40x30 picture is larger than 18x18 and is refused with a message;
        // with it off, the file name comes back.
        QVERIFY(!AcceptChosenPicture(source, true, relative));
        QCOMPARE(prompter.lastText(), QStringLiteral("Abbildung darf max. 18x18 groß sein."));
        QCOMPARE(AcceptChosenPicture(source, false, relative), QStringLiteral("dose.png"));
    }

    void gettersReadTheShopSettings()
    {
        DemoShopFixture shop;
        // The getters return the values stored in the demo shop's settings.
        QCOMPARE(shop.stores->settings.GetShopUrl(),
                 QStringLiteral("https://www.teehaus-lindenblatt.example"));
        QCOMPARE(shop.stores->settings.GetOrderEmail(),
                 QStringLiteral("bestellung@teehaus-lindenblatt.example"));
        QCOMPARE(shop.stores->settings.GetOwnerEmail(), QStringLiteral("info@teehaus-lindenblatt.example"));
        QCOMPARE(shop.stores->settings.GetCartLinkText(), QStringLiteral("Warenkorb"));
        // A design set through SetShopDesign is read back by GetShopDesign.
        QVERIFY(shop.stores->settings.SetShopDesign(QStringLiteral("Nordwind")));
        QCOMPARE(shop.stores->settings.GetShopDesign(), QStringLiteral("Nordwind"));
    }
};

// Runs the test slots on a core application without a GUI.
QTEST_GUILESS_MAIN(TstShopStores)
#include "tst_shopstores.moc"
