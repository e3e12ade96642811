#pragma once

#include <QSet>
#include <QString>

#include <vector>

namespace velmora {

struct GenerationContext;
struct NavigationEntry;
struct SiteParts;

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

/// Rewrites every page the run wrote in the export's top folder as a whole page, and writes the start page
/// as the home page, with the deep links of framed shops ("index.html?side=s5.html") forwarded.
void WriteWholePages(GenerationContext& run, const SiteParts& site);

} // namespace velmora
