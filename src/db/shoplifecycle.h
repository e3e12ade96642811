#pragma once

#include "core/shoplocation.h"

#include <QList>
#include <QString>

namespace velmora {

class ShopRegistry;

// Creating, copying and resetting shops, and the workspace start that these need: they copy shop folders
// that hold a database and build the template databases, so they live beside the database code.

/// Makes `folder` the workspace of this process (see OpenWorkspace) and builds the template databases that
/// are missing. Throws VelmoraError.
void OpenShopWorkspace(const QString& folder);

/// Creates shop `newName` as a copy of `source` ("DemoShop", another shop's name, or empty for an empty
/// shop) and registers it. Messages are shown; the new shop's location, invalid when nothing was created.
/// Removes the half-made shop copies that creations cut off by a kill left in the shops folder; those of
/// creations still running elsewhere stay.
void RemoveAbandonedShopCopies(const QString& shopsFolder);

ShopLocation CreateShop(ShopRegistry& registry, const QString& newName, const QString& source);
/// Creates shop `newName` from the shop folder `folder` (top files, db and images, as a copy is made) after
/// the checks of a new name, and registers it. Messages are shown; invalid when nothing was created.
ShopLocation CreateShopFromFolder(ShopRegistry& registry, const QString& newName, const QString& folder);
/// The design a new shop starts with, empty or made from the demo shop (the empty template names it too).
inline constexpr char NewShopDesignName[] = "Klar";
/// Throws away the demo shop and copies it anew from its template.
ShopLocation ResetDemoShop(ShopRegistry& registry);

/// A numbered folder under the shops folder that holds a shop database but has no registry line.
struct OrphanedShop
{
    int number = 0;
    QString folder;
};

/// The orphaned shops of the registry's lines as they are in memory, by number.
QList<OrphanedShop> OrphanedShops(const ShopRegistry& registry);
/// Registers the orphaned shop `number` under `name` after the checks of a new name. Messages are shown;
/// the shop's location, invalid when it was not taken back.
ShopLocation AdoptShop(ShopRegistry& registry, int number, const QString& name);

enum class NewShopSource
{
    Empty = 0,
    DemoShop = 1,
    OtherShop = 2
};

/// What "Neuen Shop anlegen" does on OK: checks the name (empty, length, rule, taken) and the chosen shop to
/// copy, with their messages, then creates the shop. The new shop's location, invalid when none was created.
ShopLocation CreateNewShop(ShopRegistry& registry, const QString& name, NewShopSource source,
                           const QString& importName);

} // namespace velmora
