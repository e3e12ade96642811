/*
 * Replaces the placeholders of shop templates and stylesheets with design values and shop facts.
 * The constant tables name each placeholder family and its design key. Tables builds the full
 * placeholder strings once and resolves every key to an index, and T() hands out that one
 * instance. The Expand… functions walk those rules over a PlaceholderText, skip placeholders the
 * text cannot hold, and read the current values from the session by index. ExpandPagePlaceholders
 * applies its groups in a fixed numbered order and ends with CompactLines, while picture
 * references are cached in the ExpansionRun. Further helpers merge adjacent style attributes,
 * remove fade rules and write the CSS class rules of tree and menu entries.
 */
#include "design/designexpansion.h"

#include <QRegularExpression>

#include "core/error.h"
#include "core/files.h"
#include "core/htmlescape.h"
#include "core/textfields.h"
#include "design/designvaluestore.h"
#include "design/placeholdertext.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"

#include <QFileInfo>
#include <QHash>

#include <cstring>
#include <vector>

namespace velmora {

namespace {

// Two UTF-16 literals whose meaning depends on the table: placeholder suffix and key stem in
// FontElements, full placeholder and design key in most others, and placeholder and relative file
// path in FileReferences.
struct NamePair
{
    const char16_t* first;
    const char16_t* second;
};

/// Placeholder suffix and key stem of the font elements of the main stylesheet.
constexpr NamePair FontElements[] = {
    {u"INPUT", u"Input"},
    {u"INPUT_SEARCH", u"InputSearch"},
    {u"INPUT_KONTAKT", u"InputKontakt"},
    {u"INPUT_BASKET", u"InputBasket"},
    {u"INPUT_FREE", u"Input_Free"},
    {u"INPUT_KONTAKT_FREE", u"InputKontakt_Free"},
    {u"SHOPTITEL", u"ShopTitel"},
    {u"SHOPUNTERTITEL", u"ShopUnterTitel"},
    {u"SHOPUNTERTITEL2", u"ShopUnterTitel2"},
    {u"BESCHREIBUNG", u"Beschreibung"},
    {u"BESCHREIBUNG_WINDOW", u"BeschreibungWindow"},
    {u"BESCHREIBUNG_WINDOW_SERVICE", u"BeschreibungWindowService"},
    {u"BESCHREIBUNG_WINDOW_KONTAKT", u"BeschreibungWindowKontakt"},
    {u"BESCHREIBUNG_WINDOW_IMPRESSUM", u"BeschreibungWindowImpressum"},
    {u"BESCHREIBUNG_WINDOW_BASKET_OK", u"BeschreibungWindowBasketOk"},
    {u"UNTERTITEL", u"Untertitel"},
    {u"UNTERTITEL_WINDOW", u"UntertitelWindow"},
    {u"UNTERTITEL_WINDOW_SERVICE", u"UntertitelWindowService"},
    {u"UNTERTITEL_WINDOW_KONTAKT", u"UntertitelWindowKontakt"},
    {u"UNTERTITEL_WINDOW_IMPRESSUM", u"UntertitelWindowImpressum"},
    {u"UNTERTITEL_WINDOW_BASKET_OK", u"UntertitelWindowBasketOk"},
    {u"TEXT_WINDOW_KONTAKT", u"TextWindowKontakt"},
    {u"BEZEICHNUNG", u"Bezeichnung"},
    {u"BEZEICHNUNG_SERVICE", u"BezeichnungService"},
    {u"BEZEICHNUNG_KONTAKT", u"BezeichnungKontakt"},
    {u"BEZEICHNUNG_IMPRESSUM", u"BezeichnungImpressum"},
    {u"BEZEICHNUNG_EIGEN", u"BezeichnungEigen"},
    {u"BEZEICHNUNG_BASKET", u"BezeichnungBasket"},
    {u"BEZEICHNUNG_BASKET_OK", u"BezeichnungBasketOk"},
    {u"MORE", u"More"},
    {u"MORE_SERVICE", u"MoreService"},
    {u"MORE_KONTAKT", u"MoreKontakt"},
    {u"MORE_IMPRESSUM", u"MoreImpressum"},
    {u"MORE_EIGEN", u"MoreEigen"},
    {u"MORE_BASKET", u"MoreBasket"},
    {u"KURZBESCHREIBUNG", u"Kurzbeschreibung"},
    {u"DETAILBESCHREIBUNG", u"Detailbeschreibung"},
    {u"BESONDERHEITEN", u"Besonderheiten"},
    {u"ANHANG", u"Anhang"},
    {u"HERSTELLER", u"Hersteller"},
    {u"WAEHRUNG", u"Waehrung"},
    {u"OPTIONS", u"Options"},
    {u"KATEGORIE", u"Kategorie"},
    {u"KATUNTERTITEL", u"KatUntertitel"},
    {u"KATBESCHREIBUNG", u"KatBeschreibung"},
    {u"BASKETUNTERTITEL", u"BasketUntertitel"},
    {u"BASKETHINWEIS", u"BasketHinweis"},
    {u"BASKETINFO", u"BasketInfo"},
    {u"BASKETBEZ", u"BasketBez"},
    {u"BASKETTEXT", u"BasketText"},
    {u"BASKETZUSATZTEXT", u"BasketZusatztext"},
    {u"BASKETHEAD", u"BasketHead"},
    {u"BASKETARTIKEL", u"BasketArtikel"},
    {u"BASKETSUMME", u"BasketSumme"},
    {u"BASKETZSUMME", u"BasketZSumme"},
    {u"SUCHEN", u"Suchen"},
    {u"FOOTER_TEXT1", u"FooterText1"},
    {u"FOOTER_TEXT2", u"FooterText2"},
    {u"COPYRIGHT", u"Copyright"},
    {u"SIDEBOTTOM", u"SideBottom"},
    {u"BUTTON", u"Button"},
    {u"BUTTON_SEARCH", u"ButtonSearch"},
    {u"BUTTON_SERVICE", u"ButtonService"},
    {u"BUTTON_KONTAKT", u"ButtonKontakt"},
    {u"BUTTON_IMPRESSUM", u"ButtonImpressum"},
    {u"BUTTON_BASKET", u"ButtonBasket"},
    {u"BUTTON_BASKET_OK", u"ButtonBasketOk"},
    {u"FIRMENNAME", u"Firmenname"},
    {u"NAME", u"Name"},
    {u"STRASSE", u"Strasse"},
    {u"PLZORT", u"PLZOrt"},
    {u"TELEFON", u"Telefon"},
    {u"FAX", u"Fax"},
    {u"EMAIL", u"EMail"},
    {u"BUTTON_KONTAKT_FREE", u"ButtonKontakt_Free"},
    {u"BESCHREIBUNG_FREE", u"Beschreibung_Free"},
    {u"BESCHREIBUNG_WINDOW_FREE", u"BeschreibungWindow_Free"},
    {u"BESCHREIBUNG_WINDOW_SERVICE_FREE", u"BeschreibungWindowService_Free"},
    {u"BESCHREIBUNG_WINDOW_KONTAKT_FREE", u"BeschreibungWindowKontakt_Free"},
    {u"BESCHREIBUNG_WINDOW_IMPRESSUM_FREE", u"BeschreibungWindowImpressum_Free"},
    {u"UNTERTITEL_FREE", u"Untertitel_Free"},
    {u"UNTERTITEL_WINDOW_FREE", u"UntertitelWindow_Free"},
    {u"UNTERTITEL_WINDOW_SERVICE_FREE", u"UntertitelWindowService_Free"},
    {u"UNTERTITEL_WINDOW_KONTAKT_FREE", u"UntertitelWindowKontakt_Free"},
    {u"UNTERTITEL_WINDOW_IMPRESSUM_FREE", u"UntertitelWindowImpressum_Free"},
    {u"TEXT_WINDOW_KONTAKT_FREE", u"TextWindowKontakt_Free"},
    {u"BEZEICHNUNG_FREE", u"Bezeichnung_Free"},
    {u"BEZEICHNUNG_SERVICE_FREE", u"BezeichnungService_Free"},
    {u"BEZEICHNUNG_KONTAKT_FREE", u"BezeichnungKontakt_Free"},
    {u"BEZEICHNUNG_IMPRESSUM_FREE", u"BezeichnungImpressum_Free"},
    {u"BEZEICHNUNG_EIGEN_FREE", u"BezeichnungEigen_Free"},
    {u"MORE_FREE", u"More_Free"},
    {u"KURZBESCHREIBUNG_FREE", u"Kurzbeschreibung_Free"},
    {u"DETAILBESCHREIBUNG_FREE", u"Detailbeschreibung_Free"},
    {u"BESONDERHEITEN_FREE", u"Besonderheiten_Free"},
    {u"ANHANG_FREE", u"Anhang_Free"},
    {u"HERSTELLER_FREE", u"Hersteller_Free"},
    {u"WAEHRUNG_FREE", u"Waehrung_Free"},
    {u"OPTIONS_FREE", u"Options_Free"},
    {u"FIRMENNAME_FREE", u"Firmenname_Free"},
    {u"NAME_FREE", u"Name_Free"},
    {u"STRASSE_FREE", u"Strasse_Free"},
    {u"PLZORT_FREE", u"PLZOrt_Free"},
    {u"TELEFON_FREE", u"Telefon_Free"},
    {u"FAX_FREE", u"Fax_Free"},
    {u"EMAIL_FREE", u"EMail_Free"},
};

// Suffixes of the elements that also get a colour placeholder. Tables makes "INPUT_SEARCH" into
// "{COLOR_INPUT_SEARCH}" with key "ColorInputSearch", taking the stem from FontElements; a suffix
// missing there makes StemOf throw while the tables are built.
constexpr const char16_t* ColourElements[] = {u"INPUT",
                                              u"INPUT_SEARCH",
                                              u"INPUT_KONTAKT",
                                              u"INPUT_BASKET",
                                              u"BUTTON",
                                              u"BUTTON_SEARCH",
                                              u"BUTTON_SERVICE",
                                              u"BUTTON_KONTAKT",
                                              u"BUTTON_IMPRESSUM",
                                              u"BUTTON_BASKET",
                                              u"BUTTON_BASKET_OK",
                                              u"BUTTON_KONTAKT_FREE",
                                              u"INPUT_FREE",
                                              u"INPUT_KONTAKT_FREE"};

// Placeholder prefix and key prefix of each font attribute, combined with every font element, the
// cart elements and the advert line: "FONTSIZE_" with MORE gives "{FONTSIZE_MORE}", read from
// "FontSizeMore".
constexpr const char16_t* FontAttributes[][2] = {
    {u"FONT_", u"Font"},           {u"FONTCOLOR_", u"FontColor"},
    {u"FONTSIZE_", u"FontSize"},   {u"FONTWEIGHT_", u"FontWeight"},
    {u"FONTSTYLE_", u"FontStyle"}, {u"FONTUNDERLINE_", u"FontUnderline"}};

/// Keys whose text placeholder is "{TEXT_" + the name in capitals + "}", in order.
constexpr const char16_t* TextKeys[] = {u"StartSuche",
                                        u"Suchergebnis",
                                        u"KeinSuchergebnis",
                                        u"Recalc",
                                        u"Schritt",
                                        u"Warenkorb",
                                        u"Bestellung",
                                        u"Zwischensumme",
                                        u"Artikel",
                                        u"ArtikelNr",
                                        u"BestellNr",
                                        u"Preis",
                                        u"GesamtPreis",
                                        u"Steuersatz",
                                        u"Menge",
                                        u"Bild",
                                        u"Empty",
                                        u"Versandkosten",
                                        u"Nachnahmegebuehr",
                                        u"Gesamtbetrag",
                                        u"MWStInclude",
                                        u"Konditionen",
                                        u"Versandart",
                                        u"Inland",
                                        u"Ausland",
                                        u"Zahlungsweise",
                                        u"Lastschrift",
                                        u"Nachnahme",
                                        u"Kreditkarte",
                                        u"Rechnung",
                                        u"Vorkasse",
                                        u"Treuhand",
                                        u"Fax",
                                        u"Geldinstitut",
                                        u"Kontonummer",
                                        u"Bankleitzahl",
                                        u"Kontoinhaber",
                                        u"Kartentyp",
                                        u"Kartennummer",
                                        u"Gueltigkeitsdatum",
                                        u"Karteninhaber",
                                        u"LieferAdressHeader",
                                        u"AdressAnschrift",
                                        u"AdressHeader",
                                        u"AdressAnrede",
                                        u"AdressName",
                                        u"AdressVorname",
                                        u"AdressNachname",
                                        u"AdressFirmenname",
                                        u"AdressStrasse",
                                        u"AdressPlz",
                                        u"AdressOrt",
                                        u"AdressLand",
                                        u"AdressTelefon",
                                        u"AdressFax",
                                        u"AdressEMail",
                                        u"AdressBemerkung",
                                        u"MussFelder",
                                        u"Bestelladresse",
                                        u"Lieferadresse",
                                        u"Herr",
                                        u"Frau",
                                        u"Firma",
                                        u"Anliegen"};

// Button captions, each replaced at every occurrence by the raw value, unlike the three
// first-occurrence captions in Tables.
constexpr NamePair ButtonTexts[] = {{u"{TEXT_BUTTON_RECALC}", u"TextButtonReCalc"},
                                    {u"{TEXT_BUTTON_KILL}", u"TextButtonKill"},
                                    {u"{TEXT_BUTTON_BESTELLUNG}", u"TextButtonBestellung"},
                                    {u"{TEXT_BUTTON_WEITER}", u"TextButtonWeiter"},
                                    {u"{TEXT_BUTTON_ZURUECK}", u"TextButtonZurueck"},
                                    {u"{TEXT_BUTTON_CLOSE}", u"TextButtonClose"},
                                    {u"{TEXT_BUTTON_LIEFERADRESSEPLUS}", u"TextButtonLieferadressePlus"},
                                    {u"{TEXT_BUTTON_LIEFERADRESSEMINUS}", u"TextButtonLieferadresseMinus"}};

// The value does not go in as it is: BgColorAttribute makes it a background-color style attribute,
// and an empty value just removes the placeholder.
constexpr NamePair ColourAttributes[] = {
    {u"{COLOR_MAIN_BACK}", u"ColorMainBack"},
    {u"{COLOR_BEZEICHNUNG}", u"ColorBezeichnung"},
    {u"{COLOR_BEZEICHNUNG_BASKET}", u"ColorBezeichnungBasket"},
    {u"{COLOR_BEZEICHNUNG_SERVICE}", u"ColorBezeichnungService"},
    {u"{COLOR_BEZEICHNUNG_KONTAKT}", u"ColorBezeichnungKontakt"},
    {u"{COLOR_BEZEICHNUNG_IMPRESSUM}", u"ColorBezeichnungImpressum"},
    {u"{COLOR_BEZEICHNUNG_EIGEN}", u"ColorBezeichnungEigen"},
    {u"{COLOR_BEZEICHNUNG_BASKET_OK}", u"ColorBezeichnungBasketOk"},
    {u"{COLOR_MORE}", u"ColorMore"},
    {u"{COLOR_MORE_BASKET}", u"ColorMoreBasket"},
    {u"{COLOR_MORE_SERVICE}", u"ColorMoreService"},
    {u"{COLOR_MORE_KONTAKT}", u"ColorMoreKontakt"},
    {u"{COLOR_MORE_IMPRESSUM}", u"ColorMoreImpressum"},
    {u"{COLOR_MORE_EIGEN}", u"ColorMoreEigen"},
    {u"{COLOR_MAIN}", u"ColorMain"},
    {u"{COLOR_WINDOW}", u"ColorWindow"},
    {u"{COLOR_WINDOW_SERVICE}", u"ColorWindowService"},
    {u"{COLOR_WINDOW_KONTAKT}", u"ColorWindowKontakt"},
    {u"{COLOR_WINDOW_IMPRESSUM}", u"ColorWindowImpressum"},
    {u"{COLOR_WINDOW_BASKET_OK}", u"ColorWindowBasketOk"},
    {u"{COLOR_WINDOWINNER}", u"ColorWindowInner"},
    {u"{COLOR_WINDOWINNER_SERVICE}", u"ColorWindowInnerService"},
    {u"{COLOR_WINDOWINNER_KONTAKT}", u"ColorWindowInnerKontakt"},
    {u"{COLOR_WINDOWINNER_IMPRESSUM}", u"ColorWindowInnerImpressum"},
    {u"{COLOR_WINDOWINNER_BASKET_OK}", u"ColorWindowInnerBasketOk"},
    {u"{COLOR_HEAD}", u"ColorHead"},
    {u"{COLOR_PRODUKT}", u"ColorProdukt"},
    {u"{COLOR_PREIS}", u"ColorPreis"},
    {u"{COLOR_BASKET}", u"ColorBasket"},
    {u"{COLOR_BASKET_LINE}", u"ColorBasketLine"},
    {u"{COLOR_BASKETHEAD}", u"ColorBasketHead"},
    {u"{COLOR_BASKETARTIKEL}", u"ColorBasketArtikel"},
    {u"{COLOR_BASKETTEXT}", u"ColorBasketText"},
    {u"{COLOR_BASKETINFO}", u"ColorBasketInfo"},
    {u"{COLOR_WINDOWINNER_FREE}", u"ColorWindowInner_Free"},
    {u"{COLOR_WINDOWINNER_SERVICE_FREE}", u"ColorWindowInnerService_Free"},
    {u"{COLOR_WINDOWINNER_KONTAKT_FREE}", u"ColorWindowInnerKontakt_Free"},
    {u"{COLOR_WINDOWINNER_IMPRESSUM_FREE}", u"ColorWindowInnerImpressum_Free"},
    {u"{COLOR_BEZEICHNUNG_FREE}", u"ColorBezeichnung_Free"},
    {u"{COLOR_BEZEICHNUNG_SERVICE_FREE}", u"ColorBezeichnungService_Free"},
    {u"{COLOR_BEZEICHNUNG_KONTAKT_FREE}", u"ColorBezeichnungKontakt_Free"},
    {u"{COLOR_BEZEICHNUNG_IMPRESSUM_FREE}", u"ColorBezeichnungImpressum_Free"},
    {u"{COLOR_BEZEICHNUNG_EIGEN_FREE}", u"ColorBezeichnungEigen_Free"},
    {u"{COLOR_MORE_FREE}", u"ColorMore_Free"},
    {u"{COLOR_PRODUKT_FREE}", u"ColorProdukt_Free"},
    {u"{COLOR_PREIS_FREE}", u"ColorPreis_Free"},
    {u"{COLOR_FRAME_LEFT}", u"ColorFrameLeft"},
    {u"{COLOR_FRAME_RIGHT}", u"ColorFrameRight"},
    {u"{COLOR_FRAME_TOP}", u"ColorFrameTop"},
    {u"{COLOR_FRAME_BOTTOM}", u"ColorFrameBottom"}};

// Size placeholders, replaced at every occurrence by the unchanged design value.
constexpr NamePair Sizes[] = {{u"{WIDTH_TABLE_MAIN}", u"WidthTableMain"},
                              {u"{WIDTH_FRAME_MAIN}", u"WidthFrameMain"},
                              {u"{WIDTH_FRAME_TREE}", u"WidthFrameTree"},
                              {u"{HEIGHT_FRAME_HEADER}", u"HeightFrameHeader"},
                              {u"{HEIGHT_FRAME_FOOTER}", u"HeightFrameFooter"},
                              {u"{WIDTH_SEARCH_INPUT}", u"WidthSearchInput"},
                              {u"{WIDTH_WINDOW}", u"WidthWindow"},
                              {u"{WIDTH_WINDOW_BASKET_OK}", u"WidthWindowBasketOk"},
                              {u"{HEIGHT_WINDOW}", u"HeightWindow"},
                              {u"{HEIGHT_WINDOW_BASKET_OK}", u"HeightWindowBasketOk"}};

// A border that becomes a CSS rule for a numbered table id through TabBorderRule instead of being
// inserted as it is.
struct BorderRule
{
    const char16_t* key; // the placeholder is "{BORDER_" + the key's name in capitals + "}"
    // Number in the "#tab" selector: BorderPreis, with 2, gives "#tab2{border:…}".
    int table;
    // Adds "_free" to the selector, as in "#tab1_free{…}".
    bool free;
};
// BorderPlaceholder names the placeholders: "BorderWindowKontakt" gives "{BORDER_WINDOW_KONTAKT}",
// while "BorderBasketInfo" gives "{BORDER_BASKETINFO}".
constexpr BorderRule BorderRules[] = {{u"BorderWindow", 1, false},
                                      {u"BorderWindowService", 1, false},
                                      {u"BorderWindowKontakt", 1, false},
                                      {u"BorderWindowImpressum", 1, false},
                                      {u"BorderWindowBasketOk", 1, false},
                                      {u"BorderProdukt", 1, false},
                                      {u"BorderPreis", 2, false},
                                      {u"BorderBasket", 1, false},
                                      {u"BorderBasketInfo", 2, false},
                                      {u"BorderWindow_Free", 1, true},
                                      {u"BorderWindowService_Free", 1, true},
                                      {u"BorderWindowKontakt_Free", 1, true},
                                      {u"BorderWindowImpressum_Free", 1, true},
                                      {u"BorderProdukt_Free", 1, true},
                                      {u"BorderPreis_Free", 2, true}};

/// Button and input borders, inserted as they are; placeholders named like the border rules.
constexpr const char16_t* PlainBorders[] = {
    u"BorderButton",          u"BorderButtonSearch",     u"BorderButtonService",  u"BorderButtonKontakt",
    u"BorderButtonImpressum", u"BorderButtonBasket",     u"BorderButtonBasketOk", u"BorderInput",
    u"BorderInputSearch",     u"BorderInputBasket",      u"BorderInputKontakt",   u"BorderButtonKontakt_Free",
    u"BorderInput_Free",      u"BorderInputKontakt_Free"};

// Raw values at every occurrence; "{ALIGN_ABBILDUNG_BASKET_OK}" is kept apart in Tables because
// only its first occurrence is replaced.
constexpr NamePair Alignments[] = {{u"{ALIGN_KATEGORIE}", u"AlignKategorie"},
                                   {u"{ALIGN_KATUNTERTITEL}", u"AlignKatUntertitel"},
                                   {u"{ALIGN_KATBESCHREIBUNG}", u"AlignKatBeschreibung"},
                                   {u"{ALIGN_SIDEBOTTOM}", u"AlignSideBottom"},
                                   {u"{ALIGN_COPYRIGHT}", u"AlignCopyright"}};

// The path is the replacement itself, so no design value is read; only the first occurrence of
// each placeholder is replaced.
constexpr NamePair FileReferences[] = {{u"{STYLE_SHOP}", u"css/css_sstyle.css"},
                                       {u"{STYLE_BODY}", u"css/css_body.css"},
                                       {u"{STYLE_TREE}", u"css/css_tree.css"},
                                       {u"{STYLE_MENU}", u"css/css_menu.css"},
                                       {u"{STYLE_WINDOW}", u"css/css_window.css"},
                                       {u"{STYLE_TOP}", u"css/css_top.css"},
                                       {u"{STYLE_BOTTOM}", u"css/css_bottom.css"},
                                       {u"{STYLE_LEFT}", u"css/css_left.css"},
                                       {u"{STYLE_RIGHT}", u"css/css_right.css"},
                                       {u"{STYLE_CART}", u"css/css_cart.css"},
                                       {u"{SCRIPT_COOKIE}", u"js/js_cookie.js"},
                                       {u"{SCRIPT_BASKET}", u"js/js_basket.js"},
                                       {u"{SCRIPT_SHOP}", u"js/js_sscript.js"},
                                       {u"{SCRIPT_TREE}", u"js/js_tree.js"},
                                       {u"{SCRIPT_TREE_FORMAT}", u"js/js_tree_format.js"},
                                       {u"{SCRIPT_TREE_NODES}", u"js/js_tree_nodes.js"},
                                       {u"{SCRIPT_MENU}", u"js/js_menu.js"},
                                       {u"{SCRIPT_MENU_ITEMS}", u"js/js_menu_items.js"},
                                       {u"{SCRIPT_SEARCHDATA}", u"js/js_searchdata.js"},
                                       {u"{SCRIPT_EXTSIDE}", u"js/js_extside.js"},
                                       {u"{SCRIPT_RELOADER}", u"js/js_reloader.js"}};

/// Parts X of "StyleBody" X whose placeholder is "{STYLEBODY_" X in capitals "}".
constexpr const char16_t* StyleBodies[] = {
    u"FrameLeft", u"FrameRight",    u"FrameTop",      u"FrameBottom",     u"Main",
    u"Window",    u"WindowService", u"WindowKontakt", u"WindowImpressum", u"WindowBasketOk"};

/// Parts X of "StyleHG" X ("{STYLE_HG_" X "}").
constexpr const char16_t* StyleBackgrounds[] = {u"Bezeichnung",
                                                u"BezeichnungBasket",
                                                u"BezeichnungService",
                                                u"BezeichnungKontakt",
                                                u"BezeichnungImpressum",
                                                u"BezeichnungEigen",
                                                u"BezeichnungBasketOk",
                                                u"More",
                                                u"MoreBasket",
                                                u"MoreService",
                                                u"MoreKontakt",
                                                u"MoreImpressum",
                                                u"MoreEigen",
                                                u"WindowInner",
                                                u"WindowInnerService",
                                                u"WindowInnerKontakt",
                                                u"WindowInnerImpressum",
                                                u"WindowInnerBasketOk",
                                                u"Produkt",
                                                u"Preis",
                                                u"Bezeichnung_Free",
                                                u"BezeichnungService_Free",
                                                u"BezeichnungKontakt_Free",
                                                u"BezeichnungImpressum_Free",
                                                u"BezeichnungEigen_Free",
                                                u"More_Free",
                                                u"WindowInner_Free",
                                                u"WindowInnerService_Free",
                                                u"WindowInnerKontakt_Free",
                                                u"WindowInnerImpressum_Free",
                                                u"Produkt_Free",
                                                u"Preis_Free"};

/// Parts X of "HG" X ("{HG_" X "}") with a background attribute.
constexpr const char16_t* Backgrounds[] = {u"FrameLeft",
                                           u"FrameRight",
                                           u"FrameTop",
                                           u"FrameBottom",
                                           u"Main",
                                           u"Bezeichnung",
                                           u"BezeichnungBasket",
                                           u"BezeichnungService",
                                           u"BezeichnungKontakt",
                                           u"BezeichnungImpressum",
                                           u"BezeichnungEigen",
                                           u"BezeichnungBasketOk",
                                           u"More",
                                           u"MoreBasket",
                                           u"MoreService",
                                           u"MoreKontakt",
                                           u"MoreImpressum",
                                           u"MoreEigen",
                                           u"Window",
                                           u"WindowService",
                                           u"WindowKontakt",
                                           u"WindowImpressum",
                                           u"WindowBasketOk",
                                           u"WindowInner",
                                           u"WindowInnerService",
                                           u"WindowInnerKontakt",
                                           u"WindowInnerImpressum",
                                           u"WindowInnerBasketOk",
                                           u"Produkt",
                                           u"Preis",
                                           u"Bezeichnung_Free",
                                           u"BezeichnungService_Free",
                                           u"BezeichnungKontakt_Free",
                                           u"BezeichnungImpressum_Free",
                                           u"BezeichnungEigen_Free",
                                           u"More_Free",
                                           u"Produkt_Free",
                                           u"Preis_Free",
                                           u"WindowInner_Free",
                                           u"WindowInnerService_Free",
                                           u"WindowInnerKontakt_Free",
                                           u"WindowInnerImpressum_Free"};

/// Graphics of the first picture pass; an empty key deletes the placeholder.
constexpr NamePair PicturesFirst[] = {{u"{G_BACK}", u"gBack"},
                                      {u"{G_HOME}", u"gHome"},
                                      {u"{G_PAPERBASKET}", u"gPaperbasket"},
                                      {u"{G_LINK}", u"gLink"},
                                      {u"{G_NULL}", u"gNull"},
                                      {u"{G_PAGE}", u"gPage"},
                                      {u"{G_EXTERN}", u"gExtern"},
                                      {u"{G_BASKET}", u""},
                                      {u"{G_TOWARENKORB}", u"gBasketTo"},
                                      {u"{G_SEARCH}", u"gSearch"},
                                      {u"{G_NEW}", u""},
                                      {u"{G_FOLDER}", u"gFolder"},
                                      {u"{G_FOLDEROPEN}", u"gFolderOpen"},
                                      {u"{G_MINUS}", u"gMinus"},
                                      {u"{G_MINUSBOTTOM}", u"gMinusBottom"},
                                      {u"{G_PLUS}", u"gPlus"},
                                      {u"{G_PLUSBOTTOM}", u"gPlusBottom"},
                                      {u"{G_LINE}", u"gLine"},
                                      {u"{G_JOIN}", u"gJoin"},
                                      {u"{G_JOINBOTTOM}", u"gJoinBottom"},
                                      {u"{G_C}", u"gC"},
                                      {u"{G_E}", u"gE"}};

// Graphics of the message pass, which runs after the backgrounds and again at the end of the
// picture expansion.
constexpr NamePair PicturesMessages[] = {{u"{G_ERROR}", u"gError"},
                                         {u"{G_WARNING}", u"gWarning"},
                                         {u"{G_INFO}", u"gInfo"},
                                         {u"{G_EMAIL}", u"gEmail"},
                                         {u"{G_EMAIL_BIG}", u"gEmailBig"}};

/// "WindowInnerBasketOk" -> "WINDOW_INNER_BASKET_OK"; "Produkt_Free" -> "PRODUKT_FREE".
QString CapitalName(QStringView camel)
{
    // An underscore goes in only where a capital follows a small letter, so runs of capitals stay
    // together: "PLZOrt" gives "PLZORT". An existing underscore is copied, and the capital after
    // it gets no second one.
    QString out;
    for (qsizetype i = 0; i < camel.size(); ++i) {
        const QChar c = camel.at(i);
        if (i > 0 && c.isUpper() && camel.at(i - 1).isLower())
            out += u'_';
        out += c.toUpper();
    }
    return out;
}

// A placeholder with its resolved key. Value turns the index into the session's current text, so
// the one static table holds no values and serves every session passed in.
struct KeyRule
{
    Placeholder placeholder;
    int key; // -1: no key, the value is empty
};

KeyRule Rule(QStringView placeholder, QStringView key)
{
    // An empty key gives -1, for which Value returns an empty string. The placeholder is then
    // deleted, which is how "{G_BASKET}" and "{G_NEW}" are removed.
    return {Placeholder(placeholder), key.isEmpty() ? -1 : DesignKeyIndex(key)};
}

// A placeholder without a design key, filled from the shop facts or a fixed text; the text is read
// as Latin-1.
Placeholder Ph(const char* text)
{
    return Placeholder(QString::fromLatin1(text));
}

/// Every placeholder of the expansion, resolved to key indices once.
struct Tables
{
    // Colour placeholders of the input and button elements, applied before fontRules.
    std::vector<KeyRule> colourElements;
    std::vector<KeyRule> fontRules; // attribute by attribute, element by element
    KeyRule textWkOk = Rule(u"{TEXT_WK_OK}", u"TextWkOk");
    KeyRule textHeadWkOk = Rule(u"{TEXT_HEAD_WK_OK}", u"TextHeadWkOk");
    // Print, send and reset captions; unlike buttonTexts, only their first occurrence is replaced.
    std::vector<KeyRule> firstButtonTexts{Rule(u"{TEXT_BUTTON_PRINT}", u"TextButtonPrint"),
                                          Rule(u"{TEXT_BUTTON_SEND}", u"TextButtonSend"),
                                          Rule(u"{TEXT_BUTTON_RESET}", u"TextButtonReset")};
    std::vector<KeyRule> buttonTexts;
    // Placeholders filled from the value store's page names and from the shop facts, not from a
    // key.
    Placeholder entrySide = Ph("{ENTRY_SIDE}"), startSide = Ph("{START_SIDE}"), shopName = Ph("{SHOP_NAME}"),
                shopTitle = Ph("{SHOP_TITEL}"), shopIdent = Ph("{SHOP_IDENT}"), shop = Ph("{SHOP}"),
                shopNr = Ph("{SHOP_NR}");
    KeyRule toWarenkorb = Rule(u"{TO_WARENKORB}", u"ToWarenkorb");
    Placeholder linkTextWarenkorb = Ph("{LINKTEXT_WARENKORB}");
    KeyRule suchlinkLeer = Rule(u"{TEXT_SUCHLINKLEER}", u"TextSuchlinkLeer");
    KeyRule produkteintrag = Rule(u"{TEXT_PRODUKTEINTRAG}", u"TextProdukteintrag");
    KeyRule suchen = Rule(u"{TEXT_SUCHEN}", u"TextSuchen");
    std::vector<KeyRule> texts;
    // Reads key "Zurueck" without the "Text" prefix the TextKeys rules add, and is escaped by
    // DesignText.
    KeyRule zurueck = Rule(u"{TEXT_ZURUECK}", u"Zurueck");
    // Its value becomes the text of a link that closes the window, at the first occurrence only.
    KeyRule schliessen = Rule(u"{SCHLIESSEN}", u"Schliessen");
    std::vector<KeyRule> margins{Rule(u"{MARGIN_LEFT}", u"MarginLeft"), Rule(u"{MARGIN_TOP}", u"MarginTop"),
                                 Rule(u"{MARGIN_WINDOW_LEFT}", u"MarginWindowLeft"),
                                 Rule(u"{MARGIN_WINDOW_TOP}", u"MarginWindowTop")};
    // A bare key index: its number decides whether the break placeholders become a div pair or
    // vanish.
    int breakBasketTo = DesignKeyIndex(u"BreakBasketTo");
    Placeholder breakStart = Ph("{BREAK_BASKETTO_START}"), breakEnd = Ph("{BREAK_BASKETTO_ENDE}");
    std::vector<KeyRule> colourAttributes;
    // Filled with fixed widths, not design values.
    Placeholder widthBezeichnung = Ph("{WIDTH_BEZEICHNUNG}"),
                widthBezeichnungFree = Ph("{WIDTH_BEZEICHNUNG_FREE}");
    std::vector<KeyRule> sizes;
    struct Border
    {
        KeyRule rule;
        int table;
        bool free;
    };
    // Border rules with the table number and free flag copied from BorderRules.
    std::vector<Border> borderRules;
    // Borders inserted as they are, with placeholders named by the same BorderPlaceholder scheme.
    std::vector<KeyRule> plainBorders;
    KeyRule alignAbbildungBasketOk = Rule(u"{ALIGN_ABBILDUNG_BASKET_OK}", u"AlignAbbildungBasketOk");
    std::vector<KeyRule> alignments;
    // Placeholder and relative path pairs.
    std::vector<std::pair<Placeholder, QString>> fileReferences;
    // StyleBody and StyleHG rules share one vector, since both become a style attribute through
    // StyleAttribute.
    std::vector<KeyRule> styleAttributes;
    // Frame page placeholders. Each position must match the facts array in ExpandPagePlaceholders,
    // which pairs them by index.
    std::vector<Placeholder> indexNames{
        Ph("{INDEX_LEFT}"),      Ph("{INDEX_HOME}"),       Ph("{INDEX_HEADER}"),   Ph("{INDEX_FOOTER}"),
        Ph("{INDEX_FRAMELEFT}"), Ph("{INDEX_FRAMERIGHT}"), Ph("{INDEX_FRAMETOP}"), Ph("{INDEX_FRAMEBOTTOM}")};
    Placeholder legalLinks = Ph("{RECHTLICHE_LINKS}");
    // Form target placeholders: preview runs blank four of them, other runs build them from the
    // shop URL.
    Placeholder mailIo = Ph("{MAIL_IO}"), mailNio = Ph("{MAIL_NIO}"), orderIo = Ph("{BESTELLUNG_IO}"),
                orderNio = Ph("{BESTELLUNG_NIO}"), orderAction = Ph("{BESTELLUNG_ACTION}"),
                orderTo = Ph("{BESTELLUNG_TO}"), orderSubject = Ph("{BESTELLUNG_SUBJECT}");
    // pictures
    std::vector<KeyRule> picturesFirst;
    std::vector<KeyRule> backgrounds;
    std::vector<KeyRule> picturesMessages;
    // Its whole-number value decides whether the first picture pass fills {G_PAGE}.
    int treeIdent = DesignKeyIndex(u"TreeIdent");
    // Compared with each picture rule's key to find the {G_PAGE} rule.
    int gPage = DesignKeyIndex(u"gPage");
    KeyRule kreuz = Rule(u"{G_KREUZ}", u"gKreuz");
    // cart box and advert line
    std::vector<std::pair<KeyRule, bool>> cartBox; // rule, all occurrences
    // Read both for the heading text and to decide whether the heading block stays.
    int textCart = DesignKeyIndex(u"TextCart");
    Placeholder cartHeadStart = Ph("{CART_HEAD_START}"), cartHeadEnd = Ph("{CART_HEAD_ENDE}");
    Placeholder cartText = Ph("{TEXT_CART}");
    // Advert text, its font attributes and its positions, all replaced at their first occurrence
    // only.
    std::vector<KeyRule> advertLine;

