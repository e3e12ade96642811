#include "publish/ftpsession.h"

#include "core/prompter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace velmora {

namespace {

// Generous for slow lines, short enough that a dead server never holds the upload for long.
constexpr long ConnectTimeoutSeconds = 20;
constexpr long ResponseTimeoutSeconds = 30;
constexpr long StalledSeconds = 30;

void EnsureCurlInitialised()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

size_t ReadFromDevice(char* buffer, size_t size, size_t count, void* device)
{
    const qint64 read = static_cast<QIODevice*>(device)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

size_t DiscardData(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Answers a folder listing by stopping at its first bytes: the listing only has to prove the folder exists.
size_t StopAtFirstData(char*, size_t, size_t, void*)
{
    return 0;
}

int CheckCancel(void* progress, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return progress && static_cast<const Progress*>(progress)->cancelRequested() ? 1 : 0;
}

QString KeyTypeName(curl_khtype type)
{
    switch (type) {
    case CURLKHTYPE_RSA1:
    case CURLKHTYPE_RSA:
        return QStringLiteral("ssh-rsa");
    case CURLKHTYPE_DSS:
        return QStringLiteral("ssh-dss");
    case CURLKHTYPE_ECDSA:
        return QStringLiteral("ecdsa-sha2-nistp256");
    case CURLKHTYPE_ED25519:
        return QStringLiteral("ssh-ed25519");
    default:
        break;
    }
    return QStringLiteral("ssh");
}

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

std::optional<FtpStatus> InvalidName(const QString& folder, const QString& name)
{
    if (!HasControlCharacter(folder) && !HasControlCharacter(name) && !name.contains(u'/'))
        return std::nullopt;
    return FtpStatus{
        CURLE_URL_MALFORMAT, QStringLiteral("Ungültiger Dateiname: %1").arg(name.simplified()), {}};
}

// A dot keeps the half-sent copy out of most listings; the fixed name lets the next upload of the file
// overwrite what an interrupted one left.
QString TemporaryUploadName(const QString& name)
{
    return QStringLiteral(".upload-") + name;
}

QString EncodePath(const QString& path)
{
    QStringList segments = path.split(u'/');
    for (QString& segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
}

} // namespace

struct FtpSession::Handle
{
    CURL* curl = nullptr;
    /// Drives `curl` alone; keeps its connection when it is not pooled.
    CURLM* multi = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* quote = nullptr;
    curl_slist* postQuote = nullptr;
    QString hostKeyProblem;
    QString hostLabel;

    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        release();
        curl_slist_free_all(quote);
        curl_slist_free_all(postQuote);
    }

    /// Closes the handle and the connection it keeps; the next operation sets it up anew.
    void release()
    {
        if (multi)
            curl_multi_cleanup(multi);
        multi = nullptr;
        if (curl)
            curl_easy_cleanup(curl);
        curl = nullptr;
    }

    /// Carries out the operation set up on `curl`, as curl_easy_perform does.
    CURLcode run()
    {
        if (!multi)
            multi = curl_multi_init();
        if (!multi || curl_multi_add_handle(multi, curl) != CURLM_OK)
            return CURLE_OUT_OF_MEMORY;
        bool retried = false;
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0)
                break;
            // After reading the reply to EPSV or PASV in the same step, libcurl 7.88 may leave the data
            // connection unstarted with no socket to wait on; its own loop then sleeps a whole second. It
            // only needs another turn.
            fd_set read;
            fd_set write;
            fd_set fault;
            FD_ZERO(&read);
            FD_ZERO(&write);
            FD_ZERO(&fault);
            int highest = -1;
            curl_multi_fdset(multi, &read, &write, &fault, &highest);
            if (highest < 0 && !retried) {
                retried = true;
                continue;
            }
            retried = false;
            // libcurl shortens the wait to its own next deadline; progress (and with it a cancel) is checked
            // at least once a second.
            curl_multi_poll(multi, nullptr, 0, highest < 0 ? 10 : 1000, nullptr);
        }
        CURLcode result = CURLE_OK;
        int queued = 0;
        bool done = false;
        while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
                result = message->data.result;
                done = true;
            }
        }
        curl_multi_remove_handle(multi, curl);
        return done ? result : CURLE_FAILED_INIT;
    }

    static int HostKeyCheck(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* self)
    {
        if (match == CURLKHMATCH_OK)
            return CURLKHSTAT_FINE;
        const QByteArray raw = found->len ? QByteArray(found->key, qsizetype(found->len))
                                          : QByteArray::fromBase64(QByteArray(found->key));
        const QString fingerprint =
            QStringLiteral("SHA256:") +
            QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256)
                                    .toBase64(QByteArray::OmitTrailingEquals));
        auto* handle = static_cast<Handle*>(self);
        const QString key = KeyTypeName(found->keytype) + u' ' + fingerprint;
        if (match == CURLKHMATCH_MISMATCH)
            handle->hostKeyProblem =
                QStringLiteral(
                    "Der SSH-Schlüssel des Servers %1 hat sich geändert!\r\rGemeldet wird %2, bekannt ist "
                    "ein anderer. Das kann bedeuten, dass sich ein fremder Rechner dazwischen "
                    "geschaltet hat. Die Verbindung wurde abgebrochen.\r\rFragen Sie Ihren Anbieter, ob "
                    "der Schlüssel erneuert wurde, und ersetzen Sie dann den Eintrag in known_hosts.")
                    .arg(handle->hostLabel, key);
        else
            handle->hostKeyProblem =
                QStringLiteral(
                    "Der SSH-Server %1 ist unbekannt.\r\rSein Schlüssel %2 steht in keiner known_hosts-"
                    "Datei (~/.ssh/known_hosts oder ssh/known_hosts im Arbeitsordner). Vergleichen Sie den "
                    "Fingerabdruck mit der Angabe Ihres Anbieters und tragen Sie den Schlüssel dann ein, "
                    "z.B. mit: ssh-keyscan -p PORT SERVER >> ~/.ssh/known_hosts")
                    .arg(handle->hostLabel, key);
        return CURLKHSTAT_REJECT;
    }
};

