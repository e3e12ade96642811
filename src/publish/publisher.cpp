/*
 * Publishes the exported shop to a server over an FtpSession. Publish validates the settings, then
 * connects and tests the target, sends new or changed files, and finally deletes or replaces
 * remote files left over from earlier exports, stopping at the first step that fails.
 * ConnectAndTest uploads a temporary file and reads it back through the shop's web address.
 * m_tested records that this test passed, and any failed step clears it and closes the session, so
 * the next step reconnects and tests again. Confirmed uploads are copied into a mirror folder by
 * MirrorWriter on its own thread, and that folder feeds the change and stale checks. Messages go
 * through the Prompter and are held back once a cancel is requested.
 */
#include "publish/publisher.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "publish/uploadmirror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velmora {

namespace {

// The read-back through the web address must return exactly these bytes for the test to pass.
const char* const TestFileContent = "UploadTestFile";
// Files the checked connection sends before the others join in.
constexpr qsizetype SentAlone = 2;
// Often enough that the file name moves smoothly, seldom enough that the window is not flooded.
constexpr qint64 ProgressIntervalMs = 50;

QString CausesAndRemedies()
{
    return QStringLiteral(
        "Mögliche Ursachen:\r1. Ihre Angaben sind fehlerhaft\r2. Sie haben nicht genügend Rechte\r3. Eine "
        "Firewall "
        "blockiert den Port\r4. Ein Proxyserver blockiert den Port\r5. Sonstige "
        "Internetverbindungsprobleme\r\r"
        "Mögliche Abhilfe:\r1. Überpüfen Sie Ihre Angaben\r2. Wählen Sie sich manuell in das Internet "
        "ein\r3. "
        "Überprüfen Sie ggf. Ihre Firewalleinstellungen\r4. Überprüfen Sie ggf. Ihre Proxyeinstellungen");
}

size_t AppendTo(char* data, size_t size, size_t count, void* target)
{
    // Taking every byte keeps libcurl going; a smaller return would end the transfer with a write
    // error.
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

/// The body of a web address, always from the server; whatever the status, as long as anything arrives.
/// What the web address answered to the read-back of the test file.
struct HttpAnswer
{
    // The curl result. It stays CURLE_OK even for an error page, because FetchWithoutCache sets no
    // fail-on-error option.
    CURLcode code = CURLE_OK;
    // The HTTP status of the last response read back after the transfer; 0 when no response
    // arrived.
    long status = 0;
    QByteArray body;
    QString error;

    /// Nothing serves the address yet: no such name, nobody listening, no answer in time, or an error page.
    /// A domain that is not live yet looks like this; the upload itself does not need it.
    bool notServing() const
    {
        // Example: a 404 page arrives with CURLE_OK and status 404 and counts as not serving. A
        // 200 with the wrong body does not count, and the caller treats it as a mismatch.
        return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT ||
               code == CURLE_OPERATION_TIMEDOUT || (code == CURLE_OK && status >= 400);
    }
    QString reason() const
    {
        if (code != CURLE_OK)
            return error;
        return QStringLiteral("HTTP-Status %1").arg(status);
    }
};

HttpAnswer FetchWithoutCache(const QString& address)
{
    HttpAnswer answer;
    // Freed by hand at the end; every path after this check reaches curl_easy_cleanup.
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.code = CURLE_FAILED_INIT;
        answer.error = QString::fromUtf8(curl_easy_strerror(answer.code));
        return answer;
    }
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers =
        curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache");
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, as needed when other threads run in the
    // process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    answer.code = curl_easy_perform(curl);
    // Read even after a failed transfer, so `status` holds whatever response code libcurl last
    // saw.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // The error buffer holds libcurl's detailed message when it wrote one; otherwise the generic
    // text for the code is used.
    if (answer.code != CURLE_OK)
        answer.error =
            error[0] ? QString::fromUtf8(error) : QString::fromUtf8(curl_easy_strerror(answer.code));
    return answer;
}

QString TransferErrorText(const FtpStatus& status)
{
    // A certificate or host-key problem is shown exactly as reported, ahead of any text chosen by
    // code.
    if (!status.trustProblem.isEmpty())
        return status.trustProblem;
    if (status.connectionLost())
        return QStringLiteral("Verbindung wurde unterbrochen (%1)").arg(status.detail);
    if (status.code == CURLE_UPLOAD_FAILED || status.code == CURLE_REMOTE_DISK_FULL)
        return QStringLiteral("Der Server hat die Datei nicht angenommen (%1)").arg(status.detail);
    if (status.code == CURLE_REMOTE_ACCESS_DENIED)
        return QStringLiteral("Zugriff auf das Verzeichnis verweigert (%1)").arg(status.detail);
    return QStringLiteral("Übertragungsfehler (%1)").arg(status.detail);
}

/// Writes the mirror copies of confirmed files on its own thread, so that no transfer waits for the disk.
class MirrorWriter
{
public:
    // m_thread is declared last, so the worker starts only after the strings, mutex, condition,
    // queue and flags it uses are constructed.
    MirrorWriter(QString exportFolder, QString mirrorFolder)
        : m_export(std::move(exportFolder)), m_mirror(std::move(mirrorFolder)), m_thread([this] { run(); })
    {
    }
    // Joins the worker if finish was not called yet; a second finish finds the thread no longer
    // joinable and just returns m_error.
    ~MirrorWriter() { finish(); }
    MirrorWriter(const MirrorWriter&) = delete;
    MirrorWriter& operator=(const MirrorWriter&) = delete;

