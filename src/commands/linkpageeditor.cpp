/*
 * Loads, checks and stores the link table rows behind the fixed pages and the user's own links,
 * and supports the editor with presentation records and leave-without-saving questions. A row is
 * read whole by RowFromQuery, edited as a LinkRow, checked by ValidateLinkRow, and written by
 * StoreLinkRow. StoreLinkRow pairs the column list EditedColumns with the values from RowValues,
 * so the two must stay in the same order. SaveLinkRow and SaveContactPage wrap validation and
 * storage, show messages on failure and return false, and then run follow-up steps such as copying
 * the homepage into the category tree. A row that is added, or moved to another place, is put last
 * in that place's sort column.
 */
#include "commands/linkpageeditor.h"

#include "core/colors.h"
#include "core/error.h"
#include "core/fieldlimits.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/textfields.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/linkvalue.h"
#include "generator/templatemarkup.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace velmora {

namespace {

// Field separator of the presentation records read and written at the end of this file.
const QString Cr = QStringLiteral("\r");

// Every column the editor writes, in the order of the values RowValues gives.
const QStringList& EditedColumns()
{
    static const QStringList columns = {
        QStringLiteral("posi"),        QStringLiteral("sichtbar"),    QStringLiteral("Linktext"),
        QStringLiteral("Bezeichnung"), QStringLiteral("Untertitel"),  QStringLiteral("Beschreibung"),
        QStringLiteral("Abbildung"),   QStringLiteral("Ausrichtung"), QStringLiteral("Link"),
        QStringLiteral("Linktarget"),  QStringLiteral("Extern"),      QStringLiteral("Infofenster"),
        QStringLiteral("Rahmen"),      QStringLiteral("Linkformat"),  QStringLiteral("Linkimage"),
        QStringLiteral("PopupData"),   QStringLiteral("Metatags"),    QStringLiteral("Metatag_id"),
        QStringLiteral("Name"),        QStringLiteral("EMail"),       QStringLiteral("Firmenname"),
        QStringLiteral("Strasse"),     QStringLiteral("PLZ"),         QStringLiteral("Ort"),
        QStringLiteral("Telefon"),     QStringLiteral("Fax"),         QStringLiteral("NoHinweise")};
    return columns;
}

// Returns 27 values in the exact order of EditedColumns. The id is left out because it is the key,
// and the kind is left out because only an insert writes it.
QVariantList RowValues(const LinkRow& r)
{
    return {r.posi,      r.sichtbar,    r.linktext,   r.bezeichnung, r.untertitel, r.beschreibung,
            r.abbildung, r.ausrichtung, r.link,       r.linktarget,  r.extern_,    r.infofenster,
            r.rahmen,    r.linkformat,  r.linkimage,  r.popupData,   r.metatags,   r.metatagId,
            r.name,      r.email,       r.firmenname, r.strasse,     r.plz,        r.ort,
            r.telefon,   r.fax,         r.noHinweise};
}

// Reads by column name, so the column order of "select *" does not matter.
LinkRow RowFromQuery(const QSqlQuery& q)
{
    const auto text = [&q](const char* column) { return q.value(QLatin1String(column)).toString(); };
    const auto flag = [&q](const char* column) { return q.value(QLatin1String(column)).toBool(); };
    LinkRow r;
    r.id = q.value(QStringLiteral("id")).toInt();
    r.kennung = q.value(QStringLiteral("kennung")).toInt();
    r.posi = q.value(QStringLiteral("posi")).toInt();
    r.sichtbar = flag("sichtbar");
    r.linktext = text("Linktext");
    r.bezeichnung = text("Bezeichnung");
    r.untertitel = text("Untertitel");
    r.beschreibung = text("Beschreibung");
    r.abbildung = text("Abbildung");
    r.ausrichtung = text("Ausrichtung");
    r.link = text("Link");
    r.linktarget = text("Linktarget");
    r.extern_ = flag("Extern");
    r.infofenster = flag("Infofenster");
    r.rahmen = flag("Rahmen");
    r.linkformat = text("Linkformat");
    r.linkimage = text("Linkimage");
    r.popupData = text("PopupData");
    r.metatags = text("Metatags");
    r.metatagId = q.value(QStringLiteral("Metatag_id")).toInt();
    r.name = text("Name");
    r.email = text("EMail");
    r.firmenname = text("Firmenname");
    r.strasse = text("Strasse");
    r.plz = text("PLZ");
    r.ort = text("Ort");
    r.telefon = text("Telefon");
    r.fax = text("Fax");
    r.noHinweise = flag("NoHinweise");
    return r;
}

// Menu and AboveTree have their own columns; every other posi, BelowTree included, maps to
// sort_tree_unten.
QString SortColumnOf(int posi)
{
    switch (posi) {
    case LinkPosition::Menu:
        return QStringLiteral("sort_menu");
    case LinkPosition::AboveTree:
        return QStringLiteral("sort_tree_oben");
    default:
        return QStringLiteral("sort_tree_unten");
    }
}

// Puts the row last among the entries of its place, so a new or moved link does not jump to the front.
void PutLast(const QSqlDatabase& db, int id, int posi)
{
    const QString column = SortColumnOf(posi);
    // Takes the maximum over the other rows of the same place, leaving out the row itself so its
    // old value does not count. Example: others at 0, 1, 4 give 5. With no other rows the null
    // maximum reads as 0, so the row gets 1.
    const int last =
        QueryValue(
            db, QStringLiteral("select max(%1) from link where kennung<10 and posi=? and id<>?").arg(column),
            {posi, id})
            .toInt();
    RunStatement(db, QStringLiteral("update link set %1=? where id=?").arg(column), {last + 1, id});
}

// Reports the failing column through field so the editor can focus it. An empty message means the
// check already showed its own. Always returns false so callers can write "return Refuse(...)".
bool Refuse(const QString& message, const char* column, QString* field)
{
    if (field)
        *field = QLatin1String(column);
    if (!message.isEmpty())
        ShowMessageOk(message, MessageKind::Information);
    return false;
}

// Writes the result pages by their ids, every edited column but the id, as the contact tab holds them.
void StoreResultPage(const QSqlDatabase& db, const LinkRow& row)
{
    // Only updates rows that already exist: with id 0, or with an id no longer in the table, the
    // result page is not written, unlike StoreLinkRow, which inserts.
    if (row.id <= 0 || !QueryValue(db, QStringLiteral("select id from link where id=?"), {row.id}).isValid())
        return;
    QStringList assignments;
    for (const QString& column : EditedColumns())
        assignments.append(column + QStringLiteral("=?"));
    QVariantList values = RowValues(row);
    values.append(row.id);
    RunStatement(db,
                 QStringLiteral("update link set ") + assignments.join(QStringLiteral(", ")) +
                     QStringLiteral(" where id=?"),
                 values);
}

} // namespace

