/*
 * Locates design folders, template files and pictures on disk, matching each path part without
 * regard to case, and turns picture paths back into the relative names and web addresses stored in
 * designs. Templates are searched in the session's design folder, then the global templates, then
 * the installed set. Pictures are accepted only when their resolved path lies inside one of the
 * picture folders. The graphics table links placeholders and design keys both ways: LookUpPicture
 * reads the key's value, and MakeRelativeImageName maps a value back to its placeholder.
 */
#include "design/templatelookup.h"

#include "core/files.h"
#include "core/pictures.h"
#include "core/workspace.h"
#include "design/designfiles.h"
#include "design/designvaluestore.h"
#include "design/shopsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace velmora {

namespace {

/// The graphics placeholders and the design keys of the pictures they stand for.
struct GraphicsPlaceholder
{
    const char16_t* placeholder;
    const char16_t* key;
};
constexpr GraphicsPlaceholder Graphics[] = {
    {u"{G_ERROR}", u"gError"},
    {u"{G_WARNING}", u"gWarning"},
    {u"{G_INFO}", u"gInfo"},
    {u"{G_EMAIL}", u"gEmail"},
    {u"{G_EMAIL_BIG}", u"gEmailBig"},
    {u"{G_BACK}", u"gBack"},
    {u"{G_HOME}", u"gHome"},
    {u"{G_PAPERBASKET}", u"gPaperbasket"},
    {u"{G_LINK}", u"gLink"},
    {u"{G_NULL}", u"gNull"},
    {u"{G_PAGE}", u"gPage"},
    {u"{G_EXTERN}", u"gExtern"},
    {u"{G_BASKET}", u"gBasket"},
    {u"{G_TOWARENKORB}", u"gBasketTo"},
    {u"{G_SEARCH}", u"gSearch"},
    {u"{G_NEW}", u"gNew"},
    {u"{G_FOLDER}", u"gFolder"},
    {u"{G_FOLDEROPEN}", u"gFolderOpen"},
    {u"{G_MINUS}", u"gMinus"},
    {u"{G_MINUSBOTTOM}", u"gMinusBottom"},
    {u"{G_PLUS}", u"gPlus"},
    {u"{G_PLUSBOTTOM}", u"gPlusBottom"},
    {u"{G_LINE}", u"gLine"},
    {u"{G_JOIN}", u"gJoin"},
    {u"{G_JOINBOTTOM}", u"gJoinBottom"},
    {u"{G_C}", u"gC"},
    {u"{G_E}", u"gE"},
};

QStringList PathParts(const QString& relative)
{
    // Backslashes count as separators and empty parts are dropped, so "a//b\c" gives "a", "b" and
    // "c".
    QString path = relative;
    path.replace(u'\\', u'/');
    return path.split(u'/', Qt::SkipEmptyParts);
}

/// `relative` below `base`, each part matched without regard to case; empty when a part is missing.
QString FindBelow(const QString& base, const QString& relative)
{
    if (base.isEmpty())
        return {};
    // The exact spelling is the common case and costs one look at the disk.
    const QString exact = QDir::cleanPath(base + u'/' + PathParts(relative).join(u'/'));
    if (QFileInfo::exists(exact))
        return exact;
    QString path = base;
    for (const QString& part : PathParts(relative)) {
        if (part == u".")
            continue;
        // ".." steps to the parent path; any part that is not found ends the search with an empty
        // result.
        path = part == u".." ? QFileInfo(path).path() : FindFileNoCase(path, part);
        if (path.isEmpty())
            return {};
    }
    return QDir::cleanPath(path);
}

QString DesignFolderPath(const QString& design)
{
    // An empty result makes callers skip the design folder.
    return design.isEmpty() ? QString() : FindBelow(DesignsFolder(), design);
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

/// Web addresses and names with characters no file name holds are never pictures on disk.
bool UsableFileName(const QString& name)
{
    for (QChar c : name)
        if (c == u'"' || c == u'*' || c == u'<' || c == u'>' || c == u'?' || c == u'|')
            return false;
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 || !name.mid(colon + 1).startsWith(u'/');
}

/// The rest of `path` below `folder` (compared without regard to case), or a null text.
QString RestBelow(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // The trailing slash keeps folder "/a/img" from matching "/a/images/x.gif"; a path that is not
    // below gives a null text, which callers test with isNull.
    const QString prefix = QDir::cleanPath(folder) + u'/';
    if (path.startsWith(prefix, Qt::CaseInsensitive))
        return path.mid(prefix.size());
    return {};
}

QString InstalledTemplatesFolder()
{
    return ResourcesFolder() + QStringLiteral("/workspace/global/vorlagen");
}

} // namespace

QString FindDesignFolder(const QString& design, const QString& subfolder)
{
    // Only a folder counts; a file of that name is passed over.
    for (const QString& base : {DesignFolderPath(design), GlobalTemplatesFolder()}) {
        const QString found = FindBelow(base, subfolder);
        if (IsFolder(found))
            return found;
    }
    return {};
}

QString FindTemplate(const QString& design, const QString& subfolder, const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        return {};
    // A workspace is seeded once; the installed template set is the last place, so a workspace seeded by an
    // earlier version still finds the templates a newer version adds (the user's own copies come first).
    for (const QString& base :
         {DesignFolderPath(design), GlobalTemplatesFolder(), InstalledTemplatesFolder()}) {
        // An empty subfolder searches the base itself.
        const QString folder = subfolder.isEmpty() ? base : FindBelow(base, subfolder);
        const QString found = FindBelow(folder, fileName);
        if (IsFile(found))
            return found;
    }
    return {};
}

bool IsInsidePictureFolders(const ShopSession& session, const QString& path)
{
    // Links resolved on both sides: a link inside the pool that leads to /etc leads out.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    const QString folders[] = {
        DesignFolderPath(session.designName()), GlobalTemplatesFolder(), GlobalImagesFolder(), PoolFolder(),
        session.shop().imagesFolder(),          ImageImportFolder()};
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString root = QFileInfo(folder).canonicalFilePath();
        // Adding the slash keeps the root itself out, and so also a sibling such as "/pool2" when
        // the folder is "/pool".
        if (!root.isEmpty() && file.startsWith(root + u'/'))
            return true;
    }
    return false;
}

