/*
 * Imports products from a CSV or text file into the shop session. The dialog has three pages: a
 * preview of the file's records, the field list that maps file columns to product fields, and the
 * reading settings. Leaving the field or settings page checks and saves a changed state and marks
 * the preview stale, and returning to the preview page reads the file again. Preview cells can be
 * edited and columns sorted, and the import takes the rows in the order shown. The import runs in
 * the window's own thread: WindowProgress processes events between rows so that Abbruch stays
 * usable, while UpdateControls locks the rest.
 */
#include "ui/import/productimportdialog.h"

#include "ui_productimportdialog.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/workspace.h"
#include "design/shopsession.h"
#include "import/productimport.h"
#include "ui/import/fieldtextdialog.h"
#include "ui/import/importpreviewmodel.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QSortFilterProxyModel>

namespace velmora {

namespace {

const QString FileFilter = QStringLiteral("CSV-Dateien (*.csv);;TXT-Dateien(*.txt)");
// Preview columns are kept between these two widths in pixels.
constexpr int ColumnWidth = 75;
constexpr int MaxColumnWidth = 220;
// Maximum lengths when editing a preview cell: one for a plain field, one for a column the preview
// reports as long text.
constexpr int TextMaxSize = 254;
constexpr int LongTextMaxSize = 65000;

QString DefaultFieldsFile()
{
    // The default field list is the file named DefaultImportFieldsFile in the lists folder.
    return ListsFolder() + u'/' + QLatin1String(DefaultImportFieldsFile);
}

/// Shows the run in the window's progress bar and keeps the window answering between rows, so that
/// "Abbruch" can be pressed while the import works in this thread.
class WindowProgress final : public Progress
{
public:
    WindowProgress(QProgressBar* bar, QWidget* abort, QLabel* label)
        : m_bar(bar), m_abort(abort), m_label(label)
    {
    }
    ~WindowProgress() override
    {
        m_bar->hide();
        m_abort->hide();
        // m_busy records whether the busy cursor was pushed, so exactly one restore matches the
        // one override.
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    WindowProgress(const WindowProgress&) = delete;
    WindowProgress& operator=(const WindowProgress&) = delete;

    void setStep(const QString& text) override { m_label->setText(text); }
    // Single items are not shown; only the step text in the label and the position in the bar.
    void setItem(const QString&) override {}
    void setMaximum(int maximum) override
    {
        // the import has been confirmed and begins
        m_bar->setRange(0, maximum);
        m_bar->setValue(0);
        m_bar->show();
        m_abort->show();
        m_abort->setEnabled(true);
        if (!m_busy) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            m_busy = true;
        }
        // Processing events here and in setPosition lets a click on Abbruch reach its slot while
        // the import keeps this thread busy.
        QCoreApplication::processEvents();
    }
    void setPosition(int position) override
    {
        m_bar->setValue(position);
        QCoreApplication::processEvents();
    }

private:
    QProgressBar* m_bar;
    QWidget* m_abort;
    QLabel* m_label;
    bool m_busy = false;
};

} // namespace

QString ProductImportCaption(const QString& commandCaption)
{
    QString caption = commandCaption;
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // "Import && Abgleich..." becomes "Import & Abgleich" and the caption "Produkt-Import &
    // Abgleich"; trailing spaces go too.
    while (caption.endsWith(u'.') || caption.endsWith(u' '))
        caption.chop(1);
    return QStringLiteral("Produkt-") + caption;
}

ProductImportDialog::ProductImportDialog(ShopSession& session, const QString& caption, int categoryId,
                                         QList<ImportField> fields, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProductImportDialog>()), m_session(session),
      m_categoryId(categoryId), m_fields(std::move(fields)), m_model(new ImportPreviewModel(this)),
      m_sorted(new QSortFilterProxyModel(this))
{
    ui->setupUi(this);
    new MinimisableModal(this);
    InstallGuideKey(this, GuidePage::ImportExport);
    setWindowTitle(caption);
    try {
        // The default list is kept for the comparison in UpdateControls and as what the reset
        // restores.
        m_defaultFields = ReadImportFieldsFile(DefaultFieldsFile());
    } catch (const VelmoraError&) {
        // without a readable default list every list counts as changed, which only enables the reset
    }
    {
        // The settings store is closed at the end of this block.
        QSettings store(SettingsFileName(), QSettings::IniFormat);
        m_settings = LoadImportSettings(store);
        m_fileFilter = store.value(settingskeys::ImportFileFilter).toString();
    }

    m_sorted->setSourceModel(m_model);
    // Without dynamic sorting an edited cell keeps its row instead of jumping to its sorted place.
    m_sorted->setDynamicSortFilter(false);
    m_sorted->setSortLocaleAware(true);
    ui->PreviewGrid->setModel(m_sorted);
    QHeaderView* header = ui->PreviewGrid->horizontalHeader();
    header->setDefaultSectionSize(ColumnWidth);
    header->setSectionsClickable(true);
    // No indicator is shown until a header click has sorted a column.
    header->setSortIndicatorShown(false);
    // Rows are one line of text plus 6 pixels high.
    ui->PreviewGrid->verticalHeader()->setDefaultSectionSize(ui->PreviewGrid->fontMetrics().height() + 6);
    // The filter lets Enter open a cell's editor; see eventFilter.
    ui->PreviewGrid->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &ProductImportDialog::HeaderClicked);
    connect(ui->PreviewGrid, &QTableView::doubleClicked, this, &ProductImportDialog::EditCell);

