/*
 * Shop commands that act on the global open-shop state: renaming the open shop through a repeated
 * name prompt, deleting a shop after a warning, and the confirmation asked before the demo shop
 * replaces what is open.
 */
#include "ui/shell/shopcommands.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "core/shopfolders.h"
#include "core/shopregistry.h"

namespace velmora {

bool RenameOpenShop()
{
    // With no shop open, or with the demo shop open, renaming is refused without asking.
    if (CurrentShopName.isEmpty() || IsDemoShopName(CurrentShopName))
        return false;
    QString text = CurrentShopName;
    // Asks again with the last typed text, untrimmed, until CheckNewShopName accepts its trimmed
    // form or the prompt is cancelled.
    for (;;) {
        const std::optional<QString> answer = CurrentPrompter().askText(
            QStringLiteral("Shop umbenennen"), QStringLiteral("Neuer Shopname:"), text, 0);
        if (!answer)
            return false;
        text = *answer;
        const QString name = text.trimmed();
        if (CheckNewShopName(name))
            break;
    }
    const QString name = text.trimmed();
    // The current shop is switched only after the registry rename succeeded.
    if (!RenameShopInRegistry(CurrentShopName, name))
        return false;
    SetCurrentShop(name);
    ShowMessageOk(QStringLiteral("Shop erfolgreich in '%1' umbenannt.").arg(name), MessageKind::Information);
    return true;
}

bool ConfirmAndDeleteShop(const QString& name)
{
    // An empty name returns false without showing the warning.
    if (name.isEmpty() ||
        !WarnYesNo(
            QStringLiteral("Shop löschen"),
            QStringLiteral("Shop '%1' soll UNWIDERRUFLICH gelöscht werden!\n\nSind Sie sicher?").arg(name)))
        return false;
    return MarkShopDeleted(name);
}

bool ConfirmOpenDemoShop()
{
    if (CurrentShopName.isEmpty())
        return true;
    const QString text =
        IsDemoShopName(CurrentShopName)
            ? QStringLiteral(
                  "Aktuelle Änderungen verwerfen und Demoshop erneut öffen!\n\nHinweis:\nÄnderungen im "
                  "Demoshop werden nicht gespeichert.\n\nSind Sie sicher?")
            : QStringLiteral(
                  "Aktuellen Shop schließen und Demoshop öffen!\n\nHinweis:\nÄnderungen im Demoshop werden "
                  "nicht gespeichert.\n\nSind Sie sicher?");
    return ConfirmYesNo(text, 11150);
}

} // namespace velmora
