/*
 * Starts local servers for upload tests as child processes and compares uploaded trees.
 * FtpTestServer runs a Python script that prints its two ports on the first line of its output.
 * SshTestServer makes fresh keys and an sshd configuration in its own temporary folder, then
 * starts the system sshd and Python's http.server on the same root. Both start methods finish by
 * polling until every port takes a TCP connection. Both stop by killing their processes, which
 * their destructors also do.
 */
#include "support/testservers.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace velmora::test {

namespace {

const char* const Python = "/usr/bin/python3";

// Binding port 0 makes the system choose an unused port; the probe closes on return, leaving that
// number for the server. Returns 0 when listening fails.
quint16 FreePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Each try waits up to 200 ms for a connection and then sleeps 50 ms, for at most 15 s in all. It
// gives up as soon as the process has stopped, so a server that died on start fails fast.
bool WaitForPort(quint16 port, QProcess& process)
{
    process.waitForStarted(5000);
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A run longer than 30 s and a non-zero exit code both count as failure; standard error is
    // logged so the reason shows in the test output.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments << process.readAllStandardError();
        return false;
    }
    return true;
}

void Stop(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        // Waiting after kill() lets the QProcess reach NotRunning, so start can use it again.
        process.kill();
        process.waitForFinished(5000);
    }
}

QMap<QString, QByteArray> FilesBelow(const QString& folder, bool lowerCase)
{
    QMap<QString, QByteArray> files;
    const QDir base(folder);
    // Hidden and System bring dot files and special files into the comparison; Subdirectories
    // walks the whole tree.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        QFile file(path);
        // With lowerCase, Images/Logo.GIF is keyed as images/logo.gif, matching the names the
        // upload writes. A file that cannot be read gets a fixed placeholder as its content.
        files.insert(lowerCase ? relative.toLower() : relative,
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unlesbar)"));
    }
    return files;
}

} // namespace

QString TreeDifference(const QString& exportFolder, const QString& serverFolder)
{
    const QMap<QString, QByteArray> expected = FilesBelow(exportFolder, true);
    const QMap<QString, QByteArray> found = FilesBelow(serverFolder, false);
    // QMap iterates in key order, so the alphabetically first path is reported. Missing and
    // differing files are checked before files left over on the server.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        if (!found.contains(it.key()))
            return QStringLiteral("missing on the server: ") + it.key();
        if (found.value(it.key()) != it.value())
            return QStringLiteral("differs on the server: %1 (%2 bytes, %3 expected)")
                .arg(it.key())
                .arg(found.value(it.key()).size())
                .arg(it.value().size());
    }
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        if (!expected.contains(it.key()))
            return QStringLiteral("left over on the server: ") + it.key();
    return {};
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

bool FtpTestServer::start(const QString& root, const Options& options)
{
    // Stopping first lets start be called again on the same object.
    stop();
    QStringList arguments{QStringLiteral(VELMORA_TEST_SUPPORT_DIR "/ftpserver.py"),
                          QStringLiteral("--root"),
                          root,
                          QStringLiteral("--user"),
                          user(),
                          QStringLiteral("--password"),
                          password()};
    if (!options.tlsFolder.isEmpty())
        arguments << QStringLiteral("--tls-dir") << options.tlsFolder;
    if (options.stopAfter > 0)
        arguments << QStringLiteral("--stop-after") << QString::number(options.stopAfter);
    if (options.dropAfterBytes > 0)
        arguments << QStringLiteral("--drop-after-bytes") << QString::number(options.dropAfterBytes);
    if (options.bytesPerSecond > 0)
        arguments << QStringLiteral("--throttle") << QString::number(options.bytesPerSecond);
    if (options.maxConnections > 0)
        arguments << QStringLiteral("--max-connections") << QString::number(options.maxConnections);
    if (options.httpStatus > 0)
        arguments << QStringLiteral("--http-status") << QString::number(options.httpStatus);
    m_process.start(QString::fromLatin1(Python), arguments);
    QDeadlineTimer deadline(15000);
    // Polls in 200 ms steps for up to 15 s for the first full line, and stops early once the
    // process has exited.
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(200);
    // The line must split into exactly four words, with the FTP port second and the HTTP port
    // fourth. For example, the words A 40001 B 40002 give the ports 40001 and 40002; any other
    // count is a failed start.
    const QStringList words = QString::fromUtf8(m_process.readLine()).split(u' ', Qt::SkipEmptyParts);
    if (words.size() != 4) {
        qWarning().noquote() << "FTP server did not start:" << m_process.readAllStandardError();
        stop();
        return false;
    }
    m_ftpPort = quint16(words.at(1).toUInt());
    // trimmed() drops the line end that readLine leaves on the last word.
    m_httpPort = quint16(words.at(3).trimmed().toUInt());
    return WaitForPort(m_ftpPort, m_process) && WaitForPort(m_httpPort, m_process);
}

