/*
 * Edits the info links of a shop design, one tab per kind of link: the own links as many rows with
 * a navigator, the contact page with its success and failure result pages, and the other kinds as
 * a single row each. LoadTab reads the rows into m_rows and keeps a copy in m_stored. ShowCurrent
 * fills the controls from m_rows[m_index], SyncControls writes them back, and LeaveRow compares
 * the row with its stored copy and asks whether to save. Each move away from a row (tab switch,
 * navigation, insert, refresh, OK) goes through LeaveRow first and stops when it refuses.
 * m_filling is set while controls are filled, so their change handlers neither navigate nor store
 * settings, and the shared Frame and PageTextBox widgets are moved between tab pages with
 * MoveInto.
 */
#include "ui/editors/linkeditordialog.h"

#include "core/documents.h"
#include "core/messages.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "generator/templatemarkup.h"
#include "ui/editors/entrypresentationdialog.h"
#include "ui/editors/htmleditor.h"
#include "ui/editors/linkpositionwindow.h"
#include "ui/editors/metatagsdialog.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/settingskeys.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"
#include "ui_linkeditordialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>

#include <algorithm>

namespace velmora {

namespace {

// A fresh handle on the program's INI settings file, opened each time it is needed; here it keeps
// the word-wrap choice of each frame.
QSettings Settings()
{
    return QSettings(SettingsFileName(), QSettings::IniFormat);
}

// Reparents a shared widget into a page's layout. The page must have a layout, and the widget is
// taken out of its old parent's layout first so that layout keeps no item for it.
void MoveInto(QWidget* widget, QWidget* page)
{
    if (widget->parentWidget() == page)
        return;
    if (QWidget* old = widget->parentWidget(); old && old->layout())
        old->layout()->removeWidget(widget);
    page->layout()->addWidget(widget);
}

// A row of the own links that the user inserted and has not saved yet.
LinkRow UnsavedMark()
{
    // Serves two purposes: the stored copy of an inserted row, and a blank row to show when there
    // is none. Its id of -1 is what LeaveRow and CancelRow test to drop an unsaved row instead of
    // restoring it.
    LinkRow row = NewOwnLink();
    row.id = -1;
    return row;
}

// A memo gives its text back with LF breaks; a stored text with CR LF that the user left alone stays as it
// is.
void TakeMemo(QString& stored, const QString& shown)
{
    // Both texts pass through WithLfBreaks before the comparison, so only a difference that
    // survives it replaces the stored text, line breaks included.
    if (WithLfBreaks(stored) != WithLfBreaks(shown))
        stored = shown;
}

} // namespace

LinkEditorDialog::LinkEditorDialog(ShopSession& session, const QString& caption, int kennung, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::LinkEditorDialog>()), m_session(session),
      m_preview(new PicturePreview(this))
{
    // The popup controls, the scroll area, the placement and the hidden list are set up before any
    // row is loaded.
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Links);
    setWindowTitle(caption);
    m_popup = PopupControls(ui->PopupCheck, ui->PopupPanel, ui->PopupWidthSpin, ui->PopupHeightSpin,
                            ui->PopupResizableCheck, ui->PopupScrollbarsCheck, ui->PopupNavigationCheck);
    // the imprint's many fields make the pages taller than a laptop's screen
    ScrollWhenTooTall(ui->PageControl);
    KeepPlacement(this, settingskeys::LinkEditorPlacement);
    // The list of own links only appears through ShowList(true).
    ui->LinktextList->hide();

