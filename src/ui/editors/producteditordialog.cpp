/*
 * Shows one product record held by a ProductEditor and writes every user change to a control back
 * into that editor. The constructor fills the combo boxes and grids, restores size and word wrap
 * from the settings file, then opens, creates or duplicates the product before it connects signals
 * and draws the record. Drawing runs as a chain: ShowRecord, ShowPrices, ShowProperties,
 * ShowOptions, where each one selects a row and then calls the next. m_filling is set while
 * controls are written, so the change handlers do not store displayed values as edits. Properties
 * follow the price id kept in the selected price cell, and options follow the selected property
 * id.
 */
#include "ui/editors/producteditordialog.h"

#include "commands/shopsetup.h"
#include "core/messages.h"
#include "core/money.h"
#include "core/workspace.h"
#include "db/picturechoice.h"
#include "db/shopstores.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/editors/pricerowdialog.h"
#include "ui/editors/productsearchdialog.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"
#include "ui_producteditordialog.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QTableWidget>

namespace velmora {

namespace {

// Each call opens a fresh QSettings on the INI file named by SettingsFileName, so reads and writes
// made in different methods share only that file.
QSettings Settings()
{
    return QSettings(SettingsFileName(), QSettings::IniFormat);
}

void FillAlignment(QComboBox* box)
{
    box->addItem(QStringLiteral("Links"), QStringLiteral("left"));
    box->addItem(QStringLiteral("Zentriert"), QStringLiteral("center"));
    box->addItem(QStringLiteral("Rechts"), QStringLiteral("right"));
}

// The stored value is trimmed and lowercased before it is matched against the item data, so "
// Center " selects "center". An empty or unknown value falls back to the "right" item.
void ShowAlignment(QComboBox* box, const QString& value)
{
    const int index = box->findData(value.trimmed().toLower());
    box->setCurrentIndex(index < 0 ? box->findData(QStringLiteral("right")) : index);
}

// Rows are read-only and selected whole and one at a time, so currentRow names a single price or
// property. Changes go only through the buttons and dialogs.
void SetupGrid(QTableWidget* grid, const QStringList& titles)
{
    grid->setColumnCount(static_cast<int>(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setMinimumWidth(200);
}

// The record id goes into Qt::UserRole, and SelectedPriceId and SelectedPropertyId read it back
// from column 0. The grid takes ownership of the returned item when it is passed to setItem.
QTableWidgetItem* Cell(const QString& text, int id)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, id);
    return item;
}

} // namespace

ProductEditorDialog::ProductEditorDialog(ShopSession& session, ShopStores& stores, Start start, int productId,
                                         std::optional<EditorCategory> category, QWidget* parent)
    : QDialog(parent), m_session(session), ui(std::make_unique<Ui::ProductEditorDialog>()),
      m_editor(std::make_unique<ProductEditor>(stores, std::move(category))),
      m_preview(new PicturePreview(this))
{
    // setupUi must run before any ui-> member is touched.
    ui->setupUi(this);
    new MinimisableModal(this);
    InstallGuideKey(this, GuidePage::Products);
    FillAlignment(ui->DBAusrichtung);
    FillAlignment(ui->DBAusrichtung_Detail);
    // The item data is the VAT id, which ShowRecord later finds again with findData.
    for (const auto& [id, name] : m_editor->VatRates())
        ui->DBUmsatzsteuer_Id->addItem(name, id);
    // The empty unit is labelled "Stück", but its item data stays empty, so choosing it stores an
    // empty unit.
    for (const QString& unit : ProductEditor::BasePriceUnits())
        ui->grundpreisEinheitComboBox->addItem(unit.isEmpty() ? QStringLiteral("Stück") : unit, unit);
    SetupGrid(ui->PreisGrid,
              {QStringLiteral("BestellNr"), QStringLiteral("Betrag"), QStringLiteral("Füllmenge")});
    SetupGrid(ui->EigenschaftGrid, {QStringLiteral("Eigenschaft")});
    ui->DBArtikelNr->setMaxLength(50);
    ui->LinkCheckBox->setText(m_editor->LinkBoxText());

    QSettings settings = Settings();
    const QSize wanted(settings.value(settingskeys::ProductEditorWidth, 570).toInt(),
                       settings.value(settingskeys::ProductEditorHeight, 543).toInt());
    ui->WrapButton->setChecked(settings.value(settingskeys::ProductEditorWordWrap, true).toBool());
    ui->WrapButton_Detail->setChecked(ui->WrapButton->isChecked());
    // the controls need more room than the remembered size may give them
    resize(wanted.expandedTo(minimumSizeHint()));
    // A position is applied only when one was stored. The rectangle uses the remembered size, not
    // the size expanded by the size hint.
    if (const QVariant position = settings.value(settingskeys::ProductEditorPosition); position.isValid())
        ApplyPlacement(this, QRect(position.toPoint(), wanted));
    ApplyWrap();

    // If OpenProduct or DuplicateOf reports failure, the dialog falls back to a new product, so a
    // record is always there to show.
    switch (start) {
    case Start::Edit:
        if (!m_editor->OpenProduct(productId))
            m_editor->NewProduct();
        break;
    case Start::New:
        m_editor->NewProduct();
        break;
    case Start::Duplicate:
        if (!m_editor->DuplicateOf(productId))
            m_editor->NewProduct();
        break;
    }
    // Signals are connected before the first ShowRecord. That is why ShowRecord raises m_filling,
    // so that its setText calls are not recorded as edits.
    ConnectFields();
    ConnectButtons();
    ShowRecord();
    ui->PageControl->setCurrentIndex(0);
    ui->DBArtikelNr->setFocus();
}

// The size and wrap state are stored on every destruction. The position is stored only when the
// dialog was explicitly shown, so a dialog that was never shown keeps the stored position as it
// is.
ProductEditorDialog::~ProductEditorDialog()
{
    QSettings settings = Settings();
    settings.setValue(settingskeys::ProductEditorWidth, width());
    settings.setValue(settingskeys::ProductEditorHeight, height());
    if (testAttribute(Qt::WA_WState_ExplicitShowHide))
        settings.setValue(settingskeys::ProductEditorPosition, pos());
    settings.setValue(settingskeys::ProductEditorWordWrap, ui->WrapButton->isChecked());
}

// Line edits and memos emit textChanged for programmatic text too, so m_filling is raised for the
// whole fill. The combo boxes are connected to activated, which user choices alone emit.
void ProductEditorDialog::ShowRecord()
{
    m_filling = true;
    const ProductRecord& r = m_editor->record();
    setWindowTitle(m_editor->Caption());
    ui->DBArtikelNr->setText(r.ArtikelNr);
    ui->DBBezeichnung->setText(r.Produktbezeichnung);
    ui->DBUntertitel->setText(r.Untertitel);
    ui->DBHersteller->setText(r.Hersteller);
    ui->DBKuerzbeschreibung->setPlainText(r.Kurzbeschreibung);
    ui->DBDetailbeschreibung->setPlainText(r.Detailbeschreibung);
    ui->DBBesonderheiten->setPlainText(r.Besonderheiten);
    ui->DBAnhang->setPlainText(r.Anhang);
    ui->DBAbbildung->setText(r.Abbildung);
    ui->DBAbbildung_Detail->setText(r.Abbildung_Detail);
    ShowAlignment(ui->DBAusrichtung, r.Ausrichtung);
    ShowAlignment(ui->DBAusrichtung_Detail, r.Ausrichtung_Detail);
    // An id that matches no VAT item gives -1, which leaves the combo box with no selection.
    const int vat = ui->DBUmsatzsteuer_Id->findData(r.Umsatzsteuer_Id);
    ui->DBUmsatzsteuer_Id->setCurrentIndex(vat);
    ui->grundpreisMengeLineEdit->setText(m_editor->BasePriceQuantityText());
    // When the unit from BasePriceUnit has no item, max(0, …) shows the first item, the "Stück"
    // entry.
    ui->grundpreisEinheitComboBox->setCurrentIndex(
        std::max(0, ui->grundpreisEinheitComboBox->findData(BasePriceUnit(r.grundpreis_einheit))));
    ui->loseWareCheckBox->setChecked(r.lose_ware);
    ui->lieferzeitLineEdit->setText(r.lieferzeit);
    ui->DBSichtbar->setChecked(r.Sichtbar);
    ui->DBSichtbar_Detail->setChecked(r.Sichtbar_Detail);
    // Detail visibility can be changed only while the product itself is visible. The DBSichtbar
    // handler keeps the same rule.
    ui->DBSichtbar_Detail->setEnabled(r.Sichtbar);
    ui->FrameButton->setChecked(ProductEditor::FrameButtonDown(r.RahmenKurz));
    ui->FrameButton_Detail->setChecked(ProductEditor::FrameButtonDown(r.RahmenDetail));
    ui->LinkCheckBox->setVisible(m_editor->linkBoxVisible());
    ui->LinkCheckBox->setChecked(m_editor->linkChecked());
    ui->CopyPictureButton->setEnabled(!r.Abbildung.isEmpty());
    ui->CopyPictureButton_Detail->setEnabled(!r.Abbildung_Detail.isEmpty());
    // Duplicate and search are offered only while isChanging reports false.
    ui->DuplicateButton->setEnabled(!m_editor->isChanging());
    ui->SearchButton->setEnabled(!m_editor->isChanging());
    // The flag is cleared before ShowPrices, which raises and clears it on its own.
    m_filling = false;
    ShowPrices(0);
}

// Rebuilds the price grid from the working copy. The amount is formatted from cents in German
// notation with two decimals, so a value of 12.5 from AmountFromCents shows as "12,50".
void ProductEditorDialog::ShowPrices(int selectRow)
{
    m_filling = true;
    const QLocale german(QLocale::German, QLocale::Germany);
    const QList<PriceRow>& prices = m_editor->working().prices;
    ui->PreisGrid->setRowCount(static_cast<int>(prices.size()));
    for (int i = 0; i < prices.size(); ++i) {
        ui->PreisGrid->setItem(i, 0, Cell(prices.at(i).BestellNr, prices.at(i).id));
        QTableWidgetItem* amount =
            Cell(german.toString(AmountFromCents(prices.at(i).BetragCents), 'f', 2), prices.at(i).id);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->PreisGrid->setItem(i, 1, amount);
        // empty: the row uses the product's content
        QTableWidgetItem* content =
            Cell(BasePriceQuantityText(prices.at(i).grundpreis_menge_milli), prices.at(i).id);
        content->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->PreisGrid->setItem(i, 2, content);
    }
    // The index is clamped into range, so the default -1 selects row 0. An index left behind by a
    // deletion falls back onto the last row: deleting row 2 of 3 redraws with 2 rows and selects
    // row 1.
    if (!prices.isEmpty())
        ui->PreisGrid->selectRow(std::clamp(selectRow, 0, static_cast<int>(prices.size()) - 1));
    m_filling = false;
    // Every redraw of the prices resets the property selection to the first property of the
    // selected price.
    ShowProperties(0);
}

void ProductEditorDialog::ShowProperties(int selectRow)
{
    m_filling = true;
    // The list holds only the properties of the selected price. With no price selected, the id
    // passed is 0.
    const QList<PropertyRow> properties = m_editor->working().propertiesOf(SelectedPriceId());
    ui->EigenschaftGrid->setRowCount(static_cast<int>(properties.size()));
    for (int i = 0; i < properties.size(); ++i)
        ui->EigenschaftGrid->setItem(i, 0, Cell(properties.at(i).Bezeichnung, properties.at(i).id));
    if (!properties.isEmpty())
        ui->EigenschaftGrid->selectRow(std::clamp(selectRow, 0, static_cast<int>(properties.size()) - 1));
    // Edit and delete for prices depend only on whether any price exists, because ShowPrices
    // always selects a row when there is one.
    const bool hasPrice = !m_editor->working().prices.isEmpty();
    ui->EditPreisButton->setEnabled(hasPrice);
    ui->DeletePreisButton->setEnabled(hasPrice);
    ui->EditEigenschaftButton->setEnabled(!properties.isEmpty());
    ui->DeleteEigenschaftButton->setEnabled(!properties.isEmpty());
    m_filling = false;
    ShowOptions();
}

// Looks through all properties in the working copy, not just those of the current price. When
// nothing matches, for example when no property is selected, the memo is emptied.
void ProductEditorDialog::ShowOptions()
{
    m_filling = true;
    const int id = SelectedPropertyId();
    QString options;
    for (const PropertyRow& row : m_editor->working().properties) {
        if (row.id == id)
            options = row.Optionen;
    }
    ui->OptionenMemo->setPlainText(options);
    m_filling = false;
}

// With no current row, currentRow is -1 and item returns null, so 0 stands for "no price
// selected". SelectedPropertyId below follows the same rule.
int ProductEditorDialog::SelectedPriceId() const
{
    const QTableWidgetItem* item = ui->PreisGrid->item(ui->PreisGrid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int ProductEditorDialog::SelectedPropertyId() const
{
    const QTableWidgetItem* item = ui->EigenschaftGrid->item(ui->EigenschaftGrid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void ProductEditorDialog::ConnectFields()
{
    // A pointer to a member binds each line edit to one QString field of ProductRecord. The field
    // is written only outside m_filling, but the button states are refreshed on every change.
    const auto text = [this](QLineEdit* edit, QString ProductRecord::*field) {
        connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& value) {
            if (!m_filling)
                m_editor->change().*field = value;
            ui->DuplicateButton->setEnabled(!m_editor->isChanging());
            ui->SearchButton->setEnabled(!m_editor->isChanging());
        });
    };
    text(ui->DBArtikelNr, &ProductRecord::ArtikelNr);
    text(ui->DBBezeichnung, &ProductRecord::Produktbezeichnung);
    text(ui->DBUntertitel, &ProductRecord::Untertitel);
    text(ui->DBHersteller, &ProductRecord::Hersteller);
    text(ui->DBAbbildung, &ProductRecord::Abbildung);
    text(ui->DBAbbildung_Detail, &ProductRecord::Abbildung_Detail);
    text(ui->lieferzeitLineEdit, &ProductRecord::lieferzeit);
    // The memos follow the same pattern as the line edits, reading their text through toPlainText,
    // since QPlainTextEdit's textChanged carries no argument.
    const auto memo = [this](QPlainTextEdit* edit, QString ProductRecord::*field) {
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field] {
            if (!m_filling)
                m_editor->change().*field = edit->toPlainText();
            ui->DuplicateButton->setEnabled(!m_editor->isChanging());
            ui->SearchButton->setEnabled(!m_editor->isChanging());
        });
    };
    memo(ui->DBKuerzbeschreibung, &ProductRecord::Kurzbeschreibung);
    memo(ui->DBDetailbeschreibung, &ProductRecord::Detailbeschreibung);
    memo(ui->DBBesonderheiten, &ProductRecord::Besonderheiten);
    memo(ui->DBAnhang, &ProductRecord::Anhang);
    // The copy buttons follow whether their picture field is empty, during fills as well.
    connect(ui->DBAbbildung, &QLineEdit::textChanged, this,
            [this](const QString& value) { ui->CopyPictureButton->setEnabled(!value.isEmpty()); });
    for (QLineEdit* picture : {ui->DBAbbildung, ui->DBAbbildung_Detail})
        connect(picture, &QLineEdit::textChanged, this, &ProductEditorDialog::ShowPreview);
    connect(ui->PageControl, &QTabWidget::currentChanged, this, &ProductEditorDialog::ShowPreview);
    // The preview window closes whenever the dialog finishes, whether it was accepted or rejected.
    connect(this, &QDialog::finished, m_preview, &PicturePreview::Close);
    connect(ui->DBAbbildung_Detail, &QLineEdit::textChanged, this,
            [this](const QString& value) { ui->CopyPictureButton_Detail->setEnabled(!value.isEmpty()); });
    connect(ui->DBAusrichtung, &QComboBox::activated, this,
            [this] { m_editor->change().Ausrichtung = ui->DBAusrichtung->currentData().toString(); });
    connect(ui->DBAusrichtung_Detail, &QComboBox::activated, this, [this] {
        m_editor->change().Ausrichtung_Detail = ui->DBAusrichtung_Detail->currentData().toString();
    });
    connect(ui->DBUmsatzsteuer_Id, &QComboBox::activated, this,
            [this] { m_editor->change().Umsatzsteuer_Id = ui->DBUmsatzsteuer_Id->currentData().toInt(); });
    // textEdited fires only for user typing, so the text set by ShowRecord is not sent back to
    // SetBasePriceQuantityText.
    connect(ui->grundpreisMengeLineEdit, &QLineEdit::textEdited, this,
            [this](const QString& value) { m_editor->SetBasePriceQuantityText(value); });
    connect(ui->grundpreisEinheitComboBox, &QComboBox::activated, this, [this] {
        m_editor->change().grundpreis_einheit = ui->grundpreisEinheitComboBox->currentData().toString();
    });
    connect(ui->loseWareCheckBox, &QCheckBox::clicked, this,
            [this](bool checked) { m_editor->change().lose_ware = checked; });
    connect(ui->DBSichtbar, &QCheckBox::clicked, this, [this](bool checked) {
        m_editor->change().Sichtbar = checked;
        ui->DBSichtbar_Detail->setEnabled(checked);
    });
    connect(ui->DBSichtbar_Detail, &QCheckBox::clicked, this,
            [this](bool checked) { m_editor->change().Sichtbar_Detail = checked; });
    // the button is down while the frame is off
    connect(ui->FrameButton, &QPushButton::clicked, this,
            [this](bool down) { m_editor->change().RahmenKurz = !down; });
    // As with FrameButton, a pressed button stores RahmenDetail as false.
    connect(ui->FrameButton_Detail, &QPushButton::clicked, this,
            [this](bool down) { m_editor->change().RahmenDetail = !down; });
    connect(ui->LinkCheckBox, &QCheckBox::clicked, this,
            [this](bool checked) { m_editor->SetLinkChecked(checked); });
    // Typing options without a selected property calls CanEditOptions with the selected price id.
    // ShowOptions then redraws from the still-unselected property, so the typed text does not
    // stay.
    connect(ui->OptionenMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        const int propertyId = SelectedPropertyId();
        if (propertyId == 0) {
            m_editor->CanEditOptions(SelectedPriceId());
            ShowOptions();
            return;
        }
        m_editor->SetOptions(propertyId, ui->OptionenMemo->toPlainText());
    });
}

