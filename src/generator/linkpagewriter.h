#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace velmora {

struct GenerationContext;
struct SiteParts;

// The pages of the link table: service, contact, imprint, sitemap, own pages, the contact result pages and
// the order result windows. Each is an ordinary page of the main frame or an info window.

/// The design placeholders that stand for the generic style placeholders of the two link page templates
/// ("{COLOR_BEZEICHNUNG}" and the like), chosen by the page's kind and whether it is framed. An empty value
/// deletes the generic placeholder. `widthTableMain` is the name of the design value of the page's width.
struct LinkPageStyles
{
    QString colorBezeichnung, hgBezeichnung, styleHgBezeichnung;
    QString colorMore, hgMore, styleHgMore;
    QString colorProdukt, hgProdukt, styleHgProdukt, borderProdukt;
    QString colorMain, hgMain, styleBodyMain;
    QString widthTableMain;
};
LinkPageStyles SelectLinkPageStyles(int kind, bool framed);

/// The CSS classes of a link page by its kind; the window and box classes carry "_free" when unframed.
struct LinkPageClasses
{
    QString window, box, button, heading, more, subtitle, description, text;
};
LinkPageClasses LinkPageClassNames(int kind, bool framed);

/// The name of the info window a page of that kind opens in ("Servicewindow" + shop number, ...).
QString InfoWindowName(int kind, int shopNumber);
/// The address of a link page: its file name, or for an info window the call of the design's `windowopen`
/// with the file name, the window name and the size.
QString LinkPageAddress(const QString& fileName, bool infoWindow, int kind, int shopNumber,
                        const QString& width, const QString& height);

/// True for a name that may become a file of the export: a plain file name with a page extension, no folder,
/// no way up, no scheme. Link rows and pool rows are the user's text; nothing else is written.
bool IsExportPageName(const QString& name);
/// True for a plain file name inside the export folder (no folder, no way up, no hidden file).
bool IsExportFileName(const QString& name);

enum class LinkPlace
{
    Tree, ///< pages "l_" + id + ".html"
    Menu  ///< pages "s_" + id + ".html"
};

struct LinkPageResult
{
    /// Where the tree, the menu and the search lead: the file name or a `windowopen` call. Empty when the
    /// page was refused.
    QString address;
    /// The page's file name in the export, also when an earlier step wrote it.
    QString fileName;
    /// True when this call wrote the page.
    bool written = false;
    /// The keywords collected for the page (empty when it was not written).
    QString keywords;
};

/// Writes the page of a link row that opens no external address. `pageName` is "shoplink", "shopkontakt" or
/// empty; `fileName` names the output instead of the place's default name; a page that exists already is
/// not written again. A file name that is not a plain page name of the export is refused: the page is
/// skipped and the German message goes to the run's log.
LinkPageResult WriteLinkPage(GenerationContext& run, SiteParts& parts, const QSqlRecord& row, bool infoWindow,
                             const QString& pageName, const QString& fileName, LinkPlace place);

/// Writes the contact and order result pages under the names their rows give. The forms lead to them
/// whether the trader placed them below the tree, in the menu or nowhere, and they never get an entry of
/// their own. A preview writes only the failure pages, since its forms never reach a script.
void WriteResultPages(GenerationContext& run, SiteParts& parts);

/// The placeholder of a link page's text where the withdrawal form goes ("Widerruf bestätigen").
inline constexpr char WithdrawalFormPlaceholder[] = "{WIDERRUF_FORMULAR}";
/// True when a visible link page of the shop holds the withdrawal form.
bool HasWithdrawalForm(const QSqlDatabase& db);

/// The markup of the legal links every content page shows: the visible pages of the service, contact,
/// imprint, sitemap and own rows placed below the tree, as plain links to their pages.
QString LegalLinksMarkup(const GenerationContext& run);

/// "Link „Impressum“": how a message of the run names a link row.
QString LinkOwner(const QString& linkText);

} // namespace velmora
