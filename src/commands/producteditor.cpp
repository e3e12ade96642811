/*
 * Edits one product for the product dialog. It holds the record and a state of Browse, Edit or
 * Insert, and it edits the price and property rows held in the product store's working tables.
 * OpenProduct, NewProduct and DuplicateOf load a record and reset any pending fill-quantity text.
 * Every change goes through change(), a setter or a row method that calls Touch, which moves
 * Browse to Edit. Save asks the user, then RunChecks, then StoreProduct, which writes the record,
 * then the working tables, then the optional category link. CancelChanges returns to the last
 * stored product, or to a new one when there is none. When a category is given, a link checkbox
 * appears, and it is applied on save or asked about on close.
 */
#include "commands/producteditor.h"

#include "commands/shopsetup.h"
#include "core/fieldlimits.h"

#include "core/messages.h"
#include "core/money.h"
#include "db/categorytree.h"
#include "db/shopdatabase.h"
#include "db/shopstores.h"
#include "design/templatetext.h"

#include <QSqlQuery>

#include <algorithm>

namespace velmora {

namespace {

// Appended to messages after a refused save or a refused price row.
const QString ResetTail = QStringLiteral("\n\nHinweis:\nDaten werden zurückgesetzt.");

QString TakenOrderNumber(const QString& bestellNr)
{
    return QStringLiteral("Produkt mit BestellNr.: '%1' existiert bereits!").arg(bestellNr);
}

} // namespace

std::optional<EditorCategory> EditorCategoryOf(const CategoryTree& tree, const CategoryNode* node)
{
    const NodeKind kind = tree.kindOf(node);
    // Only a category or the home node can be offered as the link target. Any other node gives no
    // link box.
    if (!node || (kind != NodeKind::Category && kind != NodeKind::Home))
        return std::nullopt;
    return EditorCategory{node->id(), HtmlToText(node->text)};
}

ProductEditor::ProductEditor(ShopStores& stores, std::optional<EditorCategory> category)
    : m_stores(stores), m_category(std::move(category))
{
    // With a category, the box starts visible and ticked. ShowLinkBoxFor adjusts it for each
    // loaded product.
    m_linkBoxVisible = m_category.has_value();
    m_linkChecked = m_linkBoxVisible;
}

ProductEditor::~ProductEditor()
{
    // Copy buffers of an unfinished duplicate are dropped when the editor goes away.
    m_stores.products.ClearCopyBuffers();
}

bool ProductEditor::OpenProduct(int id)
{
    std::optional<ProductRecord> product = m_stores.products.LoadProduct(id);
    // A failed load leaves the record, the state and the working tables as they were.
    if (!product)
        return false;
    m_record = *product;
    m_quantityText.reset();
    m_state = State::Browse;
    // The last stored id is what CancelChanges returns to.
    m_lastStoredId = id;
    m_stores.products.LoadWorkingTables(id);
    ShowLinkBoxFor();
    return true;
}

void ProductEditor::NewProduct()
{
    m_record = ProductRecord();
    m_quantityText.reset();
    // A new product starts with the shop's standard VAT rate. m_lastStoredId is left as it is, so
    // cancelling goes back to the product shown before.
    m_record.Umsatzsteuer_Id = StandardVatRateId(m_stores.access.database(), m_stores.access.shop().folder);
    m_state = State::Insert;
    m_stores.products.workingTables().clear();
    ShowLinkBoxFor();
}

bool ProductEditor::DuplicateOf(int sourceId)
{
    std::optional<ProductRecord> duplicate = m_stores.products.DuplicateProduct(sourceId);
    if (!duplicate)
        return false;
    // The source stays the last stored product, so cancelling a duplicate returns to it.
    m_lastStoredId = sourceId;
    m_record = *duplicate;
    m_quantityText.reset();
    m_state = State::Insert;
    m_stores.products.AppendCopyBuffers();
    ShowLinkBoxFor();
    return true;
}

QString ProductEditor::Caption() const
{
    return m_state == State::Insert ? QStringLiteral("Produkt hinzufügen")
                                    : QStringLiteral("Produkt bearbeiten");
}

ProductRecord& ProductEditor::change()
{
    // Getting the reference counts as a change even if nothing is then written through it.
    Touch();
    return m_record;
}

QString ProductEditor::BasePriceQuantityText() const
{
    // Text typed but not yet checked wins over the stored milli value until a save or a reload
    // clears it.
    return m_quantityText ? *m_quantityText : velmora::BasePriceQuantityText(m_record.grundpreis_menge_milli);
}

void ProductEditor::SetBasePriceQuantityText(const QString& text)
{
    Touch();
    m_quantityText = text;
}

QStringList ProductEditor::BasePriceUnits()
{
    // The empty entry comes first, so the list can show no unit.
    return QStringList{QString()} + velmora::BasePriceUnits();
}

const WorkingTables& ProductEditor::working() const
{
    return m_stores.products.workingTables();
}

void ProductEditor::Touch()
{
    // Insert stays Insert. Only a browsed product becomes an edited one.
    if (m_state == State::Browse)
        m_state = State::Edit;
}

// ---------------------------------------------------------------------------------------------------------
// saving

bool ProductEditor::Save(SaveForm form)
{
    m_articleNumberRefused = false;
    // With nothing to save, the result is true and no question is asked.
    if (!isChanging())
        return true;
    Answer answer = Answer::No;
    if (form == SaveForm::YesNo)
        answer = ConfirmYesNo(QStringLiteral("Aktuelle Änderungen übernehmen?")) ? Answer::Yes : Answer::No;
    else
        answer = ConfirmYesNoCancel(QStringLiteral("Aktuelle Änderungen übernehmen?"));
    switch (answer) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        CancelChanges();
        // "No" throws the changes away. The result is true only with the three-way question, where
        // "No" still lets the caller go on.
        return form == SaveForm::YesNoCancel;
    case Answer::Yes:
        break;
    }
    return RunChecks() && StoreProduct();
}

