/*
 * Turns the categories, products and links of a shop export into quick-search script lines and
 * sitemap outputs. NoteCategory, and PrepareProductNote followed by NoteProduct, feed a
 * SearchData, which makes each entry one numbered script line, and a SitemapData, which keeps
 * category lines by tree level and product lines by the page that lists them. A category takes
 * over only those product lines already noted for its page, so its products are noted before the
 * category. WriteSearchData and WriteSitemaps run last: they fill templates and write the search
 * script, the sitemap page, an external sitemap, "sitemap.xml" and "robots.txt".
 */
#include "generator/searchdata.h"

#include "core/htmlescape.h"
#include "core/textfields.h"
#include "db/categorytree.h"
#include "design/designexpansion.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/categorypages.h"
#include "generator/generationcontext.h"
#include "generator/linkpagewriter.h"
#include "generator/metatags.h"
#include "generator/siteparts.h"
#include "generator/templatemarkup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace velmora {

namespace {

// Takes the place of every apostrophe in entry texts and order numbers, because each script line
// quotes its values with single quotes.
const QChar Acute(0x00B4);

/// A text of an entry: plain text on one line, "'" as "´" so that it never ends a string of the script.
QString EntryText(const QString& text, bool dropBraces)
{
    QString s = DisplayText(text, QStringLiteral(" "), true);
    s.replace(QLatin1Char('\''), Acute);
    // "\r\n" pairs still left after DisplayText become one blank, so that the script line stays on
    // one line.
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Callers pass true only for the short text and the words; a name or subtitle keeps its brace
    // groups.
    if (dropBraces)
        ReplaceBraceGroups(s, QString());
    return s.trimmed();
}

/// One value of a line: runs of blanks as one, no "<br>", no doubled comma; then made safe for the string.
QString LineValue(QString value)
{
    value.remove(QStringLiteral("<br>"));
    value = value.simplified();
    // One replace pass is not enough: ",,," becomes ",," and only the second pass gives ",".
    while (value.contains(QLatin1String(",,")))
        value.replace(QStringLiteral(",,"), QStringLiteral(","));
    return EscapeJsString(value);
}

// A case-insensitive substring test, not a whole-word test: "art" counts as found in "Karten".
bool ContainsWord(const QString& haystack, const QString& word)
{
    return haystack.contains(word, Qt::CaseInsensitive);
}

QString Attr(const QString& text)
{
    return EscapeHtmlAttribute(text);
}

// One sitemap item whose class stays the placeholder until WriteSitemaps or ExternalSitemapText
// fills it; callers insert nested lists before its closing "</li>", the last five characters.
QString LinkLine(const QString& address, const QString& target, const QString& name)
{
    const QString targetAttribute =
        target.isEmpty() ? QString() : QStringLiteral(" target=\"%1\"").arg(Attr(target));
    return QStringLiteral("<li><a class=\"{SITEMAP_CLASS}\" href=\"%1\"%2>%3</a></li>")
        .arg(Attr(address), targetAttribute, EscapeHtmlText(name));
}

// Set inside the home link's item by AddLink (kind 4) and replaced by the home products in
// SitemapText.
const QString HomeProductsMarker = QStringLiteral("{SITEMAP_HOME_PRODUCTS}");

} // namespace

// Prepare uses only the settings, and AddPrepared settles what depends on earlier entries, so both
// steps are done here.
bool SearchData::AddSearchEntry(const QString& nameIn, const QString& subtitleIn, qint64 productId,
                                const QString& openCode, const QString& pageIn, const QString& orderNumbersIn,
                                const QString& wordsIn, const QString& shortTextIn)
{
    return AddPrepared(Prepare(m_settings, nameIn, subtitleIn, productId, openCode, pageIn, orderNumbersIn,
                               wordsIn, shortTextIn));
}

