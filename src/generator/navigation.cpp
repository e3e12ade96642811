/*
 * Builds the shop's navigation: the tree script's category and link entries, the menu script's
 * items and their styles, the plain-link lists for pages without frames, and the tree and menu
 * stylesheets. Link rows come from the link table by position. Each one is either an external
 * address, checked and turned into a popup call, or a shop page that `LinkRowAddress` writes
 * through `WriteLinkPage`. Each accepted link also reaches the search and the sitemap through
 * `NoteLink`. `TreeNodesScript` keeps a depth counter across `AddCategoryNode` calls, each given
 * the entry after it, to nest and close the tree's arrays. `FillTreePage` and `WriteMenuFiles`
 * fill templates from the parts collected by the builders, so they run after them.
 */
#include "generator/navigation.h"

#include "core/files.h"
#include "core/htmlcleaner.h"
#include "core/htmlescape.h"
#include "core/textfields.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designexpansion.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/generationcontext.h"
#include "generator/linkpagewriter.h"
#include "generator/shopframe.h"
#include "generator/siteparts.h"
#include "generator/templatemarkup.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace velmora {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Cr = QStringLiteral("\r");

QString Quoted(const QString& text)
{
    // The text becomes a double-quoted script string literal, escaped by `EscapeJsString`.
    return QLatin1Char('"') + EscapeJsString(text) + QLatin1Char('"');
}

bool Flag(const CategoryNode* node, int column)
{
    return node->column(column) == QLatin1String("Y");
}

/// A design value as a CSS value: an empty one inherits instead of leaving an invalid declaration.
QString CssValue(const GenerationContext& run, const QString& key)
{
    // The value is trimmed first, so a design value of blanks also becomes "inherit".
    const QString value = run.session.values().get(key).trimmed();
    return value.isEmpty() ? QStringLiteral("inherit") : value;
}

/// The page a link record leads to inside the shop: "l_" for the tree, "s_" for the menu.
QString LinkPage(int kind, int id, const QString& prefix)
{
    // Kind 4 leads to the homepage and kind 2 to the cart, whatever the place; other kinds get the
    // place's prefix, e.g. kind 0, id 12 and "l_" give "l_12.html".
    if (kind == 4)
        return QStringLiteral("index_home.html");
    if (kind == 2)
        return QStringLiteral("shopbasket.html");
    return QStringLiteral("%1%2.html").arg(prefix).arg(id);
}

/// The open code of an external link in the search: a pop-up with its size and flags, a new window, or the
/// whole window.
QString ExternalOpenCode(ShopSession& session, const QSqlRecord& r, int id, bool infoWindow)
{
    const QString popup = r.value(QStringLiteral("PopupData")).toString();
    // An info window without popup data gives "B". With popup data the code is "s", the id, the
    // width, the height and the three switches as `YesNo` gives them, joined by ";". Outside an
    // info window, "T" marks a `_top` target and every other target gives an empty code.
    if (infoWindow) {
        if (!IsPopup(popup))
            return QStringLiteral("B");
        const PopupParams p = ReadPopupParams(session, popup);
        return QStringLiteral("s%1;%2;%3;%4;%5;%6")
            .arg(id)
            .arg(p.width)
            .arg(p.height)
            .arg(YesNo(p.resizable), YesNo(p.toolbar), YesNo(p.scrollbars));
    }
    return r.value(QStringLiteral("Linktarget")).toString().trimmed() == QLatin1String("_top")
               ? QStringLiteral("T")
               : QString();
}

/// True when an external address may stand in a page; otherwise the run's log names the link and the
/// address, which stays in the database for the trader to mend.
bool AcceptExternalAddress(GenerationContext& run, const QString& address, const QString& owner)
{
    if (IsSafeLinkAddress(address))
        return true;
    // Returns false after logging; the callers then leave the link out entirely.
    run.log << QStringLiteral("%1: Die Adresse „%2“ ist keine Webadresse (http://, https://), keine "
                              "mailto:- oder tel:-Adresse und keine Seite des Shops. Der Link wurde "
                              "übersprungen.")
                   .arg(owner, address.trimmed());
    return false;
}

