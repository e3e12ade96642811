#include "generator/wholepages.h"

#include "core/files.h"
#include "core/htmlescape.h"
#include "core/textfields.h"
#include "design/designexpansion.h"
#include "design/designfiles.h"
#include "design/templatetext.h"
#include "generator/generationcontext.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace velmora {

namespace {

QString Part(const QString& text, const char* name)
{
    const QString start = QStringLiteral("{%1_START}").arg(QLatin1String(name));
    const QString end = QStringLiteral("{%1_ENDE}").arg(QLatin1String(name));
    const qsizetype from = text.indexOf(start);
    const qsizetype to = text.indexOf(end);
    if (from < 0 || to < from)
        return {};
    return text.mid(from + start.size(), to - from - start.size()).trimmed() + QLatin1Char('\n');
}

/// Keeps a block of the template where the shop has what it shows, else drops it with its content.
void KeepBlock(QString& text, bool keep, const char* name)
{
    const QString start = QStringLiteral("{%1_START}").arg(QLatin1String(name));
    const QString end = QStringLiteral("{%1_ENDE}").arg(QLatin1String(name));
    if (!keep)
        RemoveBlock(text, start, end);
    ReplaceText(text, start, QString(), false, false);
    ReplaceText(text, end, QString(), false, false);
}

void AddEntries(const std::vector<NavigationEntry>& entries, const QString& parentId,
                const QSet<QString>& branch, const QString& currentPage, QString& out)
{
    QString items;
    for (const NavigationEntry& e : entries) {
        if (e.parentId != parentId)
            continue;
        const bool open = branch.contains(e.id);
        items += open ? QStringLiteral("<li class=\"offen\">") : QStringLiteral("<li>");
        const QString label = EscapeHtmlText(e.label);
        if (e.address.isEmpty())
            items += QStringLiteral("<span>%1</span>").arg(label);
        else
            items += QStringLiteral("<a href=\"%1\"%2>%3</a>")
                         .arg(EscapeHtmlAttribute(e.address),
                              e.address == currentPage ? QStringLiteral(" aria-current=\"page\"") : QString(),
                              label);
        if (open)
            AddEntries(entries, e.id, branch, currentPage, items);
        items += QStringLiteral("</li>\n");
    }
    if (!items.isEmpty())
        out += QStringLiteral("<ul>\n") + items + QStringLiteral("</ul>\n");
}

const QString HomePage = QStringLiteral("index_home.html");

} // namespace

bool ShipsWholePages(const QString& design)
{
    const QString folder = DesignFolderOf(design);
    return !folder.isEmpty() && !FindFileNoCase(folder, QLatin1String(WholePageTemplate)).isEmpty();
}

QString NavigationMarkup(const std::vector<NavigationEntry>& entries, const QString& currentId,
                         const QString& currentPage)
{
    QSet<QString> branch;
    for (QString id = currentId; !id.isEmpty() && !branch.contains(id);) {
        branch.insert(id);
        const auto it =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == id; });
        id = it == entries.end() ? QString() : it->parentId;
    }
    QString out;
    AddEntries(entries, QString(), branch, currentPage, out);
    return out;
}

