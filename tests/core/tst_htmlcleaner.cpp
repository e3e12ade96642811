/*
 * Tests CleanShopHtml together with the address checks IsSafeLinkAddress and IsSafePictureAddress.
 * The kept rows show that output is re-serialised as a parser would see it: attributes quoted,
 * tbody inserted, a bare & or < escaped, unclosed tags closed, and unknown tags dropped while
 * their text stays. The removed rows cover scripts, event handlers, unsafe addresses, embedded
 * content, forms, style sheets, ids and parser tricks around comments and titles. A last test
 * nests 20000 divs to check that depth neither breaks cleaning nor lets a script through.
 */
#include "core/htmlcleaner.h"

#include <QTest>

using namespace velmora;

class TestHtmlCleaner : public QObject
{
    Q_OBJECT

private slots:
    void kept_data();
    void kept();
    void removed_data();
    void removed();
    void addresses_data();
    void addresses();
    void deepNestingStaysBounded();
};

void TestHtmlCleaner::kept_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("headings and paragraphs as the legal pages have them")
        << "<h2>1. Verantwortlicher</h2> <p>[Name, Anschrift]</p>"
        << "<h2>1. Verantwortlicher</h2> <p>[Name, Anschrift]</p>";
    QTest::newRow("formatting with umlauts and a no-break space")
        << "<b>Grüner</b> <i>Tee</i>&nbsp;<u>lose</u><br>500&nbsp;g"
        << "<b>Grüner</b> <i>Tee</i>&nbsp;<u>lose</u><br>500&nbsp;g";
    QTest::newRow("a list") << "<ul><li>eins</li><li>zwei</li></ul>"
                            << "<ul><li>eins</li><li>zwei</li></ul>";
    // The tbody in the expected output is the one an HTML parser inserts between table and tr.
    QTest::newRow("a table with presentation attributes")
        << "<table border=1 cellpadding=2 width=\"100%\"><tr><td align=right bgcolor=#ffeecc>5 "
           "€</td></tr></table>"
        << "<table border=\"1\" cellpadding=\"2\" width=\"100%\"><tbody><tr><td align=\"right\" "
           "bgcolor=\"#ffeecc\">5 €</td></tr></tbody></table>";
    QTest::newRow("a link to a page of the export in a new window")
        << "<a href=\"s12.html\" target=\"_blank\">Mehr</a>"
        << "<a href=\"s12.html\" target=\"_blank\">Mehr</a>";
    QTest::newRow("a web, mail and phone link")
        << "<a href=\"https://example.org/?a=1&amp;b=2\">w</a><a href=\"mailto:info@example.org\">m</a>"
           "<a href=\"tel:+49551123\">t</a>"
        << "<a href=\"https://example.org/?a=1&amp;b=2\">w</a><a href=\"mailto:info@example.org\">m</a>"
           "<a href=\"tel:+49551123\">t</a>";
    QTest::newRow("a picture of the export with its size")
        << "<img src=\"images/tee.jpg\" width=120 height=80 alt=\"Tee\" hspace=4>"
        << "<img src=\"images/tee.jpg\" width=\"120\" height=\"80\" alt=\"Tee\" hspace=\"4\">";
    QTest::newRow("a harmless inline style and a class")
        << "<span style=\"color:#c00; font-weight:bold\" class=\"hinweis\">Neu</span>"
        << "<span style=\"color:#c00; font-weight:bold\" class=\"hinweis\">Neu</span>";
    // Text in braces passes unchanged, so the page can still replace it later.
    QTest::newRow("a placeholder of the page") << "<p>Text</p> {WIDERRUF_FORMULAR}"
                                               << "<p>Text</p> {WIDERRUF_FORMULAR}";
    QTest::newRow("a bare ampersand and a less-than sign in text") << "Tee & Kaffee <b>a < b</b>"
                                                                   << "Tee &amp; Kaffee <b>a &lt; b</b>";
    QTest::newRow("an unclosed tag is closed") << "<b>fett"
                                               << "<b>fett</b>";
    // Both tags vanish but their text stays, joined with no separator: "Absatzx".
    QTest::newRow("an unknown tag keeps its text") << "<o:p>Absatz</o:p><blink>x</blink>"
                                                   << "Absatzx";
}

void TestHtmlCleaner::kept()
{
    QFETCH(QString, html);
    QFETCH(QString, cleaned);
    QCOMPARE(CleanShopHtml(html), cleaned);
}

