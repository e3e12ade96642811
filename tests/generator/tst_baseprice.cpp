#include "generator/baseprice.h"
#include "generator/catalog.h"

#include <QtTest>

using namespace velmora;

class TestBasePrice : public QObject
{
    Q_OBJECT

private slots:
    void basePriceOfOnePriceRow_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("500 g of coffee are priced per kilogram") << qint64(625) << 500.0 << "g"
                                                                 << "(12,50 € / 1 kg)";
        QTest::newRow("half a kilogram is the same content as 500 g") << qint64(625) << 0.5 << "kg"
                                                                      << "(12,50 € / 1 kg)";
        QTest::newRow("exactly 250 g is priced per kilogram") << qint64(750) << 250.0 << "g"
                                                              << "(30,00 € / 1 kg)";
        QTest::newRow("a content below 250 g is priced per 100 g") << qint64(990) << 50.0 << "g"
                                                                   << "(19,80 € / 100 g)";
        QTest::newRow("a small tin in kilograms is priced per 100 g") << qint64(2490) << 0.03 << "kg"
                                                                      << "(83,00 € / 100 g)";
        QTest::newRow("a bottle of 750 ml is priced per litre") << qint64(899) << 750.0 << "ml"
                                                                << "(11,99 € / 1 l)";
        QTest::newRow("200 ml are priced per 100 ml") << qint64(199) << 200.0 << "ml"
                                                      << "(1,00 € / 100 ml)";
        QTest::newRow("a canister of 5 l is priced per litre") << qint64(2000) << 5.0 << "L"
                                                               << "(4,00 € / 1 l)";
        QTest::newRow("goods sold by the piece show none") << qint64(1990) << 0.0 << ""
                                                           << "";
        QTest::newRow("a quantity without a unit shows none") << qint64(1990) << 100.0 << ""
                                                              << "";
        QTest::newRow("an unknown unit shows none") << qint64(1990) << 10.0 << "Stück"
                                                    << "";
        QTest::newRow("a negative quantity shows none") << qint64(1990) << -5.0 << "g"
                                                        << "";
    }

    void basePriceOfOnePriceRow()
    {
        QFETCH(qint64, cents);
        QFETCH(double, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        QCOMPARE(BasePriceText(cents, quantity, unit, QStringLiteral("€")), expected);
    }

    void contentOfAPriceRow_data()
    {
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("product");
        QTest::addColumn<double>("expected");
        QTest::newRow("a row with its own content is priced by it") << 1000.0 << 100.0 << 1000.0;
        QTest::newRow("a row without content uses the product's") << 0.0 << 250.0 << 250.0;
        QTest::newRow("a row with content on a product without one uses its own") << 250.0 << 0.0 << 250.0;
        QTest::newRow("neither row nor product has content") << 0.0 << 0.0 << 0.0;
        QTest::newRow("a negative row content falls back to the product's") << -5.0 << 100.0 << 100.0;
        QTest::newRow("a row content that is not a number falls back to the product's")
            << std::numeric_limits<double>::quiet_NaN() << 100.0 << 100.0;
    }

    void contentOfAPriceRow()
    {
        QFETCH(double, row);
        QFETCH(double, product);
        QFETCH(double, expected);
        QCOMPARE(PriceRowQuantity(row, product), expected);
    }

    void quantityAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("quantity");
        QTest::newRow("a decimal comma") << "0,5" << true << 0.5;
        QTest::newRow("a decimal point") << "0.25" << true << 0.25;
        QTest::newRow("blanks only mean no content") << "  " << true << 0.0;
        QTest::newRow("zero is refused") << "0" << false << 0.0;
        QTest::newRow("a negative number is refused") << "-100" << false << 0.0;
        QTest::newRow("a unit typed into the quantity is refused") << "250 g" << false << 0.0;
        QTest::newRow("infinity is refused") << "inf" << false << 0.0;
    }

    void quantityAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, quantity);
        const std::optional<double> parsed = ParseBasePriceQuantity(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, quantity);
    }

    void amountsInCents_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("number");
        QTest::newRow("nothing") << qint64(0) << "0,00"
                                 << "0.00";
        QTest::newRow("a few cents") << qint64(5) << "0,05"
                                     << "0.05";
        QTest::newRow("euros and cents") << qint64(123456) << "1234,56"
                                         << "1234.56";
        QTest::newRow("a negative amount below one euro") << qint64(-5) << "-0,05"
                                                          << "-0.05";
        QTest::newRow("a negative amount") << qint64(-120) << "-1,20"
                                           << "-1.20";
        QTest::newRow("the largest amount") << std::numeric_limits<qint64>::max() << "92233720368547758,07"
                                            << "92233720368547758.07";
        QTest::newRow("the smallest amount") << std::numeric_limits<qint64>::min() << "-92233720368547758,08"
                                             << "-92233720368547758.08";
    }

    void amountsInCents()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QFETCH(QString, number);
        QCOMPARE(CentsText(cents), shown);
        QCOMPARE(CentsNumber(cents), number);
    }
};

QTEST_GUILESS_MAIN(TestBasePrice)
#include "tst_baseprice.moc"
