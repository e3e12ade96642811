#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

/// Empty when the folder on the server holds exactly the files of the export, byte for byte (with the
/// lower-case names the upload gives them); else the first difference.
QString TreeDifference(const QString& exportFolder, const QString& serverFolder);

/// pyftpdlib on 127.0.0.1 over `root`, with an HTTP server on the same folder for the read-back.
class FtpTestServer
{
public:
    struct Options
    {
        /// Folder for a throw-away certificate (cert.pem); empty for plain FTP.
        QString tlsFolder;
        /// The server ends right after storing this many files; 0 for never.
        int stopAfter = 0;
        /// The server ends once this many bytes of uploads arrived, in the middle of a file; 0 for never.
        qint64 dropAfterBytes = 0;
        /// At most this many bytes a second are received; 0 for no limit.
        qint64 bytesPerSecond = 0;
        /// Log-ins beyond this many at once are turned away, as many hosts do; 0 for no limit.
        int maxConnections = 0;
        /// The HTTP server answers every request with this status and a page of its own; 0 serves the folder.
        int httpStatus = 0;
    };

    ~FtpTestServer();
    /// Starts and waits until both ports answer; false (with a warning) when that fails.
    bool start(const QString& root, const Options& options);
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    quint16 ftpPort() const { return m_ftpPort; }
    QString webAddress() const;
    static QString user() { return QStringLiteral("haendler"); }
    static QString password() { return QStringLiteral("geheim"); }

private:
    QProcess m_process;
    quint16 m_ftpPort = 0;
    quint16 m_httpPort = 0;
};

/// The system's sshd on 127.0.0.1 with its own configuration, host key and user key, serving SFTP with
/// `root` as the log-in folder, and an HTTP server on that folder.
class SshTestServer
{
public:
    ~SshTestServer();
    /// Writes the user key to `keyFile` (and .pub) and, with `knownHostsFile`, the host key as known.
    bool start(const QString& root, const QString& keyFile, const QString& knownHostsFile);
    void stop();
    quint16 port() const { return m_port; }
    QString webAddress() const;
    /// The account sshd lets in: the one running the tests.
    static QString user();

private:
    QTemporaryDir m_dir;
    QProcess m_sshd;
    QProcess m_http;
    quint16 m_port = 0;
    quint16 m_httpPort = 0;
};

} // namespace velmora::test
