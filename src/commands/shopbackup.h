#pragma once

#include "core/shoplocation.h"

#include <QString>

namespace velmora {

class ShopRegistry;

// A shop in one zip archive, to keep it safe or take it to another computer: the database, the category
// tree, the shop's settings and pictures, its design and the pool pictures it uses. The upload password
// and the upload mirror never go into it, so a restored shop asks for the password and publishes every
// file once.

/// Writes `shop` into the archive `file` (replaced only once the new archive is complete). Throws
/// VelmoraError with a German message.
void BackUpShop(const ShopLocation& shop, const QString& file);

/// The shop name stored in the archive `file`; empty when it cannot be read.
QString StoredShopName(const QString& file);

/// Creates a new shop from the archive `file`, called `name` or, when that is empty, by the name stored
/// in the archive; an existing shop is never overwritten. A design or pool picture whose name is taken by
/// different files is installed under a new name. Refuses, with a German message and nothing changed, a
/// damaged or foreign archive, one from a newer program, and entries that would land outside their folder
/// (absolute paths, "..", links). Messages are shown; the new shop's location, invalid when none was made.
ShopLocation RestoreShop(ShopRegistry& registry, const QString& file, const QString& name = QString());

} // namespace velmora