/// The page of a link row that is not external, written when its kind has one; the address to lead to.
QString LinkRowAddress(GenerationContext& run, SiteParts& parts, const QSqlRecord& r, int kind,
                       bool infoWindow, LinkPlace place, LinkPageResult& page)
{
    const int id = r.value(QStringLiteral("id")).toInt();
    const QString prefix = place == LinkPlace::Tree ? QStringLiteral("l_") : QStringLiteral("s_");
    // The cart has a fixed page and nothing is written for it, so `page` stays empty.
    if (kind == 2)
        return LinkPage(kind, id, prefix);
    // The homepage row writes its page under the name "index_home.html", with no page name of its
    // own.
    if (kind == 4) {
        page = WriteLinkPage(run, parts, r, infoWindow, QString(), QStringLiteral("index_home.html"), place);
        return page.address;
    }
    page = WriteLinkPage(run, parts, r, infoWindow,
                         kind == 1 ? QStringLiteral("shopkontakt") : QStringLiteral("shoplink"), QString(),
                         place);
    // `page` is an out value that `NoteLink` reads later. Pages of kind 5 are written but not
    // added to the sitemap's page list.
    if (page.written && kind != 5)
        parts.sitemap.pages << page.fileName;
    return page.address;
}

/// The search entry and the sitemap line of a link of the tree or the menu.
void NoteLink(GenerationContext& run, SiteParts& parts, const QSqlRecord& r, int kind, bool external,
              bool infoWindow, const QString& address, const LinkPageResult& page, QStringList& sitemapLines,
              const QString& target)
{
    const int id = r.value(QStringLiteral("id")).toInt();
    const QString name = r.value(QStringLiteral("Linktext")).toString();
    // An empty address means the page was refused, so neither the search nor the sitemap get an
    // entry.
    if (address.isEmpty())
        return;
    if (run.options.bSearchLink && run.searchVisible) {
        if (external)
            parts.search.AddLinkSearchEntry(address, name, true, infoWindow, kind, QString(),
                                            ExternalOpenCode(run.session, r, id, infoWindow));
        else if (kind != 2)
            parts.search.AddLinkSearchEntry(page.fileName.isEmpty() ? address : page.fileName, name, false,
                                            infoWindow, kind, page.keywords, QString());
    }
    parts.sitemap.AddLink(sitemapLines, kind, address, target, name);
}

/// The visible links above (2) or below (4) the tree, in their order.
QSqlQuery TreeLinkRows(const QSqlDatabase& db, int position)
{
    // Positions 2 and 4 each have their own sort column, so the two lists keep separate orders.
    return RunStatement(
        db,
        QStringLiteral("select * from link where sichtbar=? and posi=? order by %1")
            .arg(position == 2 ? QStringLiteral("sort_tree_oben") : QStringLiteral("sort_tree_unten")),
        {true, position});
}

/// Result pages have no entry of their own: WriteResultPages writes them wherever they stand. The homepage
/// row would only repeat the home entry that the category loop always puts in the tree.
bool InTree(int kind)
{
    return kind <= 6 && kind != 4;
}

/// The visible links of the menu, in their order.
QSqlQuery MenuLinkRows(const QSqlDatabase& db)
{
    // The menu takes positions 1, 3, 5 and 6; the tree takes 2 and 4 through `TreeLinkRows`.
    return RunStatement(
        db,
        QStringLiteral("select * from link where sichtbar=? and (posi=1 or posi=3 or posi=5 or "
                       "posi=6) order by sort_menu"),
        {true});
}

bool InMenu(const GenerationContext& run, int kind)
{
    // The contact row (kind 1) appears only while the contact page is visible, and the cart row
    // (kind 2) only while the cart is.
    return kind <= 6 && (kind != 1 || run.contactVisible) && (kind != 2 || run.cartVisible);
}

/// The script name of an entry's tree pictures: "imgs_" and the id, a minus sign spelt "m" (the home entry's
/// id is negative). Empty for an id that would not make a script name.
QString PictureVariable(const QString& prefix, const QString& id)
{
    QString name = prefix;
    // Only ASCII digits and "-" are allowed: "-1" with prefix "imgs_" gives "imgs_m1", while "12a"
    // or an empty id gives an empty name.
    for (const QChar c : id.trimmed()) {
        if (c.isDigit() && c.unicode() < 128)
            name += c;
        else if (c == QLatin1Char('-'))
            name += QLatin1Char('m');
        else
            return {};
    }
    return name.size() > prefix.size() ? name : QString();
}

