/*
 * Builds the program's file dialogs on Qt's non-native QFileDialog, adding a favourites row and,
 * for picture dialogs, a preview column. The constructor loads the favourites, places the widgets
 * in the dialog's grid, fills the drop-down and side bar, and tracks each shown folder so the
 * button switches between adding and removing it. done saves the favourites on every close. The
 * free functions set up one dialog per call and return its first selected file, and
 * ChooseShopPicture chains the picture dialog with the shop's checks and the optional copy.
 */
#include "ui/widgets/filedialogs.h"

#include "core/messages.h"
#include "core/prompter.h"
#include "core/workspace.h"
#include "db/picturechoice.h"
#include "design/templatelookup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {

namespace {

const QString AddCaption = QStringLiteral("<- Hinzu  ");
const QString RemoveCaption = QStringLiteral("&Entfernen");
constexpr int VisibleLines = 15;
/// Width and height of the picture preview, which with its margins takes the 185 pixels beside the list.
constexpr int PreviewSize = 176;

} // namespace

FavouritesFileDialog::FavouritesFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                           const QString& filter, bool pictureDialog)
    : QFileDialog(parent, caption), m_favourites(FavouritesFile()), m_pictureDialog(pictureDialog),
      m_box(new QComboBox(this)), m_button(new QPushButton(this))
{
    setObjectName(QStringLiteral("FavouritesFileDialog"));
    // The favourites row and the preview are added to the dialog's own layout, which exists only
    // with the non-native dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    setNameFilter(filter);
    m_favourites.load();
    QString start = folder;
    // An explicit folder wins; only a picture dialog given no folder falls back to the remembered
    // one.
    if (start.isEmpty() && m_pictureDialog)
        start = m_favourites.pictureStartFolder();
    if (!start.isEmpty())
        setDirectory(start);

    auto* label = new QLabel(QStringLiteral("Favoriten:"), this);
    label->setBuddy(m_box);
    m_box->setObjectName(QStringLiteral("FavouritesBox"));
    m_box->setMaxVisibleItems(VisibleLines);
    m_button->setObjectName(QStringLiteral("FavouritesButton"));
    // below the dialog's own rows: the label under the field labels, the list under the name field and the
    // button under the dialog's buttons
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_box, row, 1);
        grid->addWidget(m_button, row, 2);
        // a picture dialog shows the current picture at the right of the dialog's own rows
        if (m_pictureDialog) {
            // The preview spans rows 0 to row-1 in a new column: with four rows, row is 4 and the
            // preview covers rows 0 to 3.
            grid->addWidget(CreatePreview(), 0, grid->columnCount(), row, 1);
            connect(this, &QFileDialog::currentChanged, this, &FavouritesFileDialog::ShowPreview);
        }
    }
    FillList();
    // directoryEntered misses the back and forward buttons and a folder typed into the name field; the
    // dialog's model reports every folder shown
    if (auto* model = findChild<QFileSystemModel*>())
        connect(model, &QFileSystemModel::rootPathChanged, this, &FavouritesFileDialog::FolderShown);
    else
        connect(this, &QFileDialog::directoryEntered, this, &FavouritesFileDialog::FolderShown);
    connect(m_button, &QPushButton::clicked, this, &FavouritesFileDialog::ButtonClick);
    connect(m_box, &QComboBox::activated, this, &FavouritesFileDialog::FavouriteChosen);
    // Called once so that the button caption and the selection match the start folder before any
    // signal fires.
    FolderShown();
}

QWidget* FavouritesFileDialog::CreatePreview()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PicturePreview"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_preview = new QLabel(panel);
    m_preview->setObjectName(QStringLiteral("PreviewPicture"));
    // Two extra pixels leave room for the frame around a 176-pixel picture.
    m_preview->setFixedSize(PreviewSize + 2, PreviewSize + 2);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setAlignment(Qt::AlignCenter);
    m_previewInfo = new QLabel(panel);
    m_previewInfo->setObjectName(QStringLiteral("PreviewInfo"));
    m_previewInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(m_preview);
    column->addWidget(m_previewInfo, 1);
    ShowPreview(QString());
    return panel;
}

void FavouritesFileDialog::ShowPreview(const QString& file)
{
    // Only a picture dialog has a preview; in any other dialog the call does nothing.
    if (!m_preview)
        return;
    QImage picture;
    QSize size;
    if (QFileInfo(file).isFile()) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        // size keeps the file's own dimensions for the info line while the picture itself may be
        // decoded smaller.
        size = reader.size();
        // large pictures are decoded at the preview's size
        if (size.isValid() && (size.width() > PreviewSize || size.height() > PreviewSize))
            reader.setScaledSize(size.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio));
        picture = reader.read();
        if (!size.isValid())
            size = picture.size();
        // A picture still larger than the preview, such as one whose size could not be read
        // beforehand, is scaled down here.
        if (picture.width() > PreviewSize || picture.height() > PreviewSize)
            picture = picture.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // A missing, unreadable or non-picture file ends here, as does the empty name passed at
    // creation.
    if (picture.isNull()) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(QStringLiteral("Keine Vorschau"));
        m_previewInfo->clear();
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(picture));
    m_previewInfo->setText(QStringLiteral("%1 × %2 Pixel").arg(size.width()).arg(size.height()));
}

