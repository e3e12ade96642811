#pragma once

#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

/// A fresh workspace in a temporary folder, seeded like a first start and made the process's workspace.
/// Process state is reset on creation and destruction, so tests do not leak shops into each other.
class TempWorkspace
{
public:
    TempWorkspace();
    ~TempWorkspace();

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_valid; }
    /// Creates a registered shop copied from the demo template (or empty) and returns its folder.
    QString addShop(const QString& name, bool fromDemo = true);

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace velmora::test
