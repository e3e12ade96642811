/*
 * Runs one generation of a shop, as a preview or a publication. GenerateShop builds the context,
 * and CheckShop fills it from the shop record and settings, refusing bad settings before the
 * writer gets a folder. The stages then write frames and scripts, the order script, the picture
 * pool, categories, tree, outer frames, styles, search data, feeds, frame pages and sitemaps into
 * a staging folder, which is committed only when every stage has finished. Stages hand what they
 * make (FramePages, SiteParts) to later ones. Cancelled, SettingsRefusal and VelmoraError end the
 * run and become fields of the GenerationResult.
 */
#include "generator/generationrun.h"

#include "core/error.h"
#include "core/files.h"
#include "core/htmlescape.h"
#include "core/messages.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/designexpansion.h"
#include "design/designfiles.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/categoryloop.h"
#include "generator/generationcontext.h"
#include "generator/linkpagewriter.h"
#include "generator/navigation.h"
#include "generator/orderscript.h"
#include "generator/outerframes.h"
#include "generator/productfeeds.h"
#include "generator/searchdata.h"
#include "generator/settingsrefusal.h"
#include "generator/shopframe.h"
#include "generator/siteparts.h"
#include "generator/wholepages.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace velmora {

namespace {

// True when the statement gives at least one row; only the first row is fetched.
bool HasRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    return RunStatement(db, sql, values).next();
}

/// Where a preview's order form posts: its own failure page, so no order leaves the computer.
const QString PreviewOrderTarget = QStringLiteral("bestellung_nio.html");

/// Bank and card data travel only encrypted; with the shipped script that is a matter of the shop's address.
void CheckOrderSecurity(const GenerationContext& run, const CartData& cart)
{
    try {
        CheckOrderActionSecure(cart);
    } catch (const VelmoraError& error) {
        // Without the shipped script the order action is the user's own setting, so the refusal
        // keeps its message and opens the order set-up. With the script the action is built from
        // the shop's address (see CheckShop), so the FTP settings are opened instead.
        if (!run.orderScript)
            throw SettingsRefusal::withMessage(error.message(), SettingsWindow::OrderSetup);
        // The script is published below the shop's address, so that address is what needs https.
        throw SettingsRefusal(
            QStringLiteral("Die Internet-Adresse des Shops muss mit https:// beginnen!\r\r"
                           "Das mitgelieferte Bestellscript wird unter dieser Adresse "
                           "veröffentlicht, und das Bestellformular fragt für Lastschrift "
                           "oder Kreditkarte Bank- bzw. Kartendaten ab, die nur verschlüsselt "
                           "übertragen werden dürfen."),
            SettingsWindow::FtpSettings, QStringLiteral("Internet-Adresse Ihres Shops"));
    }
}

/// Cancelling ends the run between two steps.
class Cancelled
{
};

// Looks for a cancel request before announcing the step, so a cancel takes effect at the next step
// boundary. The item text is cleared so the previous step's item is no longer shown.
void Step(GenerationContext& run, const QString& text)
{
    if (run.cancelled())
        throw Cancelled();
    run.progress.setStep(text);
    run.progress.setItem(QString());
}

