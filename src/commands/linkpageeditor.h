#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velmora {

class ShopSession;
class CategoryTree;

// The link pages editor without its window: the rows of one page kind as the tabs load them, the checks
// before a row is saved with their messages, the save itself (the contact page together with its two result
// pages, the homepage together with the home node of the tree) and the own links' insert, move and delete.

/// The page kinds of the `link` table the editor knows; the tab index is the kind for 0 to 6.
namespace LinkKind {
enum : int
{
    Service = 0,
    Kontakt = 1,
    Warenkorb = 2,
    Impressum = 3,
    Homepage = 4,
    Sitemap = 5,
    Eigene = 6,
    KontaktErfolg = 50,
    KontaktFehler = 60
};
}

/// Where an entry stands in the generated shop (`posi`).
namespace LinkPosition {
enum : int
{
    Menu = 1,
    AboveTree = 2,
    BelowTree = 4
};
}

/// One `link` row with the columns the editor edits; the sort keys are left to the link ordering.
struct LinkRow
{
    int id = 0; ///< 0 for an own link not yet stored
    int kennung = LinkKind::Eigene;
    int posi = LinkPosition::BelowTree;
    bool sichtbar = true;
    QString linktext, bezeichnung, untertitel, beschreibung, abbildung;
    QString ausrichtung = QStringLiteral("right");
    QString link;
    QString linktarget = QStringLiteral("index_home");
    bool extern_ = false, infofenster = false, rahmen = true;
    QString linkformat, linkimage, popupData, metatags;
    int metatagId = 0;
    QString name, email, firmenname, strasse, plz, ort, telefon, fax;
    bool noHinweise = false;
    bool operator==(const LinkRow&) const = default;
};

/// Which controls a tab's frame carries; the checks follow them.
struct LinkFrameTraits
{
    bool hasExtern = false;   ///< "Externe Seite öffnen", "Link-URL:", popup settings
    bool hasPageText = false; ///< heading, subtitle, text, picture, alignment
    bool manyRows = false;    ///< own links: every row, with a navigator
};
LinkFrameTraits LinkFrameOf(int kennung);

/// "select * from link where kennung=? order by sort_menu,sort_tree_oben,sort_tree_unten"; throws
/// VelmoraError.
QList<LinkRow> LoadLinkRows(const QSqlDatabase& db, int kennung);
/// The first row of a kind, or a row of that kind with id 0 when the shop has none.
LinkRow LoadFirstLinkRow(const QSqlDatabase& db, int kennung);

/// The alignment list "Links", "Zentriert", "Rechts": index of a stored value ("left" or "Links" → 0 ...),
/// -1 for anything else; and the stored value of an index.
int AlignmentIndex(const QString& stored);
QString AlignmentValue(int index);
/// "Anzeigeart:": "_top" is the second entry ("Auf ganzer Seite"), anything else the first.
int TargetIndex(const QString& stored);
QString TargetValue(int index);

/// Refuses a link address that would lead out of the shop's pages or run script: a path with "..", an
/// absolute path, a backslash, or a scheme other than http and https ("javascript:", "file:", "data:").
/// Empty when the address may be stored, else the German message.
QString UnsafeLinkAddressMessage(const QString& address);

/// The first HTML tag of `text` that is opened and never closed (tags whose end is optional or that have none
/// do not count), as the message naming the field; empty when every tag is closed.
QString UnclosedHtmlMessage(const QString& text, const QString& label);
/// A warning for a picture name whose file is not found any more; empty for no picture or a found one.
QString MissingPictureMessage(const ShopSession& session, const QString& picture);

/// The checks before a row is saved, in order, each shown through the prompter with the field it concerns
/// in `field` (a column name): link text, its characters, the external address, the position, the e-mail
/// addresses of the contact and imprint pages, the page text's HTML. True when the row may be saved.
bool ValidateLinkRow(const LinkRow& row, const QString& design, QString* field = nullptr);

/// What an imprint lacks of the details a German imprint names: "Name", "Adresse", "E-Mail".
QStringList MissingImprintDetails(const LinkRow& row);

/// Writes the edited columns of a stored row, or inserts an own link (with a new id) and puts it last in its
/// position; in one transaction. Throws VelmoraError.
void StoreLinkRow(const QSqlDatabase& db, LinkRow& row);

/// The contact row with the pages shown after its message was sent (50) and after sending failed (60).
struct ContactPage
{
    LinkRow contact, success, failure;
};
ContactPage LoadContactPage(const QSqlDatabase& db);

/// Validates and saves the row of a single-row tab, showing any failure; on the homepage tab the home node
/// of `tree` then takes the row's values, on the imprint tab missing details are named, and a picture that is
/// not found is named. True when saved; else `field` names the column that was refused.
bool SaveLinkRow(ShopSession& session, LinkRow& row, QString* field = nullptr);
/// Validates the contact row and saves it together with its result pages: all or nothing. Result pages that
/// the shop does not have are skipped. True when saved.
bool SaveContactPage(ShopSession& session, ContactPage& page, QString* field = nullptr);

/// The home node of the tree takes the homepage row's values, as the tree's pages read them.
void ApplyHomepageToTree(CategoryTree& tree, const LinkRow& row);

/// A new own link: its defaults, kind 6, not stored yet.
LinkRow NewOwnLink();
/// Moves an entry to another place (1, 2 or 4); a stored row goes last there. True when the value is a place.
bool MoveLinkRow(const QSqlDatabase& db, LinkRow& row, int posi);
/// Asks "Link '%s' soll gelöscht werden! ..." (No preselected) and deletes the own link on Yes. True when
/// deleted; a row that was never stored is simply dropped.
bool DeleteOwnLink(const QSqlDatabase& db, const LinkRow& row);

/// The question before leaving a changed row: Yes validates and saves (false when either failed), No
/// discards, Cancel stays.
enum class LinkLeave
{
    Proceed, ///< nothing to ask, saved or discarded
    Stay
};
LinkLeave AskToSaveLinkRow(ShopSession& session, LinkRow& row, const LinkRow& stored,
                           bool* discarded = nullptr, QString* field = nullptr);
LinkLeave AskToSaveContactPage(ShopSession& session, ContactPage& page, const ContactPage& stored,
                               bool* discarded = nullptr, QString* field = nullptr);

/// The presentation of an entry: picture and font format record.
struct Presentation
{
    bool underline = false, bold = false, italic = false;
    int sizeIndex = -1, familyIndex = -1;
    quint32 color = 0x1FFFFFFF; ///< ColorNone
};
/// Reads a format record (fields separated by CR).
Presentation ReadPresentation(const QString& record);
/// The record written for `className`: empty when nothing is set, else the seven fields.
QString WritePresentation(const QString& className, const Presentation& p);

} // namespace velmora
