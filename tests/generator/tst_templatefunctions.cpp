/*
 * Checks the template helpers used when pages are generated. These cover finding templates and
 * design folders with a fallback to a global folder, resolving pictures and copying them into an
 * export, cutting blocks and tag pairs out of text, fast search routines checked against Qt's own
 * searches, placeholder filling, HTML-to-text conversion, address checks, popup settings and
 * links, button markup, and no-frames link lists. Tests that need design files build a
 * DesignTestShop and load its design into the shop's session first. The others work on plain
 * strings or on the default-constructed m_session. Each random test uses a fixed seed so that a
 * failure repeats the same way.
 */
#include "designtestshop.h"

#include "core/files.h"
#include "core/workspace.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/exportwriter.h"
#include "generator/templatemarkup.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QtTest>

using namespace velmora;
using velmora::test::DesignTestShop;

class TestTemplateFunctions : public QObject
{
    Q_OBJECT

private slots:
    void templatesFallBackToTheGlobalFolder()
    {
        // Each DesignTestShop sets up its own designs folder with the "!Standard" design, and
        // LoadDesign must succeed before any lookup uses the session.
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        const QString global = GlobalTemplatesFolder();
        QVERIFY(ForceFolders(global + QStringLiteral("/css")));
        WriteTextFile(global + QStringLiteral("/css/css_menu.css"), QStringLiteral("menu"));
        // A css_sstyle.css is placed in the global folder as well, so the next lookup shows that
        // the design's own copy wins.
        WriteTextFile(global + QStringLiteral("/css/css_sstyle.css"), QStringLiteral("global"));

        // The name is asked for in capitals and still finds the design's lower-case file, so the
        // lookup ignores case.
        const QString own = FindTemplate(shop.session().designName(), QStringLiteral("css"),
                                         QStringLiteral("CSS_SSTYLE.css"));
        QVERIFY(own.contains(QLatin1String("shopvorlagen/!Standard/css/")));
        QCOMPARE(
            FindTemplate(shop.session().designName(), QStringLiteral("css"), QStringLiteral("css_menu.css")),
            global + QStringLiteral("/css/css_menu.css"));
        // A name found in neither the design nor the global folder gives an empty string, not a
        // guessed path.
        QCOMPARE(
            FindTemplate(shop.session().designName(), QStringLiteral("css"), QStringLiteral("fehlt.css")),
            QString());
        // The folder name is also matched without regard to case and comes back in its stored
        // spelling.
        QCOMPARE(FindDesignFolder(shop.session().designName(), QStringLiteral("IMAGES")),
                 QDir(shop.designsFolder()).filePath(QStringLiteral("!Standard/images")));
    }

    void picturesAreResolvedAndReferenced()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        const QString design = QDir(shop.designsFolder()).filePath(QStringLiteral("!Standard"));
        // A graphics placeholder stands for the picture its design value names.
        QCOMPARE(ResolveImagePath(shop.session(), QStringLiteral("{G_ERROR}")),
                 design + QStringLiteral("/images/error.png"));
        QCOMPARE(ResolveImagePath(shop.session(), QStringLiteral("ERROR.png")),
                 design + QStringLiteral("/images/error.png"));
        // A web address and a file that does not exist both give an empty path.
        QCOMPARE(ResolveImagePath(shop.session(), QStringLiteral("http://www.example.com/bild.png")),
                 QString());
        QCOMPARE(ResolveImagePath(shop.session(), QStringLiteral("fehlt.png")), QString());

        // A picture of the extern folder keeps its path and is not copied.
        QVERIFY(ForceFolders(design + QStringLiteral("/extern/Bilder")));
        QVERIFY(QFile::copy(design + QStringLiteral("/images/info.png"),
                            design + QStringLiteral("/extern/Bilder/Info.png")));
        // Pictures below the design's extern folder keep their path relative to the design, with
        // the original case, and no placer is involved.
        QCOMPARE(ImageUrl(shop.session(), design + QStringLiteral("/extern/Bilder/Info.png")),
                 QStringLiteral("extern/Bilder/Info.png"));
        QCOMPARE(
            MakeRelativeImageName(shop.session(), design + QStringLiteral("/extern/Bilder/Info.png"), false),
            QStringLiteral("extern/Bilder/Info.png"));

