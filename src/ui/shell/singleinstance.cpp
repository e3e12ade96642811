#include "ui/shell/singleinstance.h"

#include "core/workspace.h"
#include "ui/widgets/widgetprompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QtGlobal>

#include <unistd.h>

namespace velmora {

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

QString SingleInstance::ServerName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QLatin1String(ProductSiteAddress));
    return QStringLiteral("%1-%2").arg(QLatin1String(ProductSiteAddress)).arg(getuid());
}

bool SingleInstance::AskRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(500))
        return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(ServerName())) {
        // A socket left behind by a crashed instance: nobody answered above, so it is stale.
        QLocalServer::removeServer(ServerName());
        m_server->listen(ServerName());
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            BringToFront();
        }
    });
}

void BringToFront()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (window->isMinimized())
            RestoreWindow(window);
        window->raise();
        window->activateWindow();
    }
}

} // namespace velmora
