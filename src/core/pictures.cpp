/*
 * Reads picture files, shrinks them to size limits and writes them out in another format.
 * ConvertPicture drives the path: it classifies the source by extension with PictureTypeOf, loads
 * it with Qt and shrinks it with ScalePicture. It then hands the image either to WriteGif, which
 * encodes through giflib into an in-memory byte array, or to a Qt image writer for the other
 * formats; both paths end in WriteBinaryFile. WriteGif reports failure by throwing VelmoraError,
 * which ConvertPicture turns into false.
 */
#include "core/pictures.h"

#include "core/error.h"
#include "core/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <gif_lib.h>

#include <cmath>
#include <memory>
#include <vector>

namespace velmora {

namespace {

// giflib output callback: EGifOpen stores the QByteArray pointer as UserData, and each chunk of
// encoded bytes is appended to it; returning the full length reports the write as complete.
int WriteToByteArray(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Deleter for the encoder handle, so a throw anywhere in WriteGif still closes it; the close error
// is deliberately ignored there.
struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// Qt's format name for a target type; nullptr for None and Metafile, which ConvertPicture answers
// with false.
const char* FormatOf(PictureType type)
{
    switch (type) {
    case PictureType::Jpeg:
        return "JPEG";
    case PictureType::Png:
        return "PNG";
    case PictureType::Bitmap:
        return "BMP";
    case PictureType::Gif:
        return "GIF";
    case PictureType::Icon:
        return "ICO";
    default:
        return nullptr;
    }
}

} // namespace

// Only the last suffix counts, compared lower-case: "Photo.JPG" is Jpeg, "pic.jpg.bak" is None.
PictureType PictureTypeOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg"))
        return PictureType::Jpeg;
    if (suffix == QLatin1String("png"))
        return PictureType::Png;
    if (suffix == QLatin1String("bmp"))
        return PictureType::Bitmap;
    if (suffix == QLatin1String("gif"))
        return PictureType::Gif;
    if (suffix == QLatin1String("ico"))
        return PictureType::Icon;
    if (suffix == QLatin1String("wmf"))
        return PictureType::Metafile;
    return PictureType::None;
}

// Only the four types probed here pass; the reader reads the header for the size, and `size` is
// left untouched whenever the result is false.
bool PictureSize(const QString& fileName, QSize& size)
{
    switch (PictureTypeOf(fileName)) {
    case PictureType::Jpeg:
    case PictureType::Png:
    case PictureType::Bitmap:
    case PictureType::Gif:
        break;
    default:
        return false;
    }
    QImageReader reader(fileName);
    const QSize found = reader.size();
    if (!found.isValid())
        return false;
    size = found;
    return true;
}

// Width is fitted first, then height on the already narrowed picture, so both limits hold.
// Example: 1000×500 with maxWidth 400 and maxHeight 100 becomes 400×200 (500 / 2.5), then 200×100
// (400 / 2). std::max keeps a very flat picture at least one pixel tall or wide.
bool ScalePicture(QImage& picture, int maxWidth, int maxHeight)
{
    bool scaled = false;
    if (maxWidth > 0 && maxWidth < picture.width()) {
        const int height = int(std::lround(picture.height() / (double(picture.width()) / maxWidth)));
        picture =
            picture.scaled(maxWidth, std::max(1, height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled = true;
    }
    if (maxHeight > 0 && maxHeight < picture.height()) {
        const int width = int(std::lround(picture.width() / (double(picture.height()) / maxHeight)));
        picture =
            picture.scaled(std::max(1, width), maxHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled = true;
    }
    return scaled;
}

void WriteGif(const QImage& picture, const QString& fileName)
{
    // Dithering reduces the colours to one palette, and alpha is thresholded, so each palette
    // entry is either opaque or see-through.
    QImage indexed =
        picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::ThresholdAlphaDither);
    QList<QRgb> table = indexed.colorTable();
    // The first palette entry with alpha below 128 becomes the GIF's transparent index; -1 when
    // there is none.
    int transparent = -1;
    for (int i = 0; i < table.size(); ++i) {
        if (qAlpha(table[i]) < 128) {
            transparent = i;
            break;
        }
    }
    if (transparent >= 0) {
        // Fold every see-through entry into one, the only transparent index a GIF has.
        for (int y = 0; y < indexed.height(); ++y) {
            uchar* line = indexed.scanLine(y);
            for (int x = 0; x < indexed.width(); ++x) {
                if (qAlpha(table[line[x]]) < 128)
                    line[x] = uchar(transparent);
            }
        }
    }
    // GIF colour maps need a power-of-two size: the smallest from 2 up that holds the table, so
    // 200 colours give 256 and 3 give 4; the extra entries stay black.
    int mapSize = 2;
    while (mapSize < table.size())
        mapSize *= 2;
    std::vector<GifColorType> colors(size_t(mapSize), GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colors[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                         GifByteType(qBlue(table[i]))};

    QByteArray bytes;
    int error = 0;
    // Encoding goes to memory, so the target file is written only after the whole GIF closed
    // without error.
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, WriteToByteArray, &error));
    const auto fail = [&fileName]() {
        return VelmoraError(QStringLiteral("GIF-Datei %1 kann nicht geschrieben werden!").arg(fileName));
    };
    if (!gif)
        throw fail();
    // The map is freed before the result is checked, so it is released on the failing path too.
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    // GIF89 only when transparency is needed, as the graphics control extension written below
    // requires it.
    EGifSetGifVersion(gif.get(), transparent >= 0);
    const bool screen = EGifPutScreenDesc(gif.get(), indexed.width(), indexed.height(), 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!screen)
        throw fail();
    if (transparent >= 0) {
        // The control block carries just the transparent index: no delay, unspecified disposal.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparent};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            throw fail();
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, indexed.width(), indexed.height(), false, nullptr) != GIF_OK)
        throw fail();
    for (int y = 0; y < indexed.height(); ++y) {
        if (EGifPutLine(gif.get(), indexed.scanLine(y), indexed.width()) != GIF_OK)
            throw fail();
    }
    // Released from the unique_ptr first so the deleter does not close the handle a second time.
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK)
        throw fail();
    WriteBinaryFile(fileName, bytes);
}

