#pragma once

#include "core/shoplocation.h"

#include <QString>

namespace velmora {

class ShopRegistry;

// The shop commands of both programs without their windows; the shop selector is chosen by the caller.

/// The live shop (or the demo shop) called `name` in any case; "Shop '%s' nicht gefunden!" and an invalid
/// location when there is none.
ShopLocation FindShop(const ShopRegistry& registry, const QString& name);

/// A shop that may be renamed or deleted: not the demo shop, and registered. Messages are shown.
bool CheckRegisteredShop(const ShopRegistry& registry, const QString& name);

/// Renames a registered shop after the checks of a new name. The renamed shop's location, invalid when
/// nothing was renamed.
ShopLocation RenameShop(ShopRegistry& registry, const QString& oldName, const QString& newName);

/// "Shop umbenennen...": asks for the new name until it is not empty, passes the name rule and names no
/// other shop in any case; then renames the registry entry and shows the success message. The renamed
/// shop's location, invalid when cancelled.
ShopLocation RenameOpenShop(ShopRegistry& registry, const ShopLocation& open);

/// Takes the orphaned shop `number` back into the registry: asks for its name until it passes the checks of
/// a new name. The shop's location, invalid when cancelled or not taken back.
ShopLocation AdoptOrphanedShop(ShopRegistry& registry, int number);

/// "Shop löschen..." after the shop was chosen: the checks, the warning, then the registry entry is marked
/// deleted (the folder goes at the next start). True when it was marked.
bool ConfirmAndDeleteShop(ShopRegistry& registry, const QString& name);

/// The question before the demo shop is (re)opened; none when no shop is open.
bool ConfirmOpenDemoShop(const ShopLocation& open);

} // namespace velmora
