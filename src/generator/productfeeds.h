#pragma once

#include "generator/catalog.h"

#include <QSet>
#include <QString>

#include <vector>

namespace velmora {

struct CartCharge;
struct GenerationContext;

// The product feeds of a shop for the shopping services of search engines (RSS 2.0 with the "g:" namespace)
// and for German price comparison portals (CSV). Both list one entry per price row that can be ordered, from
// the products the category loop put on visible pages, and link only to files of the export.

/// The feeds' files in the export.
inline constexpr char ProductFeedFile[] = "feeds/produkte.xml";
inline constexpr char PriceComparisonFile[] = "feeds/preisvergleich.csv";

/// A product as the feeds list it: the page that shows it and its picture, relative to the export.
struct FeedProduct
{
    CatalogProduct product;
    QString page;    ///< its detail page, else its category page with its anchor
    QString picture; ///< empty without picture
};

/// What the feeds need of the shop.
struct FeedShop
{
    QString name;
    QString shopUrl;
    QString startPage;
    QString currency;     ///< the shop's currency text, as typed
    QString deliveryTime; ///< the shop's, for products without their own
    /// The inland shipping methods; empty when the shop takes no orders through its cart.
    std::vector<CartCharge> inlandShipping;
};

/// The products a run collects for its feeds, each once, in the order of the pages that first show them.
struct FeedProducts
{
    std::vector<FeedProduct> products;
    QSet<int> ids;
};

/// Notes a product of a visible category page for the feeds, when the run writes them.
void NoteFeedProduct(const GenerationContext& run, FeedProducts& feed, const CatalogProduct& product,
                     const QString& page, const QString& picture);

/// The RSS 2.0 product feed.
QString ProductFeedXml(const std::vector<FeedProduct>& products, const FeedShop& shop);
/// The CSV feed for price comparison portals: separated by ";", quoted where needed, a header line first.
QString PriceComparisonCsv(const std::vector<FeedProduct>& products, const FeedShop& shop);

/// The feeds stage: writes both feeds into the export when the shop's options ask for them; without the
/// shop's web address it writes none and says so in the run's messages. A preview writes no feeds.
void WriteProductFeeds(GenerationContext& run, const FeedProducts& feed);

} // namespace velmora
