#pragma once

#include "generator/productfeeds.h"
#include "generator/searchdata.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace velmora {

/// A category as the navigation of whole pages lists it.
struct NavigationEntry
{
    QString id;
    QString parentId; ///< empty for the home entry and the top-level categories
    QString label;    ///< plain text
    QString address;  ///< its first page or external address; empty for a category without page
};

/// The link lists of the pages for browsers without frames, by the page that shows them.
struct NoFramesLinks
{
    QStringList categories;
    QStringList others;
    QStringList othersTree;
    QStringList othersHeader;
};

/// The parts of the tree-node script and the tree page.
struct TreeParts
{
    /// The design draws pictures in place of the tree's folder icons (from the frame stage).
    bool pictureMode = false;
    QString nodes;
    QString linksAbove;
    QString linksBelow;
    /// Rows of the tree: entries and links; the tree page's height follows it.
    int rows = 0;
    QString images;
    /// The rules of the links' own formats, after those of the entries.
    QString linkStyles;
};

/// What the category and link stages hand on to the pages written after them: the tree and menu script
/// parts, the no-frames links, the search and sitemap entries and the navigation of whole pages.
struct SiteParts
{
    TreeParts tree;
    QString menuItems;
    QString menuStyles;
    NoFramesLinks noFrames;
    SearchData search;
    SitemapData sitemap;
    /// Article numbers entered into the search data: a product in several categories is found once.
    QSet<QString> searchedArticles;
    /// The meta tags the link pages get: those chosen for the last entry of the category loop.
    QString linkMetaTags;
    /// The category navigation of whole pages, in display order, and the category each page belongs to.
    std::vector<NavigationEntry> navigation;
    QHash<QString, QString> pageCategory;
    /// The link pages of the menu and the tree (service, contact, own pages), for the whole pages'
    /// navigation.
    std::vector<std::pair<QString, QString>> navigationLinks;
    /// The products of visible pages, for the product feeds.
    FeedProducts feedProducts;
};

} // namespace velmora