PreparedSearchEntry SearchData::Prepare(const SearchSettings& settings, const QString& nameIn,
                                        const QString& subtitleIn, qint64 productId, const QString& openCode,
                                        const QString& pageIn, const QString& orderNumbersIn,
                                        const QString& wordsIn, const QString& shortTextIn)
{
    PreparedSearchEntry prepared;
    // A web address stays whole; any other page is cut to its file name, so "out/k12.html" becomes
    // "k12.html".
    QString page = pageIn.trimmed();
    if (!IsWebAddress(page))
        page = QFileInfo(page).fileName();
    QString name = EntryText(nameIn, false);
    QString subtitle = EntryText(subtitleIn, false);
    QString shortText = EntryText(shortTextIn, true);
    QString words = EntryText(wordsIn, true);
    // Order numbers go through HtmlToText rather than EntryText, so their braces stay;
    // simplified() collapses their blanks.
    QString orderNumbers = HtmlToText(orderNumbersIn);
    orderNumbers.replace(QLatin1Char('\''), Acute);
    orderNumbers = orderNumbers.simplified();

    // Order numbers alone make no entry; `prepared.empty` stays true and AddPrepared adds nothing.
    if (name.isEmpty() && subtitle.isEmpty() && shortText.isEmpty() && words.isEmpty())
        return prepared;
    if (subtitle == name)
        subtitle.clear();
    if (name.isEmpty())
        name = settings.emptyName;
    // For an entry without a product that has both a subtitle and a short text, the short text is
    // searched only as words and its own field is left empty.
    if (productId <= 0 && !subtitle.isEmpty() && !shortText.isEmpty()) {
        words = QString(words + QLatin1Char(' ') + shortText).trimmed();
        shortText.clear();
    }
    if (!words.isEmpty()) {
        // Punctuation between words becomes blanks, e.g. "red-blue,large" gives "red blue large".
        static const QString separators = QStringLiteral("!\"#*+,-.:;<=>?[]^{|}~°`");
        for (QChar& c : words)
            if (separators.contains(c))
                c = QLatin1Char(' ');
        // The order numbers keep their own punctuation, so "T-1001" stays one word to search for.
        if (!orderNumbers.isEmpty())
            words += QLatin1Char(' ') + orderNumbers;
        // Kept apart by a blank: glued together, the words would match across their borders.
        QString kept;
        // A word is dropped when name, subtitle, short text or the words kept so far already hold
        // it; with name "Red Shirt" and words "red cotton Cotton", only "cotton" is kept.
        for (const QString& raw : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString part = raw.trimmed();
            if (ContainsWord(name, part) || ContainsWord(subtitle, part) || ContainsWord(shortText, part) ||
                ContainsWord(kept, part))
                continue;
            if (!kept.isEmpty())
                kept += QLatin1Char(' ');
            kept += part;
        }
        words = kept;
    }
    prepared.empty = false;
    prepared.safeName = LineValue(name);
    // A product entry points at its row's anchor on the page: page "k3.html" with id 42 gives
    // "k3.html#i42".
    const QString target =
        productId > 0 ? QStringLiteral("%1#i%2").arg(LineValue(page)).arg(productId) : LineValue(page);
    // Field order in the line: target, name, open code, subtitle, short text, words; AddPrepared
    // puts the line number in front.
    prepared.lineTail = QLatin1String("]=new _El('") + target + QLatin1String("','") + prepared.safeName +
                        QLatin1String("','") + LineValue(openCode) + QLatin1String("','") +
                        LineValue(subtitle) + QLatin1String("','") + LineValue(shortText) +
                        QLatin1String("','") + LineValue(words) + QLatin1String("');");
    return prepared;
}

bool SearchData::AddPrepared(const PreparedSearchEntry& entry)
{
    if (entry.empty)
        return false;
    // m_names is filled only while noDouble is set, so entries added without it are not counted as
    // known.
    if (m_settings.noDouble) {
        // one look-up: the set grows only by a name it did not hold
        const qsizetype known = m_names.size();
        m_names.insert(entry.safeName);
        if (m_names.size() == known)
            return false;
    }
    // Numbers follow the lines actually added, so the first line is "_En[1]" and rejected entries
    // leave no gaps.
    m_lines << QLatin1String("_En[") + QString::number(m_lines.size() + 1) + entry.lineTail;
    return true;
}

bool SearchData::AddLinkSearchEntry(const QString& addressIn, const QString& nameIn, bool external,
                                    bool infoWindow, int kind, const QString& words, const QString& openCode)
{
    // External links go into the search only when the settings allow them.
    if (external && !m_settings.external)
        return false;
    const QString address = DisplayText(addressIn, QStringLiteral(" "), true).trimmed();
    const QString name = DisplayText(nameIn, QStringLiteral(" "), true).trimmed();
    if (address.isEmpty() && name.isEmpty())
        return false;
    QString code = openCode;
    // An info window that is not external replaces the given open code with its window name and
    // size, e.g. kind 1 with default sizes gives "Kontaktwindow;630;510"; kinds other than 0, 1
    // and 3 use the link window.
    if (infoWindow && !external) {
        const QString size = kind == 0   ? m_settings.serviceWindow
                             : kind == 1 ? m_settings.contactWindow
                             : kind == 3 ? m_settings.imprintWindow
                                         : m_settings.linkWindow;
        const char* window = kind == 0   ? "Servicewindow"
                             : kind == 1 ? "Kontaktwindow"
                             : kind == 3 ? "Impressumwindow"
                                         : "Linkwindow";
        code = QLatin1String(window) + QLatin1Char(';') + size;
    }
    // The address goes in as the page, so Prepare cuts a non-web address to its file name; a link
    // has no product, subtitle, order numbers or short text.
    return AddSearchEntry(name, QString(), 0, code, address, QString(), words, QString());
}

