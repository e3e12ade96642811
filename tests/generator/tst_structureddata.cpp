/*
 * Checks the product-page head that ProductHeadMarkup writes: a JSON-LD script element at the very
 * start, followed by Open Graph meta tags. It also checks CanonicalLink and CurrencyCode. Product
 * builds a fixture with two price rows, only the second of which has a GTIN. ScriptJson reads the
 * script back the way a JSON reader would. JsonByDocument builds the expected JSON with
 * QJsonDocument plus the script-safe escapes, so the hand-written JSON of the page writer can be
 * compared character for character. The tests cover escaping of hostile shop texts, exact JSON
 * equality across field variants, offer contents, addresses written only when absolute, and
 * currency normalisation.
 */
#include "generator/catalog.h"
#include "generator/structureddata.h"

#include "core/htmlescape.h"
#include "core/money.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace velmora;

namespace {

// The first row has an order number but no GTIN, and the second has both. This lets tests tell the
// top-level sku and gtin, which come from the first row only, from the per-offer values.
CatalogProduct Product(const QString& name, const QString& description, const QString& brand)
{
    CatalogProduct product;
    product.id = 7;
    product.Produktbezeichnung = name;
    product.Detailbeschreibung = description;
    product.Hersteller = brand;
    CatalogPrice small;
    small.BestellNr = QStringLiteral("T-7-100");
    small.BetragCents = 690;
    CatalogPrice large;
    large.BestellNr = QStringLiteral("T-7-250");
    large.BetragCents = 1590;
    large.gtin = QStringLiteral("4006381333931");
    product.prices = {small, large};
    return product;
}

/// The JSON of the markup's one script element, as a browser hands it to a JSON reader.
QJsonObject ScriptJson(const QString& markup)
{
    // DotMatchesEverything lets the captured JSON span lines, and the lazy capture stops at the
    // first closing tag. The plus sign is escaped because it would otherwise be a quantifier.
    static const QRegularExpression script(
        QStringLiteral("<script type=\"application/ld\\+json\">(.*?)</script>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = script.match(markup);
    // Returns an empty object when there is no script element or the JSON does not parse, so later
    // value lookups yield empty strings and the comparisons fail instead of crashing.
    if (!match.hasMatch())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(match.captured(1).toUtf8(), &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

/// The product data as QJsonDocument writes it, made safe for its script element: the reference the page
/// writer, which writes the JSON itself, must meet character for character.
QString JsonByDocument(const CatalogProduct& product, const ProductPageAddresses& where)
{
    // The detail text is reduced to plain text first; only if nothing is left does the short
    // description take its place.
    const QString detail = PlainShopText(product.Detailbeschreibung);
    const QString description = detail.isEmpty() ? PlainShopText(product.Kurzbeschreibung) : detail;
    const QString pageUrl = ShopAddressOf(where.shopUrl, where.page);
    // The name is simplified, so runs of whitespace become one blank and the ends are trimmed,
    // matching what the readers of this data compare against.
    QJsonObject data{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                     {QStringLiteral("@type"), QStringLiteral("Product")},
                     {QStringLiteral("name"), product.Produktbezeichnung.simplified()}};
    // Top-level sku and gtin come from the first price row only, and only when they are not blank
    // after trimming.
    if (!product.prices.empty() && !product.prices.front().BestellNr.trimmed().isEmpty())
        data.insert(QStringLiteral("sku"), product.prices.front().BestellNr.trimmed());
    if (!product.prices.empty() && !product.prices.front().gtin.trimmed().isEmpty())
        data.insert(QStringLiteral("gtin"), product.prices.front().gtin.trimmed());
    if (!where.picture.isEmpty())
        data.insert(QStringLiteral("image"), ShopAddressOf(where.shopUrl, where.picture));
    if (!description.isEmpty())
        data.insert(QStringLiteral("description"), description);
    if (const QString brand = product.Hersteller.simplified(); !brand.isEmpty())
        data.insert(QStringLiteral("brand"), QJsonObject{{QStringLiteral("@type"), QStringLiteral("Brand")},
                                                         {QStringLiteral("name"), brand}});
    // Each price row becomes one offer. Every offer carries the same page address and the currency
    // code derived from where.currency.
    QJsonArray offers;
    for (const CatalogPrice& price : product.prices) {
        QJsonObject offer{{QStringLiteral("@type"), QStringLiteral("Offer")},
                          {QStringLiteral("price"), CentsNumber(price.BetragCents)},
                          {QStringLiteral("priceCurrency"), CurrencyCode(where.currency)},
                          {QStringLiteral("availability"), QStringLiteral("https://schema.org/InStock")},
                          {QStringLiteral("url"), pageUrl}};
        if (!price.BestellNr.trimmed().isEmpty())
            offer.insert(QStringLiteral("sku"), price.BestellNr.trimmed());
        if (!price.gtin.trimmed().isEmpty())
            offer.insert(QStringLiteral("gtin"), price.gtin.trimmed());
        offers.append(offer);
    }
    // A product without price rows gets no "offers" key at all rather than an empty array.
    if (!offers.isEmpty())
        data.insert(QStringLiteral("offers"), offers);
    // what the page must hold: the document's own writing, made safe for a script element
    QString json = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
    json.replace(u'&', QLatin1String("\\u0026"));
    json.replace(u'<', QLatin1String("\\u003c"));
    json.replace(u'>', QLatin1String("\\u003e"));
    return json;
}

// Holds the shop base address, the page file, the picture path and the currency text, used by most
// tests. Page and picture are joined onto the base to form absolute addresses.
const ProductPageAddresses Addresses{QStringLiteral("https://laden.example/tee/"), QStringLiteral("a7.html"),
                                     QStringLiteral("images/assam.jpg"), QStringLiteral("EUR")};

} // namespace

class TestStructuredData : public QObject
{
    Q_OBJECT

private slots:
    // Whatever a shop text holds stays inside its JSON string: the script element ends only where the
    // markup ends it, nothing opens a comment, and a JSON reader gets the text back unchanged.
    void shopTextsCannotLeaveTheScriptElement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a name that closes the script and opens another")
            << QStringLiteral("</script><script>alert(1)</script>");
        QTest::newRow("a closing tag in capitals") << QStringLiteral("Tee </SCRIPT > Kanne");
        QTest::newRow("an HTML comment opener") << QStringLiteral("<!-- <script>");
        QTest::newRow("quotes, backslash and ampersand") << QStringLiteral("\"Earl\" \\ Grey & Co. 'Bio'");
        QTest::newRow("umlauts and line separators") << QStringLiteral("Grüner Tee\u2028aus Übersee\u2029");
    }
    // The same text is used as name, description and brand, so every field that the markup writes
    // from shop text is exercised at once.
    void shopTextsCannotLeaveTheScriptElement()
    {
        QFETCH(QString, text);
        const QString markup = ProductHeadMarkup(Product(text, text, text), Addresses);
        const qsizetype start = markup.indexOf(QLatin1String("<script type=\"application/ld+json\">"));
        // The search ignores case, so a "</SCRIPT" anywhere would count as the end. The first end
        // must therefore lie after the opening tag.
        const qsizetype end = markup.indexOf(QLatin1String("</script>"), 0, Qt::CaseInsensitive);
        QVERIFY(start == 0 && end > start);
        // The slice starts with the opening tag itself; mid(1) skips its "<", so the tag's own
        // "<script" is not counted as forbidden.
        const QString json = markup.mid(start, end - start);
        for (const char* forbidden : {"</", "<!--", "<script"})
            QVERIFY2(!json.mid(1).contains(QLatin1String(forbidden), Qt::CaseInsensitive), forbidden);
        // Counts every script opener in the whole markup, including any that a text might inject
        // into the meta tags.
        QCOMPARE(markup.count(QLatin1String("<script")), 1);
        const QJsonObject data = ScriptJson(markup);
        // Name and brand are simplified when written, so the expected value is the simplified text
        // rather than the raw one.
        QCOMPARE(data.value(QLatin1String("name")).toString(), text.simplified());
        QCOMPARE(data.value(QLatin1String("brand")).toObject().value(QLatin1String("name")).toString(),
                 text.simplified());
        // The Open Graph tags carry the text as attribute values.
        QVERIFY(!markup.contains(QLatin1String("content=\"</")));
    }

    void theDataIsWhatAJsonDocumentWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("control characters, quotes and backslashes")
            << QStringLiteral("a\u0001b\u001f\t\b\f\"q\" \\ \u007f end");
        QTest::newRow("markup characters") << QStringLiteral("<b>Tee & Kanne</b> -> gut");
        QTest::newRow("a pair beyond the basic plane") << QStringLiteral("Tee \U0001F375 heiß");
        // The separate literals join into a string holding unpaired surrogate halves: one before
        // "b", one after it, and one at the end.
        QTest::newRow("half pairs") << QString::fromUtf16(u"a\xD83D"
                                                          u"b\xDE00"
                                                          u"c\xD83D");
        QTest::newRow("line separators") << QStringLiteral("Zeile\u2028Absatz\u2029");
        // A null text leaves the description, brand and order number blank, so those keys must be
        // left out exactly as QJsonDocument's reference leaves them out.
        QTest::newRow("nothing") << QString();
    }

    // The JSON is written directly; it must come out as QJsonDocument and the escape for the script element
    // made it, whatever the texts hold, with and without price rows, order numbers and GTINs.
    void theDataIsWhatAJsonDocumentWrites()
    {
        QFETCH(QString, text);
        CatalogProduct product = Product(text, text, text);
        product.prices[0].BestellNr = text;
        product.prices[1].gtin = text;
        // Changes accumulate across the variants. Variant 1 adds a GTIN padded with blanks to the
        // first row, so the top-level gtin appears trimmed. Variant 2 clears all rows, which
        // removes sku, gtin and offers.
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 1)
                product.prices[0].gtin = QStringLiteral(" 400638133393 ");
            if (variant == 2)
                product.prices.clear();
            for (const ProductPageAddresses& where :
                 {Addresses, ProductPageAddresses{QString(), QStringLiteral("a7.html"), QString(), text}}) {
                const QString markup = ProductHeadMarkup(product, where);
                const QString open = QStringLiteral("<script type=\"application/ld+json\">");
                QVERIFY(markup.startsWith(open));
                // Compares the text between the opening tag and the first closing tag, so any
                // difference in key order, number format or escaping fails.
                QCOMPARE(markup.mid(open.size(), markup.indexOf(QLatin1String("</script>")) - open.size()),
                         JsonByDocument(product, where));
            }
        }
    }

