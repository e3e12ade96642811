#pragma once

#include <QString>
#include <QVariant>

namespace velmora {

/// Keys of the shop folder's own settings file.
namespace shopsettingskeys {
/// The random name the upload password is stored under; a copied or new shop never takes it along.
inline const QString UploadId = QStringLiteral("Upload/Kennung");
/// "Alles prüfen": the upload compares the size of every file on the server.
inline const QString CheckAll = QStringLiteral("Upload/AllesPruefen");
/// The order-script switch of the set-up, kept beside fields.dat so that a lost fields.dat does not
/// switch the shop's own script off.
inline const QString OrderScript = QStringLiteral("Bestellung/Bestellscript");
} // namespace shopsettingskeys

/// Settings that belong to a shop folder but not to its database ("shop.ini" in the folder), so that they go
/// where the folder goes and vanish with it.
QString ShopSettingsFile(const QString& shopFolder);
QVariant ReadShopSetting(const QString& shopFolder, const QString& key, const QVariant& fallback = {});
/// An invalid value removes the key. Throws VelmoraError when the file cannot be written.
void WriteShopSetting(const QString& shopFolder, const QString& key, const QVariant& value);
/// Stores a new random upload id in the folder and returns it. Throws VelmoraError.
QString RenewShopUploadId(const QString& shopFolder);

} // namespace velmora
