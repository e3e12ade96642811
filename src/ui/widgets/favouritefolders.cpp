/*
 * Keeps the favourite folders and the remembered picture folder in memory and moves them to and
 * from an INI file through QSettings. Every path passes through Clean, so stored, added, looked-up
 * and removed folders compare in the same normalised form. After load and after add, the list has
 * no duplicates and is sorted ignoring case. Changes live only in memory until save rewrites the
 * whole section.
 */
#include "ui/widgets/favouritefolders.h"

#include "core/workspace.h"
#include "ui/settingskeys.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace velmora {

namespace {

QString Clean(const QString& folder)
{
    // An empty path stays empty, which callers treat as no folder.
    return folder.isEmpty() ? folder : QDir::cleanPath(folder);
}

} // namespace

FavouriteFolders::FavouriteFolders(QString file) : m_file(std::move(file)), m_picturePath(ProgramFolder()) {}

void FavouriteFolders::load()
{
    m_folders.clear();
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup(settingskeys::FavouritesGroup);
    const int count = settings.value(settingskeys::FavouritesCount, 0).toInt();
    for (int i = 0; i < count; ++i) {
        const QString folder = Clean(settings.value(QString::number(i)).toString());
        // Entries that are empty, are no longer a folder, or repeat an earlier entry after
        // cleaning are dropped.
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !m_folders.contains(folder))
            m_folders << folder;
    }
    m_folders.sort(Qt::CaseInsensitive);
    const QString picture = Clean(settings.value(settingskeys::FavouritesPicturePath).toString());
    m_picturePath = picture.isEmpty() ? ProgramFolder() : picture;
}

bool FavouriteFolders::save() const
{
    QSettings settings(m_file, QSettings::IniFormat);
    // The section is removed first so that indices past the new count vanish: shrinking from 5 to
    // 3 entries would otherwise leave keys 3 and 4 behind.
    settings.remove(settingskeys::FavouritesGroup);
    settings.beginGroup(settingskeys::FavouritesGroup);
    settings.setValue(settingskeys::FavouritesCount, m_folders.size());
    for (int i = 0; i < m_folders.size(); ++i)
        settings.setValue(QString::number(i), m_folders.at(i));
    settings.setValue(settingskeys::FavouritesPicturePath, m_picturePath);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool FavouriteFolders::contains(const QString& folder) const
{
    return m_folders.contains(Clean(folder));
}

bool FavouriteFolders::add(const QString& folder)
{
    const QString clean = Clean(folder);
    if (clean.isEmpty() || m_folders.contains(clean))
        return false;
    m_folders << clean;
    m_folders.sort(Qt::CaseInsensitive);
    return true;
}

bool FavouriteFolders::remove(const QString& folder)
{
    return m_folders.removeAll(Clean(folder)) > 0;
}

void FavouriteFolders::setPicturePath(const QString& folder)
{
    m_picturePath = Clean(folder);
}

QString FavouriteFolders::pictureStartFolder()
{
    // Clearing a vanished folder here means the next save stores the program folder instead.
    if (m_picturePath.isEmpty() || !QFileInfo(m_picturePath).isDir())
        m_picturePath = ProgramFolder();
    return m_picturePath;
}

} // namespace velmora