void SitemapData::AddSitemapCategory(const QString& nameIn, int level, const QString& pageFile,
                                     const QString& address, const QString& target)
{
    const QString name = DisplayText(nameIn, QStringLiteral(" "), true).trimmed();
    if (name.isEmpty())
        return;
    // Moves every product line noted for this page, in the order noted, and erases it so that no
    // product is listed twice.
    QString own;
    if (!pageFile.isEmpty())
        for (auto it = products.begin(); it != products.end();) {
            if (it->first == pageFile) {
                own += it->second;
                it = products.erase(it);
            } else {
                ++it;
            }
        }
    if (!own.isEmpty())
        own = QStringLiteral("<ul>") + own + QStringLiteral("</ul>");
    QString line;
    // Without an address the category is a plain item, not a link, still holding its products.
    if (address.isEmpty()) {
        line = QStringLiteral("<li><span class=\"{SITEMAP_CLASS}\">%1</span>%2</li>")
                   .arg(EscapeHtmlText(name), own);
    } else {
        line = LinkLine(address, target, name);
        line.insert(line.size() - 5, own);
    }
    categories.push_back({level, line});
    // The category name also joins the comma-separated sitemap keywords.
    AddWords(1024, keywords, name, QStringLiteral(","), MetaFilter());
}

void SitemapData::AddLink(QStringList& list, int kind, const QString& address, const QString& target,
                          const QString& name)
{
    QString line = LinkLine(address, target, DisplayText(name, QStringLiteral(" "), true).trimmed());
    if (kind == 4)
        line.insert(line.size() - 5, HomeProductsMarker); // inside the "</li>", as a nested list must be
    list << line;
    // Kinds 2 and 5 add no keywords.
    if (kind != 2 && kind != 5)
        AddWords(1024, keywords, name, QStringLiteral(","), MetaFilter());
}

// Indents categories by level relative to the first category's level; while that level is 0, the
// next category's level is taken instead, and levels below it count as the first depth.
QString SitemapData::SitemapText() const
{
    QStringList lines{QStringLiteral("<ul>")};
    lines << menuLines << treeAbove;
    int base = 0;
    int depth = 0;
    for (const Category& c : categories) {
        if (base == 0)
            base = c.level;
        const int want = std::max(0, c.level - base);
        // A deeper list stands inside the item above it, so that item's "</li>" moves after the list.
        if (depth < want) {
            lines.last().chop(5);
            lines << QStringLiteral("<ul>");
            ++depth;
        }
        for (; depth < want; ++depth)
            lines << QStringLiteral("<li><ul>");
        for (; depth > want; --depth)
            lines << QStringLiteral("</ul></li>");
        lines << c.line;
    }
    // Closes every list still open after the last category.
    for (; depth > 0; --depth)
        lines << QStringLiteral("</ul></li>");
    lines << treeBelow << QStringLiteral("</ul>");
    QString text = lines.join(QStringLiteral("\r\n"));
    // The home products follow the home link as a nested list; with none, the marker is replaced
    // by nothing.
    ReplaceText(text, HomeProductsMarker,
                homeProducts.isEmpty() ? QString()
                                       : QStringLiteral("<ul>") + homeProducts + QStringLiteral("</ul>"),
                false, false);
    ReplaceText(text, HomeProductsMarker, QString(), true, false);
    return text;
}

