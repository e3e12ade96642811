/*
 * Writes the export's frame-level files: stylesheets, design pictures, favicon, scripts, the
 * search and cart pages, the entry page and, for frame layouts, the footer page.
 * `GenerateFrameAndScripts` drives the helpers in a fixed order against one shared
 * `GenerationContext`. Its writer `out`, its session values and its flags (`cartVisible`,
 * `cartBoxShown`, `searchVisible`, `menuPresent`, `wholePages`) decide which files appear.
 * Templates are filled by marker pairs `{X_START}`/`{X_ENDE}`, which are either kept (markers
 * deleted) or removed with their content. Placeholders are then set from design values, and
 * `ExpandPagePlaceholders` runs last. The start and header page texts, the tree styles and the
 * tree picture flag go back to the caller, and `ApplyFrameGrid` turns frameset-style
 * `data-rows`/`data-cols` lists into CSS grid styles.
 */
#include "generator/shopframe.h"

#include "core/error.h"
#include "core/files.h"
#include "core/htmlcleaner.h"
#include "core/htmlescape.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designexpansion.h"
#include "design/designfiles.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/generationcontext.h"
#include "generator/metatags.h"
#include "generator/templatemarkup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <utility>

namespace velmora {

namespace {

const QString Tab = QStringLiteral("\t");

// Empties a marker by passing an empty replacement to `First`. Where a marker may be left behind,
// callers delete it again later, as `FillSearchAndCartBlocks` does with its end markers.
void Delete(QString& text, const QString& marker)
{
    First(text, marker, QString());
}

/// Keeps a block by deleting its start marker, or removes it with its content up to the end marker.
void KeepOrRemove(QString& text, bool keep, const QString& start, const QString& end)
{
    // When the block is kept, only the start marker goes and the end marker stays. Callers
    // therefore delete the end marker themselves afterwards, as the loops in `StartPage` and
    // `HeaderPage` do.
    if (keep)
        Delete(text, start);
    else
        RemoveBlock(text, start, end);
}

// Any text that does not parse fully as an integer after trimming gives 0, so callers read empty,
// unparsable or unit-suffixed values such as "12px" as zero or off.
int Number(const QString& value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : 0;
}

/// Expands a template of the design into the export, when there is one.
void ExpandTemplate(GenerationContext& run, const QString& subfolder, const QString& name)
{
    // A design without the template is skipped silently. A `.js` name, matched case-insensitively,
    // is expanded in script context and anything else as HTML. The output path is
    // `subfolder/name`, or just `name` for the root.
    const QString path = FindTemplate(run.design(), subfolder, name);
    if (path.isEmpty())
        return;
    QString text = ReadTextFile(path);
    const bool script = name.endsWith(QLatin1String(".js"), Qt::CaseInsensitive);
    ExpandPagePlaceholders(run.session, run.expansion, text,
                           script ? PageContext::Script : PageContext::Html);
    run.out.write(subfolder.isEmpty() ? name : subfolder + QLatin1Char('/') + name, text);
}

/// The rules of the tree entries' own formats.
QString TreeStyles(const GenerationContext& run)
{
    const QList<CategoryNode*> nodes = run.session.tree().allNodes();
    QString styles;
    // Only the entries from the third to the second-to-last in `allNodes()` are looked at. With
    // three or fewer nodes the loop writes nothing, and with four it considers only index 2.
    for (qsizetype i = 2; i + 1 < nodes.size(); ++i) {
        const CategoryNode* node = nodes.at(i);
        const QString format = node->column(NodeColumn::Format);
        if (!node->isShown() || format.isEmpty())
            continue;
        // A node whose parent has no parent of its own counts as top level and gets the
        // `TreeFirst` class; deeper nodes get `Tree`.
        const bool topLevel = node->parent && node->parent->parent == nullptr;
        WriteTreeClassRule(run.session.values(), false, format,
                           topLevel ? QStringLiteral("TreeFirst") : QStringLiteral("Tree"), styles);
    }
    return styles;
}

void WriteMainStyles(GenerationContext& run)
{
    // The main sheet has its Einblenden rules removed first, then the advert line, the fonts and
    // the page placeholders are expanded in that order. `css_seite.css` is written only for whole
    // pages, and `css_cart.css` only when the cart box is shown.
    QString style = run.templateText(QStringLiteral("css"), QStringLiteral("css_sstyle.css"));
    RemoveEinblendenRules(style);
    ExpandAdvertLine(run.session, style);
    ExpandFontPlaceholders(run.session, style);
    ExpandPagePlaceholders(run.session, run.expansion, style);
    run.out.write(QStringLiteral("css/css_sstyle.css"), style);
    ExpandTemplate(run, QStringLiteral("css"), QStringLiteral("css_body.css"));
    if (run.wholePages) {
        QString page = run.templateText(QStringLiteral("css"), QStringLiteral("css_seite.css"));
        ExpandFontPlaceholders(run.session, page);
        ExpandPagePlaceholders(run.session, run.expansion, page);
        run.out.write(QStringLiteral("css/css_seite.css"), page);
    }
    if (run.cartBoxShown) {
        QString cart = run.templateText(QStringLiteral("css"), QStringLiteral("css_cart.css"));
        ExpandCartBox(run.session, cart);
        run.out.write(QStringLiteral("css/css_cart.css"), cart);
    }
}

void CopyDesignPictures(GenerationContext& run)
{
    // The `images` folder is found case-insensitively inside the design folder. Only its plain
    // files are copied, with no subfolders and no symbolic links, into `images/` under lower-cased
    // names. Two files differing only in case therefore land on the same target.
    const QString designFolder = DesignFolderOf(run.design());
    const QString imagesFolder =
        designFolder.isEmpty() ? QString() : FindFileNoCase(designFolder, QStringLiteral("images"));
    if (imagesFolder.isEmpty())
        return;
    const QDir images(imagesFolder);
    for (const QFileInfo& file : images.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (!file.isSymLink())
            run.out.copy(file.filePath(), QStringLiteral("images/") + file.fileName().toLower());
}

/// Writes the tree's format script; true when it draws pictures in place of the folder icons.
bool WriteTreeFormat(GenerationContext& run)
{
    QString text = run.templateText(QStringLiteral("js"), QStringLiteral("js_tree_format.js"));
    const DesignValueStore& v = run.session.values();
    // The branch flag comes from the run options and becomes a script boolean literal. The other
    // values are taken from the design store as they are, except the indent list and the selected
    // background colour, which are formatted first.
    First(text, QStringLiteral("{TREE_BRANCH}"),
          run.options.bTreeBranch ? QStringLiteral("true") : QStringLiteral("false"));
    First(text, QStringLiteral("{TREE_IDENT}"), IndentList(v.get(QStringLiteral("TreeIdent"))));
    All(text, QStringLiteral("{TREE_SPACING}"), v.get(QStringLiteral("TreeSpacing")));
    First(text, QStringLiteral("{TREE_FOLDER_ALIGN}"), v.get(QStringLiteral("TreeFolderAlign")));
    All(text, QStringLiteral("{COL_TREE}"), v.get(QStringLiteral("ColorTree")));
    All(text, QStringLiteral("{COL_TREE_SELECTED}"), v.get(QStringLiteral("ColorTreeSelected")));
    All(text, QStringLiteral("{MARGIN_TREE_LEFT}"), v.get(QStringLiteral("MarginTreeLeft")));
    All(text, QStringLiteral("{MARGIN_TREE_TOP}"), v.get(QStringLiteral("MarginTreeTop")));
    All(text, QStringLiteral("{COLOR_TREE_SELECTED}"),
        BgColorAttribute(v.get(QStringLiteral("ColorTreeSelected"))));
    ExpandPagePlaceholders(run.session, run.expansion, text, PageContext::Script);
    const QStringList lines = text.split(QLatin1Char('\n'));
    run.out.write(QStringLiteral("js/js_tree_format.js"), text);
    return lines.size() >= 16 && lines.at(15).trimmed() == QLatin1String("true,");
}

void WriteBasket(GenerationContext& run)
{
    // This needs `run.cart` to be set; it is called only when the cart is visible. The template is
    // filled from the cart data, then field switches and page placeholders are applied, and
    // `BasketScript` builds the final file from the data and that text.
    const CartData& data = *run.cart;
    QString text = run.templateText(QStringLiteral("js"), QStringLiteral("js_basket.js"));
    FillBasketTemplate(
        text, data,
        BasketTexts{run.value("TextButtonSendBestellung"), run.value("Zurueck"), run.value("PosCart")});
    ApplyFieldSwitches(run.session, run.expansion, text, run.fields, PageContext::Script);
    ExpandPagePlaceholders(run.session, run.expansion, text, PageContext::Script);
    run.out.write(QStringLiteral("js/js_basket.js"), BasketScript(data, text));
}

void WriteSearchPage(GenerationContext& run)
{
    // With the search hidden, no search page is written at all. The back link steps one entry back
    // in the browser history.
    if (!run.searchVisible)
        return;
    QString text = run.templateText(QString(), QStringLiteral("searchengine.html"));
    First(text, QStringLiteral("{ZURUECK}"),
          QStringLiteral("<a href=\"%1\" class=more target=\"_self\">%2</a>")
              .arg(QStringLiteral("javascript:history.go(-1)"), run.value("Zurueck")));
    ExpandPagePlaceholders(run.session, run.expansion, text);
    run.out.write(QStringLiteral("searchengine.html"), text);
}

void WriteCartPages(GenerationContext& run)
{
    ExpandTemplate(run, QString(), QStringLiteral("shopbasket.html"));
    QString ok = run.templateText(QString(), QStringLiteral("shopbasket_ok.html"));
    const QString picture = ResolveImagePath(run.session, run.value("gBasketOk"));
    // With a resolved picture, the placeholder becomes an image and the block around it stays.
    // Without one, the placeholder and everything between the picture markers are removed. The
    // following deletes run in both cases, so a kept block loses only its markers.
    if (!picture.isEmpty()) {
        First(ok, QStringLiteral("{ABBILDUNG_BASKET_OK}"),
              QStringLiteral("<img src=\"%1\" alt=\"\">")
                  .arg(EscapeHtmlAttribute(ImageUrl(run.session, picture, run.expansion.placePicture))));
    } else {
        Delete(ok, QStringLiteral("{ABBILDUNG_BASKET_OK}"));
        RemoveBlock(ok, QStringLiteral("{ABBILDUNG_START}"), QStringLiteral("{ABBILDUNG_ENDE}"));
    }
    Delete(ok, QStringLiteral("{ABBILDUNG_START}"));
    Delete(ok, QStringLiteral("{ABBILDUNG_ENDE}"));
    First(ok, QStringLiteral("{WIDTH_TABLE_MAIN}"), run.value("WidthTableWindowBasketOk"));
    First(ok, QStringLiteral("{BUTTON_CONTINUE}"),
          ButtonMarkup(run.session, run.expansion.placePicture, QString(), run.value("TextButtonContinue"),
                       QStringLiteral("buttonbasketok"), ButtonKind::CloseWindow));
    ExpandPagePlaceholders(run.session, run.expansion, ok);
    run.out.write(QStringLiteral("shopbasket_ok.html"), ok);
}

void WriteEntryPage(GenerationContext& run)
{
    // The entry page name is trimmed, and an empty name means the shop has no entry page.
    const QString entry = run.session.values().entryPageName().trimmed();
    if (!entry.isEmpty())
        ExpandTemplate(run, QString(), entry);
}

/// The start page's own meta content: the shop's tag with its automatic words filled in, unescaped.
QString StartPageMetaContent(const QString& name, const QString& metaTags, const QString& descriptions,
                             const QString& keywords)
{
    // Reads the named meta content from the shop's tag text and swaps the automatic tokens for the
    // finished word lists. The result is unescaped; `StartPage` escapes it for the attribute.
    QString content = MetaContent(name, metaTags);
    content.replace(QLatin1String(AutomaticDescriptions), FinishDescriptions(descriptions));
    content.replace(QLatin1String(AutomaticKeywords), FinishKeywords(keywords));
    return content;
}

QString StartPage(GenerationContext& run)
{
    QString text = run.templateText(QString(), QStringLiteral("index_start.html"));
    QString metaTags = run.shopText("Metatags");
    // The start page's automatic words come from the shop's title and its homepage, which is what the
    // start page shows first.
    QString descriptions, keywords;
    // The word sources, in order, are the browser title, the shop title and the subtitle, followed
    // by the name, subtitle and text of the lowest-id link row with `kennung=4` when there is one.
    QStringList sources{run.shopText("Browsertitel"), run.value("ShopTitel"), run.value("ShopUntertitel")};
    QSqlQuery home = RunStatement(run.session.database(),
                                  QStringLiteral("select Bezeichnung, Untertitel, Beschreibung from link "
                                                 "where kennung=4 order by id limit 1"));
    if (home.next())
        sources << home.value(0).toString() << home.value(1).toString() << home.value(2).toString();
    for (const QString& source : std::as_const(sources)) {
        // Each source adds to both lists: descriptions are space-separated and capped at 255,
        // keywords comma-separated and capped at 1024, both filtered by `run.metaFilter`.
        AddWords(255, descriptions, source, QStringLiteral(" "), run.metaFilter);
        AddWords(1024, keywords, source, QStringLiteral(","), run.metaFilter);
    }
    const QString description =
        StartPageMetaContent(QStringLiteral("description"), metaTags, descriptions, keywords);
    const QString keywordText =
        StartPageMetaContent(QStringLiteral("keywords"), metaTags, descriptions, keywords);
    // The description and keyword texts were built before this call rewrites `metaTags`, so they
    // still saw the automatic tokens. Moving this call earlier would change what they contain.
    FillAutomaticMetaTags(metaTags, descriptions, keywords, run.today);
    First(text, QStringLiteral("{METATAGS}"), PageMetaTags(metaTags));
    First(text, QLatin1String(AutomaticDate), run.today.toString(Qt::ISODate));
    First(text, QStringLiteral("{DESCRIPTIONS}"), EscapeHtmlAttribute(description));
    First(text, QStringLiteral("{KEYWORDS}"), EscapeHtmlAttribute(keywordText));
    // The compact navigation of narrow screens offers the search, the cart and the header's menu (hidden
    // there with the header) where the shop has them.
    const std::pair<bool, const char*> blocks[] = {{run.cartVisible, "SCRIPT_BASKET"},
                                                   {run.searchVisible, "SUCHE_KOMPAKT"},
                                                   {run.cartVisible, "WARENKORB_KOMPAKT"},
                                                   {run.menuPresent, "MENU_KOMPAKT"},
                                                   {run.menuPresent, "SCRIPT_MENU"}};
    // Each named block is kept or cut by its flag, and its end marker is then deleted either way.
    // The basket script and the compact cart both follow `cartVisible`, and both menu blocks
    // follow `menuPresent`.
    for (const auto& [keep, name] : blocks) {
        const QString end = QStringLiteral("{%1_ENDE}").arg(QLatin1String(name));
        KeepOrRemove(text, keep, QStringLiteral("{%1_START}").arg(QLatin1String(name)), end);
        Delete(text, end);
    }
    // The frame layout is filled before the page placeholders, and `ApplyFrameGrid` comes last so
    // that it reads the final, fully expanded row and column lists.
    FillFrameLayout(run, text);
    ExpandPagePlaceholders(run.session, run.expansion, text);
    ApplyFrameGrid(text);
    return text;
}

// These snippets go only into a header that the shop supplies as a whole HTML document. They bring
// the script and menu-creation markers and placeholders that `HeaderPage` processes next, just
// like template text. The lines end in CRLF.
const QString MenuHead = QStringLiteral(
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"{STYLE_MENU}\">\r\n<script type=\"text/javascript\" "
    "src=\"{SCRIPT_SHOP}\"></script>\r\n{SCRIPT_MENU_START}\r\n<script type=\"text/javascript\" "
    "src=\"{SCRIPT_MENU}\"></script>\r\n<script type=\"text/javascript\" "
    "src=\"{SCRIPT_MENU_ITEMS}\"></script>\r\n"
    "{SCRIPT_MENU_ENDE}\r\n<script type=\"text/javascript\"><!--\r\nif(top.frames.length == 0) "
    "top.location.href='{START_SIDE}';\r\n//--></script>\r\n<style type=\"text/css\">\r\n#menu "
    "{position:absolute; "
    "z-index:1000; top:{POS_MENU_TOP}px; left:{POS_MENU_LEFT}px; visibility:visible}\r\n</style>\r\n");
const QString MenuBody = QStringLiteral(
    "{SCRIPT_MENUCREATE_START}\r\n<div id=menu><script type=\"text/javascript\">var menu=new "
    "MenuCreate(\"MainMenu\",MENU_ITEMS,null);menu.initTop();</script></div>\r\n{SCRIPT_MENUCREATE_ENDE}\r\n"
    "{SCRIPT_MENUINIT_START}\r\n<script type=\"text/javascript\">\r\n  menu.init();\r\n  menu.show();\r\n"
    "</script>\r\n{SCRIPT_MENUINIT_ENDE}\r\n");

void InsertBefore(QString& text, const QString& tag, const QString& insert)
{
    // Only the first case-insensitive match counts. When the tag is missing, the text is left
    // unchanged and the snippet is dropped.
    const qsizetype at = text.indexOf(tag, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.insert(at, insert);
}

QString HeaderPage(GenerationContext& run)
{
    const DesignValueStore& v = run.session.values();
    QString text = run.templateText(QString(), QStringLiteral("index_header.html"));
    const QString untertitel = v.get(QStringLiteral("ShopUntertitel"));
    // A subtitle that is a complete HTML document replaces the whole template. The menu snippets
    // are added to it so that the same marker handling below applies to it.
    if (IsHtmlDocument(untertitel)) {
        text = untertitel;
        InsertBefore(text, QStringLiteral("</head>"), MenuHead);
        InsertBefore(text, QStringLiteral("</body>"), MenuBody);
    }
    First(text, QStringLiteral("{HG_HEADER}"),
          BackgroundAttribute(run.session, run.expansion, v.get(QStringLiteral("HGHeader"))));
    First(text, QStringLiteral("{STYLEBODY_HEADER}"),
          StyleAttribute(v.get(QStringLiteral("StyleBodyHeader"))));
    First(text, QStringLiteral("{COLOR_HEADER}"), BgColorAttribute(v.get(QStringLiteral("ColorHeader"))));
    First(text, QStringLiteral("{FONT_SHOPTITEL}"), v.get(QStringLiteral("FontShopTitel")));
    First(text, QStringLiteral("{FONT_SHOPUNTERTITEL}"), v.get(QStringLiteral("FontShopUnterTitel")));
    First(text, QStringLiteral("{FONT_SHOPUNTERTITEL2}"), v.get(QStringLiteral("FontShopUnterTitel2")));
    const std::pair<const char*, const char*> positions[] = {{"SHOPTITEL", "Shoptitel"},
                                                             {"SHOPUNTERTITEL", "ShopUntertitel"},
                                                             {"SHOPUNTERTITEL2", "ShopUntertitel2"},
                                                             {"LOGO", "Logo"},
                                                             {"BANNER", "Banner"}};
    // For example, the pair ("LOGO", "Logo") fills every `{POS_LOGO_LEFT}` with the value
    // `PosLogoLeft` and every `{POS_LOGO_TOP}` with `PosLogoTop`.
    for (const auto& [placeholder, key] : positions) {
        All(text, QStringLiteral("{POS_%1_LEFT}").arg(QLatin1String(placeholder)),
            v.get(QStringLiteral("Pos%1Left").arg(QLatin1String(key))));
        All(text, QStringLiteral("{POS_%1_TOP}").arg(QLatin1String(placeholder)),
            v.get(QStringLiteral("Pos%1Top").arg(QLatin1String(key))));
    }
    for (int i = 1; i <= 10; ++i) {
        All(text, QStringLiteral("{POS_HEADERIMAGE%1_LEFT}").arg(i),
            v.get(QStringLiteral("PosHeaderImage%1Left").arg(i)));
        All(text, QStringLiteral("{POS_HEADERIMAGE%1_TOP}").arg(i),
            v.get(QStringLiteral("PosHeaderImage%1Top").arg(i)));
    }
    const QString menuBlocks[][2] = {
        {QStringLiteral("{SCRIPT_MENU_START}"), QStringLiteral("{SCRIPT_MENU_ENDE}")},
        {QStringLiteral("{SCRIPT_MENUCREATE_START}"), QStringLiteral("{SCRIPT_MENUCREATE_ENDE}")},
        {QStringLiteral("{SCRIPT_MENUINIT_START}"), QStringLiteral("{SCRIPT_MENUINIT_ENDE}")}};
    // Each menu block is kept or cut according to `menuPresent`, and its end marker is removed in
    // both cases.
    for (const auto& block : menuBlocks) {
        KeepOrRemove(text, run.menuPresent, block[0], block[1]);
        Delete(text, block[1]);
    }
    // The menu position placeholders are filled only when a menu exists.
    if (run.menuPresent) {
        All(text, QStringLiteral("{POS_MENU_LEFT}"), v.get(QStringLiteral("PosMenuLeft")));
        All(text, QStringLiteral("{POS_MENU_TOP}"), v.get(QStringLiteral("PosMenuTop")));
    }
    // Plain text becomes HTML unless it already is HTML. A blank value gives an empty string
    // instead of an empty div, and the div's id and class both take the given name.
    const auto titlePart = [&](const char* key, const char* id) {
        const QString value = TextToHtmlUnlessHtml(v.get(QLatin1String(key)));
        return value.trimmed().isEmpty()
                   ? QString()
                   : QStringLiteral("<div id=%1 class=%1>%2</div>").arg(QLatin1String(id), value);
    };
    First(text, QStringLiteral("{HEADER_TEXT}"),
          titlePart("ShopTitel", "shoptitel") + titlePart("ShopUntertitel", "shopuntertitel") +
              titlePart("ShopUntertitel2", "shopuntertitel2"));
    First(text, QStringLiteral("{HEADER_LOGO}"),
          PictureLinkMarkup(run, QStringLiteral("logo"), QStringLiteral("Logo"),
                            QStringLiteral("HyperlinkLogo")));
    First(text, QStringLiteral("{HEADER_BANNER}"),
          PictureLinkMarkup(run, QStringLiteral("banner"), QStringLiteral("Banner"),
                            QStringLiteral("HyperlinkBanner")));
    // Header image 1's div id is `Headerimage1`, while images 2 to 10 use `headerimage2` to
    // `headerimage10`. The value keys are `HeaderImageN` and `HyperlinkHeaderImageN`.
    for (int i = 1; i <= 10; ++i)
        First(text, QStringLiteral("{HEADERIMAGE%1}").arg(i),
              PictureLinkMarkup(
                  run, i == 1 ? QStringLiteral("Headerimage1") : QStringLiteral("headerimage%1").arg(i),
                  QStringLiteral("HeaderImage%1").arg(i), QStringLiteral("HyperlinkHeaderImage%1").arg(i)));
    // Here the search and cart blocks appear only when their configured position is "header".
    FillSearchAndCartBlocks(run, text, QStringLiteral("header"));
    ExpandPagePlaceholders(run.session, run.expansion, text);
    return text;
}

void WriteFooterPage(GenerationContext& run)
{
    const DesignValueStore& v = run.session.values();
    QString text = run.templateText(QString(), QStringLiteral("index_footer.html"));
    First(text, QStringLiteral("{HG_FOOTER}"),
          BackgroundAttribute(run.session, run.expansion, v.get(QStringLiteral("HGFooter"))));
    First(text, QStringLiteral("{STYLEBODY_FOOTER}"),
          StyleAttribute(v.get(QStringLiteral("StyleBodyFooter"))));
    First(text, QStringLiteral("{COLOR_FOOTER}"), BgColorAttribute(v.get(QStringLiteral("ColorFooter"))));
    // Each of the two footer texts fills its position placeholders. A non-empty text is wrapped in
    // its own div after conversion to HTML where needed, and an empty one clears its placeholder.
    for (int i = 1; i <= 2; ++i) {
        All(text, QStringLiteral("{POS_FOOTERTEXT%1_LEFT}").arg(i),
            v.get(QStringLiteral("PosFooterText%1Left").arg(i)));
        All(text, QStringLiteral("{POS_FOOTERTEXT%1_TOP}").arg(i),
            v.get(QStringLiteral("PosFooterText%1Top").arg(i)));
        const QString footerText = v.get(QStringLiteral("FooterText%1").arg(i));
        First(text, QStringLiteral("{FOOTERTEXT%1}").arg(i),
              footerText.isEmpty() ? QString()
                                   : QStringLiteral("<div id=footertext%1 class=footertext%1>%2</div>")
                                         .arg(i)
                                         .arg(TextToHtmlUnlessHtml(footerText)));
    }
    // Twelve footer images, each with position placeholders and markup from `PictureLinkMarkup`.
    // An image with no picture resolves to an empty string.
    for (int i = 1; i <= 12; ++i) {
        All(text, QStringLiteral("{POS_FOOTERIMAGE%1_LEFT}").arg(i),
            v.get(QStringLiteral("PosFooterImage%1Left").arg(i)));
        All(text, QStringLiteral("{POS_FOOTERIMAGE%1_TOP}").arg(i),
            v.get(QStringLiteral("PosFooterImage%1Top").arg(i)));
        First(text, QStringLiteral("{FOOTERIMAGE%1}").arg(i),
              PictureLinkMarkup(run, QStringLiteral("footerimage%1").arg(i),
                                QStringLiteral("FooterImage%1").arg(i),
                                QStringLiteral("HyperlinkFooterImage%1").arg(i)));
    }
    // The advert text comes from `werbung.inc` in the designs folder, not from the design itself.
    // When that file is missing, `{_COPY}` is emptied.
    const QString advertFile = DesignsFolder() + QStringLiteral("/werbung.inc");
    QString advert;
    if (QFileInfo::exists(advertFile)) {
        advert = ReadTextFile(advertFile);
        ExpandAdvertLine(run.session, advert);
    }
    First(text, QStringLiteral("{_COPY}"), advert);
    FillSearchAndCartBlocks(run, text, QStringLiteral("footer"));
    ExpandPagePlaceholders(run.session, run.expansion, text);
    run.out.write(QStringLiteral("index_footer.html"), text);
}

/// "*" becomes a flexible track, a number pixels, a percentage stays. A list without "*" stretches its last
/// track over the rest, as a frameset did.
QString GridTracks(const QString& list)
{
    // For example, "200,*" gives "200px minmax(0,1fr)", and "150,20%" has no star, so its last
    // track is stretched: "150px minmax(0,1fr)". Zero, negative or unparsable parts such as "0%"
    // or "abc" become flexible tracks. An empty list gives an empty string.
    QStringList tracks;
    const bool flexible = list.contains(QLatin1Char('*'));
    for (QString part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part == QLatin1String("*"))
            tracks << QStringLiteral("minmax(0,1fr)");
        else if (part.endsWith(QLatin1Char('%')) && Number(part.chopped(1)) > 0)
            tracks << QString::number(Number(part.chopped(1))) + QLatin1Char('%');
        else if (Number(part) > 0)
            tracks << QString::number(Number(part)) + QStringLiteral("px");
        else
            tracks << QStringLiteral("minmax(0,1fr)");
    }
    if (!flexible && !tracks.isEmpty())
        tracks.last() = QStringLiteral("minmax(0,1fr)");
    return tracks.join(QLatin1Char(' '));
}

} // namespace

// Always two decimals with a dot, because `QString::number` ignores the locale; 1.5 becomes
// "1.50".
QString ScriptNumber(double value)
{
    return QString::number(value, 'f', 2);
}

QString PictureLinkMarkup(GenerationContext& run, const QString& divId, const QString& pictureKey,
                          const QString& linkKey)
{
    const QString picture = run.session.values().get(pictureKey);
    const QString link = run.session.values().get(linkKey);
    // The link value is tab-separated: address, title, target code and popup settings. A '|' in
    // the popup settings becomes a carriage return before it reaches `IsPopup` and `PopupLink`.
    const QString address = FieldOf(0, link, Tab).trimmed();
    const QString title = EscapeHtmlAttribute(FieldOf(1, link, Tab));
    const int targetCode = FieldIntOf(2, link, Tab);
    QString popup = FieldOf(3, link, Tab);
    popup.replace(QLatin1Char('|'), QLatin1Char('\r'));

    // A blank picture value, or a picture that does not resolve to a path, gives an empty string,
    // so no div is written for it.
    const QString path = picture.trimmed().isEmpty() ? QString() : ResolveImagePath(run.session, picture);
    if (path.isEmpty())
        return {};
    const QString src = EscapeHtmlAttribute(ImageUrl(run.session, path, run.expansion.placePicture));
    // A picture whose link would run script keeps its place without the link.
    if (address.isEmpty() || !IsSafeLinkAddress(address))
        return QStringLiteral("<div id=%1><img src=\"%2\" alt=\"\"></div>").arg(divId, src);
    // Target code 1 opens in the whole window and 2 in a new one. Any other code opens in the
    // frame named for `index_home`.
    const QString target = targetCode == 1   ? QStringLiteral("_top")
                           : targetCode == 2 ? QStringLiteral("_blank")
                                             : run.frameName("index_home");
    // A popup is used only for target code 2 with valid popup settings. The link then points at
    // "#", and the escaped popup call runs on click and returns false so that the browser does not
    // follow "#".
    if (targetCode == 2 && IsPopup(popup))
        return QStringLiteral(
                   "<div id=%1><a href=\"#\" onClick=\"%2;return false;\" target=\"%3\" title=\"%4\">"
                   "<img src=\"%5\" alt=\"%4\"></a></div>")
            .arg(divId, EscapeHtmlAttribute(PopupLink(run.session, address, popup, pictureKey, 0, true)),
                 target, title, src);
    return QStringLiteral("<div id=%1><a href=\"%2\" target=\"%3\" title=\"%4\"><img src=\"%5\" "
                          "alt=\"%4\"></a></div>")
        .arg(divId, EscapeHtmlAttribute(address), target, title, src);
}

void FillSearchAndCartBlocks(GenerationContext& run, QString& text, const QString& position)
{
    // A block is shown only in the page whose position string equals the configured one. Search
    // depends on `searchVisible`, but the cart box depends on `cartBoxShown`, not on
    // `cartVisible`.
    const bool search = run.searchVisible && run.value("PosSearch") == position;
    if (!search) {
        RemoveBlock(text, QStringLiteral("{SEARCH_START}"), QStringLiteral("{SEARCH_ENDE}"));
    } else {
        Delete(text, QStringLiteral("{SEARCH_START}"));
        First(text, QStringLiteral("{BUTTON_SEARCH}"),
              ButtonMarkup(run.session, run.expansion.placePicture, run.value("gSearch"),
                           run.value("TextStartSuche"), QStringLiteral("buttonsearch"), ButtonKind::Submit));
    }
    Delete(text, QStringLiteral("{SEARCH_ENDE}"));
    const bool cart = run.cartBoxShown && run.value("PosCart") == position;
    if (!cart) {
        RemoveBlock(text, QStringLiteral("{STYLE_CART_START}"), QStringLiteral("{STYLE_CART_ENDE}"));
        RemoveBlock(text, QStringLiteral("{CART_START}"), QStringLiteral("{CART_ENDE}"));
    } else {
        Delete(text, QStringLiteral("{STYLE_CART_START}"));
        Delete(text, QStringLiteral("{CART_START}"));
        First(text, QStringLiteral("{WAEHRUNG}"), EscapeHtmlText(run.waehrung));
        ExpandCartBox(run.session, text);
    }
    // The Einblenden marker, its rules and the search position placeholders are handled whether or
    // not either block was kept. The end markers are deleted once more at the end so that none is
    // left in the page.
    Delete(text, QStringLiteral("{EINBLENDEN}"));
    All(text, QStringLiteral("{POS_SEARCH_LEFT}"), run.value("PosSearchLeft"));
    All(text, QStringLiteral("{POS_SEARCH_TOP}"), run.value("PosSearchTop"));
    RemoveEinblendenRules(text);
    Delete(text, QStringLiteral("{SEARCH_ENDE}"));
    Delete(text, QStringLiteral("{STYLE_CART_ENDE}"));
    Delete(text, QStringLiteral("{CART_ENDE}"));
}

void FillFrameLayout(const GenerationContext& run, QString& text)
{
    // `on` needs the value to parse to exactly 1, while the middle and centre frames count as
    // visible for any non-zero number.
    const auto value = [&](const char* key) { return run.value(key); };
    const auto on = [&](const char* key) { return Number(value(key)) == 1; };

    if (Number(value("VisibleFrameMiddle")) != 0) {
        // When both top and bottom are on and the three height placeholders stand next to each
        // other, they are replaced together, e.g. `HeightFrameMiddle`=600 gives "*,600,*". The
        // per-part steps below then find nothing of that sequence left.
        if (on("VisibleFrameMiddleTop") && on("VisibleFrameMiddleBottom"))
            First(
                text,
                QStringLiteral("{HEIGHT_FRAME_MIDDLE_TOP}{HEIGHT_FRAME_MIDDLE}{HEIGHT_FRAME_MIDDLE_BOTTOM}"),
                QStringLiteral("*,%1,*").arg(value("HeightFrameMiddle")));
        // Top only, e.g. `HeightFrameMiddleTop`=100, gives "100," and the middle becomes "*", so
        // the list reads "100,*". The bottom branch then deletes its own placeholder.
        if (on("VisibleFrameMiddleTop")) {
            First(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE_TOP}"),
                  value("HeightFrameMiddleTop") + QLatin1Char(','));
            Delete(text, QStringLiteral("{FRAME_MIDDLE_TOP_START}"));
            First(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE}"), QStringLiteral("*"));
        } else {
            RemoveBlock(text, QStringLiteral("{FRAME_MIDDLE_TOP_START}"),
                        QStringLiteral("{FRAME_MIDDLE_TOP_ENDE}"));
            Delete(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE_TOP}"));
        }
        Delete(text, QStringLiteral("{FRAME_MIDDLE_TOP_ENDE}"));
        if (on("VisibleFrameMiddleBottom")) {
            First(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE_BOTTOM}"),
                  QLatin1Char(',') + value("HeightFrameMiddleBottom"));
            Delete(text, QStringLiteral("{FRAME_MIDDLE_BOTTOM_START}"));
            First(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE}"), QStringLiteral("*"));
        } else {
            RemoveBlock(text, QStringLiteral("{FRAME_MIDDLE_BOTTOM_START}"),
                        QStringLiteral("{FRAME_MIDDLE_BOTTOM_ENDE}"));
            Delete(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE_BOTTOM}"));
        }
        Delete(text, QStringLiteral("{FRAME_MIDDLE_BOTTOM_ENDE}"));
        Delete(text, QStringLiteral("{FRAME_MIDDLE_START}"));
        Delete(text, QStringLiteral("{FRAME_MIDDLE_START2}"));
        // Any `{HEIGHT_FRAME_MIDDLE}` that no star replacement took gets the fixed height; with
        // neither top nor bottom on, the list is just "600".
        First(text, QStringLiteral("{HEIGHT_FRAME_MIDDLE}"), value("HeightFrameMiddle"));
    } else {
        RemoveBlock(text, QStringLiteral("{FRAME_MIDDLE_START}"), QStringLiteral("{FRAME_MIDDLE_ENDE}"));
        RemoveBlock(text, QStringLiteral("{FRAME_MIDDLE_START2}"), QStringLiteral("{FRAME_MIDDLE_ENDE2}"));
    }

