#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace velmora {

struct CategoryNode;
struct GenerationContext;
struct SiteParts;

/// One entry of the category loop as the tree sees it. Levels: 1 for the home entry and the top-level
/// categories' parent level, 2 for the top-level categories, one more per level below.
struct TreeEntry
{
    const CategoryNode* node = nullptr;
    int level = 0;
    bool home = false;
};

/// The tree-node script ("js_tree_nodes.js") as the category loop builds it: an element per generated entry,
/// levels opened by entries with visible children and closed when the next visible entry stands higher up.
class TreeNodesScript
{
public:
    /// Appends the entry's element. `next` is the next entry that gets an element (nullptr at the end),
    /// `opensLevel` whether a child of the entry gets one, `linked` whether the element links a page.
    void AddCategoryNode(GenerationContext& run, SiteParts& parts, const TreeEntry& entry,
                         const TreeEntry* next, bool opensLevel, bool linked);
    /// Closes open levels down to the level of the next entry; with nullptr every open level.
    void CloseLevels(const TreeEntry* next);

    const QString& text() const { return m_text; }
    int depth() const { return m_depth; }
    int rows() const { return m_rows; }

private:
    QString m_text;
    int m_depth = 0;
    int m_rows = 0;
};

/// The links above and below the tree as elements, with their pages; also their no-frames lines, search
/// entries and sitemap lines. Adds to the tree's rows.
void AddTreeLinks(GenerationContext& run, SiteParts& parts);

/// The filled menu-item script, the menu styles and definitions, with the menu's link pages; only when the
/// shop has a menu.
QString BuildMenuItems(GenerationContext& run, SiteParts& parts);

/// The link pages of the tree and the menu as whole pages list them under "Weitere Seiten": address and
/// plain label, in the order the tree and the menu show them, each address once.
std::vector<std::pair<QString, QString>> OtherPageLinks(GenerationContext& run);

/// Fills the tree page's own placeholders.
void FillTreePage(GenerationContext& run, QString& text, const SiteParts& parts);

/// Fills the tree stylesheet's font placeholders and the entries' own rules (`styles`).
void FillTreeStylesheet(GenerationContext& run, QString& text, const QString& styles);

/// Writes "js/js_menu_items.js" and "css/css_menu.css" when the shop has a menu.
void WriteMenuFiles(GenerationContext& run, const SiteParts& parts);

/// The frame name of a link target: a frame page name gets the shop number, anything else stays.
QString FrameName(const GenerationContext& run, const QString& name);

} // namespace velmora