LinkFrameTraits LinkFrameOf(int kennung)
{
    // Kinds not listed get the default traits. ValidateLinkRow uses hasExtern and hasPageText from
    // these traits to pick its checks.
    switch (kennung) {
    case LinkKind::Warenkorb:
        return {false, false, false};
    case LinkKind::Homepage:
        return {false, true, false};
    case LinkKind::Eigene:
        return {true, true, true};
    case LinkKind::KontaktErfolg:
    case LinkKind::KontaktFehler:
        return {false, true, false};
    default:
        return {true, true, false};
    }
}

QList<LinkRow> LoadLinkRows(const QSqlDatabase& db, int kennung)
{
    // Sorting by all three sort columns and then by id keeps the order of several rows of one
    // kind, such as own links, stable.
    QSqlQuery q = RunStatement(
        db,
        QStringLiteral(
            "select * from link where kennung=? order by sort_menu,sort_tree_oben,sort_tree_unten,id"),
        {kennung});
    QList<LinkRow> rows;
    while (q.next())
        rows.append(RowFromQuery(q));
    return rows;
}

// When nothing is stored, returns an empty row with id 0 and the kind set, so saving it inserts a
// new row.
LinkRow LoadFirstLinkRow(const QSqlDatabase& db, int kennung)
{
    const QList<LinkRow> rows = LoadLinkRows(db, kennung);
    if (!rows.isEmpty())
        return rows.first();
    LinkRow row;
    row.kennung = kennung;
    return row;
}

