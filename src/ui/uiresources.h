#pragma once

namespace velmora {

/// Registers the windows' pictures and icons; a static library's resources need this before first use.
void InitUiResources();

} // namespace velmora