void FtpTestServer::stop()
{
    Stop(m_process);
}

QString FtpTestServer::webAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_httpPort);
}

SshTestServer::~SshTestServer()
{
    stop();
}

QString SshTestServer::user()
{
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : qEnvironmentVariable("USER");
}

bool SshTestServer::start(const QString& root, const QString& keyFile, const QString& knownHostsFile)
{
    const QDir dir(m_dir.path());
    const QString hostKey = dir.filePath(QStringLiteral("host_key"));
    QDir().mkpath(QFileInfo(keyFile).path());
    // ssh-keygen asks before it overwrites a key file, so both old key pairs are removed first.
    for (const QString& file : {keyFile, hostKey})
        QFile::remove(file), QFile::remove(file + QStringLiteral(".pub"));
    // -N with an empty argument makes keys without a passphrase.
    if (!Run(QStringLiteral("ssh-keygen"),
             {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
              QString(), QStringLiteral("-f"), hostKey}) ||
        !Run(QStringLiteral("ssh-keygen"),
             {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
              QString(), QStringLiteral("-f"), keyFile}))
        return false;
    // A second start makes a new user key; the old one must not stay the only one let in.
    QFile::remove(dir.filePath(QStringLiteral("authorized_keys")));
    QFile::copy(keyFile + QStringLiteral(".pub"), dir.filePath(QStringLiteral("authorized_keys")));
    // The port is picked before the config is written because sshd reads it from that file, and
    // the known-hosts entry needs the same number.
    m_port = FreePort();
    QFile config(dir.filePath(QStringLiteral("sshd_config")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // StrictModes no lets sshd take key files in the temporary folder whatever their permissions.
    // Only key log-ins are allowed, and ForceCommand keeps every session to SFTP starting in root.
    config.write(
        QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3\nAuthorizedKeysFile %4\n"
                       "StrictModes no\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                       "UsePAM no\nPermitRootLogin prohibit-password\nLogLevel FATAL\n"
                       "Subsystem sftp internal-sftp -d %5\nForceCommand internal-sftp -d %5\n")
            .arg(m_port)
            .arg(hostKey, dir.filePath(QStringLiteral("sshd.pid")),
                 dir.filePath(QStringLiteral("authorized_keys")), root)
            .toUtf8());
    config.close();
    if (!knownHostsFile.isEmpty()) {
        QFile hostPub(hostKey + QStringLiteral(".pub"));
        QFile known(knownHostsFile);
        QDir().mkpath(QFileInfo(knownHostsFile).path());
        if (!hostPub.open(QIODevice::ReadOnly) || !known.open(QIODevice::Append))
            return false;
        known.write(QStringLiteral("[127.0.0.1]:%1 ").arg(m_port).toUtf8() + hostPub.readAll());
    }
    // sshd started by root insists on its privilege separation folder.
    if (getuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));
    m_sshd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_sshd.start(QStringLiteral("/usr/sbin/sshd"),
                 {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config.fileName()});
    m_httpPort = FreePort();
    m_http.start(QString::fromLatin1(Python),
                 {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_httpPort),
                  QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                  root});
    return WaitForPort(m_port, m_sshd) && WaitForPort(m_httpPort, m_http);
}

void SshTestServer::stop()
{
    Stop(m_sshd);
    Stop(m_http);
}

QString SshTestServer::webAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_httpPort);
}

} // namespace velmora::test