    FillFieldList();
    // Double-clicking an entry toggles its check box, and the itemChanged that follows updates the
    // controls.
    connect(ui->FieldListBox, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(ui->FieldListBox, &QListWidget::itemChanged, this, &ProductImportDialog::UpdateControls);
    connect(ui->FieldListBox, &QListWidget::currentRowChanged, this, &ProductImportDialog::UpdateControls);
    connect(ui->FieldListBox->model(), &QAbstractItemModel::rowsMoved, this,
            &ProductImportDialog::UpdateControls);
    connect(ui->FieldListBox->model(), &QAbstractItemModel::rowsInserted, this,
            &ProductImportDialog::UpdateControls);
    connect(ui->UpBtn, &QToolButton::clicked, this, [this] { MoveField(-1); });
    connect(ui->DownBtn, &QToolButton::clicked, this, [this] { MoveField(1); });

    ShowSettings(m_settings);
    for (QRadioButton* radio : {ui->TabRadioButton, ui->SemicolonRadioButton, ui->CommaRadioButton,
                                ui->ApostropheRadioButton, ui->OtherRadioButton})
        connect(radio, &QRadioButton::toggled, this, &ProductImportDialog::UpdateControls);
    for (QLineEdit* edit : {ui->OtherSeparatorEdit, ui->QuoteEdit})
        connect(edit, &QLineEdit::textChanged, this, &ProductImportDialog::UpdateControls);
    // textEdited comes only from typing, so ShowSettings filling the edit does not switch the
    // radio button.
    connect(ui->OtherSeparatorEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty())
            ui->OtherRadioButton->setChecked(true);
    });
    connect(ui->StartLineSpinBox, &QSpinBox::valueChanged, this, &ProductImportDialog::UpdateControls);
    for (QCheckBox* box : {ui->OverwriteCheckBox, ui->ClearMissingCheckBox, ui->CopyPicturesCheckBox})
        connect(box, &QCheckBox::toggled, this, &ProductImportDialog::UpdateControls);

    connect(ui->PageControl, &QTabWidget::currentChanged, this, &ProductImportDialog::PageChanged);
    connect(ui->FileBtn, &QPushButton::clicked, this, &ProductImportDialog::FileBtnClick);
    connect(ui->ImportBtn, &QPushButton::clicked, this, &ProductImportDialog::ImportBtnClick);
    connect(ui->DefaultsBtn, &QPushButton::clicked, this, &ProductImportDialog::DefaultsBtnClick);
    connect(ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    // m_progress is set only while an import runs; disabling the button keeps the request from
    // being sent twice.
    connect(ui->AbortBtn, &QPushButton::clicked, this, [this] {
        if (m_progress) {
            m_progress->requestCancel();
            ui->AbortBtn->setEnabled(false);
        }
    });
    ui->ProgressBar->hide();
    ui->AbortBtn->hide();
    // UpdateControls below sets the buttons for the still empty preview.
    ui->PageControl->setCurrentIndex(ImportPage);
    UpdateControls();
}