    // Builds every placeholder string and resolves every key once. The vectors follow the order of
    // the constant tables, and that order is the order of replacement. An exception from StemOf
    // propagates out of the first call of T().
    Tables()
    {
        for (const char16_t* element : ColourElements)
            colourElements.push_back(Rule(QString(u"{COLOR_" + QString::fromUtf16(element) + u'}'),
                                          QString(u"Color" + StemOf(element))));
        for (const auto& attribute : FontAttributes)
            for (const NamePair& element : FontElements)
                fontRules.push_back(
                    Rule(QString(u'{' + QString::fromUtf16(attribute[0]) + QString::fromUtf16(element.first) +
                                 u'}'),
                         QString(QString::fromUtf16(attribute[1]) + QString::fromUtf16(element.second))));
        for (const NamePair& p : ButtonTexts)
            buttonTexts.push_back(Rule(p.first, p.second));
        for (const char16_t* key : TextKeys)
            texts.push_back(Rule(QString(u"{TEXT_" + QString::fromUtf16(key).toUpper() + u'}'),
                                 QString(u"Text" + QString::fromUtf16(key))));
        for (const NamePair& p : ColourAttributes)
            colourAttributes.push_back(Rule(p.first, p.second));
        for (const NamePair& p : Sizes)
            sizes.push_back(Rule(p.first, p.second));
        for (const BorderRule& b : BorderRules)
            borderRules.push_back({BorderPlaceholder(b.key), b.table, b.free});
        for (const char16_t* key : PlainBorders)
            plainBorders.push_back(BorderPlaceholder(key));
        for (const NamePair& p : Alignments)
            alignments.push_back(Rule(p.first, p.second));
        for (const NamePair& p : FileReferences)
            fileReferences.emplace_back(Placeholder(p.first), QString::fromUtf16(p.second));
        for (const char16_t* part : StyleBodies)
            styleAttributes.push_back(Rule(QString(u"{STYLEBODY_" + CapitalName(part) + u'}'),
                                           QString(u"StyleBody" + QString::fromUtf16(part))));
        for (const char16_t* part : StyleBackgrounds)
            styleAttributes.push_back(Rule(QString(u"{STYLE_HG_" + CapitalName(part) + u'}'),
                                           QString(u"StyleHG" + QString::fromUtf16(part))));
        for (const NamePair& p : PicturesFirst)
            picturesFirst.push_back(Rule(p.first, p.second));
        for (const char16_t* part : Backgrounds)
            backgrounds.push_back(
                Rule(QString(u"{HG_" + CapitalName(part) + u'}'), QString(u"HG" + QString::fromUtf16(part))));
        for (const NamePair& p : PicturesMessages)
            picturesMessages.push_back(Rule(p.first, p.second));

        // Names for the second member of each cartBox pair: first replaces only the first
        // occurrence, all replaces every one.
        const auto first = false;
        const auto all = true;
        cartBox = {{Rule(u"{POS_CART_LEFT}", u"PosCartLeft"), first},
                   {Rule(u"{POS_CART_TOP}", u"PosCartTop"), first},
                   {Rule(u"{ALIGN_CARTHEAD}", u"AlignCartHead"), first},
                   {Rule(u"{ALIGN_CART}", u"AlignCart"), all},
                   {Rule(u"{BORDER_CART}", u"BorderCart"), all},
                   {Rule(u"{WIDTH_CART}", u"WidthCart"), all},
                   {Rule(u"{SPACING_CART}", u"SpacingCart"), first},
                   {Rule(u"{COLOR_CARTHEAD}", u"ColorCartHead"), all},
                   {Rule(u"{COLOR_CART}", u"ColorCart"), all}};
        // Font placeholders of the cart heading and the cart, such as "{FONTSIZE_CARTHEAD}" with
        // key "FontSizeCartHead". The key stem is spelled out because these elements are not in
        // FontElements.
        for (const char16_t* element : {u"CARTHEAD", u"CART"})
            for (const auto& attribute : FontAttributes)
                cartBox.emplace_back(
                    Rule(
                        QString(u'{' + QString::fromUtf16(attribute[0]) + QString::fromUtf16(element) + u'}'),
                        QString(QString::fromUtf16(attribute[1]) + (QStringView(element) == u"CART"
                                                                        ? QStringLiteral("Cart")
                                                                        : QStringLiteral("CartHead")))),
                    first);
        // Advert order is the text, the six font attributes with "WERBUNG" (such as
        // "{FONTCOLOR_WERBUNG}" from "FontColorWerbung"), then the two positions.
        advertLine.push_back(Rule(u"{TEXT_WERBUNG}", u"TextWerbung"));
        for (const auto& attribute : FontAttributes)
            advertLine.push_back(Rule(QString(u'{' + QString::fromUtf16(attribute[0]) + u"WERBUNG}"),
                                      QString(QString::fromUtf16(attribute[1]) + u"Werbung")));
        advertLine.push_back(Rule(u"{POS_WERBUNG_BOTTOM}", u"PosWerbungBottom"));
        advertLine.push_back(Rule(u"{POS_WERBUNG_RIGHT}", u"PosWerbungRight"));
    }

