/*
 * Implements the dialog that edits one category node of the shop tree. It reads the node into a
 * CategoryEdit, fills the controls and then collects them back as the snapshot, so a later collect
 * that equals the snapshot means nothing was changed. Change signals from the inputs enable the
 * Discard button, which refills from the snapshot; m_filling keeps Fill's own changes from
 * counting. On OK an unchanged edit is written straight back. A changed one is confirmed and
 * applied through ApplyCategoryEdit, and the dialog stays open on the field that failed. The
 * word-wrap choice is kept in the settings file.
 */
#include "ui/editors/categoryeditordialog.h"

#include "commands/linkpageeditor.h"
#include "core/documents.h"
#include "core/messages.h"
#include "core/textfields.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "design/templatetext.h"
#include "generator/templatemarkup.h"
#include "ui/editors/entrypresentationdialog.h"
#include "ui/editors/htmleditor.h"
#include "ui/editors/metatagsdialog.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/settingskeys.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"
#include "ui_categoryeditordialog.h"

#include <QApplication>
#include <QSettings>

namespace velmora {

namespace {

// Read in the constructor and written back by the destructor.
constexpr QLatin1StringView WordWrapKey{"TShopEditCategoryForm/WordWrap"};

QSettings Settings()
{
    // Each call opens the application's INI settings file anew.
    return QSettings(SettingsFileName(), QSettings::IniFormat);
}

// A memo gives its text back with LF breaks; a stored text with CR LF that the user left alone stays as it
// is.
void TakeMemo(QString& stored, const QString& shown)
{
    // Both sides are compared with LF breaks. A stored "a\r\nb" shown as "a\nb" counts as
    // unchanged and keeps its CR LF.
    if (WithLfBreaks(stored) != WithLfBreaks(shown))
        stored = shown;
}

} // namespace

CategoryEditorDialog::CategoryEditorDialog(ShopSession& session, CategoryNode* node, bool showMetaTags,
                                           QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::CategoryEditorDialog>()), m_session(session), m_node(node),
      m_preview(new PicturePreview(this))
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Categories);
    new MinimisableModal(this);
    m_popup = PopupControls(ui->PopupCheck, ui->PopupPanel, ui->PopupWidthSpin, ui->PopupHeightSpin,
                            ui->PopupResizableCheck, ui->PopupScrollbarsCheck, ui->PopupNavigationCheck);
    setWindowTitle(QStringLiteral("Kategorie bearbeiten [%1]").arg(DisplayText(node->text, QString(), true)));
    ui->MetaGroup->setVisible(showMetaTags);
    ui->DiscardBtn->setEnabled(false);

    // The home node cannot take its meta tags from elsewhere, nor be hidden, external or an info
    // window.
    const bool home = node == session.tree().homeNode();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->MetaFromHomepageRadio, ui->MetaFromParentRadio,
                                                      ui->MetaDefinedRadio, ui->MetaNoneRadio, ui->DBSichtbar,
                                                      ui->DBExtern, ui->DBInfofenster})
        w->setEnabled(!home);

    KeepPlacement(this, settingskeys::CategoryEditorPlacement);
    QSettings settings = Settings();
    ui->WordWrapCheck->setChecked(settings.value(WordWrapKey, false).toBool());
    ui->DBBeschreibung->setLineWrapMode(ui->WordWrapCheck->isChecked() ? QPlainTextEdit::WidgetWidth
                                                                       : QPlainTextEdit::NoWrap);

    // Collecting right after filling makes the snapshot hold what the controls can show. A stored
    // meta source of 7 is shown as the last radio and collected as 3, so that clamping alone never
    // reads as a change.
    m_snapshot = ReadCategoryEdit(session.tree(), node);
    Fill(m_snapshot);
    m_snapshot = collect(); // as the controls hold it, so that an untouched dialog differs in nothing

    for (QLineEdit* e : {ui->DBLinktext, ui->DBBezeichnung, ui->DBUntertitel, ui->DBAbbildung, ui->DBLink})
        connect(e, &QLineEdit::textChanged, this, &CategoryEditorDialog::Changed);
    for (QPlainTextEdit* e : {ui->DBBeschreibung, ui->DBMetatags})
        connect(e, &QPlainTextEdit::textChanged, this, &CategoryEditorDialog::Changed);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             ui->DBSichtbar, ui->DBExtern, ui->DBInfofenster, ui->NoHinweiseBtn, ui->MetaFromHomepageRadio,
             ui->MetaFromParentRadio, ui->MetaDefinedRadio, ui->MetaNoneRadio, ui->PopupCheck,
             ui->PopupResizableCheck, ui->PopupScrollbarsCheck, ui->PopupNavigationCheck})
        connect(b, &QAbstractButton::toggled, this, &CategoryEditorDialog::Changed);
    for (QComboBox* c : {ui->AlignmentCombo, ui->TargetCombo})
        connect(c, &QComboBox::currentIndexChanged, this, &CategoryEditorDialog::Changed);
    for (QSpinBox* s : {ui->PopupWidthSpin, ui->PopupHeightSpin})
        connect(s, &QSpinBox::valueChanged, this, &CategoryEditorDialog::Changed);

    // The alignment counts as known only once it is set while not filling; until then collect
    // keeps −1.
    connect(ui->AlignmentCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            m_alignmentKnown = true;
    });
    connect(ui->DBAbbildung, &QLineEdit::textChanged, this, &CategoryEditorDialog::ShowPreview);
    // The preview closes whenever the dialog finishes, whatever the result.
    connect(this, &QDialog::finished, m_preview, &PicturePreview::Close);
    connect(ui->DBExtern, &QCheckBox::toggled, this, &CategoryEditorDialog::UpdateExtern);
    connect(ui->DBInfofenster, &QCheckBox::toggled, this, &CategoryEditorDialog::UpdateExtern);
    connect(ui->PopupCheck, &QCheckBox::toggled, ui->PopupPanel, &QWidget::setVisible);
    for (QRadioButton* r :
         {ui->MetaFromHomepageRadio, ui->MetaFromParentRadio, ui->MetaDefinedRadio, ui->MetaNoneRadio})
        connect(r, &QRadioButton::toggled, this, &CategoryEditorDialog::UpdateMetaSource);
    // The tab page follows the external check: page 1 when external, page 0 otherwise.
    // UpdateExtern blocks this handler when it moves the page itself.
    connect(ui->PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // The page follows the check; choosing the other one by hand is refused.
        const int wanted = ui->DBExtern->isChecked() ? 1 : 0;
        if (index != wanted) {
            QApplication::beep();
            ui->PageControl->setCurrentIndex(wanted);
        }
    });
    connect(ui->WordWrapCheck, &QCheckBox::toggled, this, [this](bool on) {
        ui->DBBeschreibung->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    connect(ui->HtmlEditBtn, &QPushButton::clicked, this, [this] {
        QString text = ui->DBBeschreibung->toPlainText();
        if (EditHtmlText(this, QStringLiteral("Beschreibung bearbeiten [%1]").arg(ui->DBLinktext->text()),
                         text))
            ui->DBBeschreibung->setPlainText(text);
    });
    connect(ui->ChoosePictureBtn, &QPushButton::clicked, this, [this] {
        if (const auto chosen = ChooseShopPicture(this, m_session, ui->DBAbbildung->text(), false))
            ui->DBAbbildung->setText(*chosen);
    });
    // The call button is enabled only while the text is a link target of the current design.
    connect(ui->DBLink, &QLineEdit::textChanged, this, [this](const QString& text) {
        ui->CallLinkBtn->setEnabled(IsLinkTarget(m_session.designName(), text));
    });
    connect(ui->CallLinkBtn, &QPushButton::clicked, this,
            [this] { OpenDocument(LinkHref(m_session.designName(), ui->DBLink->text())); });
    connect(ui->PopupDefaultsBtn, &QPushButton::clicked, this, [this] {
        m_popup.fillDefaults(m_session);
        Changed();
    });
    connect(ui->MetaGeneratorBtn, &QPushButton::clicked, this, [this] {
        QString text = ui->DBMetatags->toPlainText();
        if (EditMetaTags(this,
                         QStringLiteral("Suchmaschineneinträge bearbeiten [%1]").arg(ui->DBLinktext->text()),
                         text, true))
            ui->DBMetatags->setPlainText(text);
    });
    connect(ui->DarstellungBtn, &QPushButton::clicked, this, &CategoryEditorDialog::Darstellung);
    connect(ui->DiscardBtn, &QPushButton::clicked, this, &CategoryEditorDialog::Discard);
    connect(ui->OkBtn, &QPushButton::clicked, this, &CategoryEditorDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui->OkBtn->setDefault(true);
    ui->DBLinktext->setFocus();
}

CategoryEditorDialog::~CategoryEditorDialog()
{
    // The word-wrap choice is saved on every close, accepted or not.
    SaveSettings();
}

void CategoryEditorDialog::SaveSettings() const
{
    QSettings settings = Settings();
    settings.setValue(WordWrapKey, ui->WordWrapCheck->isChecked());
}

void CategoryEditorDialog::Fill(const CategoryEdit& edit)
{
    // Set while the controls are filled, so Changed and the alignment handler ignore the signals
    // this causes.
    m_filling = true;
    ui->DBLinktext->setText(edit.text);
    ui->DBSichtbar->setChecked(edit.shown);
    ui->DBBezeichnung->setText(edit.heading);
    ui->DBUntertitel->setText(edit.subtitle);
    ui->DBBeschreibung->setPlainText(edit.description);
    ui->DBAbbildung->setText(edit.picture);
    ui->DBMetatags->setPlainText(edit.metaTags);
    QRadioButton* sources[] = {ui->MetaFromHomepageRadio, ui->MetaFromParentRadio, ui->MetaDefinedRadio,
                               ui->MetaNoneRadio};
    // An out-of-range source picks the nearest radio: −1 checks the homepage radio, 5 checks the
    // last one.
    sources[std::clamp(edit.metaSource, 0, 3)]->setChecked(true);
    m_presentation = edit.presentation;
    m_format = edit.format;
    // A negative alignment leaves the combo as it is and marks the alignment unknown.
    m_alignmentKnown = edit.alignment >= 0;
    if (m_alignmentKnown)
        ui->AlignmentCombo->setCurrentIndex(edit.alignment);
    ui->DBExtern->setChecked(edit.external);
    ui->DBInfofenster->setChecked(edit.infoWindow);
    ui->DBLink->setText(edit.address);
    ui->CallLinkBtn->setEnabled(IsLinkTarget(m_session.designName(), edit.address));
    ui->TargetCombo->setCurrentIndex(edit.target);
    m_popup.fill(m_session, edit.popup);
    ui->NoHinweiseBtn->setChecked(edit.hideFooter);
    ShowStoredPicture(ui->PresentationPreview, m_session, m_presentation);
    // setChecked with an unchanged value emits no toggled signal, so the dependent controls are
    // updated here directly.
    UpdateExtern();
    UpdateMetaSource();
    m_filling = false;
}

CategoryEdit CategoryEditorDialog::collect() const
{
    CategoryEdit edit;
    edit.text = ui->DBLinktext->text();
    edit.shown = ui->DBSichtbar->isChecked();
    edit.subtitle = ui->DBUntertitel->text();
    // The memo fields start from the snapshot, so an untouched text keeps its stored line breaks.
    edit.description = m_snapshot.description;
    TakeMemo(edit.description, ui->DBBeschreibung->toPlainText());
    edit.picture = ui->DBAbbildung->text();
    edit.metaTags = m_snapshot.metaTags;
    TakeMemo(edit.metaTags, ui->DBMetatags->toPlainText());
    // The radio order matches the sources array in Fill: homepage 0, parent 1, defined 2, none 3.
    edit.metaSource = ui->MetaFromParentRadio->isChecked() ? 1
                      : ui->MetaDefinedRadio->isChecked()  ? 2
                      : ui->MetaNoneRadio->isChecked()     ? 3
                                                           : 0;
    edit.presentation = m_presentation;
    edit.format = m_format;
    // An alignment the list did not know stays as stored until the user picks one.
    edit.alignment = m_alignmentKnown ? ui->AlignmentCombo->currentIndex() : -1;
    edit.external = ui->DBExtern->isChecked();
    edit.infoWindow = ui->DBInfofenster->isChecked();
    edit.address = ui->DBLink->text();
    edit.heading = ui->DBBezeichnung->text();
    edit.target = ui->TargetCombo->currentIndex();
    edit.popup = m_popup.text();
    edit.hideFooter = ui->NoHinweiseBtn->isChecked();
    return edit;
}

void CategoryEditorDialog::Changed()
{
    if (!m_filling)
        ui->DiscardBtn->setEnabled(true);
}

void CategoryEditorDialog::Discard()
{
    // Fill sets m_filling, so refilling does not enable Discard again; it is then switched off
    // explicitly.
    Fill(m_snapshot);
    ui->DiscardBtn->setEnabled(false);
}

void CategoryEditorDialog::UpdateExtern()
{
    const bool external = ui->DBExtern->isChecked();
    // The blocker stops the tab-lock handler from running for this change.
    const QSignalBlocker block(ui->PageControl);
    ui->PageControl->setCurrentIndex(external ? 1 : 0);
    ui->DBInfofenster->setText(QString::fromUtf8(external ? OpenInNewWindowLabel : OpenAsInfoWindowLabel));
    const bool info = ui->DBInfofenster->isChecked();
    // A category shown as an info window gets the popup controls instead of the target choice. The
    // popup panel also needs the popup check to be on.
    ui->TargetLabel->setVisible(!info);
    ui->TargetCombo->setVisible(!info);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->PopupLabel, ui->PopupCheck})
        w->setVisible(info);
    ui->PopupPanel->setVisible(info && ui->PopupCheck->isChecked());
    ShowPreview();
}