QString ExternalSitemapText(const QString& sitemapText, const QString& base, bool framed)
{
    QString text = sitemapText;
    // Frame targets mean nothing outside the shop, so every target attribute goes.
    static const QRegularExpression target(QStringLiteral(" target=\"[^\"]*\""));
    text.remove(target);
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    QString out;
    qsizetype last = 0;
    // Rebuilds the text one href at a time, copying what lies between the matches unchanged.
    for (auto it = href.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        QString address = m.captured(1);
        static const QRegularExpression call(
            QStringLiteral("^javascript:(windowopen|popupwin)\\((?:'|&#39;)"));
        const QRegularExpressionMatch c = call.match(address);
        const auto absolute = [](const QString& a) {
            return a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                   a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        };
        if (c.hasMatch()) {
            if (!absolute(address.mid(c.capturedEnd())))
                address.insert(c.capturedEnd(), Attr(base));
        } else if (!absolute(address) && !address.startsWith(QLatin1String("mailto:"))) {
            address = Attr(base) + (framed ? QStringLiteral("index.html?side=") : QString()) + address;
        }
        out += QStringLiteral("href=\"") + address + QLatin1Char('"');
        last = m.capturedEnd();
    }
    out += text.mid(last);
    out.replace(QStringLiteral("{SITEMAP_CLASS}"), QStringLiteral("sitemap"));
    return out;
}

QString SitemapXml(const QString& shopUrl, const QStringList& pages)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n");
    // A page listed twice gets one "<url>", at its first place.
    QStringList seen;
    for (const QString& page : pages) {
        if (seen.contains(page))
            continue;
        seen << page;
        xml +=
            QStringLiteral("  <url><loc>%1</loc></url>\n").arg(EscapeHtmlText(ShopAddressOf(shopUrl, page)));
    }
    return xml + QStringLiteral("</urlset>\n");
}

