/*
 * Tests the two product feeds: an RSS feed using the Google namespace and a semicolon-separated
 * price comparison CSV. Both are read back with an XML parser and the import's CSV reader. One
 * test publishes the demo shop and compares the feeds with its own count of orderable price rows,
 * taken from the database and category tree. Another checks when a run writes feeds at all. Two
 * more build feeds directly from a hand-made tea product and shop to pin down text cleaning,
 * titles, base prices and shipping.
 */
#include "core/files.h"
#include "core/money.h"
#include "core/prompter.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/basketscript.h"
#include "generator/generationrun.h"
#include "generator/productfeeds.h"
#include "import/csvreader.h"
#include "support/tempworkspace.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>
#include <QXmlStreamReader>
#include <QtTest>

using namespace velmora;

namespace {

// ReadFeed recognises elements of this namespace by URI, not by prefix. A feed binding the URI to
// another prefix still has its elements counted as g:.
const QString GoogleNamespace = QStringLiteral("http://base.google.com/ns/1.0");

/// One <item> of the product feed: its elements by name ("g:price" for those of the g: namespace), the
/// shipping prices apart.
struct FeedItem
{
    // Keyed by element name, so an element that occurs twice keeps only its last text.
    QHash<QString, QString> fields;
    // The price of each g:shipping block in document order, one per shipping method.
    QStringList shippingPrices;
};

/// The items of a product feed, read by an XML parser; fails the test on any error of the document.
QList<FeedItem> ReadFeed(const QString& xml)
{
    QList<FeedItem> items;
    QXmlStreamReader reader(xml);
    bool rss = false;
    // Continuing without skipping descends into rss, so the next start element read is its
    // channel.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"rss") {
            // Only version exactly "2.0" counts. Any other root leaves rss false, and the whole
            // feed is rejected below.
            rss = reader.attributes().value(QLatin1String("version")) == u"2.0";
            continue;
        }
        if (reader.name() == u"channel") {
            while (reader.readNextStartElement()) {
                if (reader.name() != u"item") {
                    reader.skipCurrentElement();
                    continue;
                }
                FeedItem item;
                while (reader.readNextStartElement()) {
                    // Only this namespace gets the g: prefix. title, link and description stay
                    // bare names.
                    const bool g = reader.namespaceUri() == GoogleNamespace;
                    const QString name = (g ? QStringLiteral("g:") : QString()) + reader.name().toString();
                    if (name == u"g:shipping") {
                        while (reader.readNextStartElement()) {
                            // Matched by local name only, so the price child is taken whatever its
                            // namespace. Other children of the shipping block are skipped.
                            if (reader.name() == u"price")
                                item.shippingPrices << reader.readElementText();
                            else
                                reader.skipCurrentElement();
                        }
                        continue;
                    }
                    // readElementText stops with an error if the element has child elements. Any
                    // nested element other than g:shipping therefore makes the whole feed
                    // unreadable.
                    item.fields.insert(name, reader.readElementText());
                }
                items << item;
            }
        }
    }
    if (reader.hasError() || !rss)
        qWarning("feed: %s", qPrintable(reader.errorString()));
    // The empty list makes every caller's item count comparison fail, since each of them expects
    // items.
    return reader.hasError() || !rss ? QList<FeedItem>{} : items;
}

/// The export file an absolute address of the shop names, without the product's anchor.
QString ExportFileOf(const QString& address, const QString& shopUrl)
{
    // path() leaves out the fragment, so an anchor is dropped. It also decodes percent escapes,
    // giving the file name as it is on disk.
    QString file = QUrl(address).path(QUrl::FullyDecoded);
    const QString base = QUrl(shopUrl).path();
    // The address must begin with the shop URL text itself. Any other host or base gives an empty
    // name, which no file check accepts.
    if (!address.startsWith(shopUrl))
        return {};
    return file.mid(base.endsWith(u'/') ? base.size() : base.size() + 1);
}

