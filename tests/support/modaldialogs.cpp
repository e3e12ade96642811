#include "support/modaldialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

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
    QTimer::singleShot(0, qApp, [action = std::move(action), deadline] { Poll(action, deadline); });
}

} // namespace velmora::test