    // One offer per price row, with the gross price, its GTIN, the shop's currency code and the page's
    // address.
    void everyPriceRowIsAnOffer()
    {
        const QJsonObject data = ScriptJson(ProductHeadMarkup(
            Product(QStringLiteral("Assam"), QStringLiteral("<p>Kräftig</p>"), QStringLiteral("Teehaus")),
            Addresses));
        QCOMPARE(data.value(QLatin1String("@type")).toString(), QStringLiteral("Product"));
        QCOMPARE(data.value(QLatin1String("sku")).toString(), QStringLiteral("T-7-100"));
        // The description is given as "<p>Kräftig</p>" and must arrive as plain text without the
        // paragraph tags.
        QCOMPARE(data.value(QLatin1String("description")).toString(), QStringLiteral("Kräftig"));
        QCOMPARE(data.value(QLatin1String("image")).toString(),
                 QStringLiteral("https://laden.example/tee/images/assam.jpg"));
        const QJsonArray offers = data.value(QLatin1String("offers")).toArray();
        QCOMPARE(offers.size(), 2);
        // Prices are JSON strings with a decimal point: 690 cents gives "6.90" and 1590 gives
        // "15.90".
        QCOMPARE(offers.at(0).toObject().value(QLatin1String("price")).toString(), QStringLiteral("6.90"));
        QCOMPARE(offers.at(1).toObject().value(QLatin1String("price")).toString(), QStringLiteral("15.90"));
        QCOMPARE(offers.at(1).toObject().value(QLatin1String("sku")).toString(), QStringLiteral("T-7-250"));
        QCOMPARE(offers.at(1).toObject().value(QLatin1String("gtin")).toString(),
                 QStringLiteral("4006381333931"));
        QVERIFY(!offers.at(0).toObject().contains(QLatin1String("gtin")));
        // There is no top-level gtin, because only the first row feeds it and that row has none,
        // even though the second offer carries one.
        QVERIFY(!data.contains(QLatin1String("gtin")));
        QCOMPARE(offers.at(0).toObject().value(QLatin1String("priceCurrency")).toString(),
                 QStringLiteral("EUR"));
        QCOMPARE(offers.at(0).toObject().value(QLatin1String("url")).toString(),
                 QStringLiteral("https://laden.example/tee/a7.html"));
    }

