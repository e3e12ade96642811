#pragma once

#include <QString>
#include <QUrl>

#include <array>

namespace velmora {

/// The pages of the offline user guide: its contents and one page per main window.
enum class GuidePage
{
    Contents,
    MainWindow,
    Setup,
    Products,
    Categories,
    Design,
    Links,
    Publishing,
    ImportExport,
    Backup,
};

/// Every page, in the order the contents list them.
const std::array<GuidePage, 10>& GuidePages();
/// The page's file in the guide's folder ("hauptfenster.html").
QString GuideFileName(GuidePage page);
/// The folder that holds the guide's pages and pictures, shipped with the program.
QString GuideFolder();
QUrl GuidePageUrl(GuidePage page);

/// The addresses of "Online - Hilfe" and "Online - Homepage": from the settings file when set there
/// (group "Hilfe", keys "OnlineHilfe" and "Homepage"), else the product's own pages.
QUrl OnlineHelpAddress();
QUrl HomepageAddress();

} // namespace velmora