PictureLookup LookUpPicture(const ShopSession& session, const QString& value)
{
    PictureLookup lookup;
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return lookup;
    // A found file counts only inside the picture folders; one elsewhere is remembered, so that the caller
    // can say why the picture is missing.
    auto accepted = [&](const QString& path) {
        if (!IsFile(path))
            return false;
        if (IsInsidePictureFolders(session, path))
            return true;
        lookup.outside = path;
        return false;
    };
    auto existing = [&](const QString& name) {
        // Absolute names are matched from the file-system root and relative ones below the program
        // folder.
        const QString path = QDir::isAbsolutePath(name) ? FindBelow(QStringLiteral("/"), name)
                                                        : FindBelow(ProgramFolder(), name);
        return accepted(path) ? path : QString();
    };
    auto found = [&](const QString& path) {
        lookup.path = path;
        // A later hit clears any outside path noted on the way, so outside is reported only when
        // nothing was found.
        lookup.outside.clear();
        return lookup;
    };
    if (const QString direct = existing(trimmed); !direct.isEmpty())
        return found(direct);

    QString name = value;
    // This is a cheap test before comparing with every entry of the graphics table; the comparison
    // uses the untrimmed value.
    if (trimmed.contains(u'{') && trimmed.contains(u'}')) {
        for (const GraphicsPlaceholder& g : Graphics) {
            if (value == QStringView(g.placeholder)) {
                // The placeholder stands for the picture named by its design key; an empty key
                // value ends the lookup with nothing found.
                name = session.values().get(QString::fromUtf16(g.key)).trimmed();
                if (name.isEmpty())
                    return lookup;
                if (const QString direct = existing(name); !direct.isEmpty())
                    return found(direct);
                break;
            }
        }
    }
    if (!UsableFileName(name))
        return lookup;

    // The folders are searched in this order: the design's image folders, the design folder, the
    // pool, the shop's images and the global images. The first accepted file wins.
    const QString design = DesignFolderPath(session.designName());
    const QString candidates[] = {
        design.isEmpty() ? QString() : FindBelow(design, QStringLiteral("images")),
        design.isEmpty() ? QString() : FindBelow(design, QStringLiteral("images.design")),
        design,
        PoolFolder(),
        session.shop().imagesFolder(),
        GlobalImagesFolder(),
    };
    for (const QString& folder : candidates) {
        const QString path = FindBelow(folder, name);
        if (accepted(path))
            return found(path);
    }
    // The import folder is searched by the bare file name only, so "sub\pic.gif" looks for
    // "pic.gif".
    const QString imported =
        FindBelow(ImageImportFolder(), QFileInfo(QString(name).replace(u'\\', u'/')).fileName());
    return accepted(imported) ? found(imported) : lookup;
}