/// Everything that can refuse the run is checked here, before anything is written. A preview is checked
/// only for what it shows: its forms send nothing, so the script and mail addresses and the shop's web
/// address, which only a publication uses, cannot stop it.
void CheckShop(GenerationContext& run)
{
    ShopSession& session = run.session;
    const QSqlDatabase db = session.database();
    const bool publication = !run.previewOnly;
    Step(run, QStringLiteral("Vorbereitung..."));
    {
        // The settings are the first row of the shop table. An empty table ends the run with a
        // plain error, not a settings refusal.
        QSqlQuery shop = RunStatement(db, QStringLiteral("select * from shop"));
        if (!shop.next())
            throw VelmoraError(QStringLiteral("Der Shop hat keine Einstellungen (Tabelle shop ist leer)."));
        run.shop = shop.record();
    }
    run.metaFilter = MetaFilter::load(ListsFolder());

    const QString shopUrl = run.shopText("shop_url").trimmed();
    const QString shopUrlField = QStringLiteral("Internet-Adresse Ihres Shops");
    // An empty address passes here. Only a non-empty address that is not http(s) is refused, and
    // only for a publication.
    if (publication && !shopUrl.isEmpty() && !IsHttpUrl(shopUrl))
        throw SettingsRefusal(
            QStringLiteral("Die Internet-Adresse des Shops muss mit http:// oder https:// beginnen!"),
            SettingsWindow::FtpSettings, shopUrlField);
    // EnsureFieldsFile runs first on every check, so a missing fields.dat is created from the
    // default before it is read. If the shop still has none, no order script is used.
    run.orderScript = EnsureFieldsFile(session.shop().folder) &&
                      UsesOrderScript(FieldSettings::load(FieldsFilePath(session.shop().folder)));
    if (run.orderScript && publication && !IsHttpUrl(shopUrl))
        throw SettingsRefusal(QStringLiteral("Für das Bestellscript fehlt die Internet-Adresse des Shops!"),
                              SettingsWindow::FtpSettings, shopUrlField);
    // A publication without a valid address was already refused above. This line only matters for
    // a preview, where the script is switched off rather than refused, and the forms use the
    // actions set in the links and the shop record.
    run.orderScript = run.orderScript && IsHttpUrl(shopUrl);

    // The queries read kennung 2 as the cart link and kennung 1 as the contact link.
    run.menuPresent = HasRow(db, QStringLiteral("select * from link where posi=1 and sichtbar=true"));
    const QString visibleKind = QStringLiteral("select * from link where kennung=? and sichtbar=true");
    run.cartVisible = HasRow(db, visibleKind, {2});
    run.contactVisible = HasRow(db, visibleKind, {1});
    if (run.contactVisible) {
        run.contactAction =
            QueryValue(db, QStringLiteral("select name from link where kennung=?"), {1}).toString();
        run.contactRecipient =
            QueryValue(db, QStringLiteral("select email from link where kennung=?"), {1}).toString();
        // With the order script the contact form posts to the script's contact address, replacing
        // the link's own action. The recipient still comes from the link.
        if (run.orderScript)
            run.contactAction = ContactScriptAddress(shopUrl);
        // The action must pass both the web-address check and the http(s) check. A preview skips
        // both.
        if (publication && (!IsWebAddress(run.contactAction) || !IsHttpUrl(run.contactAction.trimmed())))
            throw SettingsRefusal(QStringLiteral("Script-URL für Kontaktformular fehlt oder ist fehlerhaft!"),
                                  SettingsWindow::ContactLink, QStringLiteral("Script-URL"));
        if (publication && !IsEmailAddress(run.contactRecipient))
            throw SettingsRefusal(
                QStringLiteral("Ziel EMail Adresse für Kontaktformular fehlt oder ist fehlerhaft!"),
                SettingsWindow::ContactLink, QStringLiteral("Ziel EMail"));
    }
    run.artikelNrHint = run.shopFlag("ArtikelNrHint_Sichtbar");
    run.bestellNrHint = run.shopFlag("BestellNrHint_Sichtbar");
    // It stands in the text of every frame: the link's visible words, escaped.
    run.expansion.facts.cartLinkText = EscapeHtmlText(
        DisplayText(
            QueryValue(db, QStringLiteral("select linktext from link where kennung=?"), {2}).toString(),
            QStringLiteral(" "), true)
            .trimmed());

    run.expansion.facts.shopUrl = shopUrl;

    // A load that returns false and an error thrown by LoadDesign both become the same refusal,
    // which opens the design change window.
    try {
        if (!LoadDesign(session))
            throw VelmoraError(QString());
    } catch (const VelmoraError&) {
        throw SettingsRefusal(QStringLiteral("Design nicht gefunden!"), SettingsWindow::DesignChange);
    }
    run.wholePages = ShipsWholePages(run.design());
    // The cart box needs both a visible cart link and the design value VisibleCart set to "1".
    run.cartBoxShown = run.cartVisible && run.value("VisibleCart") == QLatin1String("1");
    run.options = session.tree().shopOptions();
    run.searchVisible = run.value("VisibleSearch") == QLatin1String("1");
    {
        SearchSettings search;
        search.external = run.options.bSearchExtern;
        search.noDouble = run.options.bSearchNoDouble;
        search.emptyName = run.value("TextSuchlinkLeer");
        // Window sizes are "width;height", with 630 and 510 standing in for an empty value. For
        // example, width "800" with an empty height gives "800;510".
        const auto size = [&](const char* width, const char* height) -> QString {
            const QString w = run.value(width).trimmed();
            const QString h = run.value(height).trimmed();
            return (w.isEmpty() ? QStringLiteral("630") : w) + QLatin1Char(';') +
                   (h.isEmpty() ? QStringLiteral("510") : h);
        };
        search.serviceWindow = size("WidthWindowService", "HeightWindowService");
        search.contactWindow = size("WidthWindowKontakt", "HeightWindowKontakt");
        search.imprintWindow = size("WidthWindowImpressum", "HeightWindowImpressum");
        search.linkWindow = size("WidthWindow", "HeightWindow");
        run.search = search;
    }
    run.expansion.facts.legalLinks = LegalLinksMarkup(run);

    const QString entry = session.values().entryPageName().trimmed();
    // The entry page only counts when the design has a template for it. If its name equals the
    // start page's name, ignoring case, the user is warned and the run ends as cancelled rather
    // than failed.
    if (!entry.isEmpty() && !FindTemplate(run.design(), QString(), entry).isEmpty() &&
        entry.compare(session.values().startPageName(), Qt::CaseInsensitive) == 0) {
        ShowMessageOk(QStringLiteral("Name der Eingangsseite ist mit der Startseite identisch."),
                      MessageKind::Warning);
        throw Cancelled();
    }

    ExpansionFacts& facts = run.expansion.facts;
    if (run.cartVisible) {
        // Action and recipient come from the shop record; with the order script the action becomes
        // the script's address. The subject is the TextBestellung value or "Bestellung", then the
        // shop name, for example "Bestellung: Teeladen".
        facts.orderAction = run.shopText("Bestellung_Action").trimmed();
        facts.orderRecipient = run.shopText("Email_Bestellung").trimmed();
        if (run.orderScript)
            facts.orderAction = OrderScriptAddress(shopUrl);
        const QString subject = run.value("TextBestellung").isEmpty() ? QStringLiteral("Bestellung")
                                                                      : run.value("TextBestellung");
        facts.orderSubject = QStringLiteral("%1: %2").arg(subject, session.shop().name);
        if (publication && (!IsWebAddress(facts.orderAction) || !IsHttpUrl(facts.orderAction)))
            throw SettingsRefusal(QStringLiteral("Script-URL in der Bestellung fehlt oder ist fehlerhaft!"),
                                  SettingsWindow::OrderSetup, QStringLiteral("Script-URL"));
        if (publication && !IsEmailAddress(facts.orderRecipient))
            throw SettingsRefusal(
                QStringLiteral("EMail Adresse in der Bestellung fehlt oder ist fehlerhaft!"),
                SettingsWindow::OrderSetup, QStringLiteral("Ziel EMail"));
        // The cart takes the facts as they stand. For a preview only the cart's action is
        // redirected below, and the facts keep the configured action.
        CartData cart = LoadCartData(db, session.shop().number);
        cart.orderAction = facts.orderAction;
        cart.orderRecipient = facts.orderRecipient;
        cart.orderSubject = facts.orderSubject;
        CheckCartData(cart);
        if (publication)
            CheckOrderSecurity(run, cart);
        else
            cart.orderAction = PreviewOrderTarget; // the preview's order form sends nothing
        run.cart = std::move(cart);
        EnsureFieldsFile(session.shop().folder);
        // FieldSettings::load throws, naming the file, when fields.dat is still missing.
        run.fields = FieldSettings::load(FieldsFilePath(session.shop().folder));
    } else {
        // Without a visible cart the order facts stay empty and run.cart stays unset; GenerateShop
        // tests run.cart before writing the order script.
        facts.orderAction.clear();
        facts.orderRecipient.clear();
        facts.orderSubject.clear();
    }
    facts.preview = run.previewOnly;
    facts.shopDisplayName = run.shopText("Browsertitel");
    // The header's title may be markup (a logo text in <b>, say); pages name the shop with its plain text.
    facts.shopTitle = HtmlToText(run.value("ShopTitel"), QStringLiteral(" ")).simplified();
    run.waehrung = run.shopText("Waehrung");
    // The frame pages carry the shop number, so two shops on one web space keep their frames apart.
    const ShopLocation& shop = session.shop();
    facts.indexLeft = shop.numberedPageName(QStringLiteral("index_left"));
    facts.indexHome = shop.numberedPageName(QStringLiteral("index_home"));
    facts.indexHeader = shop.numberedPageName(QStringLiteral("index_header"));
    facts.indexFooter = shop.numberedPageName(QStringLiteral("index_footer"));
    facts.indexFrameLeft = shop.numberedPageName(QStringLiteral("index_frameleft"));
    facts.indexFrameRight = shop.numberedPageName(QStringLiteral("index_frameright"));
    facts.indexFrameTop = shop.numberedPageName(QStringLiteral("index_frametop"));
    facts.indexFrameBottom = shop.numberedPageName(QStringLiteral("index_framebottom"));
}

