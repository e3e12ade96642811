/*
 * Generator tests that run whole or preview generations on temporary workspace shops and read back
 * what lands in the export folder. Each test opens a ShopSession on a TempWorkspace copy of a shop
 * and loads its category tree. It then changes the database, the tree or a design file through the
 * helpers and calls GenerateShop through Generate. Finally it inspects the written pages and
 * scripts. Some are compared whole with golden copies, whose only allowed difference is today's
 * date; the others are searched with regular expressions for markup, ids, picture names, base
 * prices, delivery times and page links.
 */
#include "core/files.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "generator/generationrun.h"
#include "support/scriptedprompter.h"
#include "support/tempworkspace.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace velmora;

namespace {

QString Golden(const QString& name)
{
    // Golden copies live under generator/ in the folder named by VELMORA_FIXTURES.
    return qEnvironmentVariable("VELMORA_FIXTURES") + QStringLiteral("/generator/") + name;
}

/// Compares a generated file with its golden copy; the day's date is the only thing that may differ.
/// VELMORA_UPDATE_GOLDEN=1 writes the golden copy instead.
void CompareWithGolden(const QString& exportFolder, const QString& file, const QString& golden)
{
    QString text = ReadTextFile(exportFolder + u'/' + file);
    // An empty read counts as not written, whether the file is missing or empty.
    QVERIFY2(!text.isEmpty(), qPrintable(file + QStringLiteral(" was not written")));
    text.replace(QDate::currentDate().toString(Qt::ISODate), QStringLiteral("YYYY-MM-DD"));
    // In update mode the golden copy is written and the function returns without comparing, so
    // this check passes whatever was generated. The written text already has the date replaced.
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
        QFile out(Golden(golden));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
        return;
    }
    QCOMPARE(text, ReadTextFile(Golden(golden)));
}

std::unique_ptr<ShopSession> OpenSession(const ShopLocation& shop)
{
    auto session = std::make_unique<ShopSession>(shop);
    QString error;
    // A tree that fails to load ends the whole test program through qFatal, not just the current
    // test.
    if (!session->tree().LoadTree(shop.treeFile(), &error))
        qFatal("%s", qPrintable(error));
    return session;
}

GenerationResult Generate(ShopSession& session, const QStringList& preview = {})
{
    SilentProgress progress;
    GenerationOptions options;
    // The whole-shop tests leave preview empty; the others pass the ids CategoryPreviewIds returns
    // for one category.
    options.categoryPreview = preview;
    return GenerateShop(session, progress, options);
}

void Run(ShopSession& session, const QString& sql, const QVariantList& values = {})
{
    RunStatement(session.database(), sql, values);
}

