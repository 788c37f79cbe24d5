#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessograph {

// The cores this process may run on, from its CPU affinity; at least 1.
int UsableCores();

// The threads of one run, made once and shared by everything the run writes: up to n workers,
// each started only once there is work waiting for it. A ForEach runs on its caller too, so
// that its indices take n threads; the thread that hands pieces over runs none of them, it
// walks on or waits. With one thread no worker is ever started and every piece runs on the
// thread that hands it over, at once.
class WorkerPool
{
public:
    static constexpr int MaxThreads = 1024;

    // threads: 1 to MaxThreads.
    explicit WorkerPool(int threads);
    // Runs what is still waiting, then ends the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return m_threads; }

    // Runs work(0) to work(count - 1), each once, on the workers and this thread, and returns
    // when all have ended. Once one throws, the indices not yet begun are skipped, and the
    // exception of the lowest index that threw is rethrown.
    void ForEach(std::size_t count, const std::function<void(std::size_t index)>& work);

    // Hands over a piece to begin after those handed over before it; with one thread, or where
    // the system gives no thread at all, it runs before this returns. It must not throw: what
    // it can't finish it records for whoever waits for it.
    void Post(std::function<void()> piece);

    // Returns once done() is true, asked again whenever a piece ends. done runs under the
    // pool's lock, so it must not call the pool.
    void RunUntil(const std::function<bool()>& done);

private:
    void Work();
    // With the lock held: a worker more, if the waiting pieces outnumber the idle workers.
    void StartWorkerIfNeeded();

    const int m_threads;
    std::mutex m_mutex;
    // Workers wait here for pieces.
    std::condition_variable m_waiting;
    // Waiters in RunUntil wait here for a piece to end.
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_workers;
    int m_idle = 0;
    bool m_ending = false;
};

} // namespace tessograph