namespace {

/// The page made with the patterns themselves, for a page whose body does not stand in the usual order.
QString WholePageByPatterns(QString page, const WholePageParts& parts, const QString& navigation,
                            const QString& legalLinks)
{
    // A page is long: the body's start is looked for from its plain start, its end from the back.
    const qsizetype bodyAt = page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (bodyAt < 0 || !body.match(page, bodyAt).hasMatch() ||
        page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive) < 0)
        return page;
    // The legal links move from the content into the footer, where every page has them at one place.
    static const QRegularExpression ownLegalLinks(
        QStringLiteral("<nav class=\"rechtliches[^\"]*\" aria-label=\"Rechtliches\">.*?</nav>\n?"),
        QRegularExpression::DotMatchesEverythingOption);
    if (page.contains(QLatin1String("aria-label=\"Rechtliches\"")))
        page.remove(ownLegalLinks);
    const qsizetype close = page.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    QString end = parts.end;
    end.replace(QStringLiteral("{RECHTLICHE_LINKS_FUSS}"), legalLinks);
    QString start = parts.start;
    start.replace(QStringLiteral("{NAVIGATION}"), navigation);
    page.insert(close, end);
    page.insert(body.match(page, page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive)).capturedEnd(),
                QLatin1Char('\n') + start);
    const qsizetype head = page.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (head >= 0)
        page.insert(head, parts.head);
    // No page brings a shop window around itself, and a link names no frame: there is none.
    static const QRegularExpression reloader(
        QStringLiteral("<script[^>]*js_reloader\\.js[^>]*>\\s*</script>\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression frameTarget(QStringLiteral("\\s+target=([\"']?)index_[A-Za-z]+[0-9]*\\1"),
                                                QRegularExpression::CaseInsensitiveOption);
    page.remove(reloader);
    page.remove(frameTarget);
    return page;
}

qsizetype FindLastTag(QStringView text, QLatin1StringView lower)
{
    for (qsizetype at = text.lastIndexOf(u'<'); at >= 0; at = at > 0 ? text.lastIndexOf(u'<', at - 1) : -1)
        if (MatchesIgnoringCase(text, at, lower))
            return at;
    return -1;
}

/// White space as the page patterns read "\s": ASCII only.
bool IsPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool IsPatternLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == 0x017F || u == 0x212A;
}

/// Ranges of a text, ascending, that are to go.
using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

QString WithoutRanges(const QString& text, const Ranges& ranges)
{
    if (ranges.empty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (const auto& range : ranges) {
        out += QStringView(text).sliced(copied, range.first - copied);
        copied = range.second;
    }
    out += QStringView(text).sliced(copied);
    return out;
}

/// The legal links of the content (<nav class="rechtliches..." aria-label="Rechtliches"> through the next
/// </nav> and one line break), which move into the footer.
Ranges OwnLegalLinks(QStringView text)
{
    Ranges found;
    static const QString open = QStringLiteral("<nav class=\"rechtliches");
    static const QString label = QStringLiteral("\" aria-label=\"Rechtliches\">");
    for (qsizetype at = IndexOfExact(text, open); at >= 0; at = IndexOfExact(text, open, at + 1)) {
        const qsizetype quote = IndexOfChar(text, at + open.size(), u'"');
        if (quote < 0 || !text.sliced(quote).startsWith(label))
            continue;
        const qsizetype close = IndexOfExact(text, u"</nav>", quote + label.size());
        if (close < 0)
            continue;
        qsizetype end = close + 6;
        if (end < text.size() && text[end] == u'\n')
            ++end;
        found.emplace_back(at, end);
        at = end - 1;
    }
    return found;
}

/// The frame reloader's script elements with the white space after them. Found from the script's name,
/// which is rarer on a page than the tags: the element that holds it starts at the first "<script" behind
/// the last ">" before the name.
Ranges ReloaderScripts(QStringView text)
{
    Ranges found;
    qsizetype searched = 0; // where the last match ended: a match never starts before it
    for (qsizetype bar = IndexOfChar(text, 0, u'_'); bar >= 0; bar = IndexOfChar(text, bar + 1, u'_')) {
        const qsizetype name = bar - 2;
        if (name < searched || !MatchesIgnoringCase(text, name, QLatin1StringView("js_reloader.js")))
            continue;
        qsizetype tagFrom = name > 0 ? text.lastIndexOf(u'>', name - 1) + 1 : 0;
        const qsizetype at = IndexOfTag(text, QLatin1StringView("<script"), std::max(tagFrom, searched));
        if (at < 0 || at + 7 > name)
            continue;
        const qsizetype tagEnd = IndexOfChar(text, name + 14, u'>');
        if (tagEnd < 0)
            break;
        qsizetype end = tagEnd + 1;
        while (end < text.size() && IsPatternSpace(text[end]))
            ++end;
        if (!MatchesIgnoringCase(text, end, QLatin1StringView("</script>")))
            continue;
        end += 9;
        while (end < text.size() && IsPatternSpace(text[end]))
            ++end;
        found.emplace_back(at, end);
        searched = end;
        bar = end - 1;
    }
    return found;
}

/// The attributes that name a frame of a framed shop (target="index_home2"), with the blanks before them;
/// found from the "_" of the frame's name.
Ranges FrameTargets(QStringView text)
{
    Ranges found;
    qsizetype searched = 0; // where the last match ended: a match never starts before it
    for (qsizetype bar = IndexOfChar(text, 0, u'_'); bar >= 0; bar = IndexOfChar(text, bar + 1, u'_')) {
        const qsizetype frame = bar - 5;
        if (!MatchesIgnoringCase(text, frame, QLatin1StringView("index")))
            continue;
        const QChar quote =
            frame > 0 && (text[frame - 1] == u'"' || text[frame - 1] == u'\'') ? text[frame - 1] : QChar();
        const qsizetype eq = frame - 1 - (quote.isNull() ? 0 : 1);
        const qsizetype word = eq - 6;
        if (word <= searched || text[eq] != u'=' ||
            !MatchesIgnoringCase(text, word, QLatin1StringView("target")) || !IsPatternSpace(text[word - 1]))
            continue;
        qsizetype start = word - 1;
        while (start > searched && IsPatternSpace(text[start - 1]))
            --start;
        qsizetype at = bar + 1;
        const qsizetype letters = at;
        while (at < text.size() && IsPatternLetter(text[at]))
            ++at;
        if (at == letters)
            continue;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        if (!quote.isNull()) {
            if (at >= text.size() || text[at] != quote)
                continue;
            ++at;
        }
        found.emplace_back(start, at);
        searched = at;
        bar = at - 1;
    }
    return found;
}

} // namespace