    if (Number(value("VisibleFrameCenter")) != 0) {
        // This works like the middle frame, but with widths, e.g. `WidthFrameCenter`=800 gives
        // "*,800,*" when both sides are on.
        if (on("VisibleFrameCenterLeft") && on("VisibleFrameCenterRight")) {
            First(text,
                  QStringLiteral("{WIDTH_FRAME_CENTER_LEFT}{WIDTH_FRAME_CENTER}{WIDTH_FRAME_CENTER_RIGHT}"),
                  QStringLiteral("*,%1,*").arg(value("WidthFrameCenter")));
        } else {
            if (on("VisibleFrameCenterLeft")) {
                // With the left side on but a zero left width, the left frame block is removed
                // instead of being given a width.
                if (Number(value("WidthFrameCenterLeft")) != 0)
                    First(text, QStringLiteral("{WIDTH_FRAME_CENTER_LEFT}"),
                          value("WidthFrameCenterLeft") + QLatin1Char(','));
                else
                    RemoveBlock(text, QStringLiteral("{FRAME_CENTER_LEFT_START}"),
                                QStringLiteral("{FRAME_CENTER_LEFT_ENDE}"));
                // With only the left side on, the right placeholder becomes ",*". Only the right
                // block's markers are deleted, so its content stays as the stretching track. The
                // right-side branch mirrors this.
                First(text, QStringLiteral("{WIDTH_FRAME_CENTER_RIGHT}"), QStringLiteral(",*"));
                Delete(text, QStringLiteral("{FRAME_CENTER_RIGHT_START}"));
                Delete(text, QStringLiteral("{FRAME_CENTER_RIGHT_ENDE}"));
            }
            if (on("VisibleFrameCenterRight")) {
                if (Number(value("WidthFrameCenterRight")) != 0)
                    First(text, QStringLiteral("{WIDTH_FRAME_CENTER_RIGHT}"),
                          QLatin1Char(',') + value("WidthFrameCenterRight"));
                else
                    RemoveBlock(text, QStringLiteral("{FRAME_CENTER_RIGHT_START}"),
                                QStringLiteral("{FRAME_CENTER_RIGHT_ENDE}"));
                First(text, QStringLiteral("{WIDTH_FRAME_CENTER_LEFT}"), QStringLiteral("*,"));
                Delete(text, QStringLiteral("{FRAME_CENTER_LEFT_START}"));
                Delete(text, QStringLiteral("{FRAME_CENTER_LEFT_ENDE}"));
            }
        }
        Delete(text, QStringLiteral("{WIDTH_FRAME_CENTER_LEFT}"));
        Delete(text, QStringLiteral("{WIDTH_FRAME_CENTER_RIGHT}"));
        Delete(text, QStringLiteral("{FRAME_CENTER_START}"));
        Delete(text, QStringLiteral("{FRAME_CENTER_START2}"));
        First(text, QStringLiteral("{WIDTH_FRAME_CENTER}"), value("WidthFrameCenter"));
    } else {
        RemoveBlock(text, QStringLiteral("{FRAME_CENTER_START}"), QStringLiteral("{FRAME_CENTER_ENDE}"));
        RemoveBlock(text, QStringLiteral("{FRAME_CENTER_START2}"), QStringLiteral("{FRAME_CENTER_ENDE2}"));
    }
    // A final sweep clears every end and side marker, whichever branches ran, so no marker can
    // reach the page.
    for (const char* marker :
         {"{FRAME_MIDDLE_ENDE}", "{FRAME_MIDDLE_ENDE2}", "{FRAME_CENTER_ENDE}", "{FRAME_CENTER_ENDE2}",
          "{FRAME_CENTER_LEFT_START}", "{FRAME_CENTER_LEFT_ENDE}", "{FRAME_CENTER_RIGHT_START}",
          "{FRAME_CENTER_RIGHT_ENDE}"})
        Delete(text, QLatin1String(marker));
}