bool ProductEditor::RunChecks()
{
    // The trimmed article number is written back into the record, which is then what gets stored.
    m_record.ArtikelNr = m_record.ArtikelNr.trimmed();
    if (m_record.ArtikelNr.isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie eine ArtikelNr. an!"), MessageKind::Information);
        // Tells the caller that the article number, not another check, stopped the save.
        m_articleNumberRefused = true;
        return false;
    }
    if (const auto problem = ProductTextProblem(m_record)) {
        ShowMessageOk(*problem, MessageKind::Information);
        return false;
    }
    for (const PriceRow& row : working().prices)
        if (!AcceptPrices(row))
            return false;
    // the editor's own stored rows are rewritten by this save, so only other products count
    const bool stored = m_state == State::Edit;
    for (const PriceRow& row : working().prices) {
        if (OrderNumberStored(row.BestellNr, stored)) {
            ShowMessageOk(TakenOrderNumber(row.BestellNr), MessageKind::Information);
            return false;
        }
    }
    if (m_quantityText) {
        const std::optional<qint64> quantity = AcceptPriceContent(*m_quantityText);
        if (!quantity)
            return false;
        m_record.grundpreis_menge_milli = *quantity;
    }
    const QString unit = BasePriceUnit(m_record.grundpreis_einheit);
    // A recognised unit is stored in its canonical form; otherwise the input is kept trimmed and
    // lower-cased, so the check below refuses it.
    m_record.grundpreis_einheit = unit.isEmpty() ? m_record.grundpreis_einheit.trimmed().toLower() : unit;
    // a content of a price row is given in the product's unit, so it needs one as much as the product's
    const QList<PriceRow>& rows = working().prices;
    const bool rowHasContent = std::any_of(
        rows.begin(), rows.end(), [](const PriceRow& row) { return row.grundpreis_menge_milli > 0; });
    if ((m_record.grundpreis_menge_milli > 0 || rowHasContent) &&
        !IsBasePriceUnit(m_record.grundpreis_einheit)) {
        ShowMessageOk(
            QStringLiteral("Wählen Sie eine Einheit für die Füllmenge (g, kg, ml, l, m, m² oder m³)!"),
            MessageKind::Information);
        return false;
    }
    return true;
}