QString WholePage(QString page, const WholePageParts& parts, const QString& navigation,
                  const QString& legalLinks)
{
    // The page is put together in one copy where its body stands in the usual order: the body's start tag
    // ends before its last end tag and the head ends before the body's start. Anything else, which no
    // template of a design holds, goes the long way through the patterns.
    {
        const QStringView original(page);
        const qsizetype bodyAt = IndexOfTag(original, QLatin1StringView("<body"));
        if (bodyAt < 0 || IndexOfChar(original, bodyAt + 5, u'>') < 0 ||
            FindLastTag(original, QLatin1StringView("</body>")) < 0)
            return page;
    }
    const QString withoutLegal = WithoutRanges(page, OwnLegalLinks(page));
    const QStringView text(withoutLegal);
    const qsizetype bodyAt = IndexOfTag(text, QLatin1StringView("<body"));
    const qsizetype bodyTagEnd = bodyAt < 0 ? -1 : IndexOfChar(text, bodyAt + 5, u'>');
    const qsizetype close = FindLastTag(text, QLatin1StringView("</body>"));
    const qsizetype head = IndexOfTag(text, QLatin1StringView("</head>"));
    if (bodyTagEnd < 0 || close <= bodyTagEnd || head < 0 || head + 7 > bodyTagEnd + 1)
        return WholePageByPatterns(std::move(page), parts, navigation, legalLinks);
    QString end = parts.end;
    end.replace(QStringLiteral("{RECHTLICHE_LINKS_FUSS}"), legalLinks);
    QString start = parts.start;
    start.replace(QStringLiteral("{NAVIGATION}"), navigation);
    QString whole;
    whole.reserve(text.size() + parts.head.size() + start.size() + end.size() + 1);
    whole += text.first(head);
    whole += parts.head;
    whole += text.sliced(head, bodyTagEnd + 1 - head);
    whole += u'\n';
    whole += start;
    whole += text.sliced(bodyTagEnd + 1, close - bodyTagEnd - 1);
    whole += end;
    whole += text.sliced(close);
    // No page brings a shop window around itself, and a link names no frame: there is none.
    whole = WithoutRanges(whole, ReloaderScripts(whole));
    return WithoutRanges(whole, FrameTargets(whole));
}

