#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

/// The product's web address; also the application title and the name of the single-instance channel.
inline constexpr const char* ProductSiteAddress = "www.velmora.de";
/// The release's version as the build sets it ("2.11.0"): shown by --version, the title and "Info...".
QString ProgramVersion();
/// The short form the window titles carry: "V2.11".
QString ShortVersionText();

/// The folder that holds the seed of a new workspace, the SQL texts and the design key table: from
/// $VELMORA_RESOURCES, else beside an installed program (../share/velmora), else the source tree.
QString ResourcesFolder();

/// Where the workspace lives when no --workspace was given: $VELMORA_WORKSPACE, else $XDG_DATA_HOME/velmora.
QString DefaultWorkspaceFolder();

/// Makes `folder` the workspace of this process: creates it, seeds it from the resources on first use and
/// makes it the current directory. Throws VelmoraError when the folder cannot be created or seeded.
void OpenWorkspace(const QString& folder);

QString ProgramFolder();
QString ShopsFolder();
QString DemoShopTemplateFolder();
QString EmptyShopTemplateFolder();
QString MiniPicturesFolder();
QString ListsFolder();
QString PoolFolder();
QString DllFolder();
QString ShopRegistryFile();
QString DesignsFolder();
QString GlobalTemplatesFolder();
QString GlobalImagesFolder();
/// Replaces the two drive-letter picture folders of old shops.
QString ImageImportFolder();
/// The settings file of windows and remembered choices.
QString SettingsFileName();
QString FavouritesFile();

/// True when a file can be created in the folder.
bool WriteAccessTest(const QString& folder);

/// The eight frame page base names.
const QStringList& PageBaseNames();

} // namespace velmora