    // A switch of tab first leaves the current row. When the user keeps it, the old tab comes back
    // with signals blocked so this handler does not run again; otherwise the new kind is loaded.
    connect(ui->PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == m_kind)
            return;
        if (!LeaveRow()) {
            const QSignalBlocker block(ui->PageControl);
            ui->PageControl->setCurrentIndex(m_kind);
            return;
        }
        LoadTab(index);
    });
    connect(ui->KontaktPages, &QTabWidget::currentChanged, this, [this](int index) {
        // The controls are synced before m_kontaktSub changes, so the text being left goes into
        // the sub-page row it belongs to, not into the one being entered.
        SyncControls();
        m_kontaktSub = index;
        MoveInto(ui->PageTextBox, ui->KontaktPages->widget(index));
        // m_filling stops the word-wrap handler from writing the setting back while the stored one
        // is shown.
        m_filling = true;
        ShowPageText(PageTextRow());
        m_filling = false;
    });
    // The sub-page follows the "extern" check box: index 1 for an external link, 0 for the page
    // text. A manual switch to the other tab beeps and is undone.
    connect(ui->SubPages, &QTabWidget::currentChanged, this, [this](int index) {
        const int wanted = ui->DBExtern->isChecked() ? 1 : 0;
        if (index != wanted) {
            QApplication::beep();
            const QSignalBlocker block(ui->SubPages);
            ui->SubPages->setCurrentIndex(wanted);
        }
    });
    connect(ui->DBExtern, &QCheckBox::toggled, this, &LinkEditorDialog::UpdateExtern);
    connect(ui->DBInfofenster, &QCheckBox::toggled, this, &LinkEditorDialog::UpdateExtern);
    connect(ui->PopupCheck, &QCheckBox::toggled, ui->PopupPanel, &QWidget::setVisible);
    connect(ui->PopupDefaultsBtn, &QPushButton::clicked, this, [this] { m_popup.fillDefaults(m_session); });
    connect(ui->MetaDefinedRadio, &QRadioButton::toggled, this, &LinkEditorDialog::UpdateMeta);
    // The choice is stored only when the user toggles it, not when ShowPageText sets it. Kinds
    // without a key store nothing.
    connect(ui->WordWrapCheck, &QCheckBox::toggled, this, [this](bool on) {
        ui->DBBeschreibung->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        if (!m_filling && !WordWrapKey().isEmpty())
            Settings().setValue(WordWrapKey(), on ? 1 : 0);
    });
    connect(ui->DBAbbildung, &QLineEdit::textChanged, this, &LinkEditorDialog::ShowPreview);
    // The picture preview window closes with the dialog, whatever way it ends.
    connect(this, &QDialog::finished, m_preview, &PicturePreview::Close);
    connect(ui->ChoosePictureBtn, &QPushButton::clicked, this, [this] {
        if (const auto chosen = ChooseShopPicture(this, m_session, ui->DBAbbildung->text(), false))
            ui->DBAbbildung->setText(*chosen);
    });
    // The edited text replaces the description only when EditHtmlText returns true.
    connect(ui->HtmlEditBtn, &QPushButton::clicked, this, [this] {
        QString text = ui->DBBeschreibung->toPlainText();
        if (EditHtmlText(this, QStringLiteral("Beschreibung bearbeiten [%1]").arg(ui->DBLinktext->text()),
                         text))
            ui->DBBeschreibung->setPlainText(text);
    });
    // The call button is enabled only while the trimmed field text is a link target of the design.
    // Clicking it opens that target's address.
    const auto callButton = [this](QLineEdit* field, QPushButton* button) {
        connect(field, &QLineEdit::textChanged, this, [this, button](const QString& text) {
            button->setEnabled(IsLinkTarget(m_session.designName(), text.trimmed()));
        });
        connect(button, &QPushButton::clicked, this,
                [this, field] { OpenDocument(LinkHref(m_session.designName(), field->text().trimmed())); });
    };
    callButton(ui->DBLink, ui->CallLinkBtn);
    callButton(ui->DBName, ui->CallNameBtn);
    connect(ui->MetaGeneratorBtn, &QPushButton::clicked, this, [this] {
        QString text = ui->DBMetatags->toPlainText();
        if (EditMetaTags(
                this, QStringLiteral("Suchmaschineneinträge bearbeiten [%1]").arg(QStringLiteral("Homepage")),
                text, true))
            ui->DBMetatags->setPlainText(text);
    });
    connect(ui->DarstellungBtn, &QPushButton::clicked, this, &LinkEditorDialog::Darstellung);

    // Navigate rejects indexes out of range, so Prior on the first row (index -1) does nothing.
    connect(ui->FirstBtn, &QToolButton::clicked, this, [this] { Navigate(0); });
    connect(ui->PriorBtn, &QToolButton::clicked, this, [this] { Navigate(m_index - 1); });
    connect(ui->NextBtn, &QToolButton::clicked, this, [this] { Navigate(m_index + 1); });
    connect(ui->LastBtn, &QToolButton::clicked, this,
            [this] { Navigate(static_cast<int>(m_rows.size()) - 1); });
    connect(ui->InsertBtn, &QToolButton::clicked, this, &LinkEditorDialog::InsertLink);
    connect(ui->DeleteBtn, &QToolButton::clicked, this, &LinkEditorDialog::DeleteLink);
    // "Post" leaves the row through the usual save question and then shows it again with the
    // values as they now are.
    connect(ui->PostBtn, &QToolButton::clicked, this, [this] {
        ShowList(false);
        if (LeaveRow())
            ShowCurrent();
    });
    connect(ui->CancelRowBtn, &QToolButton::clicked, this, &LinkEditorDialog::CancelRow);
    connect(ui->EditBtn, &QToolButton::clicked, this, &LinkEditorDialog::EditLink);
    connect(ui->RefreshBtn, &QToolButton::clicked, this, &LinkEditorDialog::RefreshLinks);
    // Opening the list first leaves the current row; closing it needs no question.
    connect(ui->ListBtn, &QToolButton::clicked, this, [this] {
        if (ui->LinktextList->isVisible()) {
            ShowList(false);
        } else if (LeaveRow()) {
            ShowCurrent();
            ShowList(true);
        }
    });
    // Rows chosen in the list navigate, but not while ShowCurrent rebuilds the list, and not for
    // the row already shown.
    connect(ui->LinktextList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0 && row != m_index)
            Navigate(row);
    });
    connect(ui->LinktextList, &QListWidget::itemActivated, this, [this] { ShowList(false); });
    // Enter or Alt+Down in the link text opens the list of own links, as the "..." button does.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::ALT | Qt::Key_Down)}) {
        // As a widget shortcut it fires only while the link text has focus. LoadTab enables these
        // shortcuts only on tabs with many rows.
        auto* shortcut = new QShortcut(key, ui->DBLinktext, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, ui->ListBtn, &QToolButton::click);
    }
    connect(ui->OkBtn, &QPushButton::clicked, this, &LinkEditorDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &LinkEditorDialog::reject);
    ui->OkBtn->setDefault(true);

    // Created once and owned by the dialog, so the chosen position and the window's state last
    // over row changes.
    m_position = new LinkPositionWindow(this);
    connect(m_position, &LinkPositionWindow::positionChosen, this, &LinkEditorDialog::PositionChosen);
    // The position tool window opens when asked for, not with every page the editor shows.
    auto* positionButton = new QPushButton(QStringLiteral("&Positionierung..."), this);
    positionButton->setObjectName(QStringLiteral("PositionBtn"));
    positionButton->setAutoDefault(false);
    // Put first in the button row.
    ui->layout99->insertWidget(0, positionButton);
    connect(positionButton, &QPushButton::clicked, this, &LinkEditorDialog::ShowPositionWindow);

    {
        // The first tab is set with signals blocked so the tab handler does not compare against
        // m_kind or call LeaveRow before any rows exist. LoadTab then loads it explicitly.
        const QSignalBlocker block(ui->PageControl);
        ui->PageControl->setCurrentIndex(kennung);
    }
    LoadTab(kennung);
}

