/*
 * Tests GtinProblem, which returns nothing for an empty or valid EAN/GTIN and otherwise returns a
 * German message naming the field, the entered text and the reason. The table rows hold only the
 * reason. gtinCheck wraps that reason in the full message format, so every failing row also checks
 * the wrapper, and a separate test checks the optional field name.
 */
#include "core/fieldlimits.h"

#include <QtTest>

using namespace velmora;

class TestFieldLimits : public QObject
{
    Q_OBJECT

private slots:
    void gtinCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const QString digitsOnly = QStringLiteral("Geben Sie nur Ziffern an!");
        // An empty text is accepted as "no GTIN" rather than reported as a wrong length.
        QTest::newRow("an empty field means no GTIN") << QString() << QString();
        QTest::newRow("a valid EAN-13") << QStringLiteral("4006381333931") << QString();
        QTest::newRow("a valid EAN-8") << QStringLiteral("96385074") << QString();
        QTest::newRow("a valid UPC-12") << QStringLiteral("036000291452") << QString();
        QTest::newRow("a valid GTIN-14") << QStringLiteral("10012345678902") << QString();
        // With the usual GTIN weights 3,1,3,… on the first seven digits: 1·3+2+3·3+4+5·3+6+7·3 =
        // 60. That is a multiple of ten, so the check digit must come out as 0, not 10.
        QTest::newRow("a check digit of 0") << QStringLiteral("12345670") << QString();
        QTest::newRow("an EAN-13 with a wrong check digit")
            << QStringLiteral("4006381333932") << QStringLiteral("Die Prüfziffer stimmt nicht (erwartet 1).");
        // The swapped 3 and 9 sit under different weights, so the sum changes and a different
        // check digit is expected.
        QTest::newRow("two digits swapped, which the weights catch")
            << QStringLiteral("4006381339331") << QStringLiteral("Die Prüfziffer stimmt nicht (erwartet 9).");
        QTest::newRow("a letter among the digits") << QStringLiteral("40063813339A1") << digitsOnly;
        QTest::newRow("a space inside") << QStringLiteral("4006381 333931") << digitsOnly;
        // Only ASCII 0–9 count, even though Unicode classes these characters as digits.
        QTest::newRow("digits of another script") << QStringLiteral("٤٠٠٦٣٨١٣٣٣٩٣١") << digitsOnly;
        // The length message reports the actual count of characters entered.
        QTest::newRow("seven digits")
            << QStringLiteral("1234567")
            << QStringLiteral("Eine EAN/GTIN hat 8, 12, 13 oder 14 Ziffern, nicht 7.");
        QTest::newRow("eleven digits")
            << QStringLiteral("03600029145")
            << QStringLiteral("Eine EAN/GTIN hat 8, 12, 13 oder 14 Ziffern, nicht 11.");
        QTest::newRow("fifteen digits")
            << QStringLiteral("100123456789023")
            << QStringLiteral("Eine EAN/GTIN hat 8, 12, 13 oder 14 Ziffern, nicht 15.");
    }

    void gtinCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const std::optional<QString> found = GtinProblem(text);
        if (problem.isEmpty()) {
            // If a message appears where none is expected, it is printed as the failure text.
            QVERIFY2(!found, qPrintable(found.value_or(QString())));
            return;
        }
        QVERIFY(found);
        QCOMPARE(*found, QStringLiteral("Das Feld „EAN/GTIN“ mit „%1“ ist ungültig: %2").arg(text, problem));
    }

    void gtinMessageNamesTheCallersField()
    {
        // The second argument replaces the field name in the message; without it, gtinCheck shows
        // the name "EAN/GTIN".
        QCOMPARE(GtinProblem(QStringLiteral("123"), QStringLiteral("EAN")).value_or(QString()),
                 QStringLiteral("Das Feld „EAN“ mit „123“ ist ungültig: Eine EAN/GTIN hat 8, 12, 13 oder 14 "
                                "Ziffern, nicht 3."));
    }
};

QTEST_GUILESS_MAIN(TestFieldLimits)
#include "tst_fieldlimits.moc"
