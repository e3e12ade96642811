#pragma once

#include <QHash>
#include <QReadWriteLock>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace velmora {

struct GenerationContext;

/// A category as the navigation of whole pages lists it.
struct NavigationEntry
{
    QString id;
    QString parentId; ///< empty for the home entry and the top-level categories
    QString label;    ///< plain text
    QString address;  ///< its first page or external address; empty for a category without page
};

/// What every whole page shows around its content, known before the first page is written: the category
/// navigation in display order and the link pages of the menu and the tree (address, plain label).
struct NavigationPlan
{
    std::vector<NavigationEntry> categories;
    std::vector<std::pair<QString, QString>> links;
};

/// The file whose presence in a design's folder makes it a design of whole pages: the parts every page gets
/// around its own content (head additions, header and navigation, footer).
inline constexpr char WholePageTemplate[] = "seitenrahmen.inc";

/// True when the design ships the whole-page template; its pages are then written without frames.
bool ShipsWholePages(const QString& design);

/// The parts of the whole-page template after the shop's placeholders were filled.
struct WholePageParts
{
    QString head;  ///< goes before </head>
    QString start; ///< goes after <body ...>; holds {NAVIGATION}
    QString end;   ///< goes before </body>; holds {RECHTLICHE_LINKS_FUSS}
};

/// The category navigation as plain nested lists: every top-level entry, and the children of each entry on
/// the branch of `currentId` (the current category and its ancestors), so that the current branch is open.
/// `currentPage` is the page being written: its own entry is marked as the current page.
QString NavigationMarkup(const std::vector<NavigationEntry>& entries, const QString& currentId,
                         const QString& currentPage);

/// A page written by the run as a whole page: the frame reloader and frame targets removed, the header and
/// navigation put before its content, the footer after it. A text without <body> stays as it is.
QString WholePage(QString page, const WholePageParts& parts, const QString& navigation,
                  const QString& legalLinks);

/// Makes whole pages of the pages a run writes in the export's top folder, as the writer writes them. The
/// start page is the home page with the deep links of framed shops ("index.html?side=s5.html") forwarded.
class WholePageFrame
{
public:
    /// Fills the design's whole-page template; the run's checks and design must be done.
    WholePageFrame(GenerationContext& run, NavigationPlan plan);

    /// Names the category a page belongs to, whose branch its navigation opens. On the run's thread, before
    /// the page is written; pages written meanwhile on other threads read these names under a lock.
    void setCategory(const QString& page, const QString& categoryId);
    /// Turns a page about to be written into a whole page; false when it is not one of the run's pages.
    bool finish(const QString& file, QString& text) const;

private:
    QString navigation(const QString& page) const;
    QString navigation(const QString& categoryId, const QString& page) const;

    WholePageParts m_parts;
    QString m_legal;
    QString m_startPage;
    std::vector<NavigationEntry> m_categories;
    QHash<QString, QString> m_pageCategory;
    /// The pages the navigation lists, which it marks as current.
    QSet<QString> m_listed;
    /// The navigation of the pages it does not list, by their category; made on the run's thread.
    QHash<QString, QString> m_byCategory;
    /// Guards m_pageCategory and m_byCategory, which setCategory changes while pages are written.
    mutable QReadWriteLock m_lock;
};

} // namespace velmora
