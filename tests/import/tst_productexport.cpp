// The product export read back by the import: a shop exported and imported into an empty shop is the same
// shop, whatever its texts hold; and the import's rules for the lines that continue a product.

#include "core/error.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "import/csvreader.h"
#include "import/csvwriter.h"
#include "import/productexport.h"
#include "import/productimport.h"

#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::test::ScriptedPrompter;
using velmora::test::TempWorkspace;

namespace {

/// An open shop made from the empty template, its category tree loaded as the main window loads it.
std::unique_ptr<ShopSession> OpenShop(TempWorkspace& workspace, const QString& name)
{
    // false asks addShop for the empty template. The tree is loaded straight away because the
    // export and the content comparison look categories up in it. A failed load ends the run.
    auto session = std::make_unique<ShopSession>(workspace.addShop(name, false));
    QString error;
    if (!session->tree().LoadTree(session->shop().treeFile(), &error))
        qFatal("%s", qPrintable(error));
    return session;
}

CategoryNode* AddCategory(ShopSession& session, CategoryNode* parent, const QString& name)
{
    const QSqlDatabase db = session.database();
    // Bumps the counter in indexer and reads it back as the new category's id, so two calls in a
    // row give consecutive ids.
    RunStatement(db, QStringLiteral("update indexer set id=id+1"));
    return session.tree().addCategory(parent, name,
                                      QueryValue(db, QStringLiteral("select id from indexer")).toInt());
}

// Walks up to the node that has no parent and leaves that node out. For example, a node B under a
// node A under the root gives "A > B". A null node gives an empty string.
QString PathOf(const CategoryNode* node)
{
    QStringList names;
    for (; node && node->parent; node = node->parent)
        names.prepend(node->text);
    return names.join(QStringLiteral(" > "));
}

/// Everything the export promises to carry, product by product, as lines a comparison can show.
QStringList ShopContent(const ShopSession& session)
{
    const QSqlDatabase db = session.database();
    QStringList lines;
    // Leaves out the product id and shows the VAT rate by its value, not its id. Categories appear
    // as paths and prices are listed without their ids. This way two shops whose ids differ can
    // still compare equal. Products are ordered by article number.
    QSqlQuery products = RunStatement(
        db, QStringLiteral(
                "select p.id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, "
                "Detailbeschreibung, Besonderheiten, Anhang, Sichtbar, u.Wert, grundpreis_menge, "
                "grundpreis_einheit, lose_ware, lieferzeit from produkt p left join ust u on "
                "u.id = p.Umsatzsteuer_Id order by ArtikelNr"));
    while (products.next()) {
        QStringList product;
        // Columns 1 to 14 are taken, skipping the id at column 0.
        for (int i = 1; i < 15; ++i)
            product << products.value(i).toString();
        lines << QStringLiteral("Produkt ") + product.join(u'|');
        const QVariant id = products.value(0);
        QStringList categories;
        // A link whose category is not in the tree gives an empty path.
        for (QSqlQuery links = RunStatement(db,
                                            QStringLiteral("select Kategorie_Id from zuordnung where "
                                                           "Produkt_Id=?"),
                                            {id});
             links.next();)
            categories << PathOf(session.tree().findById(links.value(0).toString()));
        // Sorted because the links are read without an order.
        categories.sort();
        lines << QStringLiteral("  Kategorien ") + categories.join(u'|');
        for (QSqlQuery prices = RunStatement(
                 db,
                 QStringLiteral(
                     "select id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3, grundpreis_menge, "
                     "gtin from preis where Produkt_Id=? order by id"),
                 {id});
             prices.next();) {
            QStringList price;
            // Skips the price id at index 0, which differs between shops.
            for (int i = 1; i < 9; ++i)
                price << prices.value(i).toString();
            lines << QStringLiteral("  Preis ") + price.join(u'|');
            for (QSqlQuery properties =
                     RunStatement(db,
                                  QStringLiteral("select Bezeichnung, Optionen from eigenschaft where "
                                                 "Preis_Id=? order by id"),
                                  {prices.value(0)});
                 properties.next();)
                lines << QStringLiteral("    Eigenschaft ") + properties.value(0).toString() + u'|' +
                             properties.value(1).toString();
        }
    }
    return lines;
}

} // namespace