int AlignmentIndex(const QString& stored)
{
    // Accepts both the English and the German spellings and returns -1 for anything else.
    // AlignmentValue writes back only English, and an index outside 0 to 2 gives an empty string.
    if (stored == u"left" || stored == u"Links")
        return 0;
    if (stored == u"center" || stored == u"Zentriert")
        return 1;
    if (stored == u"right" || stored == u"Rechts")
        return 2;
    return -1;
}

QString AlignmentValue(int index)
{
    static const QStringList values = {QStringLiteral("left"), QStringLiteral("center"),
                                       QStringLiteral("right")};
    return values.value(index);
}

int TargetIndex(const QString& stored)
{
    // Only "_top" maps to 1; every other value maps to 0. Since TargetValue writes 0 back as
    // "index_home", any other stored target becomes "index_home" after one round trip.
    return stored == u"_top" ? 1 : 0;
}

QString TargetValue(int index)
{
    return index == 1 ? QStringLiteral("_top") : QStringLiteral("index_home");
}

QString UnsafeLinkAddressMessage(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl url(trimmed);
    const QString scheme = url.scheme().toLower();
    bool unsafe = trimmed.contains(u'\\') || trimmed.startsWith(u'/') || trimmed.startsWith(u'~');
    if (!scheme.isEmpty() && scheme != u"http" && scheme != u"https")
        unsafe = true;
    if (scheme.isEmpty()) {
        // A page of the shop: no step up out of the export folder, also not behind an encoding.
        const QString path = QUrl::fromPercentEncoding(trimmed.toUtf8());
        if (path.split(u'/').contains(QStringLiteral("..")) || path.contains(u':') || path.startsWith(u'/'))
            unsafe = true;
    }
    if (!unsafe)
        return {};
    return QStringLiteral("Die Adresse \"%1\" ist nicht erlaubt: ein Link darf nur auf eine Webadresse "
                          "(http://... bzw. https://...) oder eine Seite des Shops zeigen!")
        .arg(trimmed);
}

// Strips comments, then keeps a stack of open tags. Void and optional-end elements and self-closed
// tags ("<x/>") are skipped. An end tag pops back to the last open tag of its name, and the first
// tag it skips over is reported: "<b><i>x</b>" names "i". Otherwise the outermost tag still open
// is named: "<div><span>" names "div". Only one tag is ever reported.
QString UnclosedHtmlMessage(const QString& text, const QString& label)
{
    // Elements without an end tag, and those whose end tag may be left out.
    static const QStringList unclosable = {
        QStringLiteral("br"),     QStringLiteral("hr"),       QStringLiteral("img"),
        QStringLiteral("input"),  QStringLiteral("meta"),     QStringLiteral("link"),
        QStringLiteral("area"),   QStringLiteral("base"),     QStringLiteral("col"),
        QStringLiteral("embed"),  QStringLiteral("param"),    QStringLiteral("source"),
        QStringLiteral("track"),  QStringLiteral("wbr"),      QStringLiteral("p"),
        QStringLiteral("li"),     QStringLiteral("dt"),       QStringLiteral("dd"),
        QStringLiteral("tr"),     QStringLiteral("td"),       QStringLiteral("th"),
        QStringLiteral("option"), QStringLiteral("optgroup"), QStringLiteral("thead"),
        QStringLiteral("tbody"),  QStringLiteral("tfoot"),    QStringLiteral("colgroup"),
        QStringLiteral("caption")};
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tags(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)\\b[^>]*?(/?)>"));
    QString plain = text;
    plain.remove(comments);
    QStringList open;
    QString unclosed;
    for (auto it = tags.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2).toLower();
        if (unclosable.contains(name) || !m.captured(3).isEmpty())
            continue;
        if (m.captured(1).isEmpty()) {
            open.append(name);
            continue;
        }
        const qsizetype at = open.lastIndexOf(name);
        if (at < 0)
            continue; // a stray end tag breaks no page
        if (unclosed.isEmpty() && at < open.size() - 1)
            unclosed = open.at(at + 1);
        open.resize(at);
    }
    if (unclosed.isEmpty() && !open.isEmpty())
        unclosed = open.first();
    if (unclosed.isEmpty())
        return {};
    return QStringLiteral("%1: das HTML-Tag <%2> wird nicht geschlossen. Ergänzen Sie </%2>, sonst gerät die "
                          "Seite durcheinander!")
        .arg(label, unclosed);
}

