/*
 * Builds the message of a setting that stops a run: SettingsWindowPath gives the menu path of each
 * settings window, the public constructor joins the problem, that path and an optional field
 * label, and withMessage keeps a finished message. Both reach the private constructor, whose
 * unnamed int only sets it apart.
 */
#include "generator/settingsrefusal.h"

namespace velmora {

QString SettingsWindowPath(SettingsWindow window)
{
    switch (window) {
    case SettingsWindow::FtpSettings:
        return QStringLiteral("Shop/FTP Einstellungen...");
    case SettingsWindow::ContactLink:
        return QStringLiteral("Links/Kontakt...");
    case SettingsWindow::OrderSetup:
        return QStringLiteral("Einrichtung/Bestellung...");
    case SettingsWindow::ShippingSetup:
        return QStringLiteral("Einrichtung/Versandarten...");
    case SettingsWindow::PaymentSetup:
        return QStringLiteral("Einrichtung/Zahlungsweisen...");
    case SettingsWindow::DesignChange:
        return QStringLiteral("Design/Design wechseln...");
    // None, like any value not listed, gives an empty path.
    case SettingsWindow::None:
        break;
    }
    return {};
}

SettingsRefusal::SettingsRefusal(const QString& what, SettingsWindow window, const QString& field)
    : SettingsRefusal(what + QStringLiteral("\r\rÜberprüfen Sie dies unter:\r") + SettingsWindowPath(window) +
                          (field.isEmpty() ? QString() : QStringLiteral(", Feld „%1“").arg(field)),
                      window, 0)
{
}

SettingsRefusal::SettingsRefusal(QString message, SettingsWindow window, int)
    : VelmoraError(std::move(message)), m_window(window)
{
}

SettingsRefusal SettingsRefusal::withMessage(QString message, SettingsWindow window)
{
    return SettingsRefusal(std::move(message), window, 0);
}

} // namespace velmora