/// What the session's handles share: the open connections and the joined known_hosts file.
struct FtpSession::Pool
{
    CURLSH* share = nullptr;
    QTemporaryFile knownHosts;

    ~Pool()
    {
        if (share)
            curl_share_cleanup(share);
    }
    /// The connection cache; an idle connection of any handle serves the next operation of any other.
    CURLSH* connections()
    {
        if (!share) {
            share = curl_share_init();
            curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        }
        return share;
    }
};

bool FtpStatus::cancelled() const
{
    return code == CURLE_ABORTED_BY_CALLBACK;
}

bool FtpStatus::connectionLost() const
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSH:
        return true;
    default:
        return false;
    }
}

bool FtpStatus::loginRefused() const
{
    return code == CURLE_LOGIN_DENIED;
}

bool FtpStatus::missingFolder() const
{
    return code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND;
}

TrustFiles DefaultTrustFiles(const QString& workspaceFolder)
{
    TrustFiles trust;
    const QDir workspace(workspaceFolder);
    const QDir home(QDir::homePath());
    if (QFileInfo::exists(workspace.filePath(QStringLiteral("zertifikate.pem"))))
        trust.caFile = workspace.filePath(QStringLiteral("zertifikate.pem"));
    trust.knownHostsFiles = {workspace.filePath(QStringLiteral("ssh/known_hosts")),
                             home.filePath(QStringLiteral(".ssh/known_hosts"))};
    for (const QString& key :
         {workspace.filePath(QStringLiteral("ssh/id_ed25519")),
          home.filePath(QStringLiteral(".ssh/id_ed25519")), home.filePath(QStringLiteral(".ssh/id_ecdsa")),
          home.filePath(QStringLiteral(".ssh/id_rsa"))}) {
        if (QFileInfo(key).isFile()) {
            trust.sshKeyFile = key;
            break;
        }
    }
    return trust;
}

QString NormalizeRemotePath(const QString& path)
{
    QString result = u'/' + QString(path).replace(u'\\', u'/') + u'/';
    while (result.contains(QLatin1String("//")))
        result.replace(QLatin1String("//"), QLatin1String("/"));
    return result.toLower();
}