LinkEditorDialog::~LinkEditorDialog() = default;

QString LinkEditorDialog::WordWrapKey() const
{
    // Indexed by m_kind from 0 to 6, and entry 2 is null, so that kind keeps no word-wrap setting.
    // Example: m_kind 3 gives "TShopEditInfoLinksForm/ImpressumFrame_WordWrap". On the contact
    // kind, sub-page 1 adds "IO" and sub-page 2 adds "NIO".
    static const char* const frames[] = {"ServiceFrame",  "KontaktFrame", nullptr,     "ImpressumFrame",
                                         "HomepageFrame", "SitemapFrame", "EigenFrame"};
    if (m_kind < 0 || m_kind > 6 || !frames[m_kind])
        return {};
    QString key = QLatin1String(frames[m_kind]) + QStringLiteral("_WordWrap");
    if (m_kind == LinkKind::Kontakt && m_kontaktSub > 0)
        key += m_kontaktSub == 1 ? QStringLiteral("IO") : QStringLiteral("NIO");
    return QStringLiteral("TShopEditInfoLinksForm/") + key;
}

void LinkEditorDialog::LoadTab(int kennung)
{
    // m_index stays -1 while loading, so nothing reads a row that is not there yet.
    m_kind = kennung;
    const QSqlDatabase db = m_session.database();
    m_rows.clear();
    m_index = -1;
    if (kennung == LinkKind::Eigene) {
        // Only the own links load as a list. The contact page loads one contact row plus its two
        // result pages, which have their own stored copies, and the other kinds load their first
        // row.
        m_rows = LoadLinkRows(db, kennung);
    } else if (kennung == LinkKind::Kontakt) {
        const ContactPage page = LoadContactPage(db);
        m_rows = {page.contact};
        m_success = page.success;
        m_failure = page.failure;
        m_storedSuccess = m_success;
        m_storedFailure = m_failure;
    } else {
        m_rows = {LoadFirstLinkRow(db, kennung)};
    }
    // The copy taken here is what LeaveRow, SyncControls and CancelRow compare with and restore
    // from.
    m_stored = m_rows;
    m_index = m_rows.isEmpty() ? -1 : 0;

    // One Frame serves every tab and moves into the page of the kind being shown.
    MoveInto(ui->Frame, ui->PageControl->widget(kennung));
    const LinkFrameTraits frame = LinkFrameOf(kennung);
    const bool contact = kennung == LinkKind::Kontakt;
    // Single-row tabs keep only the button that drops the changes.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->FirstBtn, ui->PriorBtn, ui->NextBtn, ui->LastBtn,
                                                      ui->InsertBtn, ui->DeleteBtn, ui->EditBtn, ui->PostBtn,
                                                      ui->RefreshBtn, ui->ListBtn})
        w->setVisible(frame.manyRows);
    // Elsewhere Enter in the link text stays the dialog's OK.
    for (QShortcut* shortcut : ui->DBLinktext->findChildren<QShortcut*>())
        shortcut->setEnabled(frame.manyRows);
    // The page-text sub-pages appear only where the frame has page text, and the external tab only
    // where it has external links.
    ui->SubPages->setVisible(frame.hasPageText);
    ui->SubPages->setTabVisible(1, frame.hasExtern);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->DBExtern, ui->DBInfofenster, ui->RahmenBtn})
        w->setVisible(frame.hasExtern);
    ui->NoHinweiseBtn->setVisible(kennung == LinkKind::Homepage);
    ui->HomepageGroup->setVisible(kennung == LinkKind::Homepage);
    ui->ImpressumGroup->setVisible(kennung == LinkKind::Impressum);
    ui->KontaktGroup->setVisible(contact);
    ui->KontaktPages->setVisible(contact);
    ui->BeschreibungLabel->setText(kennung == LinkKind::Impressum ? QStringLiteral("Zusatztext:")
                                                                  : QStringLiteral("Beschreibung:"));
    {
        // The contact sub-page is reset without firing its handler, which would sync the new rows
        // into the old sub-page.
        const QSignalBlocker block(ui->KontaktPages);
        ui->KontaktPages->setCurrentIndex(0);
    }
    m_kontaktSub = 0;
    MoveInto(ui->PageTextBox, contact ? ui->KontaktPage0 : ui->InternPage);
    ui->LinktextList->hide();
    ShowCurrent();
}

