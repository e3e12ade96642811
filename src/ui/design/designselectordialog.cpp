/*
 * Lets the user pick a design from the names ListDesigns returns, shows a preview picture of the
 * selected one and deletes designs on request. Each selection change updates the buttons and
 * restarts a single-shot timer whose timeout draws the preview. The current design is selected on
 * every show rather than in the constructor. The window size is read from the settings file on
 * construction and written back in done whatever the result, and SelectDesign wraps a modal run.
 */
#include "ui/design/designselectordialog.h"

#include "ui_designselectordialog.h"

#include "core/files.h"
#include "core/workspace.h"
#include "design/designfiles.h"
#include "ui/settingskeys.h"
#include "ui/widgets/userguidekeys.h"

#include <QKeyEvent>
#include <QPixmap>
#include <QSettings>
#include <QStyle>
#include <QTimer>

namespace velmora {

DesignSelectorDialog::DesignSelectorDialog(const QString& caption, const QString& currentDesign,
                                           QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DesignSelectorDialog>()), m_previewTimer(new QTimer(this)),
      m_currentDesign(currentDesign)
{
    ui->setupUi(this);
    InstallGuideKey(this, GuidePage::Design);
    setWindowTitle(caption);
    ui->DeleteBtn->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    QStringList designs;
    ListDesigns(designs);
    // Sorted without regard to case, as are the name comparisons elsewhere in the dialog.
    designs.sort(Qt::CaseInsensitive);
    ui->DesignListBox->addItems(designs);
    ui->DesignListBox->installEventFilter(this);

    // Only the last preview request within 100 ms is drawn, so scrolling through the list stays smooth.
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(100);
    connect(m_previewTimer, &QTimer::timeout, this, &DesignSelectorDialog::ShowPreview);

    const QSettings settings(SettingsFileName(), QSettings::IniFormat);
    const QSize size = settings.value(settingskeys::DesignSelectorSize).toSize();
    // A missing setting gives an invalid size, and the designed size stands; a stored size is
    // never applied below the minimum size.
    if (size.isValid())
        resize(size.expandedTo(minimumSize()));

    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->DeleteBtn, &QToolButton::clicked, this, &DesignSelectorDialog::DeleteBtnClick);
    connect(ui->DesignListBox, &QListWidget::itemSelectionChanged, this,
            &DesignSelectorDialog::SelectionChanged);
    connect(ui->DesignListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Runs before anything is selected, so OK and delete start disabled.
    SelectionChanged();
}

DesignSelectorDialog::~DesignSelectorDialog() = default;

QString DesignSelectorDialog::selectedDesign() const
{
    const QList<QListWidgetItem*> selected = ui->DesignListBox->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void DesignSelectorDialog::SelectCurrentDesign()
{
    const QString& current = m_currentDesign;
    ui->DesignListBox->clearSelection();
    // Without a current design the first row is chosen, if the list has any.
    if (current.isEmpty()) {
        if (ui->DesignListBox->count() > 0)
            ui->DesignListBox->setCurrentRow(0);
        return;
    }
    // A current name not found in the list leaves nothing selected, so OK cannot be used.
    for (int row = 0; row < ui->DesignListBox->count(); ++row) {
        if (ui->DesignListBox->item(row)->text().compare(current, Qt::CaseInsensitive) == 0) {
            ui->DesignListBox->setCurrentRow(row);
            return;
        }
    }
}

void DesignSelectorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SelectCurrentDesign();
}

void DesignSelectorDialog::SelectionChanged()
{
    const QString name = selectedDesign();
    ui->OkBtn->setEnabled(!name.isEmpty());
    // The standard design, matched without regard to case, can never be deleted from here.
    ui->DeleteBtn->setEnabled(!name.isEmpty() &&
                              name.compare(QLatin1String(StandardDesignName), Qt::CaseInsensitive) != 0);
    m_previewTimer->start();
}

void DesignSelectorDialog::ShowPreview()
{
    const QString name = selectedDesign();
    const QString folder = name.isEmpty() ? QString() : DesignFolderOf(name);
    const QString file = folder.isEmpty() ? QString() : FindFileNoCase(folder, QStringLiteral("preview.jpg"));
    const QPixmap preview(file);
    // Any missing step, whether no selection, no folder, no preview.jpg in any letter case or a
    // file that does not load, shows the text instead of a picture.
    if (file.isEmpty() || preview.isNull()) {
        ui->previewLabel->setPixmap(QPixmap());
        ui->previewLabel->setText(QStringLiteral("Keine Vorschau"));
        return;
    }
    ui->previewLabel->setPixmap(preview.scaled(ui->previewLabel->contentsRect().size(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
}

void DesignSelectorDialog::DeleteBtnClick()
{
    const QString name = selectedDesign();
    // The enabled test is repeated because the Delete key reaches here without the button; nothing
    // is removed from the list when DeleteDesign fails.
    if (!ui->DeleteBtn->isEnabled() || name.isEmpty() || !DeleteDesign(name))
        return;
    delete ui->DesignListBox->selectedItems().first();
    // The current design is then selected again if still listed, or the first row when none was
    // given, and SelectionChanged refreshes the buttons and the preview for that.
    SelectCurrentDesign();
    SelectionChanged();
}

bool DesignSelectorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->DesignListBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteBtnClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DesignSelectorDialog::done(int result)
{
    // Accepting with nothing selected leaves the dialog open; cancelling always closes it.
    if (result == Accepted && selectedDesign().isEmpty())
        return;
    m_previewTimer->stop();
    QSettings settings(SettingsFileName(), QSettings::IniFormat);
    settings.setValue(settingskeys::DesignSelectorSize, size());
    QDialog::done(result);
}

std::optional<QString> SelectDesign(const QString& caption, const QString& currentDesign, QWidget* parent)
{
    DesignSelectorDialog form(caption, currentDesign, parent);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.selectedDesign();
}

} // namespace velmora