FtpSession::FtpSession(Endpoint endpoint, TrustFiles trust, const Progress* progress)
    : m_endpoint(std::move(endpoint)), m_trust(std::move(trust)), m_progress(progress), m_pool(new Pool),
      m_handle(new Handle)
{
    EnsureCurlInitialised();
    if (m_endpoint.protocol == PublishProtocol::Sftp) {
        // libcurl reads one known_hosts file; the user's and the workspace's entries are joined for it.
        if (m_pool->knownHosts.open()) {
            for (const QString& name : m_trust.knownHostsFiles) {
                QFile file(name);
                if (file.open(QIODevice::ReadOnly))
                    m_pool->knownHosts.write(file.readAll() + '\n');
            }
            m_pool->knownHosts.flush();
        }
    }
}

FtpSession::~FtpSession() = default;

QString FtpSession::folderUrl(const QString& folder) const
{
    QUrl base;
    base.setScheme(m_endpoint.protocol == PublishProtocol::Sftp ? QStringLiteral("sftp")
                                                                : QStringLiteral("ftp"));
    base.setHost(m_endpoint.host.trimmed());
    base.setPort(m_endpoint.port);
    const QString normalized = NormalizeRemotePath(folder);
    // Paths are relative to the log-in folder: "/~" on SFTP, no leading slash on FTP.
    const QString path =
        m_endpoint.protocol == PublishProtocol::Sftp ? QStringLiteral("/~") + normalized : normalized;
    return base.toString(QUrl::FullyEncoded) + EncodePath(path);
}

QString FtpSession::absolutePath(const QString& folderAndName) const
{
    const QString path = (m_home.endsWith(u'/') ? m_home.chopped(1) : m_home) + folderAndName;
    if (m_endpoint.protocol != PublishProtocol::Sftp)
        return path;
    // SFTP commands take quoted paths, so names with blanks stay one argument.
    QString quoted = path;
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + quoted + u'"';
}

void FtpSession::configure(Handle& handle, bool pooled)
{
    handle.curl = curl_easy_init();
    handle.hostLabel = m_endpoint.host;
    CURL* c = handle.curl;
    const bool sftp = m_endpoint.protocol == PublishProtocol::Sftp;
    if (pooled)
        curl_easy_setopt(c, CURLOPT_SHARE, m_pool->connections());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, sftp ? "sftp" : "ftp");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, handle.error);
    curl_easy_setopt(c, CURLOPT_USERNAME, m_endpoint.user.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_endpoint.password.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, StalledSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, m_progress);
    if (sftp) {
        curl_easy_setopt(c, CURLOPT_SSH_KNOWNHOSTS, m_pool->knownHosts.fileName().toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_SSH_KEYFUNCTION, Handle::HostKeyCheck);
        curl_easy_setopt(c, CURLOPT_SSH_KEYDATA, &handle);
        long auth = CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
        if (!m_trust.sshKeyFile.isEmpty()) {
            auth |= CURLSSH_AUTH_PUBLICKEY;
            curl_easy_setopt(c, CURLOPT_SSH_PRIVATE_KEYFILE, m_trust.sshKeyFile.toUtf8().constData());
            const QString pub = m_trust.sshKeyFile + QStringLiteral(".pub");
            curl_easy_setopt(c, CURLOPT_SSH_PUBLIC_KEYFILE,
                             QFileInfo::exists(pub) ? pub.toUtf8().constData() : "");
        }
        curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, auth);
    } else {
        // Plain FTP still encrypts whenever the server offers TLS; FTPS refuses a server that does not.
        curl_easy_setopt(c, CURLOPT_USE_SSL,
                         m_endpoint.protocol == PublishProtocol::Ftps ? CURLUSESSL_ALL : CURLUSESSL_TRY);
        if (!m_trust.caFile.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, m_trust.caFile.toUtf8().constData());
        if (!m_endpoint.passive)
            curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    }
}

void FtpSession::reset(Handle& handle, const QString& url)
{
    if (!handle.curl)
        configure(handle);
    CURL* c = handle.curl;
    curl_easy_setopt(c, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(c, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, DiscardData);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, nullptr);
    curl_slist_free_all(handle.quote);
    handle.quote = nullptr;
    curl_slist_free_all(handle.postQuote);
    handle.postQuote = nullptr;
    handle.error[0] = '\0';
    handle.hostKeyProblem.clear();
}

void FtpSession::prepare(const QString& url)
{
    reset(*m_handle, url);
}

