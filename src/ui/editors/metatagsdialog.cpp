/*
 * Edits meta tag text through separate controls. The incoming text is normalised into m_text and
 * parsed into MetaTagFields, which start from the defaults. When the text is blank, the defaults
 * are shown unparsed. ShowFields puts fields into the controls, and ReadFields takes them back.
 * builtText builds new text from the controls, not from m_text. fields.otherLines is kept in
 * m_otherLines and passed on unchanged. m_loading stops Changed while ShowFields sets controls, so
 * loading does not enable "discard" or "defaults".
 */
#include "ui/editors/metatagsdialog.h"

#include "ui_metatagsdialog.h"

#include "generator/metatags.h"
#include "ui/settingskeys.h"
#include "ui/widgets/windowplacement.h"

#include <QDate>

namespace velmora {

MetaTagsDialog::MetaTagsDialog(const QString& caption, const QString& text, bool withAutoTexts,
                               QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::MetaTagsDialog>()), m_text(NormalizeMetaText(text)),
      m_withAutoTexts(withAutoTexts)
{
    ui->setupUi(this);
    KeepPlacement(this, settingskeys::MetaTagsPlacement);
    setWindowTitle(caption);
    for (const MetaChoice& choice : MetaLanguages())
        ui->LanguageCombo->addItem(choice.text, choice.value);
    for (const MetaChoice& choice : MetaCharsets())
        ui->CharsetCombo->addItem(choice.text, choice.value);
    for (const MetaChoice& choice : MetaRobots())
        ui->RobotsCombo->addItem(choice.text, choice.value);
    ui->AudienceCombo->addItems(MetaAudiences());
    ui->PageTypeCombo->addItems(MetaPageTypes());
    ui->PageTopicCombo->addItems(MetaPageTopics());
    ui->AutoDescriptionCheckBox->setVisible(withAutoTexts);
    ui->AutoKeywordsCheckBox->setVisible(withAutoTexts);

    const bool empty = m_text.trimmed().isEmpty();
    MetaTagFields fields = DefaultMetaTagFields(withAutoTexts);
    if (!empty)
        ParseMetaTags(m_text, fields);
    ShowFields(fields);
    // With blank text the controls already show the defaults, so "defaults" has nothing to offer
    // yet.
    ui->DefaultsBtn->setEnabled(!empty);
    ui->DiscardBtn->setEnabled(false);

    for (QCheckBox* box : {ui->AutoDescriptionCheckBox, ui->AutoKeywordsCheckBox, ui->AutoDateCheckBox})
        connect(box, &QCheckBox::toggled, this, [this, box] { AutoChanged(box); });
    // textEdited and activated fire only on user input. toggled also fires on setChecked, which is
    // why Changed checks m_loading.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, &MetaTagsDialog::Changed);
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::activated, this, &MetaTagsDialog::Changed);
    connect(ui->NoCacheCheckBox, &QCheckBox::toggled, this, &MetaTagsDialog::Changed);
    connect(ui->DefaultsBtn, &QPushButton::clicked, this, [this] {
        ShowFields(DefaultMetaTagFields(m_withAutoTexts));
        ui->DiscardBtn->setEnabled(true);
        ui->DefaultsBtn->setEnabled(false);
    });
    connect(ui->DiscardBtn, &QPushButton::clicked, this, [this] {
        // Here the stored text is parsed into cleared fields, not default ones. otherLines is set
        // first from the lines currently held.
        MetaTagFields read = ClearedMetaTagFields();
        read.otherLines = m_otherLines;
        ParseMetaTags(m_text, read);
        ShowFields(read);
        ui->DiscardBtn->setEnabled(false);
        ui->DefaultsBtn->setEnabled(!m_text.trimmed().isEmpty());
    });
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui->OkBtn->setDefault(true);
}

MetaTagsDialog::~MetaTagsDialog() = default;

QString MetaTagsDialog::builtText() const
{
    return BuildMetaTags(ReadFields());
}