void NoteCategory(const GenerationContext& run, SiteParts& parts, const CategoryEntry& entry,
                  const QString& pageFile)
{
    const CategoryNode* node = entry.node;
    const ShopOptions& options = run.options;
    // Categories go into the search only when the run shows the quick search and the option asks
    // for them.
    const bool search = run.searchVisible && options.bSearchKategorie;
    // The home entry is never an info window or an external link.
    const bool infoWindow = !entry.home && node->column(NodeColumn::InfoWindow) == QLatin1String("Y");
    const bool external = !entry.home && node->column(NodeColumn::External) == QLatin1String("Y");
    const QString name = node->text;
    QString ancestors;
    // Each ancestor name is added once to the category's search words; with bPriorKategorie off,
    // none are added.
    if (options.bPriorKategorie)
        for (const QString& up : entry.ancestors)
            if (!ContainsWord(ancestors, up))
                ancestors += QLatin1Char(' ') + up;
    // The homepage's product lines go to homeProducts instead, to be shown under the home link
    // through the marker.
    if (entry.home) {
        for (auto it = parts.sitemap.products.begin(); it != parts.sitemap.products.end();) {
            if (it->first == pageFile) {
                parts.sitemap.homeProducts += it->second;
                it = parts.sitemap.products.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (!pageFile.isEmpty())
        parts.sitemap.pages << pageFile;
    const QString mainFrame = run.frameName("index_home");
    if (external) {
        const QString address = node->column(NodeColumn::Address).trimmed();
        // Open codes: "c" with id, size and window flags for a popup info window, "B" for another
        // info window, "T" for a "_top" target, else empty.
        if (search && options.bSearchExtern) {
            const QString popup = node->column(NodeColumn::Popup);
            QString code;
            if (infoWindow) {
                if (IsPopup(popup)) {
                    const PopupParams p = ReadPopupParams(run.session, popup);
                    code = QStringLiteral("c%1;%2;%3;%4;%5;%6")
                               .arg(node->id())
                               .arg(p.width)
                               .arg(p.height)
                               .arg(YesNo(p.resizable), YesNo(p.toolbar), YesNo(p.scrollbars));
                } else {
                    code = QStringLiteral("B");
                }
            } else if (node->column(NodeColumn::Target).trimmed() == QLatin1String("_top")) {
                code = QStringLiteral("T");
            }
            parts.search.AddLinkSearchEntry(address, name, true, infoWindow, 6, ancestors, code);
        }
        // Info windows open in "_blank"; any target other than "_top" or "_blank" becomes the
        // shop's main frame.
        QString target = infoWindow ? QStringLiteral("_blank") : node->column(NodeColumn::Target).trimmed();
        if (!infoWindow && target != QLatin1String("_top") && target != QLatin1String("_blank"))
            target = mainFrame;
        // Only web addresses that are not script calls get a sitemap line.
        if (IsWebAddress(address) && !address.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
            parts.sitemap.AddSitemapCategory(name, node->level(), QString(), address, target);
        return;
    }
    // A category without page is listed unlinked, except the home entry.
    if (pageFile.isEmpty()) {
        if (!entry.home)
            parts.sitemap.AddSitemapCategory(name, node->level(), QString(), QString(), QString());
        return;
    }
    // The node's Heading column serves as subtitle, Description plus ancestors as words, and the
    // Subtitle column as short text.
    if (search)
        parts.search.AddSearchEntry(name, node->column(NodeColumn::Heading), 0,
                                    infoWindow ? QStringLiteral("Y") : QString(), pageFile, QString(),
                                    node->column(NodeColumn::Description) + ancestors,
                                    node->column(NodeColumn::Subtitle));
    // The home category gets a search entry but no category line of its own.
    if (entry.home)
        return;
    // An info-window category links through a link page opening the window at the run's window
    // size, with no target.
    const QString address = infoWindow ? LinkPageAddress(pageFile, true, 6, run.session.shop().number,
                                                         run.value("WidthWindow"), run.value("HeightWindow"))
                                       : pageFile;
    parts.sitemap.AddSitemapCategory(name, node->level(), pageFile, address,
                                     infoWindow ? QString() : mainFrame);
}

ProductNote PrepareProductNote(const GenerationContext& run, const SearchSettings& search,
                               const CategoryEntry& entry, const CatalogProduct& product,
                               const QString& holdingPage, const QStringList& orderNumbers,
                               bool hasDetailPage)
{
    ProductNote note;
    const ShopOptions& options = run.options;
    const bool infoWindow = !entry.home && entry.node->column(NodeColumn::InfoWindow) == QLatin1String("Y");
    note.articleNumber = StripTags(product.ArtikelNr).trimmed();
    const QString& articleNumber = note.articleNumber;
    // Searchable only when the run shows the quick search and name, subtitle and short description
    // hold some text after tags are stripped.
    note.searchable =
        run.searchVisible && !HtmlToText(product.Produktbezeichnung + QLatin1Char(' ') + product.Untertitel +
                                         QLatin1Char(' ') + product.Kurzbeschreibung)
                                  .trimmed()
                                  .isEmpty();
    if (note.searchable) {
        // Order numbers count only with bSearchBestellNr; the article number is added with
        // bSearchArtikelNr unless they already hold it.
        QString numbers = options.bSearchBestellNr ? orderNumbers.join(QLatin1Char(' ')) : QString();
        if (options.bSearchArtikelNr && !articleNumber.isEmpty() && !ContainsWord(numbers, articleNumber))
            numbers = QString(numbers + QLatin1Char(' ') + articleNumber).trimmed();
        // The category's own name, and with bPriorProdukt its ancestors, become search words of
        // the product.
        QString words = PlainNodeText(entry.node->text);
        if (options.bPriorProdukt)
            words += QLatin1Char(' ') + entry.ancestors.join(QLatin1Char(' '));
        note.search = SearchData::Prepare(search, product.Produktbezeichnung, product.Untertitel, product.id,
                                          infoWindow ? QStringLiteral("Y") : QString(), holdingPage, numbers,
                                          words, product.Kurzbeschreibung);
    }
    note.sitemapName = DisplayText(product.Produktbezeichnung, QStringLiteral(" "), true).trimmed();
    // A product without a displayable name keeps its search entry but gets no sitemap line.
    if (note.sitemapName.isEmpty())
        return note;
    const QString anchor = QStringLiteral("%1#i%2").arg(holdingPage).arg(product.id);
    note.sitemapLine = infoWindow
                           ? LinkLine(LinkPageAddress(anchor, true, 6, run.session.shop().number,
                                                      run.value("WidthWindow"), run.value("HeightWindow")),
                                      QString(), note.sitemapName)
                           : LinkLine(anchor, run.frameName("index_home"), note.sitemapName);
    // Product 42 gets "a42.html".
    if (hasDetailPage)
        note.detailPage = QStringLiteral("a%1.html").arg(product.id);
    return note;
}

void NoteProduct(SiteParts& parts, const QString& pageFile, const ProductNote& note)
{
    // An article number is searched for once, under the first row that shows it.
    if (note.searchable &&
        (note.articleNumber.isEmpty() || !parts.searchedArticles.contains(note.articleNumber)) &&
        parts.search.AddPrepared(note.search) && !note.articleNumber.isEmpty())
        parts.searchedArticles.insert(note.articleNumber);
    if (note.sitemapName.isEmpty())
        return;
    parts.sitemap.products.emplace_back(pageFile, note.sitemapLine);
    // Only products with a detail page add their name to the keywords and their page to
    // "sitemap.xml".
    if (!note.detailPage.isEmpty()) {
        AddWords(1024, parts.sitemap.keywords, note.sitemapName, QStringLiteral(","), MetaFilter());
        parts.sitemap.pages << note.detailPage;
    }
}

void WriteSearchData(GenerationContext& run, const SearchData& search)
{
    if (!run.searchVisible)
        return;
    QString text = run.templateText(QStringLiteral("js"), QStringLiteral("js_searchdata.js"));
    QString lines;
    // Every line ends with "\r\n", the last one too.
    for (const QString& line : search.lines())
        lines += line + QStringLiteral("\r\n");
    ReplaceText(text, QStringLiteral("{SEARCH_DATA}"), lines, false, false);
    // Page placeholders are filled as for a script.
    ExpandPagePlaceholders(run.session, run.expansion, text, PageContext::Script);
    run.out.write(QStringLiteral("js/js_searchdata.js"), text);
}

void WriteSitemaps(GenerationContext& run, const SitemapData& sitemap)
{
    const QString shopUrl = run.expansion.facts.shopUrl.trimmed();
    if (!shopUrl.isEmpty()) {
        // The start page comes first; SitemapXml drops pages listed again.
        QStringList pages{run.session.values().startPageName()};
        pages << sitemap.pages;
        run.out.write(QStringLiteral("sitemap.xml"), SitemapXml(shopUrl, pages));
        // robots.txt points search engines at the new "sitemap.xml".
        run.out.write(QStringLiteral("robots.txt"),
                      QStringLiteral("User-agent: *\nAllow: /\n\nSitemap: %1\n")
                          .arg(ShopAddressOf(shopUrl, QStringLiteral("sitemap.xml"))));
    }
    const SitemapPage& page = sitemap.page;
    // Without a sitemap page only "sitemap.xml" and "robots.txt" are written.
    if (page.fileName.isEmpty())
        return;
    QString text = sitemap.SitemapText();
    // A sitemap shown in an info window sends "_top" links to a new window instead.
    if (page.infoWindow)
        text.replace(QStringLiteral("target=\"_top\""), QStringLiteral("target=\"_blank\""));
    // Keywords are gathered with a trailing comma; the last one is cut.
    QString keywords = sitemap.keywords.trimmed();
    if (keywords.endsWith(QLatin1Char(',')))
        keywords.chop(1);

    QString html = page.text;
    ReplaceText(html, QStringLiteral("{SITEMAP}"), text, false, false);
    ReplaceText(html, QStringLiteral("{SITEMAP_CLASS}"), page.cssClass, true, false);
    ReplaceText(html, QLatin1String(AutomaticKeywords), EscapeHtmlAttribute(keywords), false, false);
    CompactLines(html);
    run.out.write(page.fileName, html);

    // The external sitemap lists the shop for search engines; the demo shop never gets one.
    // Nor does a preview: that sitemap is published beside the export, never previewed.
    const ShopLocation& shop = run.session.shop();
    if (shop.number == 0 || run.previewOnly)
        return;
    QString ext = run.templateText(QString(), QStringLiteral("sitemap_ext.html"));
    if (ext.isEmpty())
        return;
    // The shop's address ending in "/", used to make every link of the external sitemap absolute.
    const QString base = ShopAddressOf(shopUrl, QString());
    QString tags = page.metaTags;
    ReplaceText(tags, QLatin1String(AutomaticKeywords), EscapeHtmlAttribute(keywords), false, false);
    // Whole pages are addressed directly; a framed shop goes through its frame page.
    ReplaceText(ext, QStringLiteral("{SITEMAP}"), ExternalSitemapText(text, base, !run.wholePages), false,
                false);
    ReplaceText(ext, QStringLiteral("{TITLE}"), EscapeHtmlText(page.title), true, false);
    ReplaceText(ext, QStringLiteral("{METATAGS}"), tags, false, false);
    ExpandPagePlaceholders(run.session, run.expansion, ext);
    // Script and style files are loaded from the shop's address, since the external page is
    // published apart from the shop.
    ext.replace(QStringLiteral("js/js_"), base + QStringLiteral("js/js_"));
    ext.replace(QStringLiteral("css/css_"), base + QStringLiteral("css/css_"));
    // Written to the shop's external export folder, not to the run's own output.
    ExportWriter extWriter(shop.exportExtFolder());
    extWriter.write(QStringLiteral("sitemap.html"), ext);
}

} // namespace velmora
