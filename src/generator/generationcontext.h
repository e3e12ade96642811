#pragma once

#include "core/prompter.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "generator/basketscript.h"
#include "generator/exportwriter.h"
#include "generator/formfields.h"
#include "generator/metatags.h"
#include "generator/pagepool.h"
#include "generator/searchdata.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

namespace velmora {

class WholePageFrame;

/// What one generation run knows while it writes: the session it works on (its own copy of the shop), the
/// writer of the export, the run's options and the shop-wide facts the checks found (those the expansion
/// needs in `expansion`), and the messages of the run. What a stage makes for later stages it returns
/// (SiteParts, FramePages); nothing of the run is kept in the session.
struct GenerationContext
{
    GenerationContext(ShopSession& s, ExportWriter& w, Progress& p) : session(s), out(w), progress(p) {}

    ShopSession& session;
    ExportWriter& out;
    Progress& progress;
    /// The threads that write the product rows and detail pages.
    PagePool pages;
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
    SearchSettings search;
    /// The design ships whole-page templates: every page carries header, navigation and footer itself and
    /// no frame page is written.
    bool wholePages = false;
    /// Makes the whole pages as they are written; set when `wholePages`.
    WholePageFrame* wholePageFrame = nullptr;
    /// Messages of the run that did not stop it (a page skipped and why), for the caller to show.
    QStringList log;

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
