#pragma once

#include <atomic>

namespace velmora {

// Process-wide switches and flags. They are atomic because the generation and upload runs read them from
// their worker thread. What belongs to one open shop lives in its shop session, never here.

inline std::atomic_bool ShopGivenOnCommandLine{false};
inline std::atomic_bool AutoPublish{false};
inline std::atomic_bool StartMinimized{false};
/// Set once a database or registry failure was reported; from then on nothing is saved and the program ends.
inline std::atomic_bool FatalStop{false};

/// Puts every process-wide value back to its start value (start of a test, new workspace).
void ResetProcessState();

} // namespace velmora
