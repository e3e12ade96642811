/*
 * Tests the design expansion that fills {NAME} placeholders in page, script and stylesheet text,
 * along with its helpers for form targets, context escaping, cart and advert blocks, line
 * compaction, CSS rule writers and picture placement. File-local helpers wrap one expansion in a
 * fresh ExpansionRun, list the {NAME} tokens left in a text and compute colour contrast. Each test
 * starts from a session whose values init() resets to defaults and from an empty m_run, so values
 * or facts set by one test never reach the next. Data-driven tests pair a _data slot that adds
 * rows with a slot of the same name that fetches them.
 */
#include "designtestshop.h"

#include "core/files.h"
#include "core/textfields.h"
#include "design/designexpansion.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/placeholdertext.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace velmora;
using velmora::test::DesignTestShop;

namespace {

/// The text expanded as a run with those facts expands it.
QString Page(const ShopSession& session, const QString& text, const ExpansionFacts& facts = {})
{
    // A new run on every call means facts from one expansion never carry into another; the text is
    // copied first because ExpandPagePlaceholders edits the string it is given.
    ExpansionRun run;
    run.facts = facts;
    QString page = text;
    ExpandPagePlaceholders(session, run, page);
    return page;
}

// Lists each distinct {NAME} token left in the text, in first-seen order. Names may hold only
// ASCII letters, digits and underscores, so a fragment such as "{A" or "{a b}" is not counted. An
// empty result means nothing was left unfilled.
QStringList PlaceholdersIn(const QString& text)
{
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression token(QStringLiteral("\\{[A-Za-z0-9_]+\\}"));
    QStringList found;
    for (const auto& match : token.globalMatch(text))
        found << match.captured();
    found.removeDuplicates();
    return found;
}

/// The contrast ratio of two "#RRGGBB" colours as the accessibility guidelines define it (1 to 21).
double ContrastRatio(const QString& first, const QString& second)
{
    // Relative luminance: each two-digit channel after the leading '#' is scaled to 0..1,
    // linearised, then weighted. For "#FFFFFF" every c is 1, so the sum is 0.2126+0.7152+0.0722 =
    // 1; for "#000000" it is 0.
    const auto luminance = [](const QString& colour) {
        double sum = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            // mid(1 + 2*i, 2) takes RR, GG and BB in turn; a pair that is not hex makes toInt
            // return 0, which is read as black for that channel.
            const double c = colour.mid(1 + 2 * i, 2).toInt(nullptr, 16) / 255.0;
            sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double a = luminance(first);
    const double b = luminance(second);
    // Adding 0.05 to both sides keeps the ratio finite when one colour is black. White on black
    // gives 1.05/0.05 = 21, and two equal colours give 1, so the order of the arguments does not
    // matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

// The test slots share one session and one run, and init() resets both before each slot and each
// data row.
class TestDesignExpansion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row. Tests that set design
    // values or run facts depend on this reset to start from defaults.
    void init()
    {
        m_session.values().resetToDefaults();
        m_run = ExpansionRun();
    }

    // Checks PlaceholderText, which edits the string it was built on, against ReplaceText and
    // RemoveBlock applied to a separate copy. After every single step both strings must be equal,
    // so a difference is caught at the step that caused it.
    void indexedReplacementMatchesPlainSequentialReplacement()
    {
        // Random texts and rule lists, including values that bring placeholders or half of one, and deletions
        // that join "{A" and "B}" into a new placeholder that a later rule must still find.
        const QStringList pieces{QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{AB}"),
                                 QStringLiteral("{A"),  QStringLiteral("B}"),  QStringLiteral("A"),
                                 QStringLiteral("{"),   QStringLiteral("}"),   QStringLiteral("x"),
                                 QStringLiteral("\n"),  QStringLiteral("{C}"), QString()};
        const QStringList names{QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{AB}"),
                                QStringLiteral("{C}")};
        // A fixed seed makes all 3000 rounds produce the same cases each time, so a failure
        // repeats and can be traced.
        QRandomGenerator random(20240611);
        auto piecesText = [&](int count) {
            QString text;
            for (int i = 0; i < count; ++i)
                text += pieces.at(random.bounded(int(pieces.size())));
            return text;
        };
        for (int round = 0; round < 3000; ++round) {
            // Starts each round with 1 to 13 pieces; the upper bound of bounded is exclusive.
            QString plain = piecesText(random.bounded(1, 14));
            QString indexed = plain;
            PlaceholderText text(indexed);
            // The starting text is kept so that a failure message shows what the text was before
            // the steps as well as the plain result.
            const QString start = plain;
            for (int step = 0; step < 6; ++step) {
                const QString name = names.at(random.bounded(int(names.size())));
                // A value of 0 to 2 pieces, so it may be empty (the replacement then deletes) or
                // may itself hold placeholders and loose braces.
                const QString value = piecesText(random.bounded(0, 3));
                // Chooses between replacing every occurrence and only the first one.
                const bool all = random.bounded(2) == 1;
                // On about one step in five, the text from the chosen name to {B} is removed as a
                // block instead of being replaced.
                if (random.bounded(5) == 0) {
                    RemoveBlock(plain, name, QStringLiteral("{B}"));
                    text.removeBlock(Placeholder(name), Placeholder(QStringLiteral("{B}")));
                } else {
                    ReplaceText(plain, name, value, all, false);
                    text.replace(Placeholder(name), value, all);
                }
                // Compares after every step, not only at the end of the round.
                QVERIFY2(indexed == plain, qPrintable(start + QStringLiteral(" -> ") + plain));
            }
        }
    }

    // Each row sets one design value by its key, expands the text with default facts and expects
    // the exact result; an empty key sets nothing, so that row checks a default. The rows fix
    // which placeholders are filled only at their first place, how colours and styles turn into
    // attributes, which empty values delete their placeholder, and in what order text placeholders
    // are filled.
    void pageExpansion_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a send button text used twice is filled at the first place only")
            << "TextButtonSend"
            << "Senden"
            << "{TEXT_BUTTON_SEND} {TEXT_BUTTON_SEND}"
            << "Senden {TEXT_BUTTON_SEND}";
        // No value is set, so the stylesheet reference takes its default path, and the second
        // reference stays unfilled.
        QTest::newRow("only the first stylesheet reference is filled") << ""
                                                                       << ""
                                                                       << "{STYLE_SHOP}|{STYLE_SHOP}"
                                                                       << "css/css_sstyle.css|{STYLE_SHOP}";
        QTest::newRow("a colour without hash gets one in the background colour")
            << "ColorMainBack"
            << "A1B2C3"
            << "<body{COLOR_MAIN_BACK}>"
            << "<body style=\"background-color:#A1B2C3\">";
        // A hash anywhere in the value, even at its end, stops the '#' from being added, so "red#"
        // is used unchanged.
        QTest::newRow("a colour holding a hash anywhere is taken as it is")
            << "ColorMainBack"
            << "red#"
            << "<body{COLOR_MAIN_BACK}>"
            << "<body style=\"background-color:red#\">";
        QTest::newRow("an empty price border removes its placeholder") << "BorderPreis"
                                                                       << ""
                                                                       << "a{BORDER_PREIS}b"
                                                                       << "ab";
        QTest::newRow("the default price border is a rule of table 2") << ""
                                                                       << ""
                                                                       << "{BORDER_PREIS}"
                                                                       << "#tab2{border:solid 1px #3D3D3D}";
        QTest::newRow("a free box border names the free table") << "BorderProdukt_Free"
                                                                << "dotted 2px #000000"
                                                                << "{BORDER_PRODUKT_FREE}"
                                                                << "#tab1_free{border:dotted 2px #000000}";
        // The values 0 and 2 both only delete the markers, while a value that is not a number
        // counts as 1, and that wraps the block in a div.
        QTest::newRow("a cart break of 0 deletes both markers")
            << "BreakBasketTo"
            << "0"
            << "{BREAK_BASKETTO_START}x{BREAK_BASKETTO_ENDE}"
            << "x";
        QTest::newRow("a cart break of 2 deletes both markers")
            << "BreakBasketTo"
            << "2"
            << "{BREAK_BASKETTO_START}x{BREAK_BASKETTO_ENDE}"
            << "x";
        QTest::newRow("a cart break that is no number counts as 1")
            << "BreakBasketTo"
            << "ja"
            << "{BREAK_BASKETTO_START}x{BREAK_BASKETTO_ENDE}"
            << "<div>x</div>";
        // With a tree indent of 0, the page picture placeholder becomes empty, but the img tag
        // around it stays.
        QTest::newRow("a tree indent of 0 removes the page picture") << "TreeIdent"
                                                                     << "0"
                                                                     << "<img src=\"{G_PAGE}\">"
                                                                     << "<img src=\"\">";
        QTest::newRow("an empty required-field picture removes its marker") << "gKreuz"
                                                                            << ""
                                                                            << "Name{G_KREUZ}"
                                                                            << "Name";
        QTest::newRow("an empty background style gives no attribute") << "StyleHGProdukt"
                                                                      << ""
                                                                      << "<td{STYLE_HG_PRODUKT}>"
                                                                      << "<td>";
        QTest::newRow("a background style becomes a style attribute")
            << "StyleBodyMain"
            << "background-repeat:repeat-x;"
            << "<body{STYLEBODY_MAIN}>"
            << "<body style=\"background-repeat:repeat-x;\">";
        // TextButtonKill is filled before TextWarenkorb. A value of {TEXT_WARENKORB} is therefore
        // filled in turn with its default "Warenkorb", while the next row shows that the reverse
        // order leaves the inserted placeholder as it is.
        QTest::newRow("a text placeholder inserted early is filled by a later step") << "TextButtonKill"
                                                                                     << "{TEXT_WARENKORB}"
                                                                                     << "{TEXT_BUTTON_KILL}"
                                                                                     << "Warenkorb";
        QTest::newRow("a text placeholder inserted late is not filled by an earlier step")
            << "TextWarenkorb"
            << "{TEXT_BUTTON_KILL}"
            << "{TEXT_WARENKORB}"
            << "{TEXT_BUTTON_KILL}";
        // The search goes on after the inserted value, so the placeholder inside the value is left
        // as written and is not filled again.
        QTest::newRow("a value is never searched again by its own replacement") << "TextButtonKill"
                                                                                << "x{TEXT_BUTTON_KILL}"
                                                                                << "{TEXT_BUTTON_KILL}"
                                                                                << "x{TEXT_BUTTON_KILL}";
        // The CR LF pair becomes a single <br>.
        QTest::newRow("a multi-line confirmation text gets line breaks") << "TextHeadWkOk"
                                                                         << "eins\r\nzwei"
                                                                         << "{TEXT_HEAD_WK_OK}"
                                                                         << "eins<br>zwei";
        QTest::newRow("the close link")
            << ""
            << ""
            << "{SCHLIESSEN}"
            << "<a class=more href=\"javascript:self.close()\" target=\"_self\">Schlie&szlig;en</a>";
        // A placeholder written inside the confirmation text is filled with its default link text.
        QTest::newRow("the confirmation text names the cart page link text") << "TextWkOk"
                                                                             << "<b>{LINKTEXT_WARENKORB}</b>"
                                                                             << "{TEXT_WK_OK}"
                                                                             << "<b>Warenkorb</b>";
    }

    // Page runs with default ExpansionFacts, so these rows depend only on design values.
    void pageExpansion()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        if (!key.isEmpty())
            m_session.values().set(key, value);
        QCOMPARE(Page(m_session, text), expected);
    }

