/*
 * Edits the whole shop set-up across the pages of one tabbed dialog. It covers the shop columns,
 * design texts, VAT rates, inland and foreign shipping methods, credit cards, success and failure
 * windows, address field switches and the order agreement. The constructor loads a ShopSetup from
 * the session into m_setup, and FillControls copies it into the widgets while m_loading is set.
 * collect builds a new ShopSetup from m_setup plus the widgets. VAT rates and shipping methods are
 * edited in m_setup through their own dialogs and then redrawn, and every user edit sets m_changed
 * through MarkChanged. accept saves only when something changed, while reject asks before changes
 * are dropped; a picture preview follows the picture field of the visible page.
 */
#include "ui/editors/shopsetupdialog.h"

#include "ui_shopsetupdialog.h"

#include "core/error.h"
#include "core/htmlescape.h"
#include "core/messages.h"
#include "db/picturechoice.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "generator/formfields.h"
#include "ui/editors/metatagsdialog.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/editors/shippingmethoddialog.h"
#include "ui/editors/vatratedialog.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QUrl>

namespace velmora {

namespace {

// The index order matches the combo items "Links", "Zentriert" and "Rechts" added in the
// constructor, so combo index i stands for Alignments[i].
const QStringList Alignments{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};

/// Shop columns shown in controls that are not named after the column.
const QHash<QString, QString>& OtherControls()
{
    // Any column not listed here is shown in a control that carries the column's own name.
    static const QHash<QString, QString> names{
        {QStringLiteral("Browsertitel"), QStringLiteral("BrowsertitelEdit")},
        {QStringLiteral("Waehrung"), QStringLiteral("WaehrungEdit")}};
    return names;
}

QString FieldCaption(const QString& key)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("NAME"), QStringLiteral("Vorname/Nachname")},
        {QStringLiteral("FIRMENNAME"), QStringLiteral("Firmenname")},
        {QStringLiteral("STRASSE"), QStringLiteral("Strasse")},
        {QStringLiteral("PLZORT"), QStringLiteral("PLZ/Ort")},
        {QStringLiteral("LAND"), QStringLiteral("Land")},
        {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("EMail")},
        {QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung")}};
    // The second-to-last '_' section of the key chooses the caption. For example, "A_PLZORT_B"
    // gives "PLZORT" and so "PLZ/Ort"; a section without an entry is shown as it is.
    QString field = key.section(u'_', -2, -2);
    return captions.value(field, field);
}

void SetRow(QTableWidget* grid, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells.at(column));
        // The first column keeps the default alignment; the number columns are right-aligned.
        if (column > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, column, item);
    }
}

void FillResult(QLineEdit* title, QLineEdit* subtitle, QLineEdit* picture, QComboBox* alignment,
                QPlainTextEdit* description, const ResultWindow& window)
{
    title->setText(window.bezeichnung);
    subtitle->setText(window.untertitel);
    picture->setText(window.abbildung);
    // The stored alignment is compared in lower case. An unknown value gives indexOf -1, which max
    // turns into 0, meaning left.
    alignment->setCurrentIndex(
        std::max(0, static_cast<int>(Alignments.indexOf(window.ausrichtung.toLower()))));
    description->setPlainText(window.beschreibung);
}

ResultWindow ReadResult(QLineEdit* title, QLineEdit* subtitle, QLineEdit* picture, QComboBox* alignment,
                        QPlainTextEdit* description)
{
    // QList::value returns an empty string for index -1, so a combo with nothing selected stores
    // an empty alignment.
    return {title->text(), subtitle->text(), picture->text(), Alignments.value(alignment->currentIndex()),
            description->toPlainText()};
}

} // namespace