void ProductEditorDialog::ConnectButtons()
{
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // currentCellChanged also fires while ShowPrices rebuilds the grid. m_filling stops the nested
    // redraw, and ShowPrices calls ShowProperties itself afterwards.
    connect(ui->PreisGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            ShowProperties(0);
    });
    connect(ui->EigenschaftGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            ShowOptions();
    });
    connect(ui->PreisGrid, &QTableWidget::cellDoubleClicked, this, &ProductEditorDialog::EditPrice);
    connect(ui->EigenschaftGrid, &QTableWidget::cellDoubleClicked, this, &ProductEditorDialog::EditProperty);
    connect(ui->NewPreisButton, &QPushButton::clicked, this, &ProductEditorDialog::NewPrice);
    connect(ui->EditPreisButton, &QPushButton::clicked, this, &ProductEditorDialog::EditPrice);
    // The row is read before deletion, so the redraw selects the same position, or the new last
    // row after clamping.
    connect(ui->DeletePreisButton, &QPushButton::clicked, this, [this] {
        const int row = ui->PreisGrid->currentRow();
        m_editor->DeletePriceRow(SelectedPriceId());
        ShowPrices(row);
    });
    connect(ui->NewEigenschaftButton, &QPushButton::clicked, this, &ProductEditorDialog::NewProperty);
    connect(ui->EditEigenschaftButton, &QPushButton::clicked, this, &ProductEditorDialog::EditProperty);
    connect(ui->DeleteEigenschaftButton, &QPushButton::clicked, this, [this] {
        const int row = ui->EigenschaftGrid->currentRow();
        m_editor->DeleteProperty(SelectedPropertyId());
        ShowProperties(row);
    });
    connect(ui->ChoosePictureButton, &QPushButton::clicked, this, [this] { ChoosePicture(false); });
    connect(ui->ChoosePictureButton_Detail, &QPushButton::clicked, this, [this] { ChoosePicture(true); });
    // The record is redrawn only when CopyPicture reports true.
    connect(ui->CopyPictureButton, &QPushButton::clicked, this, [this] {
        if (m_editor->CopyPicture(true))
            ShowRecord();
    });
    connect(ui->CopyPictureButton_Detail, &QPushButton::clicked, this, [this] {
        if (m_editor->CopyPicture(false))
            ShowRecord();
    });
    // Each wrap button sets the other to the same state. setChecked on a button already in that
    // state emits no toggled signal, so the mirroring does not loop.
    for (QPushButton* wrap : {ui->WrapButton, ui->WrapButton_Detail}) {
        connect(wrap, &QPushButton::toggled, this, [this](bool on) {
            ui->WrapButton->setChecked(on);
            ui->WrapButton_Detail->setChecked(on);
            ApplyWrap();
        });
    }
    // NavPrior and NavNext pass ±1 to Move, while NavFirst and NavLast pass ±2. Each move is
    // followed by the same redraw as a save.
    const QList<std::pair<QToolButton*, int>> moves = {
        {ui->NavFirst, -2}, {ui->NavPrior, -1}, {ui->NavNext, 1}, {ui->NavLast, 2}};
    for (const auto& [button, step] : moves) {
        connect(button, &QToolButton::clicked, this, [this, step = step] {
            m_editor->Move(step);
            AfterSaveAttempt();
        });
    }
    // A new product is started only when Save succeeds and nothing is left pending. Otherwise the
    // current record is redrawn.
    connect(ui->NavInsert, &QToolButton::clicked, this, [this] {
        if (m_editor->Save(ProductEditor::SaveForm::YesNoCancel) && !m_editor->isChanging())
            m_editor->NewProduct();
        AfterSaveAttempt();
    });
    connect(ui->NavDelete, &QToolButton::clicked, this, [this] {
        m_editor->DeleteProduct();
        ShowRecord();
    });
    // Posting saves with the YesNo question form, which has no cancel choice.
    connect(ui->NavPost, &QToolButton::clicked, this, [this] {
        m_editor->Save(ProductEditor::SaveForm::YesNo);
        AfterSaveAttempt();
    });
    connect(ui->NavCancel, &QToolButton::clicked, this, [this] {
        m_editor->CancelAll();
        ShowRecord();
    });
    connect(ui->DuplicateButton, &QPushButton::clicked, this, &ProductEditorDialog::Duplicate);
    // The same condition that disables the button is checked again here.
    connect(ui->SearchButton, &QPushButton::clicked, this, [this] {
        if (m_editor->isChanging())
            return;
        const std::optional<int> id = SearchProduct(m_session.database(), this);
        // The shown record is replaced only when a product was chosen and OpenProduct succeeds.
        if (id && m_editor->OpenProduct(*id))
            ShowRecord();
    });
}

