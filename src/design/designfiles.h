#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class ShopSession;

/// Loads the design values of the session's shop design into the session: the shop's globals.dat, the
/// design's defaults.dat and the shop's design.dat or, when that has no lines, the design's own. False
/// (nothing changed) when no shop is open, defaults.dat is missing or empty, or no design.dat lines were
/// found. Throws VelmoraError "Design '%s' nicht gefunden!" when neither the shop's design nor "!Standard"
/// exists.
bool LoadDesign(ShopSession& session);
/// Writes the values with the keys of the design's own design.dat: into `file` when given, else into the
/// shop's design.dat, which is removed when it would equal the design's own. Then SaveShopGlobals.
/// Errors are shown; false on failure.
bool SaveDesign(const ShopSession& session, const QString& file = QString());
/// Sets the shop-global values from the shop's globals.dat when it exists. Always true.
bool LoadShopGlobals(ShopSession& session);
/// Writes the current shop-global values into the lines of the shop's globals.dat. Errors are shown.
bool SaveShopGlobals(const ShopSession& session);

/// Names of the designs (folders below the designs folder that hold a design.dat); true when there is one.
bool ListDesigns(QStringList& list);
/// Folder of the design with that name, matched without regard to case; empty when there is none.
QString DesignFolderOf(const QString& designName);

/// Makes `designName` the open shop's design: stores it in the shop record, drops the shop's own design.dat
/// (its globals.dat stays) and loads the new design's values. Shows the success message; false on failure.
bool ChangeShopDesign(ShopSession& session, const QString& designName);
/// Asks, then deletes the design folder with everything in it. "!Standard" is never deleted.
/// True when the folder is gone.
bool DeleteDesign(const QString& designName);

/// The design every shop falls back to.
inline constexpr const char* StandardDesignName = "!Standard";

} // namespace velmora