// Gives no message for an empty picture name, or when ResolveImagePath finds the trimmed name.
QString MissingPictureMessage(const ShopSession& session, const QString& picture)
{
    if (picture.trimmed().isEmpty() || !ResolveImagePath(session, picture.trimmed()).isEmpty())
        return {};
    return QStringLiteral(
               "Die Abbildung \"%1\" wurde nicht gefunden. Die Seite wird ohne sie erzeugt, bis Sie "
               "eine andere wählen.")
        .arg(picture.trimmed());
}

bool ValidateLinkRow(const LinkRow& row, const QString& design, QString* field)
{
    // Checks run in a fixed order and stop at the first failure. The contact result pages need
    // neither a link text nor a position.
    const LinkFrameTraits frame = LinkFrameOf(row.kennung);
    const bool resultPage = row.kennung == LinkKind::KontaktErfolg || row.kennung == LinkKind::KontaktFehler;
    if (!resultPage) {
        if (row.linktext.trimmed().isEmpty())
            return Refuse(QStringLiteral("Geben Sie einen Linktext an!"), "Linktext", field);
        if (!ValidateText(row.linktext, QStringLiteral("Linktext")))
            return Refuse({}, "Linktext", field);
    }
    const std::pair<const char*, const QString*> texts[] = {{"Linktext", &row.linktext},
                                                            {"Bezeichnung", &row.bezeichnung},
                                                            {"Untertitel", &row.untertitel},
                                                            {"Abbildung", &row.abbildung},
                                                            {"Link", &row.link},
                                                            {"Linkimage", &row.linkimage},
                                                            {"Name", &row.name},
                                                            {"EMail", &row.email},
                                                            {"Firmenname", &row.firmenname},
                                                            {"Strasse", &row.strasse},
                                                            {"PLZ", &row.plz},
                                                            {"Ort", &row.ort},
                                                            {"Telefon", &row.telefon},
                                                            {"Fax", &row.fax}};
    // Every single-line field is checked for length; Beschreibung is checked separately with the
    // other LengthProblem mode.
    for (const auto& [name, text] : texts)
        if (const auto problem = LengthProblem(QLatin1String(name), *text, false))
            return Refuse(*problem, name, field);
    if (const auto problem = LengthProblem(QStringLiteral("Beschreibung"), row.beschreibung, true))
        return Refuse(*problem, "Beschreibung", field);
    // An address is required only when the kind offers the external option and the box is checked.
    // It must then be accepted by IsLinkTarget for the current design.
    if (frame.hasExtern && row.extern_ &&
        (row.link.trimmed().isEmpty() || !IsLinkTarget(design, row.link.trimmed())))
        return Refuse(QString::fromUtf8(LinkAddressMessage), "Link", field);
    // Also when the address is not used now: checking the box later must not bring it into a page.
    if (const QString unsafe = UnsafeLinkAddressMessage(row.link); !unsafe.isEmpty())
        return Refuse(unsafe, "Link", field);
    if (!resultPage && row.posi != LinkPosition::Menu && row.posi != LinkPosition::AboveTree &&
        row.posi != LinkPosition::BelowTree)
        return Refuse(QStringLiteral("Keine Position gesetzt!"), "posi", field);
    // The e-mail address is optional on the contact and imprint pages, but when given it must pass
    // IsEmailAddress.
    if (row.kennung == LinkKind::Kontakt || row.kennung == LinkKind::Impressum) {
        const QString email = row.email.trimmed();
        if (!email.isEmpty() && !IsEmailAddress(email))
            return Refuse(
                QStringLiteral("Die E-Mail-Adresse \"%1\" ist keine gültige E-Mail-Adresse!").arg(email),
                "EMail", field);
    }
    // On the contact page the Name field goes through the same address check as Link.
    if (row.kennung == LinkKind::Kontakt) {
        if (const QString unsafe = UnsafeLinkAddressMessage(row.name); !unsafe.isEmpty())
            return Refuse(unsafe, "Name", field);
    }
    // The HTML balance of the description is checked only for kinds whose frame shows page text.
    if (frame.hasPageText) {
        if (const QString html = UnclosedHtmlMessage(row.beschreibung, QStringLiteral("Beschreibung"));
            !html.isEmpty())
            return Refuse(html, "Beschreibung", field);
    }
    return true;
}

