#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

struct CatalogProduct;
struct CategoryEntry;
struct GenerationContext;
struct SiteParts;

/// What decides the quick search entries besides the entries themselves.
struct SearchSettings
{
    bool external = false; ///< external links are entered (bSearchExtern)
    bool noDouble = true;  ///< a name is entered once (bSearchNoDouble)
    QString emptyName;     ///< the name of an entry without one (TextSuchlinkLeer)
    /// "width;height" of the info windows by kind: service, contact, imprint, any other.
    QString serviceWindow = QStringLiteral("630;510");
    QString contactWindow = QStringLiteral("630;510");
    QString imprintWindow = QStringLiteral("630;510");
    QString linkWindow = QStringLiteral("630;510");
};

/// A search entry whose texts are made ready; what depends on the entries before it (the number of its line,
/// a name entered already) is settled when it is added.
struct PreparedSearchEntry
{
    /// All texts were empty: nothing is added.
    bool empty = true;
    /// The name as the line holds it, which `noDouble` compares.
    QString safeName;
    /// The line behind its number: "]=new _El('...');".
    QString lineTail;
};

/// The lines of the quick search script "js_searchdata.js": one `_El` per page, category or product.
class SearchData
{
public:
    explicit SearchData(SearchSettings settings = {}) : m_settings(std::move(settings)) {}

    /// The texts of an entry as AddSearchEntry takes them, made ready on any thread.
    static PreparedSearchEntry Prepare(const SearchSettings& settings, const QString& name,
                                       const QString& subtitle, qint64 productId, const QString& openCode,
                                       const QString& page, const QString& orderNumbers, const QString& words,
                                       const QString& shortText);
    /// Adds a prepared entry; false as for AddSearchEntry.
    bool AddPrepared(const PreparedSearchEntry& entry);

    /// Adds an entry; productId 0 or less means none. `page` is a file of the export or a web address.
    /// False when nothing was added (all texts empty, or the name is there already with `noDouble`).
    bool AddSearchEntry(const QString& name, const QString& subtitle, qint64 productId,
                        const QString& openCode, const QString& page, const QString& orderNumbers,
                        const QString& words, const QString& shortText);
    /// A link of the tree or the menu: an info window gets the window code of its kind.
    bool AddLinkSearchEntry(const QString& address, const QString& name, bool external, bool infoWindow,
                            int kind, const QString& words, const QString& openCode);

    const QStringList& lines() const { return m_lines; }
    const SearchSettings& settings() const { return m_settings; }

private:
    SearchSettings m_settings;
    QStringList m_lines;
    QSet<QString> m_names; ///< the names entered, for `noDouble`
};

/// The sitemap link page as its writer left it for the sitemap pass.
struct SitemapPage
{
    QString fileName; ///< empty when the shop has no sitemap page
    /// The page, expanded, with the places for the sitemap and the names of every page left open.
    QString text;
    QString metaTags;
    QString title;
    QString cssClass;
    bool infoWindow = false;
};

/// The parts of the sitemap collected during a run.
struct SitemapData
{
    struct Category
    {
        int level = 0;
        QString line;
    };
    std::vector<Category> categories;
    /// Product lines by the page that lists them.
    std::vector<std::pair<QString, QString>> products;
    QString homeProducts;
    QStringList menuLines;
    QStringList treeAbove;
    QStringList treeBelow;
    QString keywords;
    SitemapPage page;
    /// Every page a visitor reaches, for "sitemap.xml".
    QStringList pages;

    /// The line of a category at its tree level with the product lines of its page; `pageFile` empty for an
    /// entry without page.
    void AddSitemapCategory(const QString& name, int level, const QString& pageFile, const QString& address,
                            const QString& target);
    /// A link line of the menu or the tree; the home entry's products follow the homepage's line.
    void AddLink(QStringList& list, int kind, const QString& address, const QString& target,
                 const QString& name);
    /// The whole list: menu links, tree links above, categories, tree links below.
    QString SitemapText() const;
};

/// The sitemap text as the external sitemap shows it: no frame targets, and addresses into the shop window at
/// `base` ("https://shop.example/" or a file address ending in "/"); whole pages (`framed` false) are
/// addressed directly.
QString ExternalSitemapText(const QString& sitemapText, const QString& base, bool framed = true);

/// "sitemap.xml" for the pages at the shop's address.
QString SitemapXml(const QString& shopUrl, const QStringList& pages);

/// The category's search entry and sitemap line, after its page was written (`pageFile` empty without one).
void NoteCategory(const GenerationContext& run, SiteParts& parts, const CategoryEntry& entry,
                  const QString& pageFile);
/// What a product row adds to the search data and the sitemap, made ready on any thread (PrepareProductNote)
/// and noted in the order of the rows (NoteProduct).
struct ProductNote
{
    QString articleNumber;
    /// The run collects search entries and the product's texts hold something to search for.
    bool searchable = false;
    PreparedSearchEntry search;
    /// The name as the sitemap shows it; empty: the product gets no sitemap line.
    QString sitemapName;
    QString sitemapLine;
    /// "a5.html" for a product with a detail page, else empty.
    QString detailPage;
};

/// A product row of a category page: its search entry and sitemap line. `holdingPage` is the page of the
/// category that shows it. Only reads the run; safe on any thread.
ProductNote PrepareProductNote(const GenerationContext& run, const SearchSettings& search,
                               const CategoryEntry& entry, const CatalogProduct& product,
                               const QString& holdingPage, const QStringList& orderNumbers,
                               bool hasDetailPage);
/// Notes a prepared product row; `pageFile` is the category's first page, under which the sitemap lists the
/// product.
void NoteProduct(SiteParts& parts, const QString& pageFile, const ProductNote& note);

/// "js/js_searchdata.js" when the design shows the quick search.
void WriteSearchData(GenerationContext& run, const SearchData& search);
/// Fills the sitemap page, writes the external sitemap, and "sitemap.xml" with a "robots.txt" naming it when
/// the shop's address is known.
void WriteSitemaps(GenerationContext& run, const SitemapData& sitemap);

} // namespace velmora