bool ProductEditor::StoreProduct()
{
    QString error;
    // The store works on a copy, so a failed save leaves m_record unchanged before it is reset.
    ProductRecord product = m_record;
    if (!m_stores.products.SaveProduct(product, &error)) {
        // An error starting with "Indexfehler" is reported as an article number that already
        // exists.
        if (error.startsWith(QLatin1String("Indexfehler"))) {
            ShowMessageOk(
                QStringLiteral("Produkt mit ArtikelNr.: '%1' existiert bereits!").arg(m_record.ArtikelNr) +
                    ResetTail,
                MessageKind::Information);
        } else {
            ShowError(error + ResetTail);
        }
        CancelChanges();
        return false;
    }
    // When the rows fail to save, the product row is already written, yet the record and the state
    // stay as they were and nothing is reset.
    if (!m_stores.products.SaveWorkingTables(product.id))
        return false;
    m_record = product;
    m_quantityText.reset();
    m_state = State::Browse;
    m_lastStoredId = product.id;
    m_stores.products.ClearCopyBuffers();
    // The tick is applied only when the box is shown. Ticked links the product; unticked unlinks
    // it.
    if (m_category && m_linkBoxVisible) {
        if (m_linkChecked)
            m_stores.links.LinkProduct(m_category->id, QString::number(product.id));
        else
            m_stores.links.UnlinkProducts(m_category->id, QString::number(product.id));
    }
    return true;
}

void ProductEditor::CancelChanges()
{
    // the link box keeps what the user chose: closing then asks before it links or unlinks
    const bool checked = m_linkChecked;
    // Read before the state is reset, because the state decides whether the record's own id can be
    // reopened.
    const bool inserting = m_state == State::Insert;
    m_state = State::Browse;
    m_stores.products.ClearCopyBuffers();
    // Tries the record's own stored id unless it was being inserted, then the last stored id, then
    // a new product.
    if (!(!inserting && m_record.id > 0 && OpenProduct(m_record.id)) &&
        !(m_lastStoredId > 0 && OpenProduct(m_lastStoredId))) {
        // nothing stored to return to: the editor starts over with an empty new product
        NewProduct();
    }
    ShowLinkBoxFor();
    // ShowLinkBoxFor always ticks the box, so the choice saved above is put back after it.
    m_linkChecked = checked;
}

void ProductEditor::CancelAll()
{
    CancelChanges();
    // Unlike CancelChanges alone, this leaves the box ticked again, dropping the user's choice.
    ShowLinkBoxFor();
}

bool ProductEditor::CloseWithOk()
{
    // An answer of "No" discards the changes and lets the close go on. "Cancel", a failed check or
    // a failed save keep the editor open.
    if (isChanging() && (!Save(SaveForm::YesNoCancel) || isChanging()))
        return false;
    // There is no link to ask about without a category, with the box hidden, or for a product
    // never stored.
    if (!m_category || !m_linkBoxVisible || m_record.id <= 0)
        return true;
    const bool linked = LinkExists();
    const QString productId = QString::number(m_record.id);
    if (m_linkChecked && !linked) {
        const Answer answer = CurrentPrompter().askYesNoCancel(
            QStringLiteral("Verknüpfung erzeugen"),
            QStringLiteral(
                "Verknüpfung erzeugen\n\nVerknüpfung für Produkt mit ArtikelNr.: '%1' in Kategorie "
                "'%2' soll erzeugt werden!\n\nSind Sie sicher?")
                .arg(m_record.ArtikelNr, m_category->name),
            Answer::No);
        // "Cancel" keeps the editor open. "No" closes without changing the link.
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes)
            m_stores.links.LinkProduct(m_category->id, productId);
    } else if (!m_linkChecked && linked) {
        const Answer answer = CurrentPrompter().askYesNoCancel(
            QStringLiteral("Verknüpfung löschen"),
            QStringLiteral("Verknüpfung löschen\n\nVerknüpfung für Produkt mit ArtikelNr.: '%1' in Kategorie "
                           "'%2' soll gelöscht werden!\n\nSind Sie sicher?")
                .arg(m_record.ArtikelNr, m_category->name),
            Answer::No);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes)
            m_stores.links.UnlinkProducts(m_category->id, productId);
    }
    return true;
}