/// Declares the tree pictures of an entry or link when its picture is found and returns the picture part
/// of its format ("eimages" where the design draws pictures in place of the tree's folder icons, else
/// "folders"); empty without a picture.
QString TreePictures(GenerationContext& run, TreeParts& tree, const QString& variable, const QString& picture,
                     const QString& owner)
{
    if (variable.isEmpty())
        return {};
    // An empty path means the picture was not found for `owner`; no script variable is declared
    // then.
    const QString path = run.picturePath(picture, owner);
    if (path.isEmpty())
        return {};
    const QString url = Quoted(ImageUrl(run.session, path, run.expansion.placePicture));
    // The same address is given three times as the entry's picture array, e.g. "var
    // imgs_3=[\"a.gif\",\"a.gif\",\"a.gif\"];".
    tree.images += QStringLiteral("var %1=[%2,%2,%2];\r\n").arg(variable, url);
    return QStringLiteral("\"%1\":%2")
        .arg(tree.pictureMode ? QStringLiteral("eimages") : QStringLiteral("folders"), variable);
}

/// ",{"format":{...}}" with the picture part and the expanded flag, or empty.
QString FormatPart(const QString& pictures, bool expanded)
{
    // FormatPart("\"folders\":imgs_3", true) gives
    // ",{\"format\":{\"folders\":imgs_3,\"expanded\":true}}"; with no picture and not expanded,
    // the result is empty.
    QStringList parts;
    if (!pictures.isEmpty())
        parts << pictures;
    if (expanded)
        parts << QStringLiteral("\"expanded\":true");
    return parts.isEmpty() ? QString()
                           : QStringLiteral(",{\"format\":{%1}}").arg(parts.join(QLatin1Char(',')));
}

} // namespace

QString FrameName(const GenerationContext& run, const QString& name)
{
    // A blank frame name falls back to "index_home" before numbering, so every link gets a target
    // frame.
    return run.session.shop().numberedPageName(name.trimmed().isEmpty() ? QStringLiteral("index_home")
                                                                        : name);
}

void TreeNodesScript::AddCategoryNode(GenerationContext& run, SiteParts& parts, const TreeEntry& entry,
                                      const TreeEntry* next, bool opensLevel, bool linked)
{
    const CategoryNode* node = entry.node;
    const QString id = node->id();
    // The home entry is never treated as external or as an info window, whatever its columns hold.
    const bool external = Flag(node, NodeColumn::External) && !entry.home;
    // A refused external category still gets its tree entry, but with a null address (see
    // `withPage`).
    const bool refused =
        external &&
        !AcceptExternalAddress(run, node->column(NodeColumn::Address),
                               QStringLiteral("Kategorie „%1“").arg(PlainNodeText(node->text).trimmed()));
    const bool infoWindow = Flag(node, NodeColumn::InfoWindow) && !entry.home;
    const QString popup = node->column(NodeColumn::Popup);

    QString label;
    // "{LEER}", in any case, makes an empty line of the tree that never links.
    if (node->text.trimmed().compare(QLatin1String("{LEER}"), Qt::CaseInsensitive) == 0) {
        label = QStringLiteral("empty_line");
        linked = false;
    } else {
        const QString format = node->column(NodeColumn::Format);
        const QString className = FieldOf(0, format, Cr).trimmed();
        // The first CR field of the format is the class name; with one, the label becomes
        // "{css:class},text".
        label = className.isEmpty() ? Quoted(node->text)
                                    : Quoted(QStringLiteral("{css:%1},%2").arg(className, node->text));
    }

    const QString format =
        FormatPart(TreePictures(run, parts.tree, PictureVariable(QStringLiteral("imgs_"), id),
                                node->column(NodeColumn::Picture),
                                QStringLiteral("Kategorie „%1“").arg(PlainNodeText(node->text).trimmed())),
                   node->expanded && opensLevel);

    QString element;
    // An internal category that is not linked gets null address and target, so it only opens and
    // closes its level.
    const bool withPage = !refused && (linked || external);
    if (withPage) {
        QString address;
        QString target;
        if (external) {
            address = PopupLink(run.session, node->column(NodeColumn::Address), popup, QStringLiteral("c"),
                                id.toInt(), infoWindow);
        } else {
            address =
                entry.home ? QStringLiteral("index_home.html") : QStringLiteral("s%1.html").arg(id).toLower();
            if (infoWindow)
                address = QStringLiteral("javascript:windowopen('%1','Linkwindow%2',%3,%4)")
                              .arg(address)
                              .arg(run.session.shop().number)
                              .arg(run.value("WidthWindow"), run.value("HeightWindow"));
        }
        // Info windows get no target frame, except a non-popup external one, which opens in a new
        // window.
        if (infoWindow && external)
            target = IsPopup(popup) ? QStringLiteral("null") : QStringLiteral("\"_blank\"");
        else if (infoWindow)
            target = QStringLiteral("null");
        else if (external)
            target = Quoted(FrameName(run, node->column(NodeColumn::Target)));
        else
            target = Quoted(run.frameName("index_home"));
        // The entry's array is left open here; the branch below closes it or keeps it open for
        // children.
        element = QStringLiteral("[%1,%2,%3%4").arg(label, Quoted(address), target, format);
    } else {
        element = QStringLiteral("[%1,null,null%2").arg(label, format);
    }

    // An entry that opens a level keeps its array open for the child entries and adds one depth. A
    // top-level entry, or one followed by a sibling, closes with "],". The last child closes
    // itself and its parent's level with "],],".
    if (opensLevel) {
        element += QLatin1Char(',');
        ++m_depth;
    } else if (m_depth == 0 || (next && next->level == entry.level)) {
        element += QStringLiteral("],");
    } else {
        element += QStringLiteral("],],");
        --m_depth;
    }
    m_text += CrLf + element;
    ++m_rows;
    CloseLevels(next);
}