/// The price rows the feeds must list: with a price, of a product that is shown and linked to a category
/// that is shown with all its ancestors. By order number, with the gross price in cents.
QHash<QString, qint64> OrderablePriceRows(ShopSession& session)
{
    // A category counts as shown if it is the home node or lies in the category branch, and it and
    // every ancestor below the root report isShown.
    const auto shown = [&session](const QString& categoryId) {
        const CategoryNode* node = session.tree().findById(categoryId);
        // the clipboard's node holds cut products, which no page shows
        if (!node || (node != session.tree().homeNode() && !session.tree().isInCategoryBranch(node)))
            return false;
        // The loop stops at the node without a parent, so the root itself is never asked.
        for (; node && node->parent; node = node->parent)
            if (!node->isShown())
                return false;
        return true;
    };
    QHash<int, bool> productShown;
    for (QSqlQuery q = RunStatement(
             session.database(), QStringLiteral("select z.Kategorie_Id, p.id from zuordnung z join produkt p "
                                                "on p.id = z.Produkt_Id where p.Sichtbar and not "
                                                "p.ausgeschnitten"));
         q.next();)
        productShown[q.value(1).toInt()] |= shown(q.value(0).toString());
    QHash<QString, qint64> rows;
    for (QSqlQuery q = RunStatement(session.database(),
                                    QStringLiteral("select Produkt_Id, BestellNr, Betrag from preis"));
         q.next();)
        if (productShown.value(q.value(0).toInt()) && CentsFromAmount(q.value(2).toDouble()) > 0)
            rows.insert(q.value(1).toString(), CentsFromAmount(q.value(2).toDouble()));
    return rows;
}

GenerationResult Generate(ShopSession& session, bool feeds, bool preview)
{
    // Writes the feed switch into the tree's shop options, then runs a generation with silent
    // progress. preview decides whether the run is a preview only.
    ShopOptions options = session.tree().shopOptions();
    options.bProduktFeeds = feeds;
    session.tree().setShopOptions(options);
    SilentProgress progress;
    GenerationOptions run;
    run.previewOnly = preview;
    return GenerateShop(session, progress, run);
}

/// A product with two package sizes of tea, sold by weight.
FeedProduct Tea(const QString& name)
{
    FeedProduct item;
    item.product.id = 3;
    item.product.Produktbezeichnung = name;
    item.product.Kurzbeschreibung = name;
    item.product.Hersteller = QStringLiteral("Teehaus");
    item.product.grundpreis_einheit = QStringLiteral("g");
    // small has no content of its own and is titled "Assam 100 g" from this value. large's own
    // 250000 gives "250 g".
    item.product.grundpreis_menge_milli = 100000;
    CatalogPrice small;
    small.id = 5;
    small.BestellNr = QStringLiteral("A-100");
    small.BetragCents = 690;
    CatalogPrice large;
    large.id = 6;
    large.BestellNr = QStringLiteral("A-250");
    large.BetragCents = 5590;
    large.grundpreis_menge_milli = 250000;
    large.gtin = QStringLiteral("4006381333931");
    // onRequest has no amount, so neither feed lists it: each feed test expects two items for
    // three price rows.
    CatalogPrice onRequest;
    onRequest.id = 7;
    onRequest.BestellNr = QStringLiteral("A-1000");
    item.product.prices = {small, large, onRequest};
    item.page = QStringLiteral("a3.html");
    item.picture = QStringLiteral("images/tee.jpg");
    return item;
}

FeedShop Shop()
{
    FeedShop shop;
    shop.name = QStringLiteral("Teehaus");
    shop.shopUrl = QStringLiteral("https://laden.example/shop");
    shop.startPage = QStringLiteral("index.html");
    shop.currency = QStringLiteral("€");
    shop.deliveryTime = QStringLiteral("2-3 Werktage");
    // DHL's last value is 5000 cents, so the 55.90 row ships free and the 6.90 row pays 4.90.
    // Hermes, with 0 there, charges 5.90 on both, as packageSizesBasePricesAndShipping expects.
    shop.inlandShipping = {{QStringLiteral("DHL"), 490, 0, 5000}, {QStringLiteral("Hermes"), 590, 0, 0}};
    return shop;
}

} // namespace

