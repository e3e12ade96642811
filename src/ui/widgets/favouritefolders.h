#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

/// The favourite folders of the file dialogs and the remembered picture folder, kept in "favoriten.ini"
/// (section "Favorite-Folders": "Count", "0" ... n-1, "PicturePath"). Every dialog reads the list when it
/// opens and writes it back when it closes, so two dialogs in a row see the same list.
class FavouriteFolders
{
public:
    explicit FavouriteFolders(QString file);

    /// Reads the list, dropping folders that no longer exist, and the picture folder (default: the
    /// workspace). A missing file means no favourites.
    void load();
    /// Rewrites the section: the list in its order, then the picture folder.
    bool save() const;

    /// Sorted alphabetically, ignoring case.
    const QStringList& folders() const { return m_folders; }
    bool contains(const QString& folder) const;
    /// Adds the folder unless it is already a favourite; false when it was there.
    bool add(const QString& folder);
    bool remove(const QString& folder);

    QString picturePath() const { return m_picturePath; }
    void setPicturePath(const QString& folder);
    /// The folder a picture dialog opens in: the remembered one when it still exists; otherwise it is
    /// forgotten and the workspace is used.
    QString pictureStartFolder();

private:
    QString m_file;
    QStringList m_folders;
    QString m_picturePath;
};

} // namespace velmora
