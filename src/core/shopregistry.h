#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// The shop registry: lines "number;name[;kill]" in ShopRegistry, kept scrambled in ShopRegistryFile().
// Every change is saved at once.

inline constexpr const char* DemoShopName = "DemoShop";

bool IsDemoShopName(const QString& name);

/// Reads the registry, trims it, drops dead lines and writes it back (or deletes an empty one). On failure
/// FatalStop is set, the error is shown, and false is returned.
bool LoadShopRegistry();
/// Deletes the file for an empty registry, writes it otherwise; false (error shown) on failure.
bool SaveShopRegistry();

/// Number text of the live shop called `name` (any case); "DemoShop" for the demo shop; empty when unknown.
QString ShopNumberOf(const QString& name);
/// Name of the live shop with that number; "DemoShop" for 0; empty when unknown.
QString ShopNameOf(int number);
/// Number of the last registry line; 0 for an empty registry.
int LastShopNumber();
/// Number for a new shop: last number + 1, moved on past any number a registry line or a shop folder
/// already holds (a cut-short or hand-edited registry can leave both behind).
int NextShopNumber();
/// Registers a new shop under `number` (from NextShopNumber). A failed save sets FatalStop.
bool AddShopToRegistry(const QString& name, int number);
bool RenameShopInRegistry(const QString& oldName, const QString& newName);
/// Marks the shop deleted; its folder goes at the next start.
bool MarkShopDeleted(const QString& name);

/// Names of the live shops whose folder exists, in registry order.
QStringList ListShops();
/// True (and the warning shown) when a shop of that name exists, the demo shop included, in any case.
bool ShopExists(const QString& name);
/// Keeps the live lines whose folder exists and the deleted lines whose folder could not be removed yet;
/// a deleted line that names a live shop's folder is dropped without touching the folder.
void CleanShopRegistry();

/// Checks each character against the name rule; shows "<title>\n\nZeichnen X ist unzulässig" on failure.
bool ValidateShopName(const QString& name, const QString& title);
/// The wider rule for category, link and page names; `label` names the field ("Kategoriename").
bool ValidateText(const QString& text, const QString& label);
/// The checks of a name for a new or renamed shop, with their messages: not empty, name rule, not taken.
bool CheckNewShopName(const QString& name);

} // namespace velmora