class TestProductFeeds : public QObject
{
    Q_OBJECT

private slots:
    // The demo shop with one product hidden, and its hidden category: the feed read by an XML parser has
    // every element the shopping services require, the shop's gross prices to the cent, and addresses of
    // files in the export only; the CSV feed has one row for each orderable price row, with the same prices.
    void theFeedsListEveryOrderablePriceRowOfTheExport()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        ShopSession session(workspace.demoShop());
        QString error;
        QVERIFY2(session.tree().LoadTree(session.shop().treeFile(), &error), qPrintable(error));
        // Hiding product 2 before counting makes the expected rows leave it out just as the
        // generated feeds must.
        RunStatement(session.database(), QStringLiteral("update produkt set Sichtbar=0 where id=2"));
        // Derived from the database and tree rather than from the feed code, so the comparison
        // checks the feeds against an independent count.
        const QHash<QString, qint64> expected = OrderablePriceRows(session);
        // the fixture leaves out what it should: the hidden product and the only product of the hidden
        // category
        for (const char* hidden : {"select BestellNr from preis where Produkt_Id=2",
                                   "select BestellNr from preis where Produkt_Id=32"}) {
            QSqlQuery q = RunStatement(session.database(), QLatin1String(hidden));
            // Each query must find a price row; otherwise the fixture no longer holds the product
            // the check is about.
            QVERIFY2(q.next(), hidden);
            QVERIFY2(!expected.contains(q.value(0).toString()), hidden);
        }
        const GenerationResult result = Generate(session, true, false);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString folder = session.shop().exportFolder();
        const QString shopUrl =
            QueryValue(session.database(), QStringLiteral("select shop_url from shop")).toString();

        const QList<FeedItem> items = ReadFeed(ReadTextFile(folder + u'/' + QLatin1String(ProductFeedFile)));
        QCOMPARE(items.size(), expected.size());
        QSet<QString> ids;
        for (const FeedItem& item : items) {
            const QString id = item.fields.value(QStringLiteral("g:id"));
            // != between the two booleans demands exactly one of g:gtin and g:mpn per item.
            QVERIFY2(item.fields.contains(QStringLiteral("g:gtin")) !=
                         item.fields.contains(QStringLiteral("g:mpn")),
                     qPrintable(id));
            for (const char* required : {"g:id", "title", "description", "link", "g:image_link", "g:price",
                                         "g:availability", "g:condition", "g:brand"})
                QVERIFY2(!item.fields.value(QLatin1String(required)).isEmpty(),
                         qPrintable(id + u' ' + QLatin1String(required)));
            QVERIFY2(expected.contains(id), qPrintable(id));
            // The feed price is the gross amount in cents written with a point, followed by EUR.
            // For example, 690 becomes "6.90 EUR".
            QCOMPARE(item.fields.value(QStringLiteral("g:price")), CentsNumber(expected.value(id)) + u" EUR");
            QVERIFY(!item.shippingPrices.isEmpty());
            for (const char* address : {"link", "g:image_link"}) {
                // Both the product page and the picture must resolve to a file in the export
                // folder. An address outside the shop URL gives an empty name and fails.
                const QString file = ExportFileOf(item.fields.value(QLatin1String(address)), shopUrl);
                QVERIFY2(!file.isEmpty() && QFileInfo(folder + u'/' + file).isFile(),
                         qPrintable(item.fields.value(QLatin1String(address))));
            }
            ids.insert(id);
        }
        // Equal counts, every id among the expected rows and no id twice together mean that each
        // orderable row appears exactly once.
        QCOMPARE(ids.size(), expected.size());

