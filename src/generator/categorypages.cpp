#include "generator/categorypages.h"

#include "core/files.h"
#include "core/htmlcleaner.h"
#include "core/htmlescape.h"
#include "core/messages.h"
#include "core/money.h"
#include "core/textfields.h"
#include "db/categorytree.h"
#include "design/designexpansion.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/catalog.h"
#include "generator/generationcontext.h"
#include "generator/metatags.h"
#include "generator/placeholderfill.h"
#include "generator/productfeeds.h"
#include "generator/searchdata.h"
#include "generator/siteparts.h"
#include "generator/structureddata.h"
#include "generator/templatemarkup.h"
#include "generator/wholepages.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace velmora {

namespace {

void Delete(QString& text, const QString& marker)
{
    First(text, marker, QString());
}

void DeleteAll(QString& text, const QString& marker)
{
    All(text, marker, QString());
}

/// Keeps a block by deleting its markers, or removes it with its content.
void KeepBlock(QString& text, bool keep, const QString& start, const QString& end)
{
    if (keep)
        Delete(text, start);
    else
        RemoveBlock(text, start, end);
    Delete(text, end);
}

QString Template(const GenerationContext& run, const QString& name)
{
    return run.templateText(QString(), name);
}

/// A shop text that is never HTML (names, numbers, options) as page text.
QString PlainHtml(const QString& text)
{
    return EscapeHtmlText(text);
}

/// A width for CSS: a bare number is in pixels.
QString CssLength(const QString& value)
{
    bool number = false;
    value.trimmed().toInt(&number);
    return number ? value.trimmed() + QStringLiteral("px") : value.trimmed();
}

QString Div(const char* cls, const QString& suffix, const QString& html)
{
    return html.trimmed().isEmpty()
               ? QString()
               : QStringLiteral("<div class=\"%1%2\">%3</div>").arg(QLatin1String(cls), suffix, html);
}

QString FooterRows(const GenerationContext& run)
{
    QString rows;
    const QString sideBottom = run.value("SideBottom");
    if (!sideBottom.isEmpty())
        rows += QStringLiteral("<tr><td class=\"sidebottom\">%1</td></tr>").arg(ShopTextHtml(sideBottom));
    return rows;
}

QString CopyrightRow(const GenerationContext& run)
{
    const QString copyright = run.value("CopyrightBottom").trimmed();
    if (copyright.isEmpty())
        return {};
    // the sign goes in front unless the trader wrote it already
    const bool hasSign = copyright.startsWith(QChar(0x00A9)) ||
                         copyright.startsWith(QLatin1String("&copy;"), Qt::CaseInsensitive) ||
                         copyright.startsWith(QLatin1String("(c)"), Qt::CaseInsensitive);
    return QStringLiteral("<tr><td class=\"copyright\">%1%2</td></tr>")
        .arg(hasSign ? QString() : QStringLiteral("&copy;&nbsp;"), ShopTextHtml(copyright));
}

void FillFooterNotes(const GenerationContext& run, QString& page, bool hide)
{
    const QString notes =
        CutBlock(page, QStringLiteral("{HINWEISE_START}"), QStringLiteral("{HINWEISE_ENDE}"));
    if (!hide) {
        ReplaceText(page, QStringLiteral("{HINWEISE_ENDE}"), notes + QStringLiteral("{HINWEISE_ENDE}"), false,
                    false);
        First(page, QStringLiteral("{TEXT_COPYRIGHT}"), CopyrightRow(run));
        First(page, QStringLiteral("{TEXT_SIDEBOTTOM}"), FooterRows(run));
    }
    Delete(page, QStringLiteral("{HINWEISE_ENDE}"));
}

bool HasHeaderContent(const CategoryNode* node)
{
    return !node->column(NodeColumn::Subtitle).isEmpty() ||
           !node->column(NodeColumn::Description).isEmpty() || !node->column(NodeColumn::Picture).isEmpty() ||
           !node->column(NodeColumn::Heading).isEmpty();
}

} // namespace

bool WritesCategoryPage(const CategoryNode* node, bool home, const ShopCatalog& catalog)
{
    return home || HasHeaderContent(node) || catalog.hasProducts(node->id());
}

namespace {

int SortCode(const CategoryNode* node, int column)
{
    bool ok = false;
    const int code = node->column(column).trimmed().toInt(&ok);
    return ok ? code : 0;
}

const QString Reloader =
    QStringLiteral("{RELOADER_START}\r\n<script src=\"{SCRIPT_SHOP}\" defer></script>\r\n"
                   "<script src=\"{SCRIPT_RELOADER}\"></script>\r\n{RELOADER_ENDE}\r\n");

/// The page template of a category: its description when that is a whole document, else the shared one.
QString CategoryTemplate(const GenerationContext& run, const CategoryNode* node, QString& description)
{
    description = node->column(NodeColumn::Description);
    if (!IsHtmlDocument(description))
        return Template(run, QStringLiteral("shopkategorie.html"));
    QString page = description;
    description.clear();
    if (!page.contains(QLatin1String("{METATAGS}"))) {
        const qsizetype head = page.indexOf(QLatin1String("<head>"), 0, Qt::CaseInsensitive);
        if (head >= 0 && !page.contains(QLatin1String("<meta"), Qt::CaseInsensitive))
            page.insert(head + 6, QStringLiteral("\r\n{METATAGS}\r\n"));
    }
    const qsizetype headEnd = page.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (headEnd >= 0)
        page.insert(headEnd, Reloader);
    return page;
}

struct PriceRowContext
{
    const CategoryPagesState& state;
    const CatalogProduct& product;
    QString freeSuffix;
    bool detail = false;
    QString returnPage;
    QString priceNote;
    QString pictureUrl;
    /// The order numbers of the rows, for the search data.
    QStringList orderNumbers;
};

QString HiddenField(const QString& name, const QString& value)
{
    return QLatin1String("<input type=\"hidden\" name=\"") % name % QLatin1String("\" value=\"") %
           EscapeHtmlAttribute(value) % QLatin1String("\">\n");
}

} // namespace

