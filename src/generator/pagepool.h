#pragma once

#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace velmora {

/// The threads a run writes its pages with: the calling thread and, for more than one thread, a pool of
/// its own beside it.
class PagePool
{
public:
    /// `threads` 0 means one per core.
    explicit PagePool(int threads = 1);
    /// Waits for the work handed over with post() and drops its errors.
    ~PagePool();
    /// Only while no forEach runs and nothing posted is left.
    void setThreads(int threads);
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    /// How many calls may run at once; the `slot` each call gets is below it.
    int threads() const { return m_threads; }
    /// Calls work(index, slot) for every index below `count` and returns when all have returned. No two
    /// calls at the same time share a slot, so a slot's scratch needs no lock. The first exception a call
    /// throws is thrown here once every started call has ended; the indices not started yet are skipped.
    /// An exception of posted work that ended meanwhile is thrown here too.
    void forEach(qsizetype count, const std::function<void(qsizetype index, int slot)>& work);

    /// Hands work over that the calling thread need not wait for (writing a finished page): it runs on a
    /// thread of the pool, one piece after the other in the order posted, while the caller goes on. On one
    /// thread it runs at once. Work posted must only read what the caller leaves unchanged until
    /// waitForPosted().
    void post(std::function<void()> work);
    /// Returns once all posted work has run; throws the first exception it threw.
    void waitForPosted();

private:
    /// Runs posted work until none is left; on a thread of the pool.
    void drainPosted();
    void rethrowPostedError();

    int m_threads = 1;
    QThreadPool m_pool;

    std::mutex m_postedMutex;
    std::condition_variable m_postedDone;
    std::deque<std::function<void()>> m_posted;
    /// A thread of the pool is working through m_posted.
    bool m_draining = false;
    std::exception_ptr m_postedError;
};

/// Waits for a pool's posted work when it goes out of scope, dropping its errors.
class PostedWorkWait
{
public:
    explicit PostedWorkWait(PagePool& pool) : m_pool(pool) {}
    ~PostedWorkWait();
    PostedWorkWait(const PostedWorkWait&) = delete;
    PostedWorkWait& operator=(const PostedWorkWait&) = delete;

private:
    PagePool& m_pool;
};

} // namespace velmora
