/*
 * Maps each guide page to its HTML file in the resources folder and builds local file URLs for
 * them, and reads the two online addresses from the workspace's settings file with built-in
 * fallbacks. The settings file is found through SettingsFileName, so the online addresses follow
 * whichever workspace is open.
 */
#include "core/userguide.h"

#include "core/workspace.h"

#include <QSettings>

namespace velmora {

namespace {

// Kept in the enum's order, which is also the order of the contents; GuidePages hands this one
// array out by reference.
constexpr std::array<GuidePage, 10> Pages = {
    GuidePage::Contents,     GuidePage::MainWindow, GuidePage::Setup, GuidePage::Products,
    GuidePage::Categories,   GuidePage::Design,     GuidePage::Links, GuidePage::Publishing,
    GuidePage::ImportExport, GuidePage::Backup};

QUrl AddressFromSettings(const QString& key, const char* fallback)
{
    // The entry is trimmed and then read by QUrl::fromUserInput, so an entry written without a
    // scheme is still completed to a web address.
    const QString stored =
        QSettings(SettingsFileName(), QSettings::IniFormat).value(key).toString().trimmed();
    const QUrl address = QUrl::fromUserInput(stored);
    // a blank or unusable entry must not leave the menu command without a page to open
    return stored.isEmpty() || !address.isValid() ? QUrl(QString::fromLatin1(fallback)) : address;
}

} // namespace

const std::array<GuidePage, 10>& GuidePages()
{
    return Pages;
}

QString GuideFileName(GuidePage page)
{
    switch (page) {
    case GuidePage::Contents:
        return QStringLiteral("index.html");
    case GuidePage::MainWindow:
        return QStringLiteral("hauptfenster.html");
    case GuidePage::Setup:
        return QStringLiteral("einrichtung.html");
    case GuidePage::Products:
        return QStringLiteral("produkte.html");
    case GuidePage::Categories:
        return QStringLiteral("kategorien.html");
    case GuidePage::Design:
        return QStringLiteral("design.html");
    case GuidePage::Links:
        return QStringLiteral("links.html");
    case GuidePage::Publishing:
        return QStringLiteral("veroeffentlichen.html");
    case GuidePage::ImportExport:
        return QStringLiteral("import-export.html");
    case GuidePage::Backup:
        return QStringLiteral("sicherung.html");
    }
    // Every enumerator returns above; this point is reached only with a value outside the enum.
    Q_UNREACHABLE();
}

QString GuideFolder()
{
    return ResourcesFolder() + QStringLiteral("/handbuch");
}

QUrl GuidePageUrl(GuidePage page)
{
    // A local file URL, e.g. for Backup the resources folder followed by
    // "/handbuch/sicherung.html".
    return QUrl::fromLocalFile(GuideFolder() + QLatin1Char('/') + GuideFileName(page));
}

QUrl OnlineHelpAddress()
{
    return AddressFromSettings(QStringLiteral("Hilfe/OnlineHilfe"), "https://www.velmora.de/hilfe/");
}

QUrl HomepageAddress()
{
    return AddressFromSettings(QStringLiteral("Hilfe/Homepage"), "https://www.velmora.de/");
}

} // namespace velmora