    /// Key stem of the font element whose placeholder suffix is given.
    static QString StemOf(const char16_t* suffix)
    {
        // Linear search of FontElements by suffix; only the constructor calls it.
        for (const NamePair& element : FontElements)
            if (QStringView(element.first) == QStringView(suffix))
                return QString::fromUtf16(element.second);
        // A colour element without a font element stops the table build instead of getting an
        // empty key.
        throw VelmoraError(QStringLiteral("Unbekanntes Schriftelement: %1").arg(QStringView(suffix)));
    }

    /// "{BORDER_" + the key without "Border" in capitals + "}".
    static KeyRule BorderPlaceholder(const char16_t* key)
    {
        const QString name = QString::fromUtf16(key);
        // "Border" has six letters, so mid(6) leaves the rest: "BorderInputSearch" gives
        // "{BORDER_INPUT_SEARCH}" with the full name as key.
        return Rule(QString(u"{BORDER_" + BorderSuffix(name.mid(6)) + u'}'), name);
    }

    static QString BorderSuffix(const QString& part)
    {
        // The box borders keep the words of the key apart ("WINDOW_BASKET_OK"); "BASKETINFO" is one word.
        return part == u"BasketInfo" ? QStringLiteral("BASKETINFO") : CapitalName(part);
    }
};

const Tables& T()
{
    // Built on the first call; every later call returns the same instance.
    static const Tables tables;
    return tables;
}

PictureReference PictureOf(const ShopSession& s, ExpansionRun& run, const QString& value)
{
    // A graphics placeholder as value follows its design value, which may change without a load.
    if (value.contains(u'{')) {
        const QString path = ResolveImagePath(s, value);
        // When no path is found, the URL is built from the value itself and path stays empty;
        // BackgroundAttribute and the {G_KREUZ} rule use that empty path to drop the picture.
        return {path, ImageUrl(s, path.isEmpty() ? value : path, run.placePicture)};
    }
    auto& references = run.pictures;
    auto it = references.find(value);
    if (it == references.end()) {
        const QString path = ResolveImagePath(s, value);
        // insert returns the new entry's iterator, so cached and new values end in the same
        // return.
        it = references.insert(value, {path, ImageUrl(s, path.isEmpty() ? value : path, run.placePicture)});
    }
    return *it;
}

const QString& Value(const ShopSession& s, int key)
{
    // Static, so a reference can also be returned for a rule without a key (-1).
    static const QString none;
    return key < 0 ? none : s.values().value(key);
}

/// A web address from the shop settings as it goes into a form attribute or script string of a page. Quotes,
/// angle brackets and blanks are percent-encoded: the address stays the same, but it cannot end the attribute
/// or the string it stands in.
QString PageSafeAddress(const QString& address)
{
    QString safe;
    safe.reserve(address.size());
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        // Code units up to the blank (controls, tab, space) and the listed quote, backtick and
        // bracket characters become %XX. A space gives "%20", '"' gives "%22" and a tab "%09",
        // thanks to the padding to two hex digits; toUpper makes the hex letters capitals, so '<'
        // gives "%3C".
        if (u <= u' ' || u == u'"' || u == u'\'' || u == u'<' || u == u'>' || u == u'`')
            safe += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            safe += c;
    }
    return safe;
}

/// A shop text (name, order recipient, ...) for its place in the page.
QString ShopText(const QString& text, PageContext context)
{
    // Shop texts are plain: escaped as a script string in script context, otherwise for an HTML
    // attribute.
    return context == PageContext::Script ? EscapeJsString(text) : EscapeHtmlAttribute(text);
}

/// A design text, which is an HTML fragment, for its place in the page.
QString DesignText(const QString& html, PageContext context)
{
    // Design texts are HTML fragments, so in HTML context they go through the fragment escaping
    // for attributes instead of plain attribute escaping.
    return context == PageContext::Script ? EscapeJsString(html) : EscapeHtmlFragmentForAttribute(html);
}

/// A design value read as a whole number, `fallback` when it is none.
int WholeNumber(const QString& value, int fallback)
{
    bool ok = false;
    // Blanks around the number are ignored, so " 2 " gives 2; an empty, fractional or other
    // non-integer text gives the fallback.
    const int number = value.trimmed().toInt(&ok);
    return ok ? number : fallback;
}

void Apply(const ShopSession& s, PlaceholderText& text, const KeyRule& rule, bool all = true)
{
    // The key is looked up only when mayContain allows the placeholder; all=false replaces just
    // the first occurrence.
    if (text.mayContain(rule.placeholder))
        text.replace(rule.placeholder, Value(s, rule.key), all);
}

template <typename Make>
void ApplyWith(PlaceholderText& text, const Placeholder& placeholder, Make make, bool all = true)
{
    // make runs only after the check passes, so picture lookups and escaping are built only for
    // placeholders the text may hold.
    if (text.mayContain(placeholder))
        text.replace(placeholder, make(), all);
}

/// Replaces a graphics placeholder by the export reference of the picture, or deletes it.
void ApplyPicture(const ShopSession& s, ExpansionRun& run, PlaceholderText& text,
                  const Placeholder& placeholder, const QString& value)
{
    // A blank value deletes the placeholder with no lookup and no cache entry. Otherwise the
    // picture's URL goes in, even when its path could not be resolved.
    ApplyWith(text, placeholder,
              [&] { return value.trimmed().isEmpty() ? QString() : PictureOf(s, run, value).url; });
}

void PicturesFirstPass(const ShopSession& s, ExpansionRun& run, PlaceholderText& text, bool pageAlways)
{
    const Tables& t = T();
    // With TreeIdent 0, missing or not a number, the first pass empties {G_PAGE} unless pageAlways
    // is set; TreeIdent "1" fills it from gPage.
    const bool withPage = pageAlways || WholeNumber(Value(s, t.treeIdent), 0) != 0;
    for (const KeyRule& rule : t.picturesFirst)
        ApplyPicture(s, run, text, rule.placeholder,
                     rule.key == t.gPage && !withPage ? QString() : Value(s, rule.key));
}

void PicturesMessagePass(const ShopSession& s, ExpansionRun& run, PlaceholderText& text)
{
    for (const KeyRule& rule : T().picturesMessages)
        ApplyPicture(s, run, text, rule.placeholder, Value(s, rule.key));
}

} // namespace

