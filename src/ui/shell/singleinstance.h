#pragma once

#include <QObject>

class QLocalServer;

namespace velmora {

/// One running program per user and workspace: the first start listens on a local socket of its own; a later
/// start on the same workspace asks it to come forward and ends, while a start on another workspace runs a
/// program of its own. The first brings its windows forward whatever it shows at the time, the start dialog
/// included.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    /// `workspace` is the folder this start works in, as given or by default.
    explicit SingleInstance(const QString& workspace, QObject* parent = nullptr);

    /// True when another instance answered and was asked to come forward; this process should end.
    bool AskRunningInstance();
    /// Starts listening; a later start brings this process's windows forward.
    void Listen();

    /// In $XDG_RUNTIME_DIR, which only the user can enter, when there is one; else a per-user name in the
    /// temporary folder. The name carries a digest of the workspace's path, whichever way it was written.
    static QString ServerName(const QString& workspace);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

/// Brings the program's main window to the front, restoring it when minimised.
void BringToFront();

} // namespace velmora