    /// Records `file` as confirmed by the server.
    void add(const QString& file)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Called from the upload callbacks; the worker later takes the whole queue in one
            // swap.
            m_queue.push_back(file);
        }
        m_wake.notify_one();
    }
    // Atomic, so upload callbacks can poll it while the worker sets it.
    bool failed() const { return m_failed; }
    /// Writes what is still queued and stops; the first failure's message, empty when every copy was written.
    QString finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_finishing = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        // Read only after the join, so the worker's last write to m_error is visible here.
        return m_error;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_finishing || !m_queue.empty(); });
            // An empty queue after waking can only mean finish was called, and every file queued
            // before that has been handled.
            if (m_queue.empty())
                return;
            std::vector<QString> batch;
            batch.swap(m_queue);
            // The lock is released while copying, so add never waits for the disk.
            lock.unlock();
            for (const QString& file : batch) {
                // After the first failure the rest of each batch is skipped, but batches are still
                // taken, so the queue drains and finish can return.
                if (m_failed)
                    break;
                try {
                    UpdateMirror(m_export, m_mirror, file);
                } catch (const VelmoraError& error) {
                    m_error = error.message();
                    m_failed = true;
                }
            }
            lock.lock();
        }
    }

    QString m_export;
    QString m_mirror;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<QString> m_queue;
    bool m_finishing = false;
    std::atomic_bool m_failed{false};
    QString m_error;
    std::thread m_thread;
};