FtpStatus FtpSession::statusOf(const Handle& handle, int code) const
{
    FtpStatus status;
    status.code = code;
    status.detail = QString::fromUtf8(handle.error[0] ? handle.error : curl_easy_strerror(CURLcode(code)));
    if (code == CURLE_OK)
        return status;
    if (!handle.hostKeyProblem.isEmpty()) {
        status.trustProblem = handle.hostKeyProblem;
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE) {
        status.trustProblem =
            QStringLiteral(
                "Das Zertifikat des Servers %1 wird nicht anerkannt:\r%2\r\rDie Verbindung wurde "
                "abgebrochen, damit Passwort und Dateien nicht an einen fremden Rechner gehen. Ist es "
                "der richtige Server, legen Sie das Zertifikat seines Ausstellers (PEM) als "
                "zertifikate.pem in den Arbeitsordner.")
                .arg(m_endpoint.host, status.detail);
    } else if (code == CURLE_USE_SSL_FAILED) {
        status.trustProblem =
            QStringLiteral("Der Server %1 bietet keine verschlüsselte Verbindung (FTPS) an.\r\r"
                           "Wählen Sie FTP oder SFTP, wenn Ihr Anbieter FTPS nicht unterstützt.")
                .arg(m_endpoint.host);
    }
    return status;
}

FtpStatus FtpSession::perform()
{
    if (m_progress && m_progress->cancelRequested())
        return FtpStatus{CURLE_ABORTED_BY_CALLBACK, {}, {}};
    FtpStatus status = statusOf(*m_handle, m_handle->run());
    const char* entry = nullptr;
    if (status.ok() && curl_easy_getinfo(m_handle->curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK &&
        entry)
        m_home = QString::fromUtf8(entry);
    if (m_handle->quote)
        curl_easy_setopt(m_handle->curl, CURLOPT_QUOTE, nullptr);
    if (m_handle->postQuote)
        curl_easy_setopt(m_handle->curl, CURLOPT_POSTQUOTE, nullptr);
    return status;
}

FtpStatus FtpSession::login()
{
    prepare(folderUrl(QString()));
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    return perform();
}

FtpStatus FtpSession::folderExists(const QString& folder)
{
    prepare(folderUrl(folder));
    if (m_endpoint.protocol == PublishProtocol::Sftp) {
        curl_easy_setopt(m_handle->curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(m_handle->curl, CURLOPT_WRITEFUNCTION, StopAtFirstData);
        FtpStatus status = perform();
        if (status.code == CURLE_WRITE_ERROR)
            status = FtpStatus();
        return status;
    }
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    return perform();
}

FtpStatus FtpSession::createFolder(const QString& folder)
{
    const FtpStatus status = createFolders({folder});
    return status.ok() ? folderExists(folder) : status;
}

FtpStatus FtpSession::createFolders(const QStringList& folders)
{
    const bool sftp = m_endpoint.protocol == PublishProtocol::Sftp;
    QStringList levels;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QString level;
        for (const QString& name : NormalizeRemotePath(folder).split(u'/', Qt::SkipEmptyParts)) {
            level += u'/' + name;
            if (!seen.contains(level)) {
                seen.insert(level);
                levels.append(level);
            }
        }
    }
    if (levels.isEmpty())
        return FtpStatus();
    QStringList commands;
    // "*": a level that exists already answers with an error that does not count.
    for (const QString& level : levels)
        commands << (sftp ? QStringLiteral("*mkdir ") : QStringLiteral("*MKD ")) + absolutePath(level);
    return runCommands(commands);
}

FtpSession::UploadTarget FtpSession::uploadTarget(const QString& folder, const QString& name,
                                                  const QString& renameTo) const
{
    UploadTarget target;
    target.url = folderUrl(folder) + EncodePath(name);
    if (!renameTo.isEmpty()) {
        const QString remoteFolder = NormalizeRemotePath(folder);
        target.rename = renameCommands(remoteFolder + name, remoteFolder + renameTo);
    }
    return target;
}

void FtpSession::setUpload(Handle& handle, QIODevice& source, qint64 size, const UploadTarget& target)
{
    reset(handle, target.url);
    CURL* c = handle.curl;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadFromDevice);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    if (!target.rename.isEmpty()) {
        for (const QString& command : target.rename)
            handle.postQuote = curl_slist_append(handle.postQuote, command.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, handle.postQuote);
    }
}