QString MergeStyleAttributes(const QString& html)
{
    // Two style attributes separated by one blank always contain this string, so a text without it
    // goes back unchanged with no copy.
    static const QString next = QStringLiteral("\" style=\"");
    if (IndexOfExact(html, next) < 0)
        return html;
    // One pass: a page of many products may hold a pair in every row. Most pages hold a style after another
    // attribute but no pair, so the copy starts with the first pair.
    const QStringView text(html);
    const QStringView open(u"style=\"");
    QString out;
    qsizetype copied = 0;
    // Each turn handles one style attribute together with the run of style attributes right after
    // it.
    for (qsizetype at = IndexOfExact(text, open); at >= 0;) {
        const qsizetype valueStart = at + open.size();
        const qsizetype close = text.indexOf(u'"', valueStart);
        // An unclosed value ends the scan; everything from copied on is appended unchanged below.
        if (close < 0)
            break;
        QString value;
        qsizetype end = close + 1;
        for (;;) {
            qsizetype second = end;
            while (second < text.size() && text[second].isSpace())
                ++second;
            // The run ends when no whitespace follows the attribute or the next attribute is not a
            // style: `style="a"style="b"` stays as it is.
            if (second == end || !text.sliced(second).startsWith(open))
                break;
            const qsizetype secondStart = second + open.size();
            const qsizetype secondClose = text.indexOf(u'"', secondStart);
            // An unclosed second value ends the run, keeping what was merged so far.
            if (secondClose < 0)
                break;
            // value stays null until a second style is found; null marks an attribute that needs
            // no rewrite.
            if (value.isNull())
                value = text.sliced(valueStart, close - valueStart).toString();
            // Parts are trimmed and joined with one ';', which is neither doubled after an
            // existing ';' nor put after an empty first part: `style="color:red" style="
            // margin:0"` gives `style="color:red;margin:0"`.
            value = value.trimmed();
            if (!value.isEmpty() && !value.endsWith(u';'))
                value += u';';
            value += text.sliced(secondStart, secondClose - secondStart).trimmed();
            end = secondClose + 1;
        }
        // Only merged runs are written; the text before each run is copied from copied up to the
        // attribute's start.
        if (!value.isNull()) {
            if (out.isNull())
                out.reserve(html.size());
            out += text.sliced(copied, at - copied);
            out += open;
            out += value;
            out += u'"';
            // Moving copied past the absorbed attributes, and the search below, keeps them from
            // being copied or visited again.
            copied = end;
        }
        at = IndexOfExact(text, open, end);
    }
    // Nothing was merged: the original string goes back and out stays unused.
    if (copied == 0)
        return html;
    out += text.sliced(copied);
    return out;
}