void CopyPicturePool(GenerationContext& run)
{
    Step(run, QStringLiteral("Verarbeite Grafikpool"));
    for (QSqlQuery pool = RunStatement(run.session.database(), QStringLiteral("select name from pool"));
         pool.next();) {
        const QString name = pool.value(0).toString();
        // Empty pool names are skipped without a log entry.
        if (name.isEmpty())
            continue;
        // A pool name is a plain file name: nothing outside the pool folder is ever copied into the export.
        if (!IsExportFileName(name)) {
            run.log << QStringLiteral("Grafikpool: „%1“ ist kein einfacher Dateiname. Die Grafik wurde nicht "
                                      "kopiert.")
                           .arg(name);
            continue;
        }
        const QString source = PoolFolder() + QLatin1Char('/') + name;
        // A pool name with no file behind it is skipped silently, unlike the refused names above,
        // which are logged.
        if (!QFileInfo(source).isFile())
            continue;
        if (!IsInsidePictureFolders(run.session, source)) {
            run.log << QStringLiteral(
                           "Grafikpool: „%1“ verweist auf eine Datei außerhalb des Arbeitsordners. "
                           "Die Grafik wurde nicht kopiert.")
                           .arg(name);
            continue;
        }
        run.progress.setItem(name);
        // written in lower case like every picture the pages reference
        run.out.copy(source, QStringLiteral("images/") + name.toLower());
        // Cancellation is also checked after each copied file, so a long pool copy stops after the
        // current picture.
        if (run.cancelled())
            throw Cancelled();
    }
}