void TreeNodesScript::CloseLevels(const TreeEntry* next)
{
    // After the last entry, every level still open is closed with "],".
    if (!next) {
        for (; m_depth > 0; --m_depth)
            m_text += CrLf + QStringLiteral("],");
        return;
    }
    // A following entry below level `m_depth` + 2 lies outside the innermost open level. With
    // `m_depth` 1, a next entry of level 2 closes one more level, while one of level 3 closes
    // none.
    while (m_depth > 0 && next->level < m_depth + 2) {
        m_text += CrLf + QStringLiteral(",],");
        --m_depth;
    }
}

void AddTreeLinks(GenerationContext& run, SiteParts& parts)
{
    TreeParts& tree = parts.tree;
    run.progress.setStep(QStringLiteral("Links werden verarbeitet"));
    const QSqlDatabase db = run.session.database();
    // Links above the tree (2) are built before those below it (4), each into its own text.
    for (const int position : {2, 4}) {
        QString& out = position == 2 ? tree.linksAbove : tree.linksBelow;
        QSqlQuery links = TreeLinkRows(db, position);
        while (links.next()) {
            const QSqlRecord r = links.record();
            const int kind = r.value(QStringLiteral("kennung")).toInt();
            if (!InTree(kind))
                continue;
            const int id = r.value(QStringLiteral("id")).toInt();
            const QString text = r.value(QStringLiteral("Linktext")).toString();
            run.progress.setItem(HtmlToText(text).trimmed());
            const QString linkFormat = r.value(QStringLiteral("Linkformat")).toString();
            QString className = QStringLiteral("clsLinkNode");
            // A row's format writes its class rule into the tree's link styles, and its first CR
            // field replaces the default class "clsLinkNode".
            if (!linkFormat.isEmpty()) {
                WriteTreeClassRule(run.session.values(), false, linkFormat, QStringLiteral("TreeFirst"),
                                   tree.linkStyles);
                className = FieldOf(0, linkFormat, Cr).trimmed();
            }
            const QString label = QStringLiteral("{css:%1},%2").arg(className, text);
            const bool external = r.value(QStringLiteral("Extern")).toBool();
            // Unlike a refused category, a refused external link gets no tree entry at all.
            if (external &&
                !AcceptExternalAddress(run, r.value(QStringLiteral("Link")).toString(), LinkOwner(text)))
                continue;
            const bool infoWindow = r.value(QStringLiteral("Infofenster")).toBool();
            const QString popup = r.value(QStringLiteral("PopupData")).toString();
            QString target;
            if (infoWindow)
                target =
                    (!external || IsPopup(popup)) ? QStringLiteral("null") : QStringLiteral("\"_blank\"");
            else if (external)
                target = Quoted(FrameName(run, r.value(QStringLiteral("Linktarget")).toString()));
            else
                target = Quoted(run.frameName("index_home"));
            LinkPageResult page;
            const QString address =
                external ? PopupLink(run.session, r.value(QStringLiteral("Link")).toString(), popup,
                                     QStringLiteral("s"), id, infoWindow)
                         : LinkRowAddress(run, parts, r, kind, infoWindow, LinkPlace::Tree, page);
            // An empty address means the link page was refused; the row is then left out
            // everywhere.
            if (address.isEmpty())
                continue;
            // The sitemap gets the target without the quotes of its script form, e.g.
            // "\"index_home\"" becomes "index_home". Info windows give no target.
            NoteLink(run, parts, r, kind, external, infoWindow, address, page,
                     position == 2 ? parts.sitemap.treeAbove : parts.sitemap.treeBelow,
                     infoWindow ? QString() : target.mid(1, target.size() - 2));
            // In the tree, only kinds 0, 1, 3 and 6 go to the plain link lists; the menu adds kind
            // 5.
            if (kind == 0 || kind == 1 || kind == 3 || kind == 6) {
                AddNoFramesLink(run.design(), parts.noFrames.others, address, text);
                AddNoFramesLink(run.design(), parts.noFrames.othersTree, address, text);
            }
            // Tree links use "imgsl_" plus the id for their pictures, keeping them apart from the
            // categories' "imgs_" names.
            const QString format =
                FormatPart(TreePictures(run, tree, QStringLiteral("imgsl_%1").arg(id),
                                        r.value(QStringLiteral("Linkimage")).toString(), LinkOwner(text)),
                           false);
            out += CrLf + QStringLiteral("[%1,%2,%3%4],").arg(Quoted(label), Quoted(address), target, format);
            // `tree.rows` counts entries for "{TREE_HEIGHT}" in `FillTreePage`.
            ++tree.rows;
        }
    }
}