bool ProductEditor::Move(int step)
{
    // Unsaved changes are settled first. The move happens only once nothing is changing.
    if (!Save(SaveForm::YesNoCancel) || isChanging())
        return false;
    QList<int> ids;
    {
        const QSqlDatabase db = m_stores.access.database();
        QSqlQuery query =
            RunStatement(db, QStringLiteral("select id from produkt where ausgeschnitten=false order by id"));
        while (query.next())
            ids << query.value(0).toInt();
    }
    if (ids.isEmpty())
        return false;
    // The current id is -1 for a product not in the list, such as a new one. Then a relative step
    // starts from the first product.
    qsizetype at = ids.indexOf(m_record.id);
    if (step == -2)
        at = 0;
    else if (step == 2)
        at = ids.size() - 1;
    else
        at = std::clamp<qsizetype>(at < 0 ? 0 : at + step, 0, ids.size() - 1);
    if (ids.at(at) == m_record.id)
        return false;
    m_stores.products.ClearCopyBuffers();
    if (!OpenProduct(ids.at(at)))
        return false;
    ShowLinkBoxFor();
    return true;
}

bool ProductEditor::DeleteProduct()
{
    if (!WarnYesNo(
            QStringLiteral("Produkt löschen"),
            QStringLiteral("Produkt löschen\n\nProdukt mit ArtikelNr.: '%1' soll gelöscht werden!\n\nA C H "
                           "T U N G\nNach diesem Vorgang kann dieses Produkt nicht wiederhergestellt "
                           "werden!\n\nSind Sie sicher?")
                .arg(m_record.ArtikelNr)))
        return false;
    // An inserted product was never stored, so deleting it only drops the changes.
    if (m_state == State::Insert) {
        CancelChanges();
        return true;
    }
    const int id = m_record.id;
    if (!m_stores.products.DeleteOrUnlinkProducts(nullptr, {QString::number(id)}))
        return false;
    m_state = State::Browse;
    m_stores.products.ClearCopyBuffers();
    // Cleared so that a later cancel never tries to reopen the deleted id.
    m_lastStoredId = 0;
    // the editor moves on to a neighbour, or starts a new product when none is left
    const QSqlDatabase db = m_stores.access.database();
    // Moves to the next higher id that is not cut, or else to the highest one left.
    QVariant next = QueryValue(
        db, QStringLiteral("select min(id) from produkt where ausgeschnitten=false and id>?"), {id});
    if (next.isNull())
        next = QueryValue(db, QStringLiteral("select max(id) from produkt where ausgeschnitten=false"));
    if (next.isNull() || !OpenProduct(next.toInt()))
        NewProduct();
    else
        ShowLinkBoxFor();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// price rows

bool ProductEditor::OrderNumberStored(const QString& bestellNr, bool otherProductsOnly) const
{
    // The result of RunSql is taken as whether such a price row is stored.
    if (otherProductsOnly) {
        return m_stores.access.RunSql(
            QStringLiteral("select * from preis where produkt_id<>? and bestellnr=?"),
            {m_record.id, bestellNr}, false);
    }
    return m_stores.access.RunSql(QStringLiteral("select * from preis where bestellnr=?"), {bestellNr},
                                  false);
}

bool ProductEditor::OrderNumberInRows(const QString& bestellNr, int exceptRowId) const
{
    const QList<PriceRow>& rows = working().prices;
    return std::any_of(rows.begin(), rows.end(), [&](const PriceRow& row) {
        // exceptRowId leaves out the row being edited, so it never clashes with itself.
        return row.id != exceptRowId && row.BestellNr == bestellNr;
    });
}

void ProductEditor::ReportTakenOrderNumber(const QString& bestellNr, bool asError) const
{
    const QString text = TakenOrderNumber(bestellNr) + ResetTail;
    // The callers show a clash with a stored row as information and a clash among the editor's own
    // rows as an error.
    if (asError)
        ShowError(text);
    else
        ShowMessageOk(text, MessageKind::Information);
}

bool ProductEditor::AcceptPriceEntry(QString& bestellNr)
{
    // The trimmed number is written back to the caller.
    bestellNr = bestellNr.trimmed();
    if (!bestellNr.isEmpty())
        return true;
    ShowMessageOk(QStringLiteral("Geben Sie eine BestellNr. an!"), MessageKind::Information);
    return false;
}

std::optional<qint64> ProductEditor::AcceptPriceContent(const QString& text)
{
    // An empty optional means the text was refused; the message is already shown.
    const std::optional<qint64> quantity = ParseBasePriceQuantity(text);
    if (!quantity)
        ShowMessageOk(QStringLiteral("Geben Sie als Füllmenge eine Zahl größer als 0 an!"),
                      MessageKind::Information);
    return quantity;
}

bool ProductEditor::AcceptPriceGtin(QString& gtin)
{
    gtin = gtin.trimmed();
    if (const auto problem = GtinProblem(gtin)) {
        ShowMessageOk(*problem, MessageKind::Information);
        return false;
    }
    return true;
}

bool ProductEditor::AcceptPrices(const PriceRow& row)
{
    // All three amounts are checked, and the first problem found is the only one shown.
    for (const qint64 cents : {row.BetragCents, row.Betrag2Cents, row.Betrag3Cents}) {
        if (const auto problem = PriceProblem(AmountFromCents(cents))) {
            ShowMessageOk(*problem, MessageKind::Information);
            return false;
        }
    }
    // The GTIN is trimmed only on a copy, so the row itself keeps its spaces.
    QString gtin = row.gtin;
    return AcceptPriceGtin(gtin);
}

bool ProductEditor::AddPriceRow(const PriceRow& row)
{
    if (!AcceptPrices(row))
        return false;
    // The number is cut to 20 characters before the checks, so the clash tests use the stored
    // form.
    const QString number = row.BestellNr.trimmed().left(20);
    // Rows of this very product count too, because a new row's number must not be stored anywhere.
    if (OrderNumberStored(number, false)) {
        ReportTakenOrderNumber(number, false);
        return false;
    }
    if (OrderNumberInRows(number, 0)) {
        ReportTakenOrderNumber(number, true);
        return false;
    }
    Touch();
    WorkingTables& tables = m_stores.products.workingTables();
    PriceRow added = row;
    added.BestellNr = number;
    // Row ids come from the working tables, and the product id is 0 for a product not stored yet.
    added.id = tables.newRowId();
    added.Produkt_Id = m_record.id;
    tables.prices << added;
    return true;
}

bool ProductEditor::EditPriceRow(int rowId, const PriceRow& row)
{
    if (!AcceptPrices(row))
        return false;
    const QString number = row.BestellNr.trimmed().left(20);
    // a product not stored yet has id 0, so every stored row counts as another product's
    if (m_stores.access.RunSql(QStringLiteral("select * from preis where produkt_id<>? and bestellnr=?"),
                               {m_record.id, number}, false)) {
        ReportTakenOrderNumber(number, false);
        return false;
    }
    if (OrderNumberInRows(number, rowId)) {
        ReportTakenOrderNumber(number, true);
        return false;
    }
    WorkingTables& tables = m_stores.products.workingTables();
    for (PriceRow& stored : tables.prices) {
        if (stored.id != rowId)
            continue;
        Touch();
        const int id = stored.id;
        const int productId = stored.Produkt_Id;
        // Every field comes from the new row except the row id and the product id, which stay.
        stored = row;
        stored.id = id;
        stored.Produkt_Id = productId;
        stored.BestellNr = number;
        return true;
    }
    // A row id that is not found returns false, after the checks have passed.
    return false;
}

void ProductEditor::DeletePriceRow(int rowId)
{
    WorkingTables& tables = m_stores.products.workingTables();
    const auto removed = tables.prices.removeIf([rowId](const PriceRow& row) { return row.id == rowId; });
    if (removed == 0)
        return;
    Touch();
    // Properties of a deleted price go with it.
    tables.properties.removeIf([rowId](const PropertyRow& row) { return row.Preis_Id == rowId; });
}

// ---------------------------------------------------------------------------------------------------------
// properties

bool ProductEditor::PropertyName(const QString& caption, const QString& initial, QString& name) const
{
    // Properties hang on a price row, so at least one must exist.
    if (working().prices.isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie einen Betrag an!"), MessageKind::Information);
        return false;
    }
    const std::optional<QString> answer =
        CurrentPrompter().askText(caption, QStringLiteral("Bezeichnung:"), initial, 50,
                                  QStringLiteral("Geben Sie eine Bezeichnung an!"));
    if (!answer || answer->trimmed().isEmpty())
        return false;
    // A cancelled or blank answer has already returned false. The name is trimmed and cut to 50
    // characters.
    name = answer->trimmed().left(50);
    return true;
}

bool ProductEditor::AddProperty(int priceId)
{
    QString name;
    if (!PropertyName(QStringLiteral("Neue Eigenschaft"), QString(), name))
        return false;
    WorkingTables& tables = m_stores.products.workingTables();
    const bool priceExists = std::any_of(tables.prices.begin(), tables.prices.end(),
                                         [priceId](const PriceRow& row) { return row.id == priceId; });
    // The price is checked only after the user has answered, so an unknown price id still asks
    // first.
    if (!priceExists)
        return false;
    Touch();
    PropertyRow property;
    property.id = tables.newRowId();
    property.Produkt_Id = m_record.id;
    property.Preis_Id = priceId;
    property.Bezeichnung = name;
    tables.properties << property;
    return true;
}

bool ProductEditor::EditProperty(int propertyId)
{
    WorkingTables& tables = m_stores.products.workingTables();
    const auto found = std::find_if(tables.properties.begin(), tables.properties.end(),
                                    [propertyId](const PropertyRow& row) { return row.id == propertyId; });
    QString name;
    // The question is asked even for an unknown property, which then returns false.
    if (!PropertyName(QStringLiteral("Eigenschaft bearbeiten"),
                      found == tables.properties.end() ? QString() : found->Bezeichnung, name) ||
        found == tables.properties.end())
        return false;
    Touch();
    found->Bezeichnung = name;
    return true;
}

void ProductEditor::DeleteProperty(int propertyId)
{
    if (m_stores.products.workingTables().properties.removeIf(
            [propertyId](const PropertyRow& row) { return row.id == propertyId; }) > 0)
        Touch();
}

bool ProductEditor::CanEditOptions(int priceId) const
{
    if (!working().propertiesOf(priceId).isEmpty())
        return true;
    ShowMessageOk(QStringLiteral("Geben Sie eine Eigenschaft an!"), MessageKind::Information);
    return false;
}

void ProductEditor::SetOptions(int propertyId, const QString& options)
{
    for (PropertyRow& row : m_stores.products.workingTables().properties) {
        // Setting the same options again does not count as a change.
        if (row.id == propertyId && row.Optionen != options) {
            Touch();
            row.Optionen = options;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// category link and pictures

bool ProductEditor::LinkExists() const
{
    // A product not stored yet, with id 0, is never linked.
    return m_category && m_record.id > 0 &&
           m_stores.access.RunSql(
               QStringLiteral("select * from zuordnung where kategorie_id=? and produkt_id=?"),
               {m_category->id, m_record.id}, false);
}

void ProductEditor::ShowLinkBoxFor()
{
    if (!m_category)
        return;
    // A stored product that is not linked gets no box, so no link can be added to it from here.
    m_linkBoxVisible = m_state == State::Insert || LinkExists();
    m_linkChecked = true;
}

void ProductEditor::SetLinkChecked(bool checked)
{
    m_linkChecked = checked;
    // Ticking alone makes a browsed product edited, so closing asks to save.
    Touch();
}

QString ProductEditor::LinkBoxText() const
{
    if (!m_category)
        return QString();
    QString name = m_category->name;
    // Doubling & keeps Qt from reading it as a shortcut marker in the box's text.
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("Verknüpfung für Kategorie '%1' erstellen").arg(name);
}

bool ProductEditor::CopyPicture(bool toDetail)
{
    // toDetail copies the short picture into the detail picture; otherwise the detail picture is
    // copied into the short one.
    const QString source = toDetail ? m_record.Abbildung : m_record.Abbildung_Detail;
    const QString target = toDetail ? m_record.Abbildung_Detail : m_record.Abbildung;
    // No source, or the same picture in both places, leaves the record untouched and returns
    // false.
    if (source.isEmpty() || source == target)
        return false;
    if (!target.isEmpty() &&
        !WarnYesNo(QStringLiteral("Warnung"),
                   QStringLiteral("Vorhandene Abbildung in %1 soll ersetzt werden\n\nSind Sie sicher?")
                       .arg(toDetail ? QStringLiteral("Detailinfo") : QStringLiteral("Kurzinfo"))))
        return false;
    (toDetail ? change().Abbildung_Detail : change().Abbildung) = source;
    return true;
}

QList<std::pair<int, QString>> ProductEditor::VatRates() const
{
    QList<std::pair<int, QString>> rates;
    // The id and name of each VAT rate, in id order.
    QSqlQuery query = RunStatement(m_stores.access.database(),
                                   QStringLiteral("select id,Bezeichnung from ust order by id"));
    while (query.next())
        rates.append({query.value(0).toInt(), query.value(1).toString()});
    return rates;
}

} // namespace velmora
