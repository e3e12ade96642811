#include "commands/startup.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/shippedfiles.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"
#include "generator/exportwriter.h"

namespace velmora {

bool OpenProgramWorkspace(const QString& folder)
{
    try {
        OpenShopWorkspace(folder.isEmpty() ? DefaultWorkspaceFolder() : folder);
    } catch (const VelmoraError& error) {
        ShowError(error);
        return false;
    }
    if (!WriteAccessTest(ProgramFolder())) {
        ShowMessageOk(QStringLiteral("Medium ist schreibgeschützt oder Sie haben kein Schreibrecht."),
                      MessageKind::Warning);
        return false;
    }
    // Templates and designs the trader never touched get this version's fixes; changed ones are named once.
    try {
        const ShippedFilesUpdate update =
            UpdateShippedFiles(ResourcesFolder() + QStringLiteral("/workspace"), ProgramFolder(),
                               ResourcesFolder() + QStringLiteral("/shipped-checksums.txt"));
        const QString notice = ShippedFilesNotice(update);
        if (!notice.isEmpty())
            ShowMessageOk(notice, MessageKind::Information);
    } catch (const VelmoraError& error) {
        ShowError(error);
    }
    return true;
}

bool StartProgram(const QString& folder, ShopRegistry& registry)
{
    if (!OpenProgramWorkspace(folder))
        return false;
    registry = ShopRegistry();
    if (!registry.load())
        return false;
    // What runs cut off by a kill or a power cut left behind is put right before anyone looks at a shop.
    RemoveAbandonedShopCopies(registry.shopsFolder());
    for (const QString& name : registry.shops())
        RecoverExportFolder(registry.location(name).folder);
    return true;
}

} // namespace velmora