ProductImportDialog::~ProductImportDialog() = default;

void ProductImportDialog::done(int result)
{
    // Closing is refused while an import runs; the close button and Escape both come through done.
    if (importRunning())
        return;
    const int page = m_page;
    // The page on show must pass its check, which also saves its changes, before the dialog
    // closes.
    if (!LeavePage(page)) {
        // A settings page refused for lack of a separator gets the focus into the edit where one
        // is missing.
        if (page == SettingsPage && ShownSettings().separator.isNull())
            ui->OtherSeparatorEdit->setFocus();
        return;
    }
    QDialog::done(result);
}

bool ProductImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->PreviewGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a current cell opens its editor and is consumed, so it does not reach the
        // dialog's default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ui->PreviewGrid->currentIndex().isValid()) {
            EditCell(ui->PreviewGrid->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// the file and its preview

void ProductImportDialog::FileBtnClick()
{
    // The open dialog starts where the last file came from, or else in the home folder.
    const QString folder = m_fileName.isEmpty() ? QDir::homePath() : QFileInfo(m_fileName).absolutePath();
    FavouritesFileDialog dialog(this, QStringLiteral("Öffnen"), folder, FileFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!m_fileFilter.isEmpty())
        dialog.selectNameFilter(m_fileFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen filter is kept in the settings file for the next time.
    m_fileFilter = dialog.selectedNameFilter();
    QSettings(SettingsFileName(), QSettings::IniFormat)
        .setValue(settingskeys::ImportFileFilter, m_fileFilter);
    LoadFile(dialog.selectedFiles().constFirst());
}

void ProductImportDialog::LoadFile(const QString& path)
{
    m_fileName = path;
    ui->FileNameEdit->setText(QDir::toNativeSeparators(path));
    ReloadPreview();
}

void ProductImportDialog::ReloadPreview()
{
    // Cleared before the early return, so an empty file name also drops a pending reload.
    m_changed = false;
    if (m_fileName.isEmpty())
        return;
    ImportPreview preview;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            preview = ReadImportPreview(m_fileName, m_fields, m_settings);
        } catch (const VelmoraError& error) {
            QApplication::restoreOverrideCursor();
            // An unreadable file leaves an empty preview, which in turn disables the import
            // button.
            m_model->setPreview({});
            ui->RecordLabel->clear();
            ShowError(error);
            UpdateControls();
            return;
        }
        QApplication::restoreOverrideCursor();
    }
    m_model->setPreview(std::move(preview));
    // Every column is at least 75 pixels wide and wide enough for its title and short values; long texts
    // are cut so that the other columns stay in sight.
    ui->PreviewGrid->resizeColumnsToContents();
    // A column whose content needs 40 pixels is widened to 75, and a long text needing 500 is cut
    // to 220.
    for (int column = 0; column < m_model->columnCount(); ++column)
        ui->PreviewGrid->setColumnWidth(
            column, std::clamp(ui->PreviewGrid->columnWidth(column), ColumnWidth, MaxColumnWidth));
    // A new preview starts in file order: sort(-1) undoes an earlier sort, and the next header
    // click sorts ascending.
    m_sortColumn = -1;
    m_sorted->sort(-1);
    ui->PreviewGrid->horizontalHeader()->setSortIndicatorShown(false);
    ui->RecordLabel->setText(QStringLiteral("Datensätze: %1").arg(m_model->rowCount()));
    UpdateControls();
}

void ProductImportDialog::HeaderClicked(int section)
{
    // long texts are not sorted
    if (section < 0 || section >= m_model->columnCount() || m_model->preview().isLongText(section))
        return;
    // Clicking column 2 sorts it ascending, clicking it again descending, and a third time
    // ascending again; clicking column 3 next starts ascending.
    m_sortOrder = section == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
    m_sortColumn = section;
    m_sorted->sort(section, m_sortOrder);
    QHeaderView* header = ui->PreviewGrid->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section, m_sortOrder);
}

