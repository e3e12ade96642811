#include "core/appstate.h"

namespace velmora {

void ResetProcessState()
{
    CurrentShopName.clear();
    CurrentShopNumber = 0;
    for (std::atomic_bool* flag : {&ShopGivenOnCommandLine, &AutoPublish, &StartMinimized, &FatalStop, &CommandBusy,
                                   &TreeUpdating, &MultiSelection})
        flag->store(false);
    ShopRegistry.clear();
    SelectedIds.clear();
}

} // namespace velmora