void ProductEditorDialog::ApplyWrap()
{
    // Wrapping applies to the four description memos only; OptionenMemo keeps its own mode.
    const auto mode = ui->WrapButton->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    for (QPlainTextEdit* edit :
         {ui->DBKuerzbeschreibung, ui->DBDetailbeschreibung, ui->DBBesonderheiten, ui->DBAnhang})
        edit->setLineWrapMode(mode);
}

// When the row is added, the new price, which is last in the list, becomes selected.
void ProductEditorDialog::NewPrice()
{
    const std::optional<PriceRow> row = EditPriceRowDialog(QStringLiteral("Neue Bestellnummer"), PriceRow(),
                                                           this, PriceVatNote(m_session.database()));
    if (row && m_editor->AddPriceRow(*row))
        ShowPrices(static_cast<int>(m_editor->working().prices.size()) - 1);
}

// The row is looked up by its id in the working prices. With nothing selected the id is 0, and the
// method returns when no row carries that id.
void ProductEditorDialog::EditPrice()
{
    const int id = SelectedPriceId();
    const int rowIndex = ui->PreisGrid->currentRow();
    const QList<PriceRow>& prices = m_editor->working().prices;
    const auto found =
        std::find_if(prices.begin(), prices.end(), [id](const PriceRow& row) { return row.id == id; });
    if (found == prices.end())
        return;
    const std::optional<PriceRow> row = EditPriceRowDialog(QStringLiteral("Bestellnummer bearbeiten"), *found,
                                                           this, PriceVatNote(m_session.database()));
    if (row && m_editor->EditPriceRow(id, *row))
        ShowPrices(rowIndex);
}

