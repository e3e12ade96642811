/*
 * Table-driven tests of the base-price helpers. BasePriceText turns a price in cents and a content
 * in thousandths of a unit into a per-kilogram, per-litre or per-100 text. PriceRowQuantity
 * chooses between a price row's content and the product's. ParseBasePriceQuantity and
 * BasePriceQuantityText read a typed content into thousandths and show it again. Each _data slot
 * fills rows that the slot of the same name fetches and compares.
 */
#include "generator/baseprice.h"

#include <QtTest>

using namespace velmora;

class TestBasePrice : public QObject
{
    Q_OBJECT

private slots:
    // Prices are in cents and contents in thousandths of the unit, so 500000 with "g" and 500 with
    // "kg" are both 500 g. From 250 g up the text is per kilogram: 625 cents for 500 g give 625 ×
    // 1000 / 500 = 1250, shown as "12,50 € / 1 kg". Below 250 g it is per 100 g: 990 cents for 50
    // g give 1980. For 200 ml at 199 cents the per-100 ml value is 99,5 cents, shown as 1,00. The
    // unit "L" is shown as "l".
    void basePriceOfOnePriceRow_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("500 g of coffee are priced per kilogram") << qint64(625) << qint64(500000) << "g"
                                                                 << "(12,50 € / 1 kg)";
        QTest::newRow("half a kilogram is the same content as 500 g") << qint64(625) << qint64(500) << "kg"
                                                                      << "(12,50 € / 1 kg)";
        QTest::newRow("exactly 250 g is priced per kilogram") << qint64(750) << qint64(250000) << "g"
                                                              << "(30,00 € / 1 kg)";
        QTest::newRow("a content below 250 g is priced per 100 g") << qint64(990) << qint64(50000) << "g"
                                                                   << "(19,80 € / 100 g)";
        QTest::newRow("a small tin in kilograms is priced per 100 g") << qint64(2490) << qint64(30) << "kg"
                                                                      << "(83,00 € / 100 g)";
        QTest::newRow("a bottle of 750 ml is priced per litre") << qint64(899) << qint64(750000) << "ml"
                                                                << "(11,99 € / 1 l)";
        QTest::newRow("200 ml are priced per 100 ml") << qint64(199) << qint64(200000) << "ml"
                                                      << "(1,00 € / 100 ml)";
        QTest::newRow("a canister of 5 l is priced per litre") << qint64(2000) << qint64(5000) << "L"
                                                               << "(4,00 € / 1 l)";
        QTest::newRow("goods sold by the piece show none") << qint64(1990) << qint64(0) << ""
                                                           << "";
        QTest::newRow("a quantity without a unit shows none") << qint64(1990) << qint64(100000) << ""
                                                              << "";
        QTest::newRow("an unknown unit shows none") << qint64(1990) << qint64(10000) << "Stück"
                                                    << "";
        QTest::newRow("a negative quantity shows none") << qint64(1990) << qint64(-5000) << "g"
                                                        << "";
    }

    void basePriceOfOnePriceRow()
    {
        QFETCH(qint64, cents);
        QFETCH(qint64, milli);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(BasePriceText(cents, milli, unit, QStringLiteral("€")), expected);
    }

    // A row's content wins only when it is positive. Zero or a negative content falls back to the
    // product's, and the result is 0 when neither has one.
    void contentOfAPriceRow_data()
    {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("product");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("a row with its own content is priced by it")
            << qint64(1000) << qint64(100) << qint64(1000);
        QTest::newRow("a row without content uses the product's") << qint64(0) << qint64(250) << qint64(250);
        QTest::newRow("a row with content on a product without one uses its own")
            << qint64(250) << qint64(0) << qint64(250);
        QTest::newRow("neither row nor product has content") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("a negative row content falls back to the product's")
            << qint64(-5) << qint64(100) << qint64(100);
    }

    void contentOfAPriceRow()
    {
        QFETCH(qint64, row);
        QFETCH(qint64, product);
        QFETCH(qint64, expected);
        QCOMPARE(PriceRowQuantity(row, product), expected);
    }

    // Comma and point both parse. The value is kept in thousandths and shown with a comma: "0.25"
    // is 250 and shows as "0,25". A fourth decimal rounds, so 0,0125 becomes 13 thousandths.
    // 0,0004 rounds to 0 and is refused like 0 itself. Blank input is accepted as 0 and shown as
    // an empty text.
    void quantityAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a decimal comma") << "0,5" << true << qint64(500) << "0,5";
        QTest::newRow("a decimal point") << "0.25" << true << qint64(250) << "0,25";
        QTest::newRow("a whole number") << "250" << true << qint64(250000) << "250";
        QTest::newRow("thousandths are kept exactly") << "0,333" << true << qint64(333) << "0,333";
        QTest::newRow("a fourth decimal rounds half away from zero")
            << "0,0125" << true << qint64(13) << "0,013";
        QTest::newRow("blanks only mean no content") << "  " << true << qint64(0) << "";
        QTest::newRow("zero is refused") << "0" << false << qint64(0) << "";
        QTest::newRow("a content that rounds to zero is refused") << "0,0004" << false << qint64(0) << "";
        QTest::newRow("a negative number is refused") << "-100" << false << qint64(0) << "";
        QTest::newRow("a unit typed into the quantity is refused") << "250 g" << false << qint64(0) << "";
        QTest::newRow("infinity is refused") << "inf" << false << qint64(0) << "";
    }

    void quantityAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, milli);
        QFETCH(QString, shown);
        const std::optional<qint64> parsed = ParseBasePriceQuantity(text);
        // Only a valid text is checked for its value and display; for a refused text the optional
        // must hold no value.
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, milli);
            QCOMPARE(BasePriceQuantityText(*parsed), shown);
        }
    }
};

QTEST_GUILESS_MAIN(TestBasePrice)
#include "tst_baseprice.moc"
