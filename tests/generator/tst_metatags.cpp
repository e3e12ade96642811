/*
 * Tests the meta-tag helpers: reading one tag's content, normalizing tag text into CRLF lines,
 * building a page's meta block without charset declarations, and collecting filtered words into
 * keyword and description lists with a length cap. It also checks that automatic placeholders are
 * filled with escaped words and that the filter word file may be absent.
 */
#include "core/files.h"
#include "generator/metatags.h"

#include <QtTest>

using namespace velmora;

class TestMetaTags : public QObject
{
    Q_OBJECT

private slots:
    void metaContent_data();
    void metaContent();
    void normalizingJoinsContinuationLines();
    void pageMetaTagsDeclareNoCharset();
    void addWords_data();
    void addWords();
    void automaticPlaceholdersAreFilledEscaped();
    void theFilterFileIsOptional();
};

// MetaContent finds a tag by name regardless of case and returns its quoted content; a content
// spread over lines is joined and blanks after commas are dropped.
void TestMetaTags::metaContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString tags = QStringLiteral("<META NAME=\"description\" CONTENT=\"Tee und Kaffee\">\r\n"
                                        "<meta name=\"keywords\" content=\"tee,kaffee\">\r\n");
    QTest::newRow("the description of a written tag") << "description" << tags << "Tee und Kaffee";
    QTest::newRow("name and content are found without regard to case") << "KEYWORDS" << tags << "tee,kaffee";
    QTest::newRow("a keywords tag spread over two lines gives the joined value")
        << "keywords"
        << "<META NAME=\"keywords\" CONTENT=\"tee, \r\n   kaffee, kakao\">"
        << "tee,kaffee,kakao";
    QTest::newRow("a line without content is skipped for the next one")
        << "keywords"
        << "<!-- keywords -->\r\n<meta name=\"keywords\" content=\"a\">"
        << "a";
    // Without quotes around the content the line does not count, so the result is empty.
    QTest::newRow("a line without two quotes after content does not qualify")
        << "keywords"
        << "<meta name=keywords content=a>"
        << "";
    QTest::newRow("no tag of the name gives nothing") << "author" << tags << "";
    // Placeholders are not expanded here; filling them is the job of FillAutomaticMetaTags.
    QTest::newRow("the automatic placeholder is returned as written")
        << "description"
        << "<META NAME=\"description\" CONTENT=\"{AUTOMATIC_DESCRIPTIONS}\">"
        << "{AUTOMATIC_DESCRIPTIONS}";
    QTest::newRow("an empty value") << "description"
                                    << "<meta name=\"description\" content=\"\">"
                                    << "";
}

void TestMetaTags::metaContent()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(MetaContent(name, text), expected);
}

void TestMetaTags::normalizingJoinsContinuationLines()
{
    // Leading blanks are trimmed and lines continuing an open tag or not starting with '<' join
    // the previous line with a blank. Example: CONTENT="Guter, a line break and "  Tee, frisch"
    // become "Guter Tee,frisch".
    QCOMPARE(
        NormalizeMetaText(
            QStringLiteral("  <TITLE>Laden</TITLE>\n<META NAME=\"description\" CONTENT=\"Guter\n"
                           "  Tee, frisch\">\nfrei\n")),
        QStringLiteral(
            "<TITLE>Laden</TITLE>\r\n<META NAME=\"description\" CONTENT=\"Guter Tee,frisch\"> frei\r\n"));
    // A line starting with '<' stays on its own line, and every line, the last included, ends in
    // CRLF.
    QCOMPARE(NormalizeMetaText(QStringLiteral("frei\n<b>")), QStringLiteral("frei\r\n<b>\r\n"));
}

void TestMetaTags::pageMetaTagsDeclareNoCharset()
{
    const QString tags =
        QStringLiteral("<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\r\n"
                       "<meta charset=\"windows-1252\">\r\n"
                       "<META HTTP-EQUIV=\"content-language\" CONTENT=\"de\">\r\n"
                       "<META NAME=\"description\" CONTENT=\"charset und mehr\">");
    // Only the content-type and charset tags are dropped; the description mentioning charset
    // stays, so tags are matched by kind, not by word. A generator tag is always appended, and
    // empty input gives just that tag.
    QCOMPARE(PageMetaTags(tags), QStringLiteral("<META HTTP-EQUIV=\"content-language\" CONTENT=\"de\">\r\n"
                                                "<META NAME=\"description\" CONTENT=\"charset und mehr\">\r\n"
                                                "<META NAME=\"generator\" CONTENT=\"www.velmora.de\">"));
    QCOMPARE(PageMetaTags(QString()), QStringLiteral("<META NAME=\"generator\" CONTENT=\"www.velmora.de\">"));
}