QString BgColorAttribute(const QString& value)
{
    // A blank value gives no attribute.
    QString colour = value.trimmed();
    if (colour.isEmpty())
        return {};
    // A value without '#' gets one in front, so "336699" gives `
    // style="background-color:#336699"`; a value holding '#' anywhere is used as it is.
    if (!colour.contains(u'#'))
        colour.prepend(u'#');
    // A style, not bgcolor: the pages are HTML5 and the attribute does nothing on their div and article.
    return QStringLiteral(" style=\"background-color:%1\"").arg(colour);
}

QString StyleAttribute(const QString& value)
{
    // A blank value gives nothing; otherwise the untrimmed value goes inside the style.
    return value.trimmed().isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(value);
}

QString BackgroundAttribute(const ShopSession& s, ExpansionRun& run, const QString& value)
{
    if (value.trimmed().isEmpty())
        return {};
    const PictureReference picture = PictureOf(s, run, value);
    // A picture whose path cannot be resolved gives no attribute, unlike ApplyPicture, which
    // inserts the URL anyway.
    if (picture.path.isEmpty())
        return {};
    QString url = picture.url;
    // Quotes in the URL are percent-encoded so that they cannot end the url('…') argument or the
    // attribute's double quotes.
    url.replace(u'\'', QLatin1String("%27")).replace(u'"', QLatin1String("%22"));
    return QStringLiteral(" style=\"background-image:url('%1')\"").arg(url);
}

