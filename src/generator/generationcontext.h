#pragma once

#include "core/prompter.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "generator/basketscript.h"
#include "generator/exportwriter.h"
#include "generator/formfields.h"
#include "generator/metatags.h"
#include "generator/searchdata.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>

#include <optional>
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

/// What one generation run knows while it writes: the session it works on (its own copy of the shop), the
/// writer of the export, the shop-wide facts the checks found (those the expansion needs in `expansion`),
/// and the lists the stages collect for later stages. Every writer of the run takes it; nothing of the run
/// is kept in the session.
struct GenerationContext
{
    GenerationContext(ShopSession& s, ExportWriter& w, Progress& p) : session(s), out(w), progress(p) {}

    ShopSession& session;
    ExportWriter& out;
    Progress& progress;
    /// The run's facts and pictures for the expansion; the session is only read.
    ExpansionRun expansion;

    bool previewOnly = true;
    /// The ids of the home entry and the chosen category with its ancestors, for a category preview.
    QStringList categoryPreview;
    QDate today = QDate::currentDate();

    // Facts of the shop, found by the checks before anything is written
    QSqlRecord shop;
    bool menuPresent = false;
    bool cartVisible = false;
    bool cartBoxShown = false;
    bool contactVisible = false;
    /// The forms post to the order and contact script published with the shop.
    bool orderScript = false;
    bool artikelNrHint = false;
    bool bestellNrHint = false;
    QString contactAction;
    QString contactRecipient;
    QString waehrung;
    /// The cart's data, when the cart is visible.
    std::optional<CartData> cart;
    FieldSettings fields;
    MetaFilter metaFilter;
    /// The shop's options kept in the tree, read once.
    ShopOptions options;
    /// The design shows the quick search, so the run collects its entries.
    bool searchVisible = false;
    /// The design ships whole-page templates: every page carries header, navigation and footer itself and
    /// no frame page is written.
    bool wholePages = false;
    /// The category navigation of whole pages, in display order, and the category each page belongs to.
    std::vector<NavigationEntry> navigation;
    QHash<QString, QString> pageCategory;
    /// The link pages of the menu and the tree (service, contact, own pages), for the whole pages' navigation.
    std::vector<std::pair<QString, QString>> navigationLinks;

    // Collected for later stages
    QStringList noFramesKategorien;
    QStringList noFramesSonstige;
    QStringList noFramesSonstigeTree;
    QStringList noFramesSonstigeHeader;
    QString treeNodes;
    QString treeLinksAbove;
    QString treeLinksBelow;
    /// Rows of the tree: entries and links; the tree page's height follows it.
    int treeRows = 0;
    QString treeImages;
    QString treeStyles;
    QString menuStyles;
    QString menuItems;
    /// The quick search entries and the parts of the sitemap.
    SearchData search;
    SitemapData sitemap;
    /// Article numbers entered into the search data: a product in several categories is found once.
    QSet<QString> searchedArticles;
    /// The meta tags the link pages get: those chosen for the last entry of the category loop.
    QString linkMetaTags;
    /// Messages of the run that did not stop it (a page skipped and why), for the caller to show.
    QStringList log;
    bool treePictureMode = false;

    const QString& design() const { return session.designName(); }
    /// A design or shop-global value by name.
    QString value(const char* key) const { return session.values().get(QLatin1String(key)); }
    QString shopText(const char* field) const;
    /// The text of the design's template, else the shared one; empty when neither has it, since a missing
    /// template never stops a run (the page is then written empty).
    QString templateText(const QString& subfolder, const QString& name) const;
    bool shopFlag(const char* field) const;
    /// The picture a shop text names, as ResolveImagePath finds it. A name that leads out of the picture
    /// folders gives none and is logged with its owner ("Produkt „Assam“"); the name itself stays stored.
    QString picturePath(const QString& value, const QString& owner);
    bool cancelled() const { return progress.cancelRequested(); }
    /// Templates read so far in this run, by sub-folder and name: pages read the same few again and again.
    mutable QHash<QString, QString> templates;
    /// The frame name of a frame page ("index_home" + shop number).
    QString frameName(const char* page) const { return session.shop().numberedPageName(QLatin1String(page)); }
};

} // namespace velmora
