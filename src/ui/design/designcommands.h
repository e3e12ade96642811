#pragma once

class QWidget;

namespace velmora {

/// "Design wechseln...": lets the user pick a design and, when it differs from the current one, switches the
/// open shop to it. True when the design was changed.
bool ChangeDesignCommand(QWidget* parent);

} // namespace velmora
