/*
 * Builds the HTML pages for rows of the shop's link table. The style and class helpers choose
 * group-specific placeholder and CSS names from a row's numeric kind and frame setting.
 * WriteLinkPage checks or derives the file name, fills the link template with the row's fields,
 * meta tags, picture, forms and shipping table, and then writes the page through run.out. A
 * sitemap row is instead reserved and handed to parts.sitemap for a later stage. WriteResultPages
 * feeds the visible result rows of kinds 50, 60, 70 and 80 through WriteLinkPage, and
 * LegalLinksMarkup builds the footer's list of legal links.
 */
#include "generator/linkpagewriter.h"

#include "core/htmlescape.h"
#include "core/textfields.h"
#include "db/shopdatabase.h"
#include "design/designexpansion.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/categorypages.h"
#include "generator/generationcontext.h"
#include "generator/metatags.h"
#include "generator/orderscript.h"
#include "generator/searchdata.h"
#include "generator/shippingtable.h"
#include "generator/siteparts.h"
#include "generator/templatemarkup.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace velmora {

namespace {

// The groups whose members share style names, class names and heading variants; GroupOf puts each
// numeric kind into one of them.
enum class Group
{
    Service,
    Kontakt,
    Impressum,
    Eigen,
    Basket,
    Other
};

// Kinds 50 and 60 join kind 1 in the contact group, so they get its style and class names. Kinds 5
// and 6 share Eigen, and any unlisted kind falls into Other and gets the plain names.
Group GroupOf(int kind)
{
    switch (kind) {
    case 0:
        return Group::Service;
    case 1:
    case 50:
    case 60:
        return Group::Kontakt;
    case 3:
        return Group::Impressum;
    case 5:
    case 6:
        return Group::Eigen;
    case 70:
    case 80:
        return Group::Basket;
    default:
        return Group::Other;
    }
}

/// "{BASE}" or "{BASE_FREE}" for an unframed page.
QString Framed(const QString& base, bool framed)
{
    return QLatin1Char('{') + base + (framed ? QString() : QStringLiteral("_FREE")) + QLatin1Char('}');
}

QString Braced(const QString& name)
{
    return QLatin1Char('{') + name + QLatin1Char('}');
}

// A bare integer gets a px unit, so " 600 " becomes "600px". "80%" or "40em" fail toInt and come
// back trimmed and unchanged, and an empty value stays empty.
QString CssLength(const QString& value)
{
    bool number = false;
    value.trimmed().toInt(&number);
    return number ? value.trimmed() + QStringLiteral("px") : value.trimmed();
}

// A row without that column yields an invalid QVariant and therefore an empty string.
QString Field(const QSqlRecord& row, const char* name)
{
    return row.value(QLatin1String(name)).toString();
}

// The format must keep one %1 for the value, which is why the callers pass "%1" as their last arg.
// A blank or whitespace-only value gives an empty string, so no empty element reaches the page.
QString Wrapped(const QString& format, const QString& value)
{
    return value.trimmed().isEmpty() ? QString() : format.arg(value);
}

// Kinds 50 and 60 ignore their own Rahmen column: they are framed exactly when some kind-1 row has
// rahmen set. Every other kind reads Rahmen from its own row.
bool KindFramed(GenerationContext& run, const QSqlRecord& row, int kind)
{
    if (kind == 50 || kind == 60)
        return QueryValue(run.session.database(),
                          QStringLiteral("select id from link where kennung=? and rahmen=?"), {1, true})
            .isValid();
    return row.value(QStringLiteral("Rahmen")).toBool();
}

// Builds the settings key of an info window's size. For example, kind 3 with height set gives
// "HeightWindowImpressum". Kinds 50 and 60 use the contact keys, and every other kind, 5, 6, 70
// and 80 included, uses "WidthWindow" or "HeightWindow".
QString WidthKey(int kind, bool height)
{
    const QString what = height ? QStringLiteral("Height") : QStringLiteral("Width");
    switch (kind) {
    case 0:
        return what + QStringLiteral("WindowService");
    case 1:
    case 50:
    case 60:
        return what + QStringLiteral("WindowKontakt");
    case 3:
        return what + QStringLiteral("WindowImpressum");
    default:
        return what + QStringLiteral("Window");
    }
}

/// Where the withdrawal form posts: the shipped script's contact part sends the consumer the receipt, so it
/// takes the withdrawal even where the shop shows no contact form; else the trader's contact script.
QString WithdrawalAction(const GenerationContext& run)
{
    // A preview posts the withdrawal form to the local failure page, as the contact form does.
    if (run.previewOnly)
        return QStringLiteral("kontakt_nio.html");
    if (run.orderScript)
        return ContactScriptAddress(run.expansion.facts.shopUrl);
    // Without the shipped script, the trader's contact action is used trimmed; it may be empty.
    return run.contactAction.trimmed();
}

QString ShippingTable(GenerationContext& run)
{
    // Takes the cart data the run already loaded; only when there is none is it read from the
    // database for this shop's number.
    const CartData cart =
        run.cart ? *run.cart : LoadCartData(run.session.database(), run.session.shop().number);
    ShippingTableTexts texts;
    texts.currency = cart.waehrung;
    // The inland and abroad texts from the settings replace the defaults of ShippingTableTexts
    // only when something is left after stripping HTML and whitespace.
    for (auto [key, text] :
         {std::pair{"TextInland", &texts.inland}, std::pair{"TextAusland", &texts.ausland}}) {
        const QString value = HtmlToText(run.value(key)).trimmed();
        if (!value.isEmpty())
            *text = value;
    }
    // Stores one payment name per enum value from 0 to ZahlungsweisenCount − 1, so the table finds
    // a name by the enum's integer value.
    for (size_t i = 0; i < ZahlungsweisenCount; ++i)
        texts.payments[i] = PaymentName(run.session, run.expansion, static_cast<Zahlungsweise>(i));
    return ShippingTableHtml(cart, texts);
}

} // namespace