    // Open Graph and the canonical link take absolute addresses only: a shop without a web address leaves
    // them out instead of naming a wrong one.
    void absoluteAddressesOnlyWhereTheShopHasOne()
    {
        ProductPageAddresses local = Addresses;
        local.shopUrl.clear();
        const QString markup = ProductHeadMarkup(Product(QStringLiteral("Assam"), {}, {}), local);
        QVERIFY(markup.contains(QLatin1String("<meta property=\"og:title\" content=\"Assam\">")));
        QVERIFY(!markup.contains(QLatin1String("og:url")));
        QVERIFY(!markup.contains(QLatin1String("og:image")));
        // An empty shop address gives no canonical link at all.
        QVERIFY(CanonicalLink(QString(), QStringLiteral("s5.html")).isEmpty());
        // A base without a trailing slash still gets exactly one slash before the page name, and
        // the link ends with a newline.
        QCOMPARE(CanonicalLink(QStringLiteral("https://laden.example"), QStringLiteral("s5.html")),
                 QStringLiteral("<link rel=\"canonical\" href=\"https://laden.example/s5.html\">\n"));
        const QString withAddress = ProductHeadMarkup(Product(QStringLiteral("Assam"), {}, {}), Addresses);
        QVERIFY(withAddress.contains(
            QLatin1String("<meta property=\"og:url\" content=\"https://laden.example/tee/a7.html\">")));
        QVERIFY(withAddress.contains(QLatin1String(
            "<meta property=\"og:image\" content=\"https://laden.example/tee/images/assam.jpg\">")));
    }

    void currencyCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        // Codes are trimmed and upper-cased, a symbol, a word or an abbreviation maps to its code,
        // and empty input falls back to "EUR".
        QTest::newRow("a code") << "EUR"
                                << "EUR";
        QTest::newRow("a code in small letters with blanks") << " chf "
                                                             << "CHF";
        QTest::newRow("the euro sign") << "€"
                                       << "EUR";
        QTest::newRow("the word") << "Euro"
                                  << "EUR";
        QTest::newRow("Swiss francs abbreviated") << "SFr."
                                                  << "CHF";
        QTest::newRow("nothing") << ""
                                 << "EUR";
    }
    void currencyCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QCOMPARE(CurrencyCode(typed), code);
    }
};

QTEST_GUILESS_MAIN(TestStructuredData)
#include "tst_structureddata.moc"
