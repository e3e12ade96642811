#pragma once

#include <QThreadPool>

#include <functional>

namespace velmora {

/// The threads a run writes its pages with: the calling thread and, for more than one thread, a pool of
/// its own beside it.
class PagePool
{
public:
    /// `threads` 0 means one per core.
    explicit PagePool(int threads = 1);
    /// Only while no forEach runs.
    void setThreads(int threads);
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    /// How many calls may run at once; the `slot` each call gets is below it.
    int threads() const { return m_threads; }
    /// Calls work(index, slot) for every index below `count` and returns when all have returned. No two
    /// calls at the same time share a slot, so a slot's scratch needs no lock. The first exception a call
    /// throws is thrown here once every started call has ended; the indices not started yet are skipped.
    void forEach(qsizetype count, const std::function<void(qsizetype index, int slot)>& work);

private:
    int m_threads = 1;
    QThreadPool m_pool;
};

} // namespace velmora