FtpStatus FtpSession::transfer(QIODevice& source, qint64 size, const QString& folder, const QString& name,
                               const QString& renameTo)
{
    setUpload(*m_handle, source, size, uploadTarget(folder, name, renameTo));
    return perform();
}

QStringList FtpSession::renameCommands(const QString& from, const QString& to) const
{
    QStringList commands;
    const QString source = absolutePath(from);
    const QString target = absolutePath(to);
    if (m_endpoint.protocol == PublishProtocol::Sftp) {
        if (m_replacing == Replacing::RemoveThenRename)
            commands << QStringLiteral("*rm ") + target;
        commands << QStringLiteral("rename ") + source + u' ' + target;
    } else {
        if (m_replacing == Replacing::RemoveThenRename)
            commands << QStringLiteral("*DELE ") + target;
        commands << QStringLiteral("RNFR ") + source << QStringLiteral("RNTO ") + target;
    }
    return commands;
}

FtpStatus FtpSession::runCommands(const QStringList& commands)
{
    prepare(folderUrl(QString()));
    for (const QString& command : commands)
        m_handle->quote = curl_slist_append(m_handle->quote, command.toUtf8().constData());
    curl_easy_setopt(m_handle->curl, CURLOPT_QUOTE, m_handle->quote);
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    return perform();
}

FtpStatus FtpSession::upload(QIODevice& source, qint64 size, const QString& folder, const QString& name)
{
    if (const std::optional<FtpStatus> invalid = InvalidName(folder, name))
        return *invalid;
    if (m_replacing == Replacing::InPlace)
        return transfer(source, size, folder, name, QString());
    const QString temporary = TemporaryUploadName(name);
    FtpStatus status = transfer(source, size, folder, temporary, name);
    if (status.code != CURLE_QUOTE_ERROR)
        return status;
    // The file arrived under its temporary name, but the server would not rename it onto the old one.
    const QString remoteFolder = NormalizeRemotePath(folder);
    if (m_replacing == Replacing::RenameOnto) {
        m_replacing = Replacing::RemoveThenRename;
        status = runCommands(renameCommands(remoteFolder + temporary, remoteFolder + name));
        if (status.code != CURLE_QUOTE_ERROR)
            return status;
    }
    // No renaming at all on this server: the file is stored in place, as plain FTP clients do.
    m_replacing = Replacing::InPlace;
    removeFile(remoteFolder, temporary);
    if (!source.seek(0))
        return FtpStatus{CURLE_READ_ERROR, source.errorString(), {}};
    return transfer(source, size, folder, name, QString());
}

FtpStatus FtpSession::uploadFile(const QString& localFile, const QString& folder, const QString& name)
{
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return FtpStatus{CURLE_READ_ERROR, file.errorString(), {}};
    return upload(file, file.size(), folder, name);
}

FtpStatus FtpSession::uploadData(const QByteArray& data, const QString& folder, const QString& name)
{
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return upload(buffer, copy.size(), folder, name);
}

/// One upload of many files over several connections, each driven by a thread of its own: libcurl waits
/// for the server's last word on a transfer and for the renaming after it without serving anything else,
/// and on a thread of its own such a wait holds up no other connection. The calling thread hands out the
/// files and hears every result, so the caller's events all run on it and only it touches the session.
class FtpSession::Upload
{
public:
    Upload(FtpSession& session, const std::vector<UploadItem>& items, const UploadEvents& events)
        : m_session(session), m_items(items), m_events(events)
    {
    }

    FtpStatus run(int connections, qsizetype* failedItem);

private:
    /// A file as a lane sends it, worked out on the calling thread.
    struct Job
    {
        qsizetype index = -1;
        QString localFile;
        UploadTarget target;
    };
    struct Lane
    {
        /// The session's own handle for the first lane; the others own theirs.
        Handle* handle = nullptr;
        std::unique_ptr<Handle> own;
        std::thread thread;
        // Under m_lock:
        /// Set when the server would not take this extra connection; the others do the work.
        bool retired = false;
        /// Set from a failed transfer until the calling thread has heard of it.
        bool failing = false;
    };
    /// What a lane says after a transfer.
    struct Result
    {
        Lane* lane = nullptr;
        qsizetype index = -1;
        FtpStatus status;
        /// The file was to be renamed into place after it arrived.
        bool renaming = false;
        /// The transfer failed on a connection of its own that never carried a byte.
        bool unusedConnection = false;
    };