QString TabBorderRule(const QString& value, int table, bool free)
{
    // Only an empty value gives nothing. For example "1px solid" for table 2, not free, gives
    // "#tab2{border:1px solid}".
    if (value.isEmpty())
        return {};
    return (free ? QStringLiteral("#tab%1_free{border:%2}") : QStringLiteral("#tab%1{border:%2}"))
        .arg(table)
        .arg(value);
}

void ExpandFontPlaceholders(const ShopSession& s, PlaceholderText& text)
{
    const Tables& t = T();
    // Colour placeholders first, then every font attribute rule, all at every occurrence.
    for (const KeyRule& rule : t.colourElements)
        Apply(s, text, rule);
    for (const KeyRule& rule : t.fontRules)
        Apply(s, text, rule);
}

void ExpandFontPlaceholders(const ShopSession& s, QString& text)
{
    // The QString overloads run the same expansion over a PlaceholderText built on the given
    // string.
    PlaceholderText t(text);
    ExpandFontPlaceholders(s, t);
}

void ExpandPicturePlaceholders(const ShopSession& s, ExpansionRun& run, PlaceholderText& text)
{
    const Tables& t = T();
    // Graphics come first, then backgrounds, messages and {G_KREUZ}, then both graphics passes
    // again. This first pass leaves {G_PAGE} to TreeIdent.
    PicturesFirstPass(s, run, text, false);
    for (const KeyRule& rule : t.backgrounds)
        ApplyWith(text, rule.placeholder, [&] { return BackgroundAttribute(s, run, Value(s, rule.key)); });
    PicturesMessagePass(s, run, text);
    // {G_KREUZ} becomes a non-breaking space and an image tag, or nothing when the value is blank
    // or its path cannot be resolved.
    ApplyWith(text, t.kreuz.placeholder, [&] {
        const QString& value = Value(s, t.kreuz.key);
        const PictureReference picture =
            value.trimmed().isEmpty() ? PictureReference() : PictureOf(s, run, value);
        if (picture.path.isEmpty())
            return QString();
        return QStringLiteral("&nbsp;<img src=\"%1\" alt=\"\" style=\"vertical-align:top\">")
            .arg(picture.url);
    });
    // Values inserted above may bring graphics placeholders of their own.
    PicturesFirstPass(s, run, text, true);
    // Message graphics brought in the same way. In the pass just before, {G_PAGE} is filled
    // whatever TreeIdent says.
    PicturesMessagePass(s, run, text);
}

void ExpandPicturePlaceholders(const ShopSession& s, ExpansionRun& run, QString& text)
{
    PlaceholderText t(text);
    ExpandPicturePlaceholders(s, run, t);
}

