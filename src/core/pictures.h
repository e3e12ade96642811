#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace velmora {

enum class PictureType
{
    None,
    Jpeg,
    Png,
    Bitmap,
    Gif,
    Icon,
    Metafile
};

/// The type by the file's lower-case extension; ".jpeg" and anything unknown give None.
PictureType PictureTypeOf(const QString& fileName);
/// Width and height of a JPEG, PNG, BMP or GIF file; false for other files or unreadable ones.
bool PictureSize(const QString& fileName, QSize& size);
/// Shrinks the picture to fit the maxima (0 means no limit), keeping its proportions; never enlarges.
/// True when it was scaled.
bool ScalePicture(QImage& picture, int maxWidth, int maxHeight);
/// Loads `source`, shrinks it to the maxima and writes it as `targetType`. JPEG quality outside 1..100
/// means 80. With `skipUnchanged`, a picture that needed no scaling and keeps its type is not written and the
/// result is false. True when the target exists afterwards.
bool ConvertPicture(const QString& source, const QString& target, PictureType targetType, int maxWidth,
                    int maxHeight, int jpegQuality = 80, bool skipUnchanged = false);
/// Writes a picture as GIF (reduced to 256 colours; fully transparent pixels stay transparent).
/// Throws VelmoraError on failure.
void WriteGif(const QImage& picture, const QString& fileName);

} // namespace velmora
