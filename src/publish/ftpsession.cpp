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
    QTemporaryFile knownHosts;
    QString hostKeyProblem;
    QString hostLabel;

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
    : m_endpoint(std::move(endpoint)), m_trust(std::move(trust)), m_progress(progress), m_handle(new Handle)
{
    EnsureCurlInitialised();
    m_handle->hostLabel = m_endpoint.host;
    if (m_endpoint.protocol == PublishProtocol::Sftp) {
        // libcurl reads one known_hosts file; the user's and the workspace's entries are joined for it.
        if (m_handle->knownHosts.open()) {
            for (const QString& name : m_trust.knownHostsFiles) {
                QFile file(name);
                if (file.open(QIODevice::ReadOnly))
                    m_handle->knownHosts.write(file.readAll() + '\n');
            }
            m_handle->knownHosts.flush();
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

void FtpSession::prepare(const QString& url)
{
    if (!m_handle->curl) {
        m_handle->curl = curl_easy_init();
        CURL* c = m_handle->curl;
        const bool sftp = m_endpoint.protocol == PublishProtocol::Sftp;
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, sftp ? "sftp" : "ftp");
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_handle->error);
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
            curl_easy_setopt(c, CURLOPT_SSH_KNOWNHOSTS, m_handle->knownHosts.fileName().toUtf8().constData());
            curl_easy_setopt(c, CURLOPT_SSH_KEYFUNCTION, Handle::HostKeyCheck);
            curl_easy_setopt(c, CURLOPT_SSH_KEYDATA, m_handle.get());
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
    CURL* c = m_handle->curl;
    curl_easy_setopt(c, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(c, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, DiscardData);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, nullptr);
    curl_slist_free_all(m_handle->quote);
    m_handle->quote = nullptr;
    curl_slist_free_all(m_handle->postQuote);
    m_handle->postQuote = nullptr;
    m_handle->error[0] = '\0';
    m_handle->hostKeyProblem.clear();
}

FtpStatus FtpSession::perform()
{
    FtpStatus status;
    if (m_progress && m_progress->cancelRequested()) {
        status.code = CURLE_ABORTED_BY_CALLBACK;
        return status;
    }
    const CURLcode code = curl_easy_perform(m_handle->curl);
    status.code = code;
    status.detail = QString::fromUtf8(m_handle->error[0] ? m_handle->error : curl_easy_strerror(code));
    if (code == CURLE_OK) {
        const char* entry = nullptr;
        if (curl_easy_getinfo(m_handle->curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
            m_home = QString::fromUtf8(entry);
    } else if (!m_handle->hostKeyProblem.isEmpty()) {
        status.trustProblem = m_handle->hostKeyProblem;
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

FtpStatus FtpSession::transfer(QIODevice& source, qint64 size, const QString& folder, const QString& name,
                               const QString& renameTo)
{
    prepare(folderUrl(folder) + EncodePath(name));
    CURL* c = m_handle->curl;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadFromDevice);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    if (!renameTo.isEmpty()) {
        const QString remoteFolder = NormalizeRemotePath(folder);
        for (const QString& command : renameCommands(remoteFolder + name, remoteFolder + renameTo))
            m_handle->postQuote = curl_slist_append(m_handle->postQuote, command.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, m_handle->postQuote);
    }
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
}

} // namespace velmora
