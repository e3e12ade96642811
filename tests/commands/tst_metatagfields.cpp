/*
 * Tests how meta tag fields turn into text and back. BuildMetaTags writes a MetaTagFields as META
 * lines separated by CRLF. ParseMetaTags reads such text back into a fields object.
 * DefaultMetaTagFields and ClearedMetaTagFields supply the starting values. The checks cover the
 * default lines, how single values are read, unrecognised lines kept after the known ones, and
 * typed quotes and line breaks that must not end a tag, with a build, parse, build round trip
 * giving the same text.
 */
#include "commands/metatagfields.h"

#include <QtTest>

using namespace velmora;

class TestMetaTagFields : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyTextTakenAtOnceGivesTheDefaultLines()
    {
        // Splitting on CRLF gives one element per META line, so the expected list fixes both the
        // count of ten lines and their order.
        const QStringList lines = BuildMetaTags(DefaultMetaTagFields(true)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines, (QStringList{R"(<META HTTP-EQUIV="content-type" CONTENT="text/html; charset=utf-8">)",
                                     R"(<META HTTP-EQUIV="content-language" CONTENT="de">)",
                                     R"(<META NAME="description" CONTENT="{AUTOMATIC_DESCRIPTIONS}">)",
                                     R"(<META NAME="keywords" CONTENT="{AUTOMATIC_KEYWORDS}">)",
                                     R"(<META NAME="creation-date" CONTENT="{AUTOMATIC_DATE}">)",
                                     R"(<META NAME="revisit-after" CONTENT="10 days">)",
                                     R"(<META NAME="robots" CONTENT="INDEX,FOLLOW">)",
                                     R"(<META NAME="audience" CONTENT="Alle">)",
                                     R"(<META NAME="page-type" CONTENT="Produktinfo">)",
                                     R"(<META NAME="page-topic" CONTENT="Branche Produkt">)"}));
        // With false, the defaults hold no description placeholder, so the built text must not
        // contain it.
        QVERIFY(
            !BuildMetaTags(DefaultMetaTagFields(false)).contains(QStringLiteral("AUTOMATIC_DESCRIPTIONS")));
    }

    // Each row gives raw tag text, the field to look at and the value expected. The rows show that
    // a line break plus indentation becomes one space, an unknown language falls back to "de",
    // matching ignores case but returns the listed spelling, inner double quotes are removed and "
    // days" is dropped from revisit.
    void readingTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("a description spread over lines is joined")
            << "<meta name=\"description\" content=\"Tee und\r\n   Kaffee aus Göttingen\">"
            << "description"
            << "Tee und Kaffee aus Göttingen";
        QTest::newRow("a language not in the list selects Deutsch")
            << "<META HTTP-EQUIV=\"content-language\" CONTENT=\"xx\">"
            << "language"
            << "de";
        QTest::newRow("a language value matches without regard to case")
            << "<META HTTP-EQUIV=\"content-language\" CONTENT=\"EN\">"
            << "language"
            << "en";
        QTest::newRow("a value loses its inner double quotes")
            << "<META NAME=\"author\" CONTENT=\"Tee \"Linde\" GmbH\">"
            << "author"
            << "Tee Linde GmbH";
        QTest::newRow("a revisit line is read without days")
            << "<META NAME=\"revisit-after\" CONTENT=\"14 days\">"
            << "revisit"
            << "14";
        QTest::newRow("an audience text matches without regard to case")
            << "<META NAME=\"audience\" CONTENT=\"kinder\">"
            << "audience"
            << "Kinder";
    }
    void readingTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, value);
        MetaTagFields fields;
        ParseMetaTags(text, fields);
        // Field names are mapped to members so one test body serves every row; a field missing
        // from this map would compare as an empty QString.
        const QHash<QString, QString> read{{QStringLiteral("description"), fields.description},
                                           {QStringLiteral("language"), fields.language},
                                           {QStringLiteral("author"), fields.author},
                                           {QStringLiteral("revisit"), fields.revisitDays},
                                           {QStringLiteral("audience"), fields.audience}};
        QCOMPARE(read.value(field), value);
    }

    void unknownLinesFollowTheKnownOnesOnce()
    {
        const QString text =
            QStringLiteral("<TITLE>Teehaus</TITLE>\r\n<META NAME=\"author\" CONTENT=\"A\">\r\n"
                           "<meta name=\"google-site-verification\" content=\"x1\">");
        MetaTagFields fields;
        ParseMetaTags(text, fields);
        ParseMetaTags(text, fields); // reading again (discard) must not repeat them
        // The TITLE line counts as unknown just like the unrecognised META name; both keep their
        // original spelling and order, and each appears once after two parses.
        QCOMPARE(fields.otherLines,
                 (QStringList{QStringLiteral("<TITLE>Teehaus</TITLE>"),
                              QStringLiteral("<meta name=\"google-site-verification\" content=\"x1\">")}));
        // Known fields come first in the built text and the unknown lines end it, joined by CRLF,
        // as the endsWith and indexOf checks show.
        const QString built = BuildMetaTags(fields);
        QVERIFY(
            built.endsWith(QStringLiteral("<TITLE>Teehaus</TITLE>\r\n<meta name=\"google-site-verification\" "
                                          "content=\"x1\">")));
        QVERIFY(built.indexOf(QStringLiteral("author")) < built.indexOf(QStringLiteral("TITLE")));
    }

    void typedQuotesCannotEndTheTag()
    {
        MetaTagFields fields = ClearedMetaTagFields();
        // The value holds a quote and angle bracket that would close the attribute and the tag,
        // and a newline that would split the line.
        fields.author = QStringLiteral("x\"><script>alert(1)</script>\nzwei");
        const QString built = BuildMetaTags(fields);
        // The double quote is removed and the newline becomes a space, so CONTENT stays one quoted
        // value on one line; the angle brackets are kept as typed.
        QVERIFY(built.contains(
            QStringLiteral("<META NAME=\"author\" CONTENT=\"x><script>alert(1)</script> zwei\">")));
        MetaTagFields read;
        ParseMetaTags(built, read);
        QCOMPARE(read.author, QStringLiteral("x><script>alert(1)</script> zwei"));
        // Building again from what was read gives identical text, so the cleaned value is stable
        // across round trips.
        QCOMPARE(BuildMetaTags(read), built);
    }
};

QTEST_GUILESS_MAIN(TestMetaTagFields)
#include "tst_metatagfields.moc"