WholePageFrame::WholePageFrame(GenerationContext& run, NavigationPlan plan)
    : m_startPage(run.session.values().startPageName()), m_categories(std::move(plan.categories))
{
    QString shell = run.templateText(QString(), QLatin1String(WholePageTemplate));
    KeepBlock(shell, run.searchVisible, "SUCHE");
    KeepBlock(shell, run.cartVisible, "WARENKORB");
    ExpandPagePlaceholders(run.session, run.expansion, shell);
    m_parts = {Part(shell, "KOPF"), Part(shell, "ANFANG"), Part(shell, "ENDE")};
    // The link pages of the menu and the tree are the same on every page: they stand in the footer.
    QString links;
    for (const auto& [address, label] : plan.links)
        links += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                     .arg(EscapeHtmlAttribute(address), EscapeHtmlText(label));
    if (!links.isEmpty())
        links = QStringLiteral("<nav class=\"weitereseiten\" aria-label=\"Weitere Seiten\">\n<ul>\n") +
                links + QStringLiteral("</ul>\n</nav>\n");
    m_parts.end.replace(QStringLiteral("{WEITERE_SEITEN}"), links);
    for (const NavigationEntry& entry : m_categories)
        m_listed.insert(entry.address);
    m_byCategory.insert(QString(), navigation(QString(), QString()));
    if (!run.expansion.facts.legalLinks.isEmpty())
        m_legal = QStringLiteral("<nav class=\"rechtliches\" aria-label=\"Rechtliches\">%1</nav>")
                      .arg(run.expansion.facts.legalLinks);
}

void WholePageFrame::setCategory(const QString& page, const QString& categoryId)
{
    bool known = false;
    {
        const QReadLocker lock(&m_lock);
        known = m_byCategory.contains(categoryId);
    }
    // made outside the lock: only this thread adds categories
    const QString own = known ? QString() : navigation(categoryId, QString());
    const QWriteLocker lock(&m_lock);
    m_pageCategory.insert(page, categoryId);
    if (!known)
        m_byCategory.insert(categoryId, own);
}

QString WholePageFrame::navigation(const QString& categoryId, const QString& page) const
{
    return QStringLiteral("<nav class=\"kategorien\" aria-label=\"Kategorien\">\n") +
           NavigationMarkup(m_categories, categoryId, page) + QStringLiteral("</nav>");
}

QString WholePageFrame::navigation(const QString& page) const
{
    // The start page is the home page under the shop's address.
    const QString& own = page == m_startPage ? HomePage : page;
    QString categoryId;
    {
        const QReadLocker lock(&m_lock);
        categoryId = m_pageCategory.value(own);
        // A page the navigation does not list (a product's page, say) shows its category's navigation.
        if (!m_listed.contains(own))
            if (const auto known = m_byCategory.constFind(categoryId); known != m_byCategory.cend())
                return *known;
    }
    return navigation(categoryId, own);
}

bool WholePageFrame::finish(const QString& file, QString& text) const
{
    if (file.contains(u'/') || !file.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return false;
    text = WholePage(std::move(text), m_parts, navigation(file), m_legal);
    if (file == m_startPage) {
        // An address of a framed shop's window leads to its page.
        const qsizetype head = text.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
        if (head >= 0)
            text.insert(
                head, QStringLiteral("<script>(()=>{const s=new URLSearchParams(location.search).get('side');"
                                     "if(s&&/^[\\w.-]+\\.html(#[\\w-]*)?$/.test(s))location.replace(s);})();"
                                     "</script>\n"));
    }
    return true;
}

} // namespace velmora