        // A picture of the shop goes into the run's export under its lower-case name; another picture of
        // that name gets a number, the same picture is copied once.
        QVERIFY(ForceFolders(shop.session().shop().imagesFolder()));
        QVERIFY(QFile::copy(design + QStringLiteral("/images/info.png"),
                            shop.session().shop().imagesFolder() + QStringLiteral("/Artikel 1.PNG")));
        // Without a placer only the address is computed: "images/" plus the file name in lower
        // case.
        QCOMPARE(ImageUrl(shop.session(), QStringLiteral("Artikel 1.PNG")),
                 QStringLiteral("images/artikel 1.png"));
        QTemporaryDir exportFolder;
        ExportWriter writer(exportFolder.path());
        // Forwards each picture to the export writer, which copies it and returns the name it was
        // given in the export.
        const PicturePlacer place = [&writer](const QString& path, const QString& fileName) {
            return writer.placePicture(path, fileName);
        };
        QCOMPARE(ImageUrl(shop.session(), QStringLiteral("Artikel 1.PNG"), place),
                 QStringLiteral("images/artikel 1.png"));
        // This places a different file under the same lower-case name, so the writer must avoid
        // the clash by adding a suffix.
        QVERIFY(QFile::copy(design + QStringLiteral("/images/error.png"),
                            design + QStringLiteral("/images/artikel 1.png")));
        // The name already taken by other content gets "-2" before the extension: "artikel 1.png"
        // becomes "artikel 1-2.png".
        QCOMPARE(ImageUrl(shop.session(), design + QStringLiteral("/images/artikel 1.png"), place),
                 QStringLiteral("images/artikel 1-2.png"));
        // The first picture, now given by its full path, maps back to its earlier name, and
        // written() shows it was copied only once.
        QCOMPARE(ImageUrl(shop.session(),
                          shop.session().shop().imagesFolder() + QStringLiteral("/Artikel 1.PNG"), place),
                 QStringLiteral("images/artikel 1.png"));
        QCOMPARE(writer.written(), (QStringList{QStringLiteral("images/artikel 1.png"),
                                                QStringLiteral("images/artikel 1-2.png")}));
        // Equal sizes show that the "-2" file holds the content of error.png and not that of the
        // first picture.
        QCOMPARE(FileSizeOf(exportFolder.filePath(QStringLiteral("images/artikel 1-2.png"))),
                 FileSizeOf(design + QStringLiteral("/images/error.png")));
        // A picture of the shop's images folder is stored by its bare file name, keeping its
        // original case.
        QCOMPARE(MakeRelativeImageName(
                     shop.session(), shop.session().shop().imagesFolder() + QStringLiteral("/Artikel 1.PNG"),
                     false),
                 QStringLiteral("Artikel 1.PNG"));
        // With the last argument true, a design picture that a design value names is stored as
        // that value's placeholder.
        QCOMPARE(MakeRelativeImageName(shop.session(), design + QStringLiteral("/images/error.png"), true),
                 QStringLiteral("{G_ERROR}"));
        // A missing picture keeps its name as the address here, while ResolveImagePath gives an
        // empty string for the same input.
        QCOMPARE(ImageUrl(shop.session(), QStringLiteral("fehlt.png")), QStringLiteral("fehlt.png"));