// A company name or a person's name is enough. The address needs street, postcode and town. The
// labels come back in the order Name, Adresse, E-Mail, and an empty list means nothing is missing.
QStringList MissingImprintDetails(const LinkRow& row)
{
    QStringList missing;
    if (row.firmenname.trimmed().isEmpty() && row.name.trimmed().isEmpty())
        missing << QStringLiteral("Name");
    if (row.strasse.trimmed().isEmpty() || row.plz.trimmed().isEmpty() || row.ort.trimmed().isEmpty())
        missing << QStringLiteral("Adresse");
    if (row.email.trimmed().isEmpty())
        missing << QStringLiteral("E-Mail");
    return missing;
}

// A row with id above 0 is updated and otherwise inserted; both run in one transaction.
void StoreLinkRow(const QSqlDatabase& db, LinkRow& row)
{
    Transaction transaction(db);
    if (row.id > 0) {
        // The old position is read before the update overwrites it, so a change of place can put
        // the row last in its new place.
        const int oldPosi =
            QueryValue(db, QStringLiteral("select posi from link where id=?"), {row.id}).toInt();
        QStringList assignments;
        for (const QString& column : EditedColumns())
            assignments.append(column + QStringLiteral("=?"));
        QVariantList values = RowValues(row);
        values.append(row.id);
        const QSqlQuery q =
            RunStatement(db,
                         QStringLiteral("update link set ") + assignments.join(QStringLiteral(", ")) +
                             QStringLiteral(" where id=?"),
                         values);
        // No matching row means the link was deleted in the meantime; throwing keeps the
        // transaction from being committed.
        if (q.numRowsAffected() < 1)
            throw VelmoraError(
                QStringLiteral("Der Link \"%1\" ist nicht mehr gespeichert.").arg(row.linktext));
        if (oldPosi != row.posi)
            PutLast(db, row.id, row.posi);
    } else {
        QStringList marks;
        // One placeholder per edited column, plus one for kennung, which only an insert writes.
        for (int i = 0; i < EditedColumns().size() + 1; ++i)
            marks.append(QStringLiteral("?"));
        QVariantList values = RowValues(row);
        values.append(row.kennung);
        const QSqlQuery q =
            RunStatement(db,
                         QStringLiteral("insert into link (") + EditedColumns().join(QStringLiteral(", ")) +
                             QStringLiteral(", kennung) values (") + marks.join(u',') + u')',
                         values);
        // The new id is written back into the caller's row, so saving the same row again updates
        // it instead of inserting a second one.
        row.id = q.lastInsertId().toInt();
        PutLast(db, row.id, row.posi);
    }
    transaction.commit();
}

ContactPage LoadContactPage(const QSqlDatabase& db)
{
    // Each of the three rows comes back with id 0 when it is not stored.
    return {LoadFirstLinkRow(db, LinkKind::Kontakt), LoadFirstLinkRow(db, LinkKind::KontaktErfolg),
            LoadFirstLinkRow(db, LinkKind::KontaktFehler)};
}

