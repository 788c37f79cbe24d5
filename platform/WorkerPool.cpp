#include "WorkerPool.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <limits>
#include <memory>
#include <sched.h>
#include <system_error>
#include <unistd.h>

namespace tessograph {

namespace {

// The indices of one ForEach. The caller's work is touched only by an index claimed under the
// lock, and the caller returns only once no index can be claimed and none is running, so a
// helper that begins later finds nothing to do and never touches the work.
struct Batch
{
    Batch(std::size_t count, const std::function<void(std::size_t)>& work)
        : Count(count)
        , Work(work)
    { }

    // Runs indices until none is left or one has failed.
    void RunSome()
    {
        std::unique_lock lock(Mutex);
        while (Next < Count && !Failure) {
            const std::size_t index = Next++;
            ++Running;
            lock.unlock();
            std::exception_ptr failure;
            try {
                Work(index);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure && index < FailedIndex) {
                Failure = failure;
                FailedIndex = index;
            }
            if (--Running == 0)
                Ended.notify_all();
        }
    }

    const std::size_t Count;
    const std::function<void(std::size_t)>& Work;
    std::mutex Mutex;
    std::condition_variable Ended;
    std::size_t Next = 0;
    std::size_t Running = 0;
    std::exception_ptr Failure;
    std::size_t FailedIndex = std::numeric_limits<std::size_t>::max();
};

} // namespace

int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::clamp(CPU_COUNT(&set), 1, WorkerPool::MaxThreads);
    // More processors than the set can hold: the affinity is then no limit worth reading.
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::clamp<long>(online, 1, WorkerPool::MaxThreads));
}

WorkerPool::WorkerPool(int threads)
    : m_threads(threads)
{
    assert(threads >= 1 && threads <= MaxThreads);
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_waiting.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& work)
{
    if (m_threads == 1 || count < 2) {
        for (std::size_t index = 0; index < count; ++index)
            work(index);
        return;
    }
    const auto batch = std::make_shared<Batch>(count, work);
    const std::size_t helpers
        = std::min<std::size_t>(count, static_cast<std::size_t>(m_threads)) - 1;
    try {
        for (std::size_t helper = 0; helper < helpers; ++helper)
            Post([batch] { batch->RunSome(); });
    } catch (const std::bad_alloc&) {
        // Fewer helpers only: this thread runs whatever they would have.
    }
    batch->RunSome();
    std::exception_ptr failure;
    {
        std::unique_lock lock(batch->Mutex);
        batch->Ended.wait(lock, [&batch] { return batch->Running == 0; });
        // The exception is taken out, so that a helper letting go of the batch later never
        // releases it: its count is kept in the C++ runtime, where ThreadSanitizer can't see
        // that this thread was done with it first. The batch is closed first, since without
        // the failure a late helper would claim an index of work that is gone.
        batch->Next = batch->Count;
        failure = std::move(batch->Failure);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void WorkerPool::Post(std::function<void()> piece)
{
    if (m_threads > 1) {
        std::unique_lock lock(m_mutex);
        m_queue.push_back(std::move(piece));
        StartWorkerIfNeeded();
        if (!m_workers.empty()) {
            lock.unlock();
            m_waiting.notify_one();
            return;
        }
        piece = std::move(m_queue.back());
        m_queue.pop_back();
    }
    piece();
}

void WorkerPool::RunUntil(const std::function<bool()>& done)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, done);
}

void WorkerPool::StartWorkerIfNeeded()
{
    if (static_cast<std::size_t>(m_idle) >= m_queue.size()
        || m_workers.size() >= static_cast<std::size_t>(m_threads))
        return;
    try {
        m_workers.emplace_back(&WorkerPool::Work, this);
    } catch (const std::system_error&) {
        // A thread the system won't give only slows the run; without any, pieces run at once.
    }
}

void WorkerPool::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        while (m_queue.empty() && !m_ending) {
            ++m_idle;
            m_waiting.wait(lock);
            --m_idle;
        }
        if (m_queue.empty())
            return;
        std::function<void()> piece = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        piece();
        // What the piece holds goes before the lock is taken again.
        piece = nullptr;
        lock.lock();
        m_changed.notify_all();
    }
}

} // namespace tessograph