    // A published run builds each form address from shopUrl plus a fixed page name. A preview run
    // leaves MAIL_IO and BESTELLUNG_ACTION empty and gives the order-failure page as a bare file
    // name, while the recipient is kept in both kinds of run.
    void formTargetsFollowTheRunKind()
    {
        ExpansionFacts& facts = m_run.facts;
        facts.shopUrl = QStringLiteral("https://laden.example/");
        facts.orderAction = QStringLiteral("https://laden.example/cgi/order");
        facts.orderRecipient = QStringLiteral("bestellung@laden.example");
        const QString form = QStringLiteral("{MAIL_IO}|{BESTELLUNG_NIO}|{BESTELLUNG_ACTION}|{BESTELLUNG_TO}");
        QCOMPARE(Page(m_session, form, facts),
                 QStringLiteral("https://laden.example/kontakt_io.html|https://laden.example/"
                                "bestellung_nio.html|https://laden.example/cgi/order|"
                                "bestellung@laden.example"));
        facts.preview = true;
        QCOMPARE(Page(m_session, form, facts),
                 QStringLiteral("||bestellung_nio.html|bestellung@laden.example"));

        // An address typed with a quote or a blank cannot end the attribute it is written into.
        facts.preview = false;
        // Percent-encoding turns the blank, the double quote, the angle brackets and the single
        // quotes into %20, %22, %3E, %3C and %27. As a result, the value cannot close either a
        // double-quoted or a single-quoted attribute.
        facts.shopUrl = QStringLiteral("https://laden.example/a b\"><script>");
        facts.orderAction = QStringLiteral("https://laden.example/order?x='1'");
        QCOMPARE(
            Page(m_session, QStringLiteral("<form action=\"{BESTELLUNG_ACTION}\"><input value='{MAIL_NIO}'>"),
                 facts),
            QStringLiteral("<form action=\"https://laden.example/order?x=%271%27\">"
                           "<input value='https://laden.example/a%20b%22%3E%3Cscript%3E/kontakt_nio.html'>"));
    }

