#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velmora {

// The rules around the picture dialog of the editors; the dialog itself belongs to the windows. The
// resolution of stored picture names lives in a higher layer, so callers hand those functions in.

/// What the picture dialog opens with.
struct PictureDialogSetup
{
    QString title;
    /// Qt name filters separated by ";;".
    QString filter;
    /// Folder to start in; empty for the current folder.
    QString folder;
    /// File name to preselect.
    QString fileName;
};

/// `resolvedPath` is the stored value resolved to a full path (empty when no file was found).
PictureDialogSetup ChoosePictureSetup(const QString& value, const QString& resolvedPath, bool iconMode);

/// Checks the file the user chose. In icon mode a picture larger than 18 by 18 pixels is refused with
/// "Abbildung darf max. 18x18 groß sein." and the dialog should open again (nullopt). Otherwise the short
/// stored form of the file is returned.
std::optional<QString> AcceptChosenPicture(const QString& chosenFile, bool iconMode,
                                           const std::function<QString(const QString&)>& makeRelative);

/// With Ctrl held, copies the picture (resolved to its full path) into `folder` (created when missing),
/// overwriting, unless it already is that file, and returns the stored form of the copy. Without Ctrl, or
/// when the picture cannot be found, the value comes back unchanged.
QString TakePictureIntoFolder(const QString& value, const QString& folder, bool ctrlHeld,
                              const std::function<QString(const QString&)>& resolve,
                              const std::function<QString(const QString&)>& makeRelative);

} // namespace velmora
