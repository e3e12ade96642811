/*
 * Hands a target to the system: with arguments it is started as a detached program, otherwise it
 * opens through the desktop services.
 */
#include "core/documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace velmora {

bool OpenDocument(const QString& target, const QStringList& arguments, const QString& folder)
{
    if (!arguments.isEmpty())
        return QProcess::startDetached(target, arguments, folder);
    const bool isWebAddress = target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                              target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url = isWebAddress ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

} // namespace velmora
