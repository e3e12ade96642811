#pragma once

#include <functional>

class QString;
class QWidget;

namespace velmora::test {

/// Runs `action` on the next modal dialog once it is shown. When none appears within `timeoutMs` the test
/// fails at once instead of waiting for the test's time-out.
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

/// With VELMORA_SCREENSHOTS set, saves the shown window there under `name` for the documentation; otherwise
/// does nothing. Run the test under Xvfb with QT_QPA_PLATFORM=xcb for pictures with real window fonts.
void SaveScreenshot(QWidget* window, const QString& name);

} // namespace velmora::test
