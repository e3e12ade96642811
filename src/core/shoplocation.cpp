/*
 * Derives a ShopLocation's paths and numbered page names, and recognizes the demo shop name in any
 * case.
 */
#include "core/shoplocation.h"

#include "core/workspace.h"

namespace velmora {

bool IsDemoShopName(const QString& name)
{
    return name.compare(QLatin1String(DemoShopName), Qt::CaseInsensitive) == 0;
}

QString ShopLocation::numberedPageName(const QString& baseName) const
{
    return PageBaseNames().contains(baseName) ? baseName + QString::number(number) : baseName;
}

QString ShopLocation::sub(const char* child) const
{
    // An invalid location, one with an empty folder, gives empty paths rather than ones like
    // "/db".
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(child);
}

} // namespace velmora