// The label that names a link in messages, for example as the owner passed to picturePath. Link
// text "Über uns" gives "Link „Über uns“".
QString LinkOwner(const QString& linkText)
{
    return QStringLiteral("Link „%1“").arg(DisplayText(linkText, QStringLiteral(" "), true).trimmed());
}

// The basket group returns early with fixed _BASKET and page-main names, whatever framed is, and
// never assigns hgProdukt or styleHgProdukt. Those two keep the values LinkPageStyles starts with.
// widthTableMain is a settings key, not a placeholder.
LinkPageStyles SelectLinkPageStyles(int kind, bool framed)
{
    LinkPageStyles s;
    const Group group = GroupOf(kind);
    QString suffix;
    QString width;
    switch (group) {
    case Group::Service:
        suffix = QStringLiteral("_SERVICE");
        width = QStringLiteral("WidthTableWindowService");
        break;
    case Group::Kontakt:
        suffix = QStringLiteral("_KONTAKT");
        width = QStringLiteral("WidthTableWindowKontakt");
        break;
    case Group::Impressum:
        suffix = QStringLiteral("_IMPRESSUM");
        width = QStringLiteral("WidthTableWindowImpressum");
        break;
    default:
        width = QStringLiteral("WidthTableWindow");
        break;
    }
    if (group == Group::Basket) {
        s.colorBezeichnung = QStringLiteral("{COLOR_BEZEICHNUNG_BASKET}");
        s.hgBezeichnung = QStringLiteral("{HG_BEZEICHNUNG_BASKET}");
        s.styleHgBezeichnung = QStringLiteral("{STYLE_HG_BEZEICHNUNG_BASKET}");
        s.colorMore = QStringLiteral("{COLOR_MORE_BASKET}");
        s.hgMore = QStringLiteral("{HG_MORE_BASKET}");
        s.styleHgMore = QStringLiteral("{STYLE_HG_MORE_BASKET}");
        s.colorProdukt = QStringLiteral("{COLOR_BASKET}");
        s.borderProdukt = QStringLiteral("{BORDER_BASKET}");
        s.colorMain = QStringLiteral("{COLOR_MAIN}");
        s.hgMain = QStringLiteral("{HG_MAIN}");
        s.styleBodyMain = QStringLiteral("{STYLEBODY_MAIN}");
        s.widthTableMain = QStringLiteral("WidthTableMain");
        return s;
    }
    // Service, contact and imprint have their own names; own pages and sitemaps share the "EIGEN" heading
    // names; the rest uses the plain ones.
    const bool own = group == Group::Service || group == Group::Kontakt || group == Group::Impressum;
    // For example, kind 0 unframed gives "{COLOR_BEZEICHNUNG_SERVICE_FREE}", and kind 6 framed
    // gives "{COLOR_BEZEICHNUNG_EIGEN}".
    const QString headingSuffix = own ? suffix : group == Group::Eigen ? QStringLiteral("_EIGEN") : QString();
    s.colorBezeichnung = Framed(QStringLiteral("COLOR_BEZEICHNUNG") + headingSuffix, framed);
    s.hgBezeichnung = Framed(QStringLiteral("HG_BEZEICHNUNG") + headingSuffix, framed);
    s.styleHgBezeichnung = Framed(QStringLiteral("STYLE_HG_BEZEICHNUNG") + headingSuffix, framed);
    if (own) {
        // Their more link keeps its own name without frame too.
        s.colorMore = Braced(QStringLiteral("COLOR_MORE") + suffix);
        s.hgMore = Braced(QStringLiteral("HG_MORE") + suffix);
        s.styleHgMore = Braced(QStringLiteral("STYLE_HG_MORE") + suffix);
    } else {
        // Unframed Eigen and Other pages share the "_MORE_FREE" names; the _EIGEN suffix applies
        // only to framed pages.
        const QString framedMore = group == Group::Eigen ? QStringLiteral("_EIGEN") : QString();
        s.colorMore =
            framed ? Braced(QStringLiteral("COLOR_MORE") + framedMore) : QStringLiteral("{COLOR_MORE_FREE}");
        s.hgMore = framed ? Braced(QStringLiteral("HG_MORE") + framedMore) : QStringLiteral("{HG_MORE_FREE}");
        s.styleHgMore = framed ? Braced(QStringLiteral("STYLE_HG_MORE") + framedMore)
                               : QStringLiteral("{STYLE_HG_MORE_FREE}");
    }
    // The inner-window names take the group suffix, which is empty for Eigen and Other, so kind 6
    // framed gives "{BORDER_WINDOW}". The main names below never get _FREE.
    s.colorProdukt = Framed(QStringLiteral("COLOR_WINDOWINNER") + suffix, framed);
    s.hgProdukt = Framed(QStringLiteral("HG_WINDOW_INNER") + suffix, framed);
    s.styleHgProdukt = Framed(QStringLiteral("STYLE_HG_WINDOW_INNER") + suffix, framed);
    s.borderProdukt = Framed(QStringLiteral("BORDER_WINDOW") + suffix, framed);
    s.colorMain = Braced(QStringLiteral("COLOR_WINDOW") + suffix);
    s.hgMain = Braced(QStringLiteral("HG_WINDOW") + suffix);
    s.styleBodyMain = Braced(QStringLiteral("STYLEBODY_WINDOW") + suffix);
    s.widthTableMain = width;
    return s;
}

