#pragma once

#include "publish/ftpsession.h"
#include "publish/publishsettings.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace velmora {

class Prompter;
class Progress;

/// The local folders an upload works with.
struct PublishPaths
{
    /// The generated shop; the base of every remote path.
    QString exportFolder;
    /// What was sent last time, file by file ("ftpexport" of the shop).
    QString mirrorFolder;
};

struct PublishReport
{
    int files = 0;
    int sent = 0;
    int deleted = 0;
    int replaced = 0;
};

/// Puts a shop's export onto its web space: checks the connection, sends what changed since the last
/// upload and handles pages the export no longer has. Messages go to the prompter, progress and the cancel
/// flag through the progress. Up to four connections, each on a thread of its own, share the transfer.
class Publisher
{
public:
    Publisher(PublishSettings settings, QString password, PublishPaths paths, TrustFiles trust,
              Prompter& prompter, Progress& progress);
    ~Publisher();
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    /// The whole publication: settings check, connection check, upload of the export, stale pages.
    bool Publish();

    /// Logs in (three attempts), makes sure the remote root exists (asking before creating it) and proves
    /// with a test file read back over HTTP that the web address serves that folder. The connection stays
    /// open on success.
    bool ConnectAndTest();
    /// Sends the files of the export folder that need it (all of them unless only changed files are asked
    /// for; with "check all" also those whose size on the server differs) and records each in the mirror
    /// once it arrived. Connects first when needed.
    bool UploadFiles(const QStringList& files);
    /// Deletes or replaces on the server what the mirror holds but the export does not, as the settings say.
    bool RemoveStaleFiles();

    const PublishReport& report() const { return m_report; }
    /// At most this many connections for a large upload (default 4).
    void setMaxConnections(int count) { m_maxConnections = std::max(1, count); }

private:
    bool Connect();
    bool UploadList(const QString& root, const QStringList& files);
    /// For each of `files` whether it needs sending: all of them unless only changed files are asked for.
    std::vector<char> ChangedFiles(const QStringList& files) const;
    /// Adds to `toSend` each of `files` that the server holds with another size or not at all.
    bool CheckRemoteSizes(const QString& root, const QStringList& files, QStringList& toSend);
    QString RemoteFolderOf(const QString& root, const QString& file) const;
    void Warn(const QString& text);
    void ShowFailure(const QString& text);
    /// Closes the session after a failed step and says what failed (nothing when cancelled); always false.
    bool Abandon(const FtpStatus& status, const QString& what);

    PublishSettings m_settings;
    PublishPaths m_paths;
    Prompter& m_prompter;
    Progress& m_progress;
    Endpoint m_endpoint;
    TrustFiles m_trust;
    std::unique_ptr<FtpSession> m_session;
    bool m_tested = false;
    int m_maxConnections = 4;
    PublishReport m_report;
};

} // namespace velmora