/// The tree-node script. The entries and the links above and below the tree are added by the category and
/// link stages; without them the script holds one empty node.
void WriteTreeScript(GenerationContext& run, const TreeParts& tree)
{
    // The placeholders are replaced in order. The closing bracket is appended before the images
    // are put in front of the array.
    QString text = QStringLiteral("{CHANGED_IMAGES}\r\nvar TREE_NODES=[\r\n\r\n{LINKS_OBEN}") + tree.nodes +
                   QStringLiteral("\r\n{LINKS_UNTEN}");
    ReplaceText(text, QStringLiteral("{LINKS_OBEN}"), tree.linksAbove, false, false);
    ReplaceText(text, QStringLiteral("{LINKS_UNTEN}"), tree.linksBelow, false, false);
    text += QStringLiteral("\r\n];");
    ReplaceText(text, QStringLiteral("{CHANGED_IMAGES}"), tree.images, false, false);
    // This matches exactly when the images, the nodes and both link lists are all empty: the three
    // replacements leave only the fixed line breaks around "var TREE_NODES=[" and "];".
    if (text == QStringLiteral("\r\nvar TREE_NODES=[\r\n\r\n\r\n\r\n];"))
        text = QStringLiteral("var TREE_NODES=[[\"\",null,null],];");
    // The tree nodes are a script, so they are expanded in the script context.
    ExpandPagePlaceholders(run.session, run.expansion, text, PageContext::Script);
    run.out.write(QStringLiteral("js/js_tree_nodes.js"), text);
}

void WriteTreePage(GenerationContext& run, const SiteParts& parts)
{
    Step(run, QStringLiteral("Navigation wird geschrieben"));
    // Whole pages carry their navigation themselves: no tree frame.
    if (!run.wholePages) {
        WriteTreeScript(run, parts.tree);
        QString text = run.templateText(QString(), QStringLiteral("index_left.html"));
        FillTreePage(run, text, parts);
        FillSearchAndCartBlocks(run, text, QStringLiteral("tree"));
        ExpandPagePlaceholders(run.session, run.expansion, text);
        run.out.write(QStringLiteral("index_left.html"), text);
    }
    // The printable order page is written in both layouts whenever the cart is visible.
    if (run.cartVisible) {
        QString print = run.templateText(QString(), QStringLiteral("bestellung_print.html"));
        ExpandPagePlaceholders(run.session, run.expansion, print);
        run.out.write(QStringLiteral("bestellung_print.html"), print);
    }
}