// The defaults are window "window" plus the frame suffix, a box that is only the frame suffix, and
// an empty text class. Callers concatenate pairs such as heading plus box. For kind 1 unframed,
// box is "service_free", and with heading "bezeichnung" the h1 class becomes
// "bezeichnungservice_free".
LinkPageClasses LinkPageClassNames(int kind, bool framed)
{
    const QString f = framed ? QString() : QStringLiteral("_free");
    LinkPageClasses c{QStringLiteral("window") + f,   f,
                      QStringLiteral("button"),       QStringLiteral("bezeichnung"),
                      QStringLiteral("more"),         QStringLiteral("untertitel"),
                      QStringLiteral("beschreibung"), QString()};
    switch (GroupOf(kind)) {
    case Group::Service:
        c.window = QStringLiteral("windowservice") + f;
        c.box = QStringLiteral("service") + f;
        c.button = QStringLiteral("buttonservice");
        break;
    case Group::Kontakt:
        c.window = QStringLiteral("windowkontakt") + f;
        c.box = QStringLiteral("service") + f;
        // Only the contact button carries the frame suffix.
        c.button = QStringLiteral("buttonkontakt") + f;
        c.text = QStringLiteral("text");
        break;
    case Group::Impressum:
        c.window = QStringLiteral("windowimpressum") + f;
        c.box = QStringLiteral("impressum") + f;
        c.button = QStringLiteral("buttonimpressum");
        break;
    case Group::Basket:
        // The basket clears window and ignores framed for its box, so its class concatenations
        // carry no window part.
        c.window.clear();
        c.box = QStringLiteral("basket");
        c.button = QStringLiteral("buttonbasket");
        c.subtitle = QStringLiteral("basketuntertitel");
        c.description = QStringLiteral("basketzsumme");
        break;
    default:
        // Kind 5 stays on the defaults, although it shares the Eigen group with kind 6.
        if (kind == 6) {
            c.heading = QStringLiteral("bezeichnungeigen");
            c.more = QStringLiteral("moreeigen");
        }
        break;
    }
    return c;
}

QString InfoWindowName(int kind, int shopNumber)
{
    // Kinds 6, 50, 60, 70, 80 and any other kind share "Linkwindow". The shop number is appended,
    // so kind 1 in shop 2 gives "Kontaktwindow2".
    const char* name = kind == 0   ? "Servicewindow"
                       : kind == 1 ? "Kontaktwindow"
                       : kind == 3 ? "Impressumwindow"
                       : kind == 5 ? "Sitemapwindow"
                                   : "Linkwindow";
    return QLatin1String(name) + QString::number(shopNumber);
}