class TstProductExport : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAreReadBackAsWritten_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("value");
        QTest::newRow("a plain text") << QChar(u';') << QStringLiteral("Tee");
        QTest::newRow("the separator inside") << QChar(u';') << QStringLiteral("Tee; lose");
        QTest::newRow("a comma with comma as separator") << QChar(u',') << QStringLiteral("1,50");
        QTest::newRow("a tab with tab as separator") << QChar(u'\t') << QStringLiteral("a\tb");
        QTest::newRow("quotes inside") << QChar(u';') << QStringLiteral("der \"beste\" Tee");
        QTest::newRow("a quote at the start") << QChar(u';') << QStringLiteral("\"Assam\" Second Flush");
        QTest::newRow("a line break") << QChar(u';') << QStringLiteral("Zeile 1\nZeile 2");
        QTest::newRow("CR LF inside") << QChar(u';') << QStringLiteral("Zeile 1\r\nZeile 2");
        // A null QString. It reads back as an empty field, and QString treats null and empty as
        // equal.
        QTest::newRow("nothing") << QChar(u';') << QString();
    }
    void fieldsAreReadBackAsWritten()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, value);
        // The value sits between two plain fields, so any mistake in quoting or line breaks would
        // shift or merge its neighbours.
        const QStringList fields{QStringLiteral("A-1"), value, QStringLiteral("x")};
        // The output of CsvLine goes straight into ParseCsv with the same separator and quote, so
        // the writer and the reader must agree on quoting.
        const QList<CsvRecord> records = ParseCsv(CsvLine(fields, separator, u'"'), separator, u'"');
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().fields, fields);
    }

    void anExportImportedIntoAnEmptyShopIsTheSameShop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QChar>("separator");
        // Each row's text is written into several product columns and into one property's options,
        // then exported with the row's encoding and separator.
        QTest::newRow("plain text") << QStringLiteral("Assam") << QStringLiteral("utf-8-bom") << QChar(u';');
        QTest::newRow("double quotes")
            << QStringLiteral("Der \"beste\" Tee") << QStringLiteral("utf-8-bom") << QChar(u';');
        QTest::newRow("a quote at the start")
            << QStringLiteral("\"Assam\" lose") << QStringLiteral("utf-8") << QChar(u';');
        QTest::newRow("the separator inside")
            << QStringLiteral("Tee; lose; 100 g") << QStringLiteral("utf-8-bom") << QChar(u';');
        QTest::newRow("commas with comma as separator")
            << QStringLiteral("Tee, lose, 1,5 kg") << QStringLiteral("utf-8") << QChar(u',');
        QTest::newRow("tabs with tab as separator")
            << QStringLiteral("Spalte\tzwei") << QStringLiteral("utf-8") << QChar(u'\t');
        QTest::newRow("line breaks") << QStringLiteral("Zeile 1\nZeile 2\r\nZeile 3")
                                     << QStringLiteral("utf-8-bom") << QChar(u';');
        QTest::newRow("umlauts, euro and dashes in Windows-1252")
            << QStringLiteral("Grüße für 5 € – süß „fein“") << QStringLiteral("windows-1252") << QChar(u';');
        // The bar also separates an option from its surcharge in the options below, so here it
        // must survive as plain text.
        QTest::newRow("surcharges after a bar")
            << QStringLiteral("XL|2,50") << QStringLiteral("utf-8-bom") << QChar(u';');
        QTest::newRow("spaces around")
            << QStringLiteral("  Tee  ") << QStringLiteral("utf-8-bom") << QChar(u';');
        // Even a text that reads like a column heading must come back as data.
        QTest::newRow("a heading of its own")
            << QStringLiteral("Bezeichnung") << QStringLiteral("utf-8-bom") << QChar(u';');
    }
    void anExportImportedIntoAnEmptyShopIsTheSameShop()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        QFETCH(QChar, separator);
        TempWorkspace workspace;
        const std::unique_ptr<ShopSession> source = OpenShop(workspace, QStringLiteral("Quelle"));
        const QSqlDatabase db = source->database();
        // Category names containing an ampersand, a semicolon and commas check separators inside
        // category paths.
        CategoryNode* tea = AddCategory(*source, source->tree().categoriesNode(), QStringLiteral("Tee & Co"));
        CategoryNode* green = AddCategory(*source, tea, QStringLiteral("Grüner Tee; lose, 100 g"));
        CategoryNode* gifts =
            AddCategory(*source, source->tree().categoriesNode(), QStringLiteral("Geschenke"));
        // An extra VAT rate with id 5, used by product 3. The comparison uses its value, 5.5.
        RunStatement(db,
                     QStringLiteral("insert into ust (id, Bezeichnung, Wert, Spezial) values (5, 'ermäßigt "
                                    "alt', 5.5, 0)"));
        // The test text goes into the manufacturer and specialities columns. Only product 1 gets a
        // base quantity of 100 g, loose goods and a delivery time. The others keep zero and empty
        // values.
        const auto product = [&](int id, const QString& number, const QString& name, int vat, bool shown,
                                 const QString& details) {
            RunStatement(
                db,
                QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, "
                               "Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, "
                               "Sichtbar, Umsatzsteuer_Id, grundpreis_menge, grundpreis_einheit, lose_ware, "
                               "lieferzeit) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {id, number, name, QStringLiteral("Untertitel"), text, details, text,
                 QStringLiteral("<b>fein</b>"), QString(), shown, vat, id == 1 ? 100.0 : 0.0,
                 id == 1 ? QStringLiteral("g") : QString(), id == 1,
                 id == 1 ? QStringLiteral("2–4 Tage") : QString()});
        };
        // Product 1 is hidden and uses the text as its name.
        product(1, QStringLiteral("T-1"), text, 2, false, QStringLiteral("kurz"));
        // Product 2 gets no price row.
        product(2, QStringLiteral("T-2"), QStringLiteral("Kanne ohne Preis"), 1, true, text);
        product(3, QStringLiteral("T-3"), QStringLiteral("Becher"), 5, true, QString());
        // Product 4 has a VAT id of 0.
        product(4, QStringLiteral("T-4"), QStringLiteral("Ohne Steuer"), 0, true, QString());
        // Anzahl3 and Betrag3 are always 0.
        const auto price = [&](int id, int productId, const QString& number, double amount, int count2,
                               double amount2, double content, const QString& gtin) {
            RunStatement(
                db,
                QStringLiteral("insert into preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, "
                               "Anzahl3, Betrag3, grundpreis_menge, gtin) values (?,?,?,?,?,?,0,0,?,?)"),
                {id, productId, number, amount, count2, amount2, content, gtin});
        };
        // Product 1 has two price rows: one with a quantity tier of 3 and a GTIN, one with a base
        // quantity of 250.
        price(1, 1, QStringLiteral("T-1-100"), 6.9, 3, 6.5, 0, QStringLiteral("4006381333931"));
        price(2, 1, QStringLiteral("T-1-250"), 15.9, 0, 0, 250, QString());
        price(3, 3, QStringLiteral("T-3"), 0, 0, 0, 0, QStringLiteral("96385074"));
        // A large amount and a tier amount of 1000.05, which must keep both decimals through the
        // round trip.
        price(4, 4, QStringLiteral("T-4"), 1234.5, 10, 1000.05, 0, QString());
        const auto property = [&](int priceId, int productId, const QString& name, const QString& options) {
            RunStatement(
                db,
                QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) "
                               "values (?,?,?,?)"),
                {productId, priceId, name, options});
        };
        // The options have several lines, some with a surcharge after a bar.
        property(1, 1, QStringLiteral("Größe"), QStringLiteral("S\nM|1,50\nXL|+3"));
        property(1, 1, QStringLiteral("Sorte"), text);
        property(2, 1, QStringLiteral("Dose"), QStringLiteral("ohne\nmit|2"));
        // A property with empty options.
        property(3, 3, QStringLiteral("Farbe"), QString());
        // Product 1 is in two categories, one of them nested. Product 3 is in the parent category.
        for (const auto& [category, productId] :
             {std::pair{green, 1}, std::pair{gifts, 1}, std::pair{tea, 3}})
            RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"),
                         {category->id().toInt(), productId});

        ExportSettings settings;
        settings.separator = separator;
        settings.encoding = *ExportEncodingFromName(encoding);
        const QList<ImportField> fields = DefaultExportFields(ListsFolder());
        const QString file = workspace.path() + QStringLiteral("/export.csv");
        const ExportResult exported = ExportProducts(*source, file, fields, settings);
        // lines is greater than products, so at least one product takes more than one line of the
        // file.
        QCOMPARE(exported.products, 4);
        QCOMPARE(exported.lines, 6);

        const std::unique_ptr<ShopSession> target = OpenShop(workspace, QStringLiteral("Ziel"));
        ImportSettings reading;
        reading.separator = separator;
        reading.startLine = 2;
        ScriptedPrompter prompter;
        SilentProgress progress;
        // The target category is 0. The categories the comparison expects are made by the import,
        // as the reload below shows.
        const ImportResult imported =
            ImportProducts(ReadImportPreview(file, fields, reading), reading, {*target, workspace.path(), 0},
                           prompter, progress, true);
        // The import must finish with no notices, so no row may be dropped or changed.
        QCOMPARE(imported.outcome, ImportOutcome::Completed);
        QCOMPARE(imported.notices, QStringList());
        // read anew, so that the categories the import made must have reached the tree file
        ShopSession reopened(target->shop());
        QString error;
        QVERIFY2(reopened.tree().LoadTree(reopened.shop().treeFile(), &error), qPrintable(error));
        // The reloaded target must match the source line for line, including the category paths
        // resolved through the reloaded tree.
        QCOMPARE(ShopContent(reopened), ShopContent(*source));
    }

    void aCharacterWindows1252CannotHoldNamesTheProduct_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("code");
        // The code is the code point in hex without "U+". The emoji lies beyond the first plane
        // and takes two QChars, yet it must be named as one character.
        QTest::newRow("a Polish L") << QStringLiteral("Łódź-Tee") << QStringLiteral("Ł")
                                    << QStringLiteral("0141");
        QTest::newRow("a character beyond the first plane")
            << QStringLiteral("Tee 🍵") << QStringLiteral("🍵") << QStringLiteral("1F375");
    }
    void aCharacterWindows1252CannotHoldNamesTheProduct()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(QString, code);
        TempWorkspace workspace;
        const std::unique_ptr<ShopSession> shop = OpenShop(workspace, QStringLiteral("Laden"));
        // Only A-2's short description holds the character, so the message must name A-2 and its
        // name, Tee.
        RunStatement(
            shop->database(),
            QStringLiteral("insert into produkt (ArtikelNr, Produktbezeichnung, Kurzbeschreibung) values "
                           "('A-1', 'Tasse', ''), ('A-2', 'Tee', ?)"),
            {text});
        ExportSettings settings;
        settings.encoding = ExportEncoding::Windows1252;
        const QString file = workspace.path() + QStringLiteral("/export.csv");
        try {
            ExportProducts(*shop, file, DefaultExportFields(ListsFolder()), settings);
            QFAIL("the export was written");
        } catch (const VelmoraError& error) {
            const QString expected =
                QStringLiteral("Das Produkt „Tee“ (ArtikelNr. A-2) enthält das Zeichen „%1“ (U+%2), das die "
                               "Kodierung Windows-1252 nicht darstellen kann.")
                    .arg(character, code);
            QVERIFY2(error.message().startsWith(expected), qPrintable(error.message()));
        }
        // The failed export must leave no file behind.
        QVERIFY2(!QFileInfo::exists(file), "nothing is written");
    }

    void aCategoryExportsItsProductsAndThoseBelowIt()
    {
        TempWorkspace workspace;
        const std::unique_ptr<ShopSession> shop = OpenShop(workspace, QStringLiteral("Laden"));
        CategoryNode* tea = AddCategory(*shop, shop->tree().categoriesNode(), QStringLiteral("Tee"));
        CategoryNode* green = AddCategory(*shop, tea, QStringLiteral("Grün"));
        CategoryNode* cups = AddCategory(*shop, shop->tree().categoriesNode(), QStringLiteral("Tassen"));
        const QSqlDatabase db = shop->database();
        // A-4 is in no category.
        RunStatement(
            db, QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung) values (1, 'A-1', "
                               "'Assam'), (2, 'A-2', 'Sencha'), (3, 'A-3', 'Tasse'), (4, 'A-4', 'Lose')"));
        // A-1 is in Tee, A-2 in its child Grün, and A-3 in Tassen.
        for (const auto& [category, productId] : {std::pair{tea, 1}, std::pair{green, 2}, std::pair{cups, 3}})
            RunStatement(db, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"),
                         {category->id().toInt(), productId});
        ExportSettings settings;
        settings.categoryId = tea->id().toInt();
        settings.encoding = ExportEncoding::Utf8;
        const QList<ImportField> fields{{QStringLiteral("ArtikelNr"), QStringLiteral("Nr"), true}};
        // A-1 and A-2 are exported, A-3 and A-4 are not. The caption forms the header, and every
        // line ends with CR LF.
        QCOMPARE(ExportProductsText(*shop, fields, settings), QByteArray("Nr\r\nA-1\r\nA-2\r\n"));
        // A category id with no category throws instead of exporting nothing.
        settings.categoryId = 999;
        QVERIFY_THROWS_EXCEPTION(VelmoraError, ExportProductsText(*shop, fields, settings));
    }

    // The import would read a line without a property name as the price row given twice.
    void aPropertyWithoutANameIsLeftOut()
    {
        TempWorkspace workspace;
        const std::unique_ptr<ShopSession> shop = OpenShop(workspace, QStringLiteral("Laden"));
        const QSqlDatabase db = shop->database();
        RunStatement(
            db, QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung) values (1, 'A-1', "
                               "'Tee')"));
        RunStatement(
            db, QStringLiteral("insert into preis (id, Produkt_Id, BestellNr, Betrag) values (1, 1, 'A-1-1', "
                               "2)"));
        // The first property's name is a single blank, which counts as no name.
        RunStatement(
            db, QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) values "
                               "(1, 1, ' ', 'x'), (1, 1, 'Größe', 'S')"));
        ExportSettings settings;
        settings.encoding = ExportEncoding::Utf8;
        const QList<ImportField> fields{
            {QStringLiteral("ArtikelNr"), QStringLiteral("Nr"), true},
            {QStringLiteral("BestellNr"), QStringLiteral("Bestellnummer"), true},
            {QStringLiteral("eigenschaft_bezeichnung"), QStringLiteral("Eigenschaft"), true}};
        // Größe shares the price row's line. The property with the blank name adds no line of its
        // own.
        QCOMPARE(QString::fromUtf8(ExportProductsText(*shop, fields, settings)),
                 QStringLiteral("Nr;Bestellnummer;Eigenschaft\r\nA-1;A-1-1;Größe\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstProductExport)
#include "tst_productexport.moc"