    // On the calling thread:
    void round(int connections);
    void hear(const Result& result);
    /// Hands out what the lanes may take next and closes the round when nothing more will come.
    void refill();
    std::optional<Job> prepare();
    void fail(const FtpStatus& status, qsizetype index);
    bool producing() const;
    qsizetype wanted() const;
    /// Ends the round for the lanes; with m_lock held.
    void closeLocked();
    // On a lane's thread:
    void work(Lane& lane);
    /// Hands in `done` and waits for the lane's next file; nullopt when the lane stops.
    std::optional<Job> exchange(Lane& lane, std::optional<Result> done);
    Result send(Lane& lane, const Job& job);

    FtpSession& m_session;
    const std::vector<UploadItem>& m_items;
    const UploadEvents& m_events;

    // Only the calling thread touches these.
    std::vector<std::unique_ptr<Lane>> m_lanes;
    qsizetype m_next = 0;
    /// Items given back by a connection that could not log in, taken before the next new one.
    std::vector<qsizetype> m_retry;
    /// Files whose renaming the server refused: they go again one by one, where the session learns how this
    /// server replaces a file, and the round ends so that the rest goes the way it learned.
    std::vector<qsizetype> m_alone;
    bool m_learning = false;
    bool m_stopping = false;
    FtpStatus m_failure;
    qsizetype m_failureItem = -1;

    std::mutex m_lock;
    std::condition_variable m_laneWake;
    std::condition_variable m_callerWake;
    // Under m_lock:
    std::deque<Job> m_ready;
    std::vector<Result> m_results;
    /// Files taken by a lane whose result the calling thread has not heard yet.
    qsizetype m_taken = 0;
    int m_running = 0;
    bool m_closed = false;
};

FtpStatus FtpSession::Upload::run(int connections, qsizetype* failedItem)
{
    while (producing()) {
        round(connections);
        m_learning = false;
        for (const qsizetype index : std::exchange(m_alone, {})) {
            if (m_stopping)
                break;
            const UploadItem& item = m_items[size_t(index)];
            const FtpStatus status = m_session.uploadFile(item.localFile, item.folder, item.name);
            if (!status.ok())
                fail(status, index);
            else if (m_events.confirmed)
                m_events.confirmed(index);
        }
    }
    if (failedItem)
        *failedItem = m_failureItem;
    return m_failure;
}

bool FtpSession::Upload::producing() const
{
    return !m_stopping && !m_learning && (m_next < qsizetype(m_items.size()) || !m_retry.empty());
}

qsizetype FtpSession::Upload::wanted() const
{
    // Two files a lane: one lane can take its next file while the calling thread is busy elsewhere.
    const auto working = std::count_if(m_lanes.begin(), m_lanes.end(),
                                       [](const std::unique_ptr<Lane>& lane) { return !lane->retired; });
    return 2 * qsizetype(working);
}

void FtpSession::Upload::fail(const FtpStatus& status, qsizetype index)
{
    if (m_failure.ok()) {
        m_failure = status;
        m_failureItem = index;
    }
    m_stopping = true;
}

