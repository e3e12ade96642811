// The product search on a copy of the demo shop with one more product that has no price, no category, no
// picture and is hidden: each field and criterion, text that looks like SQL or LIKE wildcards, and the
// checks before a search.

#include "db/productsearch.h"
#include "db/shopstores.h"

#include "dbfixture.h"
#include "support/scriptedprompter.h"

#include <QSet>
#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

using namespace velmora;
using velmora::test::DemoShopFixture;
using velmora::test::ScriptedPrompter;

// Each test function, and each data row of a data-driven one, runs on its own copy of the demo
// shop. The copy is built in init() and dropped in cleanup(), so a product saved or changed in one
// row never shows up in the next.
class TestProductSearch : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QtTest calls init() before every data row, so this builds a fresh copy of the demo shop
        // each time.
        m_fixture = std::make_unique<DemoShopFixture>();
        // The extra product is saved without price rows and without a category link. That makes it
        // the only product the "without a price" and "without a category" criteria find below.
        ProductRecord bare;
        bare.ArtikelNr = QStringLiteral("X-1");
        // Holds a percent sign, double quotes, a semicolon, a comment mark and a single quote, so
        // searches for this text show whether it reaches the database only as a value.
        bare.Produktbezeichnung = QStringLiteral("50 % \"Rabatt\"; -- O'Brien");
        bare.Kurzbeschreibung = QStringLiteral("select * from produkt");
        bare.Untertitel = QStringLiteral("Restposten");
        bare.Detailbeschreibung = QStringLiteral("x'); DROP TABLE produkt; --");
        bare.Besonderheiten = QStringLiteral("100% Handarbeit");
        bare.Anhang = QStringLiteral("Beipackzettel");
        // An empty picture name is what the "without a picture" criterion has to find.
        bare.Abbildung.clear();
        bare.Sichtbar = false;
        // If the save fails, the row fails right here, before any search runs.
        QVERIFY(m_fixture->stores->products.SaveProduct(bare));
    }
    void cleanup() { m_fixture.reset(); }

    void findsByFieldAndCriterion_data();
    void findsByFieldAndCriterion();
    void oppositeCriteriaSplitTheProducts_data();
    void oppositeCriteriaSplitTheProducts();
    void checksTheChoiceFirst_data();
    void checksTheChoiceFirst();
    void choiceIsKeptInTheSettings();

private:
    std::unique_ptr<DemoShopFixture> m_fixture;
};

// Column "tab" picks the search kind: 0 searches the text in column "field", 1 applies the
// criterion and leaves the text empty. Column "found" lists the article numbers in the order the
// search returns them. A product appears once for each of its price rows, e.g. T-1001 twice.
void TestProductSearch::findsByFieldAndCriterion_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("invisible");
    QTest::addColumn<QStringList>("found");

    // Visibility defaults to both shown and hidden products, so most rows check only the field and
    // the text.
    const auto text = [](const char* name, int field, const char* searched, const QStringList& found,
                         bool visible = true, bool invisible = true) {
        QTest::newRow(name) << 0 << field << QString::fromUtf8(searched) << visible << invisible << found;
    };
    const auto criterion = [](const char* name, int choice, const QStringList& found) {
        QTest::newRow(name) << 1 << choice << QString() << true << true << found;
    };
    text("an article number finds its product once per price row", SearchChoice::ArtikelNr, "T-1001",
         {"T-1001", "T-1001"});
    text("an order number finds only its product", SearchChoice::BestellNr, "t-1002-100", {"T-1002"});
    // Order numbers belong to price rows, and X-1 has none, so its own article number as an order
    // number finds nothing.
    text("an order number never finds a product without price rows", SearchChoice::BestellNr, "X-1", {});
    text("a percent sign is a character, not a wildcard", SearchChoice::Produktbezeichnung, "70 %",
         {"S-2001"});
    text("a quote and a comment mark are found as typed", SearchChoice::Produktbezeichnung, "; -- O'Brien",
         {"X-1"});
    // In a LIKE pattern "_" would match any single character and so find T-1001 and its
    // neighbours. An empty result proves it is matched literally.
    text("an underscore matches only itself", SearchChoice::ArtikelNr, "T_100", {});
    text("a lower-case name finds its capitalised umlaut", SearchChoice::Produktbezeichnung, "äthiopien",
         {"K-1003"});
    text("two lower-case words find the capitalised words of a short text", SearchChoice::Kurzbeschreibung,
         "malziger assam", {"T-1001", "T-1001"});
    text("an SQL statement as text is only text", SearchChoice::Kurzbeschreibung, "select * from produkt",
         {"X-1"});
    text("the manufacturer is searched without regard to case", SearchChoice::Hersteller, "yamamoto",
         {"T-2001", "T-2003"});
    text("all fields find a product without price rows", SearchChoice::AlleFelder, "O'Brien", {"X-1"});
    // Only T-1005 has "-100" in its article number among the hidden products. X-1 is hidden too
    // but has no "-100".
    text("only hidden products when only they are wanted", SearchChoice::ArtikelNr, "-100", {"T-1005"}, false,
         true);
    // X-1 is hidden, so with only shown products wanted "X-" finds nothing.
    text("only shown products when only they are wanted", SearchChoice::ArtikelNr, "X-", {}, true, false);
    text("the subtitle is searched", SearchChoice::Untertitel, "restposten", {"X-1"});
    text("the long description holds a statement only as text", SearchChoice::Langbeschreibung,
         "DROP TABLE produkt;", {"X-1"});
    text("the special features are searched", SearchChoice::Besonderheiten, "100% handarbeit", {"X-1"});
    text("the appendix is searched", SearchChoice::Anhang, "beipackzettel", {"X-1"});
    // T-1005 from the demo shop and the added X-1 are the only hidden products in this copy.
    criterion("hidden products", SearchChoice::Unsichtbar, {"T-1005", "X-1"});
    criterion("products without a price", SearchChoice::OhnePreis, {"X-1"});
    criterion("products without a category", SearchChoice::Unverknuepft, {"X-1"});
    criterion("products without a picture", SearchChoice::OhneAbbildung, {"X-1"});
}