        // Read with ';' as separator and '"' as quote character.
        const QList<CsvRecord> csv =
            ParseCsv(ReadTextFile(folder + u'/' + QLatin1String(PriceComparisonFile)), u';', u'"');
        // One header row plus one row per orderable price row.
        QCOMPARE(csv.size(), expected.size() + 1);
        QCOMPARE(csv.first().fields.size(), 9);
        for (qsizetype i = 1; i < csv.size(); ++i) {
            const QStringList& row = csv.at(i).fields;
            QCOMPARE(row.size(), 9);
            QVERIFY2(expected.contains(row.at(0)), qPrintable(row.at(0)));
            // Column 2 holds the same cents figure without currency. Column 3 is the product
            // address, which must name a file of the export.
            QCOMPARE(row.at(2), CentsNumber(expected.value(row.at(0))));
            QVERIFY(QFileInfo(folder + u'/' + ExportFileOf(row.at(3), shopUrl)).isFile());
        }
    }

    // Only a publication with the switch on and a web address to link by writes feeds; without the address
    // the run says why.
    void noFeedsWithoutTheSwitchTheAddressOrForAPreview_data()
    {
        QTest::addColumn<bool>("feeds");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("shopUrl");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("message");
        const QString url = QStringLiteral("https://laden.example");
        // Only this row writes feeds. The switch off and a preview write none without a message,
        // while a missing shop address adds the message given in the last row.
        QTest::newRow("a publication with the switch on") << true << false << url << true << QString();
        QTest::newRow("the switch off") << false << false << url << false << QString();
        QTest::newRow("a preview") << true << true << url << false << QString();
        QTest::newRow("a shop without web address")
            << true << false << QString() << false
            << QStringLiteral(
                   "Die Produkt-Feeds wurden nicht erzeugt: Ihre Links brauchen die Internet-Adresse "
                   "des Shops. Tragen Sie sie unter Shop/FTP Einstellungen... ein.");
    }
    void noFeedsWithoutTheSwitchTheAddressOrForAPreview()
    {
        QFETCH(bool, feeds);
        QFETCH(bool, preview);
        QFETCH(QString, shopUrl);
        QFETCH(bool, written);
        QFETCH(QString, message);
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        ShopSession session(workspace.demoShop());
        QString error;
        QVERIFY2(session.tree().LoadTree(session.shop().treeFile(), &error), qPrintable(error));
        RunStatement(session.database(), QStringLiteral("update shop set shop_url=?"), {shopUrl});
        const GenerationResult result = Generate(session, feeds, preview);
        QVERIFY2(result.success, qPrintable(result.error));
        // A preview writes to the preview folder, so the files are looked for where that run would
        // put them.
        const QString folder = preview ? session.shop().previewFolder() : session.shop().exportFolder();
        // Both files appear together or not at all.
        for (const char* file : {ProductFeedFile, PriceComparisonFile})
            QCOMPARE(QFileInfo::exists(folder + u'/' + QLatin1String(file)), written);
        QCOMPARE(result.messages.contains(message), !message.isEmpty());
    }

    // Shop texts of any kind come out of both feeds on one line, as the pages show them: a name as it was
    // typed, a description as the words of its markup. An XML parser and the import's CSV reader get them
    // back.
    void oddTextsSurviveBothFeeds_data()
    {
        // Each row gives the raw text, the title the feeds must show and the description. Titles
        // keep markup literally, descriptions lose tags and entities, and both turn line breaks
        // into blanks and drop control characters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("separator and quotes") << "Tee; \"Bio\" 100 g"
                                              << "Tee; \"Bio\" 100 g"
                                              << "Tee; \"Bio\" 100 g";
        // Dropping <fein> leaves two blanks, which the description shows as one.
        QTest::newRow("angle brackets and an ampersand") << "Tee <fein> & gut"
                                                         << "Tee <fein> & gut"
                                                         << "Tee & gut";
        QTest::newRow("line breaks become blanks") << "Grüner\r\nTee\nmild"
                                                   << "Grüner Tee mild"
                                                   << "Grüner Tee mild";
        QTest::newRow("control characters of an import are dropped")
            << QStringLiteral("Tee\x01\x1b!") << "Tee!"
            << "Tee!";
        QTest::newRow("markup of an old shop") << "<b>Assam</b>&nbsp;Gold"
                                               << "<b>Assam</b>&nbsp;Gold"
                                               << "Assam Gold";
    }
    void oddTextsSurviveBothFeeds()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, description);
        FeedProduct item = Tea(text);
        // Without a unit no content is appended, so the title is the name alone.
        item.product.grundpreis_einheit.clear();
        const std::vector<FeedProduct> products{item};
        const QList<FeedItem> items = ReadFeed(ProductFeedXml(products, Shop()));
        // Two items for the two rows with a price. The row without an amount is absent.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().fields.value(QStringLiteral("title")), name);
        QCOMPARE(items.first().fields.value(QStringLiteral("description")), description);
        const QList<CsvRecord> csv = ParseCsv(PriceComparisonCsv(products, Shop()), u';', u'"');
        // A header plus the two priced rows. Field 1 is the name, which the CSV reader must get
        // back despite ';' and quotes.
        QCOMPARE(csv.size(), 3);
        QCOMPARE(csv.at(1).fields.size(), 9);
        QCOMPARE(csv.at(1).fields.at(1), name);
    }

    // Package sizes, base prices and shipping as the services read them: one entry per row with a price,
    // titled by its content, the shipping free from the method's value, the base price per kilogram.
    void packageSizesBasePricesAndShipping()
    {
        const std::vector<FeedProduct> products{Tea(QStringLiteral("Assam"))};
        const QList<FeedItem> items = ReadFeed(ProductFeedXml(products, Shop()));
        QCOMPARE(items.size(), 2);
        const FeedItem& small = items.at(0);
        const FeedItem& large = items.at(1);
        // Each title is the name plus the row's content: 100 g from the product, 250 g from the
        // row itself.
        QCOMPARE(small.fields.value(QStringLiteral("title")), QStringLiteral("Assam 100 g"));
        QCOMPARE(large.fields.value(QStringLiteral("title")), QStringLiteral("Assam 250 g"));
        QCOMPARE(small.fields.value(QStringLiteral("g:price")), QStringLiteral("6.90 EUR"));
        QCOMPARE(small.fields.value(QStringLiteral("link")),
                 QStringLiteral("https://laden.example/shop/a3.html"));
        // The product id groups both package sizes as variants of one item.
        QCOMPARE(small.fields.value(QStringLiteral("g:item_group_id")), QStringLiteral("3"));
        // a row's GTIN, else its order number as the part number
        QCOMPARE(small.fields.value(QStringLiteral("g:mpn")), QStringLiteral("A-100"));
        QVERIFY(!small.fields.contains(QStringLiteral("g:gtin")));
        QCOMPARE(large.fields.value(QStringLiteral("g:gtin")), QStringLiteral("4006381333931"));
        QVERIFY(!large.fields.contains(QStringLiteral("g:mpn")));
        // The row's content and the kilogram its base price refers to, since the unit is g.
        QCOMPARE(large.fields.value(QStringLiteral("g:unit_pricing_measure")), QStringLiteral("250 g"));
        QCOMPARE(large.fields.value(QStringLiteral("g:unit_pricing_base_measure")), QStringLiteral("1 kg"));
        QCOMPARE(small.shippingPrices, (QStringList{QStringLiteral("4.90 EUR"), QStringLiteral("5.90 EUR")}));
        QCOMPARE(large.shippingPrices, (QStringList{QStringLiteral("0.00 EUR"), QStringLiteral("5.90 EUR")}));

        const QList<CsvRecord> csv = ParseCsv(PriceComparisonCsv(products, Shop()), u';', u'"');
        QCOMPARE(csv.size(), 3);
        QCOMPARE(
            csv.at(0).fields,
            (QStringList{QStringLiteral("Artikelnummer"), QStringLiteral("Produktname"),
                         QStringLiteral("Preis"), QStringLiteral("Produkt-URL"), QStringLiteral("Bild-URL"),
                         QStringLiteral("Versandkosten Inland"), QStringLiteral("Lieferzeit"),
                         QStringLiteral("EAN"), QStringLiteral("Grundpreis")}));
        // 6.90 per 100 g becomes 69,00 EUR per kg. The base price column uses a decimal comma,
        // unlike the price column.
        QCOMPARE(
            csv.at(1).fields,
            (QStringList{QStringLiteral("A-100"), QStringLiteral("Assam 100 g"), QStringLiteral("6.90"),
                         QStringLiteral("https://laden.example/shop/a3.html"),
                         QStringLiteral("https://laden.example/shop/images/tee.jpg"), QStringLiteral("4.90"),
                         QStringLiteral("2-3 Werktage"), QString(), QStringLiteral("69,00 EUR / 1 kg")}));
        // The large row gets free DHL shipping and has its GTIN in the EAN column.
        QCOMPARE(csv.at(2).fields.at(5), QStringLiteral("0.00"));
        QCOMPARE(csv.at(2).fields.at(7), QStringLiteral("4006381333931"));
    }
};

QTEST_GUILESS_MAIN(TestProductFeeds)
#include "tst_productfeeds.moc"