void ProductImportDialog::EditCell(const QModelIndex& index)
{
    if (!index.isValid() || importRunning())
        return;
    // The view shows proxy rows, while the preview is indexed by source rows.
    const QModelIndex source = m_sorted->mapToSource(index);
    const ImportPreview& preview = m_model->preview();
    const int column = source.column();
    // A long-text column allows 65000 characters, any other 254.
    FieldTextDialog editor(preview.title(column), preview.cell(source.row(), column),
                           preview.isLongText(column) ? LongTextMaxSize : TextMaxSize, this);
    // setCell emits dataChanged; since sorting is not dynamic, the edited row stays where it is.
    if (editor.exec() == QDialog::Accepted)
        m_model->setCell(source.row(), column, editor.text());
}

// ---------------------------------------------------------------------------------------------------------
// the pages

void ProductImportDialog::PageChanged(int index)
{
    // currentChanged fires after the switch. When the switch is refused below, setting the old
    // page back fires it again, and this flag makes that nested call return.
    if (m_switchingBack)
        return;
    const int previous = m_page;
    if (!LeavePage(previous)) {
        m_switchingBack = true;
        ui->PageControl->setCurrentIndex(previous);
        m_switchingBack = false;
        if (previous == SettingsPage && ShownSettings().separator.isNull())
            ui->OtherSeparatorEdit->setFocus();
        return;
    }
    // m_page names the page last entered after a successful leave; LeavePage and done rely on it.
    m_page = index;
    // Only the preview page reads the file again, and only when a field or settings change has
    // made it stale.
    if (index == ImportPage && m_changed)
        ReloadPreview();
    UpdateControls();
}

bool ProductImportDialog::LeavePage(int page)
{
    if (page == FieldsPage) {
        const QList<ImportField> fields = ShownFields();
        // An unchanged list passes without check or save.
        if (fields == m_fields)
            return true;
        if (const std::optional<QString> refusal = CheckImportFields(fields)) {
            ShowMessageOk(*refusal, MessageKind::Warning);
            return false;
        }
        try {
            // The new list is saved before it is taken over; a failed save keeps the user on the
            // page.
            SaveImportFields(ListsFolder(), fields);
        } catch (const VelmoraError& error) {
            ShowError(error);
            return false;
        }
        m_fields = fields;
        m_changed = true;
        // Refilling renumbers the items' indices to the new order of m_fields, which ShownFields
        // relies on.
        FillFieldList();
    } else if (page == SettingsPage) {
        const ImportSettings settings = ShownSettings();
        // Unchanged settings pass without check or save.
        if (settings == m_settings)
            return true;
        if (const std::optional<QString> refusal = CheckImportSettings(settings)) {
            ShowMessageOk(*refusal, MessageKind::Warning);
            return false;
        }
        m_settings = settings;
        QSettings store(SettingsFileName(), QSettings::IniFormat);
        // Accepted settings go to the settings file at once, and the preview is marked stale.
        SaveImportSettings(store, m_settings);
        m_changed = true;
    }
    // Any other page has nothing to check.
    return true;
}

void ProductImportDialog::DefaultsBtnClick()
{
    if (!WarnYesNo(QStringLiteral("Warnung"),
                   QStringLiteral("Datenfeld-Angaben und Einstellungen sollen\rUNWIDERRUFLICH zurückgesetzt "
                                  "werden!\r\rSind Sie sicher?")))
        return;
    // After the reset the default file is read again; if that fails, the field list stays empty.
    ResetImportFields(ListsFolder());
    try {
        m_defaultFields = ReadImportFieldsFile(DefaultFieldsFile());
        m_fields = m_defaultFields;
    } catch (const VelmoraError& error) {
        ShowError(error);
        m_fields.clear();
    }
    m_settings = ImportSettings();
    {
        QSettings store(SettingsFileName(), QSettings::IniFormat);
        SaveImportSettings(store, m_settings);
    }
    FillFieldList();
    ShowSettings(m_settings);
    // Fields and settings have both changed, so the preview is read again at once.
    ReloadPreview();
    UpdateControls();
}

