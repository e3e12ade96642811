#include "ui/uiresources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitUiResourcesGlobal()
{
    Q_INIT_RESOURCE(ui);
}

namespace velmora {

void InitUiResources()
{
    InitUiResourcesGlobal();
}

} // namespace velmora