QString BuildMenuItems(GenerationContext& run, SiteParts& parts)
{
    QString text = run.templateText(QStringLiteral("js"), QStringLiteral("js_menu_items.js"));
    const QSqlDatabase db = run.session.database();
    QSqlQuery links = MenuLinkRows(db);
    QString items;
    QString defs;
    // Only an item that is actually written clears `first`, so a skipped row does not take the
    // first style from the item after it.
    bool first = true;
    while (links.next()) {
        const QSqlRecord r = links.record();
        const int kind = r.value(QStringLiteral("kennung")).toInt();
        if (!InMenu(run, kind))
            continue;
        const int id = r.value(QStringLiteral("id")).toInt();
        const QString linkText = r.value(QStringLiteral("Linktext")).toString();
        run.progress.setItem(HtmlToText(linkText).trimmed());
        QString firstStyle = QStringLiteral("M_FIRST");
        QString nextStyle = QStringLiteral("M_NEXT");
        const QString format = r.value(QStringLiteral("Linkformat")).toString();
        const QString c = FieldOf(0, format, Cr).trimmed();
        // A custom class writes its TopOn and TopOver rules and defines css, MF and MN variables
        // named after it. MF sets all four borders; MN sets the first border to 0. Their
        // "{WIDTH_MENU_...}" placeholders are filled later in `WriteMenuFiles`.
        if (!format.isEmpty() && !c.isEmpty()) {
            WriteMenuClassRule(run.session.values(), false, format, QStringLiteral("TopOn"),
                               parts.menuStyles);
            WriteMenuClassRule(run.session.values(), false, format, QStringLiteral("TopOver"),
                               parts.menuStyles);
            const QString name = EscapeJsString(c);
            defs +=
                CrLf + QStringLiteral("var css%1 = {\"ON\":\"%1TopOn\", \"OVER\":\"%1TopOver\"};").arg(name);
            defs += CrLf + QStringLiteral(
                               "var MF%1 = {\"border\":{WIDTH_MENU_BORDER}, \"borders\":[{WIDTH_MENU_BORDER},"
                               "{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER}], "
                               "\"shadow\":{WIDTH_MENU_SHADOW}, \"color\":defcolor, \"css\":css%1};")
                               .arg(name);
            defs +=
                CrLf + QStringLiteral("var MN%1 = {\"border\":{WIDTH_MENU_BORDER}, \"borders\":[0,"
                                      "{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER}], "
                                      "\"shadow\":{WIDTH_MENU_SHADOW}, \"color\":defcolor, \"css\":css%1};")
                           .arg(name);
            firstStyle = QStringLiteral("MF") + name;
            nextStyle = QStringLiteral("MN") + name;
        }
        const bool external = r.value(QStringLiteral("Extern")).toBool();
        if (external &&
            !AcceptExternalAddress(run, r.value(QStringLiteral("Link")).toString(), LinkOwner(linkText)))
            continue;
        const bool infoWindow = r.value(QStringLiteral("Infofenster")).toBool();
        const QString popup = r.value(QStringLiteral("PopupData")).toString();
        LinkPageResult page;
        const QString address = external
                                    ? PopupLink(run.session, r.value(QStringLiteral("Link")).toString(),
                                                popup, QStringLiteral("s"), id, infoWindow)
                                    : LinkRowAddress(run, parts, r, kind, infoWindow, LinkPlace::Menu, page);
        if (address.isEmpty())
            continue;
        if (kind == 0 || kind == 1 || kind == 3 || kind == 5 || kind == 6) {
            AddNoFramesLink(run.design(), parts.noFrames.others, address, linkText);
            AddNoFramesLink(run.design(), parts.noFrames.othersHeader, address, linkText);
        }
        // An item outside an info window targets a frame. An external info window without popup
        // data targets "_blank". Any other info window gets no target property.
        QString target;
        if (external && !infoWindow)
            target = QStringLiteral(",\"target\":%1")
                         .arg(Quoted(FrameName(run, r.value(QStringLiteral("Linktarget")).toString())));
        else if (!infoWindow)
            target = QStringLiteral(",\"target\":%1").arg(Quoted(run.frameName("index_home")));
        else if (external && !IsPopup(popup))
            target = QStringLiteral(",\"target\":\"_blank\"");
        // The sitemap gets the same target choice as the item, but unquoted.
        NoteLink(run, parts, r, kind, external, infoWindow, address, page, parts.sitemap.menuLines,
                 external && !infoWindow ? FrameName(run, r.value(QStringLiteral("Linktarget")).toString())
                 : infoWindow ? (external && !IsPopup(popup) ? QStringLiteral("_blank") : QString())
                              : run.frameName("index_home"));
        const QString picture = r.value(QStringLiteral("Linkimage")).toString();
        const QString path = run.picturePath(picture, LinkOwner(linkText));
        // A picture that is not found gives the script value null instead of an address.
        const QString image = path.isEmpty()
                                  ? QStringLiteral("null")
                                  : Quoted(ImageUrl(run.session, path, run.expansion.placePicture));
        items +=
            CrLf + QStringLiteral("{code:%1,url:%2%3,\"format\":{\"arrow\":null,\"image\":%4,\"style\":%5}},")
                       .arg(Quoted(linkText), Quoted(address), target, image, first ? firstStyle : nextStyle);
        first = false;
    }
    // `text` is only the filled template; `WriteMenuFiles` expands it and writes it after the
    // builders have run.
    First(text, QStringLiteral("{MENU_ITEMS}"), items);
    First(text, QStringLiteral("{MENU_DEFS}"), defs);
    return text;
}

