#include "generator/placeholderfill.h"

#include <QtTest>

using namespace velmora;

class TestPlaceholderFill : public QObject
{
    Q_OBJECT

private slots:
    void fill_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        QTest::newRow("the first occurrence only, where only the first is asked for") << "{A}-{A}"
                                                                                      << "1-{A}";
        QTest::newRow("every occurrence, where all are asked for") << "{I}{I}x{I}"
                                                                   << "77x7";
        QTest::newRow("a first value and then the rest") << "{W}{W}{W}"
                                                         << "<s>EURPEUREUR";
        QTest::newRow("a placeholder asked for twice takes its values in turn") << "{D}{D}{D}"
                                                                                << "<one><two>{D}";
        QTest::newRow("unknown placeholders and lone braces stay") << "{X} { } {A"
                                                                   << "{X} { } {A";
        QTest::newRow("a placeholder inside a brace group is found") << "{a{I}}"
                                                                     << "{a7}";
        QTest::newRow("a value holding a placeholder is not filled again") << "{V} {I}"
                                                                           << "{I} 7";
        QTest::newRow("case counts") << "{a}{A}"
                                     << "{a}1";
    }

    void fill()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        PlaceholderFill fill;
        fill.first(u"{A}", QStringLiteral("1"))
            .all(u"{I}", QStringLiteral("7"))
            .firstThenAll(u"{W}", QStringLiteral("<s>EURP"), QStringLiteral("EUR"))
            .first(u"{D}", QStringLiteral("<one>"))
            .first(u"{D}", QStringLiteral("<two>"))
            .first(u"{V}", QStringLiteral("{I}"));
        QCOMPARE(fill.apply(text), filled);
    }
};

QTEST_GUILESS_MAIN(TestPlaceholderFill)
#include "tst_placeholderfill.moc"