    // The script column selects PageContext::Script instead of Html. The same facts are expanded
    // in both contexts: HTML gets entities, and script strings get backslash escapes.
    void shopTextsAreEscapedForTheirPlace_data()
    {
        QTest::addColumn<bool>("script");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a shop name with quotes in a page title and attribute")
            << false << "<title>{SHOP_NAME}</title><input value=\"{SHOP_NAME}\">"
            << "<title>Tom&#39;s &quot;Tee&quot; &amp; Co</title><input value=\"Tom&#39;s &quot;Tee&quot; "
               "&amp; Co\">";
        // In a script string both kinds of quote get a backslash, and '&' is left as it is.
        QTest::newRow("a shop name in a script string") << true << "var n='{SHOP_NAME}';"
                                                        << "var n='Tom\\'s \\\"Tee\\\" & Co';";
        QTest::newRow("an order subject with a closing script tag in a page")
            << false << "<input name=subject value=\"{BESTELLUNG_SUBJECT}\">"
            << "<input name=subject value=\"Bestellung &lt;/script&gt;&lt;b&gt;\">";
        // Each '<' becomes \x3C, so "</script>" in the subject cannot end the script block; '>' is
        // left as it is.
        QTest::newRow("an order subject with a closing script tag in a script")
            << true << "s=\"{BESTELLUNG_SUBJECT}\";"
            << "s=\"Bestellung \\x3C/script>\\x3Cb>\";";
        // The CR and LF become the escapes \r and \n, so the value stays on one line inside the
        // script string.
        QTest::newRow("an order recipient with a line break in a script") << true << "to='{BESTELLUNG_TO}';"
                                                                          << "to='a@b.de\\r\\nBcc: c@d.de';";
        // SHOP_TITEL is filled from shopTitle, not from shopDisplayName.
        QTest::newRow("the shop's own name, not the browser title, in a sentence")
            << false << "<p>bei {SHOP_TITEL} kaufen</p>"
            << "<p>bei Tom&#39;s Teeladen kaufen</p>";
        // Entities already in the back text, such as &uuml;, are kept as they are, while its bare
        // quotes become &quot;.
        QTest::newRow("the back text keeps its entities in an attribute")
            << false << "alt=\"{TEXT_ZURUECK}\""
            << "alt=\"Zur&uuml;ck &quot;x&quot;\"";
    }