// Picks the row whose page text the shared box shows: a contact result page on contact sub-pages 1
// and 2, else the current row. That case needs a valid m_index.
LinkRow& LinkEditorDialog::PageTextRow()
{
    if (m_kind == LinkKind::Kontakt && m_kontaktSub == 1)
        return m_success;
    if (m_kind == LinkKind::Kontakt && m_kontaktSub == 2)
        return m_failure;
    return m_rows[m_index];
}

void LinkEditorDialog::ShowPageText(const LinkRow& row)
{
    ui->DBBezeichnung->setText(row.bezeichnung);
    ui->DBUntertitel->setText(row.untertitel);
    ui->DBBeschreibung->setPlainText(row.beschreibung);
    ui->DBAbbildung->setText(row.abbildung);
    // A stored alignment the combo does not know (negative index) leaves the combo where it was.
    const int alignment = AlignmentIndex(row.ausrichtung);
    if (alignment >= 0)
        ui->AlignmentCombo->setCurrentIndex(alignment);
    const QString key = WordWrapKey();
    ui->WordWrapCheck->setChecked(!key.isEmpty() && Settings().value(key, 0).toInt() != 0);
    ShowPreview();
}

void LinkEditorDialog::TakePageText(LinkRow& row) const
{
    row.bezeichnung = ui->DBBezeichnung->text();
    row.untertitel = ui->DBUntertitel->text();
    TakeMemo(row.beschreibung, ui->DBBeschreibung->toPlainText());
    row.abbildung = ui->DBAbbildung->text();
    // An alignment the list does not know stays as stored while the list shows the stored one's default.
    const QString chosen = AlignmentValue(ui->AlignmentCombo->currentIndex());
    // The alignment is replaced only when the combo's index differs from the index of the stored
    // value. A value written differently but meaning the same entry therefore stays as it is.
    if (AlignmentIndex(row.ausrichtung) != ui->AlignmentCombo->currentIndex())
        row.ausrichtung = chosen;
}

