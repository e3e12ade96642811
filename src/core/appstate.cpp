/*
 * Resets the process-wide atomic flags to false, their start values.
 */
#include "core/appstate.h"

namespace velmora {

void ResetProcessState()
{
    for (std::atomic_bool* flag : {&ShopGivenOnCommandLine, &AutoPublish, &StartMinimized, &FatalStop})
        flag->store(false);
}

} // namespace velmora
