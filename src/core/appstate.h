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
/// Keeps a second main-window command from starting while one runs.
inline std::atomic_bool CommandBusy{false};
/// Set while the category tree or the product list is rebuilt; their event handlers return at once.
inline std::atomic_bool TreeUpdating{false};
/// More than one product row is selected.
inline std::atomic_bool MultiSelection{false};

/// Puts every process-wide value back to its start value (start of a test, new workspace).
void ResetProcessState();

/// Sets a flag for the lifetime of the guard, unless it was already set: then `acquired()` is false.
class FlagGuard
{
public:
    explicit FlagGuard(std::atomic_bool& flag) : m_flag(flag), m_acquired(!flag.exchange(true)) {}
    ~FlagGuard()
    {
        if (m_acquired)
            m_flag.store(false);
    }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    bool acquired() const { return m_acquired; }

private:
    std::atomic_bool& m_flag;
    bool m_acquired;
};

} // namespace velmora
