/*
 * Keeps one process per user and workspace by means of a local socket named from the workspace
 * path. A new start first calls AskRunningInstance; only when nobody answers within half a second
 * does it call Listen and become the instance that later starts connect to.
 */
#include "ui/shell/singleinstance.h"

#include "core/workspace.h"
#include "ui/widgets/widgetprompter.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QtGlobal>

#include <unistd.h>

namespace velmora {

SingleInstance::SingleInstance(const QString& workspace, QObject* parent)
    : QObject(parent), m_name(ServerName(workspace))
{
}

QString SingleInstance::ServerName(const QString& workspace)
{
    const QFileInfo folder(workspace);
    // The canonical path makes links and different spellings of an existing folder give the same
    // name.
    const QString path =
        folder.exists() ? folder.canonicalFilePath() : QDir::cleanPath(folder.absoluteFilePath());
    // a digest, as a socket's path must stay short whatever the workspace's path is
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const QString name = QStringLiteral("%1-%2").arg(QLatin1String(ProductSiteAddress), digest);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    // Without a runtime folder the name is not a path, so Qt places it in the temporary folder;
    // the user id, for example 1000, ends the name to keep users apart.
    return QStringLiteral("%1-%2").arg(name).arg(getuid());
}

bool SingleInstance::AskRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(500))
        return false;
    // The listener does not read this text; any connection makes it come forward.
    socket.write("raise\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by a crashed instance: nobody answered above, so it is stale.
        QLocalServer::removeServer(m_name);
        m_server->listen(m_name);
    }
    // Every accepted connection raises the windows once and is deleted after the peer disconnects.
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