void LinkEditorDialog::ShowCurrent()
{
    // m_filling stays true until the end, so the list and check-box handlers triggered by the
    // filling do nothing.
    m_filling = true;
    const bool hasRow = m_index >= 0 && m_index < m_rows.size();
    const LinkRow row = hasRow ? m_rows[m_index] : UnsavedMark();
    // On the own links the frame stays enabled even with no row, while the row fields themselves
    // are disabled.
    ui->Frame->setEnabled(hasRow || m_kind == LinkKind::Eigene);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->DBLinktext, ui->DBSichtbar, ui->DBExtern, ui->DBInfofenster,
                                         ui->RahmenBtn, ui->SubPages, ui->DarstellungBtn})
        w->setEnabled(hasRow);
    ui->DBLinktext->setText(row.linktext);
    ui->DBSichtbar->setChecked(row.sichtbar);
    ui->DBExtern->setChecked(row.extern_);
    ui->DBInfofenster->setChecked(row.infofenster);
    // The button's checked state is the inverse of the stored rahmen flag, as SyncControls writes
    // it back.
    ui->RahmenBtn->setChecked(!row.rahmen);
    ui->NoHinweiseBtn->setChecked(row.noHinweise);
    ui->DBLink->setText(row.link);
    ui->CallLinkBtn->setEnabled(IsLinkTarget(m_session.designName(), row.link.trimmed()));
    ui->TargetCombo->setCurrentIndex(TargetIndex(row.linktarget));
    m_popup.fill(m_session, row.popupData);
    // On the contact kind the text comes from the current sub-page's row. Elsewhere, and with no
    // row, it comes from the shown row.
    ShowPageText(m_kind == LinkKind::Kontakt || !hasRow ? (hasRow ? PageTextRow() : row) : row);
    ui->DBName->setText(row.name);
    ui->CallNameBtn->setEnabled(IsLinkTarget(m_session.designName(), row.name.trimmed()));
    ui->DBEMail->setText(row.email);
    ui->DBFirmenname->setText(row.firmenname);
    ui->DBName_Impressum->setText(row.name);
    ui->DBStrasse->setText(row.strasse);
    ui->DBPLZ->setText(row.plz);
    ui->DBOrt->setText(row.ort);
    ui->DBTelefon->setText(row.telefon);
    ui->DBFax->setText(row.fax);
    ui->DBEMail_Impressum->setText(row.email);
    (row.metatagId == 3 ? ui->MetaNoneRadio : ui->MetaDefinedRadio)->setChecked(true);
    ui->DBMetatags->setPlainText(row.metatags);
    ShowStoredPicture(ui->LinkimagePreview, m_session, row.linkimage);
    if (m_position)
        m_position->setPosi(row.posi);
    {
        // The list is rebuilt while m_filling is still set, so setting its current row does not
        // navigate.
        ui->LinktextList->clear();
        for (const LinkRow& r : m_rows)
            ui->LinktextList->addItem(r.linktext);
        ui->LinktextList->setCurrentRow(m_index);
    }
    UpdateExtern();
    UpdateMeta();
    UpdateNavigator();
    m_filling = false;
}

