/*
 * Switches the shop's design after the user picks one; a cancelled pick, or the current design's
 * name compared case-insensitively, changes nothing and returns false.
 */
#include "ui/design/designcommands.h"

#include "design/designfiles.h"
#include "design/shopsession.h"
#include "ui/design/designselectordialog.h"

namespace velmora {

bool ChangeDesignCommand(ShopSession& session, QWidget* parent)
{
    const auto chosen = SelectDesign(QStringLiteral("Design wechseln"), session.designName(), parent);
    if (!chosen || chosen->compare(session.designName(), Qt::CaseInsensitive) == 0)
        return false;
    return ChangeShopDesign(session, *chosen);
}

} // namespace velmora