// ---------------------------------------------------------------------------------------------------------
// the field list

void ProductImportDialog::FillFieldList()
{
    // The blocker keeps the list from reporting its own signals while it is rebuilt.
    const QSignalBlocker blocker(ui->FieldListBox);
    const int current = ui->FieldListBox->currentRow();
    ui->FieldListBox->clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const ImportField& field = m_fields.at(i);
        if (IsHiddenImportField(field))
            continue;
        auto* item = new QListWidgetItem(field.caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       Qt::ItemIsDragEnabled);
        item->setCheckState(field.checked ? Qt::Checked : Qt::Unchecked);
        // UserRole holds the entry's index in m_fields, not its row in the list.
        item->setData(Qt::UserRole, i);
        ui->FieldListBox->addItem(item);
    }
    // The previous current row is kept, clamped to the new count.
    if (ui->FieldListBox->count() > 0)
        ui->FieldListBox->setCurrentRow(std::clamp(current, 0, ui->FieldListBox->count() - 1));
}

QList<ImportField> ProductImportDialog::ShownFields() const
{
    // Property entries are not shown, yet each stands for a column of the file: they keep their places and
    // the shown entries fill the others in their new order.
    QList<int> places;
    // With m_fields A, P (hidden), B, C the places are 0, 2, 3, and a list showing C, A, B yields
    // C, P, A, B.
    for (int i = 0; i < m_fields.size(); ++i)
        if (!IsHiddenImportField(m_fields.at(i)))
            places << i;
    QList<ImportField> fields = m_fields;
    for (int row = 0; row < ui->FieldListBox->count() && row < places.size(); ++row) {
        const QListWidgetItem* item = ui->FieldListBox->item(row);
        // The check state comes from the list; everything else comes from the field the item was
        // built from.
        ImportField field = m_fields.at(item->data(Qt::UserRole).toInt());
        field.checked = item->checkState() == Qt::Checked;
        fields[places.at(row)] = field;
    }
    return fields;
}

void ProductImportDialog::MoveField(int step)
{
    QListWidget* list = ui->FieldListBox;
    const int row = list->currentRow();
    const int target = row + step;
    // Moving past either end does nothing.
    if (row < 0 || target < 0 || target >= list->count())
        return;
    // takeItem hands the item out of the list, and insertItem takes it back at the new row.
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentRow(target);
    UpdateControls();
}

// ---------------------------------------------------------------------------------------------------------
// the settings

void ProductImportDialog::ShowSettings(const ImportSettings& settings)
{
    const QChar separator = settings.separator;
    // Cleared first so that an earlier custom separator does not remain beside a standard one.
    ui->OtherSeparatorEdit->clear();
    if (separator == u'\t')
        ui->TabRadioButton->setChecked(true);
    else if (separator == u';')
        ui->SemicolonRadioButton->setChecked(true);
    else if (separator == u',')
        ui->CommaRadioButton->setChecked(true);
    else if (separator == u'\'')
        ui->ApostropheRadioButton->setChecked(true);
    else {
        ui->OtherRadioButton->setChecked(true);
        // A null separator selects Other with an empty edit, which ShownSettings reads back as
        // null.
        ui->OtherSeparatorEdit->setText(separator.isNull() ? QString() : QString(separator));
    }
    // A null quote shows as an empty edit, and ShownSettings reads an empty edit back as null.
    ui->QuoteEdit->setText(settings.quote.isNull() ? QString() : QString(settings.quote));
    ui->StartLineSpinBox->setValue(settings.startLine);
    ui->OverwriteCheckBox->setChecked(settings.overwrite);
    ui->ClearMissingCheckBox->setChecked(settings.clearMissing);
    ui->CopyPicturesCheckBox->setChecked(settings.copyPictures);
}