// Rows give the starting list, the text, the separator, the length limit and the expected list.
void TestMetaTags::addWords_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    // Markup is stripped and brackets, dashes, semicolons and slashes split words; every added
    // word is followed by the separator.
    QTest::newRow("keywords from a product name with markup and punctuation")
        << ""
        << "<b>Grüner Tee</b> (Bio) - 100g; Sencha/Japan"
        << "," << 1024 << "Grüner,Tee,Bio,100g,Sencha,Japan,";
    QTest::newRow("descriptions are separated by blanks") << ""
                                                          << "Frischer Tee aus Japan."
                                                          << " " << 255 << "Frischer Tee aus Japan ";
    // The filter matches regardless of case, so FÜR in the filter removes für, and the single
    // letter a is dropped.
    QTest::newRow("filter words and single letters are left out") << ""
                                                                  << "Tee und Kaffee für a Sie"
                                                                  << "," << 1024 << "Tee,Kaffee,";
    // Duplicates are whole words: Tee is already listed, but Kräutertee still goes in.
    QTest::newRow("a word the list holds is not added again, a longer word ending like it is")
        << "Tee,"
        << "Tee Kräutertee"
        << "," << 1024 << "Tee,Kräutertee,";
    QTest::newRow("placeholders and entities of the text are no words") << ""
                                                                        << "{SHOP_NAME} Tee &amp; Gebäck"
                                                                        << "," << 1024 << "Tee,Gebäck,";
    // With limit 8, eins, brings the length to 5, so zwei, is added (length 10); 10 exceeds 8, so
    // drei and vier are skipped.
    QTest::newRow("adding stops once the list is longer than the limit") << ""
                                                                         << "eins zwei drei vier"
                                                                         << "," << 8 << "eins,zwei,";
    // The one-letter 5 drops, € and % vanish, and the colon, the line break and the doubled commas
    // only part words.
    QTest::newRow("signs go, line breaks and colons part words, runs of separators shrink")
        << ""
        << "Preis: 5 € (20%)\r\nTee,,Kanne  groß"
        << "," << 1024 << "Preis,20,Tee,Kanne,groß,";
    QTest::newRow("a full list takes nothing") << "abcdefghij,"
                                               << "neu"
                                               << "," << 8 << "abcdefghij,";
}

void TestMetaTags::addWords()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    // The filter is built from CRLF-separated words; the addWords rows rely on und, FÜR and sie.
    const MetaFilter filter = MetaFilter::fromText(QStringLiteral("und\r\nFÜR\r\nsie"));
    AddWords(maxLength, list, text, separator, filter);
    QCOMPARE(list, expected);
}

void TestMetaTags::automaticPlaceholdersAreFilledEscaped()
{
    QString descriptions;
    QString keywords;
    const MetaFilter none;
    // Entities in shop text become characters when the words are taken; written back they must not end the
    // attribute or open a tag.
    AddWords(255, descriptions, QString::fromUtf8("Tee &lt;script&gt;alert&lt;/script&gt; Grün"),
             QStringLiteral(" "), none);
    AddWords(1024, keywords, QStringLiteral("Tee &quot;Gold&quot;"), QStringLiteral(","), none);
    QString page = QStringLiteral("<META NAME=\"description\" CONTENT=\"{AUTOMATIC_DESCRIPTIONS}\">\r\n"
                                  "<META NAME=\"keywords\" CONTENT=\"{AUTOMATIC_KEYWORDS}\">\r\n"
                                  "<META NAME=\"creation-date\" CONTENT=\"{AUTOMATIC_DATE}\">");
    // Angle brackets are written back as entities, quote characters are dropped from the keywords,
    // and the date is written year-month-day with dashes.
    FillAutomaticMetaTags(page, descriptions, keywords, QDate(2024, 3, 7));
    QCOMPARE(page,
             QString::fromUtf8(
                 "<META NAME=\"description\" CONTENT=\"Tee &lt;script&gt;alert&lt; script&gt; Grün\">\r\n"
                 "<META NAME=\"keywords\" CONTENT=\"Tee,Gold\">\r\n"
                 "<META NAME=\"creation-date\" CONTENT=\"2024-03-07\">"));
}

void TestMetaTags::theFilterFileIsOptional()
{
    QTemporaryDir lists;
    // Without a filter file, loading gives an empty filter rather than failing.
    QVERIFY(MetaFilter::load(lists.path()).isEmpty());
    WriteTextFile(MetaFilterFile(lists.path()), QStringLiteral("Versand\r\nkg"));
    const MetaFilter filter = MetaFilter::load(lists.path());
    // Lookups ignore case but must match a whole word, so versand and KG match while Versandkosten
    // does not.
    QVERIFY(filter.contains(QStringLiteral("versand")));
    QVERIFY(filter.contains(QStringLiteral("KG")));
    QVERIFY(!filter.contains(QStringLiteral("Versandkosten")));
}

QTEST_APPLESS_MAIN(TestMetaTags)
#include "tst_metatags.moc"
