#pragma once

#include "db/categorytree.h"

#include <QIcon>

namespace velmora {

/// An icon of the program's own set (":/icons/<name>.svg").
QIcon ProgramIcon(const QString& name);
/// The icon of a tree node for its display state: the node kind, and for a category whether it is shown,
/// has products and has its own meta tags; the home and "Datenpuffer" nodes show whether products wait there.
QIcon NodeIcon(const NodeDisplayState& state);

} // namespace velmora