ShopSetupDialog::ShopSetupDialog(ShopSession& session, const QString& caption, SetupPage page,
                                 QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ShopSetupDialog>()), m_session(session),
      m_setup(LoadShopSetup(session)), m_preview(new PicturePreview(this))
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Setup);
    KeepPlacement(this, settingskeys::SetupPlacement);
    setWindowTitle(caption);
    for (QComboBox* box : {ui->ErfolgAusrichtung, ui->FehlerAusrichtung})
        box->addItems({QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts")});
    // The first column takes the spare width. The event filter gives the three grids their Insert,
    // Enter and Delete keys.
    for (QTableWidget* grid : {ui->UstGrid, ui->InlandGrid, ui->AuslandGrid}) {
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->installEventFilter(this);
    }
    ui->OkBtn->setDefault(true);

    // FillControls and the page switch run under m_loading, so MarkChanged ignores any change
    // signal they emit.
    m_loading = true;
    FillControls();
    m_page = static_cast<int>(page);
    ui->PageControl->setCurrentIndex(m_page);
    m_loading = false;

    // Any edit marks the set-up changed; loading does not (m_loading).
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, &ShopSetupDialog::MarkChanged);
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>())
        connect(edit, &QPlainTextEdit::textChanged, this, &ShopSetupDialog::MarkChanged);
    // Word wrap only changes the view, so it never marks the set-up changed.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        if (box != ui->WordWrapCheckBox)
            connect(box, &QCheckBox::toggled, this, &ShopSetupDialog::MarkChanged);
    // activated is emitted only for the user's choice, not for setCurrentIndex.
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::activated, this, &ShopSetupDialog::MarkChanged);
    for (QListWidget* list : findChildren<QListWidget*>())
        connect(list, &QListWidget::itemChanged, this, &ShopSetupDialog::MarkChanged);

    connect(ui->PageControl, &QTabWidget::currentChanged, this, &ShopSetupDialog::PageControlChange);
    connect(ui->UstAddBtn, &QPushButton::clicked, this, [this] { UstAddOrEdit(true); });
    connect(ui->UstEditBtn, &QPushButton::clicked, this, [this] { UstAddOrEdit(false); });
    connect(ui->UstDeleteBtn, &QPushButton::clicked, this, &ShopSetupDialog::UstDelete);
    connect(ui->UstGrid, &QTableWidget::cellDoubleClicked, this, [this] { UstAddOrEdit(false); });
    for (bool inland : {true, false}) {
        QTableWidget* grid = inland ? ui->InlandGrid : ui->AuslandGrid;
        connect(inland ? ui->InlandAddBtn : ui->AuslandAddBtn, &QPushButton::clicked, this,
                [this, inland] { VersandAddOrEdit(inland, true); });
        connect(inland ? ui->InlandEditBtn : ui->AuslandEditBtn, &QPushButton::clicked, this,
                [this, inland] { VersandAddOrEdit(inland, false); });
        connect(inland ? ui->InlandDeleteBtn : ui->AuslandDeleteBtn, &QPushButton::clicked, this,
                [this, inland] { VersandDelete(inland); });
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, inland] { VersandAddOrEdit(inland, false); });
    }
    const std::pair<QPushButton*, QLineEdit*> pictures[] = {{ui->LogoBtn, ui->LogoEdit},
                                                            {ui->ErfolgAbbildungBtn, ui->ErfolgAbbildung},
                                                            {ui->FehlerAbbildungBtn, ui->FehlerAbbildung}};
    for (const auto& [button, field] : pictures)
        connect(button, &QPushButton::clicked, this, [this, field = field] { ChoosePicture(field); });
    // textChanged is used rather than textEdited, so the preview also follows a picture set from
    // code.
    for (QLineEdit* picture : {ui->LogoEdit, ui->ErfolgAbbildung, ui->FehlerAbbildung})
        connect(picture, &QLineEdit::textChanged, this, &ShopSetupDialog::ShowPreview);
    for (QTabWidget* pages : {ui->PageControl, ui->BestellungTabs, ui->FensterTabs})
        connect(pages, &QTabWidget::currentChanged, this, &ShopSetupDialog::ShowPreview);
    // The preview window closes however the dialog ends.
    connect(this, &QDialog::finished, m_preview, &PicturePreview::Close);
    connect(ui->MetatagBtn, &QPushButton::clicked, this, [this] {
        QString text = ui->Metatags->toPlainText();
        if (EditMetaTags(this, QStringLiteral("Suchmaschineneinträge bearbeiten"), text, false))
            ui->Metatags->setPlainText(text); // marks the set-up changed
    });
    // FillControls has already set the starting state; from here on the check box keeps the amount
    // field enabled or disabled.
    connect(ui->Nachnahme_Entfall, &QCheckBox::toggled, ui->NachnahmeEntfallAbEdit, &QWidget::setEnabled);
    // Aufrufen is enabled only while the order action holds an http URL.
    connect(ui->Bestellung_Action, &QLineEdit::textChanged, this,
            [this](const QString& text) { ui->AufrufenBtn->setEnabled(IsHttpUrl(text)); });
    connect(ui->AufrufenBtn, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl(ui->Bestellung_Action->text().trimmed())); });
    // With the order script checked, the action field is disabled.
    connect(ui->OrderScriptCheckBox, &QCheckBox::toggled, ui->Bestellung_Action, &QWidget::setDisabled);
    // If collect fails on an amount, nothing is written; otherwise only the field switches are
    // saved as the default file.
    connect(ui->StandardBtn, &QPushButton::clicked, this, [this] {
        if (const auto setup = collect())
            SaveFieldSwitchesAsDefault(*setup, DefaultFieldsFile());
    });
    connect(ui->WordWrapCheckBox, &QCheckBox::toggled, this, [this](bool wrap) {
        for (QPlainTextEdit* edit : {ui->SideBottomEdit, ui->CopyrightBottomEdit})
            edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    // Checked after the connection, so a change of state applies the wrap mode to both edits
    // through the lambda.
    ui->WordWrapCheckBox->setChecked(true);
    connect(ui->OkBtn, &QPushButton::clicked, this, &ShopSetupDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // UpdateButtons also gives each non-empty grid a current row.
    UpdateButtons();
    ShowPreview();
}

ShopSetupDialog::~ShopSetupDialog() = default;

void ShopSetupDialog::FillControls()
{
    const ShopSetup& s = m_setup;
    // A column's control is looked up as a check box first, then as a plain text edit, then as a
    // line edit; a column with none of these is skipped. collect uses the same order, so both
    // directions agree.
    for (const QString& column : SetupShopColumns()) {
        const QString name = OtherControls().value(column, column);
        if (auto* box = findChild<QCheckBox*>(name))
            box->setChecked(s.flag(column));
        else if (auto* text = findChild<QPlainTextEdit*>(name))
            text->setPlainText(s.text(column));
        else if (auto* edit = findChild<QLineEdit*>(name))
            edit->setText(s.text(column));
    }
    // Amounts are kept as numbers; a missing value reads as 0.
    ui->NachnahmegebuehrEdit->setText(AmountText(s.shop.value(QStringLiteral("Nachnahmegebühr")).toDouble()));
    ui->NachnahmeEntfallAbEdit->setText(
        AmountText(s.shop.value(QStringLiteral("Nachnahme_Entfall_Ab")).toDouble()));
    ui->NachnahmeEntfallAbEdit->setEnabled(s.flag(QStringLiteral("Nachnahme_Entfall")));
    // The fee's VAT choices come from storedRates, not from the vatRates edited in this dialog.
    FillFeeVatChoices();

    ui->ShoptitelEdit->setText(s.designTexts.value(QStringLiteral("Shoptitel")));
    ui->ShopUntertitelEdit->setPlainText(s.designTexts.value(QStringLiteral("ShopUntertitel")));
    ui->ShopUntertitel2Edit->setPlainText(s.designTexts.value(QStringLiteral("ShopUntertitel2")));
    ui->LogoEdit->setText(s.designTexts.value(QStringLiteral("Logo")));
    ui->SideBottomEdit->setPlainText(s.designTexts.value(QStringLiteral("SideBottom")));
    ui->CopyrightBottomEdit->setPlainText(s.designTexts.value(QStringLiteral("CopyrightBottom")));

    FillVatGrid();
    FillShippingGrid(true);
    FillShippingGrid(false);

    ui->KreditkartenList->clear();
    // List rows follow the order of s.cards, because collect writes the check states back by
    // index.
    for (const CreditCard& card : s.cards) {
        auto* item = new QListWidgetItem(card.name, ui->KreditkartenList);
        item->setCheckState(card.sichtbar ? Qt::Checked : Qt::Unchecked);
    }
    FillResult(ui->ErfolgBezeichnung, ui->ErfolgUntertitel, ui->ErfolgAbbildung, ui->ErfolgAusrichtung,
               ui->ErfolgBeschreibung, s.success);
    FillResult(ui->FehlerBezeichnung, ui->FehlerUntertitel, ui->FehlerAbbildung, ui->FehlerAusrichtung,
               ui->FehlerBeschreibung, s.failure);

    // The four lists cover billing and delivery address, each split into shown and required
    // fields.
    const std::pair<QListWidget*, QStringList> lists[] = {
        {ui->AdresseVisibleList, SetupFieldSwitchKeys(false, false)},
        {ui->AdresseMustList, SetupFieldSwitchKeys(false, true)},
        {ui->LieferadresseVisibleList, SetupFieldSwitchKeys(true, false)},
        {ui->LieferadresseMustList, SetupFieldSwitchKeys(true, true)}};
    for (const auto& [list, keys] : lists) {
        list->clear();
        for (const QString& key : keys) {
            auto* item = new QListWidgetItem(FieldCaption(key), list);
            // The switch key is kept with the item, since the displayed caption cannot be mapped
            // back to it.
            item->setData(Qt::UserRole, key);
            // A key missing from fieldSwitches reads as false, so its box starts unchecked.
            item->setCheckState(s.fieldSwitches.value(key) ? Qt::Checked : Qt::Unchecked);
        }
    }
    ui->AgreementTextEdit->setPlainText(s.agreementText);
    ui->AgreementVisibleCheckBox->setChecked(s.agreementVisible);
    ui->OrderScriptCheckBox->setChecked(s.orderScript);
    // These states are set directly because the connections that keep them up to date are made
    // only after FillControls.
    ui->Bestellung_Action->setDisabled(s.orderScript);
    ui->AufrufenBtn->setEnabled(IsHttpUrl(ui->Bestellung_Action->text()));
}

void ShopSetupDialog::FillVatGrid()
{
    // The grid is rebuilt from m_setup.vatRates on every change, and SetRow replaces every cell.
    ui->UstGrid->setRowCount(static_cast<int>(m_setup.vatRates.size()));
    for (int row = 0; row < m_setup.vatRates.size(); ++row) {
        const VatRate& rate = m_setup.vatRates.at(row);
        SetRow(ui->UstGrid, row, {rate.bezeichnung, AmountText(rate.wert) + QStringLiteral(" %")});
    }
    ui->UstGrid->resizeColumnToContents(1);
}

void ShopSetupDialog::FillShippingGrid(bool inland)
{
    QTableWidget* grid = inland ? ui->InlandGrid : ui->AuslandGrid;
    const QList<ShippingMethod>& methods = inland ? m_setup.inland : m_setup.ausland;
    grid->setRowCount(static_cast<int>(methods.size()));
    for (int row = 0; row < methods.size(); ++row) {
        const ShippingMethod& m = methods.at(row);
        QString rate;
        // The rate column looks the id up in storedRates. With no match the cell stays empty, and
        // if several rates match, the last one wins.
        for (const VatRate& stored : m_setup.storedRates)
            if (stored.id == m.umsatzsteuerId)
                rate = AmountText(stored.wert) + QStringLiteral(" %");
        SetRow(grid, row,
               {m.versandart, AmountText(m.versandkosten), QString(),
                m.versandEntfall ? AmountText(m.versandEntfallAb) : QString(), rate});
        // a yes/no value reads as a box, not as a word; it is changed in the method's own dialog
        QTableWidgetItem* free = grid->item(row, 2);
        free->setCheckState(m.versandEntfall ? Qt::Checked : Qt::Unchecked);
        // Without these flags the box is display-only, and clicking it cannot change the state.
        free->setFlags(free->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEditable));
        free->setToolTip(m.versandEntfall ? QStringLiteral("Versandfrei ab dem genannten Warenwert")
                                          : QStringLiteral("Nie versandfrei"));
    }
    // Column 0 was set to stretch in the constructor; the other columns fit their contents.
    for (int column = 1; column < grid->columnCount(); ++column)
        grid->resizeColumnToContents(column);
}

void ShopSetupDialog::FillFeeVatChoices()
{
    ui->NachnahmeUstCombo->clear();
    for (const VatRate& rate : m_setup.storedRates)
        ui->NachnahmeUstCombo->addItem(rate.bezeichnung, rate.id);
    // findData gives -1 when the stored id is not among the rates, so nothing is selected; collect
    // then leaves the stored id as it was.
    ui->NachnahmeUstCombo->setCurrentIndex(ui->NachnahmeUstCombo->findData(
        m_setup.shop.value(QStringLiteral("Nachnahmegebühr_Ust_Id")).toInt()));
}

std::optional<ShopSetup> ShopSetupDialog::collect() const
{
    // Starting from m_setup carries over the rates, shipping methods and card names edited in
    // place.
    ShopSetup s = m_setup;
    for (const QString& column : SetupShopColumns()) {
        const QString name = OtherControls().value(column, column);
        if (auto* box = findChild<QCheckBox*>(name))
            s.shop.insert(column, box->isChecked());
        else if (auto* text = findChild<QPlainTextEdit*>(name))
            s.shop.insert(column, text->toPlainText());
        else if (auto* edit = findChild<QLineEdit*>(name))
            s.shop.insert(column, edit->text());
    }
    // A value that cannot be parsed shows the error and gives nullopt, so callers neither save nor
    // close.
    try {
        s.shop.insert(QStringLiteral("Nachnahmegebühr"),
                      ParseAmount(ui->NachnahmegebuehrEdit->text(), QStringLiteral("Nachnahmegebühr")));
        s.shop.insert(QStringLiteral("Nachnahme_Entfall_Ab"),
                      ParseAmount(ui->NachnahmeEntfallAbEdit->text(), QStringLiteral("Warenwert")));
    } catch (const VelmoraError& error) {
        ShowMessageOk(error.message(), MessageKind::Error);
        return std::nullopt;
    }
    if (ui->NachnahmeUstCombo->currentIndex() >= 0)
        s.shop.insert(QStringLiteral("Nachnahmegebühr_Ust_Id"), ui->NachnahmeUstCombo->currentData().toInt());

    s.designTexts.insert(QStringLiteral("Shoptitel"), ui->ShoptitelEdit->text());
    s.designTexts.insert(QStringLiteral("ShopUntertitel"), ui->ShopUntertitelEdit->toPlainText());
    s.designTexts.insert(QStringLiteral("ShopUntertitel2"), ui->ShopUntertitel2Edit->toPlainText());
    s.designTexts.insert(QStringLiteral("Logo"), ui->LogoEdit->text());
    s.designTexts.insert(QStringLiteral("SideBottom"), ui->SideBottomEdit->toPlainText());
    s.designTexts.insert(QStringLiteral("CopyrightBottom"), ui->CopyrightBottomEdit->toPlainText());

    // The check states are written back by index into cards, matching the order FillControls used
    // to build the list.
    for (int i = 0; i < ui->KreditkartenList->count(); ++i)
        s.cards[i].sichtbar = ui->KreditkartenList->item(i)->checkState() == Qt::Checked;
    s.success = ReadResult(ui->ErfolgBezeichnung, ui->ErfolgUntertitel, ui->ErfolgAbbildung,
                           ui->ErfolgAusrichtung, ui->ErfolgBeschreibung);
    s.failure = ReadResult(ui->FehlerBezeichnung, ui->FehlerUntertitel, ui->FehlerAbbildung,
                           ui->FehlerAusrichtung, ui->FehlerBeschreibung);
    // Each list item writes its own key, overwriting the value loaded for that key.
    for (QListWidget* list : {ui->AdresseVisibleList, ui->AdresseMustList, ui->LieferadresseVisibleList,
                              ui->LieferadresseMustList})
        for (int i = 0; i < list->count(); ++i)
            s.fieldSwitches.insert(list->item(i)->data(Qt::UserRole).toString(),
                                   list->item(i)->checkState() == Qt::Checked);
    s.agreementText = ui->AgreementTextEdit->toPlainText();
    s.agreementVisible = ui->AgreementVisibleCheckBox->isChecked();
    s.orderScript = ui->OrderScriptCheckBox->isChecked();
    return s;
}

void ShopSetupDialog::MarkChanged()
{
    // Change signals that fire while m_loading is set are ignored.
    if (!m_loading)
        m_changed = true;
}

void ShopSetupDialog::PageControlChange(int index)
{
    // Every page edits the same set-up, so a change is kept across pages and saved once, on OK.
    m_page = index;
}

void ShopSetupDialog::accept()
{
    // With nothing changed, OK closes without saving. A failed collect or save keeps the dialog
    // open.
    if (m_changed) {
        const auto setup = collect();
        if (!setup || !SaveShopSetup(m_session, *setup))
            return;
    }
    QDialog::accept();
}

void ShopSetupDialog::reject()
{
    // Leaving without OK is the one moment to ask about unsaved changes.
    if (m_changed) {
        const auto setup = collect();
        // A set-up that cannot be collected is treated as Stay, so the user can correct the value
        // first.
        const LeaveChoice choice = setup ? AskToSaveSetup(m_session, *setup, true) : LeaveChoice::Stay;
        if (choice == LeaveChoice::Stay)
            return;
        // After a save, the dialog ends as Accepted, so EditShopSetup reports it in the same way
        // as OK.
        if (choice == LeaveChoice::Saved) {
            QDialog::accept();
            return;
        }
    }
    QDialog::reject();
}

void ShopSetupDialog::ChoosePicture(QLineEdit* field)
{
    // The picker opens at the field's current picture and at the shop's images folder.
    const std::optional<QString> result =
        ChooseShopPicture(this, m_session, field->text(), m_session.shop().imagesFolder());
    // Cancelling, or choosing the same picture again, changes nothing.
    if (!result || *result == field->text())
        return;
    field->setText(*result);
    // setText does not emit textEdited, so the change is marked here; textChanged still updates
    // the preview.
    MarkChanged();
}

void ShopSetupDialog::ShowPreview()
{
    const QWidget* page = ui->PageControl->currentWidget();
    const QLineEdit* field = nullptr;
    // The logo is previewed on the Kopfdaten page, and the success or failure picture on the
    // Fenster tab of the order page; on any other page the preview is closed.
    if (page == ui->KopfdatenPage)
        field = ui->LogoEdit;
    else if (page == ui->BestellungPage && ui->BestellungTabs->currentWidget() == ui->FensterPage)
        field = ui->FensterTabs->currentWidget() == ui->ErfolgPage   ? ui->ErfolgAbbildung
                : ui->FensterTabs->currentWidget() == ui->FehlerPage ? ui->FehlerAbbildung
                                                                     : nullptr;
    if (field)
        m_preview->Show(ResolveImagePath(m_session, field->text()));
    else
        m_preview->Close();
}

void ShopSetupDialog::UstAddOrEdit(bool add)
{
    const int row = ui->UstGrid->currentRow();
    // Editing needs a valid current row; adding does not.
    if (!add && (row < 0 || row >= m_setup.vatRates.size()))
        return;
    const auto rate =
        VatRateDialog::Execute(add ? QStringLiteral("Hinzufügen") : QStringLiteral("Bearbeiten"),
                               add ? VatRate{} : m_setup.vatRates.at(row), this);
    if (!rate)
        return;
    if (add)
        m_setup.vatRates.append(*rate);
    else
        m_setup.vatRates[row] = *rate;
    FillVatGrid();
    // Rebuilding the grid drops the selection, so the new last row or the edited row is selected
    // again.
    ui->UstGrid->selectRow(add ? ui->UstGrid->rowCount() - 1 : row);
    MarkChanged();
    UpdateButtons();
}

void ShopSetupDialog::UstDelete()
{
    // DeleteVatRate returns false when nothing was removed; the grid and the change flag are then
    // left alone.
    if (!DeleteVatRate(m_session, m_setup.vatRates, ui->UstGrid->currentRow()))
        return;
    FillVatGrid();
    MarkChanged();
    UpdateButtons();
}

void ShopSetupDialog::VersandAddOrEdit(bool inland, bool add)
{
    QTableWidget* grid = inland ? ui->InlandGrid : ui->AuslandGrid;
    QList<ShippingMethod>& methods = inland ? m_setup.inland : m_setup.ausland;
    const int row = grid->currentRow();
    // The same guard as for VAT rates: Edit needs a current row inside the list of this direction.
    if (!add && (row < 0 || row >= methods.size()))
        return;
    // The method dialog offers storedRates as its VAT choices.
    const auto method = ShippingMethodDialog::Execute(
        inland, add ? QStringLiteral("Hinzufügen") : QStringLiteral("Bearbeiten"),
        add ? ShippingMethod{} : methods.at(row), m_setup.storedRates, this);
    if (!method)
        return;
    if (add)
        methods.append(*method);
    else
        methods[row] = *method;
    FillShippingGrid(inland);
    grid->selectRow(add ? grid->rowCount() - 1 : row);
    MarkChanged();
    UpdateButtons();
}

void ShopSetupDialog::VersandDelete(bool inland)
{
    QTableWidget* grid = inland ? ui->InlandGrid : ui->AuslandGrid;
    // Deletion works on the list for inland or foreign shipping, whichever grid the request came
    // from.
    if (!DeleteShippingMethod(inland ? m_setup.inland : m_setup.ausland, grid->currentRow(), inland))
        return;
    FillShippingGrid(inland);
    MarkChanged();
    UpdateButtons();
}

bool ShopSetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the three grids are handled here; every other event passes on.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool vat = watched == ui->UstGrid;
    const bool inland = watched == ui->InlandGrid;
    if (!vat && !inland && watched != ui->AuslandGrid)
        return QDialog::eventFilter(watched, event);
    // Returning true swallows the key, so Enter edits the current row instead of reaching the
    // dialog, where it would press the default OK button.
    switch (key) {
    case Qt::Key_Insert:
        vat ? UstAddOrEdit(true) : VersandAddOrEdit(inland, true);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vat ? UstAddOrEdit(false) : VersandAddOrEdit(inland, false);
        return true;
    case Qt::Key_Delete:
        vat ? UstDelete() : VersandDelete(inland);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void ShopSetupDialog::UpdateButtons()
{
    // Edit and Delete are enabled only while their list has entries; Add is always enabled.
    const bool rates = !m_setup.vatRates.isEmpty();
    ui->UstEditBtn->setEnabled(rates);
    ui->UstDeleteBtn->setEnabled(rates);
    ui->InlandEditBtn->setEnabled(!m_setup.inland.isEmpty());
    ui->InlandDeleteBtn->setEnabled(!m_setup.inland.isEmpty());
    ui->AuslandEditBtn->setEnabled(!m_setup.ausland.isEmpty());
    ui->AuslandDeleteBtn->setEnabled(!m_setup.ausland.isEmpty());
    // A grid that has rows but no current row gets its first row selected, so Edit and Delete have
    // a target.
    for (QTableWidget* grid : {ui->UstGrid, ui->InlandGrid, ui->AuslandGrid})
        if (grid->currentRow() < 0 && grid->rowCount() > 0)
            grid->selectRow(0);
}

bool EditShopSetup(ShopSession& session, SetupPage page, QWidget* parent)
{
    // The dialog is built inside the try, so an exception from loading the set-up or from the
    // constructor is shown as an error and gives false.
    std::unique_ptr<ShopSetupDialog> form;
    try {
        form = std::make_unique<ShopSetupDialog>(session, QStringLiteral("Einrichtung"), page, parent);
    } catch (const std::exception& error) {
        ShowError(error);
        return false;
    }
    // true also when reject ended the dialog as Accepted after saving.
    return form->exec() == QDialog::Accepted;
}

} // namespace velmora