ImportSettings ProductImportDialog::ShownSettings() const
{
    ImportSettings settings;
    if (ui->TabRadioButton->isChecked())
        settings.separator = u'\t';
    else if (ui->SemicolonRadioButton->isChecked())
        settings.separator = u';';
    else if (ui->CommaRadioButton->isChecked())
        settings.separator = u',';
    else if (ui->ApostropheRadioButton->isChecked())
        settings.separator = u'\'';
    else {
        const QString other = ui->OtherSeparatorEdit->text();
        // Only the first character of the edit counts; an empty edit gives a null separator.
        settings.separator = other.isEmpty() ? QChar() : other.at(0);
    }
    const QString quote = ui->QuoteEdit->text();
    settings.quote = quote.isEmpty() ? QChar() : quote.at(0);
    settings.startLine = ui->StartLineSpinBox->value();
    settings.overwrite = ui->OverwriteCheckBox->isChecked();
    settings.clearMissing = ui->ClearMissingCheckBox->isChecked();
    settings.copyPictures = ui->CopyPicturesCheckBox->isChecked();
    return settings;
}

void ProductImportDialog::UpdateControls()
{
    const bool running = importRunning();
    const int row = ui->FieldListBox->currentRow();
    ui->UpBtn->setEnabled(row > 0);
    ui->DownBtn->setEnabled(row >= 0 && row < ui->FieldListBox->count() - 1);
    // Clearing missing values is offered only together with overwriting.
    ui->ClearMissingCheckBox->setEnabled(ui->OverwriteCheckBox->isChecked());
    // Importing needs the preview page and at least one record.
    ui->ImportBtn->setEnabled(!running && m_page == ImportPage && m_model->rowCount() > 0);
    const ImportSettings defaults;
    // The reset is offered while the shown or stored settings differ from the defaults, or the
    // shown field list differs from the default list.
    ui->DefaultsBtn->setEnabled(!running && (ShownSettings() != defaults || m_settings != defaults ||
                                             ShownFields() != m_defaultFields));
    // During an import only Abbruch stays usable.
    ui->PageControl->setEnabled(!running);
    ui->FileBtn->setEnabled(!running);
    ui->CloseBtn->setEnabled(!running);
}

// ---------------------------------------------------------------------------------------------------------
// the import

void ProductImportDialog::ImportBtnClick()
{
    if (importRunning() || m_model->rowCount() == 0)
        return;
    // the rows go in as the user sees them sorted
    QList<int> order;
    order.reserve(m_sorted->rowCount());
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        order << m_sorted->mapToSource(m_sorted->index(row, 0)).row();
    const ImportPreview preview = m_model->previewInOrder(order);

    ImportResult result;
    {
        // The progress object lives for this block; its destructor hides bar and button and
        // restores the cursor before the label below is set.
        WindowProgress progress(ui->ProgressBar, ui->AbortBtn, ui->RecordLabel);
        // m_progress arms the abort slot for the run. It is cleared on every way out of the block,
        // including an exception, which is passed on.
        m_progress = &progress;
        UpdateControls();
        try {
            result =
                ImportProducts(preview, m_settings, ImportTarget{m_session, ProgramFolder(), m_categoryId},
                               CurrentPrompter(), progress);
        } catch (...) {
            m_progress = nullptr;
            UpdateControls();
            throw;
        }
        m_progress = nullptr;
    }
    // Any outcome but NotStarted marks the import as started, which RunProductImport reports.
    if (result.outcome != ImportOutcome::NotStarted)
        m_importStarted = true;
    // The progress steps wrote into this label, so it gets the record count back.
    ui->RecordLabel->setText(QStringLiteral("Datensätze: %1").arg(m_model->rowCount()));
    UpdateControls();
}

bool RunProductImport(ShopSession& session, const QString& commandCaption, int categoryId, QWidget* parent)
{
    QList<ImportField> fields;
    try {
        // The user's field list comes from the lists folder; if it cannot be read, no dialog
        // opens.
        fields = LoadImportFields(ListsFolder());
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
    ProductImportDialog form(session, ProductImportCaption(commandCaption), categoryId, std::move(fields),
                             parent);
    form.exec();
    // The result tells whether an import started, however the dialog was closed.
    return form.importStarted();
}

} // namespace velmora