void MetaTagsDialog::ShowFields(const MetaTagFields& fields)
{
    m_loading = true;
    m_otherLines = fields.otherLines;
    ui->DescriptionEdit->setText(fields.description);
    ui->KeywordsEdit->setText(fields.keywords);
    ui->CreationDateEdit->setText(fields.creationDate);
    ui->AutoDescriptionCheckBox->setChecked(fields.autoDescription);
    ui->AutoKeywordsCheckBox->setChecked(fields.autoKeywords);
    ui->AutoDateCheckBox->setChecked(fields.autoDate);
    // setChecked emits nothing when the state is unchanged, so each edit's placeholder and enabled
    // state is synced explicitly.
    for (QCheckBox* box : {ui->AutoDescriptionCheckBox, ui->AutoKeywordsCheckBox, ui->AutoDateCheckBox})
        AutoChanged(box);
    ui->AuthorEdit->setText(fields.author);
    ui->PublisherEdit->setText(fields.publisher);
    ui->CopyrightEdit->setText(fields.copyright);
    ui->ReplyToEdit->setText(fields.replyTo);
    ui->RevisitEdit->setText(fields.revisitDays);
    // findData gives -1 for a value not among the choices, which selects the first entry instead.
    ui->LanguageCombo->setCurrentIndex(std::max(0, ui->LanguageCombo->findData(fields.language)));
    ui->CharsetCombo->setCurrentIndex(std::max(0, ui->CharsetCombo->findData(fields.charset)));
    ui->RobotsCombo->setCurrentIndex(std::max(0, ui->RobotsCombo->findData(fields.robots)));
    ui->AudienceCombo->setCurrentText(fields.audience);
    ui->PageTypeCombo->setCurrentText(fields.pageType);
    ui->PageTopicCombo->setCurrentText(fields.pageTopic);
    ui->NoCacheCheckBox->setChecked(fields.noCache);
    m_loading = false;
}

MetaTagFields MetaTagsDialog::ReadFields() const
{
    MetaTagFields fields;
    fields.description = ui->DescriptionEdit->text();
    fields.keywords = ui->KeywordsEdit->text();
    fields.creationDate = ui->CreationDateEdit->text();
    fields.autoDescription = ui->AutoDescriptionCheckBox->isChecked();
    fields.autoKeywords = ui->AutoKeywordsCheckBox->isChecked();
    fields.autoDate = ui->AutoDateCheckBox->isChecked();
    fields.author = ui->AuthorEdit->text();
    fields.publisher = ui->PublisherEdit->text();
    fields.copyright = ui->CopyrightEdit->text();
    fields.replyTo = ui->ReplyToEdit->text();
    fields.revisitDays = ui->RevisitEdit->text();
    fields.language = ui->LanguageCombo->currentData().toString();
    fields.charset = ui->CharsetCombo->currentData().toString();
    fields.robots = ui->RobotsCombo->currentData().toString();
    fields.audience = ui->AudienceCombo->currentText();
    fields.pageType = ui->PageTypeCombo->currentText();
    fields.pageTopic = ui->PageTopicCombo->currentText();
    fields.noCache = ui->NoCacheCheckBox->isChecked();
    fields.otherLines = m_otherLines;
    return fields;
}

// Finds the edit that belongs to `box`. Checking the box puts the placeholder in the edit and
// disables it. Unchecking replaces a text that is still only the placeholder: the date field gets
// today's date in ISO form and the others are emptied. Any other text the user typed is kept.
void MetaTagsDialog::AutoChanged(QCheckBox* box)
{
    const std::tuple<QCheckBox*, QLineEdit*, const char*> boxes[] = {
        {ui->AutoDescriptionCheckBox, ui->DescriptionEdit, AutomaticDescriptions},
        {ui->AutoKeywordsCheckBox, ui->KeywordsEdit, AutomaticKeywords},
        {ui->AutoDateCheckBox, ui->CreationDateEdit, AutomaticDate}};
    for (const auto& [autoBox, edit, placeholder] : boxes) {
        if (autoBox != box)
            continue;
        const bool automatic = box->isChecked();
        if (automatic)
            edit->setText(QLatin1String(placeholder));
        else if (edit->text() == QLatin1String(placeholder))
            edit->setText(edit == ui->CreationDateEdit ? QDate::currentDate().toString(Qt::ISODate)
                                                       : QString());
        edit->setEnabled(!automatic);
    }
    // Runs on every call, so a toggle by the user marks the dialog changed; during ShowFields
    // m_loading turns this into nothing.
    Changed();
}

void MetaTagsDialog::Changed()
{
    if (m_loading)
        return;
    ui->DiscardBtn->setEnabled(true);
    ui->DefaultsBtn->setEnabled(true);
}

bool EditMetaTags(QWidget* parent, const QString& caption, QString& text, bool withAutoTexts)
{
    MetaTagsDialog form(caption, text, withAutoTexts, parent);
    // `text` is replaced only on OK; on cancel the caller's text stays as it was.
    if (form.exec() != QDialog::Accepted)
        return false;
    text = form.builtText();
    return true;
}

} // namespace velmora
