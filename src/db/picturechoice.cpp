/*
 * Prepares the editors' picture dialog and handles its result, while the dialog itself and the
 * mapping between stored picture names and full paths stay with the callers, who pass in resolve
 * and makeRelative. ChoosePictureSetup fills the title, filter, start folder and preselected file
 * before the dialog opens. AcceptChosenPicture checks the chosen file afterwards.
 * TakePictureIntoFolder copies a stored picture into a folder when Ctrl is held.
 */
#include "db/picturechoice.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>

namespace velmora {

PictureDialogSetup ChoosePictureSetup(const QString& value, const QString& resolvedPath, bool iconMode)
{
    PictureDialogSetup setup;
    setup.title = QStringLiteral("Bild wählen");
    setup.filter = iconMode ? QStringLiteral("CompuServe GIF Bild (*.gif)")
                            : QStringLiteral("Alle (*.png *.gif *.jpg);;Portable Netzwerk Grafik (*.png);;"
                                             "CompuServe GIF Bild (*.gif);;JPEG-Grafikdatei (*.jpg)");
    // A resolved path gives both the start folder and the file name. An unresolved value without
    // ':' is preselected as a bare name. A value containing ':' preselects nothing.
    if (!resolvedPath.isEmpty()) {
        const QFileInfo info(resolvedPath);
        setup.folder = info.absolutePath();
        setup.fileName = info.fileName();
    } else if (!value.contains(QLatin1Char(':'))) {
        setup.fileName = value;
    }
    return setup;
}

std::optional<QString> AcceptChosenPicture(const QString& chosenFile, bool iconMode,
                                           const std::function<QString(const QString&)>& makeRelative)
{
    if (iconMode) {
        QSize size;
        // A picture is refused only when PictureSize can read its size. A 20x16 picture fails
        // because its width exceeds 18, while 18x18 passes.
        if (PictureSize(chosenFile, size) && (size.width() > 18 || size.height() > 18)) {
            ShowMessageOk(QStringLiteral("Abbildung darf max. 18x18 groß sein."), MessageKind::Information);
            return std::nullopt;
        }
    }
    return makeRelative(chosenFile);
}

QString TakePictureIntoFolder(const QString& value, const QString& folder, bool ctrlHeld,
                              const std::function<QString(const QString&)>& resolve,
                              const std::function<QString(const QString&)>& makeRelative)
{
    if (!ctrlHeld)
        return value;
    const QString source = resolve(value);
    // A value that cannot be resolved to an existing file comes back unchanged, and no folder is
    // created.
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return value;
    ForceFolders(folder);
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    // Comparing canonical paths keeps a picture that already lies in the folder from being copied
    // onto itself. For a target that does not exist yet, the canonical path is empty, so the copy
    // runs. A failed copy returns the original value.
    if (QFileInfo(source).canonicalFilePath() != QFileInfo(target).canonicalFilePath() &&
        !CopyOneFile(source, target, true))
        return value;
    return makeRelative(target);
}

} // namespace velmora
