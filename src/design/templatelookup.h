#pragma once

#include <QString>

#include <functional>

namespace velmora {

class ShopSession;

// Finding templates and pictures of a design on disk. Names are looked up without regard to case, one path
// part at a time; a backslash in a stored name counts as a folder separator.

/// The existing folder `subfolder` of the design, else of the global template folder; empty when neither.
QString FindDesignFolder(const QString& design, const QString& subfolder);
/// The existing template file in the design's `subfolder` (empty, "css" or "js"), else in the global template
/// folder; empty when neither has it.
QString FindTemplate(const QString& design, const QString& subfolder, const QString& fileName);

/// The picture file a stored picture name stands for, or empty. A graphics placeholder ("{G_ERROR}") stands
/// for the picture named by its design value; web addresses are never files. Only a file inside the picture
/// folders (`IsInsidePictureFolders`) is found.
QString ResolveImagePath(const ShopSession& session, const QString& value);

struct PictureLookup
{
    QString path;    ///< the picture inside the picture folders, or empty
    QString outside; ///< without a path: a file the name leads to outside of them, which is never used
};
/// ResolveImagePath, telling a name that leads out of the picture folders from one that names nothing.
PictureLookup LookUpPicture(const ShopSession& session, const QString& value);

/// True when the file, its symbolic links followed, lies inside a folder a shop's pictures come from: the
/// design, the global templates and pictures, the picture pool, the shop's pictures and the picture
/// import folder. Nothing else of the computer may reach an export.
bool IsInsidePictureFolders(const ShopSession& session, const QString& path);

struct ImageInfo
{
    QString path; ///< empty when the picture was not found or its size could not be read
    int width = 0;
    int height = 0;
};
ImageInfo ReadImageSize(const ShopSession& session, const QString& value);

/// The short form of a picture path that editors store and ResolveImagePath reads back. With `mapGraphics`,
/// a name that equals a graphics design value becomes its graphics placeholder.
QString MakeRelativeImageName(const ShopSession& session, const QString& fullPath, bool mapGraphics);

/// Puts the picture file `path` into the export of a run, under `fileName` unless another picture has that
/// name, and answers its reference there ("images/tee-2.jpg").
using PicturePlacer = std::function<QString(const QString& path, const QString& fileName)>;

/// The reference of a picture inside a generated page: "extern/..." for a picture of the design's extern
/// folder, else what `place` answers for the picture and its file name in lower case; without `place` (no
/// run), "images/<file name in lower case>". A value that names no picture is returned unchanged.
QString ImageUrl(const ShopSession& session, const QString& value, const PicturePlacer& place = {});

} // namespace velmora
