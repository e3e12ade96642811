/*
 * Tests the text editor helpers that need no window. These cover line-break conversion between
 * stored and editor text, the search history list, search options kept in an INI file, checks on
 * regular expressions and text length, the HTML preview served over HTTP, and parsing of
 * go-to-line input. The _data methods supply table rows that QFETCH and QTEST read by column name.
 */
#include "ui/editors/edittext.h"
#include "ui/editors/htmlpreview.h"
#include "ui/editors/searchoptions.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TestEditText : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the stored text, the form the editor receives (each CR LF or lone CR becomes
    // LF) and the text it returns (each break becomes CR LF). For example "a\rb" goes in as "a\nb"
    // and comes back as "a\r\nb". A trailing break is neither added nor dropped.
    void lineBreaksSurviveTheEditor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("back");
        QTest::newRow("a text without a final break comes back without one") << "a\nb"
                                                                             << "a\nb"
                                                                             << "a\r\nb";
        QTest::newRow("a final CR LF comes back as exactly one") << "a\r\nb\r\n"
                                                                 << "a\nb\n"
                                                                 << "a\r\nb\r\n";
        QTest::newRow("a final LF comes back as CR LF") << "<p>\n"
                                                        << "<p>\n"
                                                        << "<p>\r\n";
        QTest::newRow("an empty line before the final break stays") << "a\r\n\r\n"
                                                                    << "a\n\n"
                                                                    << "a\r\n\r\n";
        QTest::newRow("a lone CR breaks a line too") << "a\rb"
                                                     << "a\nb"
                                                     << "a\r\nb";
        QTest::newRow("the empty text") << ""
                                        << ""
                                        << "";
    }
    void lineBreaksSurviveTheEditor()
    {
        QFETCH(QString, text);
        QFETCH(QString, editor);
        QCOMPARE(EditorTextOf(text), editor);
        // QTEST compares against the row's "back" column.
        QTEST(TextOfEditor(editor), "back");
    }

    // Eleven pushes keep only ten, newest first, so text1 is dropped. Pushing text5 again moves it
    // to the front without a second copy. An empty text is not pushed at all.
    void historyKeepsTheTenNewestDistinctTexts()
    {
        QStringList history;
        for (int i = 1; i <= 11; ++i)
            PushHistory(history, QStringLiteral("text%1").arg(i));
        QCOMPARE(history.size(), 10);
        QCOMPARE(history.first(), QStringLiteral("text11"));
        QCOMPARE(history.last(), QStringLiteral("text2"));
        PushHistory(history, QStringLiteral("text5"));
        QCOMPARE(history.size(), 10);
        QCOMPARE(history.first(), QStringLiteral("text5"));
        QCOMPARE(history.count(QStringLiteral("text5")), 1);
        PushHistory(history, QString());
        QCOMPARE(history.first(), QStringLiteral("text5"));
    }

    void optionsRoundTripThroughTheSettingsFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("velmora.ini"));
        SearchOptions options;
        options.backwards = true;
        options.confirmation = false;
        options.searchText = QStringLiteral("<td>");
        options.searchHistory = {QStringLiteral("<td>"), QStringLiteral("a b")};
        {
            // Scoped so this QSettings is destroyed, writing the file, before a second instance
            // reads it back.
            QSettings settings(file, QSettings::IniFormat);
            SaveSearchOptions(settings, options);
            // Overwrites the saved flag with the string "true" to check that only a stored 1 turns
            // a flag on.
            settings.setValue(QStringLiteral("SearchWholeWords"), QStringLiteral("true"));
        }
        const QSettings settings(file, QSettings::IniFormat);
        // The history list is stored as one string, its entries joined by the \001 character.
        QCOMPARE(settings.value(QStringLiteral("SearchTextHistory")).toString(),
                 QStringLiteral("<td>\001a b"));
        const SearchOptions read = LoadSearchOptions(settings);
        QVERIFY(read.backwards);
        QVERIFY(!read.confirmation);
        // Expected on although the test never set it.
        QVERIFY(read.textAtCaret);
        QVERIFY2(!read.wholeWords, "a flag is on only when stored as 1");
        QCOMPARE(read.searchText, options.searchText);
        QCOMPARE(read.searchHistory, options.searchHistory);
        QCOMPARE(DecodeHistory(EncodeHistory(options.searchHistory)), options.searchHistory);
    }

    void refusesWhatCannotBeUsed()
    {
        QVERIFY(RegularExpressionProblem(QStringLiteral("<t[dh]>")) == std::nullopt);
        QCOMPARE(RegularExpressionProblem(QStringLiteral("(<td")).value_or(QString()),
                 QStringLiteral("Der reguläre Ausdruck '(<td' ist ungültig."));
        // Exactly MaxEditTextLength characters pass; 1024 × 1024 = 1,048,576 characters are
        // refused, so the limit must stay below that.
        QVERIFY(EditTextLengthProblem(QString(MaxEditTextLength, u'x')) == std::nullopt);
        QVERIFY(EditTextLengthProblem(QString(1024 * 1024, u'x')).has_value());
    }

    void previewIsServedOnTheLoopbackAddress()
    {
        const QString page = QStringLiteral("<p class=beschreibung>Grüße</p>");
        // The page is written, then requested over HTTP from 127.0.0.1. QTRY_VERIFY runs the event
        // loop until the reply finishes or times out, and the body must decode as UTF-8 to the
        // same text, umlauts included.
        const QUrl address = HtmlPreviewAddress(WriteHtmlPreview(page));
        QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(address)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(QString::fromUtf8(reply->readAll()), page);
    }

    // GoToNumber gets a text of 5 lines. Numbers are clamped to 1…5, so "99" gives 5 and "0" gives
    // 1. Non-numeric input yields no value, mapped to -1 by value_or.
    void goToNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::newRow("a line within the text") << "3" << 3;
        QTest::newRow("beyond the last line goes to the last") << "99" << 5;
        QTest::newRow("zero goes to the first") << "0" << 1;
        QTest::newRow("letters are no number") << "drei" << -1;
    }
    void goToNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, number);
        QCOMPARE(GoToNumber(typed, 5).value_or(-1), number);
    }
};

QTEST_GUILESS_MAIN(TestEditText)
#include "tst_edittext.moc"
