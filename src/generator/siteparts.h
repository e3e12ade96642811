#pragma once

#include "generator/productfeeds.h"
#include "generator/searchdata.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora {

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
/// parts, the no-frames links, the search, sitemap and feed entries.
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
    /// The products of visible pages, for the product feeds.
    FeedProducts feedProducts;
};

} // namespace velmora
