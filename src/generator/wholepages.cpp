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

QString WholePage(QString page, const WholePageParts& parts, const QString& navigation,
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
    m_pageCategory.insert(page, categoryId);
    if (!m_byCategory.contains(categoryId))
        m_byCategory.insert(categoryId, navigation(categoryId, QString()));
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
    const QString categoryId = m_pageCategory.value(own);
    // A page the navigation does not list (a product's page, say) shows its category's navigation.
    if (!m_listed.contains(own))
        if (const auto known = m_byCategory.constFind(categoryId); known != m_byCategory.cend())
            return *known;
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