// Writes only the control groups the current kind shows, so hidden fields never overwrite values
// of the row.
void LinkEditorDialog::SyncControls()
{
    if (m_index < 0 || m_index >= m_rows.size())
        return;
    LinkRow& row = m_rows[m_index];
    row.linktext = ui->DBLinktext->text();
    row.sichtbar = ui->DBSichtbar->isChecked();
    const LinkFrameTraits frame = LinkFrameOf(m_kind);
    if (frame.hasExtern) {
        row.extern_ = ui->DBExtern->isChecked();
        row.infofenster = ui->DBInfofenster->isChecked();
        row.rahmen = !ui->RahmenBtn->isChecked();
        row.link = ui->DBLink->text();
        row.linktarget = TargetValue(ui->TargetCombo->currentIndex());
        // The stored target is kept when the list shows what it already means.
        if (TargetIndex(m_stored[m_index].linktarget) == ui->TargetCombo->currentIndex())
            row.linktarget = m_stored[m_index].linktarget;
        row.popupData = m_popup.text();
    }
    // Page text goes into PageTextRow, which on contact sub-pages is m_success or m_failure, not
    // the contact row.
    if (frame.hasPageText)
        TakePageText(PageTextRow());
    if (m_kind == LinkKind::Kontakt) {
        row.name = ui->DBName->text();
        row.email = ui->DBEMail->text();
    } else if (m_kind == LinkKind::Impressum) {
        row.firmenname = ui->DBFirmenname->text();
        row.name = ui->DBName_Impressum->text();
        row.strasse = ui->DBStrasse->text();
        row.plz = ui->DBPLZ->text();
        row.ort = ui->DBOrt->text();
        row.telefon = ui->DBTelefon->text();
        row.fax = ui->DBFax->text();
        row.email = ui->DBEMail_Impressum->text();
    } else if (m_kind == LinkKind::Homepage) {
        row.noHinweise = ui->NoHinweiseBtn->isChecked();
        row.metatagId = ui->MetaNoneRadio->isChecked() ? 3 : 2;
        TakeMemo(row.metatags, ui->DBMetatags->toPlainText());
    }
}

// The current row with the controls' latest values, or a default row when there is none.
LinkRow LinkEditorDialog::shownRow()
{
    SyncControls();
    return m_index >= 0 ? m_rows[m_index] : LinkRow();
}

bool LinkEditorDialog::LeaveRow()
{
    // With no current row there is nothing to save, and leaving is allowed.
    if (m_index < 0 || m_index >= m_rows.size())
        return true;
    SyncControls();
    bool discarded = false;
    QString field;
    LinkLeave leave;
    if (m_kind == LinkKind::Kontakt) {
        // The contact page is asked about as a whole: contact row and both result pages. Its
        // answer is written back in every case, but it becomes the stored copy only when leaving
        // proceeds.
        ContactPage page{m_rows[0], m_success, m_failure};
        const ContactPage stored{m_stored[0], m_storedSuccess, m_storedFailure};
        leave = AskToSaveContactPage(m_session, page, stored, &discarded, &field);
        m_rows[0] = page.contact;
        m_success = page.success;
        m_failure = page.failure;
        if (leave == LinkLeave::Proceed) {
            m_stored[0] = page.contact;
            m_storedSuccess = page.success;
            m_storedFailure = page.failure;
        }
    } else {
        LinkRow& row = m_rows[m_index];
        leave = AskToSaveLinkRow(m_session, row, m_stored[m_index], &discarded, &field);
        if (leave == LinkLeave::Proceed) {
            // A new row (stored id below 0) that the user discards is removed instead of kept. Any
            // other proceeding row becomes the new stored copy.
            if (discarded && m_stored[m_index].id < 0) {
                m_rows.removeAt(m_index);
                m_stored.removeAt(m_index);
                m_index = std::min(m_index, static_cast<int>(m_rows.size()) - 1);
            } else {
                m_stored[m_index] = row;
            }
        }
    }
    // After a discard the controls are refilled, so they show the values left after the question.
    if (leave == LinkLeave::Proceed && discarded)
        ShowCurrent();
    // A non-empty field name from the question puts the caret into that field.
    if (!field.isEmpty())
        FocusField(field);
    return leave == LinkLeave::Proceed;
}

// Maps a column name from the save question to its control. "Link" first switches to the external
// sub-page with signals blocked. Unknown names fall back to the link text.
void LinkEditorDialog::FocusField(const QString& column)
{
    QWidget* target = ui->DBLinktext;
    if (column == u"Link") {
        const QSignalBlocker block(ui->SubPages);
        ui->SubPages->setCurrentIndex(1);
        target = ui->DBLink;
    } else if (column == u"Beschreibung") {
        target = ui->DBBeschreibung;
    } else if (column == u"EMail") {
        target = m_kind == LinkKind::Impressum ? ui->DBEMail_Impressum : ui->DBEMail;
    } else if (column == u"Name") {
        target = ui->DBName;
    }
    target->setFocus();
}

// Refused for an index out of range, for the current row, or when the user keeps the current row.
void LinkEditorDialog::Navigate(int index)
{
    ShowList(false);
    if (index < 0 || index >= m_rows.size() || index == m_index || !LeaveRow())
        return;
    // LeaveRow may have removed a discarded new row. Example: three rows, an unsaved one at index
    // 1, target 2; after the removal two rows remain, and the clamp gives 1, the row that was at
    // 2.
    m_index = std::min(index, static_cast<int>(m_rows.size()) - 1);
    ShowCurrent();
}