void FtpSession::Upload::round(int connections)
{
    const qsizetype left = qsizetype(m_items.size()) - m_next + qsizetype(m_retry.size());
    const qsizetype count = std::clamp<qsizetype>(connections, 1, left);
    m_lanes.clear();
    for (qsizetype i = 0; i < count; ++i) {
        auto lane = std::make_unique<Lane>();
        if (i == 0) {
            lane->handle = m_session.m_handle.get();
        } else {
            // The pool is not for several threads at once: the extra lanes keep their connections.
            lane->own = std::make_unique<Handle>();
            lane->handle = lane->own.get();
        }
        // Set up here, as it reads the session, which the lanes leave alone.
        if (!lane->handle->curl)
            m_session.configure(*lane->handle, i == 0);
        m_lanes.push_back(std::move(lane));
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_ready.clear();
        m_results.clear();
        m_taken = 0;
        m_closed = false;
        m_running = int(count);
    }
    refill();

    // However this thread leaves the round, the lanes are told to stop and are joined first.
    struct Join
    {
        Upload& upload;
        ~Join()
        {
            {
                std::lock_guard<std::mutex> lock(upload.m_lock);
                upload.closeLocked();
                for (const std::unique_ptr<Lane>& lane : upload.m_lanes)
                    lane->failing = false;
            }
            upload.m_laneWake.notify_all();
            for (const std::unique_ptr<Lane>& lane : upload.m_lanes) {
                if (lane->thread.joinable())
                    lane->thread.join();
            }
        }
    } join{*this};
    for (const std::unique_ptr<Lane>& lane : m_lanes) {
        Lane* const started = lane.get();
        lane->thread = std::thread([this, started] { work(*started); });
    }
    for (;;) {
        std::vector<Result> results;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            const bool hungry = producing();
            const qsizetype enough = wanted();
            // The time-out bounds the wait for a cancel.
            m_callerWake.wait_for(lock, std::chrono::milliseconds(100), [&] {
                return !m_results.empty() || m_running == 0 ||
                       (hungry && !m_closed && qsizetype(m_ready.size()) < enough);
            });
            if (m_results.empty() && m_running == 0)
                break;
            results.swap(m_results);
            m_taken -= qsizetype(results.size());
        }
        for (const Result& result : results)
            hear(result);
        if (m_session.m_progress && m_session.m_progress->cancelRequested())
            fail(FtpStatus{CURLE_ABORTED_BY_CALLBACK, {}, {}}, -1);
        refill();
    }
}

void FtpSession::Upload::closeLocked()
{
    // What was handed out but not taken goes in the next round, unless the upload stops.
    if (!m_stopping) {
        for (const Job& job : m_ready)
            m_retry.push_back(job.index);
    }
    m_ready.clear();
    m_closed = true;
}

void FtpSession::Upload::refill()
{
    std::vector<Job> jobs;
    qsizetype ready = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ready = m_closed ? wanted() : qsizetype(m_ready.size());
    }
    while (producing() && ready + qsizetype(jobs.size()) < wanted()) {
        std::optional<Job> job = prepare();
        if (!job)
            break;
        jobs.push_back(std::move(*job));
    }
    bool closing = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_closed)
            return;
        for (Job& job : jobs)
            m_ready.push_back(std::move(job));
        if (!producing() && (m_stopping || m_learning || (m_ready.empty() && m_taken == 0))) {
            closeLocked();
            closing = true;
        }
    }
    // All of them: a lane that waits to hear about its failure would swallow a single wake-up.
    if (closing || !jobs.empty())
        m_laneWake.notify_all();
}

std::optional<FtpSession::Upload::Job> FtpSession::Upload::prepare()
{
    while (producing()) {
        if (m_session.m_progress && m_session.m_progress->cancelRequested()) {
            fail(FtpStatus{CURLE_ABORTED_BY_CALLBACK, {}, {}}, -1);
            break;
        }
        qsizetype index = -1;
        if (!m_retry.empty()) {
            index = m_retry.back();
            m_retry.pop_back();
        } else {
            index = m_next++;
        }
        const UploadItem& item = m_items[size_t(index)];
        if (const std::optional<FtpStatus> invalid = InvalidName(item.folder, item.name)) {
            fail(*invalid, index);
            break;
        }
        if (m_events.starting && !m_events.starting(index)) {
            fail(FtpStatus{CURLE_ABORTED_BY_CALLBACK, {}, {}}, index);
            break;
        }
        Job job;
        job.index = index;
        job.localFile = item.localFile;
        // Paths from the log-in folder: no folder changes when the lanes take files from several folders by
        // turns.
        if (m_session.m_replacing == Replacing::InPlace)
            job.target = m_session.uploadTarget(item.folder, item.name, QString());
        else
            job.target = m_session.uploadTarget(item.folder, TemporaryUploadName(item.name), item.name);
        return job;
    }
    return std::nullopt;
}

void FtpSession::Upload::hear(const Result& result)
{
    Lane& lane = *result.lane;
    if (result.status.ok()) {
        if (m_events.confirmed)
            m_events.confirmed(result.index);
        return;
    }
    bool retire = false;
    if (result.status.code == CURLE_QUOTE_ERROR && result.renaming) {
        // The file arrived under its temporary name, but the server would not rename it onto the old one.
        m_alone.push_back(result.index);
        m_learning = true;
    } else if (result.unusedConnection &&
               std::any_of(m_lanes.begin(), m_lanes.end(), [&](const std::unique_ptr<Lane>& other) {
                   return other.get() != &lane && !other->retired;
               })) {
        // Most likely the server limits the connections per user: the file goes over another one.
        retire = true;
        m_retry.push_back(result.index);
    } else {
        fail(result.status, result.index);
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        lane.retired = retire;
        lane.failing = false;
        // Nothing new starts once a failure is heard, not even on the lane that failed.
        if (m_stopping || m_learning)
            closeLocked();
    }
    m_laneWake.notify_all();
}

