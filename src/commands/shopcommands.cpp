/*
 * Runs the shop-management commands on a ShopRegistry: find, rename, take back an orphaned shop,
 * delete, and the question before the demo shop opens. Messages go through the shared message
 * functions, and new names are asked for through CurrentPrompter. FindShop and CheckRegisteredShop
 * are the gates the other commands pass first. The rename and adopt paths loop on the prompt until
 * CheckNewShopName accepts the text or the user cancels. Deleting only marks the registry entry,
 * then removes the stored upload password for the shop's folder.
 */
#include "commands/shopcommands.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"
#include "publish/passwordstore.h"

namespace velmora {

ShopLocation FindShop(const ShopRegistry& registry, const QString& name)
{
    const ShopLocation shop = registry.location(name);
    if (!shop.isValid())
        ShowMessageOk(QStringLiteral("Shop '%1' nicht gefunden!").arg(name), MessageKind::Error);
    return shop;
}

bool CheckRegisteredShop(const ShopRegistry& registry, const QString& name)
{
    if (IsDemoShopName(name)) {
        ShowMessageOk(QStringLiteral("Der Demo Shop kann nicht umbenannt oder gelöscht werden!"),
                      MessageKind::Error);
        return false;
    }
    // FindShop shows "nicht gefunden" itself, so a false from here always comes with a message.
    return FindShop(registry, name).isValid();
}

ShopLocation RenameShop(ShopRegistry& registry, const QString& oldName, const QString& newName)
{
    // The registry is refreshed before any check, so the checks see its current entries.
    if (!registry.refresh() || !CheckRegisteredShop(registry, oldName))
        return {};
    const QString name = newName.trimmed();
    // The shop's own stored name is passed along, so the name check knows which shop is being
    // renamed.
    if (!CheckNewShopName(registry, name, registry.location(oldName).name))
        return {};
    if (!registry.rename(oldName, name))
        return {};
    return registry.location(name);
}

ShopLocation RenameOpenShop(ShopRegistry& registry, const ShopLocation& open)
{
    if (!open.isValid() || open.isDemo())
        return {};
    // Starts from the current name; each rejected answer becomes the default of the next prompt,
    // so the user edits what was refused.
    QString text = open.name;
    for (;;) {
        const std::optional<QString> answer = CurrentPrompter().askText(
            QStringLiteral("Shop umbenennen"), QStringLiteral("Neuer Shopname:"), text, MaxShopNameLength);
        if (!answer)
            return {};
        text = *answer;
        // The registry is refreshed on every round; a failed refresh asks again, like a rejected
        // name.
        if (registry.refresh() && CheckNewShopName(registry, text, open.name))
            break;
    }
    // The check got the untrimmed text, but the rename uses the trimmed name.
    const QString name = text.trimmed();
    if (!registry.rename(open.name, name))
        return {};
    ShowMessageOk(QStringLiteral("Shop erfolgreich in '%1' umbenannt.").arg(name), MessageKind::Information);
    return registry.location(name);
}

ShopLocation AdoptOrphanedShop(ShopRegistry& registry, int number)
{
    // The suggested name for orphan number 3 is "Shop 3".
    QString text = QStringLiteral("Shop %1").arg(number);
    for (;;) {
        const std::optional<QString> answer =
            CurrentPrompter().askText(QStringLiteral("Shop wieder aufnehmen"),
                                      QStringLiteral("Name des Shops:"), text, MaxShopNameLength);
        if (!answer)
            return {};
        text = *answer;
        if (CheckNewShopName(registry, text))
            return AdoptShop(registry, number, text);
    }
}

bool ConfirmAndDeleteShop(ShopRegistry& registry, const QString& name)
{
    if (name.isEmpty() || !CheckRegisteredShop(registry, name))
        return false;
    if (!WarnYesNo(
            QStringLiteral("Shop löschen"),
            QStringLiteral("Shop '%1' soll UNWIDERRUFLICH gelöscht werden!\n\nSind Sie sicher?").arg(name)))
        return false;
    // Read while the name still belongs to a registered shop, before the entry is marked.
    const QString folder = registry.folderOf(name);
    if (!registry.markDeleted(name))
        return false;
    // The folder stays until the next start, but its password must not outlive the shop by a day.
    try {
        PasswordStore store(ProgramFolder());
        RemoveShopPassword(folder, store);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
    return true;
}

bool ConfirmOpenDemoShop(const ShopLocation& open)
{
    // With no shop open there is nothing to discard, so no question is asked.
    if (!open.isValid())
        return true;
    const QString text =
        open.isDemo()
            ? QStringLiteral(
                  "Aktuelle Änderungen verwerfen und Demoshop erneut öffnen!\n\nHinweis:\nÄnderungen im "
                  "Demoshop werden nicht gespeichert.\n\nSind Sie sicher?")
            : QStringLiteral(
                  "Aktuellen Shop schließen und Demoshop öffnen!\n\nHinweis:\nÄnderungen im Demoshop werden "
                  "nicht gespeichert.\n\nSind Sie sicher?");
    return ConfirmYesNo(text, 11150);
}

} // namespace velmora
