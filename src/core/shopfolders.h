#pragma once

#include <QString>

namespace velmora {

/// Folder of the shop called `name`: ShopsFolder()/<number>, or ShopsFolder()/DemoShop; empty when unknown.
QString ShopFolderOf(const QString& name);
/// Paths of the open shop (CurrentShopName).
QString ShopFolder();
QString ShopDbFolder();
/// Created when missing.
QString ShopExportFolder();
QString ShopExportExtFolder();
/// Created when missing.
QString ShopFtpMirrorFolder();
QString ShopImagesFolder();
QString ShopTreeFile();

/// Makes `name` the open shop and recomputes CurrentShopNumber from the registry.
void SetCurrentShop(const QString& name);

/// Closes every database connection of the open shop so that its files can be copied or deleted.
/// The database layer installs it; without one nothing needs closing.
using CloseShopDatabaseHook = void (*)();
void SetCloseShopDatabaseHook(CloseShopDatabaseHook hook);
void CloseShopDatabase();

/// Creates shop `newName` as a copy of `source` ("DemoShop", another shop's name, or empty for an empty
/// shop), registers it and makes it the open shop. Messages are shown; false when nothing was created.
bool CreateShop(const QString& newName, const QString& source);
/// Throws away the demo shop and copies it anew from its template.
bool ResetDemoShop();

} // namespace velmora

namespace velmora {

enum class NewShopSource { Empty = 0, DemoShop = 1, OtherShop = 2 };

/// What "Neuen Shop anlegen" does on OK: checks the name (empty, rule, taken) and the chosen shop to copy,
/// with their messages, then creates the shop. True when it was created.
bool CreateNewShop(const QString& name, NewShopSource source, const QString& importName);

} // namespace velmora
