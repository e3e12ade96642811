#include "core/appstate.h"

namespace velmora {

void ResetProcessState()
{
    for (std::atomic_bool* flag : {&ShopGivenOnCommandLine, &AutoPublish, &StartMinimized, &FatalStop,
                                   &CommandBusy, &TreeUpdating, &MultiSelection})
        flag->store(false);
}

} // namespace velmora
