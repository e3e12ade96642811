/*
 * Collects the settings for exporting the shop's products to a CSV file and hands them to
 * ExportProducts. The constructor fills the separator and encoding choices with the ExportSettings
 * defaults preselected. It offers the category restriction only when the given category is found,
 * and it lists the exportable fields with their checked state. accept checks the file name, the
 * field choice and an existing file, in that order, and closes only after a successful export.
 * RunProductExport loads the default field list and opens the dialog.
 */
#include "ui/import/productexportdialog.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/workspace.h"
#include "db/categorytree.h"
#include "design/shopsession.h"
#include "import/productexport.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/userguidekeys.h"
#include "ui_productexportdialog.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

ProductExportDialog::ProductExportDialog(const ShopSession& session, int categoryId,
                                         QList<ImportField> fields, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProductExportDialog>()), m_session(session),
      m_categoryId(categoryId), m_fields(std::move(fields))
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Produkt-Export"));
    InstallGuideKey(this, GuidePage::ImportExport);
    const ExportSettings defaults;
    ui->separatorComboBox->addItem(QStringLiteral("Semikolon (;)"), QChar(u';'));
    ui->separatorComboBox->addItem(QStringLiteral("Komma (,)"), QChar(u','));
    ui->separatorComboBox->addItem(QStringLiteral("Tab"), QChar(u'\t'));
    // findData gives -1 if the default separator is not among the three items, which leaves the
    // box without a selection.
    ui->separatorComboBox->setCurrentIndex(ui->separatorComboBox->findData(defaults.separator));
    ui->encodingComboBox->addItem(QStringLiteral("UTF-8 mit BOM (für Tabellenkalkulationen)"),
                                  static_cast<int>(ExportEncoding::Utf8WithBom));
    ui->encodingComboBox->addItem(QStringLiteral("UTF-8"), static_cast<int>(ExportEncoding::Utf8));
    ui->encodingComboBox->addItem(QStringLiteral("Windows-1252 (ältere Programme)"),
                                  static_cast<int>(ExportEncoding::Windows1252));
    ui->encodingComboBox->setCurrentIndex(
        ui->encodingComboBox->findData(static_cast<int>(defaults.encoding)));

    // Category 0 means none; otherwise the tree is searched with the id as text.
    const CategoryNode* category =
        categoryId != 0 ? session.tree().findById(QString::number(categoryId)) : nullptr;
    ui->categoryCheckBox->setVisible(category != nullptr);
    // A single & in a label marks a mnemonic, so each one in the category name is doubled to be
    // shown as written.
    if (category)
        ui->categoryCheckBox->setText(
            QStringLiteral("Nur Produkte der Kategorie '%1' und ihrer Unterkategorien")
                .arg(PlainNodeText(category->text).replace(u'&', QStringLiteral("&&"))));

    // The columns keep the import's order, so that the file reads back with the same field list; a field
    // left out is written as an empty column.
    for (int index = 0; index < m_fields.size(); ++index) {
        const ImportField& field = m_fields.at(index);
        // Hidden fields and fields without a known name are not offered; they keep the state they
        // have in m_fields.
        if (IsHiddenImportField(field) || KnownImportFieldName(field.name).isEmpty())
            continue;
        auto* item = new QListWidgetItem(field.caption, ui->fieldsListWidget);
        // The item remembers its index in m_fields, which Fields maps back to.
        item->setData(Qt::UserRole, index);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(field.checked ? Qt::Checked : Qt::Unchecked);
    }
    // The suggested file is the shop's name with .csv in the home folder.
    ui->fileLineEdit->setText(QDir(QDir::homePath()).filePath(session.shop().name + QStringLiteral(".csv")));
    connect(ui->fileButton, &QPushButton::clicked, this, &ProductExportDialog::ChooseFile);
    connect(ui->ExportBtn, &QPushButton::clicked, this, &ProductExportDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ProductExportDialog::~ProductExportDialog() = default;

void ProductExportDialog::ChooseFile()
{
    // The dialog starts in the folder of the path currently entered.
    const QString file = GetSaveFileName(this, QStringLiteral("Exportdatei wählen"),
                                         QFileInfo(ui->fileLineEdit->text()).path(),
                                         QStringLiteral("CSV-Dateien (*.csv);;TXT-Dateien (*.txt)"));
    if (!file.isEmpty())
        ui->fileLineEdit->setText(QDir::toNativeSeparators(file));
}

QList<ImportField> ProductExportDialog::Fields() const
{
    QList<ImportField> fields = m_fields;
    for (int row = 0; row < ui->fieldsListWidget->count(); ++row) {
        const QListWidgetItem* item = ui->fieldsListWidget->item(row);
        // Only listed fields take their check state from the list; the others keep theirs.
        fields[item->data(Qt::UserRole).toInt()].checked = item->checkState() == Qt::Checked;
    }
    return fields;
}

void ProductExportDialog::accept()
{
    const QString file = ui->fileLineEdit->text().trimmed();
    if (file.isEmpty()) {
        ShowMessageOk(QStringLiteral("Geben Sie eine Exportdatei an!"), MessageKind::Information);
        ui->fileLineEdit->setFocus();
        return;
    }
    const QList<ImportField> fields = Fields();
    // The field choice is checked before the question about an existing file, so the user is not
    // asked to replace a file for an export that would be refused.
    if (const std::optional<QString> refusal = CheckExportFields(fields)) {
        ShowMessageOk(*refusal, MessageKind::Warning);
        ui->fieldsListWidget->setFocus();
        return;
    }
    const QString path = QDir::fromNativeSeparators(file);
    if (QFileInfo::exists(path) &&
        !CurrentPrompter().askYesNo(QStringLiteral("Warnung"),
                                    QStringLiteral("Die Datei %1 gibt es schon.\r\rSoll sie ersetzt werden?")
                                        .arg(QDir::toNativeSeparators(path)),
                                    true))
        return;
    ExportSettings settings;
    settings.separator = ui->separatorComboBox->currentData().toChar();
    settings.encoding = static_cast<ExportEncoding>(ui->encodingComboBox->currentData().toInt());
    // The restriction applies only when the box is shown, i.e. the category was found, and
    // checked; 0 exports all products.
    settings.categoryId =
        !ui->categoryCheckBox->isHidden() && ui->categoryCheckBox->isChecked() ? m_categoryId : 0;
    try {
        const ExportResult result = ExportProducts(m_session, path, fields, settings);
        ShowMessageOk(ExportResultText(result, path), MessageKind::Information);
    } catch (const VelmoraError& error) {
        // On failure the dialog stays open with its choices, so the user can change them and try
        // again.
        ShowError(error);
        return;
    }
    QDialog::accept();
}

bool RunProductExport(const ShopSession& session, int categoryId, QWidget* parent)
{
    QList<ImportField> fields;
    try {
        // The default field list comes from the lists folder; if it cannot be read, no dialog
        // opens.
        fields = DefaultExportFields(ListsFolder());
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
    ProductExportDialog form(session, categoryId, std::move(fields), parent);
    // The dialog is accepted only after ExportProducts has returned without throwing.
    return form.exec() == QDialog::Accepted;
}

} // namespace velmora