void ExpandPagePlaceholders(const ShopSession& s, ExpansionRun& run, PlaceholderText& text,
                            PageContext context)
{
    const Tables& t = T();
    // Shop facts of the run: names, addresses, link texts, frame page names and the preview flag.
    const ExpansionFacts& facts = run.facts;

    // 1. Texts
    ApplyWith(text, t.textWkOk.placeholder, [&] { return TextToHtmlUnlessHtml(Value(s, t.textWkOk.key)); });
    ApplyWith(text, t.textHeadWkOk.placeholder,
              [&] { return TextToHtmlUnlessHtml(Value(s, t.textHeadWkOk.key)); });
    for (const KeyRule& rule : t.firstButtonTexts)
        Apply(s, text, rule, false);
    for (const KeyRule& rule : t.buttonTexts)
        Apply(s, text, rule);

    // 2. Pages and shop
    const ShopLocation& shop = s.shop();
    // Entry and start page names come from the value store and are inserted without escaping.
    ApplyWith(text, t.entrySide, [&] { return s.values().entryPageName(); });
    ApplyWith(text, t.startSide, [&] { return s.values().startPageName(); });
    ApplyWith(text, t.shopName, [&] { return ShopText(facts.shopDisplayName, context); });
    ApplyWith(text, t.shopTitle, [&] {
        // An empty title falls back to the display name; either is escaped for the context.
        return ShopText(facts.shopTitle.isEmpty() ? facts.shopDisplayName : facts.shopTitle, context);
    });
    ApplyWith(text, t.shopIdent,
              [&] { return ShopText(QStringLiteral("%1;%2").arg(shop.number).arg(shop.name), context); });
    ApplyWith(text, t.shop, [&] { return ShopText(shop.name, context); });
    // Digits only, so no escaping.
    ApplyWith(text, t.shopNr, [&] { return QString::number(shop.number); });

    // 3. More texts
    Apply(s, text, t.toWarenkorb);
    // The cart link text goes in as the facts hold it.
    ApplyWith(text, t.linkTextWarenkorb, [&] { return facts.cartLinkText; });
    Apply(s, text, t.suchlinkLeer);
    Apply(s, text, t.produkteintrag);
    ApplyWith(text, t.suchen.placeholder, [&] { return TextToHtmlUnlessHtml(Value(s, t.suchen.key)); });
    // Every TextKeys rule, raw values at every occurrence.
    for (const KeyRule& rule : t.texts)
        Apply(s, text, rule);
    ApplyWith(text, t.zurueck.placeholder, [&] { return DesignText(Value(s, t.zurueck.key), context); });
    ApplyWith(
        text, t.schliessen.placeholder,
        [&] {
            // The value goes raw into the link text, at the first occurrence only.
            return QStringLiteral("<a class=more href=\"javascript:self.close()\" target=\"_self\">%1</a>")
                .arg(Value(s, t.schliessen.key));
        },
        false);

    // 4. Margins
    for (const KeyRule& rule : t.margins)
        Apply(s, text, rule);

    // 5. Line break around the cart link
    const bool breakCart = WholeNumber(Value(s, t.breakBasketTo), 1) == 1;
    ApplyWith(text, t.breakStart, [&] { return breakCart ? QStringLiteral("<div>") : QString(); });
    ApplyWith(text, t.breakEnd, [&] { return breakCart ? QStringLiteral("</div>") : QString(); });

    // 6. Colours as attributes
    for (const KeyRule& rule : t.colourAttributes)
        ApplyWith(text, rule.placeholder, [&] { return BgColorAttribute(Value(s, rule.key)); });

    // 7. Sizes
    ApplyWith(text, t.widthBezeichnung, [] { return QStringLiteral("90%"); });
    ApplyWith(text, t.widthBezeichnungFree, [] { return QStringLiteral("100%"); });
    for (const KeyRule& rule : t.sizes)
        Apply(s, text, rule);

    // 8. and 9. Borders
    for (const Tables::Border& border : t.borderRules)
        ApplyWith(text, border.rule.placeholder,
                  [&] { return TabBorderRule(Value(s, border.rule.key), border.table, border.free); });
    for (const KeyRule& rule : t.plainBorders)
        Apply(s, text, rule);

    // 10. Pictures
    ExpandPicturePlaceholders(s, run, text);

    // 11. Alignments
    Apply(s, text, t.alignAbbildungBasketOk, false);
    for (const KeyRule& rule : t.alignments)
        Apply(s, text, rule);

    // 12. File references
    for (const auto& reference : t.fileReferences)
        ApplyWith(
            text, reference.first, [&reference] { return reference.second; }, false);

    // 13. Background repeats
    for (const KeyRule& rule : t.styleAttributes)
        ApplyWith(text, rule.placeholder, [&] { return StyleAttribute(Value(s, rule.key)); });

    // 14. Frame page names
    const QString* const names[] = {&facts.indexLeft,     &facts.indexHome,       &facts.indexHeader,
                                    &facts.indexFooter,   &facts.indexFrameLeft,  &facts.indexFrameRight,
                                    &facts.indexFrameTop, &facts.indexFrameBottom};
    // indexNames and names hold the same eight frame pages in the same order, so index i links
    // each placeholder to its fact.
    for (size_t i = 0; i < t.indexNames.size(); ++i)
        ApplyWith(text, t.indexNames[i], [&] { return *names[i]; });

    // Legal links at every occurrence, as the facts hold them.
    ApplyWith(
        text, t.legalLinks, [&] { return facts.legalLinks; }, true);

    // 15. Form targets
    if (facts.preview) {
        // A preview has no live targets: the contact and order result placeholders go blank, and
        // the order form posts to the local page bestellung_nio.html.
        for (const Placeholder* p : {&t.mailIo, &t.mailNio, &t.orderIo, &t.orderNio})
            ApplyWith(
                text, *p, [] { return QString(); }, false);
        ApplyWith(
            text, t.orderAction, [] { return QStringLiteral("bestellung_nio.html"); }, false);
    } else {
        // One trailing '/' is dropped so that the join below gives a single slash. The address is
        // then percent-encoded wherever it could end an attribute or string.
        const QString url =
            PageSafeAddress(facts.shopUrl.endsWith(u'/') ? facts.shopUrl.chopped(1) : facts.shopUrl);
        const std::pair<const Placeholder*, const char*> targets[] = {{&t.mailIo, "kontakt_io"},
                                                                      {&t.mailNio, "kontakt_nio"},
                                                                      {&t.orderIo, "bestellung_io"},
                                                                      {&t.orderNio, "bestellung_nio"}};
        // Each target becomes the shop address, '/', the page name and ".html", at the first
        // occurrence only.
        for (const auto& target : targets)
            ApplyWith(
                text, *target.first,
                [&] { return QStringLiteral("%1/%2.html").arg(url, QLatin1String(target.second)); }, false);
        // The order action is encoded the same way.
        ApplyWith(
            text, t.orderAction, [&] { return PageSafeAddress(facts.orderAction); }, false);
    }
    // Recipient and subject are escaped for the context in preview and published runs alike.
    ApplyWith(
        text, t.orderTo, [&] { return ShopText(facts.orderRecipient, context); }, false);
    ApplyWith(
        text, t.orderSubject, [&] { return ShopText(facts.orderSubject, context); }, false);

    // 16.
    CompactLines(text.rawText());
}

void ExpandPagePlaceholders(const ShopSession& s, ExpansionRun& run, QString& text, PageContext context)
{
    PlaceholderText t(text);
    ExpandPagePlaceholders(s, run, t, context);
}

void ExpandCartBox(const ShopSession& s, PlaceholderText& text)
{
    const Tables& t = T();
    // Each cart rule is replaced at the first or at every occurrence, as its table entry says.
    for (const auto& [rule, all] : t.cartBox)
        Apply(s, text, rule, all);
    // The heading stands in every frame: its entities stay, a tag in it is shown, not run.
    ApplyWith(
        text, t.cartText, [&] { return EscapeHtmlFragment(Value(s, t.textCart)); }, false);
    // A blank heading removes the whole block between the two markers; otherwise only the start
    // marker goes and the block's content stays.
    if (Value(s, t.textCart).trimmed().isEmpty())
        text.removeBlock(t.cartHeadStart, t.cartHeadEnd);
    else
        text.replace(t.cartHeadStart, QString(), false);
    // The end marker is removed in both cases, at its first occurrence.
    text.replace(t.cartHeadEnd, QString(), false);
}

void ExpandCartBox(const ShopSession& s, QString& text)
{
    PlaceholderText t(text);
    ExpandCartBox(s, t);
}

void ExpandAdvertLine(const ShopSession& s, PlaceholderText& text)
{
    // First occurrence only, for the text, font and position placeholders alike.
    for (const KeyRule& rule : T().advertLine)
        Apply(s, text, rule, false);
}

void ExpandAdvertLine(const ShopSession& s, QString& text)
{
    PlaceholderText t(text);
    ExpandAdvertLine(s, t);
}

void RemoveEinblendenRules(QString& text)
{
    // Two removals: the grouped ".einblenden," rule up to and including its closing text, then the
    // "#einblenden{" rule.
    const QString fadeStart = QStringLiteral(".einblenden,");
    const QString fadeEnd = QStringLiteral("{FONTCOLOR_SUBINFO_FREE};}");
    const qsizetype from = text.indexOf(fadeStart);
    const qsizetype to = text.indexOf(fadeEnd);
    // Only when both are found and the end does not come before the start; otherwise this part
    // stays untouched.
    if (from >= 0 && to >= 0 && to >= from)
        text.remove(from, to + fadeEnd.size() - from);

    const qsizetype rule = text.indexOf(QStringLiteral("#einblenden{"));
    if (rule < 0)
        return;
    // The rule ends with "}" at the end of a line; CR LF and LF line ends are both accepted.
    for (qsizetype close = text.indexOf(u'}', rule); close >= 0; close = text.indexOf(u'}', close + 1)) {
        if (text.mid(close + 1, 2) == u"\r\n") {
            // close + 3 covers the '}' and the CR LF.
            text.remove(rule, close + 3 - rule);
            return;
        }
        if (text.mid(close + 1, 1) == u"\n") {
            // close + 2 covers the '}' and the LF.
            text.remove(rule, close + 2 - rule);
            return;
        }
    }
}

bool ExpandTemplateFile(const ShopSession& s, ExpansionRun& run, const QString& templatePath,
                        const QString& targetPath)
{
    // An empty path, or one that is not a file, returns false and writes nothing.
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isFile())
        return false;
    QString text = ReadTextFile(templatePath);
    // A ".js" target, in any letter case, gets script escaping for shop and design texts; every
    // other target gets HTML escaping.
    const bool script = targetPath.endsWith(QLatin1String(".js"), Qt::CaseInsensitive);
    ExpandPagePlaceholders(s, run, text, script ? PageContext::Script : PageContext::Html);
    // The target is written only after the whole expansion.
    WriteTextFile(targetPath, text);
    return true;
}

