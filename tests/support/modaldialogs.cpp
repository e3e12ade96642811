/*
 * Drives modal dialogs in tests. WhenModal queues polling on the event loop until some widget is
 * the active modal one, then hands it to the action. SaveScreenshot stores a grab of a widget when
 * an environment variable names a folder.
 */
#include "support/modaldialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace velmora::test {

namespace {

void Poll(const std::function<void(QWidget*)>& action, QDeadlineTimer deadline)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        if (deadline.hasExpired()) {
            QTest::qFail("no modal dialog appeared", __FILE__, __LINE__);
            return;
        }
        QTimer::singleShot(10, qApp, [action, deadline] { Poll(action, deadline); });
        return;
    }
    action(modal);
}

} // namespace

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A zero delay means the first poll runs only once the caller has entered an event loop, such
    // as the one the modal dialog's exec() runs.
    QTimer::singleShot(0, qApp, [action = std::move(action), deadline] { Poll(action, deadline); });
}

void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(window->grab().save(folder + u'/' + name));
}

} // namespace velmora::test