QString LinkPageAddress(const QString& fileName, bool infoWindow, int kind, int shopNumber,
                        const QString& width, const QString& height)
{
    if (!infoWindow)
        return fileName;
    // The file name is JS-escaped and quoted; width and height are inserted unquoted as the third
    // and fourth arguments. For a plain name such as "kontakt.html" with 630 and 510, the result
    // is javascript:windowopen('kontakt.html','Kontaktwindow2',630,510).
    return QStringLiteral("javascript:windowopen('%1','%2',%3,%4)")
        .arg(EscapeJsString(fileName), InfoWindowName(kind, shopNumber), width, height);
}

bool IsExportFileName(const QString& name)
{
    // One name inside the export folder: no folder part, no way up, no hidden file, no drive or scheme.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    // Also rejects any character in Qt's Other_Control category, such as a tab or newline.
    // "../x.html" already fails on its leading dot, and "a/b.html" fails on the slash.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool IsExportPageName(const QString& name)
{
    // The suffix test ignores case: "Kontakt.HTM" passes, "kontakt.php" fails.
    return IsExportFileName(name) && (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
                                      name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive));
}

LinkPageResult WriteLinkPage(GenerationContext& run, SiteParts& parts, const QSqlRecord& row, bool infoWindow,
                             const QString& pageName, const QString& fileName, LinkPlace place)
{
    LinkPageResult result;
    const int kind = row.value(QStringLiteral("kennung")).toInt();
    const int id = row.value(QStringLiteral("id")).toInt();
    const bool framed = KindFramed(run, row, kind);
    const QString free = framed ? QString() : QStringLiteral("_free");
    const QString description = Field(row, "Beschreibung");

    QString name = fileName.trimmed();
    if (name.isEmpty()) {
        // Without a file name the page is named from the id and is not checked: id 12 in the tree
        // gives "l_12.html", elsewhere "s_12.html".
        name = (place == LinkPlace::Tree ? QStringLiteral("l_%1.html") : QStringLiteral("s_%1.html")).arg(id);
    } else if (!IsExportPageName(name)) {
        run.log << QStringLiteral("Link „%1“: „%2“ ist kein einfacher Dateiname einer Seite (z. B. "
                                  "„kontakt_io.html“). Die Seite wurde nicht geschrieben.")
                       .arg(DisplayText(Field(row, "Linktext"), QStringLiteral(" "), true).trimmed(), name);
        return result;
    }
    result.fileName = name;
    const QString width = run.session.values().get(WidthKey(kind, false)).trimmed();
    const QString height = run.session.values().get(WidthKey(kind, true)).trimmed();
    // A blank size setting falls back to 630 wide and 510 high.
    result.address = LinkPageAddress(name, infoWindow, kind, run.session.shop().number,
                                     width.isEmpty() ? QStringLiteral("630") : width,
                                     height.isEmpty() ? QStringLiteral("510") : height);
    // The first call to claim a name wins. A later row with the same name, or a result page
    // already written or reserved, still gets its address but builds nothing.
    if (run.out.exists(name))
        return result;

    const LinkPageClasses cls = LinkPageClassNames(kind, framed);
    const LinkPageStyles styles = SelectLinkPageStyles(kind, framed);
    // The template is the page name plus the frame suffix, e.g. "shoplink_free.html" for an
    // unframed result page.
    QString page = run.templateText(QString(), pageName + free + QStringLiteral(".html"));

    // This runs before {COLOR_MAIN} is replaced below, since that replacement would use up the
    // marker. Dropping the more-info block and its end marker here leaves this window without a
    // back or close link.
    if (kind == 70) {
        // The window after a sent order empties the cart when it opens.
        First(page, QStringLiteral("{COLOR_MAIN}"), QStringLiteral(" data-warenkorb-leeren{COLOR_MAIN}"));
        RemoveBlock(page, QStringLiteral("{MEHRINFO_START}"), QStringLiteral("{MEHRINFO_ENDE}"));
        First(page, QStringLiteral("{MEHRINFO_ENDE}"), QString());
    }
    // Generic template names map to the group's names chosen above. Those values are braced
    // placeholders themselves, left for ExpandPagePlaceholders at the end.
    const std::pair<const char*, const QString*> generic[] = {
        {"{COLOR_BEZEICHNUNG}", &styles.colorBezeichnung},
        {"{HG_BEZEICHNUNG}", &styles.hgBezeichnung},
        {"{STYLE_HG_BEZEICHNUNG}", &styles.styleHgBezeichnung},
        {"{COLOR_MORE}", &styles.colorMore},
        {"{HG_MORE}", &styles.hgMore},
        {"{STYLE_HG_MORE}", &styles.styleHgMore},
        {"{COLOR_PRODUKT}", &styles.colorProdukt},
        {"{HG_PRODUKT}", &styles.hgProdukt},
        {"{STYLE_HG_PRODUKT}", &styles.styleHgProdukt},
        {"{BORDER_PRODUKT}", &styles.borderProdukt}};
    for (const auto& [placeholder, value] : generic)
        All(page, QLatin1String(placeholder), *value);
    All(page, QStringLiteral("{BUTTON_KONTAKT_SUBMIT}"),
        ButtonMarkup(run.session, run.expansion.placePicture, QString(), run.value("TextButtonSend"),
                     cls.button, ButtonKind::SubmitContact));
    // Only info windows get the close button and the group's main colours, and their body style
    // becomes {STYLE_WINDOW}. Other pages keep {COLOR_MAIN} and its siblings for the later
    // expansion and use the shop's main table width.
    if (infoWindow) {
        All(page, QStringLiteral("{BUTTON_CLOSE}"),
            ButtonMarkup(run.session, run.expansion.placePicture, QString(), run.value("TextButtonClose"),
                         cls.button, ButtonKind::CloseWindow));
        All(page, QStringLiteral("{COLOR_MAIN}"), styles.colorMain);
        All(page, QStringLiteral("{HG_MAIN}"), styles.hgMain);
        All(page, QStringLiteral("{STYLEBODY_MAIN}"), styles.styleBodyMain);
        All(page, QStringLiteral("{WIDTH_TABLE_MAIN}"),
            CssLength(run.session.values().get(styles.widthTableMain)));
        All(page, QStringLiteral("{STYLE_BODY}"), QStringLiteral("{STYLE_WINDOW}"));
    } else {
        All(page, QStringLiteral("{WIDTH_TABLE_MAIN}"), CssLength(run.value("WidthTableMain")));
    }
    // Both blocks are cut out before any field is filled in. They come back below only when their
    // content applies.
    const QString moreInfo =
        CutBlock(page, QStringLiteral("{MEHRINFO_START}"), QStringLiteral("{MEHRINFO_ENDE}"));
    const QString pictureBlock =
        CutBlock(page, QStringLiteral("{ABBILDUNG_START}"), QStringLiteral("{ABBILDUNG_ENDE}"));

    // Contact and basket kinds keep the person's name and, for keywords, the address and mail
    // fields out of the meta tags.
    const bool contactKind = kind == 1 || kind == 50 || kind == 60 || kind == 70 || kind == 80;
    QString descriptions;
    QString keywords;
    const MetaFilter& filter = run.metaFilter;
    // Descriptions are gathered only when the link meta tags use the automatic placeholder, with a
    // limit of 255 and space separators. Keywords use 1024 and commas, and they also take the
    // description text.
    if (parts.linkMetaTags.contains(QLatin1String(AutomaticDescriptions))) {
        for (const char* f : {"Linktext", "Bezeichnung", "Untertitel", "Firmenname"})
            AddWords(255, descriptions, Field(row, f), QStringLiteral(" "), filter);
        if (!contactKind)
            AddWords(255, descriptions, Field(row, "Name"), QStringLiteral(" "), filter);
    }
    if (parts.linkMetaTags.contains(QLatin1String(AutomaticKeywords))) {
        for (const char* f : {"Linktext", "Bezeichnung", "Untertitel", "Firmenname"})
            AddWords(1024, keywords, Field(row, f), QStringLiteral(","), filter);
        if (!contactKind)
            for (const char* f : {"Name", "Strasse", "PLZ", "Ort", "EMail"})
                AddWords(1024, keywords, Field(row, f), QStringLiteral(","), filter);
        AddWords(1024, keywords, description, QStringLiteral(","), filter);
    }

    const QString picture = run.picturePath(Field(row, "Abbildung"), LinkOwner(Field(row, "Linktext")));
    const QString align = EscapeHtmlAttribute(Field(row, "Ausrichtung"));
    QString pictureMarkup;
    // The cut picture block is put back before its end marker only when a picture exists, so its
    // {ABBILDUNG} gets the img tag. Otherwise the marker is simply dropped, and any remaining
    // {ABBILDUNG} becomes empty.
    if (!picture.isEmpty()) {
        ReplaceText(page, QStringLiteral("{ABBILDUNG_ENDE}"),
                    pictureBlock + QStringLiteral("{ABBILDUNG_ENDE}"), false, false);
        pictureMarkup =
            QStringLiteral("<img src=\"%1\" alt=\"\">")
                .arg(EscapeHtmlAttribute(ImageUrl(run.session, picture, run.expansion.placePicture)));
    }
    First(page, QStringLiteral("{ABBILDUNG_ENDE}"), QString());
    First(page, QStringLiteral("{ABBILDUNG}"), pictureMarkup);
    // The alignment defaults to right when the row has none.
    All(page, QStringLiteral("{ALIGN_ABBILDUNG}"), align.isEmpty() ? QStringLiteral("right") : align);

    // The title is plain text, escaped for {TITLE} here and as an attribute in the mail subject.
    const QString title = DisplayText(Field(row, "Linktext"), QStringLiteral(" "), true).trimmed();
    All(page, QStringLiteral("{TITLE}"), EscapeHtmlText(title));
    // The wrapper is formatted first and the field's HTML is put into the remaining %1. With
    // heading "bezeichnung" and box "service_free", this gives <h1
    // class="bezeichnungservice_free">…</h1>.
    All(page, QStringLiteral("{BEZEICHNUNG}"),
        Wrapped(QStringLiteral("<h1 class=\"%1%2\">%3</h1>").arg(cls.heading, cls.box, QStringLiteral("%1")),
                ShopFieldHtml(Field(row, "Bezeichnung"))));
    All(page, QStringLiteral("{UNTERTITEL}"),
        Wrapped(QStringLiteral("<div class=\"%1%2\">%3</div>")
                    .arg(cls.subtitle, cls.window, QStringLiteral("%1")),
                ShopFieldHtml(Field(row, "Untertitel"))));
    First(page, QStringLiteral("{FIRMENNAME}"),
          Wrapped(QStringLiteral("<div class=\"firmenname%1\">%2</div>").arg(free, QStringLiteral("%1")),
                  ShopFieldHtml(Field(row, "Firmenname"))));
    // Kind 1 shows no name block, and below no mail block. Kinds 50 and 60 do show them.
    First(page, QStringLiteral("{NAME}"),
          Wrapped(QStringLiteral("<div class=\"name%1\">%2</div>").arg(free, QStringLiteral("%1")),
                  kind == 1 ? QString() : ShopFieldHtml(Field(row, "Name"))));
    First(page, QStringLiteral("{STRASSE}"),
          Wrapped(QStringLiteral("<div class=\"strasse%1\">%2</div>").arg(free, QStringLiteral("%1")),
                  ShopFieldHtml(Field(row, "Strasse"))));
    const QString plz = Field(row, "PLZ");
    const QString ort = Field(row, "Ort");
    // PLZ and Ort share one block joined by a non-breaking space, shown when either is non-empty.
    First(page, QStringLiteral("{PLZ_ORT}"),
          plz.isEmpty() && ort.isEmpty() ? QString()
                                         : QStringLiteral("<div class=\"plzort%1\">%2&nbsp;%3</div>")
                                               .arg(free, ShopFieldHtml(plz), ShopFieldHtml(ort)));
    // The label in front of the number is the shop's "Telefon" text setting; fax and mail work the
    // same way.
    First(page, QStringLiteral("{TELEFON}"),
          Wrapped(QStringLiteral("<div class=\"telefon%1\">%2:&nbsp;%3</div>")
                      .arg(free, run.value("Telefon"), QStringLiteral("%1")),
                  ShopFieldHtml(Field(row, "Telefon"))));
    First(page, QStringLiteral("{FAX}"),
          Wrapped(QStringLiteral("<div class=\"fax%1\">%2:&nbsp;%3</div>")
                      .arg(free, run.value("Fax"), QStringLiteral("%1")),
                  ShopFieldHtml(Field(row, "Fax"))));
    // The address is reduced to plain text and then escaped separately for the mailto link and for
    // the shown text.
    const QString mail = HtmlToText(Field(row, "EMail")).trimmed();
    First(page, QStringLiteral("{EMAIL}"),
          mail.isEmpty() || kind == 1
              ? QString()
              : QStringLiteral(
                    "<div class=\"email%1\">%2:&nbsp;<a class=\"email%1\" href=\"mailto:%3\">%4</a></div>")
                    .arg(free, run.value("EMail"), EscapeHtmlAttribute(mail), EscapeHtmlText(mail)));
    QString text = description.trimmed().isEmpty()
                       ? QString()
                       : QStringLiteral("<div class=\"%1%2\">%3</div>")
                             .arg(cls.description, cls.window, ShopTextHtml(description));
    // The sitemap row gets a {SITEMAP} marker after its description, to be filled by the sitemap
    // stage.
    if (kind == 5)
        text += QStringLiteral("{SITEMAP}");
    First(page, QStringLiteral("{BESCHREIBUNG}"), text);
    All(page, QStringLiteral("{CLASS_TEXT}"), cls.text + cls.window);
    // The contact script of a preview is the failure page: nothing leaves the computer.
    const QString action = run.previewOnly ? QStringLiteral("kontakt_nio.html") : run.contactAction.trimmed();
    All(page, QStringLiteral("{MAIL_ACTION}"), EscapeHtmlAttribute(action));
    // A design may show the recipient; the shared templates keep it out of the form, since a script that
    // took the recipient from the form would send mail to anyone.
    All(page, QStringLiteral("{MAIL_TO}"), EscapeHtmlAttribute(HtmlToText(run.contactRecipient).trimmed()));
    // For example "Kontakt: Mein Laden"; trimming removes the trailing space when the shop has no
    // name.
    All(page, QStringLiteral("{MAIL_SUBJECT}"),
        EscapeHtmlAttribute(QStringLiteral("%1: %2").arg(title, run.session.shop().name).trimmed()));
    // Checked only after the description is in the page, since HasWithdrawalForm looks for this
    // placeholder in descriptions. The form gets its own action and subject, and its button text
    // is fixed.
    if (page.contains(QLatin1String(WithdrawalFormPlaceholder))) {
        QString form = run.templateText(QString(), QStringLiteral("widerruf.inc"));
        All(form, QStringLiteral("{MAIL_ACTION}"), EscapeHtmlAttribute(WithdrawalAction(run)));
        All(form, QStringLiteral("{MAIL_TO}"),
            EscapeHtmlAttribute(HtmlToText(run.contactRecipient).trimmed()));
        All(form, QStringLiteral("{MAIL_SUBJECT}"),
            EscapeHtmlAttribute(QStringLiteral("Widerruf: %1").arg(run.session.shop().name)));
        All(form, QStringLiteral("{BUTTON_KONTAKT_SUBMIT}"),
            ButtonMarkup(run.session, run.expansion.placePicture, QString(),
                         QStringLiteral("Widerruf bestätigen"), cls.button, ButtonKind::SubmitContact));
        All(page, QLatin1String(WithdrawalFormPlaceholder), form);
    }
    // The shipping table, and the cart loading behind it, is built only for pages that ask for it.
    if (page.contains(QLatin1String(ShippingTablePlaceholder)))
        All(page, QLatin1String(ShippingTablePlaceholder), ShippingTable(run));

    // Info windows lose the whole reloader block. Other pages drop only its start marker and keep
    // the content; the end marker goes in both cases.
    if (infoWindow)
        RemoveBlock(page, QStringLiteral("{RELOADER_START}"), QStringLiteral("{RELOADER_ENDE}"));
    else
        First(page, QStringLiteral("{RELOADER_START}"), QString());
    First(page, QStringLiteral("{RELOADER_ENDE}"), QString());

    QString more = moreInfo;
    // The link closes an info window and goes back in history elsewhere. Its class is more plus
    // box, e.g. "moreservice_free".
    All(more, QStringLiteral("{SCHLIESSEN}"),
        QStringLiteral("<a href=\"%1\" class=\"%2%3\">%4</a>")
            .arg(infoWindow ? QStringLiteral("javascript:window.close()")
                            : QStringLiteral("javascript:history.go(-1)"),
                 cls.more, cls.box, infoWindow ? run.value("Schliessen") : run.value("Zurueck")));
    ReplaceText(page, QStringLiteral("{MEHRINFO_ENDE}"), more + QStringLiteral("{MEHRINFO_ENDE}"), false,
                false);
    First(page, QStringLiteral("{MEHRINFO_ENDE}"), QString());
    // Info windows keep the close-button block's content and drop only its markers; other pages
    // lose the whole block.
    if (infoWindow) {
        First(page, QStringLiteral("{BUTTONCLOSE_START}"), QString());
        First(page, QStringLiteral("{BUTTONCLOSE_ENDE}"), QString());
        First(page, QStringLiteral("{TEXT_BUTTON_CLOSE}"), run.value("TextButtonClose"));
    } else {
        RemoveBlock(page, QStringLiteral("{BUTTONCLOSE_START}"), QStringLiteral("{BUTTONCLOSE_ENDE}"));
        First(page, QStringLiteral("{BUTTONCLOSE_ENDE}"), QString());
    }

    // The meta tags go in first, because the automatic date, description and keyword placeholders
    // come in with them.
    First(page, QStringLiteral("{METATAGS}"), parts.linkMetaTags);
    const QString finishedDescriptions = FinishDescriptions(descriptions);
    const QString finishedKeywords = FinishKeywords(keywords);
    First(page, QStringLiteral("{AUTOMATIC_DATE}"), run.today.toString(QStringLiteral("yyyy-MM-dd")));
    First(page, QLatin1String(AutomaticDescriptions), EscapeHtmlAttribute(finishedDescriptions));
    // Non-empty sitemap keywords are followed by the placeholder again, so the sitemap stage can
    // append more. Empty ones leave the placeholder untouched for that stage.
    if (kind == 5) {
        // The sitemap pass adds the names of every page to these.
        if (!finishedKeywords.isEmpty())
            First(page, QLatin1String(AutomaticKeywords),
                  EscapeHtmlAttribute(finishedKeywords) + QStringLiteral(",") +
                      QLatin1String(AutomaticKeywords));
    } else {
        First(page, QLatin1String(AutomaticKeywords), EscapeHtmlAttribute(finishedKeywords));
    }
    // The style placeholders chosen above and any others left in the page are expanded here, after
    // every field is in.
    ExpandPagePlaceholders(run.session, run.expansion, page);
    result.written = true;
    result.keywords = finishedKeywords;
    if (kind != 5) {
        run.out.write(name, page);
    } else {
        // Written by the sitemap stage, once every page it lists is known.
        run.out.reserve(name);
        SitemapPage& sitemap = parts.sitemap.page;
        sitemap.text = page;
        sitemap.fileName = name;
        sitemap.title = title;
        sitemap.cssClass = cls.description + cls.window;
        sitemap.infoWindow = infoWindow;
        // The sitemap keeps its own copy of the meta tags, with date and description filled in but
        // the keyword placeholder left for its stage.
        QString tags = parts.linkMetaTags;
        First(tags, QStringLiteral("{AUTOMATIC_DATE}"), run.today.toString(QStringLiteral("yyyy-MM-dd")));
        First(tags, QLatin1String(AutomaticDescriptions), EscapeHtmlAttribute(finishedDescriptions));
        sitemap.metaTags = tags;
    }
    return result;
}