// The new row's stored counterpart is UnsavedMark, so the row counts as changed and a discard
// removes it.
void LinkEditorDialog::InsertLink()
{
    ShowList(false);
    if (!LeaveRow())
        return;
    m_rows.append(NewOwnLink());
    m_stored.append(UnsavedMark());
    m_index = static_cast<int>(m_rows.size()) - 1;
    ShowCurrent();
    ui->DBLinktext->setFocus();
}

// There is no LeaveRow here. DeleteOwnLink decides, and only when it returns true is the row
// dropped from both lists.
void LinkEditorDialog::DeleteLink()
{
    ShowList(false);
    if (m_index < 0)
        return;
    SyncControls();
    if (!DeleteOwnLink(m_session.database(), m_rows[m_index]))
        return;
    m_rows.removeAt(m_index);
    m_stored.removeAt(m_index);
    m_index = std::min(m_index, static_cast<int>(m_rows.size()) - 1);
    ShowCurrent();
}

// Saves or discards any pending change, then puts the caret into the whole link text for typing.
void LinkEditorDialog::EditLink()
{
    ShowList(false);
    if (m_index < 0 || !LeaveRow())
        return;
    ui->DBLinktext->setFocus();
    ui->DBLinktext->selectAll();
}

// Reloads the own links after leaving the current row. The shown row is found again by id; without
// a match the old index is clamped to the new count.
void LinkEditorDialog::RefreshLinks()
{
    ShowList(false);
    if (!LeaveRow())
        return;
    // the shown row stays current when it is still there, so a refresh does not lose the user's place
    const int shownId = m_index >= 0 ? m_rows[m_index].id : -1;
    m_rows = LoadLinkRows(m_session.database(), m_kind);
    m_stored = m_rows;
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                    [shownId](const LinkRow& row) { return row.id == shownId; });
    m_index = found != m_rows.cend() ? static_cast<int>(found - m_rows.cbegin())
                                     : std::min(m_index, static_cast<int>(m_rows.size()) - 1);
    ShowCurrent();
}

// Drops the current row's changes without a question. An unsaved new row is removed; any other row
// gets its stored copy back.
void LinkEditorDialog::CancelRow()
{
    ShowList(false);
    if (m_index < 0)
        return;
    if (m_stored[m_index].id < 0) {
        m_rows.removeAt(m_index);
        m_stored.removeAt(m_index);
        m_index = std::min(m_index, static_cast<int>(m_rows.size()) - 1);
    } else {
        m_rows[m_index] = m_stored[m_index];
    }
    if (m_kind == LinkKind::Kontakt) {
        // The result pages are read anew, as they are stored.
        const ContactPage page = LoadContactPage(m_session.database());
        m_success = m_storedSuccess = page.success;
        m_failure = m_storedFailure = page.failure;
    }
    ShowCurrent();
}

// Only the own links can show the list. The position window is disabled while the list is open,
// and focus goes to the list or the link text.
void LinkEditorDialog::ShowList(bool visible)
{
    ui->LinktextList->setVisible(visible && m_kind == LinkKind::Eigene);
    if (m_position)
        m_position->setEnabled(!ui->LinktextList->isVisible());
    (ui->LinktextList->isVisible() ? static_cast<QWidget*>(ui->LinktextList) : ui->DBLinktext)->setFocus();
}

void LinkEditorDialog::Darstellung()
{
    ShowList(false);
    if (m_index < 0)
        return;
    SyncControls();
    // The presentation is edited under the class name "lcss" plus the row id. Example: id 17 gives
    // "lcss17".
    LinkRow& row = m_rows[m_index];
    // The class name carries the row id, so a new or changed own link is saved first.
    if (m_kind == LinkKind::Eigene && (row != m_stored[m_index])) {
        // A no, or a failed save, leaves the presentation unedited.
        if (!ConfirmYesNo(QStringLiteral("Aktuelle Änderungen übernehmen?")) || !SaveLinkRow(m_session, row))
            return;
        m_stored[m_index] = row;
    }
    if (EditPresentation(this, m_session,
                         QStringLiteral("Darstellung bearbeiten [%1]").arg(ui->DBLinktext->text()),
                         QStringLiteral("lcss%1").arg(row.id), row.linkformat, row.linkimage))
        ShowStoredPicture(ui->LinkimagePreview, m_session, row.linkimage);
}