bool ConvertPicture(const QString& source, const QString& target, PictureType targetType, int maxWidth,
                    int maxHeight, int jpegQuality, bool skipUnchanged)
{
    const PictureType sourceType = PictureTypeOf(source);
    if (sourceType == PictureType::None || sourceType == PictureType::Metafile)
        return false;
    QImage picture;
    if (!picture.load(source))
        return false;
    const bool scaled = (maxWidth > 0 || maxHeight > 0) ? ScalePicture(picture, maxWidth, maxHeight) : false;
    // skipUnchanged takes effect only when a limit was given; without limits the picture is always
    // rewritten, even to its own type.
    if (skipUnchanged && (maxWidth > 0 || maxHeight > 0) && !scaled && targetType == sourceType)
        return false;
    if (jpegQuality < 1 || jpegQuality > 100)
        jpegQuality = 80;
    // A VelmoraError from writing the GIF or the file becomes false instead of leaving this
    // function.
    try {
        if (targetType == PictureType::Gif) {
            WriteGif(picture, target);
        } else {
            const char* format = FormatOf(targetType);
            if (!format)
                return false;
            if ((targetType == PictureType::Jpeg || targetType == PictureType::Bitmap) &&
                picture.hasAlphaChannel()) {
                // Formats without transparency get a white ground, not the black that dropping alpha leaves.
                QImage opaque(picture.size(), QImage::Format_RGB32);
                opaque.fill(Qt::white);
                QPainter painter(&opaque);
                painter.drawImage(0, 0, picture);
                painter.end();
                picture = opaque;
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            if (targetType == PictureType::Jpeg)
                writer.setQuality(jpegQuality);
            if (!writer.write(picture))
                return false;
            WriteBinaryFile(target, bytes);
        }
    } catch (const VelmoraError&) {
        return false;
    }
    // Success is judged by the target's existence, not by the write calls alone.
    return QFileInfo::exists(target);
}

} // namespace velmora
