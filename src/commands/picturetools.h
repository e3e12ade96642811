#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlDatabase;

namespace velmora {

class Progress;
class ShopSession;

/// Size and caption of the picture preview window for a picture of `picture` pixels: large pictures are
/// shrunk in steps of 1.1 to fit 600 by 400, small ones shown at their own size in a window at least
/// about 170 pixels wide.
struct PreviewLayout
{
    QSize window;
    QString caption;
    /// The picture is stretched to the window (otherwise shown at its own size, centred).
    bool stretch = false;
};
PreviewLayout PicturePreviewLayout(QSize picture);

/// What the preview window does when asked to show `path` (a stored name already resolved; empty when no
/// file was found) while it shows `shownPath`.
enum class PreviewStep
{
    Close, ///< no such file, or a PDF: the window goes
    Keep,  ///< it already shows this file
    Load   ///< load the file and size the window for it
};
PreviewStep PicturePreviewStep(const QString& path, const QString& shownPath);

/// The pictures of the shared pool that the shop uses, edited in memory and stored on "&Nehmen".
class PicturePool
{
public:
    /// Reads the pool rows of the shop; throws VelmoraError on a database error.
    explicit PicturePool(const QSqlDatabase& db);

    const QStringList& names() const { return m_names; }
    /// Copies the picture into the pool folder (asking before it overwrites another file of that name)
    /// and adds its name unless the list holds it in any case. False when the user kept the other file.
    /// Throws VelmoraError when the file is gone, is no picture or cannot be copied.
    bool Insert(const QString& picturePath);
    /// Asks, then removes the name from the list; the file stays in the pool folder.
    bool Remove(int index);
    /// Replaces the shop's pool rows by the names whose file exists in the pool folder, in one transaction.
    void Save(const QSqlDatabase& db) const;

private:
    QStringList m_names;
};

/// Settings of the picture conversion, kept in the settings file.
struct ConvertSettings
{
    enum Type
    {
        SourceType,
        Jpg,
        Png
    };
    int shortWidth = 200;
    int detailWidth = 350;
    int type = SourceType;
    int jpegQuality = 75;
    bool includeGif = false;
};

/// One picture file of a product in the conversion list.
struct ConvertEntry
{
    int productId = 0;
    bool detail = false;
    /// The picture as found; after a test run the converted test file when one was written.
    QString file;
    QString source;
    QString target;
    qint64 size = 0;
};

/// The product pictures that exist on disk, of one category or (empty id) of all products; per product
/// first the detail picture, then the short one.
QList<ConvertEntry> ListProductPictures(const ShopSession& session, const QString& categoryId = QString());

struct ConvertReport
{
    int total = 0;
    int converted = 0;
    int widthInOrder = 0;
    int ignoredGif = 0;
    int duplicates = 0;
    bool cancelled = false;

    /// The closing message of a run; a test run's starts with "T E S T D U R C H L A U F", a cancelled
    /// one says so before its figures.
    QString message(bool test) const;
};

/// Where converted files go: the shop's images folder, each source's own folder, or a test folder
/// (nothing of a product changes then).
struct ConvertTarget
{
    enum Kind
    {
        ImagesFolder,
        SourceFolder,
        TestFolder
    };
    Kind kind = ImagesFolder;
    QString testFolder;
};

/// Shrinks and converts the listed pictures and points each product at its new file right after that
/// file was written. Sources are never deleted. Cancelling stops between pictures; what was done stays.
/// Throws VelmoraError when a picture cannot be written or a product not updated.
ConvertReport ConvertProductPictures(const ShopSession& session, QList<ConvertEntry>& entries,
                                     const ConvertSettings& settings, const ConvertTarget& target,
                                     Progress& progress);

} // namespace velmora
