#include "ui/design/designcommands.h"

#include "design/designfiles.h"
#include "ui/design/tdesignselectorform.h"

namespace velmora {

bool ChangeDesignCommand(QWidget* parent)
{
    const auto chosen = SelectDesign(QStringLiteral("Design wechseln"), parent);
    if (!chosen || chosen->compare(CurrentDesignName(), Qt::CaseInsensitive) == 0)
        return false;
    return ChangeShopDesign(*chosen);
}

} // namespace velmora