void FavouritesFileDialog::FillList()
{
    const QSignalBlocker blocker(m_box);
    m_box->clear();
    m_box->addItems(m_favourites.folders());
    // the drop-down shows whole paths, with room for the scroll bar when it needs one
    const QString extra =
        m_favourites.folders().size() > VisibleLines ? QStringLiteral("www") : QStringLiteral("w");
    int widest = 0;
    for (const QString& folder : m_favourites.folders())
        widest = std::max(widest, m_box->fontMetrics().horizontalAdvance(folder + extra));
    m_box->view()->setMinimumWidth(widest);

    // The side bar always starts with the home folder and the program folder, followed by each
    // favourite.
    QList<QUrl> side = {QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(ProgramFolder())};
    for (const QString& folder : m_favourites.folders())
        side << QUrl::fromLocalFile(folder);
    setSidebarUrls(side);
}

void FavouritesFileDialog::FolderShown()
{
    const QString folder = directory().absolutePath();
    m_isFavourite = m_favourites.contains(folder);
    const QSignalBlocker blocker(m_box);
    // contains cleans the path itself; findText needs the same cleaned form to find the item the
    // list shows, and index -1 leaves the box blank for a non-favourite folder.
    m_box->setCurrentIndex(m_isFavourite ? m_box->findText(QDir::cleanPath(folder)) : -1);
    m_button->setText(m_isFavourite ? RemoveCaption : AddCaption);
}

void FavouritesFileDialog::ButtonClick()
{
    if (!m_isFavourite) {
        // The folder shown is added; removal instead takes the entry selected in the box, which
        // FolderShown set to the current folder.
        m_favourites.add(directory().absolutePath());
    } else {
        const QString entry = m_box->currentText();
        const QString text =
            QStringLiteral("Favoriteneintrag aus dem Listing entfernen\n\nFavoriteneintrag \"%1\"\nsoll "
                           "aus dem Listing entfernt werden!\n\nSind Sie sicher?")
                .arg(entry);
        if (!CurrentPrompter().askYesNo(QStringLiteral("Bestätigung"), text, false))
            return;
        m_favourites.remove(entry);
    }
    // The box and side bar are rebuilt first, then the button and selection follow the new list.
    FillList();
    FolderShown();
}

void FavouritesFileDialog::FavouriteChosen(int index)
{
    const QString folder = m_box->itemText(index);
    // A favourite whose folder has vanished since loading is ignored.
    if (!QFileInfo(folder).isDir())
        return;
    setDirectory(folder);
}

void FavouritesFileDialog::done(int result)
{
    // Only an accepted picture dialog remembers the folder of its first selected file.
    if (result == Accepted && m_pictureDialog && !selectedFiles().isEmpty())
        m_favourites.setPicturePath(QFileInfo(selectedFiles().constFirst()).absolutePath());
    // The favourites are written on every close, cancel included, so additions and removals made
    // in the dialog persist.
    m_favourites.save();
    QFileDialog::done(result);
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    FavouritesFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    FavouritesFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString GetOpenPictureFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter, const QString& fileName)
{
    FavouritesFileDialog dialog(parent, caption, folder, filter, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
        // A relative name is resolved against the dialog's start folder so the preview finds the
        // file.
        dialog.ShowPreview(QFileInfo(fileName).isAbsolute() ? fileName
                                                            : dialog.directory().filePath(fileName));
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QString> ChooseShopPicture(QWidget* parent, const ShopSession& session, const QString& value,
                                         const QString& copyFolder)
{
    const PictureDialogSetup setup = ChoosePictureSetup(value, ResolveImagePath(session, value), false);
    const QString chosen =
        GetOpenPictureFileName(parent, setup.title, setup.folder, setup.filter, setup.fileName);
    // A cancelled dialog returns nothing and changes no field.
    if (chosen.isEmpty())
        return std::nullopt;
    const auto makeRelative = [&session](const QString& path) {
        return MakeRelativeImageName(session, path, false);
    };
    const std::optional<QString> stored = AcceptChosenPicture(chosen, false, makeRelative);
    if (!stored)
        return std::nullopt;
    // A picture from outside the picture folders would never reach a page: it is always copied in.
    const bool copy = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) ||
                      !IsInsidePictureFolders(session, chosen);
    try {
        // The name callback always returns the chosen file, whatever it is given.
        return TakePictureIntoFolder(
            *stored, copyFolder, copy, [&chosen](const QString&) { return chosen; }, makeRelative);
    } catch (const std::exception& error) {
        // A failure while taking the picture in is shown to the user, and returning nothing leaves
        // the field unchanged.
        ShowError(error);
        return std::nullopt;
    }
}

} // namespace velmora