std::vector<std::pair<QString, QString>> OtherPageLinks(GenerationContext& run)
{
    std::vector<std::pair<QString, QString>> links;
    // The link pages as plain links, in the order the tree and the menu make them; an info window's page
    // stands alone here too. The cart and the homepage have places of their own on every page.
    const auto add = [&](const QSqlRecord& r, int kind, const QString& prefix) {
        // The cart and the homepage are left out here.
        if (kind == 2 || kind == 4)
            return;
        const int id = r.value(QStringLiteral("id")).toInt();
        QString address = LinkPage(kind, id, prefix);
        // An unsafe external address is skipped silently; the tree and menu builders log it.
        if (r.value(QStringLiteral("Extern")).toBool()) {
            const QString link = r.value(QStringLiteral("Link")).toString();
            if (!IsSafeLinkAddress(link))
                return;
            address = PopupLink(run.session, link, r.value(QStringLiteral("PopupData")).toString(),
                                QStringLiteral("s"), id, r.value(QStringLiteral("Infofenster")).toBool())
                          .trimmed();
        }
        // `javascript:` addresses and repeats are dropped, and the first occurrence keeps its
        // place. Internal pages differ by their "l_" or "s_" prefix, so mainly external addresses
        // repeat.
        if (address.isEmpty() || address.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive) ||
            std::any_of(links.begin(), links.end(), [&](const auto& link) { return link.first == address; }))
            return;
        links.emplace_back(
            address,
            DisplayText(r.value(QStringLiteral("Linktext")).toString(), QStringLiteral(" "), true).trimmed());
    };
    const QSqlDatabase db = run.session.database();
    for (const int position : {2, 4})
        for (QSqlQuery rows = TreeLinkRows(db, position); rows.next();)
            if (const int kind = rows.value(QStringLiteral("kennung")).toInt(); InTree(kind))
                add(rows.record(), kind, QStringLiteral("l_"));
    // Menu links are listed only when the shop has a menu at all.
    if (run.menuPresent)
        for (QSqlQuery rows = MenuLinkRows(db); rows.next();)
            if (const int kind = rows.value(QStringLiteral("kennung")).toInt(); InMenu(run, kind))
                add(rows.record(), kind, QStringLiteral("s_"));
    return links;
}

