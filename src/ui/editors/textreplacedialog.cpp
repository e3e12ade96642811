/*
 * Builds the replace dialog on top of the search controls it shares with the search dialog. The
 * constructor fills those through FillSearchControls, then adds the replace text, its history and
 * the confirmation flag. options() reads everything back over a copy of the options it was given.
 * "&Alles ersetzen" ends exec() with ReplaceAll instead of Accepted.
 */
#include "ui/editors/textreplacedialog.h"

#include "ui_textreplacedialog.h"

#include "ui/editors/textsearchdialog.h"

namespace velmora {

TextReplaceDialog::TextReplaceDialog(QWidget* parent, const SearchOptions& options, const QString& searchText)
    : QDialog(parent), ui(std::make_unique<Ui::TextReplaceDialog>()), m_options(options)
{
    ui->setupUi(this);
    FillSearchControls(this, options, searchText);
    ui->ReplaceTextComboBox->addItems(options.replaceHistory);
    ui->ReplaceTextComboBox->setEditText(options.replaceText);
    ui->ConfirmationCheckBox->setChecked(options.confirmation);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    // ReplaceAll is 2, apart from Rejected (0) and Accepted (1), so the caller can tell three
    // outcomes from exec()'s result.
    connect(ui->ReplaceAllBtn, &QPushButton::clicked, this, [this] { done(ReplaceAll); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TextReplaceDialog::~TextReplaceDialog() = default;

SearchOptions TextReplaceDialog::options() const
{
    // Starting from the stored options keeps every field that no control shows, so it comes back
    // unchanged.
    SearchOptions o = m_options;
    ReadSearchControls(this, o);
    o.replaceText = ui->ReplaceTextComboBox->currentText();
    PushHistory(o.replaceHistory, o.replaceText);
    o.confirmation = ui->ConfirmationCheckBox->isChecked();
    return o;
}

} // namespace velmora
