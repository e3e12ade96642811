/*
 * Checks the fixed-point money code. Amounts as doubles become qint64 cents, contents become
 * thousandths of their unit, and both are formatted back with a decimal comma for display or a
 * point for storage. Each test is a Qt data-driven pair: the _data slot adds named rows, and the
 * matching slot fetches one row at a time and compares. The rows fix rounding of halves away from
 * zero, clamping of huge values, fallback rules and which typed contents are refused, so changing
 * a row changes behaviour the rest of the program relies on.
 */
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
        // amount is the double as the program holds it; cents is the qint64 the conversion must
        // return for it.
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("a whole amount") << 12.0 << qint64(1200);
        QTest::newRow("euros and cents") << 12.99 << qint64(1299);
        // 0.005 times 100 is exactly half a cent, which is expected to round up to 1.
        QTest::newRow("half a cent rounds up") << 0.005 << qint64(1);
        // 1.005 is stored as a double slightly under 1.005, so multiplying by 100 and rounding
        // gives 100; the row demands 101, the cent the decimal text means.
        QTest::newRow("half a cent on an amount whose double lies below it rounds up")
            << 1.005 << qint64(101);
        // Likewise 2.675 times 100 comes out just under 267.5 in double arithmetic, yet 268 is
        // expected.
        QTest::newRow("the same for 2,675") << 2.675 << qint64(268);
        // 0.00499 is 0.499 cents, under the half, so it becomes 0.
        QTest::newRow("just below half a cent rounds down") << 0.00499 << qint64(0);
        QTest::newRow("a third of a cent rounds down") << 0.1233 << qint64(12);
        QTest::newRow("a negative half cent rounds away from zero") << -0.005 << qint64(-1);
        // Negative amounts mirror the positive ones: -1.005 gives -101, not -100.
        QTest::newRow("a negative amount") << -1.005 << qint64(-101);
        QTest::newRow("the highest price") << 9999999.99 << qint64(999999999);
        // 9999999.995 is 999999999.5 cents and rounds to 1000000000, one cent above the highest
        // price, so the conversion does not clamp at that price.
        QTest::newRow("half a cent above the highest price") << 9999999.995 << qint64(1000000000);
        // At about 1.2e13 cents a double still tells each cent apart, so no cent may be lost here.
        QTest::newRow("a large amount keeps every cent") << 123456789012.34 << qint64(12345678901234);
        // The limit is 100000000000000000 cents: 1e20 and negative infinity clamp to plus or minus
        // that value rather than overflowing qint64.
        QTest::newRow("an amount a double holds no more to the cent saturates")
            << 1e20 << qint64(100000000000000000);
        QTest::newRow("negative infinity saturates")
            << -std::numeric_limits<double>::infinity() << qint64(-100000000000000000);
        // NaN has no sensible cent value and is expected to give 0.
        QTest::newRow("not a number is nothing") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        // 1e-300 is far under half a cent, so 0.
        QTest::newRow("a tiny amount is nothing") << 1e-300 << qint64(0);
    }

    // Runs once for each row added in the matching _data slot.
    void storedAmountsInCents()
    {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(CentsFromAmount(amount), cents);
    }

    // What is written back must read as the same cents, or a save would move prices.
    void centsSurviveTheDatabaseColumn_data()
    {
        // Each value goes through AmountFromCents and back; equality shows the double holds enough
        // to give the exact cents again.
        QTest::addColumn<qint64>("cents");
        QTest::newRow("one cent") << qint64(1);
        // 1005 cents is the 1.005 case from the other direction: the double made from it must
        // still round back to 1005.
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

    // milli is the content in thousandths of its unit, the fixed-point form every quantity is kept
    // in.
    void storedContentsInThousandths_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("milli");
        QTest::newRow("half a unit") << 0.5 << qint64(500);
        QTest::newRow("a whole number") << 250.0 << qint64(250000);
        // 0.0125 is 12.5 thousandths and rounds to 13.
        QTest::newRow("half a thousandth rounds away from zero") << 0.0125 << qint64(13);
        // Places after the third are dropped by rounding: 0.33333 gives 333.
        QTest::newRow("a content written with more places than kept") << 0.33333 << qint64(333);
    }

    void storedContentsInThousandths()
    {
        QFETCH(double, quantity);
        QFETCH(qint64, milli);
        QCOMPARE(MilliFromQuantity(quantity), milli);
        // The way back through QuantityFromMilli must restore the same thousandths.
        QCOMPARE(MilliFromQuantity(QuantityFromMilli(milli)), milli);
    }

    void amountsInCents_data()
    {
        QTest::addColumn<qint64>("cents");
        // shown is the text for display, with a decimal comma; number is the same value with a
        // point.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("number");
        QTest::newRow("nothing") << qint64(0) << "0,00"
                                 << "0.00";
        // Fewer than ten cents keep the leading zeros: 5 gives 0,05.
        QTest::newRow("a few cents") << qint64(5) << "0,05"
                                     << "0.05";
        QTest::newRow("euros and cents") << qint64(123456) << "1234,56"
                                         << "1234.56";
        // A negative value under one euro still carries its minus sign although its whole part is
        // 0.
        QTest::newRow("a negative amount below one euro") << qint64(-5) << "-0,05"
                                                          << "-0.05";
        QTest::newRow("a negative amount") << qint64(-120) << "-1,20"
                                           << "-1.20";
        // The extremes of qint64 split into whole units and two cent digits; the minimum has no
        // positive qint64 counterpart, so this row checks that its sign and every digit still come
        // out.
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
    void netPriceFromGross_data()
    {
        // gross is in cents, basisPoints is the VAT rate in hundredths of a percent (1900 is 19
        // %), net is the expected net price in cents.
        QTest::addColumn<qint64>("gross");
        QTest::addColumn<int>("basisPoints");
        QTest::addColumn<qint64>("net");
        // 1190 / 1.19 = 1000 exactly.
        QTest::newRow("19 % on an even amount") << qint64(1190) << 1900 << qint64(1000);
        // 2239 / 1.07 = 2092.52, rounded to 2093.
        QTest::newRow("7 % rounds the net price to the nearer cent") << qint64(2239) << 700 << qint64(2093);
        // At 100 % (10000 basis points) a gross of 1 cent halves to 0.5, which rounds up to 1.
        QTest::newRow("an exact half cent rounds up") << qint64(1) << 10000 << qint64(1);
        // 100 / 1.1905 = 83.998, rounded to 84.
        QTest::newRow("an odd rate rounds to the nearer cent") << qint64(100) << 1905 << qint64(84);
        QTest::newRow("no VAT leaves the price") << qint64(999) << 0 << qint64(999);
        // A negative rate is treated like 0 and leaves the price as it is.
        QTest::newRow("a negative rate counts as none") << qint64(999) << -700 << qint64(999);
        // 999999999 / 1.19 = 840336133.6, rounded to 840336134.
        QTest::newRow("the highest price at 19 %") << qint64(999999999) << 1900 << qint64(840336134);
        // -1 at 100 % is -0.5, rounded away from zero to -1.
        QTest::newRow("a negative amount rounds away from zero") << qint64(-1) << 10000 << qint64(-1);
    }

    void netPriceFromGross()
    {
        QFETCH(qint64, gross);
        QFETCH(int, basisPoints);
        QFETCH(qint64, net);
        QCOMPARE(NetCents(gross, basisPoints), net);
    }

    void basePriceOfOnePriceRow_data()
    {
        // cents is the price of the row, milli its content in thousandths of the unit, loose marks
        // goods sold loose, expected the whole text with parentheses.
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("loose");
        QTest::addColumn<QString>("expected");
        // Converts the UTF-8 literals for the units and the euro sign into QString so each row
        // fits one call.
        const auto row = [](const char* name, qint64 cents, qint64 milli, const char* unit, bool loose,
                            const char* expected) {
            QTest::newRow(name) << cents << milli << QString::fromUtf8(unit) << loose
                                << QString::fromUtf8(expected);
        };
        // 500000 thousandths of a gram are 500 g; 625 cents × 1000 / 500 = 1250 cents per
        // kilogram.
        row("500 g of coffee are priced per kilogram", 625, 500000, "g", false, "(12,50 € / 1 kg)");
        // 500 thousandths of a kilogram are the same 500 g, so the base price does not depend on
        // the unit the content was entered in.
        row("half a kilogram is the same content as 500 g", 625, 500, "kg", false, "(12,50 € / 1 kg)");
        // 50 g at 990 cents: 990 × 20 = 19800 cents per kilogram.
        row("a package under 250 g is priced per kilogram too", 990, 50000, "g", false, "(198,00 € / 1 kg)");
        row("a small tin in kilograms is priced per kilogram", 2490, 30, "kg", false, "(830,00 € / 1 kg)");
        // 899 / 0.75 = 1198.67 cents per litre, rounded to 1199.
        row("a bottle of 750 ml is priced per litre", 899, 750000, "ml", false, "(11,99 € / 1 l)");
        row("200 ml are priced per litre", 199, 200000, "ml", false, "(9,95 € / 1 l)");
        // The unit is matched without regard to case, and "L" is shown as "l": 2000 / 5 = 400
        // cents.
        row("a canister of 5 l in capitals is priced per litre", 2000, 5000, "L", false, "(4,00 € / 1 l)");
        // Loose goods by weight are priced per 100 g: 990 cents for 50 g doubles to 1980.
        row("loose goods by weight are priced per 100 g", 990, 50000, "g", true, "(19,80 € / 100 g)");
        // 1200 cents for 2 kg is 60 cents per 100 g.
        row("loose goods in kilograms are priced per 100 g", 1200, 2000, "kg", true, "(0,60 € / 100 g)");
        // 450 cents for 1.5 l is 30 cents per 100 ml.
        row("loose goods by volume are priced per 100 ml", 450, 1500, "l", true, "(0,30 € / 100 ml)");
        row("a cable of 2,5 m is priced per metre", 1000, 2500, "m", false, "(4,00 € / 1 m)");
        // 1799 / 0.36 = 4997.2 cents, rounded down to 4997.
        row("tiles of 0,36 m² are priced per square metre", 1799, 360, "m²", false, "(49,97 € / 1 m²)");
        // "M2" is read as m² and shown that way.
        row("a square metre typed as m2 counts", 1799, 360, "M2", false, "(49,97 € / 1 m²)");
        // 499 / 0.05 = 9980 cents per cubic metre.
        row("a bag of 0,05 m³ is priced per cubic metre", 499, 50, "m³", false, "(99,80 € / 1 m³)");
        // Length has no per-100 form, so loose goods by length stay priced per metre.
        row("loose goods by length keep the metre", 1000, 2500, "m", true, "(4,00 € / 1 m)");
        // 1 cent for 2 kg is half a cent per kilogram, rounded up to 1.
        row("the base price rounds half away from zero", 1, 2000, "kg", false, "(0,01 € / 1 kg)");
        // A zero content, an empty unit, an unknown unit or a negative content all give an empty
        // text without parentheses.
        row("goods sold by the piece show none", 1990, 0, "", false, "");
        row("a quantity without a unit shows none", 1990, 100000, "", false, "");
        row("an unknown unit shows none", 1990, 10000, "Stück", false, "");
        row("a negative quantity shows none", 1990, -5000, "g", false, "");
    }

    void basePriceOfOnePriceRow()
    {
        QFETCH(qint64, cents);
        QFETCH(qint64, milli);
        QFETCH(QString, unit);
        QFETCH(bool, loose);
        QFETCH(QString, expected);
        // The currency symbol is passed in, so the text takes whatever symbol the caller gives.
        QCOMPARE(BasePriceText(cents, milli, unit, loose, QStringLiteral("€")), expected);
    }

    void unitsAsTyped_data()
    {
        // typed is what the user entered; stored is the normalized unit, or empty when it is no
        // base-price unit.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("kilograms in capitals") << "KG"
                                               << "kg";
        QTest::newRow("square metres written with a 2") << "m2"
                                                        << "m²";
        QTest::newRow("square metres as qm") << "qm"
                                             << "m²";
        // Blanks around the entry are trimmed before matching.
        QTest::newRow("cubic metres as cbm") << " cbm "
                                             << "m³";
        QTest::newRow("pieces are no base-price unit") << "Stück"
                                                       << "";
    }

    void unitsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(BasePriceUnit(typed), stored);
        // IsBasePriceUnit must agree with BasePriceUnit returning a non-empty unit, for every row.
        QCOMPARE(IsBasePriceUnit(typed), !stored.isEmpty());
    }

    void contentOfAPriceRow_data()
    {
        // row and product are contents in thousandths; expected is the content the price row is
        // priced by.
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("product");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("a row with its own content is priced by it")
            << qint64(1000) << qint64(100) << qint64(1000);
        QTest::newRow("a row without content uses the product's") << qint64(0) << qint64(250) << qint64(250);
        QTest::newRow("a row with content on a product without one uses its own")
            << qint64(250) << qint64(0) << qint64(250);
        QTest::newRow("neither row nor product has content") << qint64(0) << qint64(0) << qint64(0);
        // Row content counts only when positive; zero or negative falls back to the product's
        // content, which itself may be 0.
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

    void quantityAsTyped_data()
    {
        // text is the entry as typed, valid whether it is accepted, milli the stored value and
        // shown the text displayed again.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("milli");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a decimal comma") << "0,5" << true << qint64(500) << "0,5";
        QTest::newRow("a decimal point") << "0.25" << true << qint64(250) << "0,25";
        QTest::newRow("a whole number") << "250" << true << qint64(250000) << "250";
        QTest::newRow("thousandths are kept exactly") << "0,333" << true << qint64(333) << "0,333";
        // "0,0125" is 12.5 thousandths, stored as 13 and shown as "0,013".
        QTest::newRow("a fourth decimal rounds half away from zero")
            << "0,0125" << true << qint64(13) << "0,013";
        // Blanks alone are accepted as no content, stored as 0 and shown empty, whereas a typed
        // "0" is refused.
        QTest::newRow("blanks only mean no content") << "  " << true << qint64(0) << "";
        QTest::newRow("zero is refused") << "0" << false << qint64(0) << "";
        // 0,0004 rounds to 0 thousandths and is refused like 0.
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
        QCOMPARE(parsed.has_value(), valid);
        // Only an accepted entry has a value to compare.
        if (valid) {
            QCOMPARE(*parsed, milli);
            // The displayed text uses a comma and drops trailing zeros: 500 shows as "0,5", 250000
            // as "250".
            QCOMPARE(BasePriceQuantityText(*parsed), shown);
        }
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
