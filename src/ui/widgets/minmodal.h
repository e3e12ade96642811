#pragma once

#include <QObject>

class QWidget;

namespace velmora {

/// Lets a modal window take the whole program to the task bar: gives the window a minimise button;
/// minimising it minimises the main window too, and activating it again brings the main window back. A
/// window creates one for itself before it is shown: `new MinimisableModal(this);` — it ends with the window.
class MinimisableModal final : public QObject
{
    Q_OBJECT

public:
    explicit MinimisableModal(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace velmora
