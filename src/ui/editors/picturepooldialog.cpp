/*
 * Edits the pool of shared pictures. m_pool is a working copy loaded from the session's database,
 * and the list shows its names. Insert and remove change only that copy, and accept writes it back
 * with Save, so Cancel drops every change. The preview beside the list follows the current name,
 * resolved inside PoolFolder.
 */
#include "ui/editors/picturepooldialog.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/workspace.h"
#include "db/picturechoice.h"
#include "design/shopsession.h"
#include "design/templatelookup.h"
#include "ui/editors/picturepreviewwindow.h"
#include "ui/settingskeys.h"
#include "ui/widgets/filedialogs.h"
#include "ui/widgets/minmodal.h"
#include "ui/widgets/userguidekeys.h"
#include "ui/widgets/windowplacement.h"
#include "ui_picturepooldialog.h"

#include <QDir>
#include <QShortcut>

namespace velmora {

PicturePoolDialog::PicturePoolDialog(ShopSession& session, const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session), ui(std::make_unique<Ui::PicturePoolDialog>()),
      m_pool(session.database()), m_preview(new PicturePreview(this))
{
    ui->setupUi(this);
    new MinimisableModal(this);
    InstallGuideKey(this, GuidePage::Products);
    KeepPlacement(this, settingskeys::PicturePoolPlacement);
    setWindowTitle(caption);
    // All four navigation buttons go through this clamp. Prior on the first row and Next on the
    // last stay where they are, and an empty list is left alone.
    const auto move = [this](int row) {
        if (ui->PoolList->count() > 0)
            ui->PoolList->setCurrentRow(std::clamp(row, 0, ui->PoolList->count() - 1));
    };
    connect(ui->NavFirst, &QToolButton::clicked, this, [move] { move(0); });
    connect(ui->NavPrior, &QToolButton::clicked, this,
            [this, move] { move(ui->PoolList->currentRow() - 1); });
    connect(ui->NavNext, &QToolButton::clicked, this, [this, move] { move(ui->PoolList->currentRow() + 1); });
    connect(ui->NavLast, &QToolButton::clicked, this, [this, move] { move(ui->PoolList->count() - 1); });
    connect(ui->NavInsert, &QToolButton::clicked, this, &PicturePoolDialog::InsertPicture);
    connect(ui->NavDelete, &QToolButton::clicked, this, &PicturePoolDialog::RemovePicture);
    // Minus inserts and period deletes, but only while the list itself has focus, since each
    // shortcut is bound to it with WidgetShortcut.
    for (const auto& [key, slot] : {std::pair{Qt::Key_Minus, &PicturePoolDialog::InsertPicture},
                                    std::pair{Qt::Key_Period, &PicturePoolDialog::RemovePicture}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), ui->PoolList);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    }
    connect(ui->PoolList, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // A name that is empty, as while the list is being cleared, sends the preview an empty
        // path rather than the bare pool folder.
        m_preview->Show(name.isEmpty() ? QString() : QDir(PoolFolder()).filePath(name));
    });
    connect(this, &QDialog::finished, m_preview, &PicturePreview::Close);
    ShowNames(0);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

PicturePoolDialog::~PicturePoolDialog() = default;

// Rebuilds the whole list from the pool and reselects `current`, clamped into range. For example,
// after the last of five rows is removed, ShowNames(4) selects row 3.
void PicturePoolDialog::ShowNames(int current)
{
    ui->PoolList->clear();
    ui->PoolList->addItems(m_pool.names());
    if (ui->PoolList->count() > 0)
        ui->PoolList->setCurrentRow(std::clamp(current, 0, ui->PoolList->count() - 1));
}

void PicturePoolDialog::InsertPicture()
{
    // The file dialog opens at the selected pool picture, or at the pool folder itself when
    // nothing is selected.
    const QString current = ui->PoolList->currentItem()
                                ? QDir(PoolFolder()).filePath(ui->PoolList->currentItem()->text())
                                : PoolFolder() + QLatin1Char('/');
    const PictureDialogSetup setup = ChoosePictureSetup(current, current, false);
    const QString chosen =
        GetOpenPictureFileName(this, setup.title, setup.folder, setup.filter, setup.fileName);
    if (chosen.isEmpty())
        return;
    try {
        // When Insert reports a change, the list is rebuilt and the last row selected; when it
        // returns false, the list stays as it was.
        if (m_pool.Insert(chosen))
            ShowNames(static_cast<int>(m_pool.names().size()) - 1);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
}

void PicturePoolDialog::RemovePicture()
{
    const int row = ui->PoolList->currentRow();
    // After a removal the same row index is selected again, which is the name that moved into its
    // place, or the new last row.
    if (m_pool.Remove(row))
        ShowNames(row);
}

// A failed save shows the error and keeps the dialog open with the edited pool intact, so the user
// can try again or cancel.
void PicturePoolDialog::accept()
{
    try {
        m_pool.Save(m_session.database());
    } catch (const VelmoraError& error) {
        ShowError(error);
        return;
    }
    QDialog::accept();
}

} // namespace velmora
