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

// The threads of one run, made once and shared by everything the run writes. Of n threads,
// n - 1 are workers, each started only once there is work waiting for it; the thread that
// hands work over and waits for it runs waiting work meanwhile, so that n pieces run at once.
// With one thread no worker is ever started and every piece runs on the thread that hands it
// over, at once. Work waits only for work it handed over itself, so no piece can wait for one
// that can't start.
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

    // Hands over a piece to begin after those handed over before it; with one thread it runs
    // before this returns. It must not throw: what it can't finish it records for whoever
    // waits for it.
    void Post(std::function<void()> piece);

    // Returns once done() is true, running waiting pieces on this thread meanwhile. done is
    // asked again, under the pool's lock, whenever a piece ends.
    void RunUntil(const std::function<bool()>& done);

private:
    void Work();
    // With the lock held: a worker more, if the waiting pieces outnumber the idle workers.
    void StartWorkerIfNeeded();
    // Runs one piece taken from the queue, with the lock released meanwhile.
    void RunPiece(std::unique_lock<std::mutex>& lock);

    const int m_threads;
    std::mutex m_mutex;
    // Workers wait here for pieces.
    std::condition_variable m_waiting;
    // Waiters in RunUntil wait here for a piece to end or to be handed over.
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_workers;
    int m_idle = 0;
    bool m_ending = false;
};

} // namespace tessograph
