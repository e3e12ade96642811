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
        if (curl)
            curl_easy_cleanup(curl);
        curl_slist_free_all(quote);
        curl_slist_free_all(postQuote);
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

void FtpSession::configure(Handle& handle)
{
    handle.curl = curl_easy_init();
    handle.hostLabel = m_endpoint.host;
    CURL* c = handle.curl;
    const bool sftp = m_endpoint.protocol == PublishProtocol::Sftp;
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

FtpStatus FtpSession::statusOf(const Handle& handle, int code)
{
    FtpStatus status;
    status.code = code;
    status.detail = QString::fromUtf8(handle.error[0] ? handle.error : curl_easy_strerror(CURLcode(code)));
    if (code == CURLE_OK) {
        const char* entry = nullptr;
        if (curl_easy_getinfo(handle.curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
            m_home = QString::fromUtf8(entry);
    } else if (!handle.hostKeyProblem.isEmpty()) {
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
    const FtpStatus status = statusOf(*m_handle, curl_easy_perform(m_handle->curl));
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

void FtpSession::setUpload(Handle& handle, QIODevice& source, qint64 size, const QString& folder,
                           const QString& name, const QString& renameTo)
{
    reset(handle, folderUrl(folder) + EncodePath(name));
    CURL* c = handle.curl;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadFromDevice);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    if (!renameTo.isEmpty()) {
        const QString remoteFolder = NormalizeRemotePath(folder);
        for (const QString& command : renameCommands(remoteFolder + name, remoteFolder + renameTo))
            handle.postQuote = curl_slist_append(handle.postQuote, command.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, handle.postQuote);
    }
}

FtpStatus FtpSession::transfer(QIODevice& source, qint64 size, const QString& folder, const QString& name,
                               const QString& renameTo)
{
    setUpload(*m_handle, source, size, folder, name, renameTo);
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

FtpStatus FtpSession::uploadFiles(const std::vector<UploadItem>& items, int connections,
                                  const UploadEvents& events, qsizetype* failedItem)
{
    // libcurl waits for the end of a transfer and for its post-transfer commands without serving the other
    // connections of the multi handle. So a file is renamed into place by the commands that open the next
    // transfer of its lane, which run while the other lanes go on, and only the server's word on the data
    // itself is waited for alone.
    struct Lane
    {
        Handle handle;
        QFile source;
        /// The item on its way, -1 for none (a lane may only be renaming).
        qsizetype item = -1;
        /// The item renamed by the transfer on its way, -1 for none.
        qsizetype renaming = -1;
        /// The item that arrived under its temporary name and waits for its renaming, -1 for none.
        qsizetype arrived = -1;
        bool busy = false;
        /// Set when the server would not take this extra connection; the others do the work.
        bool retired = false;
    };
    if (failedItem)
        *failedItem = -1;
    if (items.empty())
        return FtpStatus();

    const bool sftp = m_endpoint.protocol == PublishProtocol::Sftp;
    const qsizetype total = qsizetype(items.size());
    std::vector<std::unique_ptr<Lane>> lanes;
    for (qsizetype i = 0; i < std::clamp<qsizetype>(connections, 1, total); ++i)
        lanes.push_back(std::make_unique<Lane>());
    CURLM* multi = curl_multi_init();
    qsizetype next = 0;
    // Items given back by a connection that could not log in, taken before the next new one.
    std::vector<qsizetype> retry;
    int busy = 0;
    bool stopping = false;
    FtpStatus failure;
    qsizetype failureItem = -1;
    // Files whose renaming the server refused or that a lane could not finish: they go again one by one,
    // where the session learns how this server replaces a file.
    std::vector<qsizetype> alone;

    auto fail = [&](const FtpStatus& status, qsizetype index) {
        if (failure.ok()) {
            failure = status;
            failureItem = index;
        }
        stopping = true;
    };
    auto takeItem = [&]() -> qsizetype {
        if (!retry.empty()) {
            const qsizetype index = retry.back();
            retry.pop_back();
            return index;
        }
        return next < total ? next++ : -1;
    };
    auto renameCommandsOf = [&](qsizetype index) {
        const UploadItem& item = items[size_t(index)];
        const QString folder = NormalizeRemotePath(item.folder);
        return renameCommands(folder + TemporaryUploadName(item.name), folder + item.name);
    };
    auto start = [&](Lane& lane) {
        if (lane.busy || lane.retired)
            return;
        if (m_progress && m_progress->cancelRequested())
            stopping = true;
        qsizetype index = stopping ? -1 : takeItem();
        while (index >= 0) {
            const UploadItem& item = items[size_t(index)];
            if (const std::optional<FtpStatus> invalid = InvalidName(item.folder, item.name))
                return fail(*invalid, index);
            if (events.starting && !events.starting(index))
                return fail(FtpStatus{CURLE_ABORTED_BY_CALLBACK, {}, {}}, index);
            lane.source.setFileName(item.localFile);
            if (lane.source.open(QIODevice::ReadOnly))
                break;
            fail(FtpStatus{CURLE_READ_ERROR, lane.source.errorString(), {}}, index);
            index = -1;
        }
        // After a failure the files that arrived are still renamed: the server has them whole.
        if (index < 0 && lane.arrived < 0)
            return;
        const bool inPlace = m_replacing == Replacing::InPlace;
        if (index >= 0) {
            const UploadItem& item = items[size_t(index)];
            setUpload(lane.handle, lane.source, lane.source.size(), item.folder,
                      inPlace ? item.name : TemporaryUploadName(item.name), QString());
            // Paths from the log-in folder: no folder changes when the lanes take files from several
            // folders by turns. The folders exist already.
            if (!sftp)
                curl_easy_setopt(lane.handle.curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        } else {
            reset(lane.handle, folderUrl(QString()));
            curl_easy_setopt(lane.handle.curl, CURLOPT_NOBODY, 1L);
        }
        if (lane.arrived >= 0) {
            for (const QString& command : renameCommandsOf(lane.arrived))
                lane.handle.quote = curl_slist_append(lane.handle.quote, command.toUtf8().constData());
            curl_easy_setopt(lane.handle.curl, CURLOPT_QUOTE, lane.handle.quote);
        }
        lane.item = index;
        lane.renaming = std::exchange(lane.arrived, -1);
        lane.busy = true;
        curl_multi_add_handle(multi, lane.handle.curl);
        ++busy;
    };
    // True when `lane` failed on a connection of its own that never carried a byte while another lane
    // still works: most likely the server limits the connections per user.
    auto refusedExtraConnection = [&](const Lane& lane, const FtpStatus& status) {
        long connects = 0;
        curl_off_t uploaded = 0;
        curl_easy_getinfo(lane.handle.curl, CURLINFO_NUM_CONNECTS, &connects);
        curl_easy_getinfo(lane.handle.curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        const bool othersLeft =
            std::any_of(lanes.begin(), lanes.end(), [&](const std::unique_ptr<Lane>& other) {
                return other.get() != &lane && !other->retired;
            });
        return othersLeft && connects > 0 && uploaded == 0 &&
               (status.connectionLost() || status.loginRefused());
    };
    auto finish = [&](Lane& lane, CURLcode code) {
        curl_multi_remove_handle(multi, lane.handle.curl);
        --busy;
        lane.busy = false;
        lane.source.close();
        const qsizetype index = std::exchange(lane.item, -1);
        const qsizetype renamed = std::exchange(lane.renaming, -1);
        if (code == CURLE_OK) {
            if (renamed >= 0 && events.confirmed)
                events.confirmed(renamed);
            if (index >= 0 && m_replacing == Replacing::InPlace) {
                if (events.confirmed)
                    events.confirmed(index);
            } else {
                lane.arrived = index;
            }
            return;
        }
        const FtpStatus status = statusOf(lane.handle, code);
        if (code == CURLE_QUOTE_ERROR && m_replacing != Replacing::InPlace) {
            // The renaming comes first: the file of this transfer was not sent yet.
            if (renamed >= 0)
                alone.push_back(renamed);
            if (index >= 0)
                retry.push_back(index);
        } else if (refusedExtraConnection(lane, status)) {
            lane.retired = true;
            if (renamed >= 0)
                alone.push_back(renamed);
            if (index >= 0)
                retry.push_back(index);
        } else {
            // Whether the renaming got through is unknown; unconfirmed, the file goes again next time.
            fail(status, index >= 0 ? index : renamed);
        }
    };

    for (const std::unique_ptr<Lane>& lane : lanes)
        start(*lane);
    while (busy > 0) {
        if (m_progress && m_progress->cancelRequested()) {
            fail(FtpStatus{CURLE_ABORTED_BY_CALLBACK, {}, {}}, -1);
            break;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const CURL* done = message->easy_handle;
            const CURLcode code = message->data.result;
            const auto lane = std::find_if(lanes.begin(), lanes.end(), [&](const std::unique_ptr<Lane>& l) {
                return l->busy && l->handle.curl == done;
            });
            if (lane != lanes.end())
                finish(**lane, code);
            // Every free lane goes on, the one just finished as one that lost its item to a refused
            // connection.
            for (const std::unique_ptr<Lane>& free : lanes)
                start(*free);
        }
        // Returns at once when a new transfer is due, else when a socket is ready; the time-out bounds the
        // wait for a cancel.
        if (busy > 0)
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // What still runs after a cancel is cut off; its temporary file on the server is overwritten next time.
    for (const std::unique_ptr<Lane>& lane : lanes) {
        if (lane->busy)
            curl_multi_remove_handle(multi, lane->handle.curl);
    }
    lanes.clear();
    curl_multi_cleanup(multi);

    for (const qsizetype index : alone) {
        if (!failure.ok())
            break;
        const UploadItem& item = items[size_t(index)];
        const FtpStatus status = uploadFile(item.localFile, item.folder, item.name);
        if (!status.ok())
            fail(status, index);
        else if (events.confirmed)
            events.confirmed(index);
    }
    if (failedItem)
        *failedItem = failureItem;
    return failure;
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
    if (m_handle->curl) {
        curl_easy_cleanup(m_handle->curl);
        m_handle->curl = nullptr;
    }
    // The pooled connections go with the share; a new one is made on the next operation.
    if (m_pool->share) {
        curl_share_cleanup(m_pool->share);
        m_pool->share = nullptr;
    }
}

} // namespace velmora