void CompactLines(QString& text)
{
    // Trims each line of characters up to the blank, drops empty and comment lines, and joins the
    // rest with LF: "  a \r\n\r\n// x\nb" gives "a\nb".
    const qsizetype n = text.size();
    if (n == 0) {
        // an empty text comes back empty but not null, as it always has
        QString out;
        out.reserve(0);
        text = std::move(out);
        return;
    }
    // Every page of a run passes through here: the lines are copied straight into a buffer that the result
    // cannot outgrow.
    QString out(n, Qt::Uninitialized);
    // Writes straight into the string's buffer and copies line content with memcpy, two bytes per
    // UTF-16 unit.
    auto* const o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* const s = QStringView(text).utf16();
    qsizetype written = 0;
    qsizetype pos = 0;
    // After a final line break, pos reaches n; the empty last line is then checked, dropped, and
    // the loop ends.
    while (pos <= n) {
        const qsizetype found = IndexOfLineBreak(text, pos);
        const qsizetype end = found < 0 ? n : found;
        qsizetype first = pos;
        qsizetype last = end;
        // Trims blanks, tabs, CR and other control characters, but not non-breaking spaces.
        while (first < last && s[first] <= u' ')
            ++first;
        while (last > first && s[last - 1] <= u' ')
            --last;
        const QStringView line(s + first, last - first);
        // Lines starting "///" or "// " go, except "// -->". A line starting "//" with no blank
        // after it stays, as does any line with "//" further on.
        const bool keep = !line.isEmpty() && !line.startsWith(u"///") &&
                          (!line.startsWith(u"// ") || line.startsWith(u"// -->"));
        if (keep) {
            // The separator goes only between kept lines, so the result has no leading or trailing
            // LF.
            if (written > 0)
                o[written++] = u'\n';
            std::memcpy(o + written, line.utf16(), static_cast<size_t>(line.size()) * 2);
            written += line.size();
        }
        if (end >= n)
            break;
        // CR LF advances by two, a lone CR or LF by one.
        pos = end + (s[end] == u'\r' && end + 1 < n && s[end + 1] == u'\n' ? 2 : 1);
    }
    out.truncate(written);
    text = std::move(out);
}

// Writes one CSS rule with CR LF line ends. The flags and indices pick entries of the font choice
// lists. Decoration, weight and style are written when set, or always when always is true (index 0
// then); size and family only for an index above 0. A link rule also covers :link, :active and
// :visited and gets a :hover rule.
void WriteClassRule(bool always, const QString& className, const QString& colour, QString& out, bool link,
                    const QString& extra, int styleFlag, int decorationFlag, int weightFlag, int sizeIndex,
                    int familyIndex)
{
    // value returns an empty string for an index outside the list, including -1.
    auto choice = [](const QStringList& list, int index) { return list.value(index); };
    if (link)
        out += QStringLiteral(".%1, .%1:link, .%1:active, .%1:visited{\r\n").arg(className);
    else
        out += QStringLiteral(".%1{\r\n").arg(className);
    if (always || decorationFlag)
        out +=
            QStringLiteral("\ttext-decoration:%1;\r\n").arg(choice(FontDecorationChoices(), decorationFlag));
    if (always || weightFlag)
        out += QStringLiteral("\tfont-weight:%1;\r\n").arg(choice(FontWeightChoices(), weightFlag));
    // Index 0, and -1 from a text indexOf did not find, both leave the declaration out.
    if (sizeIndex > 0)
        out += QStringLiteral("\tfont-size:%1;\r\n").arg(choice(FontSizeChoices(), sizeIndex));
    if (familyIndex > 0)
        out += QStringLiteral("\tfont-family:%1;\r\n").arg(choice(FontFamilyChoices(), familyIndex));
    if (always || styleFlag)
        out += QStringLiteral("\tfont-style:%1;\r\n").arg(choice(FontStyleChoices(), styleFlag));
    if (!colour.isEmpty())
        out += QStringLiteral("\tcolor:%1;\r\n").arg(colour);
    // extra is written as one declaration, but its text may hold several, as the menu rule's does.
    if (!extra.isEmpty())
        out += QStringLiteral("\t%1;\r\n").arg(extra);
    out += QStringLiteral("}\r\n");
    if (link) {
        // The hover rule carries the tree hover placeholders, not values.
        out += QStringLiteral(".%1:hover{\r\n").arg(className);
        out += QStringLiteral("\tcolor:{FONTCOLOROVER_TREE};\r\n");
        out += QStringLiteral("\tbackground-color:{FONTBACKGROUNDCOLOROVER_TREE};\r\n");
        out += QStringLiteral("\ttext-decoration:{FONTUNDERLINEOVER_TREE};\r\n");
        out += QStringLiteral("}\r\n");
    }
}

namespace {

// Separator of the fields of a tree or menu format string.
const QString Cr = QStringLiteral("\r");

int Flag(int value)
{
    // Any nonzero value counts as set, so 700 gives 1 and the tree and menu rules pick only index
    // 0 or 1 of the decoration, weight and style lists.
    return value != 0 ? 1 : 0;
}

int StrictNumber(const QString& field)
{
    // Strict: "x" or "1.5" throws instead of giving a fallback as WholeNumber does.
    bool ok = false;
    const int number = field.toInt(&ok);
    if (!ok)
        throw VelmoraError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(field));
    return number;
}

} // namespace

void WriteTreeClassRule(const DesignValueStore& values, bool always, const QString& format,
                        const QString& element, QString& out)
{
    // Fields in order: class name, decoration, weight, size index, family index, style, colour.
    // With an element given, fields left at 0 or empty (size and family at 0 or below) are taken
    // from the element's font keys.
    const QString className = FieldOf(0, format, Cr);
    int decoration = FieldIntOf(1, format, Cr);
    int weight = FieldIntOf(2, format, Cr);
    int size = FieldIntOf(3, format, Cr);
    int family = FieldIntOf(4, format, Cr);
    int style = FieldIntOf(5, format, Cr);
    QString colour = FieldOf(6, format, Cr);
    if (!element.isEmpty()) {
        if (colour.isEmpty())
            colour = values.get(QStringLiteral("FontColor") + element);
        if (decoration == 0)
            decoration = WholeNumber(values.get(QStringLiteral("FontUnderline") + element), 0);
        if (weight == 0)
            weight = WholeNumber(values.get(QStringLiteral("FontWeight") + element), 0);
        if (style == 0)
            style = WholeNumber(values.get(QStringLiteral("FontStyle") + element), 0);
        if (family <= 0)
            family =
                static_cast<int>(FontFamilyChoices().indexOf(values.get(QStringLiteral("Font") + element)));
        if (size <= 0)
            size =
                static_cast<int>(FontSizeChoices().indexOf(values.get(QStringLiteral("FontSize") + element)));
    }
    // Tree entries are always written as link rules with a hover rule.
    WriteClassRule(always, className, colour, out, true, QString(), Flag(style), Flag(decoration),
                   Flag(weight), size, family);
}

void WriteMenuClassRule(const DesignValueStore& values, bool always, const QString& format,
                        const QString& state, QString& out)
{
    auto field = [&format](int n) { return FieldOf(n, format, Cr); };
    // An empty field gives 0; anything else must be a whole number or the call throws.
    auto flagField = [&field](int n) { return field(n).isEmpty() ? 0 : StrictNumber(field(n)); };
    // The class name is field 0 with the state appended, for example a name followed by "TopOver".
    const QString className = field(0) + state;
    int decoration = flagField(1);
    const int weight = flagField(2);
    const int style = flagField(5);
    const QString sizeField = field(3);
    // An empty size or family field, or "0", falls back to the menu's own font keys, matched by
    // position in the choice lists.
    const int size =
        sizeField.isEmpty() || sizeField == u"0"
            ? static_cast<int>(FontSizeChoices().indexOf(values.get(QStringLiteral("FontSizeMenu"))))
            : StrictNumber(sizeField);
    const QString familyField = field(4);
    const int family =
        familyField.isEmpty() || familyField == u"0"
            ? static_cast<int>(FontFamilyChoices().indexOf(values.get(QStringLiteral("FontMenu"))))
            : StrictNumber(familyField);
    QString colour = field(6);
    if (colour.isEmpty())
        colour = values.get(QStringLiteral("FontColorMenu"));
    // Only the "TopOver" state takes the menu hover underline and colour; a hover colour replaces
    // even a colour given in the format.
    if (state == u"TopOver") {
        // Only the exact text "underline" sets the decoration flag.
        if (values.get(QStringLiteral("FontUnderlineOverMenu")) == u"underline")
            decoration = 1;
        const QString over = values.get(QStringLiteral("FontColorOverMenu"));
        if (!over.isEmpty())
            colour = over;
    }
    // Padding and alignment go in as one extra declaration: top 4, left 8 and align left give
    // "padding:4px 8px;" and then "text-align:left;" on the next line. The values are not checked.
    const QString extra =
        QStringLiteral("padding:%1px %2px;\r\n\ttext-align:%3")
            .arg(values.get(QStringLiteral("PosMenuItemTop")), values.get(QStringLiteral("PosMenuItemLeft")),
                 values.get(QStringLiteral("AlignMenuItem")));
    // Menu rules are plain class rules, without link states or a hover rule.
    WriteClassRule(always, className, colour, out, false, extra, Flag(style), Flag(decoration), Flag(weight),
                   size, family);
}

// Eleven comma-separated multiples of the step, from 0 to 10 steps: "12" gives "0,12,24,…,120",
// and a blank or non-numeric step gives eleven zeros.
QString IndentList(const QString& step)
{
    const int s = WholeNumber(step, 0);
    QString list = QStringLiteral("0");
    for (int i = 1; i <= 10; ++i)
        list += u',' + QString::number(i * s);
    return list;
}

} // namespace velmora