QString PriceNote(const GenerationContext& run, const ShopCatalog& catalog, const QString& shippingPage)
{
    if (catalog.chargesNoVat()) {
        const QString text = run.value("TextKleinunternehmer");
        return EscapeHtmlText(
            text.isEmpty() ? QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.") : text);
    }
    QString text = run.value("TextPreisHinweis");
    if (text.isEmpty())
        text = QStringLiteral("inkl. MwSt., zzgl. Versandkosten");
    if (shippingPage.isEmpty())
        return EscapeHtmlText(text);
    return QStringLiteral("<a href=\"%1\" target=\"_self\">%2</a>")
        .arg(EscapeHtmlAttribute(shippingPage), EscapeHtmlText(text));
}

namespace {

QString OptionsOf(const CatalogPrice& row, const QString& freeSuffix, QString& hidden)
{
    QString text = QStringLiteral("&nbsp;");
    int v = 0;
    for (const PropertyRow& property : row.properties) {
        ++v;
        if (v > 1)
            text += QStringLiteral("&nbsp;");
        text += QStringLiteral("<label>") + PlainHtml(property.Bezeichnung) + QStringLiteral("&nbsp;");
        hidden += HiddenField(QStringLiteral("eigenschaftname%1").arg(v), property.Bezeichnung);
        if (property.Optionen.trimmed().isEmpty()) {
            text += QStringLiteral("</label>");
            continue;
        }
        text += QStringLiteral("<select class=\"input%1\" name=\"eigenschaft%2\">").arg(freeSuffix).arg(v);
        int line = 0;
        for (const QString& option : SplitLines(property.Optionen)) {
            const qsizetype bar = option.indexOf(QLatin1Char('|'));
            const QString shown = bar >= 0 ? option.left(bar) : option;
            if (bar >= 0)
                hidden += HiddenField(QStringLiteral("eigenschaften%1_%2").arg(v - 1).arg(line),
                                      QLatin1Char('|') + StripTags(option.mid(bar + 1)));
            text += QStringLiteral("<option value=\"%1\">%2</option>")
                        .arg(EscapeHtmlAttribute(option), PlainHtml(shown));
            ++line;
        }
        text += QStringLiteral("</select></label>");
    }
    return text;
}

/// True, after telling the trader and cancelling the run, when the product's prices would put cart forms
/// into an info window, where the cart cannot work.
bool RefuseCartInInfoWindow(GenerationContext& run, const CategoryEntry& entry, const CatalogProduct& product)
{
    const bool infoWindow = entry.node->column(NodeColumn::InfoWindow) == QLatin1String("Y");
    if (!infoWindow || !run.cartVisible || product.prices.empty())
        return false;
    ShowMessageOk(QStringLiteral("Kategorie: %1\r\rWarenkorb Operationen sind im Infofenster nicht möglich!"
                                 "\r\rSchalten Sie \"Als Infofenster öffnen\" für diese Kategorie aus oder\r"
                                 "entfernen Sie die Preise für die Produkte.\r\rOperation wird abgebrochen.")
                      .arg(PlainNodeText(entry.node->text)),
                  MessageKind::Warning);
    run.progress.requestCancel();
    return true;
}

/// Fills one copy of the price-row template per price row of the product.
void FillPriceRows(const GenerationContext& run, PriceRowContext& ctx, const QString& priceTemplate,
                   QString& rows)
{
    const CatalogProduct& product = ctx.product;
    const CategoryPagesState& state = ctx.state;
    const bool netShown = state.netShown;
    const QString& currency = state.currency;
    const QString& note = ctx.priceNote;
    const QString vat = CentsNumber(product.vatBasisPoints);
    const QString productId = QString::number(product.id);
    // The delivery time is plain text the trader typed: escaped for the page, posted with the cart.
    const QString deliveryTime =
        product.lieferzeit.trimmed().isEmpty() ? state.deliveryTime : product.lieferzeit.trimmed();
    const QString deliveryTimeMarkup = deliveryTime.isEmpty()
                                           ? QString()
                                           : QLatin1String("<div class=\"lieferzeit\">Lieferzeit: ") %
                                                 EscapeHtmlText(deliveryTime) % QLatin1String("</div>");
    // What every price row of the product shares
    QString articleField;
    QString nameAndPicture;
    if (run.cartVisible) {
        articleField = HiddenField(QStringLiteral("artikelnr"), StripTags(product.ArtikelNr));
        nameAndPicture = HiddenField(QStringLiteral("bezeichnung"), product.Produktbezeichnung.trimmed()) +
                         HiddenField(QStringLiteral("bild"), ctx.pictureUrl);
    }
    for (const CatalogPrice& price : product.prices) {
        PlaceholderFill fill;
        QStringList hint;
        if (run.artikelNrHint)
            hint << state.textArtikelNr + QLatin1String(": ") + StripTags(product.ArtikelNr);
        if (run.bestellNrHint)
            hint << state.textBestellNr + QLatin1String(": ") + StripTags(price.BestellNr);
        if (!hint.isEmpty()) {
            fill.firstThenAll(u"{WAEHRUNG}",
                              QStringLiteral("<span title=\"%1\">")
                                      .arg(EscapeHtmlAttribute(hint.join(QStringLiteral(" - ")))) +
                                  currency,
                              currency);
            fill.first(u"{PREIS}", CentsText(price.BetragCents) + QStringLiteral("</span>"));
        } else {
            fill.all(u"{WAEHRUNG}", currency);
            fill.first(u"{PREIS}", CentsText(price.BetragCents));
        }
        if (netShown) {
            fill.first(u"{OHNE_MWST_START}", QString());
            fill.first(u"{TEXT_OHNE_MWST}", state.textOhneMwst);
            fill.first(u"{PREIS_OHNE_MWST}", CentsText(NetCents(price.BetragCents, product.vatBasisPoints)));
        }
        fill.first(u"{OHNE_MWST_ENDE}", QString());
        fill.first(u"{PREISHINWEIS}", note);
        fill.first(u"{LIEFERZEIT}", deliveryTimeMarkup);
        const QString basePrice = BasePriceText(
            price.BetragCents, PriceRowQuantity(price.grundpreis_menge_milli, product.grundpreis_menge_milli),
            product.grundpreis_einheit, product.lose_ware, currency);
        fill.first(u"{GRUNDPREIS}",
                   basePrice.isEmpty() ? QString()
                                       : QStringLiteral("<div class=\"grundpreis\">%1</div>").arg(basePrice));
        ctx.orderNumbers << price.BestellNr;

        QString hidden;
        if (run.cartVisible) {
            hidden += articleField;
            hidden += HiddenField(QStringLiteral("bestellnr"), StripTags(price.BestellNr));
            hidden += nameAndPicture;
            hidden += HiddenField(QStringLiteral("preis"), CentsNumber(price.BetragCents));
            hidden += HiddenField(QStringLiteral("preis2"), CentsNumber(price.Betrag2Cents));
            hidden += HiddenField(QStringLiteral("preis3"), CentsNumber(price.Betrag3Cents));
            hidden += HiddenField(QStringLiteral("anzahl2"), QString::number(price.Anzahl2));
            hidden += HiddenField(QStringLiteral("anzahl3"), QString::number(price.Anzahl3));
            hidden += HiddenField(QStringLiteral("umsatzsteuersatz"), vat);
            if (!deliveryTime.isEmpty())
                hidden += HiddenField(QStringLiteral("lieferzeit"), deliveryTime);
            hidden += HiddenField(QStringLiteral("side"), ctx.returnPage);
        }
        const QString options = OptionsOf(price, ctx.freeSuffix, hidden);
        fill.first(u"{HIDDEN_FIELDS}", hidden);
        fill.first(u"{OPTIONEN}", options);
        fill.all(u"{INDEX}", productId);
        fill.all(u"{PINDEX}", QString::number(price.id));
        fill.appendTo(rows, priceTemplate);
    }
}

/// The price-row template as every row of this run uses it: the cart part goes where the cart is hidden
/// (on detail pages; product rows lose it with the row), and so does the net price where it is not shown.
QString PreparePriceTemplate(const GenerationContext& run, QString priceTemplate, bool detail)
{
    if (detail)
        KeepBlock(priceTemplate, run.cartVisible, QStringLiteral("{TO_WARENKORB_START}"),
                  QStringLiteral("{TO_WARENKORB_ENDE}"));
    if (!run.shopFlag("Ohne_MWSt_Sichtbar"))
        RemoveBlock(priceTemplate, QStringLiteral("{OHNE_MWST_START}"), QStringLiteral("{OHNE_MWST_ENDE}"));
    return priceTemplate;
}

QString ProductOwner(const QString& name)
{
    return QStringLiteral("Produkt „%1“").arg(name.trimmed());
}

const PagePicture& PictureOf(GenerationContext& run, CategoryPagesState& state, const QString& value,
                             const QString& owner)
{
    const auto known = state.pictures.constFind(value);
    if (known != state.pictures.cend())
        return *known;
    PagePicture picture;
    const QString path = run.picturePath(value, owner);
    const ImageInfo info = path.isEmpty() ? ImageInfo{} : ReadImageSize(run.session, path);
    if (!info.path.isEmpty())
        picture = {ImageUrl(run.session, info.path, run.expansion.placePicture), info.width, info.height};
    return *state.pictures.insert(value, picture);
}

/// A picture that PictureOf looked up before: the pages' threads only read the lookups.
const PagePicture& KnownPicture(const CategoryPagesState& state, const QString& value)
{
    static const PagePicture none;
    const auto known = state.pictures.constFind(value);
    Q_ASSERT(known != state.pictures.cend());
    return known != state.pictures.cend() ? *known : none;
}

QString PictureMarkup(const GenerationContext& run, const PagePicture& info, const QString& link,
                      QString& align, const QString& defaultAlign)
{
    if (info.url.isEmpty()) {
        align = QStringLiteral("right");
        return QStringLiteral("&nbsp;");
    }
    align = defaultAlign.isEmpty() ? QStringLiteral("right") : EscapeHtmlAttribute(defaultAlign);
    const QString src = EscapeHtmlAttribute(info.url);
    const QString img = QStringLiteral("<img src=\"%1\" alt=\"\" width=\"%2\" height=\"%3\">")
                            .arg(src)
                            .arg(info.width)
                            .arg(info.height);
    if (link.isEmpty())
        return img;
    return QStringLiteral("<a href=\"%1\" title=\"%2\">%3</a>")
        .arg(EscapeHtmlAttribute(link), EscapeHtmlFragmentForAttribute(run.value("MoreInfo")), img);
}

/// Where the detail template of a product in this category is kept (CategoryPagesState::detailTemplates).
int DetailTemplateKind(const CategoryNode* node, const CatalogProduct& product)
{
    return (product.RahmenDetail ? 0 : 1) |
           (node->column(NodeColumn::HideFooter) == QLatin1String("Y") ? 2 : 0) |
           (node->column(NodeColumn::InfoWindow) == QLatin1String("Y") ? 4 : 0) |
           (HasHeaderContent(node) ? 8 : 0);
}

/// The detail template of the product's kind, prepared on first use: every detail page of that kind starts
/// from it, as it holds nothing of a product yet.
const DetailTemplate& PreparedDetailTemplate(const GenerationContext& run, CategoryPagesState& state,
                                             const CategoryNode* node, const CatalogProduct& product)
{
    const int kind = DetailTemplateKind(node, product);
    DetailTemplate& t = state.detailTemplates[kind];
    if (t.ready)
        return t;
    QString page = Template(run, QStringLiteral("shopprodukt.html"));
    FillFooterNotes(run, page, (kind & 2) != 0);
    const QString detail = Template(
        run, QStringLiteral("produktdetail%1.inc").arg((kind & 1) ? QStringLiteral("_free") : QString()));
    First(page, QStringLiteral("{INC_PRODUKTDETAIL}"), detail);
    KeepBlock(page, (kind & 4) == 0, QStringLiteral("{RELOADER_START}"), QStringLiteral("{RELOADER_ENDE}"));
    KeepBlock(page, (kind & 8) != 0, QStringLiteral("{HEADER_START}"), QStringLiteral("{HEADER_ENDE}"));
    t.priceTemplate = PreparePriceTemplate(
        run, CutBlock(page, QStringLiteral("{REPEAT_START_OPT}"), QStringLiteral("{REPEAT_ENDE_OPT}")), true);
    t.page = std::move(page);
    // Beside a left picture, an older table layout starts a row of its own for the features; a layout of
    // divs lets them flow and must not get stray table tags.
    static const QRegularExpression tableCell(QStringLiteral("<td[\\s>]"),
                                              QRegularExpression::CaseInsensitiveOption);
    t.tableLayout = detail.contains(tableCell);
    t.ready = true;
    return t;
}

/// The automatic words a category gives each of its detail pages before the product's own.
struct CategoryWords
{
    QString descriptions;
    QString keywords;
};

CategoryWords DetailPageWords(const GenerationContext& run, const CategoryNode* node)
{
    CategoryWords words;
    const QString categoryName = PlainNodeText(node->text);
    AddWords(255, words.descriptions, categoryName, QStringLiteral(" "), run.metaFilter);
    AddWords(1024, words.keywords, categoryName, QStringLiteral(","), run.metaFilter);
    return words;
}

/// The detail page of a product, from the lookups its category's pass made; safe on any thread with an
/// expansion of its own.
QString DetailPageText(const GenerationContext& run, const CategoryPagesState& state, ExpansionRun& expansion,
                       const CategoryEntry& entry, const CategoryWords& categoryWords,
                       const CatalogProduct& product, const QString& fileName, const QString& listPage)
{
    const CategoryNode* node = entry.node;
    const QString free = product.RahmenDetail ? QString() : QStringLiteral("_free");
    const DetailTemplate& prepared = state.detailTemplates[DetailTemplateKind(node, product)];
    Q_ASSERT(prepared.ready);
    QString page = prepared.page;
    const bool infoWindow = node->column(NodeColumn::InfoWindow) == QLatin1String("Y");

    QString descriptions = categoryWords.descriptions;
    QString keywords = categoryWords.keywords;
    const MetaFilter& filter = run.metaFilter;
    const QString categoryName = PlainNodeText(node->text);
    AddWords(255, descriptions, product.Produktbezeichnung, QStringLiteral(" "), filter);
    for (const QString& text : {product.Produktbezeichnung, product.Untertitel, product.Detailbeschreibung,
                                product.Besonderheiten, product.Anhang, product.Hersteller})
        AddWords(1024, keywords, text, QStringLiteral(","), filter);

    const QString& priceTemplate = prepared.priceTemplate;
    QString features;
    if (!product.Besonderheiten.isEmpty()) {
        features = (product.Ausrichtung_Detail == QLatin1String("left") && prepared.tableLayout
                        ? QStringLiteral("</td></tr><tr><td>")
                        : QString()) +
                   Div("besonderheiten", free, FeatureList(product.Besonderheiten));
    }
    FirstEach(page, {{QStringLiteral("{BEZEICHNUNG}"), PlainHtml(product.Produktbezeichnung)},
                     {QStringLiteral("{DETAILBESCHREIBUNG}"),
                      Div("detailbeschreibung", free, ShopTextHtml(product.Detailbeschreibung))},
                     {QStringLiteral("{PRODUKTLINKS}"), QString()},
                     {QStringLiteral("{UNTERTITEL}"), Div("untertitel", free, PlainHtml(product.Untertitel))},
                     {QStringLiteral("{BESONDERHEITEN}"), features},
                     {QStringLiteral("{ANHANG}"), Div("anhang", free, ShopTextHtml(product.Anhang))},
                     {QStringLiteral("{HERSTELLER}"), Div("hersteller", free, PlainHtml(product.Hersteller))},
                     {QStringLiteral("{TITLE}"), EscapeHtmlText(categoryName + QStringLiteral(" - ") +
                                                                product.Produktbezeichnung.trimmed())}});
    First(page, QStringLiteral("{METATAGS}"), entry.metaTags);
    FillAutomaticMetaTags(page, descriptions, keywords, run.today);
    All(page, QStringLiteral("{INDEX}"), QString::number(product.id));
    QString align;
    QString picture = PictureMarkup(run, KnownPicture(state, product.Abbildung_Detail), QString(), align,
                                    product.Ausrichtung_Detail);
    FirstEach(page, {{QStringLiteral("{KATEGORIE}"),
                      Div("kategorie", QString(), PlainHtml(node->column(NodeColumn::Heading)))},
                     {QStringLiteral("{ABBILDUNG}"), std::move(picture)}});
    All(page, QStringLiteral("{ALIGN_ABBILDUNG}"), align);

    PriceRowContext ctx{
        state, product, free, true, fileName, state.priceNote, KnownPicture(state, product.Abbildung).url,
        {}};
    QString rows;
    FillPriceRows(run, ctx, priceTemplate, rows);
    First(page, QStringLiteral("{REPEAT_ENDE_OPT}"), rows);
    All(page, QStringLiteral("{INDEX}"), QString::number(product.id));
    DeleteAll(page, QStringLiteral("{PINDEX}"));
    // A whole page may be the first a visitor opens, so its way back is the list, not the history.
    const QString back = run.wholePages
                             ? EscapeHtmlAttribute(listPage + QStringLiteral("#i%1").arg(product.id))
                             : QStringLiteral("javascript:history.go(-1)");
    All(page, QStringLiteral("{ZURUECK}"),
        QStringLiteral("<a href=\"%1\" class=\"more%2\" target=\"_self\">%3</a>")
            .arg(back, free, run.value("Zurueck")));
    if (infoWindow)
        All(page, QStringLiteral("{WIDTH_TABLE_MAIN}"), CssLength(run.value("WidthTableWindow")));
    else
        All(page, QStringLiteral("{WIDTH_TABLE_MAIN}"), CssLength(run.value("WidthTableMain")));
    DeleteAll(page, QLatin1String(AutomaticDescriptions));
    DeleteAll(page, QLatin1String(AutomaticKeywords));
    ExpandPagePlaceholders(run.session, expansion, page);
    // after the expansion, so that no shop text in the data is read as a placeholder
    const QString& detailPicture = KnownPicture(state, product.Abbildung_Detail).url;
    AddToHead(page, ProductHeadMarkup(product, {expansion.facts.shopUrl, fileName,
                                                detailPicture.isEmpty() ? ctx.pictureUrl : detailPicture,
                                                run.waehrung}));
    return page;
}

} // namespace

bool HoldsMarkup(const QString& text)
{
    // A real tag or entity, not merely an angle bracket: "<1 kg>" or "Zeile <2>" are plain text.
    static const QRegularExpression markup(QStringLiteral(
        "</?[A-Za-z][A-Za-z0-9]*(\\s[^<>]*)?/?>|&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    return LooksLikeHtml(text, true) || markup.match(text).hasMatch();
}

QString ShopTextHtml(const QString& text)
{
    if (HoldsMarkup(text))
        return CleanShopHtml(text);
    return PlainTextHtml(text);
}

QString ShopFieldHtml(const QString& text)
{
    // Old shops may hold entities or a tag here; their visible text stays, the markup does not.
    return PlainTextHtml(HoldsMarkup(text) ? HtmlToText(text) : text);
}

QString PlainTextHtml(const QString& text)
{
    QString html = EscapeHtmlText(text);
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QString FeatureList(const QString& text)
{
    QStringList items;
    bool afterItem = false;
    for (const QString& line : SplitLines(text)) {
        if (!line.trimmed().isEmpty()) {
            items << QStringLiteral("<li>%1</li>").arg(ShopTextHtml(line.trimmed()));
            afterItem = true;
        } else if (afterItem) {
            items.last().replace(items.last().size() - 5, 5, QStringLiteral("<br><br></li>"));
            afterItem = false;
        } else {
            items << QStringLiteral("<br>");
        }
    }
    return QStringLiteral("<ul>") + items.join(QString()) + QStringLiteral("</ul>");
}

QString CategoryPageName(const CategoryNode* node, bool home)
{
    return home ? QStringLiteral("index_home.html") : QStringLiteral("s%1.html").arg(node->id()).toLower();
}

QString CategoryPageName(const QString& firstPage, int number)
{
    if (number <= 1)
        return firstPage;
    const qsizetype dot = firstPage.lastIndexOf(u'.');
    return firstPage.left(dot) + QStringLiteral("_%1").arg(number) + firstPage.mid(dot);
}

int ProductsPerPage(const QString& value, int fallback)
{
    bool number = false;
    const int count = value.trimmed().toInt(&number);
    return number && count >= 0 ? count : fallback;
}

int CategoryPageCount(int products, int perPage)
{
    return perPage <= 0 || products <= perPage ? 1 : (products + perPage - 1) / perPage;
}

QString PageLinks(const QString& firstPage, int current, int count)
{
    if (count <= 1)
        return {};
    const auto link = [&](int number, const QString& text, const char* rel) {
        return QStringLiteral("<a href=\"%1\"%2>%3</a>")
            .arg(EscapeHtmlAttribute(CategoryPageName(firstPage, number)),
                 rel ? QStringLiteral(" rel=\"%1\"").arg(QLatin1String(rel)) : QString(), text);
    };
    QStringList parts{QStringLiteral("<span class=\"seitenwort\">Seite</span>")};
    if (current > 1)
        parts << link(current - 1, QStringLiteral("Zurück"), "prev");
    // The first, the last and two around the current page; a gap stands for the pages between.
    int shown = 0;
    for (int number = 1; number <= count; ++number) {
        if (number != 1 && number != count && std::abs(number - current) > 2)
            continue;
        if (shown && number > shown + 1)
            parts << QStringLiteral("<span class=\"seitenluecke\">…</span>");
        parts
            << (number == current
                    ? QStringLiteral("<span class=\"seitenzahl\" aria-current=\"page\">%1</span>").arg(number)
                    : link(number, QString::number(number), nullptr));
        shown = number;
    }
    if (current < count)
        parts << link(current + 1, QStringLiteral("Weiter"), "next");
    return QStringLiteral("<nav class=\"seitenlinks\" aria-label=\"Seiten der Kategorie\">\n") +
           parts.join(u'\n') + QStringLiteral("\n</nav>\n");
}

QString ChooseMetaTags(const CategoryTree& tree, const CategoryNode* node)
{
    const CategoryNode* home = tree.homeNode();
    const auto source = [](const CategoryNode* n) { return n->column(NodeColumn::MetaSource).trimmed(); };
    const QString homeTags =
        home && source(home) == QLatin1String("2") ? home->column(NodeColumn::MetaTags) : QString();
    if (node == home)
        return homeTags;
    const QString own = source(node);
    if (own == QLatin1String("0"))
        return homeTags;
    if (own == QLatin1String("2"))
        return node->column(NodeColumn::MetaTags);
    if (own != QLatin1String("1"))
        return {};
    for (const CategoryNode* up = node->parent; up && up->parent; up = up->parent) {
        if (tree.kindOf(up) == NodeKind::Categories)
            break;
        const QString s = source(up);
        if (s == QLatin1String("0"))
            return homeTags;
        if (s == QLatin1String("2"))
            return up->column(NodeColumn::MetaTags);
        if (s == QLatin1String("3"))
            return {};
    }
    return homeTags;
}

namespace {

/// The product row template of the run, framed or free, prepared on first use: the rows of every page
/// start from it.
const RowTemplate& PreparedRowTemplate(GenerationContext& run, CategoryPagesState& state, bool framed)
{
    RowTemplate& t = state.rowTemplates[framed ? 0 : 1];
    if (t.ready)
        return t;
    t.freeSuffix = framed ? QString() : QStringLiteral("_free");
    t.skeleton = Template(run, framed ? QStringLiteral("produkt.inc") : QStringLiteral("produkt_free.inc"));
    KeepBlock(t.skeleton, run.cartVisible, QStringLiteral("{TO_WARENKORB_START}"),
              QStringLiteral("{TO_WARENKORB_ENDE}"));
    t.priceTemplate = PreparePriceTemplate(
        run, CutBlock(t.skeleton, QStringLiteral("{REPEAT_START_OPT}"), QStringLiteral("{REPEAT_ENDE_OPT}")),
        false);
    t.moreInfo = CutBlock(t.skeleton, QStringLiteral("{MEHRINFO_START}"), QStringLiteral("{MEHRINFO_ENDE}"));
    const QString keySuffix = framed ? QString() : QStringLiteral("_Free");
    const DesignValueStore& values = run.session.values();
    t.styleAttribute = StyleAttribute(values.get(QStringLiteral("StyleHGBezeichnung") + keySuffix));
    t.colourAttribute = BgColorAttribute(values.get(QStringLiteral("ColorBezeichnung") + keySuffix));
    t.backgroundAttribute = BackgroundAttribute(run.session, run.expansion,
                                                values.get(QStringLiteral("HGBezeichnung") + keySuffix));
    // The design's placeholders read the same in every row: expanded here once instead of in the rows of
    // every page. The name bar's three attributes stay for the rows to fill, under names of their own, as a
    // row without name and detail page goes without them.
    const std::pair<const char16_t*, QStringView> nameBar[] = {
        {framed ? u"{STYLE_HG_BEZEICHNUNG}" : u"{STYLE_HG_BEZEICHNUNG_FREE}", u"{ZEILE_STIL}"},
        {framed ? u"{HG_BEZEICHNUNG}" : u"{HG_BEZEICHNUNG_FREE}", u"{ZEILE_HINTERGRUND}"},
        {framed ? u"{COLOR_BEZEICHNUNG}" : u"{COLOR_BEZEICHNUNG_FREE}", u"{ZEILE_FARBE}"}};
    for (QString* part : {&t.skeleton, &t.priceTemplate, &t.moreInfo}) {
        for (const auto& [placeholder, own] : nameBar)
            All(*part, QString::fromUtf16(placeholder), own.toString());
        ExpandPagePlaceholders(run.session, run.expansion, *part);
        // compacted without its last line break; rows and parts follow each other on lines of their own
        if (!part->isEmpty() && !part->endsWith(u'\n'))
            *part += u'\n';
    }
    t.stylePlaceholder = nameBar[0].second;
    t.backgroundPlaceholder = nameBar[1].second;
    t.colourPlaceholder = nameBar[2].second;
    t.ready = true;
    return t;
}

/// How many products a batch of the run's threads takes: enough to keep them busy, few enough that the
/// progress moves and a cancel is seen soon.
constexpr int ProductBatch = 256;

/// A product row of a category page, and its detail page when this row is the first to link it.
struct ProductWork
{
    const CatalogProduct* product = nullptr;
    const RowTemplate* row = nullptr;
    int pageIndex = 0;
    QString holdingPage;
    QString detailName;
    bool writeDetail = false;
    // made by the threads
    QString rowText;
    ProductNote note;
};

/// One page of a category: the expanded page with its rows where `rowsMark` stands, its title where
/// `titleMark` stands and its canonical address in the head. Safe on any thread.
QString FilledCategoryPage(const QString& page, QString rows, const QString& title, const QString& canonical,
                           QChar rowsMark, QChar titleMark)
{
    QString text = page;
    const qsizetype rowsAt = text.indexOf(rowsMark);
    if (rowsAt >= 0) {
        // the mark has a line of its own, which rows end themselves and no rows leave out
        qsizetype length = 1;
        if (text.mid(rowsAt + 1, 1) == u"\n") {
            if (rows.isEmpty())
                ++length;
            else if (rows.endsWith(u'\n'))
                rows.chop(1);
        }
        text.replace(rowsAt, length, rows);
    }
    // one character searched as such: a page of many rows is walked faster than for a text
    text.replace(titleMark, title);
    AddToHead(text, canonical);
    return text;
}

/// Looks up in this thread what the product's detail page reads, so that the page can be made on any.
void PrepareDetailPage(GenerationContext& run, CategoryPagesState& state, const CategoryNode* node,
                       const CatalogProduct& product)
{
    PreparedDetailTemplate(run, state, node, product);
    PictureOf(run, state, product.Abbildung_Detail, ProductOwner(product.Produktbezeichnung));
}

/// The filled row of a product; safe on any thread once its pictures were looked up.
QString ProductRow(const GenerationContext& run, const CategoryPagesState& state, const RowTemplate& t,
                   const CatalogProduct& product, const QString& detailName, const QString& holdingPage,
                   QStringList& orderNumbers)
{
    const QString& free = t.freeSuffix;
    PlaceholderFill fill;
    fill.first(u"{PRODUKTLINKS}", QString());
    QString row = t.skeleton;
    if (!detailName.isEmpty()) {
        const QString moreInfo =
            PlaceholderFill()
                .first(u"{MEHRINFO}",
                       QStringLiteral("<a href=\"%1\" class=\"more%2\" target=\"_self\">%3</a>")
                           .arg(detailName, free, run.value("MoreInfo")))
                .apply(t.moreInfo);
        // the part goes back before its end marker, where the row's own placeholders reach it too
        const qsizetype end = row.indexOf(QLatin1String("{MEHRINFO_ENDE}"));
        if (end >= 0)
            row.insert(end, moreInfo);
    }
    fill.first(u"{MEHRINFO_ENDE}", QString());

    fill.first(u"{BEZEICHNUNG}", PlainHtml(product.Produktbezeichnung));
    if (product.Produktbezeichnung.trimmed().isEmpty() && detailName.isEmpty()) {
        fill.first(t.stylePlaceholder, QString());
        fill.first(t.backgroundPlaceholder, QString());
        fill.first(t.colourPlaceholder, QString());
    }
    fill.first(t.stylePlaceholder, t.styleAttribute);
    fill.first(t.backgroundPlaceholder, t.backgroundAttribute);
    fill.first(t.colourPlaceholder, t.colourAttribute);
    fill.first(u"{KURZBESCHREIBUNG}", Div("kurzbeschreibung", free, ShopTextHtml(product.Kurzbeschreibung)));
    fill.first(u"{UNTERTITEL}", Div("untertitel", free, PlainHtml(product.Untertitel)));
    const PagePicture& picture = KnownPicture(state, product.Abbildung);
    QString align;
    fill.first(u"{ABBILDUNG}", PictureMarkup(run, picture, detailName, align, product.Ausrichtung));
    fill.first(u"{ALIGN_ABBILDUNG}", align);

    PriceRowContext ctx{
        state,           product,     free, false, holdingPage + QStringLiteral("#i%1").arg(product.id),
        state.priceNote, picture.url, {}};
    QString priceRows;
    FillPriceRows(run, ctx, t.priceTemplate, priceRows);
    fill.first(u"{REPEAT_ENDE_OPT}", priceRows);
    fill.all(u"{INDEX}", QString::number(product.id));
    fill.all(u"{PINDEX}", QString());
    orderNumbers = std::move(ctx.orderNumbers);
    return fill.apply(row);
}

} // namespace

bool GenerateCategoryPage(GenerationContext& run, SiteParts& parts, const ShopCatalog& catalog,
                          CategoryPagesState& state, const CategoryEntry& entry)
{
    const CategoryNode* node = entry.node;
    const QString id = node->id();
    const bool infoWindow = node->column(NodeColumn::InfoWindow) == QLatin1String("Y");
    const QString categoryName = PlainNodeText(node->text);
    const QString fileName = CategoryPageName(node, entry.home);
    const std::vector<const CatalogProduct*> products = catalog.productsOf(
        id, SortCode(node, NodeColumn::SortArtikelNr), SortCode(node, NodeColumn::SortName));
    const bool header = HasHeaderContent(node);
    if (!WritesCategoryPage(node, entry.home, catalog))
        return false;

    QString description;
    QString page = CategoryTemplate(run, node, description);
    FillFooterNotes(run, page, node->column(NodeColumn::HideFooter) == QLatin1String("Y"));
    const QString rowBlock =
        CutBlock(page, QStringLiteral("{REPEAT_START}"), QStringLiteral("{REPEAT_ENDE}"));
    Q_UNUSED(rowBlock);
    CutBlock(page, QStringLiteral("{HEADER_START}"), QStringLiteral("{HEADER_ENDE}"));
    QString headerInc = Template(run, QStringLiteral("kategorie.inc"));
    const QString headerPicture =
        CutBlock(headerInc, QStringLiteral("{HEADERIMG_START}"), QStringLiteral("{HEADERIMG_ENDE}"));
    KeepBlock(page, !infoWindow, QStringLiteral("{RELOADER_START}"), QStringLiteral("{RELOADER_ENDE}"));

    if (header) {
        if (!node->column(NodeColumn::Picture).isEmpty())
            ReplaceText(headerInc, QStringLiteral("{HEADERIMG_ENDE}"),
                        headerPicture + QStringLiteral("{HEADERIMG_ENDE}"), false, false);
        ReplaceText(page, QStringLiteral("{HEADER_ENDE}"), headerInc + QStringLiteral("{HEADER_ENDE}"), false,
                    false);
    }
    Delete(page, QStringLiteral("{HEADER_ENDE}"));
    Delete(page, QStringLiteral("{HEADERIMG_ENDE}"));

    const MetaFilter& filter = run.metaFilter;
    QString descriptions;
    QString keywords;
    const bool autoDescriptions = entry.metaTags.contains(QLatin1String(AutomaticDescriptions));
    const bool autoKeywords = entry.metaTags.contains(QLatin1String(AutomaticKeywords));
    const QString heading = node->column(NodeColumn::Heading);
    const QString subtitle = node->column(NodeColumn::Subtitle);
    if (autoDescriptions)
        for (const QString& text : {categoryName, heading, subtitle, description})
            AddWords(255, descriptions, text, QStringLiteral(" "), filter);
    if (autoKeywords) {
        AddWords(1024, keywords, categoryName, QStringLiteral(","), filter);
        if (products.empty())
            for (const QString& text : {heading, subtitle, description})
                AddWords(1024, keywords, text, QStringLiteral(","), filter);
    }

    // A long category is written in pages; each product row knows the page that holds it, as its cart form,
    // its detail page's way back, the search data and the sitemap point there.
    std::vector<const CatalogProduct*> shown;
    std::copy_if(products.begin(), products.end(), std::back_inserter(shown),
                 [](const CatalogProduct* p) { return p->Sichtbar; });
    const int visible = static_cast<int>(shown.size());
    const int perPage = ProductsPerPage(run.value("ProdukteProSeite"), DefaultProductsPerPage);
    const int pageCount = CategoryPageCount(visible, perPage);
    std::vector<QString> pageRows(static_cast<std::size_t>(pageCount));
    // The rows and detail pages are made on the run's threads, a batch at a time. What depends on the order
    // (the words of the meta tags, the lookups of pictures and templates, the search and sitemap entries) is
    // done here before and after each batch, so that the pages come out the same on any number of threads.
    std::vector<ProductWork> batch;
    const CategoryWords categoryWords = DetailPageWords(run, node);
    for (int first = 0; first < visible; first += ProductBatch) {
        const int end = std::min(first + ProductBatch, visible);
        batch.clear();
        bool sharesName = false;
        for (int i = first; i < end; ++i) {
            if (run.cancelled())
                return false;
            const CatalogProduct* product = shown[static_cast<std::size_t>(i)];
            if ((i & 63) == 0)
                run.progress.setItem(HtmlToText(product->Produktbezeichnung).trimmed());
            if (RefuseCartInInfoWindow(run, entry, *product))
                return false;
            ProductWork work;
            work.product = product;
            work.pageIndex = pageCount > 1 ? i / perPage : 0;
            work.holdingPage = CategoryPageName(fileName, work.pageIndex + 1);
            work.row = &PreparedRowTemplate(run, state, product->RahmenKurz);
            AddWords(255, descriptions, product->Produktbezeichnung, QStringLiteral(" "), filter);
            for (const QString& text :
                 {product->Produktbezeichnung, product->Untertitel, product->Kurzbeschreibung})
                AddWords(1024, keywords, text, QStringLiteral(","), filter);
            const QString owner = ProductOwner(product->Produktbezeichnung);
            if (product->Sichtbar_Detail) {
                work.detailName = QStringLiteral("a%1.html").arg(product->id);
                if (!state.detailPagesWritten.contains(product->id)) {
                    state.detailPagesWritten.insert(product->id);
                    work.writeDetail = true;
                    if (run.wholePageFrame)
                        run.wholePageFrame->setCategory(work.detailName, id);
                    PrepareDetailPage(run, state, node, *product);
                    // a page written in the background under this name must be done before this one
                    sharesName = sharesName || run.out.exists(work.detailName);
                    run.out.expect(work.detailName);
                }
            }
            PictureOf(run, state, product->Abbildung, owner);
            batch.push_back(std::move(work));
        }
        if (sharesName)
            run.pages.waitForPosted();
        const GenerationContext& shared = run;
        const SearchSettings& searchSettings = parts.search.settings();
        std::vector<ExpansionRun> expansions(static_cast<std::size_t>(run.pages.threads()), run.expansion);
        run.pages.forEach(static_cast<qsizetype>(batch.size()), [&](qsizetype k, int slot) {
            if (shared.cancelled())
                return;
            ProductWork& work = batch[static_cast<std::size_t>(k)];
            if (work.writeDetail)
                shared.out.write(work.detailName,
                                 DetailPageText(shared, state, expansions[static_cast<std::size_t>(slot)],
                                                entry, categoryWords, *work.product, work.detailName,
                                                work.holdingPage));
            QStringList orderNumbers;
            work.rowText = ProductRow(shared, state, *work.row, *work.product, work.detailName,
                                      work.holdingPage, orderNumbers);
            work.note = PrepareProductNote(shared, searchSettings, entry, *work.product, work.holdingPage,
                                           orderNumbers, !work.detailName.isEmpty());
        });
        // pictures the threads' expansions placed are known to the later batches too
        for (const ExpansionRun& expansion : expansions)
            for (auto it = expansion.pictures.cbegin(); it != expansion.pictures.cend(); ++it)
                if (!run.expansion.pictures.contains(it.key()))
                    run.expansion.pictures.insert(it.key(), it.value());
        if (run.cancelled())
            return false;
        for (ProductWork& work : batch) {
            pageRows[static_cast<std::size_t>(work.pageIndex)] += work.rowText;
            NoteProduct(parts, fileName, work.note);
            const QString& picture = KnownPicture(state, work.product->Abbildung).url;
            NoteFeedProduct(run, parts.feedProducts, *work.product,
                            work.detailName.isEmpty()
                                ? work.holdingPage + QStringLiteral("#i%1").arg(work.product->id)
                                : work.detailName,
                            picture.isEmpty() && !work.detailName.isEmpty()
                                ? KnownPicture(state, work.product->Abbildung_Detail).url
                                : picture);
        }
    }
    // The page's own placeholders, the design's among them, are filled before the rows go in, so that none
    // of these passes walks the rows of a large category; the rows were filled from expanded templates and
    // their shop texts stay as written. A mark no shop text holds keeps the rows' place.
    const QString rowsMark(QChar(0xFFFF));
    const QString titleMark(QChar(0xFFFE));
    ReplaceText(page, QStringLiteral("{REPEAT_ENDE}"), rowsMark, false, false);
    DeleteAll(page, QStringLiteral("{REPEAT_ENDE_OPT}"));
    First(page, QStringLiteral("{TITLE}"), titleMark);
    First(page, QStringLiteral("{METATAGS}"), entry.metaTags);
    FillAutomaticMetaTags(page, descriptions, keywords, run.today);
    DeleteAll(page, QLatin1String(AutomaticDescriptions));
    DeleteAll(page, QLatin1String(AutomaticKeywords));
    Delete(page, QStringLiteral("{BILD_VORSCHAU}"));
    DeleteAll(page, QStringLiteral("{SUBDETAIL}"));
    All(page, QStringLiteral("{WIDTH_TABLE_MAIN}"),
        CssLength(infoWindow ? run.value("WidthTableWindow") : run.value("WidthTableMain")));
    First(page, QStringLiteral("{KATEGORIE}"), Div("kategorie", QString(), PlainHtml(heading)));
    First(page, QStringLiteral("{KATUNTERTITEL}"), Div("katuntertitel", QString(), PlainHtml(subtitle)));
    First(page, QStringLiteral("{KATBESCHREIBUNG}"),
          Div("katbeschreibung", QString(), ShopTextHtml(description)));
    QString align;
    const QString picture = PictureMarkup(run,
                                          PictureOf(run, state, node->column(NodeColumn::Picture),
                                                    QStringLiteral("Kategorie „%1“").arg(categoryName)),
                                          QString(), align, node->column(NodeColumn::Alignment));
    First(page, QStringLiteral("{ALIGN_KATABBILDUNG}"), align);
    First(page, QStringLiteral("{KATABBILDUNG}"), picture == QLatin1String("&nbsp;") ? QString() : picture);
    ExpandPagePlaceholders(run.session, run.expansion, page);
    for (int number = 1; number <= pageCount; ++number) {
        const QString name = CategoryPageName(fileName, number);
        // A shop of whole pages shows its home entry as its start page, which is then the address to name.
        const bool startPage = entry.home && run.wholePages && number == 1;
        const QString start = startPage ? run.session.values().startPageName() : QString();
        if (run.wholePageFrame)
            run.wholePageFrame->setCategory(name, id);
        QString rows = std::move(pageRows[static_cast<std::size_t>(number - 1)]);
        rows += PageLinks(fileName, number, pageCount);
        // Every page has a title of its own, so that a search engine tells them apart.
        QString title = number == 1
                            ? EscapeHtmlText(categoryName)
                            : EscapeHtmlText(QStringLiteral("%1 – Seite %2").arg(categoryName).arg(number));
        QString canonical = CanonicalLink(run.expansion.facts.shopUrl, startPage ? start : name);
        // The page is put together and written on a thread of the run while this one goes on; the export
        // lists it here, and its names count as taken from now on.
        for (const QString& file : {name, start}) {
            if (file.isEmpty())
                continue;
            run.out.expect(file);
            run.out.reserve(file);
        }
        run.pages.post([&out = run.out, page, rows = std::move(rows), title = std::move(title),
                        canonical = std::move(canonical), name, start, rowsMark, titleMark]() mutable {
            const QString text = FilledCategoryPage(page, std::move(rows), title, canonical, rowsMark.front(),
                                                    titleMark.front());
            out.write(name, text);
            if (!start.isEmpty())
                out.write(start, text);
        });
        if (number > 1)
            parts.sitemap.pages << name;
    }
    if (!entry.home)
        AddNoFramesLink(run.design(), parts.noFrames.categories, fileName, node->text);
    return true;
}

} // namespace velmora
