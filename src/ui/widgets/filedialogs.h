#pragma once

#include "ui/widgets/favouritefolders.h"

#include <QFileDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora {

class ShopSession;

/// The program's file dialog: Qt's own (not the platform's) dialog with a row of favourite folders below
/// its controls and the favourites in its side bar. A picture dialog opens in the remembered picture
/// folder, shows a preview of the current picture beside the file list and remembers the folder of the
/// picture accepted.
class FavouritesFileDialog final : public QFileDialog
{
    Q_OBJECT

public:
    FavouritesFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter, bool pictureDialog = false);

    void done(int result) override;

    QComboBox* favouritesBox() const { return m_box; }
    QPushButton* favouritesButton() const { return m_button; }
    /// Shows the picture in the preview of a picture dialog, or "Keine Vorschau" for anything else.
    void ShowPreview(const QString& file);

private:
    QWidget* CreatePreview();
    void FolderShown();
    void ButtonClick();
    void FavouriteChosen(int index);
    void FillList();

    FavouriteFolders m_favourites;
    bool m_pictureDialog;
    bool m_isFavourite = false;
    QComboBox* m_box;
    QPushButton* m_button;
    QLabel* m_preview = nullptr;
    QLabel* m_previewInfo = nullptr;
};

/// File to open; empty on cancel.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
/// File to save; empty on cancel.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
/// Picture to open; starts in `folder`, or in the remembered picture folder when `folder` is empty.
QString GetOpenPictureFileName(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter, const QString& fileName = {});

/// Lets the user replace the picture `value` of a shop text field: the picture dialog, the checks of the
/// chosen file, and with Ctrl held a copy into `copyFolder`. Returns what the field holds then; nothing
/// when the user cancelled or was told why the file is refused.
std::optional<QString> ChooseShopPicture(QWidget* parent, const ShopSession& session, const QString& value,
                                         const QString& copyFolder);

} // namespace velmora
