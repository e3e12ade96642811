#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora {

struct CategoryNode;
class MetaFilter;
class ShopCatalog;
class CategoryTree;
struct GenerationContext;
struct SiteParts;

/// One entry of the category loop as the page writer sees it.
struct CategoryEntry
{
    const CategoryNode* node = nullptr;
    bool home = false;
    /// The meta tags chosen for the entry (ChooseMetaTags).
    QString metaTags;
    /// The display names of the ancestors below the home entry, nearest first.
    QStringList ancestors;
};

/// A picture as pages reference it.
struct PagePicture
{
    QString url; ///< empty when the picture was not found
    int width = 0;
    int height = 0;
};

/// A product row template as one run fills it: the cart part kept or removed, the price-row and more-info
/// parts cut out, the design's attributes of the name cell looked up once.
struct RowTemplate
{
    bool ready = false;
    QString freeSuffix;
    QString skeleton;
    QString priceTemplate;
    QString moreInfo;
    QStringView stylePlaceholder;
    QStringView backgroundPlaceholder;
    QStringView colourPlaceholder;
    QString styleAttribute;
    QString colourAttribute;
    QString backgroundAttribute;
};

/// A detail page template as one run fills it for every product of a kind: footer notes, detail part,
/// reloader and header blocks settled and the price-row part cut out. A kind is what decides those blocks:
/// framed or free, and the category's footer, info-window and header choices.
struct DetailTemplate
{
    bool ready = false;
    QString page;
    QString priceTemplate;
    /// The detail part lays out in table cells, not divs.
    bool tableLayout = false;
};

/// What the category pages share during one run.
struct CategoryPagesState
{
    /// The framed and the free product row.
    RowTemplate rowTemplates[2];
    /// The detail page templates by kind (DetailTemplate).
    DetailTemplate detailTemplates[16];
    /// Pictures looked up so far: many products share a few pictures, and each lookup reads the disk.
    QHash<QString, PagePicture> pictures;
    /// Detail pages written so far: a product in several categories gets one.
    QSet<qint64> detailPagesWritten;
    /// The note every price carries (PriceNote), the same on every page.
    QString priceNote;
    /// The design's texts of every price row, looked up once.
    QString currency;
    QString textArtikelNr;
    QString textBestellNr;
    QString textOhneMwst;
    /// The shop's delivery time, for products without their own.
    QString deliveryTime;
    bool netShown = false;
};

/// The note beside every price: the design's VAT and shipping note linking to the shipping information page,
/// or the small-business note when the shop charges no VAT. HTML.
QString PriceNote(const GenerationContext& run, const ShopCatalog& catalog, const QString& shippingPage);

/// True when the category gets a page of its own: the home entry always, any other one with header content
/// or products.
bool WritesCategoryPage(const CategoryNode* node, bool home, const ShopCatalog& catalog);

/// Writes the category page of the entry ("index_home.html" for the home entry, else "s" + id + ".html")
/// with a row per visible product and the detail pages of those products; notes the pages, their search
/// entries and sitemap lines in `parts` and adds the page to the no-frames category list. False when the
/// category has nothing to show (no header content, no products) or the page was cancelled; the home entry
/// always gets its page.
bool GenerateCategoryPage(GenerationContext& run, SiteParts& parts, const ShopCatalog& catalog,
                          CategoryPagesState& state, const CategoryEntry& entry);

/// The meta tags of a tree entry by its meta tags source: the home entry's ("Aus Homepage"), an ancestor's
/// ("Aus Vorgänger"), its own ("* Definieren") or none.
QString ChooseMetaTags(const CategoryTree& tree, const CategoryNode* node);

/// How many product rows a category page holds where the design does not say.
inline constexpr int DefaultProductsPerPage = 48;

/// The page file of an entry, relative to the export folder.
QString CategoryPageName(const CategoryNode* node, bool home);
/// The file of page `number` of a category that is written in pages: "s5.html", "s5_2.html", ...
QString CategoryPageName(const QString& firstPage, int number);
/// The design's "Produkte pro Seite" as a count, 0 for all on one page; `fallback` where it holds none.
int ProductsPerPage(const QString& value, int fallback);
/// How many pages `products` rows take at `perPage` (0: all on one page); at least one.
int CategoryPageCount(int products, int perPage);
/// The links between the pages of a category ("Seite 1 2 3 … 9 Weiter"); empty for a single page.
QString PageLinks(const QString& firstPage, int current, int count);

/// The features of a product as a list: a line per item, a blank line after an item widens the gap.
QString FeatureList(const QString& text);

/// True when a shop text holds a tag or an entity, i.e. the owner wrote HTML.
bool HoldsMarkup(const QString& text);

/// A shop text meant to carry the trader's markup as page content: the HTML passes the allow-list cleaner,
/// plain text is escaped and its line breaks become "<br>".
QString ShopTextHtml(const QString& text);
/// A shop field that is text only (a name, an address line, a subtitle): always escaped, markup of old
/// shops reduced to its text; line breaks become "<br>".
QString ShopFieldHtml(const QString& text);
/// Plain text as page content: escaped, line breaks as "<br>".
QString PlainTextHtml(const QString& text);

} // namespace velmora