// ShowPrices resets the property selection to row 0, so ShowProperties runs again to select the
// last property of the selected price.
void ProductEditorDialog::NewProperty()
{
    if (m_editor->AddProperty(SelectedPriceId())) {
        const int priceRow = ui->PreisGrid->currentRow();
        ShowPrices(priceRow);
        ShowProperties(static_cast<int>(m_editor->working().propertiesOf(SelectedPriceId()).size()) - 1);
    }
}

void ProductEditorDialog::EditProperty()
{
    const int row = ui->EigenschaftGrid->currentRow();
    if (m_editor->EditProperty(SelectedPropertyId()))
        ShowProperties(row);
}

// The field is set only when the chosen path differs, so an unchanged choice does not emit
// textChanged or mark the record as changed.
void ProductEditorDialog::ChoosePicture(bool detail)
{
    QLineEdit* field = detail ? ui->DBAbbildung_Detail : ui->DBAbbildung;
    const std::optional<QString> result =
        ChooseShopPicture(this, m_session, field->text(), m_session.shop().imagesFolder());
    if (result && *result != field->text())
        field->setText(*result);
}

// Page 0 previews the short picture, and any other page previews the detail picture.
void ProductEditorDialog::ShowPreview()
{
    const QLineEdit* field = ui->PageControl->currentIndex() == 0 ? ui->DBAbbildung : ui->DBAbbildung_Detail;
    m_preview->Show(ResolveImagePath(m_session, field->text()));
}

