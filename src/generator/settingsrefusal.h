#pragma once

#include "core/error.h"

namespace velmora {

/// The window where the user mends a refused setting, so that the desktop program can offer to open it.
enum class SettingsWindow
{
    None,
    FtpSettings,
    ContactLink,
    OrderSetup,
    ShippingSetup,
    PaymentSetup,
    DesignChange
};

/// The menu path of a window as the user finds it ("Einrichtung/Bestellung...").
QString SettingsWindowPath(SettingsWindow window);

/// A setting that stops a run; the message says what is wrong, in which window and field it is mended.
class SettingsRefusal : public VelmoraError
{
public:
    /// The message is `what`, then the window's menu path and the field's label (when given).
    SettingsRefusal(const QString& what, SettingsWindow window, const QString& field = {});
    /// A message that already says where to mend it.
    static SettingsRefusal withMessage(QString message, SettingsWindow window);

    SettingsWindow window() const noexcept { return m_window; }

private:
    SettingsRefusal(QString message, SettingsWindow window, int);
    SettingsWindow m_window;
};

} // namespace velmora
