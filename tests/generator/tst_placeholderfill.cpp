/*
 * Sets up one PlaceholderFill with every kind of rule, then checks per data row what apply makes
 * of a text. It covers how often each placeholder is replaced, which text stays as it is, and how
 * an empty or multi-line value treats the line it stands on.
 */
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
        // The two first() calls for {D} queue their values. The first occurrence gets <one>, the
        // second <two>, and a third finds no value left and stays.
        QTest::newRow("a placeholder asked for twice takes its values in turn") << "{D}{D}{D}"
                                                                                << "<one><two>{D}";
        QTest::newRow("unknown placeholders and lone braces stay") << "{X} { } {A"
                                                                   << "{X} { } {A";
        QTest::newRow("a placeholder inside a brace group is found") << "{a{I}}"
                                                                     << "{a7}";
        // {V} becomes "{I}", and that inserted {I} is not turned into 7, so apply does not scan
        // its own output.
        QTest::newRow("a value holding a placeholder is not filled again") << "{V} {I}"
                                                                           << "{I} 7";
        QTest::newRow("case counts") << "{a}{A}"
                                     << "{a}1";
        // The second {E} has no line break after it. Only its line goes, and the break ending "b"
        // stays.
        QTest::newRow("an empty placeholder alone on its line goes with its line break") << "a\n{E}\nb\n{E}"
                                                                                         << "a\nb\n";
        // The value "x\ny\n" already ends in a line break, so the break after {L} goes and no
        // empty line appears before b.
        QTest::newRow("a value of whole lines alone on its line ends that line") << "a\n{L}\nb"
                                                                                 << "a\nx\ny\nb";
        QTest::newRow("beside other text an empty placeholder keeps the line") << "a {E}\n{E} b\n"
                                                                               << "a \n b\n";
    }

    void fill()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        PlaceholderFill fill;
        // The chain sets up fill itself, since apply is called on fill afterwards. The order of
        // the two {D} calls is the order in which their values are used.
        fill.first(u"{A}", QStringLiteral("1"))
            .all(u"{I}", QStringLiteral("7"))
            .firstThenAll(u"{W}", QStringLiteral("<s>EURP"), QStringLiteral("EUR"))
            .first(u"{D}", QStringLiteral("<one>"))
            .first(u"{D}", QStringLiteral("<two>"))
            .first(u"{V}", QStringLiteral("{I}"))
            .all(u"{E}", QString())
            .first(u"{L}", QStringLiteral("x\ny\n"));
        QCOMPARE(fill.apply(text), filled);
    }
};

QTEST_GUILESS_MAIN(TestPlaceholderFill)
#include "tst_placeholderfill.moc"
