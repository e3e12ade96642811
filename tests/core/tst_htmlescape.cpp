/*
 * Tests the escaping helpers for four output contexts (HTML text, HTML attribute, JavaScript
 * string and URL), the fragment escaper for attributes, IsHttpUrl, and ShopAddressOf, which joins
 * a shop's web address and a file name. Each contexts row gives one input and the expected result
 * for every context, so all four escapers are compared on the same text. None of this needs an
 * application object, so the test runs with QTEST_APPLESS_MAIN.
 */
#include "core/htmlescape.h"

#include <QTest>

using namespace velmora;

class TestHtmlEscape : public QObject
{
    Q_OBJECT

private slots:
    void contexts_data();
    void contexts();
    void fragmentForAttribute_data();
    void fragmentForAttribute();
    void isHttpUrl_data();
    void isHttpUrl();
    void shopAddresses_data();
    void shopAddresses();
};

void TestHtmlEscape::contexts_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("js");
    QTest::addColumn<QString>("url");

    // In HTML text, quotes stay as they are; the attribute form escapes both kinds of quote, as
    // the next row shows.
    QTest::newRow("a single quote") << "Bob's"
                                    << "Bob's"
                                    << "Bob&#39;s"
                                    << "Bob\\'s"
                                    << "Bob%27s";
    QTest::newRow("a double quote") << "5\" Zoll"
                                    << "5\" Zoll"
                                    << "5&quot; Zoll"
                                    << "5\\\" Zoll"
                                    << "5%22%20Zoll";
    // A backslash matters only in JavaScript, where it is doubled; the URL form percent-encodes
    // it.
    QTest::newRow("a backslash") << "a\\b"
                                 << "a\\b"
                                 << "a\\b"
                                 << "a\\\\b"
                                 << "a%5Cb";
    // In JavaScript each < becomes \x3C, so "</script>" cannot close the surrounding script
    // element; > stays as it is.
    QTest::newRow("a closing script tag cannot end the script") << "</script><b>"
                                                                << "&lt;/script&gt;&lt;b&gt;"
                                                                << "&lt;/script&gt;&lt;b&gt;"
                                                                << "\\x3C/script>\\x3Cb>"
                                                                << "%3C%2Fscript%3E%3Cb%3E";
    // The HTML escapers do not recognise existing entities, so "&amp;" becomes "&amp;amp;"; text
    // must therefore be escaped exactly once.
    QTest::newRow("an ampersand that looks like an entity") << "A&amp;B"
                                                            << "A&amp;amp;B"
                                                            << "A&amp;amp;B"
                                                            << "A&amp;B"
                                                            << "A%26amp%3BB";
    // HTML keeps line breaks; in JavaScript they become \r and \n, because a raw break would end
    // the string literal.
    QTest::newRow("a line break") << "eins\r\nzwei"
                                  << "eins\r\nzwei"
                                  << "eins\r\nzwei"
                                  << "eins\\r\\nzwei"
                                  << "eins%0D%0Azwei";
    // These two characters end a line in older JavaScript, so they are escaped there; the URL form
    // percent-encodes their UTF-8 bytes.
    QTest::newRow("the line and paragraph separators that end a script line")
        << QString::fromUtf16(u"a\u2028b\u2029c") << QString::fromUtf16(u"a\u2028b\u2029c")
        << QString::fromUtf16(u"a\u2028b\u2029c") << "a\\u2028b\\u2029c"
        << "a%E2%80%A8b%E2%80%A9c";
    // JavaScript gets \xNN for control characters, with the short \t for the tab; both HTML forms
    // leave them alone.
    QTest::newRow("other control characters")
        << QString::fromUtf16(u"a\u0001b\tc\u007F") << QString::fromUtf16(u"a\u0001b\tc\u007F")
        << QString::fromUtf16(u"a\u0001b\tc\u007F") << "a\\x01b\\tc\\x7F"
        << "a%01b%09c%7F";
    // Letters outside ASCII pass through HTML and JavaScript untouched; the URL form encodes them
    // as UTF-8 and a blank as %20, not +.
    QTest::newRow("umlauts, sharp s and the euro sign stay")
        << QString::fromUtf16(u"Größe € ÄÖÜ") << QString::fromUtf16(u"Größe € ÄÖÜ")
        << QString::fromUtf16(u"Größe € ÄÖÜ") << QString::fromUtf16(u"Größe € ÄÖÜ")
        << "Gr%C3%B6%C3%9Fe%20%E2%82%AC%20%C3%84%C3%96%C3%9C";
    // Unlike the apostrophe, this accent is escaped in no context except the URL.
    QTest::newRow("the acute accent of the visible quote rule stays")
        << QString::fromUtf16(u"Bob´s") << QString::fromUtf16(u"Bob´s") << QString::fromUtf16(u"Bob´s")
        << QString::fromUtf16(u"Bob´s") << "Bob%C2%B4s";
}