void WriteStyles(GenerationContext& run, const FramePages& frame, const SiteParts& parts)
{
    // The tree stylesheet receives the frame stage's tree styles followed by the link stage's
    // styles. Fonts are expanded before the general placeholders.
    QString tree = run.templateText(QStringLiteral("css"), QStringLiteral("css_tree.css"));
    FillTreeStylesheet(run, tree, frame.treeStyles + parts.tree.linkStyles);
    ExpandFontPlaceholders(run.session, tree);
    ExpandPagePlaceholders(run.session, run.expansion, tree);
    run.out.write(QStringLiteral("css/css_tree.css"), tree);
    WriteMenuFiles(run, parts);
    // The window stylesheet is optional: without a template for it, none is written. The tree
    // stylesheet above is written even from an empty template.
    const QString window =
        FindTemplate(run.design(), QStringLiteral("css"), QStringLiteral("css_window.css"));
    if (!window.isEmpty()) {
        QString text = ReadTextFile(window);
        ExpandPagePlaceholders(run.session, run.expansion, text);
        run.out.write(QStringLiteral("css/css_window.css"), text);
    }
}

// Joins the lines with CRLF and drops the trailing spaces of the joined text only. For example,
// {"a ", "b  "} gives "a \r\nb".
QString LinkList(const QStringList& lines)
{
    QString text = lines.join(QStringLiteral("\r\n"));
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

/// The start and header page, once the category and link stages have collected their link lists for
/// browsers without frames and the styles stage the menu styles.
void WriteFramePages(GenerationContext& run, FramePages pages, const SiteParts& parts)
{
    const NoFramesLinks& noFrames = parts.noFrames;
    // Whole pages have no frame set, so neither the header nor the start page is written.
    if (run.wholePages)
        return;
    QString& header = pages.headerPage;
    // The header's no-frames links are filled in only when a menu exists. Otherwise the header is
    // written as the frame stage left it.
    if (run.menuPresent) {
        ReplaceText(header, QStringLiteral("{NOFRAMES_LINKS_SONSTIGE_HEADER}"),
                    LinkList(noFrames.othersHeader), false, false);
        CompactLines(header);
    }
    run.out.write(QStringLiteral("index_header.html"), header);
    QString& start = pages.startPage;
    ReplaceText(start, QStringLiteral("{MENU_STYLES}"), parts.menuStyles, false, false);
    ReplaceText(start, QStringLiteral("{NOFRAMES_LINKS_KATEGORIEN}"), LinkList(noFrames.categories), false,
                false);
    ReplaceText(start, QStringLiteral("{NOFRAMES_LINKS_SONSTIGE}"), LinkList(noFrames.others), false, false);
    CompactLines(start);
    // The start page is written under the configured start page name.
    run.out.write(run.session.values().startPageName(), start);
}

} // namespace