void FillTreePage(GenerationContext& run, QString& text, const SiteParts& parts)
{
    const DesignValueStore& v = run.session.values();
    const auto list = [](const QStringList& lines) {
        // The lines are joined with CR LF, and trailing blanks are chopped from the end of the
        // joined text.
        QString t = lines.join(CrLf);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    // Each tree entry counts 20 pixels plus 40 for the rest, e.g. 12 rows give 280.
    First(text, QStringLiteral("{TREE_HEIGHT}"), QString::number(parts.tree.rows * 20 + 40));
    First(text, QStringLiteral("{NOFRAMES_LINKS_KATEGORIEN}"), list(parts.noFrames.categories));
    First(text, QStringLiteral("{NOFRAMES_LINKS_SONSTIGE_TREE}"), list(parts.noFrames.othersTree));
    All(text, QStringLiteral("{COLOR_TREE}"), BgColorAttribute(v.get(QStringLiteral("ColorTree"))));
    All(text, QStringLiteral("{HG_TREE}"),
        BackgroundAttribute(run.session, run.expansion, v.get(QStringLiteral("HGTree"))));
    All(text, QStringLiteral("{STYLEBODY_TREE}"), StyleAttribute(v.get(QStringLiteral("StyleBodyTree"))));
    for (int i = 1; i <= 4; ++i) {
        const auto number = [&](const QString& key) {
            bool ok = false;
            // A missing or non-numeric position becomes 0.
            const int n = v.get(key).trimmed().toInt(&ok);
            return QString::number(ok ? n : 0);
        };
        All(text, QStringLiteral("{POS_TREEIMAGE%1_LEFT}").arg(i),
            number(QStringLiteral("PosTreeImage%1Left").arg(i)));
        All(text, QStringLiteral("{POS_TREEIMAGE%1_TOP}").arg(i),
            number(QStringLiteral("PosTreeImage%1Top").arg(i)));
        First(text, QStringLiteral("{TREEIMAGE%1}").arg(i),
              PictureLinkMarkup(run, QStringLiteral("treeimage%1").arg(i),
                                QStringLiteral("TreeImage%1").arg(i),
                                QStringLiteral("HyperlinkTreeImage%1").arg(i)));
    }
    const bool jump = run.options.bTreeAutomatik;
    // With `bTreeAutomatik` the block stays and only its start marker goes; otherwise the block is
    // removed. Either way, the `First` below clears an end marker that is left.
    if (jump)
        First(text, QStringLiteral("{ANSPRUNG_START}"), QString());
    else
        RemoveBlock(text, QStringLiteral("{ANSPRUNG_START}"), QStringLiteral("{ANSPRUNG_ENDE}"));
    First(text, QStringLiteral("{ANSPRUNG_ENDE}"), QString());
    // The search style block stays only when the search is visible and placed in the tree.
    const bool searchHere = run.searchVisible && run.value("PosSearch") == QLatin1String("tree");
    if (searchHere)
        First(text, QStringLiteral("{STYLE_SHOP_START}"), QString());
    else
        RemoveBlock(text, QStringLiteral("{STYLE_SHOP_START}"), QStringLiteral("{STYLE_SHOP_ENDE}"));
    First(text, QStringLiteral("{STYLE_SHOP_ENDE}"), QString());
}

void FillTreeStylesheet(GenerationContext& run, QString& text, const QString& styles)
{
    static const char* const parts[][2] = {{"FONT", "Font"},           {"FONTCOLOR", "FontColor"},
                                           {"FONTSIZE", "FontSize"},   {"FONTWEIGHT", "FontWeight"},
                                           {"FONTSTYLE", "FontStyle"}, {"FONTUNDERLINE", "FontUnderline"}};
    static const char* const levels[][2] = {
        {"TREE", "Tree"}, {"TREEFIRST", "TreeFirst"}, {"TREELINK", "TreeLink"}};
    // 6 parts times 3 levels give 18 placeholders, e.g. "{FONTSIZE_TREEFIRST}" filled from
    // "FontSizeTreeFirst"; empty values become "inherit".
    for (const auto& part : parts)
        for (const auto& level : levels)
            All(text, QStringLiteral("{%1_%2}").arg(QLatin1String(part[0]), QLatin1String(level[0])),
                CssValue(run, QLatin1String(part[1]) + QLatin1String(level[1])));
    First(text, QStringLiteral("{TREE_STYLES}"), styles);
    All(text, QStringLiteral("{FONTCOLOROVER_TREE}"), CssValue(run, QStringLiteral("FontColorOverTree")));
    All(text, QStringLiteral("{FONTBACKGROUNDCOLOROVER_TREE}"),
        CssValue(run, QStringLiteral("FontBackgroundColorOverTree")));
    All(text, QStringLiteral("{FONTUNDERLINEOVER_TREE}"),
        CssValue(run, QStringLiteral("FontUnderlineOverTree")));
}

void WriteMenuFiles(GenerationContext& run, const SiteParts& parts)
{
    // Without a menu no menu script or menu stylesheet is written.
    if (!run.menuPresent)
        return;
    QString items = parts.menuItems;
    // The menu items are expanded as script before the menu's own placeholders are filled. The
    // colours are escaped because they stand inside script strings.
    ExpandPagePlaceholders(run.session, run.expansion, items, PageContext::Script);
    const auto number = [&](const char* key) {
        bool ok = false;
        // A missing or non-numeric value becomes 0, so the script always gets a number.
        const int n = run.value(key).trimmed().toInt(&ok);
        return QString::number(ok ? n : 0);
    };
    All(items, QStringLiteral("{COLOR_MENU_BUTTON}"), EscapeJsString(run.value("ColorMenuButton")));
    All(items, QStringLiteral("{COLOR_MENU_BUTTON_OVER}"), EscapeJsString(run.value("ColorMenuButtonOver")));
    All(items, QStringLiteral("{COLOR_MENU_BORDER}"), EscapeJsString(run.value("ColorMenuBorder")));
    All(items, QStringLiteral("{COLOR_MENU_SHADOW}"), EscapeJsString(run.value("ColorMenuShadow")));
    // Numbers stand bare in the script: anything else would break it.
    All(items, QStringLiteral("{WIDTH_MENU_BORDER}"), number("WidthMenuBorder"));
    All(items, QStringLiteral("{WIDTH_MENU_SHADOW}"), number("WidthMenuShadow"));
    All(items, QStringLiteral("{WIDTH_MENU_ITEM}"), number("WidthMenuItem"));
    All(items, QStringLiteral("{HEIGHT_MENU}"), number("HeightMenu"));
    run.out.write(QStringLiteral("js/js_menu_items.js"), items);

    QString css = run.templateText(QStringLiteral("css"), QStringLiteral("css_menu.css"));
    static const char* const values[][2] = {
        {"{FONTCOLOROVER_MENU}", "FontColorOverMenu"}, {"{FONTUNDERLINEOVER_MENU}", "FontUnderlineOverMenu"},
        {"{POS_MENUITEM_TOP}", "PosMenuItemTop"},      {"{POS_MENUITEM_LEFT}", "PosMenuItemLeft"},
        {"{ALIGN_MENUITEM}", "AlignMenuItem"},         {"{FONT_MENU}", "FontMenu"},
        {"{FONTCOLOR_MENU}", "FontColorMenu"},         {"{FONTUNDERLINE_MENU}", "FontUnderlineMenu"},
        {"{FONTSIZE_MENU}", "FontSizeMenu"},           {"{FONTWEIGHT_MENU}", "FontWeightMenu"},
        {"{FONTSTYLE_MENU}", "FontStyleMenu"}};
    // Empty menu values become "inherit" through `CssValue`.
    for (const auto& [placeholder, key] : values)
        All(css, QLatin1String(placeholder), CssValue(run, QLatin1String(key)));
    First(css, QStringLiteral("{MENU_STYLES}"), parts.menuStyles);
    // The general placeholders are expanded after the menu's own ones and the class rules are in
    // place.
    ExpandPagePlaceholders(run.session, run.expansion, css);
    run.out.write(QStringLiteral("css/css_menu.css"), css);
}

} // namespace velmora