void TestHtmlEscape::contexts()
{
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, attribute);
    QFETCH(QString, js);
    QFETCH(QString, url);
    QCOMPARE(EscapeHtmlText(input), text);
    QCOMPARE(EscapeHtmlAttribute(input), attribute);
    QCOMPARE(EscapeJsString(input), js);
    QCOMPARE(EscapeUrl(input), url);
}

void TestHtmlEscape::fragmentForAttribute_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    // Unlike EscapeHtmlAttribute, the fragment escaper keeps existing entities, yet it still
    // escapes quotes and angle brackets.
    QTest::newRow("entities of a design text stay") << "Zur&uuml;ck &amp; weiter"
                                                    << "Zur&uuml;ck &amp; weiter";
    QTest::newRow("a quote cannot end the attribute") << "x\" onmouseover=\"y"
                                                      << "x&quot; onmouseover=&quot;y";
    QTest::newRow("a tag cannot open") << "<b>Zur&uuml;ck</b>"
                                       << "&lt;b&gt;Zur&uuml;ck&lt;/b&gt;";
}

void TestHtmlEscape::fragmentForAttribute()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(EscapeHtmlFragmentForAttribute(html), expected);
}

void TestHtmlEscape::isHttpUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("an http address") << "http://shop.example.de/cgi/order.php" << true;
    QTest::newRow("an https address with port and query") << "HTTPS://shop.example.de:8443/a?b=c" << true;
    // The text is trimmed before the check.
    QTest::newRow("surrounding blanks are ignored") << "  https://example.de/  " << true;
    QTest::newRow("a script address") << "javascript:alert(1)" << false;
    QTest::newRow("a data address") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("a mail address") << "mailto:info@example.de" << false;
    QTest::newRow("a relative path") << "order.php" << false;
    // A scheme with an empty host is refused.
    QTest::newRow("a scheme without host") << "http:///order.php" << false;
    // A backslash or a quote makes the whole address invalid rather than being escaped.
    QTest::newRow("a backslash") << "http://example.de\\order.php" << false;
    QTest::newRow("a quote inside") << "http://example.de/\"onmouseover=x" << false;
    QTest::newRow("an empty text") << "" << false;
}

void TestHtmlEscape::isHttpUrl()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(IsHttpUrl(address), accepted);
}

void TestHtmlEscape::shopAddresses_data()
{
    QTest::addColumn<QString>("shopUrl");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("address");
    // ShopAddressOf inserts a slash only when the shop address lacks one at the end.
    QTest::newRow("a domain without a slash") << "https://laden.example"
                                              << "a5.html"
                                              << "https://laden.example/a5.html";
    QTest::newRow("a folder of the web space with a slash") << "http://laden.example/shop/"
                                                            << "s5.html"
                                                            << "http://laden.example/shop/s5.html";
    QTest::newRow("a folder of the web space without a slash") << "http://laden.example/shop"
                                                               << "s5.html"
                                                               << "http://laden.example/shop/s5.html";
    // The file part is percent-encoded, with the umlaut encoded as UTF-8 bytes.
    QTest::newRow("a picture name with a blank and an umlaut")
        << "https://laden.example"
        << "images/grüner tee.jpg"
        << "https://laden.example/images/gr%C3%BCner%20tee.jpg";
    // The # is kept, so the anchor still points at the product on its category page.
    QTest::newRow("a product's anchor on its category page") << "https://laden.example"
                                                             << "s5_2.html#i7"
                                                             << "https://laden.example/s5_2.html#i7";
    // Blanks around the shop address are trimmed before the file name is joined.
    QTest::newRow("the order script below a shop address typed with blanks")
        << " https://laden.example/shop/ "
        << "php/bestellung.php"
        << "https://laden.example/shop/php/bestellung.php";
    // When the shop address is not an http(s) address, the file name is returned unchanged as a
    // relative link.
    QTest::newRow("no web address keeps the file") << ""
                                                   << "a5.html"
                                                   << "a5.html";
    QTest::newRow("an address that is no web address keeps the file") << "www.laden.example"
                                                                      << "a5.html"
                                                                      << "a5.html";
}
void TestHtmlEscape::shopAddresses()
{
    QFETCH(QString, shopUrl);
    QFETCH(QString, file);
    QFETCH(QString, address);
    QCOMPARE(ShopAddressOf(shopUrl, file), address);
}

QTEST_APPLESS_MAIN(TestHtmlEscape)
#include "tst_htmlescape.moc"