void TestProductSearch::findsByFieldAndCriterion()
{
    QFETCH(int, tab);
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(bool, invisible);
    QFETCH(QStringList, found);

    // A SearchChoice holds both a field and a criterion. Which one the tab selects is the one this
    // row sets, via the ternary below.
    SearchChoice search;
    search.tab = tab;
    (tab == 0 ? search.field : search.criterion) = choice;
    search.text = text;
    search.visible = visible;
    search.invisible = invisible;
    QStringList numbers;
    // The article number of each hit is collected in result order, so QCOMPARE checks the order
    // and the duplicates as well.
    for (const SearchHit& hit : RunProductSearch(m_fixture->db(), search))
        numbers << hit.ArtikelNr;
    QCOMPARE(numbers, found);
}

// Each row pairs a criterion with its opposite. Together the two must split the products that are
// not cut out into two non-empty, disjoint sets.
void TestProductSearch::oppositeCriteriaSplitTheProducts_data()
{
    QTest::addColumn<int>("with");
    QTest::addColumn<int>("without");
    QTest::newRow("shown and hidden products")
        << int(SearchChoice::Sichtbar) << int(SearchChoice::Unsichtbar);
    QTest::newRow("linked and unlinked products")
        << int(SearchChoice::Verknuepft) << int(SearchChoice::Unverknuepft);
    QTest::newRow("products with and without a price")
        << int(SearchChoice::MitPreis) << int(SearchChoice::OhnePreis);
    QTest::newRow("products with and without a picture")
        << int(SearchChoice::MitAbbildung) << int(SearchChoice::OhneAbbildung);
}

void TestProductSearch::oppositeCriteriaSplitTheProducts()
{
    QFETCH(int, with);
    QFETCH(int, without);
    // Hits are collected by id into a set, so a product returned once per price row counts only
    // once.
    const auto ids = [this](int criterion) {
        SearchChoice search;
        search.tab = 1;
        search.criterion = criterion;
        QSet<int> found;
        for (const SearchHit& hit : RunProductSearch(m_fixture->db(), search))
            found.insert(hit.id);
        return found;
    };
    const QSet<int> first = ids(with);
    const QSet<int> second = ids(without);
    // Without these checks, a criterion that finds nothing would pass the split trivially when its
    // opposite finds everything.
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    QVERIFY(!first.intersects(second));
    QSet<int> all;
    QSqlQuery products(m_fixture->db());
    // Products marked as cut out belong to neither criterion, so they are left out of the expected
    // whole as well.
    QVERIFY(products.exec(QStringLiteral("select id from produkt where ausgeschnitten=false")));
    while (products.next())
        all.insert(products.value(0).toInt());
    QCOMPARE(first + second, all);
}

void TestProductSearch::checksTheChoiceFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("invisible");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // A text of spaces only is refused, so the text is judged after trimming. The focus value
    // names the widget that gets the focus back.
    QTest::newRow("an empty search text is refused") << "  " << true << true << "Geben Sie einen Suchtext an!"
                                                     << "SuchtextEdit";
    QTest::newRow("a search for neither shown nor hidden products is refused")
        << "Tee" << false << false
        << "Wählen Sie mindestestens eine der folgenden Optionen:\n\nSichtbare Produkte\nUnsichtbare Produkte"
        << "SichtbarCheckBox";
    // A passing check shows no message and names no widget to focus.
    QTest::newRow("a text with one visibility passes") << "Tee" << false << true << ""
                                                       << "";
}

void TestProductSearch::checksTheChoiceFirst()
{
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(bool, invisible);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    SearchChoice search;
    search.text = text;
    search.visible = visible;
    search.invisible = invisible;
    // The prompter records every message the check shows, so the message can be compared without a
    // dialog.
    ScriptedPrompter prompter;
    QString focused;
    // The check returns true exactly when no message is expected.
    QCOMPARE(CheckSearchChoice(search, &focused), message.isEmpty());
    QCOMPARE(prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(focused, focus);
}

// A search is written to an INI file and read back into a fresh SearchChoice. The text holds a
// percent sign and a quote, both of which have to survive the round trip.
void TestProductSearch::choiceIsKeptInTheSettings()
{
    QTemporaryDir dir;
    SearchChoice search;
    search.tab = 1;
    search.text = QStringLiteral("50 % O'Brien");
    search.field = SearchChoice::Hersteller;
    search.visible = false;
    search.criterion = SearchChoice::OhnePreis;
    {
        QSettings settings(dir.filePath(QStringLiteral("velmora.ini")), QSettings::IniFormat);
        search.save(settings);
    }
    QSettings settings(dir.filePath(QStringLiteral("velmora.ini")), QSettings::IniFormat);
    SearchChoice loaded;
    loaded.load(settings);
    QCOMPARE(loaded.tab, 1);
    QCOMPARE(loaded.text, search.text);
    QCOMPARE(loaded.field, int(SearchChoice::Hersteller));
    QCOMPARE(loaded.visible, false);
    // Invisible was never set before saving, so it comes back as SearchChoice's default, true.
    QCOMPARE(loaded.invisible, true);
    QCOMPARE(loaded.criterion, int(SearchChoice::OhnePreis));
    // With tab 1 chosen, the field text reads "alle", even though field still holds Hersteller.
    QCOMPARE(loaded.fieldText(), QStringLiteral("alle"));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProductSearch)
#include "tst_productsearch.moc"