QString ResolveImagePath(const ShopSession& session, const QString& value)
{
    return LookUpPicture(session, value).path;
}

ImageInfo ReadImageSize(const ShopSession& session, const QString& value)
{
    ImageInfo info;
    const QString path = ResolveImagePath(session, value);
    QSize size;
    // Width and height keep their defaults when the picture is not found or its size cannot be
    // read.
    if (!path.isEmpty() && PictureSize(path, size)) {
        info.path = path;
        info.width = size.width();
        info.height = size.height();
    }
    return info;
}

QString MakeRelativeImageName(const ShopSession& session, const QString& fullPath, bool mapGraphics)
{
    QString result = fullPath.trimmed();
    if (result.isEmpty())
        return result;
    result.replace(u'\\', u'/');
    // Only an existing file is shortened; any other value keeps its text apart from the slashes.
    if (IsFile(result)) {
        const QString path = QDir::cleanPath(result);
        const QString design = DesignFolderPath(session.designName());
        const QString externFolder = FindDesignFolder(session.designName(), QStringLiteral("extern"));
        // The extern folder keeps its prefix, matching ImageUrl, which writes such pictures as
        // "extern/...".
        if (const QString rest = RestBelow(path, externFolder); !rest.isNull()) {
            result = QStringLiteral("extern/") + rest;
        } else {
            const QString folders[] = {
                design.isEmpty() ? QString() : FindBelow(design, QStringLiteral("images")),
                design.isEmpty() ? QString() : FindBelow(design, QStringLiteral("images.design")),
                PoolFolder(),
                session.shop().imagesFolder(),
                GlobalImagesFolder(),
                ImageImportFolder(),
                ProgramFolder(),
            };
            // The first folder holding the file wins, so the design's images come before the
            // program folder. Example: with shop images in "/s/img", "/s/img/a.gif" becomes
            // "a.gif".
            for (const QString& folder : folders) {
                if (const QString rest = RestBelow(path, folder); !rest.isNull()) {
                    result = rest;
                    break;
                }
            }
        }
    }
    if (mapGraphics && !result.isEmpty()) {
        for (const GraphicsPlaceholder& g : Graphics) {
            // Example: when gBack holds "back.gif", that name becomes "{G_BACK}".
            if (result == session.values().get(QString::fromUtf16(g.key))) {
                result = QString::fromUtf16(g.placeholder);
                break;
            }
        }
    }
    // A picture outside every known folder keeps its full path, which here begins with the root slash.
    const bool keptFullPath = QDir::isAbsolutePath(result) && IsFile(result);
    // A leading slash on a value that is not kept as a full file path is dropped, but a network
    // path starting with "//" keeps it.
    if (!keptFullPath && result.startsWith(u'/') && !result.startsWith(QStringLiteral("//")))
        result.remove(0, 1);
    return result;
}

QString ImageUrl(const ShopSession& session, const QString& value, const PicturePlacer& place)
{
    if (value.isEmpty())
        return {};
    // A value that names an accepted file directly is used as it is; anything else goes through
    // the full lookup.
    QString path = QDir::isAbsolutePath(value) ? FindBelow(QStringLiteral("/"), value)
                                               : FindBelow(ProgramFolder(), value);
    if (!IsFile(path) || !IsInsidePictureFolders(session, path))
        path = ResolveImagePath(session, value);
    // Unresolved values are returned unchanged, so web addresses pass through.
    if (!IsFile(path))
        return value;
    const QString externFolder = FindDesignFolder(session.designName(), QStringLiteral("extern"));
    if (const QString rest = RestBelow(path, externFolder); !rest.isNull())
        return QStringLiteral("extern/") + rest;
    // Only the written name is lower-cased; the export folder is what the web server sees.
    const QString fileName = QFileInfo(path).fileName().toLower();
    // The placer gets the full path and the lower-cased name; without a placer, "/x/Logo.GIF"
    // becomes "images/logo.gif".
    if (place)
        return place(path, fileName);
    return QStringLiteral("images/") + fileName;
}

} // namespace velmora
