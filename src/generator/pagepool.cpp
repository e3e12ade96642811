/*
 * Runs a generation run's page work on the calling thread plus a QThreadPool holding the other
 * threads. forEach hands indices out through a shared atomic counter, with the caller working as
 * slot 0 and pool tasks as slots 1 and up, and it blocks on a counted condition variable until
 * every task has finished. post queues work in a mutex-guarded deque that at most one pool task
 * drains in order, flagged by m_draining. The first posted error waits in m_postedError until
 * forEach or waitForPosted throws it.
 */
#include "generator/pagepool.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace velmora {

PagePool::PagePool(int threads)
{
    setThreads(threads);
}

PagePool::~PagePool()
{
    const PostedWorkWait wait(*this);
}

PostedWorkWait::~PostedWorkWait()
{
    try {
        m_pool.waitForPosted();
    } catch (...) {
        // the run that posted the work failed or was cancelled already; its output is thrown away
    }
}

void PagePool::setThreads(int threads)
{
    m_threads = threads > 0 ? threads : std::max(1, QThread::idealThreadCount());
    // The caller counts as one of m_threads, so 8 threads give 7 pool threads.
    m_pool.setMaxThreadCount(std::max(1, m_threads - 1));
}

void PagePool::forEach(qsizetype count, const std::function<void(qsizetype, int)>& work)
{
    rethrowPostedError();
    // Helpers never outnumber the indices: 8 threads and 3 indices give 2 helpers, and one index
    // or one thread runs inline as slot 0.
    const int helpers = static_cast<int>(std::min<qsizetype>(m_threads, count)) - 1;
    if (helpers <= 0) {
        for (qsizetype i = 0; i < count; ++i)
            work(i, 0);
        return;
    }
    std::atomic<qsizetype> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorMutex;
    const auto drain = [&](int slot) {
        // Each index is claimed once through the post-increment, and after a failure no slot
        // claims more.
        for (qsizetype i = next++; i < count && !failed.load(); i = next++) {
            try {
                work(i, slot);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!error)
                    error = std::current_exception();
                failed = true;
            }
        }
    };
    // Waited for by count, not with waitForDone(), which ends the pool's threads: a run calls this for every
    // batch, and new threads each time would cost more than a small batch takes.
    std::mutex doneMutex;
    std::condition_variable allDone;
    int running = helpers;
    for (int slot = 1; slot <= helpers; ++slot)
        m_pool.start([&drain, &doneMutex, &allDone, &running, slot] {
            drain(slot);
            const std::lock_guard lock(doneMutex);
            if (--running == 0)
                allDone.notify_one();
        });
    drain(0);
    {
        std::unique_lock lock(doneMutex);
        // The tasks capture these locals by reference, so the caller must not return before
        // running reaches zero.
        allDone.wait(lock, [&running] { return running == 0; });
    }
    if (error)
        std::rethrow_exception(error);
}

void PagePool::post(std::function<void()> work)
{
    if (m_threads <= 1) {
        work();
        return;
    }
    const std::lock_guard lock(m_postedMutex);
    m_posted.push_back(std::move(work));
    // The running drainer takes this piece, because it checks the queue under this same lock
    // before it stops.
    if (m_draining)
        return;
    m_draining = true;
    m_pool.start([this] { drainPosted(); });
}

void PagePool::drainPosted()
{
    std::unique_lock lock(m_postedMutex);
    while (!m_posted.empty()) {
        std::function<void()> work = std::move(m_posted.front());
        m_posted.pop_front();
        const bool failed = static_cast<bool>(m_postedError);
        lock.unlock();
        // after a failure the rest is skipped: the run ends with that error
        if (!failed) {
            try {
                work();
            } catch (...) {
                const std::lock_guard errorLock(m_postedMutex);
                m_postedError = std::current_exception();
            }
        }
        work = nullptr;
        lock.lock();
    }
    // Cleared under the lock only when the queue is empty, so no posted piece is left without a
    // drainer.
    m_draining = false;
    m_postedDone.notify_all();
}

void PagePool::waitForPosted()
{
    {
        std::unique_lock lock(m_postedMutex);
        m_postedDone.wait(lock, [this] { return !m_draining; });
    }
    rethrowPostedError();
}

void PagePool::rethrowPostedError()
{
    std::exception_ptr error;
    {
        const std::lock_guard lock(m_postedMutex);
        // Swapping clears the stored error, so each error is thrown only once.
        std::swap(error, m_postedError);
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace velmora
