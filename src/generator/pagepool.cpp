#include "generator/pagepool.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace velmora {

PagePool::PagePool(int threads)
{
    setThreads(threads);
}

void PagePool::setThreads(int threads)
{
    m_threads = threads > 0 ? threads : std::max(1, QThread::idealThreadCount());
    m_pool.setMaxThreadCount(std::max(1, m_threads - 1));
}

void PagePool::forEach(qsizetype count, const std::function<void(qsizetype, int)>& work)
{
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
    for (int slot = 1; slot <= helpers; ++slot)
        m_pool.start([&drain, slot] { drain(slot); });
    drain(0);
    // The pool belongs to the run: waiting for it waits for exactly the helpers started above.
    m_pool.waitForDone();
    if (error)
        std::rethrow_exception(error);
}

} // namespace velmora
