/*
 * Reads and writes single keys of the INI file inside a shop folder. Each call opens a fresh
 * QSettings, so nothing is cached between calls. A write is flushed at once, and its status is
 * checked straight after.
 */
#include "core/shopsettings.h"

#include "core/error.h"

#include <QDir>
#include <QSettings>
#include <QUuid>

namespace velmora {

QString ShopSettingsFile(const QString& shopFolder)
{
    return QDir(shopFolder).filePath(QStringLiteral("shop.ini"));
}

QVariant ReadShopSetting(const QString& shopFolder, const QString& key, const QVariant& fallback)
{
    return QSettings(ShopSettingsFile(shopFolder), QSettings::IniFormat).value(key, fallback);
}

void WriteShopSetting(const QString& shopFolder, const QString& key, const QVariant& value)
{
    QSettings settings(ShopSettingsFile(shopFolder), QSettings::IniFormat);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw VelmoraError(QStringLiteral("Datei %1 kann nicht geschrieben werden!")
                               .arg(QDir::toNativeSeparators(settings.fileName())));
}

QString RenewShopUploadId(const QString& shopFolder)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The id is returned only after it was written; a failed write throws, and the caller gets no
    // id.
    WriteShopSetting(shopFolder, shopsettingskeys::UploadId, id);
    return id;
}

} // namespace velmora
