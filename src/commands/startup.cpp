#include "commands/startup.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/shopregistry.h"
#include "core/workspace.h"
#include "db/shoplifecycle.h"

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
    return true;
}

bool StartProgram(const QString& folder, ShopRegistry& registry)
{
    if (!OpenProgramWorkspace(folder))
        return false;
    registry = ShopRegistry();
    return registry.load();
}

} // namespace velmora
