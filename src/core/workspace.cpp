/*
 * Sets up the process's workspace folder and derives every data path from it. OpenWorkspace must
 * run first: it stores the absolute folder in g_programFolder, which Below and all the folder
 * getters read. It then seeds missing files from the resources folder once, creates the fixed
 * subfolders and makes the workspace the current directory. ResourcesFolder and
 * DefaultWorkspaceFolder each take the first usable source from an environment variable, an
 * installed location and build-time values.
 */
#include "core/workspace.h"

#include "core/error.h"
#include "core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <vector>

namespace velmora {

namespace {

// Stays empty until OpenWorkspace has created the folder; every getter below builds on it.
QString g_programFolder;

QString Below(const QString& relative)
{
    return g_programFolder + QLatin1Char('/') + relative;
}

// Copies the seed into the workspace, leaving every existing file alone, so that a workspace that lost a
// design or template gets it back without touching what the user changed.
void SeedMissing(const QString& from, const QString& to)
{
    ForceFolders(to);
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Dot-files and dot-folders of the seed are skipped even though Hidden lists them, so they
        // never reach the workspace.
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            SeedMissing(entry.filePath(), target);
        } else if (!QFileInfo::exists(target)) {
            if (!QFile::copy(entry.filePath(), target))
                throw VelmoraError(QStringLiteral("Datei %1 kann nicht angelegt werden!").arg(target));
            // QFile::copy keeps the source's permissions; adding owner write lets the user edit a
            // file that came from a read-only installed seed.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
}

} // namespace

QString ResourcesFolder()
{
    // The environment variable wins, then an installed data folder that holds a "workspace" seed,
    // then the source tree path fixed at build time.
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    // applicationDirPath needs an application object; without one the installed location is not
    // tried.
    if (QCoreApplication::instance()) {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/../" VELMORA_INSTALL_DATADIR "/velmora"));
        if (QFileInfo::exists(installed + QStringLiteral("/workspace")))
            return installed;
    }
    return QStringLiteral(VELMORA_SOURCE_RESOURCES);
}

QString ProgramVersion()
{
    return QStringLiteral(VELMORA_VERSION);
}

QString ShortVersionText()
{
    // section(0, 1) keeps the first two dot-separated parts: "2.11.0" gives "2.11", returned as
    // "V2.11".
    return QLatin1Char('V') + ProgramVersion().section(QLatin1Char('.'), 0, 1);
}

QString DefaultWorkspaceFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_WORKSPACE");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    // An unset or empty XDG_DATA_HOME falls back to ~/.local/share, as the XDG base directory rule
    // prescribes.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/velmora"));
}

void OpenWorkspace(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QDir().mkpath(absolute))
        throw VelmoraError(QStringLiteral("Arbeitsverzeichnis %1 kann nicht angelegt werden!").arg(absolute));
    // Set before the seeding step because the ForceFolders calls below resolve their paths through
    // Below.
    g_programFolder = absolute;
    const QString seed = ResourcesFolder() + QStringLiteral("/workspace");
    // A missing seed throws on every start, even in a workspace seeded earlier, because this check
    // comes before the mark is looked at.
    if (!QFileInfo(seed).isDir())
        throw VelmoraError(QStringLiteral("Programmdaten nicht gefunden: %1").arg(seed));
    // Without write access nothing is seeded or created, but the folder still becomes the current
    // directory.
    if (WriteAccessTest(absolute)) {
        // Seed only once: a design or list the user deleted later must stay deleted. The mark is written
        // last, so an interrupted first start seeds again (missing files only).
        const QString seededMark = absolute + QStringLiteral("/.seeded");
        if (!QFileInfo::exists(seededMark)) {
            SeedMissing(seed, absolute);
            WriteTextFile(seededMark, QStringLiteral(VELMORA_VERSION "\n"));
        }
        // These run on every writable start, so fixed subfolders the user removed come back even
        // after seeding is marked done.
        ForceFolders(ShopsFolder());
        ForceFolders(DllFolder());
        ForceFolders(ImageImportFolder());
        ForceFolders(DemoShopTemplateFolder() + QStringLiteral("/db"));
        ForceFolders(EmptyShopTemplateFolder() + QStringLiteral("/db"));
    }
    QDir::setCurrent(absolute);
}

QString ProgramFolder()
{
    return g_programFolder;
}
QString ShopsFolder()
{
    return Below(QStringLiteral("shops"));
}
QString DemoShopTemplateFolder()
{
    return Below(QStringLiteral("global/db/demoshop"));
}
QString EmptyShopTemplateFolder()
{
    return Below(QStringLiteral("global/db/empty"));
}
QString MiniPicturesFolder()
{
    return Below(QStringLiteral("global/minibilder"));
}
QString ListsFolder()
{
    return Below(QStringLiteral("global/listen"));
}
QString PoolFolder()
{
    return Below(QStringLiteral("global/pool"));
}
QString DllFolder()
{
    return Below(QStringLiteral("dll"));
}
QString ShopRegistryFile()
{
    return DllFolder() + QStringLiteral("/metafilter.dll");
}
QString DesignsFolder()
{
    return Below(QStringLiteral("shopvorlagen"));
}
QString GlobalTemplatesFolder()
{
    return Below(QStringLiteral("global/vorlagen"));
}
QString GlobalImagesFolder()
{
    return Below(QStringLiteral("global/images"));
}
QString ImageImportFolder()
{
    return Below(QStringLiteral("image-import"));
}
QString SettingsFileName()
{
    return Below(QStringLiteral("velmora.ini"));
}
QString FavouritesFile()
{
    return Below(QStringLiteral("favoriten.ini"));
}

bool WriteAccessTest(const QString& folder)
{
    // Creates TEMP.TMP, writes 128 zero bytes and deletes it; a failed open or a short write both
    // give false.
    QFile probe(QDir(folder).filePath(QStringLiteral("TEMP.TMP")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = probe.write(QByteArray(128, '\0')) == 128;
    probe.close();
    probe.remove();
    return written;
}

const QStringList& PageBaseNames()
{
    // Built once on the first call; the returned reference stays valid for the whole process.
    static const QStringList names = {QStringLiteral("index_home"),      QStringLiteral("index_left"),
                                      QStringLiteral("index_header"),    QStringLiteral("index_footer"),
                                      QStringLiteral("index_frameleft"), QStringLiteral("index_frameright"),
                                      QStringLiteral("index_frametop"),  QStringLiteral("index_framebottom")};
    return names;
}

} // namespace velmora
