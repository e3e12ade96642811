/*
 * Ties a modal window to the visible main windows: an event filter on the window minimises each of
 * them when the window is minimised, and restores those that are minimised when the window is
 * activated again. The filter object is the window's child, so it ends with the window.
 */
#include "ui/widgets/minmodal.h"

#include "ui/widgets/widgetprompter.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

namespace velmora {

namespace {

QList<QMainWindow*> MainWindows()
{
    QList<QMainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<QMainWindow*>(widget); main && main->isVisible())
            windows.append(main);
    }
    return windows;
}

} // namespace

MinimisableModal::MinimisableModal(QWidget* window) : QObject(window), m_window(window)
{
    // a dialog has no minimise button of its own
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    window->installEventFilter(this);
}

bool MinimisableModal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowStateChange && m_window->isMinimized()) {
            for (QMainWindow* main : MainWindows())
                main->showMinimized();
        } else if (event->type() == QEvent::WindowActivate) {
            for (QMainWindow* main : MainWindows()) {
                if (main->isMinimized())
                    RestoreWindow(main);
            }
        }
    }
    // Events are only observed; the base call returns false, so the window still handles them.
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
