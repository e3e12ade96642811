#pragma once

#include <QObject>

class QLocalServer;

namespace velmora {

/// One running program per user: the first start listens on a per-user local socket; a later start asks it
/// to come forward and ends.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);

    /// True when another instance answered and was asked to come forward; this process should end.
    bool AskRunningInstance();
    /// Starts listening; later starts will reach this process.
    void Listen();

    static QString ServerName();

signals:
    void raiseRequested();

private:
    QLocalServer* m_server = nullptr;
};

/// Brings the program's main window to the front, restoring it when minimised.
void BringToFront();

} // namespace velmora
