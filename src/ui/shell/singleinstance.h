#pragma once

#include <QObject>

class QLocalServer;

namespace velmora {

/// One running program per user: the first start listens on a per-user local socket; a later start asks it
/// to come forward and ends. The first brings its windows forward whatever it shows at the time, the start
/// dialog included.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);

    /// True when another instance answered and was asked to come forward; this process should end.
    bool AskRunningInstance();
    /// Starts listening; a later start brings this process's windows forward.
    void Listen();

    /// In $XDG_RUNTIME_DIR, which only the user can enter, when there is one; else a per-user name in the
    /// temporary folder.
    static QString ServerName();

private:
    QLocalServer* m_server = nullptr;
};

/// Brings the program's main window to the front, restoring it when minimised.
void BringToFront();

} // namespace velmora