void TestHtmlCleaner::removed_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("a script with its content") << "a<script>fetch('//x')</script>b"
                                               << "ab";
    // Mixed case and a slash used as the attribute separator must still be recognised as a script.
    QTest::newRow("a script tag in odd case and with a slash") << "<ScRiPt/src=//x>alert(1)</sCrIpT>b"
                                                               << "b";
    QTest::newRow("an event handler on a picture") << "<img src=x onerror=\"fetch('//x')\">"
                                                   << "<img src=\"x\">";
    QTest::newRow("an event handler on any tag") << "<b onmouseover=alert(1)>b</b>"
                                                 << "<b>b</b>";
    QTest::newRow("a script address") << "<a href=\"javascript:alert(1)\">x</a>"
                                      << "<a>x</a>";
    // Entities, the tab and the leading blank must not hide the scheme; only the href goes, and
    // the link text stays inside a bare a.
    QTest::newRow("a script address behind entities, tabs and blanks")
        << "<a href=\" &#106;ava&#x09;script&colon;alert(1)\">x</a>"
        << "<a>x</a>";
    QTest::newRow("a data address") << "<a href=\"data:text/html,<script>x</script>\">x</a>"
                                    << "<a>x</a>";
    QTest::newRow("a picture from a data address") << "<img src=\"data:image/svg+xml,x\">"
                                                   << "<img>";
    // Frame and object lose their content as well; embed has no content, so the "e" after it
    // survives.
    QTest::newRow("a frame, an object and an embed")
        << "<iframe src=\"//x\">f</iframe><object data=x>o</object><embed src=x>e"
        << "e";
    // The input and the button are removed along with the button's text, leaving only the form's
    // own text "Name ".
    QTest::newRow("a form keeps its text, not its fields")
        << "<form action=\"//x\">Name <input name=n><button>Los</button></form>"
        << "Name ";
    QTest::newRow("a style sheet") << "<style>body{background:url(//x)}</style>t"
                                   << "t";
    // The harmless style in the kept rows survives, so style attributes are judged by their
    // content, not dropped as a whole.
    QTest::newRow("a style that loads a picture") << "<div style=\"background:url(//x/a.gif)\">d</div>"
                                                  << "<div>d</div>";
    // The row expects removal even though the escape means no literal url( appears in the
    // attribute.
    QTest::newRow("a style hidden behind a CSS escape") << "<div style=\"background:u\\72l(//x)\">d</div>"
                                                        << "<div>d</div>";
    QTest::newRow("a link element and a meta refresh")
        << "<link rel=stylesheet href=//x><meta http-equiv=refresh content=\"0;url=//x\">t"
        << "t";
    QTest::newRow("markup inside SVG") << "<svg><script>alert(1)</script><a href=x>s</a></svg>t"
                                       << "t";
    // A parser ends the comment at "--!>", so the script after it is real and removed, and the
    // later "-->" becomes escaped text.
    QTest::newRow("a comment ends where a browser ends it") << "<!-- --!><script>x</script> -->t"
                                                            << " --&gt;t";
    // The title closes at once, so the img is a real element: it keeps src and loses its handler,
    // and the stray </title> is dropped.
    QTest::newRow("a title that hides a closing tag") << "<title></title><img src=x onerror=alert(1)></title>"
                                                      << "<img src=\"x\">";
    // The base element is removed, so relative links like s1.html keep resolving against the page
    // itself.
    QTest::newRow("a base address") << "<base href=\"//x/\"><a href=\"s1.html\">a</a>"
                                    << "<a href=\"s1.html\">a</a>";
    // The id is removed even on a plain div, while the class in the kept rows survives.
    QTest::newRow("an id that could hide a global of the shop's scripts") << "<div id=menu>m</div>"
                                                                          << "<div>m</div>";
}

void TestHtmlCleaner::removed()
{
    QFETCH(QString, html);
    QFETCH(QString, cleaned);
    QCOMPARE(CleanShopHtml(html), cleaned);
}

void TestHtmlCleaner::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("picture");

    // The two flags differ only for mail and phone addresses, which links may use but pictures may
    // not.
    QTest::newRow("a page of the export") << "l_12.html" << true << true;
    // A colon after the path is not taken as a scheme.
    QTest::newRow("a page with a query holding a colon") << "s1.html?a=b:c" << true << true;
    QTest::newRow("a web address") << "https://example.org/a" << true << true;
    QTest::newRow("a web address in capitals") << "HTTP://EXAMPLE.ORG" << true << true;
    QTest::newRow("a mail address") << "mailto:a@example.org" << true << false;
    QTest::newRow("a phone number") << "tel:+49551" << true << false;
    QTest::newRow("a script address") << "javascript:alert(1)" << false << false;
    QTest::newRow("a script address with a leading blank and a tab")
        << " java\tscript:alert(1)" << false << false;
    QTest::newRow("a data address") << "data:text/html,x" << false << false;
    QTest::newRow("a file address") << "file:///etc/passwd" << false << false;
    // An address starting with two slashes reaches another host, so it is refused for links and
    // pictures alike.
    QTest::newRow("an address of another host without scheme") << "//example.org/x" << false << false;
    // The C++ literal holds two backslashes, which browsers read as slashes in web addresses.
    QTest::newRow("the same with backslashes") << "\\\\example.org/x" << false << false;
}

void TestHtmlCleaner::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, link);
    QFETCH(bool, picture);
    QCOMPARE(IsSafeLinkAddress(address), link);
    QCOMPARE(IsSafePictureAddress(address), picture);
}

void TestHtmlCleaner::deepNestingStaysBounded()
{
    // Deeper than any stack frame per level would survive on a worker thread.
    const QString html = QStringLiteral("<div>").repeated(20000) + QStringLiteral("x<script>y</script>");
    // Even at this depth the text must come through and the script must not.
    const QString cleaned = CleanShopHtml(html);
    QVERIFY(cleaned.contains(QLatin1String("x")));
    QVERIFY(!cleaned.contains(QLatin1String("script")));
}

QTEST_GUILESS_MAIN(TestHtmlCleaner)
#include "tst_htmlcleaner.moc"
