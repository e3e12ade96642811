#pragma once

#include <functional>

class QWidget;

namespace velmora::test {

/// Runs `action` on the next modal dialog once it is shown. When none appears within `timeoutMs` the test
/// fails at once instead of waiting for the test's time-out.
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

} // namespace velmora::test