// For example, `<div data-rows="80,*" data-cols="200,*">` gets `style="grid-template-rows:80px
// minmax(0,1fr);grid-template-columns:200px minmax(0,1fr)"` inserted before its closing `>`. Text
// between the matched tags is copied through unchanged, using `last` as the offset.
void ApplyFrameGrid(QString& text)
{
    // One start tag may carry both lists; it gets one style attribute with both track lists.
    static const QRegularExpression tag(
        QStringLiteral("<[A-Za-z][^>]*\\bdata-(?:rows|cols)=\"[^\"]*\"[^>]*>"));
    static const QRegularExpression list(QStringLiteral("\\bdata-(rows|cols)=\"([^\"]*)\""));
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        QString element = m.captured();
        QStringList rules;
        for (QRegularExpressionMatchIterator lists = list.globalMatch(element); lists.hasNext();) {
            const QRegularExpressionMatch l = lists.next();
            const QString tracks = GridTracks(l.captured(2));
            // A list that yields no tracks, such as an empty one, adds no rule. A tag whose lists
            // all come out empty is copied unchanged.
            if (!tracks.isEmpty())
                rules << QStringLiteral("grid-template-%1:%2")
                             .arg(l.captured(1) == QLatin1String("rows") ? QStringLiteral("rows")
                                                                         : QStringLiteral("columns"),
                                  tracks);
        }
        if (!rules.isEmpty()) {
            // In a self-closing tag the style goes before "/>", otherwise before the final ">".
            const qsizetype close =
                element.endsWith(QLatin1String("/>")) ? element.size() - 2 : element.size() - 1;
            element.insert(close, QStringLiteral(" style=\"%1\"").arg(rules.join(QLatin1Char(';'))));
        }
        out += element;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    text = out;
}

