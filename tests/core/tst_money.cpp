#include "core/money.h"

#include <QtTest>

#include <limits>

using namespace velmora;

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void storedAmountsInCents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("a whole amount") << 12.0 << qint64(1200);
        QTest::newRow("euros and cents") << 12.99 << qint64(1299);
        QTest::newRow("half a cent rounds up") << 0.005 << qint64(1);
        QTest::newRow("half a cent on an amount whose double lies below it rounds up")
            << 1.005 << qint64(101);
        QTest::newRow("the same for 2,675") << 2.675 << qint64(268);
        QTest::newRow("just below half a cent rounds down") << 0.00499 << qint64(0);
        QTest::newRow("a third of a cent rounds down") << 0.1233 << qint64(12);
        QTest::newRow("a negative half cent rounds away from zero") << -0.005 << qint64(-1);
        QTest::newRow("a negative amount") << -1.005 << qint64(-101);
        QTest::newRow("the highest price") << 9999999.99 << qint64(999999999);
        QTest::newRow("half a cent above the highest price") << 9999999.995 << qint64(1000000000);
        QTest::newRow("a large amount keeps every cent") << 123456789012.34 << qint64(12345678901234);
        QTest::newRow("an amount a double holds no more to the cent saturates")
            << 1e20 << qint64(100000000000000000);
        QTest::newRow("negative infinity saturates")
            << -std::numeric_limits<double>::infinity() << qint64(-100000000000000000);
        QTest::newRow("not a number is nothing") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        QTest::newRow("a tiny amount is nothing") << 1e-300 << qint64(0);
    }

    void storedAmountsInCents()
    {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(CentsFromAmount(amount), cents);
    }

    // What is written back must read as the same cents, or a save would move prices.
    void centsSurviveTheDatabaseColumn_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::newRow("one cent") << qint64(1);
        QTest::newRow("a price with odd cents") << qint64(1005);
        QTest::newRow("the highest price") << qint64(999999999);
        QTest::newRow("a large sum") << qint64(12345678901234);
        QTest::newRow("a negative amount") << qint64(-101);
    }

    void centsSurviveTheDatabaseColumn()
    {
        QFETCH(qint64, cents);
        QCOMPARE(CentsFromAmount(AmountFromCents(cents)), cents);
    }

    void storedContentsInThousandths_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("milli");
        QTest::newRow("half a unit") << 0.5 << qint64(500);
        QTest::newRow("a whole number") << 250.0 << qint64(250000);
        QTest::newRow("half a thousandth rounds away from zero") << 0.0125 << qint64(13);
        QTest::newRow("a content written with more places than kept") << 0.33333 << qint64(333);
    }

    void storedContentsInThousandths()
    {
        QFETCH(double, quantity);
        QFETCH(qint64, milli);
        QCOMPARE(MilliFromQuantity(quantity), milli);
        QCOMPARE(MilliFromQuantity(QuantityFromMilli(milli)), milli);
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

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