        // The size is read from the file that the placeholder resolves to.
        const ImageInfo size = ReadImageSize(shop.session(), QStringLiteral("{G_EMAIL_BIG}"));
        QCOMPARE(size.width, 32);
        QCOMPARE(size.height, 32);
    }

    void aPictureOutsideTheKnownFoldersKeepsItsFullPathButIsNeverUsed()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        QTemporaryDir outside;
        const QString picture = outside.filePath(QStringLiteral("Foto.png"));
        QVERIFY(QFile::copy(QDir(shop.designsFolder()).filePath(QStringLiteral("!Standard/images/info.png")),
                            picture));
        // A picture outside both the design and the shop folders keeps its full path when stored.
        const QString stored = MakeRelativeImageName(shop.session(), picture, true);
        QCOMPARE(stored, picture);
        // No page may take a file from elsewhere on the computer: the lookup names it only as outside.
        QCOMPARE(ResolveImagePath(shop.session(), stored), QString());
        // LookUpPicture reports such a path in its outside field, which keeps it apart from a
        // usable file.
        QCOMPARE(LookUpPicture(shop.session(), stored).outside, picture);
        // An absolute path that exists nowhere loses its leading slash and is kept as a relative
        // name.
        QCOMPARE(MakeRelativeImageName(shop.session(), QStringLiteral("/fehlt/bild.png"), false),
                 QStringLiteral("fehlt/bild.png"));
    }

    void blocks()
    {
        QString text = QStringLiteral("a{X_START}b{X_ENDE}c");
        // CutBlock returns the text between the markers and removes that text together with the
        // start marker, leaving the end marker in place.
        QCOMPARE(CutBlock(text, QStringLiteral("{X_START}"), QStringLiteral("{X_ENDE}")),
                 QStringLiteral("b"));
        QCOMPARE(text, QStringLiteral("a{X_ENDE}c"));
        QString open = QStringLiteral("a{X_START}b");
        // Without an end marker nothing is cut and the text stays unchanged.
        QCOMPARE(CutBlock(open, QStringLiteral("{X_START}"), QStringLiteral("{X_ENDE}")), QString());
        QCOMPARE(open, QStringLiteral("a{X_START}b"));
        QString reversed = QStringLiteral("{X_ENDE}a{X_START}");
        // An end marker before the start marker does not form a block, so nothing is removed.
        RemoveBlock(reversed, QStringLiteral("{X_START}"), QStringLiteral("{X_ENDE}"));
        QCOMPARE(reversed, QStringLiteral("{X_ENDE}a{X_START}"));

        QString nested = QStringLiteral("a<div>b<DIV>c</div>d</div>e<div>f</div>g");
        // Nesting is counted case-insensitively, so the inner "<DIV>" keeps the outer block open
        // until its second "</div>". With the last argument false only that first block goes; with
        // true, all remaining blocks go too.
        RemoveTagBlocks(nested, QStringLiteral("<div"), QStringLiteral("</div>"), true, false);
        QCOMPARE(nested, QStringLiteral("ae<div>f</div>g"));
        RemoveTagBlocks(nested, QStringLiteral("<div"), QStringLiteral("</div>"), true, true);
        QCOMPARE(nested, QStringLiteral("aeg"));
        QString closeFirst = QStringLiteral("</b><b>x</b>");
        // A closing tag that comes before any opening tag leaves the whole text as it was,
        // including the later pair.
        RemoveTagBlocks(closeFirst, QStringLiteral("<b>"), QStringLiteral("</b>"), false, true);
        QCOMPARE(closeFirst, QStringLiteral("</b><b>x</b>"));

        QString braces = QStringLiteral("a{b{c}d}e{f}g");
        // Each outermost brace group, nested groups included, becomes one separator: "{b{c}d}" and
        // "{f}" each turn into ",".
        ReplaceBraceGroups(braces, QStringLiteral(","));
        QCOMPARE(braces, QStringLiteral("a,e,g"));
    }

    // The search of long pages compares eight places at once and the rest one by one: it must find what a
    // plain search finds wherever the text and the needle begin and end.
    void findTextFindsWhatAPlainSearchFinds()
    {
        QRandomGenerator random(17);
        // The characters include a quote, a blank, "<", a non-ASCII letter and one character
        // outside the basic plane. Random positions can therefore split a surrogate pair, and the
        // search must still agree with the reference.
        const QString alphabet = QStringLiteral("ab\" =<\u00E4\U0001F600");
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // The text has 0 to 39 characters, the needle 1 to 5, and the start runs up to and
            // including the text length, so matches at both ends and starts past every match are
            // all tried.
            for (int i = random.bounded(0, 40); i > 0; --i)
                text += alphabet.at(random.bounded(alphabet.size()));
            QString needle;
            for (int i = random.bounded(1, 6); i > 0; --i)
                needle += alphabet.at(random.bounded(alphabet.size()));
            const qsizetype from = random.bounded(0, static_cast<int>(text.size()) + 1);
            QCOMPARE(IndexOfExact(text, needle, from), QStringView(text).indexOf(needle, from));
        }
        // An empty needle is found at a start equal to the length, and a start beyond the length
        // gives -1, just as QStringView reports.
        QCOMPARE(IndexOfExact(QStringLiteral("abc"), QString(), 3), 3);
        QCOMPARE(IndexOfExact(QStringLiteral("abc"), QStringLiteral("c"), 4), -1);
    }

    // Tags are looked for from their "<" with the letters compared by hand; they must be found where a search
    // without regard to case finds them, also among letters that fold to ASCII or look like it.
    void indexOfTagFindsWhatASearchWithoutRegardToCaseFinds()
    {
        QRandomGenerator random(5);
        const QString alphabet = QStringLiteral("<</sSkKhHeadADbB>\u017F\u212A\u0130\u0131i");
        const char* const tags[] = {"<script", "</head>", "<body", "</body>", "<ks"};
        for (int round = 0; round < 20000; ++round) {
            QString text;
            for (int i = random.bounded(0, 30); i > 0; --i)
                text += alphabet.at(random.bounded(alphabet.size()));
            // One of five tags is picked each round, and the text has 0 to 29 characters. Qt's
            // case-insensitive indexOf is the reference for every position.
            const QLatin1StringView tag(tags[random.bounded(5)]);
            const qsizetype from = random.bounded(0, static_cast<int>(text.size()) + 1);
            QCOMPARE(IndexOfTag(text, tag, from), text.indexOf(tag, from, Qt::CaseInsensitive));
        }
    }

    // The entities are replaced one after the other, each without regard to case, so "&amp;lt;" ends as "<".
    void stripTagsReplacesEntitiesOneAfterTheOther()
    {
        QRandomGenerator random(11);
        const QStringList pieces{QStringLiteral("&"),   QStringLiteral("amp;"),     QStringLiteral("AMP;"),
                                 QStringLiteral("lt;"), QStringLiteral("gt;"),      QStringLiteral("quot;"),
                                 QStringLiteral("nb"),  QStringLiteral("\u017Fp;"), QStringLiteral("NBSP;"),
                                 QStringLiteral("x"),   QStringLiteral(";")};
        for (int round = 0; round < 5000; ++round) {
            QString text;
            for (int i = random.bounded(0, 12); i > 0; --i)
                text += pieces.at(random.bounded(pieces.size()));
            QString expected = text;
            // The reference replaces the entities in this order, each across the whole text. For
            // example, "&amp;lt;" becomes "&lt;" in the second step and "<" in the third, while
            // "&amp;nbsp;" stays "&nbsp;" because nbsp was handled first.
            for (const auto& [entity, character] :
                 {std::pair{"&nbsp;", " "}, std::pair{"&amp;", "&"}, std::pair{"&lt;", "<"},
                  std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""}})
                expected.replace(QLatin1String(entity), QLatin1String(character), Qt::CaseInsensitive);
            QCOMPARE(StripTags(text), expected);
        }
    }

    // Several placeholders filled in one copy must give what filling them one after the other gives, also
    // where a value holds a brace or placeholder, is empty between braces or lands beside another one.
    void firstEachFillsAsFirstOneAfterTheOther()
    {
        QRandomGenerator random(23);
        using Fills = std::vector<std::pair<QString, QString>>;
        // Each fixed case has a value that creates or empties a placeholder another fill then
        // meets, or a value that itself holds a placeholder or markup. One-after-the-other filling
        // defines the expected text.
        const std::pair<QString, Fills> cases[] = {
            {QStringLiteral("{A{B}}"),
             {{QStringLiteral("{B}"), QString()}, {QStringLiteral("{A}"), u"x"_qs}}},
            {QStringLiteral("{{B}}"), {{QStringLiteral("{B}"), u"A"_qs}, {QStringLiteral("{A}"), u"y"_qs}}},
            {QStringLiteral("{A{B}{C}}"),
             {{QStringLiteral("{B}"), QString()},
              {QStringLiteral("{C}"), QString()},
              {QStringLiteral("{A}"), u"z"_qs}}},
            {QStringLiteral("{A} {B}"),
             {{QStringLiteral("{A}"), QStringLiteral("{B}")}, {QStringLiteral("{B}"), u"q"_qs}}},
            {QStringLiteral("{A}{B}{A}"),
             {{QStringLiteral("{B}"), u"<b>"_qs}, {QStringLiteral("{A}"), u"1"_qs}}}};
        for (const auto& example : cases) {
            QString expected = example.first;
            for (const auto& fill : example.second)
                First(expected, fill.first, fill.second);
            QString text = example.first;
            FirstEach(text, example.second);
            QCOMPARE(text, expected);
        }
        // The pieces include unbalanced braces and half placeholders. The placeholders include
        // "{AB}" and "A}", which are not well-formed, so the random rounds test matching at broken
        // edges too.
        const QStringList pieces{QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}"),
                                 QStringLiteral("{"),   QStringLiteral("}"),   QStringLiteral("{A"),
                                 QStringLiteral("B}"),  QStringLiteral(" "),   QStringLiteral("x_1")};
        const QStringList values{QString(),
                                 QStringLiteral("v w"),
                                 QStringLiteral("A"),
                                 QStringLiteral("B}"),
                                 QStringLiteral("{C}"),
                                 QStringLiteral("<b>"),
                                 QStringLiteral("{")};
        const QStringList placeholders{QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}"),
                                       QStringLiteral("{AB}"), QStringLiteral("A}")};
        for (int round = 0; round < 20000; ++round) {
            QString text;
            for (int i = random.bounded(0, 12); i > 0; --i)
                text += pieces.at(random.bounded(pieces.size()));
            std::vector<std::pair<QString, QString>> fills;
            // From 0 to 3 fills each round, so an empty fill list and repeated placeholders also
            // occur.
            for (int i = random.bounded(0, 4); i > 0; --i)
                fills.emplace_back(placeholders.at(random.bounded(placeholders.size())),
                                   values.at(random.bounded(values.size())));
            QString expected = text;
            for (const auto& fill : fills)
                First(expected, fill.first, fill.second);
            FirstEach(text, fills);
            QCOMPARE(text, expected);
        }
    }

    void htmlToText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("a line break and a script block give one blank")
            << "a<br>b<script>var x='<br>';</script>"
            << ""
            << "a b";
        // The separator follows each cell, including the last one, which is why the result ends
        // with a comma.
        QTest::newRow("table cells are separated") << "<table><tr><th>A</th><td>B</td></tr></table>"
                                                   << ","
                                                   << "A,B,";
        QTest::newRow("entities become characters") << "&lt;x&gt; &amp; &euro;&nbsp;5"
                                                    << ""
                                                    << "<x> & \u20AC 5";
        QTest::newRow("kept angle brackets") << "{lt}b{gt}"
                                             << ""
                                             << "<b>";
        QTest::newRow("the head is dropped") << "<head><title>T</title></head><p>Hallo</p>"
                                             << ""
                                             << "Hallo";
        QTest::newRow("plain text loses blanks at its ends but keeps a line break there")
            << " \r\nZeile\r\n \t"
            << ""
            << "\r\nZeile\r\n";
        QTest::newRow("plain text loses lone control characters at its ends") << "\n\rZeile\r"
                                                                              << ""
                                                                              << "Zeile";
        QTest::newRow("doubled separators in plain text become one") << "a,,b,,,c"
                                                                     << ","
                                                                     << "a,b,,c";
    }

    void htmlToText()
    {
        QFETCH(QString, html);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(HtmlToText(html, separator), text);
    }

    void displayTextFallsBackToTitleAndAlt()
    {
        // A title is preferred over an alt text when both are present.
        QCOMPARE(DisplayText(QStringLiteral("<img src=x alt='Bild' title='Titel'>")),
                 QStringLiteral("Titel"));
        // An alt value whose quote is never closed runs to the end of the tag text, so the ">"
        // stays part of it.
        QCOMPARE(DisplayText(QStringLiteral("<img src=x alt='Bild>")), QStringLiteral("Bild>"));
        QCOMPARE(DisplayText(QStringLiteral("<img src=x>"), QString(), true), QString());
        // Without title or alt, the third argument decides between an empty result and returning
        // the markup unchanged.
        QCOMPARE(DisplayText(QStringLiteral("<img src=x>")), QStringLiteral("<img src=x>"));
    }

    void textAndHtml()
    {
        // CR LF, a lone CR and a lone LF each become one "<br>", and an apostrophe is replaced by
        // the character the expected string shows.
        QCOMPARE(TextToHtml(QStringLiteral("a\r\nb\rc\nd'e")), QStringLiteral("a<br>b<br>c<br>d\u00B4e"));
        QVERIFY(!LooksLikeHtml(QStringLiteral("<b>x</b>"), true));
        // The second argument alone flips the verdict for the same markup.
        QVERIFY(LooksLikeHtml(QStringLiteral("<b>x</b>"), false));
        QCOMPARE(TextToHtmlUnlessHtml(QStringLiteral("a\r\nb")), QStringLiteral("a<br>b"));
        // Text already taken as HTML keeps its line breaks instead of getting "<br>" tags.
        QCOMPARE(TextToHtmlUnlessHtml(QStringLiteral("<table>\r\n</table>")),
                 QStringLiteral("<table>\r\n</table>"));
        QVERIFY(IsHtmlDocument(QStringLiteral("<HTML><body></body></html>")));
        QCOMPARE(TrimLines(QStringLiteral(" a \r\n b\r\n")), QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(ColourWithHash(QStringLiteral(" FF00AA ")), QStringLiteral("#FF00AA"));
        // A lone hash is returned as it is, without a second one added.
        QCOMPARE(ColourWithHash(QStringLiteral("#")), QStringLiteral("#"));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("web");
        QTest::newRow("eleven characters are too short") << "http://a.de" << false;
        // Eleven characters fail and twelve pass, which puts the length limit between the two.
        QTest::newRow("twelve well-formed characters pass") << "http://ab.de" << true;
        QTest::newRow("a backslash is refused") << "http://www.example.com\\x" << false;
        // "javascript:go(1)" has sixteen characters, one more than the fifteen the row names.
        QTest::newRow("a script address longer than 15 passes") << "javascript:go(1)" << true;
        QTest::newRow("no scheme") << "www.example.com/page" << false;
    }

    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, web);
        QCOMPARE(IsWebAddress(text), web);
    }

    void emailAddresses()
    {
        // Blanks around the address do not make it invalid.
        QVERIFY(IsEmailAddress(QStringLiteral(" info@laden.example ")));
        QVERIFY(!IsEmailAddress(QStringLiteral("info-laden.example")));
    }

    void popupParameters()
    {
        // The settings are fields separated by CR. The empty fourth field reads as a false flag,
        // and the settings read back match what WritePopupParams writes for them.
        const QString text = QStringLiteral("1\r800\r600\r\r1\r1");
        const PopupParams params = ReadPopupParams(m_session, text);
        QVERIFY(params.popup);
        QCOMPARE(params.width, 800);
        QCOMPARE(params.height, 600);
        QVERIFY(!params.toolbar);
        QVERIFY(params.resizable);
        QVERIFY(params.scrollbars);
        QCOMPARE(WritePopupParams(true, 800, 600, true, false, true), text);
        // The backslash becomes a slash, the window name is the prefix followed by the number, and
        // the flags are written as 'yes' or 'no'.
        QCOMPARE(
            PopupLink(m_session, QStringLiteral("seiten\\info.html"), text, QStringLiteral("c"), 7, true),
            QStringLiteral(
                "javascript:popupwin('seiten/info.html','c7',800,600,'yes','no','yes','no','no')"));
        // With the last argument false the plain address is returned, with no popup script.
        QCOMPARE(PopupLink(m_session, QStringLiteral("a.html"), text, QStringLiteral("c"), 7, false),
                 QStringLiteral("a.html"));
        // A browser percent-decodes a javascript: link and resolves entities before running it; the address
        // must still not end its string or the attribute then.
        const QString hostile = QStringLiteral("a'.html%27&#39;\");alert(1)//<x>");
        QString link = PopupLink(m_session, hostile, text, QStringLiteral("c"), 7, true);
        const QString decoded =
            QUrl::fromPercentEncoding(link.replace(QLatin1String("&#39;"), QLatin1String("'")).toUtf8());
        // The seven quoted arguments of popupwin account for exactly 14 apostrophes, so none can
        // come from the address.
        QCOMPARE(decoded.count(u'\''), 14);
        QVERIFY(!decoded.contains(u'"') && !decoded.contains(u'<'));

        // Values changed here persist in m_session for every later slot, since QtTest runs all
        // slots on the same object in declaration order.
        m_session.values().resetToDefaults();
        // Text that does not parse gives no popup and a size of 630 by 510 taken from the reset
        // defaults.
        const PopupParams fallback = ReadPopupParams(m_session, QStringLiteral("x"));
        QVERIFY(!fallback.popup);
        QCOMPARE(fallback.width, 630);
        QCOMPARE(fallback.height, 510);
        QVERIFY(!IsPopup(QStringLiteral("2")));
    }

    void buttons()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        // Without a picture a submit button is written as an input with the given class and the
        // caption as its value.
        QCOMPARE(ButtonMarkup(shop.session(), {}, QString(), QStringLiteral("Zahlungspflichtig bestellen"),
                              QStringLiteral("button"), ButtonKind::Submit),
                 QStringLiteral("<input class=button type=\"submit\" value='Zahlungspflichtig bestellen'>"));
        // A picture that does not exist falls back to a text button, and this kind closes the
        // window on click.
        QCOMPARE(ButtonMarkup(shop.session(), {}, QStringLiteral("fehlt.png"), QStringLiteral("Schließen"),
                              QStringLiteral("b"), ButtonKind::CloseWindow),
                 QStringLiteral(
                     "<input class=b type=button value='Schließen' onClick=\"javascript:self.close()\">"));
        // A placeholder picture gives an image input with a relative source, and the apostrophe in
        // the caption is written as an entity so it cannot end the single-quoted attribute.
        QCOMPARE(ButtonMarkup(shop.session(), {}, QStringLiteral("{G_SEARCH}"), QStringLiteral("Los'"),
                              QStringLiteral("b"), ButtonKind::SubmitContact),
                 QStringLiteral("<input type=\"image\" src=\"images/search.png\" alt='Los&#39;' "
                                "title='Los&#39;' onClick=\"return CheckKontakt(kform)\">"));
        // A design caption keeps its entities but cannot open a tag.
        QCOMPARE(ButtonMarkup(m_session, {}, QString(), QStringLiteral("Zur&uuml;ck\"<b>"),
                              QStringLiteral("b"), ButtonKind::Submit),
                 QStringLiteral("<input class=b type=\"submit\" value='Zur&uuml;ck&quot;&lt;b&gt;'>"));
    }

    void noFramesLinks()
    {
        DesignTestShop shop;
        QVERIFY(LoadDesign(shop.session()));
        QStringList list;
        // A javascript link and an address of blanks add nothing to the list.
        AddNoFramesLink(shop.session().designName(), list, QStringLiteral("javascript:windowopen('x')"),
                        QStringLiteral("X"));
        AddNoFramesLink(shop.session().designName(), list, QStringLiteral("  "), QStringLiteral("X"));
        // The tags are stripped from the caption, and the quotes are taken out of the address.
        AddNoFramesLink(shop.session().designName(), list, QStringLiteral("https://www.example.com/\"a\""),
                        QStringLiteral("<b>Beispiel</b>"));
        // An absolute file path is reduced to its file name, which also serves as the caption when
        // none is given. The second identical call adds no second entry.
        AddNoFramesLink(shop.session().designName(), list, QStringLiteral("c:/export/s12.html"), QString());
        AddNoFramesLink(shop.session().designName(), list, QStringLiteral("c:/export/s12.html"), QString());
        // A caption that is already escaped keeps its entities, with no second escaping.
        AddNoFramesLink(shop.session().designName(), list, QStringLiteral("agb.html"),
                        QStringLiteral("AGB &lt;script&gt; &amp; Widerruf"));
        QCOMPARE(list,
                 (QStringList{
                     QStringLiteral("  <a href=\"https://www.example.com/a\">Beispiel</a><br>"),
                     QStringLiteral("  <a href=\"s12.html\">s12.html</a><br>"),
                     QStringLiteral("  <a href=\"agb.html\">AGB &lt;script&gt; &amp; Widerruf</a><br>")}));
    }

private:
    // Default-constructed with no design loaded. popupParameters and buttons share it, and
    // popupParameters resets its values to defaults partway through.
    ShopSession m_session;
};

QTEST_GUILESS_MAIN(TestTemplateFunctions)
#include "tst_templatefunctions.moc"