    void shopTextsAreEscapedForTheirPlace()
    {
        QFETCH(bool, script);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ExpansionFacts& facts = m_run.facts;
        facts.shopDisplayName = QStringLiteral("Tom's \"Tee\" & Co");
        facts.shopTitle = QStringLiteral("Tom's Teeladen");
        facts.orderSubject = QStringLiteral("Bestellung </script><b>");
        facts.orderRecipient = QStringLiteral("a@b.de\r\nBcc: c@d.de");
        // Set inside the slot because init resets the values before each data row.
        m_session.values().set(QStringLiteral("Zurueck"), QStringLiteral("Zur&uuml;ck \"x\""));
        QString page = text;
        ExpandPagePlaceholders(m_session, m_run, page, script ? PageContext::Script : PageContext::Html);
        QCOMPARE(page, expected);
    }

    // The same source is expanded into two targets, and the target name alone decides the context:
    // the js_x.js output gets a backslash escape, and the x.html output gets &#39;.
    void aScriptTemplateFileIsExpandedAsScript()
    {
        m_run.facts.shopDisplayName = QStringLiteral("Tom's");
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("t.txt"));
        WriteTextFile(source, QStringLiteral("n='{SHOP_NAME}';"));
        QVERIFY(ExpandTemplateFile(m_session, m_run, source, dir.filePath(QStringLiteral("js_x.js"))));
        QVERIFY(ExpandTemplateFile(m_session, m_run, source, dir.filePath(QStringLiteral("x.html"))));
        QCOMPARE(ReadTextFile(dir.filePath(QStringLiteral("js_x.js"))), QStringLiteral("n='Tom\\'s';"));
        QCOMPARE(ReadTextFile(dir.filePath(QStringLiteral("x.html"))), QStringLiteral("n='Tom&#39;s';"));
    }

    // With the default cart text, only the head markers are removed and the block between them
    // stays. WIDTH_CART is filled at every place with its default of 150.
    void cartBoxHeadBlock()
    {
        QString withText =
            QStringLiteral("{CART_HEAD_START}<b>{TEXT_CART}</b>{CART_HEAD_ENDE}{WIDTH_CART}|{WIDTH_CART}");
        ExpandCartBox(m_session, withText);
        QCOMPARE(withText, QStringLiteral("<b>Warenkorb</b>150|150"));
        // A cart text made of blanks only counts as empty, so the block is removed together with
        // both markers, and "a" and "b" are joined.
        m_session.values().set(QStringLiteral("TextCart"), QStringLiteral("  "));
        QString empty = QStringLiteral("a{CART_HEAD_START}<b>{TEXT_CART}</b>{CART_HEAD_ENDE}b");
        ExpandCartBox(m_session, empty);
        QCOMPARE(empty, QStringLiteral("ab"));
    }

    // Only the first FONTSIZE_WERBUNG is filled, with 10px by default, while POS_WERBUNG_RIGHT
    // gets 3.
    void advertLineFillsTheFirstPlaceOnly()
    {
        QString text = QStringLiteral("{FONTSIZE_WERBUNG} {FONTSIZE_WERBUNG} {POS_WERBUNG_RIGHT}");
        ExpandAdvertLine(m_session, text);
        QCOMPARE(text, QStringLiteral("10px {FONTSIZE_WERBUNG} 3"));
    }

    // Rows fix how CompactLines trims lines, drops blank lines and comment lines, and normalises
    // line ends.
    void compactLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Slashes followed by a blank start a dropped line, but a trimmed "// -->" is kept because
        // it closes a script comment.
        QTest::newRow("a comment line with a blank after the slashes is dropped") << "a\n// note\nb"
                                                                                  << "a\nb";
        QTest::newRow("the end of a script comment stays") << "a\n  // -->\nb"
                                                           << "a\n// -->\nb";
        QTest::newRow("slashes directly followed by text stay") << "//x\n"
                                                                << "//x";
        // A line that starts with three slashes is dropped even with no blank after them.
        QTest::newRow("three slashes are always dropped") << "///x\na"
                                                          << "a";
        QTest::newRow("indentation and blank lines go") << "\t a \n\n   \n b\t"
                                                        << "a\nb";
        // Any final line break is removed after CR LF and lone CR have become LF.
        QTest::newRow("CR LF and lone CR become LF without a final break") << "a\r\nb\rc\r\n"
                                                                           << "a\nb\nc";
    }

    void compactLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        CompactLines(text);
        QCOMPARE(text, expected);
    }

    // Rules whose selector names einblenden are removed whole, even when the selector also lists
    // another class such as .x. In the CR LF case the three line ends shrink to two; in the LF
    // case the removed rule takes its line end with it.
    void fadeInRulesAreRemoved()
    {
        QString css = QStringLiteral(
            "a{}\r\n.einblenden, .x{color:{FONTCOLOR_SUBINFO_FREE};}\r\n#einblenden{top:0;}\r\nb{}");
        RemoveEinblendenRules(css);
        QCOMPARE(css, QStringLiteral("a{}\r\n\r\nb{}"));
        QString lf = QStringLiteral("#einblenden{top:0;}\nb{}");
        RemoveEinblendenRules(lf);
        QCOMPARE(lf, QStringLiteral("b{}"));
    }

    void attributeBuilders()
    {
        // A blank colour gives no attribute; otherwise the value is trimmed and gets a '#' prefix.
        QCOMPARE(BgColorAttribute(QStringLiteral("  ")), QString());
        QCOMPARE(BgColorAttribute(QStringLiteral(" FF0000 ")),
                 QStringLiteral(" style=\"background-color:#FF0000\""));
        // colour, background and style placeholders side by side become one attribute a browser reads whole
        QCOMPARE(
            MergeStyleAttributes(QStringLiteral(
                "<div style=\"background-color:#3D3D3D\" style=\"background-image:url('a.gif')\" "
                "style=\"border:1px\">x</div><p style=\"a:b\">y</p>")),
            QStringLiteral("<div style=\"background-color:#3D3D3D;background-image:url('a.gif');border:1px\">"
                           "x</div><p style=\"a:b\">y</p>"));
        // Adjacent style attributes are joined with ';' unless the earlier value already ends with
        // one. Empty ones are dropped and values are trimmed, and an element with a single style
        // is left unchanged.
        QCOMPARE(MergeStyleAttributes(
                     QStringLiteral("<a style=\"x\" style=\"y;\"></a><b style=\"\"  style=\" z \">")),
                 QStringLiteral("<a style=\"x;y;\"></a><b style=\"z\">"));
        // Unlike BgColorAttribute, StyleAttribute keeps the value's blanks.
        QCOMPARE(StyleAttribute(QStringLiteral(" a:b; ")), QStringLiteral(" style=\" a:b; \""));
        // An empty border gives no rule at all. The number picks the table id, and true adds the
        // _free suffix.
        QCOMPARE(TabBorderRule(QString(), 1, false), QString());
        QCOMPARE(TabBorderRule(QStringLiteral("solid 1px #000000"), 1, true),
                 QStringLiteral("#tab1_free{border:solid 1px #000000}"));
        // Eleven steps from 0 to 10 times the value: "8" gives 0,8,...,80. A value that is not a
        // number counts as 0.
        QCOMPARE(IndentList(QStringLiteral("8")), QStringLiteral("0,8,16,24,32,40,48,56,64,72,80"));
        QCOMPARE(IndentList(QStringLiteral("acht")), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0"));
    }

    // The format holds fields separated by CR. Fields left open take the TreeFirst element's
    // design values, such as the 14px size and the colour #FFFFE2, and family index 3 becomes
    // arial,helvetica,sans-serif. The hover rule is written with tree placeholders that a later
    // expansion fills.
    void treeClassRuleFillsGapsFromTheElement()
    {
        // Class, no decoration, bold, size from the design, family index 3, normal, no colour.
        const QString format = QStringLiteral("k12\r0\r1\r0\r3\r0\r");
        QString out;
        WriteTreeClassRule(m_session.values(), false, format, QStringLiteral("TreeFirst"), out);
        QCOMPARE(out, QStringLiteral(".k12, .k12:link, .k12:active, .k12:visited{\r\n"
                                     "\tfont-weight:bold;\r\n"
                                     "\tfont-size:14px;\r\n"
                                     "\tfont-family:arial,helvetica,sans-serif;\r\n"
                                     "\tcolor:#FFFFE2;\r\n"
                                     "}\r\n"
                                     ".k12:hover{\r\n"
                                     "\tcolor:{FONTCOLOROVER_TREE};\r\n"
                                     "\tbackground-color:{FONTBACKGROUNDCOLOROVER_TREE};\r\n"
                                     "\ttext-decoration:{FONTUNDERLINEOVER_TREE};\r\n"
                                     "}\r\n"));
    }

    // The fields after the class name are empty, so each property comes from the menu defaults,
    // apart from the colour, which reads FontColorOverMenu set just before. The class name is the
    // first field followed by the element suffix.
    void menuClassRule()
    {
        m_session.values().set(QStringLiteral("FontColorOverMenu"), QStringLiteral("#FF0000"));
        QString out;
        WriteMenuClassRule(m_session.values(), true, QStringLiteral("menu\r\r\r\r\r\r"),
                           QStringLiteral("TopOver"), out);
        QCOMPARE(out, QStringLiteral(".menuTopOver{\r\n"
                                     "\ttext-decoration:underline;\r\n"
                                     "\tfont-weight:normal;\r\n"
                                     "\tfont-size:12px;\r\n"
                                     "\tfont-family:verdana,arial,helvetica,sans-serif;\r\n"
                                     "\tfont-style:normal;\r\n"
                                     "\tcolor:#FF0000;\r\n"
                                     "\tpadding:2px 4px;\r\n"
                                     "\ttext-align:left;\r\n"
                                     "}\r\n"));
        // A short format whose second field is "x" makes the writer throw instead of writing a
        // rule.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 WriteMenuClassRule(m_session.values(), true, QStringLiteral("menu\rx"),
                                                    QStringLiteral("TopOn"), out));
    }

    // A missing source makes the call return false and leaves the existing target unchanged. A
    // present source is expanded and compacted: indentation, CR LF and the final line end go, and
    // MARGIN_LEFT takes its default of 10.
    void missingTemplateWritesNothing()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.css"));
        WriteTextFile(target, QStringLiteral("alt"));
        QVERIFY(!ExpandTemplateFile(m_session, m_run, dir.filePath(QStringLiteral("fehlt.css")), target));
        QCOMPARE(ReadTextFile(target), QStringLiteral("alt"));
        const QString source = dir.filePath(QStringLiteral("in.css"));
        WriteTextFile(source, QStringLiteral("body{\r\n  margin:{MARGIN_LEFT}px;\r\n}\r\n"));
        QVERIFY(ExpandTemplateFile(m_session, m_run, source, target));
        QCOMPARE(ReadTextFile(target), QStringLiteral("body{\nmargin:10px;\n}"));
    }

    // Each picture that a placeholder names is handed to run.placePicture with its source path and
    // a lower-case file name, and the returned path is written into the page. A shipped image is
    // copied under a mixed-case name to show the lower-casing. The HGPreis value names a file that
    // does not exist, and that gives no attribute.
    void picturesGoToTheRunUnderTheirLowerCaseName()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        QVERIFY(ForceFolders(shop.session().shop().imagesFolder()));
        QVERIFY(
            QFile::copy(QDir(shop.designsFolder()).filePath(QStringLiteral("!Standard/images/info.png")),
                        QDir(shop.session().shop().imagesFolder()).filePath(QStringLiteral("Gross.PNG"))));
        shop.session().values().set(QStringLiteral("HGMain"), QStringLiteral("Gross.PNG"));
        shop.session().values().set(QStringLiteral("HGPreis"), QStringLiteral("fehlt.png"));
        ExpansionRun run;
        QStringList placed;
        // Records each call and returns an images/ path, so the page shows exactly where the
        // expansion writes the callback's result.
        run.placePicture = [&placed](const QString& path, const QString& fileName) {
            placed << QStringLiteral("%1 as %2").arg(QFileInfo(path).fileName(), fileName);
            return QStringLiteral("images/%1").arg(fileName);
        };
        QString page = QStringLiteral("<img src=\"{G_ERROR}\">{G_KREUZ}\n<body{HG_MAIN}>\n<td{HG_PREIS}>");
        ExpandPagePlaceholders(shop.session(), run, page);
        QCOMPARE(page,
                 QStringLiteral("<img src=\"images/error.png\">&nbsp;<img src=\"images/kreuz.png\" alt=\"\" "
                                "style=\"vertical-align:top\">\n<body "
                                "style=\"background-image:url('images/gross.png')\">\n<td>"));
        QVERIFY2(placed.contains(QStringLiteral("Gross.PNG as gross.png")),
                 qPrintable(placed.join(QLatin1Char(','))));
        QVERIFY2(placed.contains(QStringLiteral("error.png as error.png")),
                 qPrintable(placed.join(QLatin1Char(','))));
    }

    // Rows name the designs whose delivered stylesheets are checked.
    void deliveredStylesheetsLeaveNoPlaceholder_data()
    {
        QTest::addColumn<QString>("design");
        QTest::newRow("!Standard") << "!Standard";
        QTest::newRow("Nordwind") << "Nordwind";
    }

    // Each stylesheet goes through its expansion steps and must be left with no {NAME} token. The
    // main sheet gets the einblenden removal, the advert line, fonts and page placeholders; the
    // cart sheet gets the cart box; the body and window sheets get page placeholders only.
    void deliveredStylesheetsLeaveNoPlaceholder()
    {
        QFETCH(QString, design);
        DesignTestShop shop(design);
        QVERIFY(LoadDesign(shop.session()));
        // Found as the generator finds them: the design's own first, then the shared templates.
        auto stylesheet = [&design](const char* name) {
            return ReadTextFile(FindTemplate(design, QStringLiteral("css"), QLatin1String(name)));
        };

        QString main = stylesheet("css_sstyle.css");
        QVERIFY(!main.isEmpty());
        RemoveEinblendenRules(main);
        ExpandAdvertLine(shop.session(), main);
        ExpandFontPlaceholders(shop.session(), main);
        ExpandPagePlaceholders(shop.session(), m_run, main);
        QCOMPARE(PlaceholdersIn(main), QStringList());
        QVERIFY(!main.contains(QLatin1String("einblenden")));
        // The font family of the short-description rule must be the loaded design's
        // FontKurzbeschreibung value.
        QVERIFY(main.contains(QStringLiteral(".kurzbeschreibung{\nfont-family:%1;")
                                  .arg(shop.session().values().get(QStringLiteral("FontKurzbeschreibung")))));

        QString cart = stylesheet("css_cart.css");
        QVERIFY(!cart.isEmpty());
        ExpandCartBox(shop.session(), cart);
        QCOMPARE(PlaceholdersIn(cart), QStringList());
        for (const char* name : {"css_body.css", "css_window.css"}) {
            QString text = stylesheet(name);
            QVERIFY(!text.isEmpty());
            ExpandPagePlaceholders(shop.session(), m_run, text);
            QCOMPARE(PlaceholdersIn(text), QStringList());
        }
    }

    // The empty row checks the built-in defaults against the !Standard stylesheet without loading
    // any design.
    void deliveredButtonsAreReadable_data()
    {
        QTest::addColumn<QString>("design");
        QTest::newRow("!Standard") << "!Standard";
        QTest::newRow("Nordwind") << "Nordwind";
        QTest::newRow("the built-in defaults") << "";
    }

    // Every button of the main stylesheet ("In den Warenkorb", search, contact...) has a text colour that
    // reads on its background at least at the 4.5:1 that normal-sized text needs.
    void deliveredButtonsAreReadable()
    {
        QFETCH(QString, design);
        // A shop is built for every row, but for the empty row its session is not used; m_session
        // with its reset defaults is used instead.
        DesignTestShop shop(design.isEmpty() ? QStringLiteral("!Standard") : design);
        ShopSession& session = design.isEmpty() ? m_session : shop.session();
        if (!design.isEmpty())
            QVERIFY(LoadDesign(session));
        QString css = ReadTextFile(FindTemplate(design.isEmpty() ? QStringLiteral("!Standard") : design,
                                                QStringLiteral("css"), QStringLiteral("css_sstyle.css")));
        ExpandFontPlaceholders(session, css);
        ExpandPagePlaceholders(session, m_run, css);
        // The rule pattern matches a .button class at the start of the text or of a line, and
        // captures its name and its body up to the first '}'. The text pattern accepts color: only
        // at the start or after ';' or whitespace, so background-color is not read as the text
        // colour.
        static const QRegularExpression rule(QStringLiteral("(?:^|\\n)\\.(button\\w*)\\{([^}]*)\\}"));
        static const QRegularExpression text(QStringLiteral("(?:^|[;\\s])color:\\s*(#[0-9A-Fa-f]{6})"));
        static const QRegularExpression back(QStringLiteral("background-color:\\s*(#[0-9A-Fa-f]{6})"));
        QStringList buttons;
        for (const auto& match : rule.globalMatch(css)) {
            const QString body = match.captured(2);
            const QString fg = text.match(body).captured(1);
            const QString bg = back.match(body).captured(1);
            // Every button must declare both colours as six-digit hex after expansion; a missing
            // one fails and names the class.
            QVERIFY2(!fg.isEmpty() && !bg.isEmpty(), qPrintable(match.captured(1)));
            QVERIFY2(ContrastRatio(fg, bg) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3").arg(match.captured(1), fg, bg)));
            buttons << match.captured(1);
        }
        // Requiring these two names means an empty or changed match list cannot pass the loop
        // unnoticed.
        QVERIFY(buttons.contains(QStringLiteral("button")));
        QVERIFY(buttons.contains(QStringLiteral("buttonsearch")));
    }

private:
    // Shared by the slots that do not build their own shop; init restores its defaults before each
    // one.
    ShopSession m_session;
    ExpansionRun m_run;
};

// Runs the tests without a GUI application object. The moc include supplies the Q_OBJECT code for
// a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDesignExpansion)
#include "tst_designexpansion.moc"
