/*
 * Opens user guide pages and online addresses through a replaceable opener that defaults to
 * QDesktopServices, and binds F1 in a window to its guide page. A missing guide file or a failed
 * opener ends in a message that shows the path or address to open by hand.
 */
#include "ui/widgets/userguidekeys.h"

#include "core/messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace velmora {

namespace {

UrlOpener& CurrentOpener()
{
    // The function-local static is created on first use and shared by every caller and by
    // SetUrlOpener.
    static UrlOpener opener = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    return opener;
}

} // namespace

UrlOpener SetUrlOpener(UrlOpener opener)
{
    // The old opener is handed back so that a caller can put it back later.
    UrlOpener previous = std::move(CurrentOpener());
    CurrentOpener() = std::move(opener);
    return previous;
}

void OpenGuidePage(GuidePage page)
{
    const QUrl address = GuidePageUrl(page);
    const QString file = QDir::toNativeSeparators(address.toLocalFile());
    if (!QFileInfo::exists(address.toLocalFile())) {
        ShowMessageOk(
            QStringLiteral("Das Handbuch wurde nicht gefunden:\r%1\r\rInstallieren Sie das Programm "
                           "bitte neu.")
                .arg(file),
            MessageKind::Error);
        return;
    }
    if (!CurrentOpener()(address))
        ShowMessageOk(QStringLiteral("Es konnte kein Browser gestartet werden. Das Handbuch steht unter:\r%1")
                          .arg(file),
                      MessageKind::Information);
}

void OpenOnlineAddress(const QUrl& address)
{
    if (!CurrentOpener()(address))
        ShowMessageOk(QStringLiteral("Es konnte kein Browser gestartet werden. Öffnen Sie bitte:\r%1")
                          .arg(address.toString()),
                      MessageKind::Information);
}

void InstallGuideKey(QWidget* window, GuidePage page)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    key->setObjectName(QStringLiteral("GuideShortcut"));
    // WindowShortcut makes F1 open this page only while this window is the active one.
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [page] { OpenGuidePage(page); });
}

} // namespace velmora
