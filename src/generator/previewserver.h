#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QHttpServer;

namespace velmora {

/// Serves an export folder to the browser over HTTP on this machine's loopback address only. Browsers keep
/// file:// pages apart from each other, so the frames of a shop opened from disk could not talk; over
/// http://127.0.0.1 they share one origin, as on the web server. Only files inside the folder are served;
/// a path that leaves it, through ".." or a link, gets 404.
class PreviewServer final : public QObject
{
    Q_OBJECT
public:
    explicit PreviewServer(QObject* parent = nullptr);
    ~PreviewServer() override;

    /// Serves `folder`; starts listening on a free port on first use. False when no port could be had.
    bool serve(const QString& folder);
    const QString& folder() const { return m_folder; }
    quint16 port() const { return m_port; }
    /// The address of a file relative to the served folder.
    QUrl url(const QString& relative) const;

    /// The file a request path stands for, or empty when it is outside `folder` or missing.
    static QString FileFor(const QString& folder, const QString& requestPath);

private:
    std::unique_ptr<QHttpServer> m_server;
    QString m_folder;
    quint16 m_port = 0;
};

} // namespace velmora