/// A category of odd names and products: quotes, "<", "&", "</script>", umlauts, "|" in options, a hidden
/// and a cut product, three products that sort by name the German way.
void AddOddCategory(ShopSession& session)
{
    // Category 50 is added directly below the categories node. With SortArtikelNr "0" and SortName
    // "1", the test expects its page to list Äpfel, Birne and Zucker in that order.
    CategoryNode* node = session.tree().addCategory(session.tree().categoriesNode(),
                                                    QStringLiteral("Prüf \"Kategorie\" </script> & Co"), 50);
    session.tree().setNodeColumn(node, NodeColumn::Subtitle, QStringLiteral("Öl & \"Essig\""));
    session.tree().setNodeColumn(node, NodeColumn::SortArtikelNr, QStringLiteral("0"));
    session.tree().setNodeColumn(node, NodeColumn::SortName, QStringLiteral("1"));
    const QString product = QStringLiteral("insert into produkt (id, ArtikelNr, Produktbezeichnung, "
                                           "Untertitel, Kurzbeschreibung, Detailbeschreibung, "
                                           "Besonderheiten, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, "
                                           "ausgeschnitten) values (?,?,?,?,?,?,?,?,?,?,?)");
    // The eleven columns take eleven values per row; the last three are Sichtbar_Detail,
    // Umsatzsteuer_Id and ausgeschnitten. Only 901 has Sichtbar_Detail set, and a901.html is the
    // detail page compared. 904 is not Sichtbar and 905 is ausgeschnitten, and neither name may
    // reach the page.
    Run(session, product,
        {901, QStringLiteral("P-'1\""), QStringLiteral("Zucker \"Kandis\" <1 kg> & </script>"),
         QStringLiteral("Ünter|titel"), QStringLiteral("Zeile 1\r\nZeile <2>"), QStringLiteral("Lang\r\ner"),
         QStringLiteral("Erstens\r\n\r\nZweitens"), true, true, 1, false});
    Run(session, product,
        {902, QStringLiteral("P-2"), QStringLiteral("Äpfel"), QString(), QString(), QString(), QString(),
         true, false, 2, false});
    Run(session, product,
        {903, QStringLiteral("P-3"), QStringLiteral("Birne"), QString(), QString(), QString(), QString(),
         true, false, 2, false});
    Run(session, product,
        {904, QStringLiteral("P-4"), QStringLiteral("Versteckt"), QString(), QString(), QString(), QString(),
         false, false, 2, false});
    Run(session, product,
        {905, QStringLiteral("P-5"), QStringLiteral("Ausgeschnitten"), QString(), QString(), QString(),
         QString(), true, false, 2, true});
    for (int id = 901; id <= 905; ++id)
        Run(session, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"),
            {50, id});
    const QString price = QStringLiteral(
        "insert into preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) values "
        "(?,?,?,?,?,?,?,?)");
    // 901's row carries a second quantity and amount, and an order number with an apostrophe, a
    // quote and "|". 0.1 + 0.2 and 1.005 have no exact double value, so the golden page pins how
    // such amounts are shown.
    Run(session, price, {9901, 901, QStringLiteral("B-'1\"|x"), 12.5, 3, 11.0, 0, 0.0});
    Run(session, price, {9902, 902, QStringLiteral("B-2"), 0.1 + 0.2, 0, 0.0, 0, 0.0});
    Run(session, price, {9903, 903, QStringLiteral("B-3"), 1.005, 0, 0.0, 0, 0.0});
    // The property is tied to price row 9901. Its options are CRLF-separated lines, some with "|"
    // parts, quotes, "<b>" and "&".
    Run(session,
        QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) values "
                       "(?,?,?,?)"),
        {901, 9901, QStringLiteral("Farbe \"Ton\""),
         QStringLiteral("Rot|2,50\r\nBlau \"hell\" <b>\r\nGrün|1.00 & mehr|x")});
}

/// A new top-level category 60 holding `count` visible products with one price row each, ids from 5001.
void AddLongCategory(ShopSession& session, int count)
{
    session.tree().addCategory(session.tree().categoriesNode(), QStringLiteral("Lang"), 60);
    // The products are inserted in one transaction that commits after the loop. Product i gets id
    // 5000 + i and article number L-i, and the paging tests expect the products listed in that id
    // order.
    Transaction transaction(session.database());
    for (int i = 1; i <= count; ++i) {
        Run(session,
            QStringLiteral(
                "insert into produkt (id, ArtikelNr, Produktbezeichnung, Kurzbeschreibung, Sichtbar, "
                "Sichtbar_Detail, Umsatzsteuer_Id) values (?,?,?,?,?,?,?)"),
            {5000 + i, QStringLiteral("L-%1").arg(i), QStringLiteral("Langes Produkt %1").arg(i),
             QStringLiteral("Eine Zeile, die das Produkt %1 beschreibt.").arg(i), true, true, 1});
        Run(session, QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag) values (?,?,?)"),
            {5000 + i, QStringLiteral("L-%1-1").arg(i), 4.5});
        Run(session, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"),
            {60, 5000 + i});
    }
    transaction.commit();
}

