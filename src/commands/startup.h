#pragma once

#include <QString>

namespace velmora {

class ShopRegistry;

// The start both programs share, so the desktop program and velmora-cli find the same workspace in the
// same state.

/// Opens the workspace (`folder`, else the default one), builds what is missing in it and checks that it
/// can be written. Messages are shown; false when the program cannot go on.
bool OpenProgramWorkspace(const QString& folder);

/// OpenProgramWorkspace, then the registry is loaded. False (message shown) when the program cannot go on.
bool StartProgram(const QString& folder, ShopRegistry& registry);

} // namespace velmora