void CategoryEditorDialog::ShowPreview()
{
    // External categories have no picture preview.
    if (ui->DBExtern->isChecked())
        m_preview->Close();
    else
        m_preview->Show(ResolveImagePath(m_session, ui->DBAbbildung->text()));
}

void CategoryEditorDialog::UpdateMetaSource()
{
    const bool defined = ui->MetaDefinedRadio->isChecked();
    ui->DBMetatags->setEnabled(defined);
    ui->MetaGeneratorBtn->setEnabled(defined);
}

void CategoryEditorDialog::Darstellung()
{
    // Only when the presentation dialog returns true is the preview refreshed from m_presentation
    // and the form marked changed.
    if (EditPresentation(this, m_session, QStringLiteral("Darstellung bearbeiten [%1]").arg(m_node->text),
                         CategoryClassName(m_node), m_format, m_presentation)) {
        ShowStoredPicture(ui->PresentationPreview, m_session, m_presentation);
        Changed();
    }
}

void CategoryEditorDialog::accept()
{
    const CategoryEdit edit = collect();
    // An unchanged edit is written back without asking and the dialog closes.
    if (edit == m_snapshot) {
        WriteCategoryEdit(m_session.tree(), m_node, edit);
        QDialog::accept();
        return;
    }
    // For a changed edit, Yes applies it, No closes and discards it, and Cancel keeps the dialog
    // open.
    QApplication::beep();
    switch (ConfirmYesNoCancel(QStringLiteral("Aktuelle Änderungen übernehmen?"))) {
    case Answer::Yes: {
        QString field;
        // On failure ApplyCategoryEdit names the field at fault. "Link" switches to page 1 without
        // the tab lock, "Beschreibung" focuses the description, and anything else focuses the link
        // text.
        if (!ApplyCategoryEdit(m_session, m_node, edit, &field)) {
            if (field == u"Link") {
                const QSignalBlocker block(ui->PageControl);
                ui->PageControl->setCurrentIndex(1);
                ui->DBLink->setFocus();
            } else if (field == u"Beschreibung") {
                ui->DBBeschreibung->setFocus();
            } else {
                ui->DBLinktext->setFocus();
            }
            return;
        }
        QDialog::accept();
        return;
    }
    case Answer::No:
        QDialog::reject();
        return;
    case Answer::Cancel:
        return;
    }
}

bool EditCategory(ShopSession& session, CategoryNode* node, bool showMetaTags, QWidget* parent)
{
    CategoryEditorDialog form(session, node, showMetaTags, parent);
    // True only when the dialog ended through accept.
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
