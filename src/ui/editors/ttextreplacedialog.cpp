/*
 * Builds the replace dialog on top of the shared search controls: the constructor fills them with
 * FillSearchControls and then adds the replace text, its history and the confirmation flag.
 * options() reads the shared controls with ReadSearchControls over a copy of the given options,
 * then the replace fields. "Alles ersetzen" ends exec() with ReplaceAll, OK with Accepted.
 */
#include "ui/editors/ttextreplacedialog.h"

#include "ui_ttextreplacedialog.h"

#include "ui/editors/ttextsearchdialog.h"

namespace velmora {

TTextReplaceDialog::TTextReplaceDialog(QWidget* parent, const SearchOptions& options,
                                       const QString& searchText)
    : QDialog(parent), ui(std::make_unique<Ui::TTextReplaceDialog>()), m_options(options)
{
    ui->setupUi(this);
    FillSearchControls(this, options, searchText);
    ui->ReplaceTextComboBox->addItems(options.replaceHistory);
    ui->ReplaceTextComboBox->setEditText(options.replaceText);
    ui->ConfirmationCheckBox->setChecked(options.confirmation);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    // done(ReplaceAll) gives exec() a result apart from Accepted and Rejected, so the caller can
    // tell "replace all" from "replace next".
    connect(ui->ReplaceAllBtn, &QPushButton::clicked, this, [this] { done(ReplaceAll); });
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TTextReplaceDialog::~TTextReplaceDialog() = default;

SearchOptions TTextReplaceDialog::options() const
{
    // The copy keeps every option without a control here unchanged.
    SearchOptions o = m_options;
    ReadSearchControls(this, o);
    o.replaceText = ui->ReplaceTextComboBox->currentText();
    PushHistory(o.replaceHistory, o.replaceText);
    o.confirmation = ui->ConfirmationCheckBox->isChecked();
    return o;
}

} // namespace velmora
