/*
 * Checks the colour contrast helpers. ContrastRatio is run on pairs of colour texts, and
 * ContrastWarning is checked at and below the 4.5:1 threshold. LowContrastPairs and
 * ContrastWarningForKey are run on a DesignValueStore. The last check is that the built-in
 * defaults and two shipped design files contain no pair below the threshold. Each *_data slot
 * builds a table whose columns the slot of the same name fetches row by row.
 */
#include "core/files.h"
#include "design/colourcontrast.h"
#include "design/designvaluestore.h"

#include <QtTest>

using namespace velmora;

class TestColourContrast : public QObject
{
    Q_OBJECT

private slots:
    // The ratio does not depend on the order of the two colours, as the first two rows show. It
    // ranges from 1 for a colour on itself to 21 for black on white.
    void ratio_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white is the widest contrast") << "#000000"
                                                               << "#FFFFFF" << 21.0;
        QTest::newRow("white on black is the same") << "#ffffff"
                                                    << "#000000" << 21.0;
        QTest::newRow("a colour on itself has none") << "#330066"
                                                     << "#330066" << 1.0;
        // #767676 and #777777 sit on either side of 4.5, which pins down exactly where the
        // threshold falls.
        QTest::newRow("the darkest grey that reaches 4.5 on white") << "#767676"
                                                                    << "#FFFFFF" << 4.54;
        QTest::newRow("one step lighter misses it") << "#777777"
                                                    << "#FFFFFF" << 4.48;
        QTest::newRow("white product names on light grey") << "#FFFFFF"
                                                           << "#CCCCCC" << 1.61;
        QTest::newRow("black text on dark violet") << "#000000"
                                                   << "#330066" << 1.33;
        // Three-digit short forms and colour names must parse as well, so the parser accepts more
        // than six-digit hex.
        QTest::newRow("short forms and colour names are colours too") << "#fff"
                                                                      << "black" << 21.0;
    }
    void ratio()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(double, expected);
        const std::optional<double> ratio = ContrastRatio(foreground, background);
        QVERIFY(ratio);
        // Expected values are given to two decimals, so a tolerance of 0.01 is used. On failure
        // the message prints the actual ratio.
        QVERIFY2(std::abs(*ratio - expected) < 0.01, qPrintable(QString::number(*ratio)));
    }

    // A missing or unparsable colour on either side gives no ratio and also no warning text. An
    // empty background means the page shows through; it is not treated as a colour of its own.
    void noPairWithoutTwoColours_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::newRow("an empty background lets the page show through") << "#000000"
                                                                        << "";
        QTest::newRow("an empty text colour") << ""
                                              << "#FFFFFF";
        QTest::newRow("a value that is no colour") << "#000000"
                                                   << "hellgrau";
    }
    void noPairWithoutTwoColours()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QVERIFY(!ContrastRatio(foreground, background));
        QCOMPARE(ContrastWarning(foreground, background), QString());
    }

    void warning_data()
    {
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a pair that reaches 4.5:1 gets none") << "#767676"
                                                             << "#FFFFFF" << QString();
        // The warning shows the ratio with a decimal comma and one decimal that is cut, not
        // rounded. So 4.48 shows as 4,4 and can never display as the 4,5 it falls short of.
        QTest::newRow("4.48:1 is not rounded up to 4.5")
            << "#777777"
            << "#FFFFFF" << QStringLiteral("Kontrast 4,4:1 – unter 4,5:1, für viele Kunden schwer lesbar");
        QTest::newRow("white on light grey")
            << "#FFFFFF"
            << "#CCCCCC" << QStringLiteral("Kontrast 1,6:1 – unter 4,5:1, für viele Kunden schwer lesbar");
    }
    void warning()
    {
        QFETCH(QString, foreground);
        QFETCH(QString, background);
        QFETCH(QString, warning);
        QCOMPARE(ContrastWarning(foreground, background), warning);
    }

    void lowPairsName()
    {
        // The heading pair #666666 on #CCCCCC is below 4.5. White names on an empty bar colour
        // fall back to the grey page behind them, which is also too low.
        DesignValueStore values;
        values.set(QStringLiteral("FontColorKategorie"), QStringLiteral("#666666"));
        values.set(QStringLiteral("ColorMain"), QStringLiteral("#CCCCCC"));
        values.set(QStringLiteral("FontColorBezeichnung"), QStringLiteral("#FFFFFF"));
        values.set(QStringLiteral("ColorBezeichnung"), QString());
        QStringList named;
        // Each shortfall is identified by the text key of its pair.
        for (const ContrastShortfall& low : LowContrastPairs(values))
            named << low.pair.textKey;
        QVERIFY2(named.contains(QStringLiteral("FontColorKategorie")), qPrintable(named.join(u' ')));
        // An empty bar colour shows the page below it, and white on the page's grey is no pair that reads.
        QVERIFY2(named.contains(QStringLiteral("FontColorBezeichnung")), qPrintable(named.join(u' ')));
        // ColourPairsOf lists the pairs a key takes part in, and the page colour must belong to at
        // least one.
        QVERIFY(!ColourPairsOf(QStringLiteral("ColorMain")).empty());
    }

    void warningForAnEditedKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<bool>("warned");
        QTest::newRow("a light heading colour on the grey page") << "FontColorKategorie"
                                                                 << "#999999" << true;
        QTest::newRow("a dark heading colour on the grey page") << "FontColorKategorie"
                                                                << "#333333" << false;
        QTest::newRow("a grey page under dark-grey headings") << "ColorMain"
                                                              << "#555555" << true;
        QTest::newRow("an empty bar colour shows the page under white names") << "ColorBezeichnung"
                                                                              << "" << true;
        QTest::newRow("a dark bar colour under white names") << "ColorBezeichnung"
                                                             << "#3D3D3D" << false;
        QTest::newRow("a key of no pair") << "PosMenuTop"
                                          << "#FFFFFF" << false;
    }
    // The store starts out readable: #333333 headings on a #CCCCCC page and white names on a
    // #3D3D3D bar. Each row proposes one new value, and a warning must appear only when that value
    // pulls one of the key's pairs below the threshold. A key that belongs to no pair never warns.
    void warningForAnEditedKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, proposed);
        QFETCH(bool, warned);
        DesignValueStore values;
        values.set(QStringLiteral("ColorMain"), QStringLiteral("#CCCCCC"));
        values.set(QStringLiteral("FontColorKategorie"), QStringLiteral("#333333"));
        values.set(QStringLiteral("FontColorBezeichnung"), QStringLiteral("#FFFFFF"));
        values.set(QStringLiteral("ColorBezeichnung"), QStringLiteral("#3D3D3D"));
        const QString warning = ContrastWarningForKey(values, key, proposed);
        QCOMPARE(!warning.isEmpty(), warned);
        // Any warning text has the same opening word as ContrastWarning's text.
        QVERIFY(warning.isEmpty() || warning.startsWith(QStringLiteral("Kontrast ")));
    }

    void shippedDesignsReadWell_data()
    {
        QTest::addColumn<QString>("designFile");
        QTest::newRow("the built-in defaults") << QString();
        QTest::newRow("the standard design") << QStringLiteral("!Standard/design.dat");
        QTest::newRow("Nordwind") << QStringLiteral("Nordwind/design.dat");
    }
    void shippedDesignsReadWell()
    {
        QFETCH(QString, designFile);
        DesignValueStore values;
        // An empty designFile checks the built-in defaults of a fresh store. Otherwise the shipped
        // file is loaded into the store line by line.
        if (!designFile.isEmpty()) {
            const QString path = qEnvironmentVariable("VELMORA_RESOURCES") +
                                 QStringLiteral("/workspace/shopvorlagen/") + designFile;
            const QString text = ReadTextFile(path);
            QVERIFY2(!text.isEmpty(), qPrintable(path));
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                // eq > 0 skips lines that have no "=" or that start with one. The key is kept as
                // written and only the value is trimmed.
                if (eq > 0)
                    values.set(line.left(eq), line.mid(eq + 1).trimmed());
            }
        }
        QStringList low;
        // All low pairs are collected as "text on background: ratio", so one failure reports every
        // shortfall at once.
        for (const ContrastShortfall& s : LowContrastPairs(values))
            low << QStringLiteral("%1 on %2: %3")
                       .arg(s.pair.textKey, s.pair.backgroundKey)
                       .arg(s.ratio, 0, 'f', 2);
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TestColourContrast)
#include "tst_colourcontrast.moc"