void WriteResultPages(GenerationContext& run, SiteParts& parts)
{
    // Result pages are only written here, never through the tree pass for these kinds.
    const QSqlDatabase db = run.session.database();
    // A contact result page opens as the contact page does: framed or not, info window or not.
    const bool contactInfoWindow =
        QueryValue(db, QStringLiteral("select id from link where kennung=? and infofenster=?"), {1, true})
            .isValid();
    // The withdrawal form leads to the contact result pages too, when the shipped script takes it.
    const bool contactPages = run.contactVisible || (run.orderScript && HasWithdrawalForm(db));
    QSqlQuery rows = RunStatement(
        db, QStringLiteral("select * from link where sichtbar=? and kennung in (50, 60, 70, 80) order by id"),
        {true});
    while (rows.next()) {
        const QSqlRecord r = rows.record();
        const int kind = r.value(QStringLiteral("kennung")).toInt();
        const bool contact = kind == 50 || kind == 60;
        // Contact results need contact pages; kinds 70 and 80 need a visible cart. Kinds 50 and 70
        // are never written for a preview, and external rows never are.
        if ((contact && !contactPages) || (!contact && !run.cartVisible))
            continue;
        if ((kind == 50 || kind == 70) && run.previewOnly)
            continue;
        if (r.value(QStringLiteral("Extern")).toBool())
            continue;
        // Uses the shoplink template and the tree place, so a row with an empty Link column
        // becomes "l_<id>.html".
        WriteLinkPage(
            run, parts, r, contact ? contactInfoWindow : r.value(QStringLiteral("Infofenster")).toBool(),
            QStringLiteral("shoplink"), r.value(QStringLiteral("Link")).toString(), LinkPlace::Tree);
    }
}