GenerationResult GenerateShop(ShopSession& session, Progress& progress, const GenerationOptions& options)
{
    GenerationResult result;
    // Without an open shop the result carries only an error; no context is built.
    if (!session.hasShop()) {
        result.error = QStringLiteral("Es ist kein Shop geöffnet!");
        return result;
    }
    // The writer starts without a folder. It is pointed at the staging folder only after
    // CheckShop, so a refused run writes nothing into the export.
    ExportWriter writer(QString{});
    GenerationContext run(session, writer, progress);
    run.previewOnly = options.previewOnly;
    run.categoryPreview = options.categoryPreview;
    run.pages.setThreads(options.threads);
    if (options.date.isValid())
        run.today = options.date;
    std::optional<WholePageFrame> wholePageFrame;
    try {
        CheckShop(run);
        // The external sitemap is written anew by every publication, or not at all; a preview leaves it.
        if (!run.previewOnly)
            QDir(session.shop().exportExtFolder()).removeRecursively();
        // Everything is written into the staging folder. Its commit() is reached only when every
        // stage has finished without an exception.
        ExportStaging staging(session.shop(), run.previewOnly);
        // Pages still being written in the background end before the staging folder, the writer or the frame
        // they use go, also when the run fails.
        const PostedWorkWait pagesWritten(run.pages);
        writer.reset(staging.folder());
        // Pictures that the expansion meets are placed through the writer, which now writes into
        // the staging folder.
        run.expansion.placePicture = [&writer](const QString& path, const QString& fileName) {
            return writer.placePicture(path, fileName);
        };

        // The catalog is loaded once and shared by the whole-page navigation plan and the category
        // stage. The entries it refused go to the run's log.
        const ShopCatalog catalog = ShopCatalog::Load(session.database());
        run.log << catalog.refusals();
        // Whole pages are made as they are written: what they show around their content is known first.
        if (run.wholePages) {
            // The frame must exist before any page is written, since the writer's finisher calls
            // it for every page file from here on.
            wholePageFrame.emplace(run,
                                   NavigationPlan{CategoryNavigation(run, catalog), OtherPageLinks(run)});
            run.wholePageFrame = &*wholePageFrame;
            writer.setPageFinisher([&wholePageFrame](const QString& file, QString& text) {
                return wholePageFrame->finish(file, text);
            });
        }

        // The frame pages are made first but written last by WriteFramePages, once the category
        // and link stages have collected their no-frames lists and menu styles.
        FramePages framePages = GenerateFrameAndScripts(run);
        // The order script is written only when it is in use and a form posts to it: the cart or
        // the contact form.
        if (run.orderScript && (run.cart || run.contactVisible)) {
            Step(run, QStringLiteral("Bestellscript wird geschrieben"));
            WriteOrderScript(run);
        }
        CopyPicturePool(run);
        const SiteParts parts = GenerateCategories(run, framePages, catalog);
        WriteTreePage(run, parts);
        if (!run.wholePages)
            WriteOuterFrames(run);
        WriteStyles(run, framePages, parts);
        WriteSearchData(run, parts.search);
        WriteProductFeeds(run, parts.feedProducts);
        WriteFramePages(run, std::move(framePages), parts);
        Step(run, QStringLiteral("Sitemap wird geschrieben"));
        WriteSitemaps(run, parts.sitemap);
        if (run.cancelled())
            throw Cancelled();

        // Past the cancel check above, a cancel no longer ends the run, so setStep is called
        // directly rather than through Step.
        progress.setStep(QStringLiteral("Export wird abgeschlossen"));
        // Waits for the pages still being written in the background, so the commit comes after
        // their files are written.
        run.pages.waitForPosted();
        staging.commit();
        result.files = writer.written();
        result.messages = run.log;
        result.success = true;
    } catch (const Cancelled&) {
        result.cancelled = true;
    } catch (const SettingsRefusal& refusal) {
        result.error = refusal.message();
        result.mend = refusal.window();
        result.messages = run.log;
    } catch (const VelmoraError& error) {
        result.error = error.message();
        result.messages = run.log;
    }
    return result;
}

// Gives the home node's id, then the chosen category and its ancestors, stopping before the node
// without a parent. For example, C under B under root R gives {home, C, B}. The list is empty for
// an empty or unknown id, a tree without a home node, or a node outside the category branch.
QStringList CategoryPreviewIds(const CategoryTree& tree, const QString& categoryId)
{
    const CategoryNode* node = categoryId.isEmpty() ? nullptr : tree.findById(categoryId);
    if (!node || !tree.homeNode() || !tree.isInCategoryBranch(node))
        return {};
    QStringList ids{tree.homeNode()->id()};
    for (; node && node->parent; node = node->parent)
        ids << node->id();
    return ids;
}

QString OutputFolder(const ShopLocation& shop, const GenerationOptions& options)
{
    return options.previewOnly ? shop.previewFolder() : shop.exportFolder();
}

// Picks the page a preview opens. That is the chosen category's page when it exists, then the
// entry page when it exists, else the start page.
QString PreviewPage(const ShopSession& session, const GenerationOptions& options)
{
    const QString exportFolder = OutputFolder(session.shop(), options);
    if (options.categoryPreview.size() > 1) {
        // Index 0 holds the home id (see CategoryPreviewIds), so at(1) is the chosen category. For
        // example, {h, 42, 7} gives "s42.html".
        const QString page = QStringLiteral("s%1.html").arg(options.categoryPreview.at(1));
        if (QFileInfo::exists(exportFolder + QLatin1Char('/') + page))
            return page;
    }
    const QString entry = session.values().entryPageName().trimmed();
    if (!entry.isEmpty() && QFileInfo::exists(exportFolder + QLatin1Char('/') + entry))
        return entry;
    return session.values().startPageName();
}

} // namespace velmora