// The tree styles are collected before any file is written. The picture flag from
// `WriteTreeFormat` and the start and header page texts are returned rather than written. Those
// two pages are built only for frame layouts, i.e. when `wholePages` is false.
FramePages GenerateFrameAndScripts(GenerationContext& run)
{
    FramePages pages;
    pages.treeStyles = TreeStyles(run);
    const QString externFolder = FindDesignFolder(run.design(), QStringLiteral("extern"));
    if (!externFolder.isEmpty())
        run.out.copyFolder(externFolder, QStringLiteral("extern"));
    WriteMainStyles(run);
    CopyDesignPictures(run);
    // Every page links the icon; without one each visit would ask for a missing /favicon.ico.
    const QString icon = FindTemplate(run.design(), QString(), QStringLiteral("favicon.ico"));
    if (!icon.isEmpty())
        run.out.copy(icon, QStringLiteral("favicon.ico"));

    ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_tree.js"));
    ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_sscript.js"));
    pages.treePictureMode = WriteTreeFormat(run);
    // The cookie script and the basket script, which dereferences `run.cart`, are written only
    // when the cart is visible.
    if (run.cartVisible) {
        ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_cookie.js"));
        WriteBasket(run);
    }
    if (run.menuPresent)
        ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_menu.js"));
    ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_extside.js"));
    // Whole-page exports get the head script, and frame exports get the reloader script instead.
    if (run.wholePages)
        ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_kopf.js"));
    else
        ExpandTemplate(run, QStringLiteral("js"), QStringLiteral("js_reloader.js"));
    WriteSearchPage(run);
    if (run.cartVisible)
        WriteCartPages(run);
    WriteEntryPage(run);
    if (!run.wholePages) {
        pages.startPage = StartPage(run);
        pages.headerPage = HeaderPage(run);
    }
    // Their names are taken now, as if they were written: no link page may come out under them.
    run.out.reserve(run.session.values().startPageName());
    run.out.reserve(QStringLiteral("index_header.html"));
    // The footer is a separate frame page, so it is written only in frame layouts.
    if (!run.wholePages)
        WriteFooterPage(run);
    return pages;
}

} // namespace velmora
