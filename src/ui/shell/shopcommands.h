#pragma once

#include <QString>

namespace velmora {

// The shop commands of the main window without their window; the shop selector is chosen by the caller.

/// "Shop umbenennen...": asks for the new name until it is not empty, passes the name rule and names no
/// other shop in any case; then renames the registry entry and the open shop. False when cancelled.
bool RenameOpenShop();
/// "Shop löschen..." after the shop was chosen: the warning, then the registry entry is marked deleted (the
/// folder goes at the next start). True when it was marked.
bool ConfirmAndDeleteShop(const QString& name);
/// The question before the demo shop is (re)opened; none when no shop is open.
bool ConfirmOpenDemoShop();

} // namespace velmora