void FtpSession::Upload::work(Lane& lane)
{
    std::optional<Result> done;
    while (std::optional<Job> job = exchange(lane, std::exchange(done, std::nullopt)))
        done = send(lane, *job);
    // An extra connection says goodbye here, beside the others.
    lane.own.reset();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        --m_running;
    }
    m_callerWake.notify_one();
}

std::optional<FtpSession::Upload::Job> FtpSession::Upload::exchange(Lane& lane, std::optional<Result> done)
{
    std::optional<Job> job;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (done) {
            lane.failing = !done->status.ok();
            m_results.push_back(std::move(*done));
            // The calling thread hears the result and tops up what is ready.
            m_callerWake.notify_one();
        }
        m_laneWake.wait(lock,
                        [&] { return !lane.failing && (lane.retired || m_closed || !m_ready.empty()); });
        if (lane.retired || m_closed)
            return std::nullopt;
        job = std::move(m_ready.front());
        m_ready.pop_front();
        ++m_taken;
    }
    if (!done)
        m_callerWake.notify_one();
    return job;
}

FtpSession::Upload::Result FtpSession::Upload::send(Lane& lane, const Job& job)
{
    Result result;
    result.lane = &lane;
    result.index = job.index;
    result.renaming = !job.target.rename.isEmpty();
    QFile source(job.localFile);
    if (!source.open(QIODevice::ReadOnly)) {
        result.status = FtpStatus{CURLE_READ_ERROR, source.errorString(), {}};
        return result;
    }
    Handle& handle = *lane.handle;
    m_session.setUpload(handle, source, source.size(), job.target);
    if (m_session.m_endpoint.protocol != PublishProtocol::Sftp)
        curl_easy_setopt(handle.curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    const CURLcode code = handle.run();
    curl_easy_setopt(handle.curl, CURLOPT_READDATA, nullptr);
    if (code != CURLE_OK) {
        result.status = m_session.statusOf(handle, code);
        long connects = 0;
        curl_off_t uploaded = 0;
        curl_easy_getinfo(handle.curl, CURLINFO_NUM_CONNECTS, &connects);
        curl_easy_getinfo(handle.curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        result.unusedConnection =
            connects > 0 && uploaded == 0 && (result.status.connectionLost() || result.status.loginRefused());
    }
    return result;
}

FtpStatus FtpSession::uploadFiles(const std::vector<UploadItem>& items, int connections,
                                  const UploadEvents& events, qsizetype* failedItem)
{
    Upload upload(*this, items, events);
    return upload.run(connections, failedItem);
}

FtpStatus FtpSession::removeFile(const QString& folder, const QString& name)
{
    if (const std::optional<FtpStatus> invalid = InvalidName(folder, name))
        return *invalid;
    const bool sftp = m_endpoint.protocol == PublishProtocol::Sftp;
    return runCommands({(sftp ? QStringLiteral("rm ") : QStringLiteral("DELE ")) +
                        absolutePath(NormalizeRemotePath(folder) + name)});
}

std::optional<qint64> FtpSession::fileSize(const QString& folder, const QString& name, FtpStatus* status)
{
    FtpStatus result;
    std::optional<qint64> size;
    if (const std::optional<FtpStatus> invalid = InvalidName(folder, name)) {
        result = *invalid;
    } else {
        prepare(folderUrl(folder) + EncodePath(name));
        curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
        result = perform();
        curl_off_t length = -1;
        if (result.ok() &&
            curl_easy_getinfo(m_handle->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length >= 0)
            size = qint64(length);
    }
    if (status)
        *status = result;
    return size;
}

void FtpSession::close()
{
    m_handle->release();
    // The pooled connections go with the share; a new one is made on the next operation.
    if (m_pool->share) {
        curl_share_cleanup(m_pool->share);
        m_pool->share = nullptr;
    }
}

} // namespace velmora
