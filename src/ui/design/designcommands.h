#pragma once

class QWidget;

namespace velmora {

class ShopSession;

/// "Design wechseln...": lets the user pick a design and, when it differs from the session's one, switches
/// the shop to it. True when the design was changed.
bool ChangeDesignCommand(ShopSession& session, QWidget* parent);

} // namespace velmora