bool HasWithdrawalForm(const QSqlDatabase& db)
{
    // True when any visible link's description contains the withdrawal form placeholder.
    return QueryValue(db,
                      QStringLiteral("select id from link where sichtbar=? and instr(Beschreibung, ?) > 0"),
                      {true, QLatin1String(WithdrawalFormPlaceholder)})
        .isValid();
}

// Lists visible, non-external links at position 4 of kinds 0, 1, 3, 5 and 6, sorted by
// sort_tree_unten and then id. The columns are read by index: 0 id, 1 kennung, 2 Linktext.
QString LegalLinksMarkup(const GenerationContext& run)
{
    QSqlQuery links =
        RunStatement(run.session.database(),
                     QStringLiteral("select id, kennung, Linktext from link where sichtbar=? and "
                                    "posi=4 and Extern=? and kennung in (0, 1, 3, 5, 6) "
                                    "order by sort_tree_unten, id"),
                     {true, false});
    QStringList items;
    while (links.next()) {
        const int kind = links.value(1).toInt();
        // The contact link is dropped when the shop hides its contact form, and links with blank
        // text are dropped too.
        if (kind == 1 && !run.contactVisible)
            continue;
        const QString text = DisplayText(links.value(2).toString(), QStringLiteral(" "), true).trimmed();
        if (text.isEmpty())
            continue;
        // Always links "l_<id>.html" in the same window, whatever the row's own file name.
        items << QStringLiteral("<a href=\"l_%1.html\" target=\"_self\">%2</a>")
                     .arg(links.value(0).toInt())
                     .arg(EscapeHtmlText(text));
    }
    // Two links give "<a …>Impressum</a> | <a …>AGB</a>"; no links give an empty string.
    return items.join(QStringLiteral(" | "));
}

} // namespace velmora