/// Sets a value in the design's own file, which every run reads anew.
void SetDesignValue(const QString& design, const QString& key, const QString& value)
{
    const QString path = DesignsFolder() + u'/' + design + QStringLiteral("/design.dat");
    QString text = ReadTextFile(path);
    // The key goes into the pattern as is, so it must hold no regex characters. The match is
    // anchored at a line start and replaces the rest of that line. QVERIFY leaves only this
    // helper, so a missing key marks the test failed but lets it run on.
    text.replace(QRegularExpression(QStringLiteral("(^|\n)%1=[^\n]*").arg(key)),
                 QStringLiteral("\\1%1=%2").arg(key, value));
    QVERIFY(text.contains(key + u'=' + value));
    WriteTextFile(path, text);
}

/// The product ids a page lists, in page order.
QStringList ProductAnchors(const QString& page)
{
    // Only article elements whose class starts with "produkt" and whose id is "i" plus digits
    // count; the digits are returned.
    static const QRegularExpression anchor(QStringLiteral("<article class=\"produkt[^\"]*\" id=\"i(\\d+)\""));
    QStringList ids;
    for (auto it = anchor.globalMatch(page); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

} // namespace

class TestCategoryPages : public QObject
{
    Q_OBJECT

private slots:
    // Names, options and order numbers with quotes, "<", "&", "|" and "</script>" stay text in every
    // context; the hidden fields follow the cart's contract.
    void oddCategoryPageAndDetailPageMatchTheirGoldenFiles()
    {
        // This test uses the workspace shop named Golden, not the demo shop.
        test::TempWorkspace workspace({QStringLiteral("Golden")});
        auto session = OpenSession(workspace.shop(QStringLiteral("Golden")));
        AddOddCategory(*session);
        const GenerationResult result =
            Generate(*session, CategoryPreviewIds(session->tree(), QStringLiteral("50")));
        QVERIFY2(result.success, qPrintable(result.error));
        const QString out = session->shop().exportFolder();
        CompareWithGolden(out, QStringLiteral("s50.html"), QStringLiteral("s50.html"));
        CompareWithGolden(out, QStringLiteral("a901.html"), QStringLiteral("a901.html"));
        const QString page = ReadTextFile(out + QStringLiteral("/s50.html"));
        QVERIFY(page.indexOf(QLatin1String("Äpfel")) < page.indexOf(QLatin1String("Birne")));
        QVERIFY(page.indexOf(QLatin1String("Birne")) < page.indexOf(QLatin1String("Zucker")));
        QVERIFY(!page.contains(QLatin1String("Versteckt")));
        QVERIFY(!page.contains(QLatin1String("Ausgeschnitten")));
        // The category name holds "</script> " followed by "&". Finding that sequence on the page
        // would mean the name was left raw somewhere.
        QVERIFY(!page.contains(QLatin1String("</script> ")));
    }

    void categoryPreviewWritesOnlyTheChosenBranch()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        const GenerationResult result =
            Generate(*session, CategoryPreviewIds(session->tree(), QStringLiteral("3")));
        QVERIFY2(result.success, qPrintable(result.error));
        // Previewing category 3 must write exactly s3.html, s2.html and index_home.html among the
        // category and home pages, and must leave Grüner Tee out of the tree script.
        const QStringList pages =
            result.files.filter(QRegularExpression(QStringLiteral("^(s\\d+|index_home)\\.html$")));
        QCOMPARE(QSet<QString>(pages.begin(), pages.end()),
                 (QSet<QString>{QStringLiteral("index_home.html"), QStringLiteral("s2.html"),
                                QStringLiteral("s3.html")}));
        const QString tree =
            ReadTextFile(session->shop().exportFolder() + QStringLiteral("/js/js_tree_nodes.js"));
        QVERIFY(tree.contains(QLatin1String("\"Schwarzer Tee\"")));
        QVERIFY(!tree.contains(QLatin1String("\"Grüner Tee\"")));
    }

    // The editor's "Kategorien" node only groups the categories: the shop's tree shows the top-level
    // categories beside the home entry, which stands once. The hidden "Restposten" is absent, nesting is
    // closed level by level.
    void demoShopTreeNodesMatchTheirGoldenFile()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        const GenerationResult result = Generate(*session);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString out = session->shop().exportFolder();
        CompareWithGolden(out, QStringLiteral("js/js_tree_nodes.js"), QStringLiteral("demo_tree_nodes.js"));
        // These checks read the file again after the golden comparison, so they still hold when
        // golden copies are being rewritten.
        const QString tree = ReadTextFile(out + QStringLiteral("/js/js_tree_nodes.js"));
        QVERIFY(!tree.contains(QLatin1String("Kategorien")));
        QVERIFY(!tree.contains(QLatin1String("Restposten")));
        // The homepage row above the tree would repeat the home entry.
        QCOMPARE(tree.count(QLatin1String("Startseite")), 1);
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/s19.html")));
        const QString left = ReadTextFile(out + QStringLiteral("/index_left.html"));
        // index_left.html must keep no placeholder of the {UPPER_CASE} form.
        QVERIFY(!left.contains(QRegularExpression(QStringLiteral("\\{[A-Z_0-9]+\\}"))));
    }

    // Products, prices, properties and VAT rates are read for the whole shop at once: three hundred more
    // products cost no further statement.
    void moreProductsCostNoMoreStatements()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        // Each call runs a whole generation and returns how many statements it added to the
        // StatementsRun counter. A failed run is only warned about, so its count is still
        // compared.
        const auto statements = [&] {
            const qint64 before = StatementsRun();
            const GenerationResult result = Generate(*session);
            if (!result.success)
                qWarning("%s", qPrintable(result.error));
            return StatementsRun() - before;
        };
        const qint64 small = statements();
        {
            Transaction transaction(session->database());
            // Three hundred products, each with a price row and a property, are spread over
            // categories 3 to 7 by i % 5. lastInsertId links each row to the row inserted before
            // it.
            for (int i = 0; i < 300; ++i) {
                const QVariant id =
                    RunStatement(session->database(),
                                 QStringLiteral("insert into produkt (ArtikelNr, Produktbezeichnung, "
                                                "Sichtbar_Detail) values (?,?,?)"),
                                 {QStringLiteral("X-%1").arg(i), QStringLiteral("Mehr %1").arg(i), true})
                        .lastInsertId();
                const QVariant price =
                    RunStatement(session->database(),
                                 QStringLiteral("insert into preis (Produkt_Id, BestellNr, Betrag) "
                                                "values (?,?,?)"),
                                 {id, QStringLiteral("X-%1-1").arg(i), 1.5})
                        .lastInsertId();
                Run(*session,
                    QStringLiteral("insert into eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, "
                                   "Optionen) values (?,?,?,?)"),
                    {id, price, QStringLiteral("Größe"), QStringLiteral("S\r\nM|1.00")});
                Run(*session, QStringLiteral("insert into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)"),
                    {3 + i % 5, id});
            }
            transaction.commit();
        }
        const qint64 large = statements();
        // The second run must use exactly as many statements as the first, and the first must have
        // used some.
        QVERIFY(small > 0);
        QCOMPARE(large, small);
    }

    // Two different pictures whose names differ only in case would be written as one file on the web
    // server: the second gets a name of its own, and each page shows its own picture. A picture used twice
    // is written once.
    void picturesThatWouldShareAnOutputNameGetDistinctNames()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        const QString images = session->shop().imagesFolder();
        // Two different pictures get names that differ only in case. Products 2 and 4 share
        // Muster.PNG, and product 3 uses muster.png.
        QVERIFY(QFile::copy(images + QStringLiteral("/kat_tee.png"), images + QStringLiteral("/Muster.PNG")));
        QVERIFY(
            QFile::copy(images + QStringLiteral("/kat_kaffee.png"), images + QStringLiteral("/muster.png")));
        Run(*session, QStringLiteral("update produkt set Abbildung=? where id in (2, 4)"),
            {QStringLiteral("Muster.PNG")});
        Run(*session, QStringLiteral("update produkt set Abbildung=? where id=3"),
            {QStringLiteral("muster.png")});
        const GenerationResult result = Generate(*session);
        QVERIFY2(result.success, qPrintable(result.error));

        const QString out = session->shop().exportFolder();
        const QString tea = ReadTextFile(out + QStringLiteral("/s3.html"));
        // Every muster picture the tea page uses must be one of two lowercase names whose contents
        // match the two sources. The images folder must hold just two muster files, so the shared
        // picture is written once.
        const QRegularExpression src(QStringLiteral("src=\"(images/muster[^\"]*)\""));
        QStringList names;
        for (auto it = src.globalMatch(tea); it.hasNext();)
            names << it.next().captured(1);
        names.removeDuplicates();
        QCOMPARE(names.size(), 2);
        // A file that cannot be opened reads as the bytes "missing", so a name without a written
        // file shows up as a mismatch in the set comparison.
        const auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
        };
        QSet<QByteArray> written;
        for (const QString& name : names) {
            QCOMPARE(name, name.toLower());
            written << bytes(out + u'/' + name);
        }
        QCOMPARE(written, (QSet<QByteArray>{bytes(images + QStringLiteral("/Muster.PNG")),
                                            bytes(images + QStringLiteral("/muster.png"))}));
        QCOMPARE(QDir(out + QStringLiteral("/images")).entryList({QStringLiteral("muster*")}).size(), 2);
    }

    // A category's picture becomes its tree pictures: folder pictures, or in the design's picture mode
    // the pictures standing for the entry itself. A link above the tree with a picture gets its own.
    void treePicturesFollowTheDesignsPictureMode_data()
    {
        QTest::addColumn<bool>("pictureMode");
        QTest::addColumn<QString>("kind");
        QTest::newRow("without picture mode the pictures are the entry's folders") << false << "folders";
        QTest::newRow("in picture mode the pictures stand for the entry") << true << "eimages";
    }

    void treePicturesFollowTheDesignsPictureMode()
    {
        QFETCH(bool, pictureMode);
        QFETCH(QString, kind);
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        // Picture mode is switched on by copying the global js_tree_format.js into the demo
        // design's js folder with every "\nfalse,\n" turned into "\ntrue,\n". The check before the
        // replace stops the test if the format file holds no such line.
        if (pictureMode) {
            const QString global = ProgramFolder() + QStringLiteral("/global/vorlagen/js/js_tree_format.js");
            QString format = ReadTextFile(global);
            QVERIFY(format.contains(QLatin1String("\nfalse,\n")));
            format.replace(QLatin1String("\nfalse,\n"), QLatin1String("\ntrue,\n"));
            // the demo shop's design
            const QString own = ProgramFolder() + QStringLiteral("/shopvorlagen/!Standard/js");
            QVERIFY(QDir().mkpath(own));
            WriteTextFile(own + QStringLiteral("/js_tree_format.js"), format);
        }
        // Link 9 gets the kat_tee picture, so the link's own list imgsl_9 must appear in the tree
        // script.
        Run(*session, QStringLiteral("update link set Linkimage=? where id=9"),
            {QStringLiteral("kat_tee.png")});
        const GenerationResult result = Generate(*session);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString tree =
            ReadTextFile(session->shop().exportFolder() + QStringLiteral("/js/js_tree_nodes.js"));
        // Category Tee gets a three-picture list imgs_2. Its tree entry refers to it under
        // "folders" or "eimages", as the row asks, and the link's entry uses the same key with
        // imgsl_9.
        QVERIFY(tree.contains(QStringLiteral(
            "var imgs_2=[\"images/kat_tee.png\",\"images/kat_tee.png\",\"images/kat_tee.png\"];")));
        QVERIFY(tree.contains(
            QStringLiteral("[\"Tee\",\"s2.html\",\"index_home0\",{\"format\":{\"%1\":imgs_2}},").arg(kind)));
        QVERIFY(tree.contains(QStringLiteral("var imgsl_9=[\"images/kat_tee.png\",")));
        QVERIFY(tree.contains(QStringLiteral(",null,{\"format\":{\"%1\":imgsl_9}}],").arg(kind)));
        // the home entry's negative id still makes a script name
        QVERIFY(tree.contains(QStringLiteral("{\"format\":{\"%1\":imgs_m2}}").arg(kind)));
        QVERIFY(QFileInfo::exists(session->shop().exportFolder() + QStringLiteral("/images/kat_tee.png")));
    }

    // Every price row shows the base price of its own package size beside its price.
    void demoGoodsShowTheBasePriceOfEachPackage_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("basePrices");
        QTest::addColumn<int>("looseProduct");
        // looseProduct names the product whose lose_ware is set. Worked values: 69,00 EUR per kg
        // for the 100 g package means 6,90 EUR, and 63,60 per kg for 250 g means 15,90 EUR.
        // Marking product 2 loose turns its 98,00 EUR per kg into 9,80 EUR per 100 g.
        QTest::newRow("a tea in 100 g and 250 g packages, each priced per kilogram")
            << "3"
            << "a1.html"
            << QStringList{QStringLiteral("(69,00 EUR / 1 kg)"), QStringLiteral("(63,60 EUR / 1 kg)")} << 0;
        QTest::newRow("a tea in 250 g and 500 g packages, each priced per kilogram")
            << "3"
            << "a3.html"
            << QStringList{QStringLiteral("(30,00 EUR / 1 kg)"), QStringLiteral("(27,80 EUR / 1 kg)")} << 0;
        QTest::newRow("a coffee in 250 g and 1 kg packages, each priced per kilogram")
            << "7"
            << "a14.html"
            << QStringList{QStringLiteral("(31,60 EUR / 1 kg)"), QStringLiteral("(27,90 EUR / 1 kg)")} << 0;
        QTest::newRow("a tea with one content for the product keeps its base price")
            << "3"
            << "a2.html" << QStringList{QStringLiteral("(98,00 EUR / 1 kg)")} << 0;
        QTest::newRow("the same tea sold loose is priced per 100 g")
            << "3"
            << "a2.html" << QStringList{QStringLiteral("(9,80 EUR / 100 g)")} << 2;
    }

    void demoGoodsShowTheBasePriceOfEachPackage()
    {
        QFETCH(QString, category);
        QFETCH(QString, page);
        QFETCH(QStringList, basePrices);
        QFETCH(int, looseProduct);
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        RunStatement(session->database(), QStringLiteral("update produkt set lose_ware=1 where id=?"),
                     {looseProduct});
        const GenerationResult result = Generate(*session, CategoryPreviewIds(session->tree(), category));
        QVERIFY2(result.success, qPrintable(result.error));
        const QString text = ReadTextFile(session->shop().exportFolder() + u'/' + page);
        QStringList shown;
        static const QRegularExpression basePrice(QStringLiteral("<div class=\"grundpreis\">([^<]*)</div>"));
        // The detail page must show exactly these base prices in this order; the category page
        // only has to contain each of them.
        for (const QRegularExpressionMatch& match : basePrice.globalMatch(text))
            shown << match.captured(1);
        QCOMPARE(shown, basePrices);
        // the category page lists the same rows with the same base prices
        const QString list =
            ReadTextFile(session->shop().exportFolder() + QStringLiteral("/s%1.html").arg(category));
        for (const QString& price : basePrices)
            QVERIFY2(list.contains(QStringLiteral("<div class=\"grundpreis\">%1</div>").arg(price)),
                     qPrintable(price));
    }

    // The delivery time sits beside the price on the list and the product page, and goes with the cart.
    void deliveryTimeOfTheShopOrTheProduct_data()
    {
        QTest::addColumn<QString>("shopTime");
        QTest::addColumn<QString>("productTime");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("posted");
        QTest::newRow("a product without its own shows the shop's")
            << "2–4 Werktage"
            << ""
            << "<div class=\"lieferzeit\">Lieferzeit: 2–4 Werktage</div>"
            << "<input type=\"hidden\" name=\"lieferzeit\" value=\"2–4 Werktage\">";
        // The product's own time is trimmed and escaped. In the shown div the quotes stay; in the
        // hidden field's value they become &quot;. Blanks alone count as no time.
        QTest::newRow("a product's own wins and is escaped for the page and the form")
            << "2–4 Werktage"
            << " <b>ca. 2 Wochen</b> & \"mehr\" "
            << "<div class=\"lieferzeit\">Lieferzeit: &lt;b&gt;ca. 2 Wochen&lt;/b&gt; &amp; \"mehr\"</div>"
            << "<input type=\"hidden\" name=\"lieferzeit\" value=\"&lt;b&gt;ca. 2 Wochen&lt;/b&gt; &amp; "
               "&quot;mehr&quot;\">";
        QTest::newRow("a product's own shows where the shop has none")
            << ""
            << "sofort"
            << "<div class=\"lieferzeit\">Lieferzeit: sofort</div>"
            << "name=\"lieferzeit\" value=\"sofort\"";
        QTest::newRow("without any the page shows none") << "  "
                                                         << ""
                                                         << ""
                                                         << "";
    }

    void deliveryTimeOfTheShopOrTheProduct()
    {
        QFETCH(QString, shopTime);
        QFETCH(QString, productTime);
        QFETCH(QString, shown);
        QFETCH(QString, posted);
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        // The shop time is set for the whole shop and the product time only for product 14, whose
        // form named f14_16 is then cut from both pages up to the next </form>.
        RunStatement(session->database(), QStringLiteral("update shop set Lieferzeit=?"), {shopTime});
        RunStatement(session->database(), QStringLiteral("update produkt set lieferzeit=? where id=14"),
                     {productTime});
        const GenerationResult result =
            Generate(*session, CategoryPreviewIds(session->tree(), QStringLiteral("7")));
        QVERIFY2(result.success, qPrintable(result.error));
        for (const char* page : {"a14.html", "s7.html"}) {
            QString text = ReadTextFile(session->shop().exportFolder() + u'/' + QLatin1String(page));
            const qsizetype form = text.indexOf(QLatin1String("name=\"f14_16\""));
            QVERIFY2(form >= 0, page);
            text = text.mid(form, text.indexOf(QLatin1String("</form>"), form) - form);
            // With no time at all, the form must not mention lieferzeit.
            if (shown.isEmpty()) {
                QVERIFY2(!text.contains(QLatin1String("lieferzeit")), page);
                continue;
            }
            QVERIFY2(text.contains(shown), qPrintable(text));
            QVERIFY2(text.contains(posted), qPrintable(text));
        }
    }

    void longCategoriesAreWrittenInPages_data()
    {
        QTest::addColumn<QString>("perPage");
        QTest::addColumn<int>("products");
        QTest::addColumn<QList<int>>("rowsPerPage");
        // With perPage "0" every product goes on one page. A value that is no number keeps the
        // default, which the last row shows to be 48: 49 products fill pages of 48 and 1.
        QTest::newRow("zero puts every product on one page") << QStringLiteral("0") << 60 << QList<int>{60};
        QTest::newRow("a single product needs no page links") << QStringLiteral("24") << 1 << QList<int>{1};
        QTest::newRow("exactly one page full stays one page") << QStringLiteral("24") << 24 << QList<int>{24};
        QTest::newRow("one product over opens a second page")
            << QStringLiteral("24") << 25 << QList<int>{24, 1};
        QTest::newRow("a value that is no number keeps the default")
            << QStringLiteral("viele") << 49 << QList<int>{48, 1};
    }

    // Each product's cart form, search entry and sitemap line lead to the page that holds it; the pages link
    // each other, and only a category of several pages gets the links.
    void longCategoriesAreWrittenInPages()
    {
        QFETCH(QString, perPage);
        QFETCH(int, products);
        QFETCH(QList<int>, rowsPerPage);
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        SetDesignValue(QStringLiteral("!Standard"), QStringLiteral("ProdukteProSeite"), perPage);
        AddLongCategory(*session, products);
        const GenerationResult result = Generate(*session);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString folder = session->shop().exportFolder();
        const QString search = ReadTextFile(folder + QStringLiteral("/js/js_searchdata.js"));
        int first = 5001;
        // Page 1 is s60.html and page n is s60_n.html. With 24 per page and 25 products, s60.html
        // lists 5001–5024 and s60_2.html lists 5025. Each page except the last must link the next
        // one, and the page links appear only when there are several pages. Each page must name
        // itself with its last product's anchor in the side field and must appear in the search
        // data.
        for (int number = 1; number <= rowsPerPage.size(); ++number) {
            const QString name =
                number == 1 ? QStringLiteral("s60.html") : QStringLiteral("s60_%1.html").arg(number);
            const QString page = ReadTextFile(folder + u'/' + name);
            QStringList expected;
            for (int id = first; id < first + rowsPerPage.at(number - 1); ++id)
                expected << QString::number(id);
            QCOMPARE(ProductAnchors(page), expected);
            QCOMPARE(page.contains(QLatin1String("<nav class=\"seitenlinks\"")), rowsPerPage.size() > 1);
            QCOMPARE(page.contains(QStringLiteral("href=\"s60_%1.html\" rel=\"next\"").arg(number + 1)),
                     number < rowsPerPage.size());
            const QString last = QString::number(first + rowsPerPage.at(number - 1) - 1);
            QVERIFY2(page.contains(QStringLiteral("name=\"side\" value=\"%1#i%2\"").arg(name, last)),
                     qPrintable(name));
            QVERIFY2(search.contains(name), qPrintable(name));
            first += rowsPerPage.at(number - 1);
        }
        // No page beyond the expected count may exist.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/s60_%1.html").arg(rowsPerPage.size() + 1)));
    }

    // Two thousand products in one category: following the page links from the first page reaches every one
    // of them, and no page grows past what a phone loads quickly.
    void everyProductOfAHugeCategoryIsReachedThroughThePageLinks()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        AddLongCategory(*session, 2000);
        const GenerationResult result = Generate(*session);
        QVERIFY2(result.success, qPrintable(result.error));
        const QString folder = session->shop().exportFolder();
        static const QRegularExpression next(QStringLiteral("<a href=\"([^\"]+)\" rel=\"next\">"));
        QSet<QString> reached;
        QSet<QString> visited;
        // Pages are followed through their rel="next" links until a page has none, so captured(1)
        // is empty, or a page repeats, which the visited set catches. Each file must stay under
        // 300 KiB.
        for (QString name = QStringLiteral("s60.html"); !name.isEmpty() && !visited.contains(name);) {
            visited.insert(name);
            const QFileInfo file(folder + u'/' + name);
            QVERIFY2(file.exists(), qPrintable(name));
            QVERIFY2(file.size() < 300 * 1024,
                     qPrintable(QStringLiteral("%1: %2 bytes").arg(name).arg(file.size())));
            const QString page = ReadTextFile(file.filePath());
            for (const QString& id : ProductAnchors(page))
                reached.insert(id);
            name = next.match(page).captured(1);
        }
        QCOMPARE(reached.size(), 2000);
        // 2000 products at the default 48 per page give 41 full pages and one page of 32, so 42
        // pages.
        QCOMPARE(visited.size(), 42);
    }

    void infoWindowCategoryWithPricesStopsTheRun()
    {
        test::TempWorkspace workspace({QString::fromLatin1(DemoShopName)});
        auto session = OpenSession(workspace.demoShop());
        // Category 3 is marked as an info window while its products have prices. Generation must
        // warn once through the scripted prompter and end cancelled.
        session->tree().setNodeColumn(session->tree().findById(QStringLiteral("3")), NodeColumn::InfoWindow,
                                      QStringLiteral("Y"));
        test::ScriptedPrompter prompter;
        const GenerationResult result = Generate(*session);
        QVERIFY(result.cancelled);
        QCOMPARE(prompter.records().size(), 1);
        QCOMPARE(prompter.records().first().kind, QStringLiteral("warning"));
        // The warning starts with the category's name, then \r\r, then the message.
        QVERIFY2(prompter.lastText().startsWith(QStringLiteral(
                     "Kategorie: Schwarzer Tee\r\rWarenkorb Operationen sind im Infofenster nicht möglich!")),
                 qPrintable(prompter.lastText()));
    }
};

QTEST_GUILESS_MAIN(TestCategoryPages)
#include "tst_categorypages.moc"
