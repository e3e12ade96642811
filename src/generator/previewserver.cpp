/*
 * Serves one folder over loopback HTTP. The first serve() builds a QHttpServer whose routes for
 * "/" and "/<arg>" share one handler, which maps the request path through FileFor and answers with
 * that file or 404. Later calls only change m_folder, which the handler reads at each request.
 */
#include "generator/previewserver.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

namespace velmora {

PreviewServer::PreviewServer(QObject* parent) : QObject(parent) {}

PreviewServer::~PreviewServer() = default;

QString PreviewServer::FileFor(const QString& folder, const QString& requestPath)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};
    // Percent escapes are decoded first, so an encoded ".." is still caught by the check below.
    QString relative = QUrl::fromPercentEncoding(requestPath.toUtf8());
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    // The bare root serves index.html.
    if (relative.isEmpty())
        relative = QStringLiteral("index.html");
    const QFileInfo file(root + QLatin1Char('/') + relative);
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath resolves "..", links and case: what is left must still lie below the root
    if (canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) ||
        !QFileInfo(canonical).isFile())
        return {};
    return canonical;
}

bool PreviewServer::serve(const QString& folder)
{
    m_folder = folder;
    // Already set up: the result rests on the earlier listen, which is not retried.
    if (m_server)
        return m_port != 0;
    m_server = std::make_unique<QHttpServer>();
    const auto answer = [this](const QHttpServerRequest& request) {
        const QString file = FileFor(m_folder, request.url().path());
        if (file.isEmpty())
            return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
        return QHttpServerResponse::fromFile(file);
    };
    m_server->route(QStringLiteral("/"), answer);
    m_server->route(QStringLiteral("/<arg>"),
                    [answer](const QUrl&, const QHttpServerRequest& request) { return answer(request); });
    // Port 0 asks the system for a free port, and a returned 0 means no port could be had.
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QUrl PreviewServer::url(const QString& relative) const
{
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(m_port);
    address.setPath(QLatin1Char('/') + relative);
    return address;
}

} // namespace velmora