// Puts the sub-page on the external tab while the link is external, with signals blocked so the
// beep handler stays quiet.
void LinkEditorDialog::UpdateExtern()
{
    const bool external = ui->DBExtern->isChecked() && LinkFrameOf(m_kind).hasExtern;
    {
        const QSignalBlocker block(ui->SubPages);
        ui->SubPages->setCurrentIndex(external ? 1 : 0);
    }
    // The label says "new window" for external links and "info window" otherwise. The info-window
    // check then decides whether the target combo or the popup controls are shown.
    ui->DBInfofenster->setText(QString::fromUtf8(external ? OpenInNewWindowLabel : OpenAsInfoWindowLabel));
    const bool info = ui->DBInfofenster->isChecked();
    ui->TargetLabel->setVisible(!info);
    ui->TargetCombo->setVisible(!info);
    ui->PopupLabel->setVisible(info);
    ui->PopupCheck->setVisible(info);
    ui->PopupPanel->setVisible(info && ui->PopupCheck->isChecked());
    ShowPreview();
}

void LinkEditorDialog::ShowPreview()
{
    // The picture preview shows only for internal page text and closes otherwise.
    const bool external = ui->DBExtern->isChecked() && LinkFrameOf(m_kind).hasExtern;
    if (external || !LinkFrameOf(m_kind).hasPageText)
        m_preview->Close();
    else
        m_preview->Show(ResolveImagePath(m_session, ui->DBAbbildung->text()));
}

void LinkEditorDialog::UpdateMeta()
{
    // The meta tag text and its generator work only with the "defined" choice.
    const bool defined = ui->MetaDefinedRadio->isChecked();
    ui->DBMetatags->setEnabled(defined);
    ui->MetaGeneratorBtn->setEnabled(defined);
}

// Example: with three rows, index 0 disables First and Prior and index 2 disables Next and Last.
// With no row (-1) every row button is off.
void LinkEditorDialog::UpdateNavigator()
{
    const int count = static_cast<int>(m_rows.size());
    ui->FirstBtn->setEnabled(m_index > 0);
    ui->PriorBtn->setEnabled(m_index > 0);
    ui->NextBtn->setEnabled(m_index >= 0 && m_index < count - 1);
    ui->LastBtn->setEnabled(m_index >= 0 && m_index < count - 1);
    ui->DeleteBtn->setEnabled(m_index >= 0);
    ui->EditBtn->setEnabled(m_index >= 0);
    ui->PostBtn->setEnabled(m_index >= 0);
    ui->CancelRowBtn->setEnabled(m_index >= 0);
}

// Syncs first, so edits in the controls are in the row before posi is set. The editor window is
// then activated again.
void LinkEditorDialog::PositionChosen(int posi)
{
    if (m_index < 0)
        return;
    SyncControls();
    m_rows[m_index].posi = posi;
    activateWindow();
}

// A visible window is only raised, keeping where the user put it.
void LinkEditorDialog::ShowPositionWindow()
{
    if (m_position->isVisible()) {
        m_position->raise();
        return;
    }
    m_position->adjustSize();
    // beside the editor's right edge, where it covers none of the fields
    m_position->move(frameGeometry().topRight() + QPoint(8, 0));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // When it does not fit on the screen it goes to the top right corner of the available
        // area.
        if (!room.contains(m_position->frameGeometry()))
            m_position->move(room.right() - m_position->frameGeometry().width() - 1, room.top() + 1);
    }
    m_position->show();
    // Shows the current row's position, or 0 with no row.
    m_position->setPosi(m_index >= 0 ? m_rows[m_index].posi : 0);
}

void LinkEditorDialog::accept()
{
    // OK closes only after the current row has been saved or discarded.
    if (!LeaveRow())
        return;
    QDialog::accept();
}

void LinkEditorDialog::reject()
{
    // Unsaved changes of the current row and the contact result pages are dropped without a question.
    QDialog::reject();
}

// The wait cursor covers the construction, which loads the first tab. It is restored before the
// dialog runs and also when an exception ends it, whose message is then shown.
void EditInfoLinks(ShopSession& session, const QString& caption, int kennung, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        LinkEditorDialog form(session, caption, kennung, parent);
        QApplication::restoreOverrideCursor();
        form.exec();
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        ShowError(error);
    }
}

} // namespace velmora