// A validation failure returns false; its message has already been shown. A storage error is shown
// and also returns false. After a successful store, the homepage is copied into the tree, and an
// incomplete imprint or a missing picture only warns: the call still returns true.
bool SaveLinkRow(ShopSession& session, LinkRow& row, QString* field)
{
    if (!ValidateLinkRow(row, session.designName(), field))
        return false;
    try {
        StoreLinkRow(session.database(), row);
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    if (row.kennung == LinkKind::Homepage)
        ApplyHomepageToTree(session.tree(), row);
    if (row.kennung == LinkKind::Impressum) {
        const QStringList missing = MissingImprintDetails(row);
        if (!missing.isEmpty())
            ShowMessageOk(
                QStringLiteral("Das Impressum wurde gespeichert, es fehlen aber noch Angaben, die ein "
                               "Impressum enthalten muss: %1.")
                    .arg(missing.join(QStringLiteral(", "))),
                MessageKind::Warning);
    }
    if (const QString missing = MissingPictureMessage(session, row.abbildung); !missing.isEmpty())
        ShowMessageOk(missing, MessageKind::Warning);
    return true;
}

// All three rows are validated before anything is written. The result pages are then written in
// the same transaction as the contact row, but only when they already exist.
bool SaveContactPage(ShopSession& session, ContactPage& page, QString* field)
{
    if (!ValidateLinkRow(page.contact, session.designName(), field))
        return false;
    for (const LinkRow* result : {&page.success, &page.failure}) {
        if (!ValidateLinkRow(*result, session.designName(), field))
            return false;
    }
    try {
        const QSqlDatabase db = session.database();
        Transaction transaction(db);
        StoreResultPage(db, page.success);
        StoreResultPage(db, page.failure);
        StoreLinkRow(db, page.contact);
        transaction.commit();
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    return true;
}

// Without a home node nothing happens. Otherwise the saved homepage row is copied into the home
// node's text and columns, the node is marked shown, the scratch and popup columns are cleared,
// and the footer flag becomes "Y" or empty.
void ApplyHomepageToTree(CategoryTree& tree, const LinkRow& row)
{
    CategoryNode* home = tree.homeNode();
    if (!home)
        return;
    tree.setNodeText(home, row.linktext);
    const QList<std::pair<int, QString>> columns = {
        {NodeColumn::Shown, QStringLiteral("Y")},
        {NodeColumn::Subtitle, row.untertitel},
        {NodeColumn::Description, row.beschreibung},
        {NodeColumn::Picture, row.abbildung},
        {NodeColumn::MetaTags, row.metatags},
        {NodeColumn::MetaSource, QString::number(row.metatagId)},
        {NodeColumn::Presentation, row.linkimage},
        {NodeColumn::Format, row.linkformat},
        {NodeColumn::Alignment, row.ausrichtung},
        {NodeColumn::Heading, row.bezeichnung},
        {NodeColumn::Target, row.linktarget},
        {NodeColumn::Scratch, QString()},
        {NodeColumn::Popup, QString()},
        {NodeColumn::HideFooter, row.noHinweise ? QStringLiteral("Y") : QString()}};
    for (const auto& [column, value] : columns)
        tree.setNodeColumn(home, column, value);
}

// Id 0 makes the first store an insert. New own links start below the tree.
LinkRow NewOwnLink()
{
    LinkRow row;
    row.kennung = LinkKind::Eigene;
    row.posi = LinkPosition::BelowTree;
    return row;
}

// Returns false for an unknown place and true when the row is already there. A row not yet stored
// changes only in memory, and its first store puts it last. A stored row is moved and put last in
// one transaction.
bool MoveLinkRow(const QSqlDatabase& db, LinkRow& row, int posi)
{
    if (posi != LinkPosition::Menu && posi != LinkPosition::AboveTree && posi != LinkPosition::BelowTree)
        return false;
    if (row.posi == posi)
        return true;
    row.posi = posi;
    if (row.id > 0) {
        Transaction transaction(db);
        RunStatement(db, QStringLiteral("update link set posi=? where id=?"), {posi, row.id});
        PutLast(db, row.id, posi);
        transaction.commit();
    }
    return true;
}

bool DeleteOwnLink(const QSqlDatabase& db, const LinkRow& row)
{
    // A "No" answer to the question returns false. A row that was never stored (id 0) has nothing
    // to delete and returns true.
    if (!WarnYesNo(
            QStringLiteral("Link löschen"),
            QStringLiteral("Link '%1' soll gelöscht werden!\r\rWirklich fortfahren?").arg(row.linktext)))
        return false;
    if (row.id > 0) {
        try {
            // Only own links: the fixed pages are never removed here.
            RunStatement(db, QStringLiteral("delete from link where id=? and kennung=?"),
                         {row.id, int(LinkKind::Eigene)});
        } catch (const std::exception& error) {
            ShowError(error);
            return false;
        }
    }
    return true;
}

namespace {

/// The question before leaving changed rows: Yes saves (and stays when that fails), No puts the stored rows
/// back, Cancel stays.
template <typename Save, typename Restore>
LinkLeave AskToSaveChanges(bool changed, bool* discarded, Save save, Restore restore)
{
    // The discard flag is reset first, so it is true only after a "No" answer. Without changes the
    // question is not asked.
    if (discarded)
        *discarded = false;
    if (!changed)
        return LinkLeave::Proceed;
    switch (ConfirmYesNoCancel(QStringLiteral("Aktuelle Änderungen übernehmen?"))) {
    case Answer::Yes:
        return save() ? LinkLeave::Proceed : LinkLeave::Stay;
    case Answer::No:
        if (discarded)
            *discarded = true;
        restore();
        return LinkLeave::Proceed;
    case Answer::Cancel:
        break;
    }
    return LinkLeave::Stay;
}

} // namespace

LinkLeave AskToSaveLinkRow(ShopSession& session, LinkRow& row, const LinkRow& stored, bool* discarded,
                           QString* field)
{
    // A change means the edited row differs from the stored copy, and "No" restores that copy.
    return AskToSaveChanges(
        !(row == stored), discarded, [&] { return SaveLinkRow(session, row, field); }, [&] { row = stored; });
}

LinkLeave AskToSaveContactPage(ShopSession& session, ContactPage& page, const ContactPage& stored,
                               bool* discarded, QString* field)
{
    // The contact page counts as changed when any of its three rows differs from the stored one.
    const bool changed =
        !(page.contact == stored.contact && page.success == stored.success && page.failure == stored.failure);
    return AskToSaveChanges(
        changed, discarded, [&] { return SaveContactPage(session, page, field); }, [&] { page = stored; });
}

// Field 0 holds the class name and is not read. Fields 1 to 6 hold underline, bold, size, family,
// italic and colour. An empty record gives the default presentation, and an empty colour gives
// ColorNone.
Presentation ReadPresentation(const QString& record)
{
    Presentation p;
    if (record.isEmpty())
        return p;
    p.underline = FieldIntOf(1, record, Cr) != 0;
    p.bold = FieldIntOf(2, record, Cr) != 0;
    p.sizeIndex = FieldIntOf(3, record, Cr);
    p.familyIndex = FieldIntOf(4, record, Cr);
    p.italic = FieldIntOf(5, record, Cr) != 0;
    const QString color = FieldOf(6, record, Cr).trimmed();
    p.color = color.isEmpty() ? ColorNone : HtmlToColor(color);
    return p;
}

QString WritePresentation(const QString& className, const Presentation& p)
{
    // Returns an empty record when nothing differs from the defaults, which ReadPresentation turns
    // back into the defaults. Negative size and family indices are written as 0, and the field
    // order must match ReadPresentation.
    const bool noColor = p.color == ColorNone || p.color == ColorDefault;
    if (!p.bold && !p.italic && !p.underline && noColor && p.sizeIndex <= 0 && p.familyIndex <= 0)
        return {};
    QString record;
    record = SetField(0, className, record, Cr);
    record = SetFieldInt(1, p.underline ? 1 : 0, record, Cr);
    record = SetFieldInt(2, p.bold ? 1 : 0, record, Cr);
    record = SetFieldInt(3, std::max(p.sizeIndex, 0), record, Cr);
    record = SetFieldInt(4, std::max(p.familyIndex, 0), record, Cr);
    record = SetFieldInt(5, p.italic ? 1 : 0, record, Cr);
    record = SetField(6, ColorToHtml(p.color).trimmed(), record, Cr);
    return record;
}

} // namespace velmora