/// Says yes at most every ProgressIntervalMs.
class ProgressThrottle
{
public:
    ProgressThrottle() { m_clock.start(); }
    bool due()
    {
        const qint64 now = m_clock.elapsed();
        if (now < m_next)
            return false;
        // Example: calls at 0, 30 and 55 ms answer yes, no, yes, since m_next starts at 0 and
        // moves to 50 after the first call.
        m_next = now + ProgressIntervalMs;
        return true;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_next = 0;
};

void Wait(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

} // namespace

Publisher::Publisher(PublishSettings settings, QString password, PublishPaths paths, TrustFiles trust,
                     Prompter& prompter, Progress& progress)
    : m_settings(std::move(settings)), m_paths(std::move(paths)), m_prompter(prompter), m_progress(progress),
      m_trust(std::move(trust))
{
    // The endpoint copies the settings once, with host and user trimmed; the password comes
    // separately from the caller.
    m_endpoint.protocol = m_settings.protocol;
    m_endpoint.host = m_settings.server.trimmed();
    m_endpoint.port = m_settings.PortNumber();
    m_endpoint.passive = m_settings.passive;
    m_endpoint.user = m_settings.user.trimmed();
    m_endpoint.password = std::move(password);
}

Publisher::~Publisher() = default;

void Publisher::Warn(const QString& text)
{
    // Nothing is shown once a cancel has been requested.
    if (!m_progress.cancelRequested())
        m_prompter.showMessage(MessageKind::Warning, QStringLiteral("Warnung"), text);
}

bool Publisher::Abandon(const FtpStatus& status, const QString& what)
{
    // A session that failed mid-way is not trusted for the next step; a cancel needs no message.
    m_session->close();
    // Cleared so the next step reconnects and tests again before it uses a session.
    m_tested = false;
    if (!status.cancelled())
        ShowFailure(what + QStringLiteral("\r\r") + TransferErrorText(status));
    // Always false, so callers can return its result directly.
    return false;
}

void Publisher::ShowFailure(const QString& text)
{
    if (!m_progress.cancelRequested())
        m_prompter.showMessage(MessageKind::Error, MessageCaption(), text);
}

QString Publisher::RemoteFolderOf(const QString& root, const QString& file) const
{
    // Example: with export folder /e and file /e/img/a.png, relative is img and the result is
    // root/img normalised. A file directly in /e gives a dot, which is cleared, leaving root
    // followed by a slash for NormalizeRemotePath.
    QString relative = QDir(m_paths.exportFolder).relativeFilePath(QFileInfo(file).path());
    if (relative == QLatin1String("."))
        relative.clear();
    return NormalizeRemotePath(root + u'/' + relative);
}

bool Publisher::Publish()
{
    m_report = PublishReport();
    if (!ValidateSettings(m_settings, &m_prompter))
        return false;
    const QStringList files = ListFilesRecursive(m_paths.exportFolder);
    // An empty export would make every page on the server look stale.
    if (files.isEmpty()) {
        m_prompter.showMessage(
            MessageKind::Information, MessageCaption(),
            QStringLiteral("Der Export-Ordner enthält keine Dateien. Erzeugen Sie den Shop, "
                           "bevor Sie ihn veröffentlichen."));
        return false;
    }
    // Short-circuits in order: nothing is uploaded without a passing test, and stale files are
    // handled only after every upload succeeded.
    return ConnectAndTest() && UploadFiles(files) && RemoveStaleFiles();
}

bool Publisher::Connect()
{
    // A fresh session for each call; assigning destroys any earlier one.
    m_session = std::make_unique<FtpSession>(m_endpoint, m_trust, &m_progress);
    FtpStatus status;
    // Up to three logins with 500 ms between them and no wait after the last; a cancel is checked
    // before each attempt.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (m_progress.cancelRequested())
            return false;
        status = m_session->login();
        // A refused certificate or host key stays refused; asking again would only repeat the message.
        if (status.ok() || status.cancelled() || !status.trustProblem.isEmpty())
            break;
        m_session->close();
        if (attempt < 3)
            Wait(std::chrono::milliseconds(500));
    }
    if (status.ok())
        return true;
    if (status.cancelled())
        return false;
    // A trust problem is shown as an error; every other failure is only a warning with the usual
    // causes appended.
    if (!status.trustProblem.isEmpty())
        ShowFailure(status.trustProblem);
    else if (status.loginRefused())
        Warn(QStringLiteral("Verbindungsversuch für Benutzer %1 fehlgeschlagen!").arg(m_endpoint.user) +
             QStringLiteral("\r\r") + CausesAndRemedies());
    else if (status.code == CURLE_OPERATION_TIMEDOUT)
        Warn(QStringLiteral("Zeitüberschreitung beim Verbindungsversuch!\r\r") + CausesAndRemedies());
    else
        Warn(QStringLiteral("Verbindungsversuch fehlgeschlagen!\r\r") + status.detail +
             QStringLiteral("\r\r") + CausesAndRemedies());
    // On failure no session is kept, so m_session stays null until the next Connect.
    m_session.reset();
    return false;
}

