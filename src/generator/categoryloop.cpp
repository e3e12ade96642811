/*
 * Walks the shop's category tree in display order to write each category's pages and build the
 * tree script, the navigation list and the link parts. Entries flattens the tree into a vector of
 * LoopEntry, marking which entries produce output and linking each to its nearest earlier parent
 * entry; CategoryNavigation and GenerateCategories both start from that list. GenerateCategories
 * keeps one CategoryPagesState for all entries, so template and picture lookups made for one page
 * are reused by later ones. It feeds each entry to the tree script, which needs the next producing
 * entry to close its levels. Pages posted to the run's threads are awaited before the tree links,
 * result pages and menu items are made.
 */
#include "generator/categoryloop.h"

#include "core/htmlescape.h"

#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/categorypages.h"
#include "generator/generationcontext.h"
#include "generator/linkpagewriter.h"
#include "generator/navigation.h"
#include "generator/searchdata.h"
#include "generator/shippingtable.h"
#include "generator/shopframe.h"
#include "generator/siteparts.h"
#include "generator/templatemarkup.h"
#include "generator/wholepages.h"

#include <QSqlQuery>

#include <vector>

namespace velmora {

namespace {

// One entry of the flat list; parent points into the vector Entries returns, so a copy of that
// vector would still point into the original.
struct LoopEntry
{
    TreeEntry tree;
    // Whether the loop writes anything for this entry; the home entry always produces.
    bool produces = false;
    const LoopEntry* parent = nullptr;
    // Set when at least one direct child produces, for the tree script's node of this entry.
    bool hasProducingChild = false;
};

bool ShownWithAncestors(const CategoryTree& tree, const CategoryNode* node)
{
    // Checks the node and each ancestor up to, but not including, the "Kategorien" node or the
    // root; a shown child of a hidden category returns false.
    for (const CategoryNode* n = node; n && n->parent; n = n->parent) {
        if (tree.kindOf(n) == NodeKind::Categories)
            break;
        if (!n->isShown())
            return false;
    }
    return true;
}

/// The entries the shop's tree is made of: the home entry, then every category below "Kategorien" in display
/// order. "Kategorien" itself only groups the categories in the editor and has no page or tree element: the
/// top-level categories stand beside the home entry.
std::vector<LoopEntry> Entries(const GenerationContext& run)
{
    const CategoryTree& tree = run.session.tree();
    std::vector<LoopEntry> entries;
    const CategoryNode* home = tree.homeNode();
    const CategoryNode* categories = tree.categoriesNode();
    // The home entry is level 1 and always produces, whatever the preview list holds.
    if (home)
        entries.push_back({{home, 1, true}, true, nullptr, false});
    if (categories) {
        const QList<CategoryNode*> nodes = tree.allNodes();
        for (const CategoryNode* node : nodes) {
            // Skips the grouping node itself and the root.
            if (node == categories || !node->parent)
                continue;
            bool inside = false;
            // Only nodes with "Kategorien" somewhere above them are listed; nodes under any other
            // top-level node are left out.
            for (const CategoryNode* p = node->parent; p; p = p->parent)
                if (p == categories) {
                    inside = true;
                    break;
                }
            if (inside)
                entries.push_back({{node, node->level(), false}, false, nullptr, false});
        }
    }
    const QStringList& preview = run.categoryPreview;
    for (LoopEntry& e : entries) {
        if (e.tree.home)
            continue;
        const CategoryNode* node = e.tree.node;
        e.produces = ShownWithAncestors(tree, node);
        // With a preview list, only listed categories produce, plus level-2 entries whose text is
        // blank.
        if (e.produces && !preview.isEmpty())
            e.produces =
                preview.contains(node->id()) || (e.tree.level == 2 && node->text.trimmed().isEmpty());
    }
    // Parents come before children in display order.
    for (qsizetype i = 0; i < static_cast<qsizetype>(entries.size()); ++i)
        for (qsizetype j = i - 1; j >= 0; --j)
            if (entries[j].tree.node == entries[i].tree.node->parent) {
                entries[i].parent = &entries[j];
                if (entries[i].produces)
                    entries[j].hasProducingChild = true;
                break;
            }
    return entries;
}

bool IsExternal(const LoopEntry& entry)
{
    // The home entry is never external, whatever its column says.
    return !entry.tree.home && entry.tree.node->column(NodeColumn::External) == QLatin1String("Y");
}

/// An entry that only makes an empty line in the tree.
bool IsEmptyLine(const CategoryNode* node)
{
    // Compared after trimming and regardless of case, so " {leer} " also counts.
    return node->text.trimmed().compare(QLatin1String("{LEER}"), Qt::CaseInsensitive) == 0;
}

/// The page that explains shipping costs: the visible page that shows the shipping table, else the service
/// link's page, where the shop has one.
QString ShippingInfoPage(const GenerationContext& run)
{
    const QSqlDatabase db = run.session.database();
    // First choice: a visible, non-external link of kennung 0 or 6 whose description holds the
    // shipping-table placeholder; the lowest kennung, then id, wins.
    QSqlQuery q = RunStatement(
        db,
        QStringLiteral("select id, posi, Extern from link where kennung in (0, 6) and sichtbar=? and "
                       "Extern=? and instr(Beschreibung, ?) > 0 order by kennung, id"),
        {true, false, QLatin1String(ShippingTablePlaceholder)});
    if (!q.next()) {
        // Fallback: the first visible kennung-0 link by id; if that one is external, no page is
        // named.
        q = RunStatement(
            db,
            QStringLiteral("select id, posi, Extern from link where kennung=? and sichtbar=? order by id"),
            {0, true});
        if (!q.next() || q.value(2).toBool())
            return {};
    }
    const int posi = q.value(1).toInt();
    // posi 2 or 4 gives the l_ prefix, any other s_: posi 4 with id 12 makes l_12.html.
    return QStringLiteral("%1%2.html")
        .arg(posi == 2 || posi == 4 ? QStringLiteral("l_") : QStringLiteral("s_"))
        .arg(q.value(0).toInt());
}

} // namespace

std::vector<NavigationEntry> CategoryNavigation(const GenerationContext& run, const ShopCatalog& catalog)
{
    std::vector<NavigationEntry> navigation;
    for (const LoopEntry& entry : Entries(run)) {
        const CategoryNode* node = entry.tree.node;
        // Non-producing entries and empty lines get no navigation entry.
        if (!entry.produces || IsEmptyLine(node))
            continue;
        const bool external = IsExternal(entry);
        QString address;
        // External entries point at their trimmed address; others get their page name only when
        // WritesCategoryPage says one is written, else an empty address.
        if (external)
            address = node->column(NodeColumn::Address).trimmed();
        else if (WritesCategoryPage(node, entry.tree.home, catalog))
            address = CategoryPageName(node, entry.tree.home);
        // The parent id stays empty for the home entry and for top-level categories.
        navigation.push_back({node->id(),
                              entry.parent && !entry.tree.home ? entry.parent->tree.node->id() : QString(),
                              PlainNodeText(node->text), address});
    }
    return navigation;
}

SiteParts GenerateCategories(GenerationContext& run, const FramePages& frame, const ShopCatalog& catalog)
{
    SiteParts parts;
    parts.search = SearchData(run.search);
    parts.tree.pictureMode = frame.treePictureMode;
    run.progress.setStep(QStringLiteral("Kategorien werden vorbereitet"));
    CategoryPagesState state;
    // One state for the whole loop: template and picture lookups made for one page are reused by
    // later ones.
    state.priceNote = PriceNote(run, catalog, ShippingInfoPage(run));
    state.currency = EscapeHtmlText(run.waehrung);
    state.textArtikelNr = run.value("TextArtikelNr");
    state.textBestellNr = run.value("TextBestellNr");
    state.textOhneMwst = run.value("TextOhneMWSt");
    state.deliveryTime = run.shopText("Lieferzeit").trimmed();
    state.netShown = run.shopFlag("Ohne_MWSt_Sichtbar");

    const std::vector<LoopEntry> entries = Entries(run);
    // The tree script needs the next entry that produces, skipping the rest, to know how many
    // levels to close after the current one.
    const auto nextProducing = [&](std::size_t i) -> const TreeEntry* {
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].produces)
                return &entries[j].tree;
        return nullptr;
    };
    TreeNodesScript script;
    run.progress.setMaximum(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        run.progress.setPosition(static_cast<int>(i));
        // A cancel returns the parts made so far.
        if (run.cancelled())
            return parts;
        const LoopEntry& entry = entries[i];
        const TreeEntry* next = nextProducing(i);
        if (!entry.produces) {
            // A skipped entry still lets the script close the levels down to the next producing
            // entry.
            script.CloseLevels(next);
            continue;
        }
        const CategoryNode* node = entry.tree.node;
        run.progress.setStep(DisplayText(node->text, QStringLiteral(" ")));
        run.progress.setItem(QString());
        CategoryEntry page{node, entry.tree.home, ChooseMetaTags(run.session.tree(), node), {}};
        // Ancestors are listed nearest first, up to the top-level category.
        for (const LoopEntry* up = entry.parent; up; up = up->parent)
            page.ancestors << PlainNodeText(up->tree.node->text);
        const bool external = IsExternal(entry);
        const bool empty = IsEmptyLine(node);
        bool linked = false;
        // External entries and empty lines get no page; linked is true only when a page was
        // written.
        if (entry.tree.home || (!external && !empty))
            linked = GenerateCategoryPage(run, parts, catalog, state, page);
        // GenerateCategoryPage also answers false when cancelled, so the cancel is checked again
        // before the entry is noted.
        if (run.cancelled())
            return parts;
        // Overwritten on each producing entry, so after the loop it holds the last one's meta
        // tags.
        parts.linkMetaTags = page.metaTags;
        NoteCategory(run, parts, page, linked ? CategoryPageName(node, entry.tree.home) : QString());
        // An external entry goes into both no-frames link lists under its address.
        if (external) {
            AddNoFramesLink(run.design(), parts.noFrames.others, node->column(NodeColumn::Address),
                            node->text);
            AddNoFramesLink(run.design(), parts.noFrames.othersTree, node->column(NodeColumn::Address),
                            node->text);
        }
        script.AddCategoryNode(run, parts, entry.tree, next, entry.hasProducingChild, linked);
    }
    run.progress.setPosition(static_cast<int>(entries.size()));
    // The category pages are on disk before any later page could take one of their names.
    run.pages.waitForPosted();
    // A null next entry closes every level still open.
    script.CloseLevels(nullptr);
    parts.tree.nodes = script.text();
    parts.tree.rows = script.rows();
    AddTreeLinks(run, parts);
    WriteResultPages(run, parts);
    // Menu items are only built when the design has a menu.
    if (run.menuPresent)
        parts.menuItems = BuildMenuItems(run, parts);
    return parts;
}

} // namespace velmora