// After a save, navigation or OK attempt the record is redrawn. When the article number was
// refused, the first page and its field get the focus back.
void ProductEditorDialog::AfterSaveAttempt()
{
    const bool refused = m_editor->articleNumberRefused();
    ShowRecord();
    if (refused) {
        ui->PageControl->setCurrentIndex(0);
        ui->DBArtikelNr->setFocus();
    }
}

// Duplicates the record now shown, by its stored id, and puts the focus on the article number for
// the copy.
void ProductEditorDialog::Duplicate()
{
    if (m_editor->isChanging())
        return;
    m_editor->DuplicateOf(m_editor->record().id);
    ShowRecord();
    ui->DBArtikelNr->setFocus();
}

// The dialog closes only when CloseWithOk returns true. Otherwise it stays open and redraws.
void ProductEditorDialog::accept()
{
    if (m_editor->CloseWithOk()) {
        QDialog::accept();
        return;
    }
    AfterSaveAttempt();
}

// Pending changes are discarded before the dialog closes with Cancel.
void ProductEditorDialog::reject()
{
    if (m_editor->isChanging())
        m_editor->CancelChanges();
    QDialog::reject();
}

// productId is overwritten even when the editor was cancelled, with the id of the record shown
// last (0 when none is stored).
bool RunProductEditor(ShopSession& session, ShopStores& stores, ProductEditorDialog::Start start,
                      int& productId, std::optional<EditorCategory> category, QWidget* parent)
{
    ProductEditorDialog form(session, stores, start, productId, std::move(category), parent);
    const bool ok = form.exec() == QDialog::Accepted;
    productId = form.productId();
    return ok;
}

} // namespace velmora