bool Publisher::ConnectAndTest()
{
    m_tested = false;
    if (m_progress.cancelRequested())
        return false;
    m_progress.setStep(QStringLiteral("Verbinden mit %1...").arg(m_endpoint.host));
    if (!Connect())
        return false;

    const QString root = NormalizeRemotePath(m_settings.RootFolder());
    FtpStatus status = m_session->folderExists(root);
    if (!status.ok()) {
        // Any error other than a missing folder stops here without offering to create the folder.
        if (!status.missingFolder()) {
            Warn(QStringLiteral("FTP-Verzeichnis '%1' nicht vorhanden!\r\r%2")
                     .arg(root, TransferErrorText(status)));
            return false;
        }
        if (!m_prompter.askYesNo(
                QStringLiteral("Bestätigung"),
                QStringLiteral("FTP-Verzeichnis '%1' nicht vorhanden!\r\rVerzeichnis erstellen?").arg(root),
                true))
            return false;
        status = m_session->createFolder(root);
        if (!status.ok()) {
            Warn(QStringLiteral("FTP-Verzeichnis '%1' nicht vorhanden!\r\r").arg(root) + CausesAndRemedies());
            return false;
        }
    }

    // The test file proves that what lands in the remote root is what the web address serves.
    QTemporaryFile testFile(QDir::tempPath() + QStringLiteral("/uploadtest-XXXXXX.txt"));
    // The written byte count must equal the content length; a short write fails before anything is
    // sent.
    if (!testFile.open() || testFile.write(TestFileContent) != qint64(qstrlen(TestFileContent)) ||
        !testFile.flush()) {
        ShowFailure(
            QStringLiteral("Die Testdatei kann nicht geschrieben werden: %1").arg(testFile.errorString()));
        return false;
    }
    // Lowercased like every uploaded name, so the web address fetched below matches the remote
    // file name.
    const QString testName = QFileInfo(testFile.fileName()).fileName().toLower();
    status = m_session->uploadFile(testFile.fileName(), root, testName);
    if (!status.ok()) {
        if (!status.cancelled())
            Warn(QStringLiteral("Schreibversuch auf FTP-Verzeichnis fehlgeschlagen!\r\r") +
                 CausesAndRemedies());
        // m_tested is still false from the start of this method, so a later step will test again.
        m_session->close();
        return false;
    }
    QString address = m_settings.shopUrl.trimmed();
    // An address ending in a slash would otherwise give two slashes before the test file name.
    if (address.endsWith(u'/'))
        address.chop(1);
    const HttpAnswer answer = FetchWithoutCache(address + u'/' + testName);
    bool result = false;
    if (answer.notServing()) {
        // A new shop's domain is often not live yet: the files can go up all the same.
        Warn(QStringLiteral(
                 "Die Internet-Adresse %1 antwortet nicht (%2).\r\rDie FTP-Verbindung funktioniert, "
                 "die Dateien werden übertragen. Ob die Adresse den Shop zeigt, lässt sich erst "
                 "prüfen, wenn sie erreichbar ist (z. B. sobald Ihre Domain eingerichtet ist).")
                 .arg(m_settings.shopUrl.trimmed(), answer.reason()));
        // The upload path works, so the run goes on; only the link to the web address is unproven.
        result = true;
    } else if (answer.code != CURLE_OK) {
        Warn(
            QStringLiteral("HTTP / FTP Verzeichnisvergleich fehlgeschlagen!\rDie Internet-Adresse %1 meldet: "
                           "%2\r\r")
                .arg(m_settings.shopUrl.trimmed(), answer.reason()) +
            CausesAndRemedies());
    } else if (answer.body != TestFileContent) {
        Warn(QStringLiteral(
                 "Internet-Adresse (HTTP) und entferntes Verzeichnis (FTP) stimmen nicht überein!\r\r") +
             CausesAndRemedies());
    } else {
        result = true;
    }

    // The test file is removed in every case, but a failed removal only fails the test when the
    // read-back had passed.
    status = m_session->removeFile(root, testName);
    if (result && !status.ok()) {
        Warn(QStringLiteral("Leseversuch auf FTP-Verzeichnis fehlgeschlagen!\r\r") + CausesAndRemedies());
        result = false;
    }
    m_tested = result;
    return result;
}

bool Publisher::UploadFiles(const QStringList& files)
{
    // Publish has just tested; this tests again only after a later step failed, or when
    // UploadFiles is called on its own.
    if (!m_tested && !ConnectAndTest())
        return false;
    m_report.files = int(files.size());
    QStringList toSend;
    QStringList toCheck;
    m_progress.setStep(QStringLiteral("Geänderte Dateien werden ermittelt..."));
    const std::vector<char> changed = ChangedFiles(files);
    if (m_progress.cancelRequested())
        return false;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Changed files are sent. Unchanged ones have their size checked on the server only when
        // checkAll is set; otherwise they are skipped.
        if (changed[size_t(i)])
            toSend.append(files.at(i));
        else if (m_settings.checkAll)
            toCheck.append(files.at(i));
    }
    const QString root = NormalizeRemotePath(m_settings.RootFolder());
    if (!toCheck.isEmpty() && !CheckRemoteSizes(root, toCheck, toSend))
        return false;
    return UploadList(root, toSend);
}

std::vector<char> Publisher::ChangedFiles(const QStringList& files) const
{
    // All flags start at 1, so without onlyChanged every file is sent. Each flag is a separate
    // char, so threads writing different indices touch different bytes, which a packed
    // std::vector<bool> would not give.
    std::vector<char> changed(size_t(files.size()), 1);
    if (!m_settings.onlyChanged)
        return changed;
    // Reading and comparing two copies of every file is the whole work of a publication that finds nothing
    // to send; every core takes files from the list.
    std::atomic<qsizetype> next{0};
    auto work = [&] {
        // Each next++ hands one index to exactly one thread, so no file is compared twice; on a
        // cancel the remaining flags stay at 1.
        for (qsizetype i = next++; i < files.size() && !m_progress.cancelRequested(); i = next++)
            changed[size_t(i)] = FileNeedsUpload(m_paths.exportFolder, m_paths.mirrorFolder, files.at(i));
    };
    std::vector<std::thread> helpers;
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    // Example: 8 cores and 200 files give min(8, 200/64 + 1) = 4 workers, three helpers plus this
    // thread; with under 64 files no helper starts.
    for (qsizetype i = 1; i < std::min(cores, files.size() / 64 + 1); ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return changed;
}

bool Publisher::CheckRemoteSizes(const QString& root, const QStringList& files, QStringList& toSend)
{
    m_progress.setStep(QStringLiteral("Dateien auf dem Server werden geprüft..."));
    m_progress.setMaximum(int(files.size()));
    int position = 0;
    for (const QString& file : files) {
        if (m_progress.cancelRequested())
            return false;
        const QString folder = RemoteFolderOf(root, file);
        const QString name = QFileInfo(file).fileName().toLower().trimmed();
        m_progress.setItem(folder + name);
        FtpStatus status;
        const std::optional<qint64> size = m_session->fileSize(folder, name, &status);
        // Only a lost connection, a cancel or a trust problem stops the check; any other error
        // falls through to the size comparison below.
        if (status.connectionLost() || status.cancelled() || !status.trustProblem.isEmpty())
            return Abandon(status,
                           QStringLiteral("Die Datei '%1' konnte nicht geprüft werden.").arg(folder + name));
        // A missing file, or a server that does not tell the size, gets the file again.
        if (size != QFileInfo(file).size())
            toSend.append(file);
        m_progress.setPosition(++position);
    }
    return true;
}

bool Publisher::UploadList(const QString& root, const QStringList& files)
{
    m_progress.setStep(QStringLiteral("Dateien werden übertragen..."));
    m_progress.setMaximum(int(files.size()));
    m_progress.setPosition(0);
    if (files.isEmpty())
        return true;

    // Every folder once, before the transfer: the connections then never find a folder missing.
    QStringList folders;
    QSet<QString> seenFolders;
    for (const QString& file : files) {
        const QString folder = RemoteFolderOf(root, file);
        // Each folder is created once and the root is left out, since the test already ensured it
        // exists.
        if (folder != root && !seenFolders.contains(folder)) {
            seenFolders.insert(folder);
            folders.append(folder);
        }
    }
    // With every folder created before the transfer starts, a failure here stops the run before
    // any file is sent.
    FtpStatus status = m_session->createFolders(folders);
    if (!status.ok())
        return Abandon(status,
                       QStringLiteral("Die Verzeichnisse auf dem Server konnten nicht angelegt werden."));

    std::vector<UploadItem> items;
    items.reserve(size_t(files.size()));
    for (const QString& file : files)
        items.push_back({file, RemoteFolderOf(root, file), QFileInfo(file).fileName().toLower().trimmed()});

    int done = 0;
    QString failure;
    MirrorWriter mirror(m_paths.exportFolder, m_paths.mirrorFolder);
    ProgressThrottle throttle;
    // Indices are counted from `offset` in the list of all items.
    auto send = [&](qsizetype offset, qsizetype count, int connections) {
        // The part is a copy, and every index the session passes to the events refers to it, not
        // to `items`.
        const std::vector<UploadItem> part(items.begin() + offset, items.begin() + offset + count);
        UploadEvents events;
        events.starting = [&](qsizetype index) {
            // Answers false once the mirror writer has failed, or when ForgetMirrorCopy throws,
            // whose message becomes the run's failure.
            if (mirror.failed())
                return false;
            try {
                ForgetMirrorCopy(m_paths.exportFolder, m_paths.mirrorFolder, part[size_t(index)].localFile);
            } catch (const VelmoraError& error) {
                failure = error.message();
                return false;
            }
            return true;
        };
        events.confirmed = [&](qsizetype index) {
            const UploadItem& item = part[size_t(index)];
            mirror.add(item.localFile);
            if (throttle.due())
                m_progress.setItem(item.folder + item.name);
            // `done` counts confirmations across both calls of send and drives the progress bar.
            m_progress.setPosition(++done);
        };
        qsizetype failedItem = -1;
        const FtpStatus sent = m_session->uploadFiles(part, connections, events, &failedItem);
        // Only the first message is kept, and only when the session named the file that failed.
        if (!sent.ok() && !sent.cancelled() && failure.isEmpty() && failedItem >= 0) {
            const UploadItem& item = part[size_t(failedItem)];
            failure = QStringLiteral("Die Datei '%1' konnte nicht übertragen werden.\r\r%2")
                          .arg(item.folder + item.name, TransferErrorText(sent));
        }
        return sent.ok();
    };
    // The first files go over the checked connection alone: should the server fail at once, it fails with
    // one file on its way rather than several, and what it confirmed before is kept. Then the others join
    // in; one the server turns away (many hosts limit the connections per user) leaves its files to them.
    const qsizetype total = qsizetype(items.size());
    // Example: 10 items send 2 alone and then 8 over m_maxConnections; a single item is sent alone
    // and the second call is skipped.
    const qsizetype alone = std::min(SentAlone, total);
    // The other connections join only when every file of the first part was confirmed.
    if (send(0, alone, 1) && alone < total)
        send(alone, total - alone, m_maxConnections);
    // The copies of the files the server confirmed are written even when the run stops early.
    const QString mirrorFailure = mirror.finish();
    m_progress.setPosition(done);

    // Added rather than set, so files the server confirmed count even when the run stops early.
    m_report.sent += done;
    if (failure.isEmpty())
        failure = mirrorFailure;
    const bool cancelled = m_progress.cancelRequested();
    // A shortfall without any message, such as after a cancel, also closes the session and fails
    // the run.
    if (!failure.isEmpty() || cancelled || done < total) {
        m_session->close();
        m_tested = false;
        if (!failure.isEmpty())
            ShowFailure(failure);
        return false;
    }
    return true;
}

bool Publisher::RemoveStaleFiles()
{
    // Keep leaves remote leftovers alone and needs no connection.
    if (m_settings.staleAction == StaleAction::Keep)
        return true;
    if (!m_tested && !ConnectAndTest())
        return false;
    const QStringList stale = StaleFiles(m_paths.exportFolder, m_paths.mirrorFolder);
    if (stale.isEmpty())
        return true;
    m_progress.setStep(QStringLiteral("Veraltete Seiten werden bearbeitet..."));
    const QString root = NormalizeRemotePath(m_settings.RootFolder());
    const QDir mirror(m_paths.mirrorFolder);
    // The replacement text is uploaded as UTF-8 bytes in place of each stale page.
    const QByteArray replacement = m_settings.staleText.toUtf8();
    for (const QString& relative : stale) {
        if (m_progress.cancelRequested())
            return false;
        const QString local = QDir(m_paths.exportFolder).filePath(relative);
        const QString folder = RemoteFolderOf(root, local);
        const QString name = QFileInfo(relative).fileName().toLower().trimmed();
        m_progress.setItem(folder + name);
        // Only a page can show the text; a stale picture or script is simply removed.
        const bool replace = m_settings.staleAction == StaleAction::Replace && IsPage(relative);
        const FtpStatus status =
            replace ? m_session->uploadData(replacement, folder, name) : m_session->removeFile(folder, name);
        // A file the server refuses to delete is mostly one that is gone already.
        if (!status.ok() && !(status.code == CURLE_QUOTE_ERROR && !replace))
            return Abandon(status, QStringLiteral("Die veraltete Datei '%1' konnte nicht bearbeitet werden.")
                                       .arg(folder + name));
        // The mirror copy is removed only after the server side was handled, whether the remote
        // file was replaced or deleted.
        QFile::remove(mirror.filePath(relative));
        // Each stale file adds one to either the replaced or the deleted count.
        ++(replace ? m_report.replaced : m_report.deleted);
    }
    return true;
}

} // namespace velmora
