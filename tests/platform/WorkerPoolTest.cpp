#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tessograph {
namespace {

// The threads this process has now, from /proc.
int ThreadsOfThisProcess()
{
    int count = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(tasks);
    return count;
}

TEST(WorkerPoolTest, ForEachRunsEveryIndexOnce)
{
    for (const int threads : { 1, 2, 8 }) {
        for (const std::size_t count :
            { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 2 }, std::size_t { 1000 } }) {
            SCOPED_TRACE(
                std::to_string(threads) + " threads, " + std::to_string(count) + " indices");
            WorkerPool pool(threads);
            std::vector<std::atomic<int>> runs(count);
            pool.ForEach(count, [&runs](std::size_t index) { ++runs[index]; });
            for (std::size_t index = 0; index < count; ++index)
                ASSERT_EQ(runs[index].load(), 1) << "index " << index;
        }
    }
}

TEST(WorkerPoolTest, ForEachRethrowsTheLowestFailureAndBeginsNothingAfterItOnOneThread)
{
    for (const int threads : { 1, 8 }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        std::atomic<int> begun = 0;
        try {
            pool.ForEach(200, [&begun](std::size_t index) {
                ++begun;
                if (index == 40 || index == 41 || index == 150)
                    throw std::runtime_error(std::to_string(index));
                // Long beside claiming an index, so that the failure is known long before the
                // last index would begin.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            // 150 may fail too where it began before 40 did, but it is never the one told.
            EXPECT_STREQ(error.what(), "40");
        }
        if (threads == 1)
            EXPECT_EQ(begun.load(), 41);
        else
            EXPECT_LT(begun.load(), 100);
    }
}

// Pieces that each run a ForEach of their own, more of them than threads, with the handing
// thread waiting: none may wait for a piece that can't start.
TEST(WorkerPoolTest, PiecesThatRunForEachAllEnd)
{
    WorkerPool pool(4);
    std::atomic<int> indices = 0;
    std::atomic<int> piecesEnded = 0;
    for (int piece = 0; piece < 40; ++piece) {
        pool.Post([&] {
            pool.ForEach(50, [&indices](std::size_t) { ++indices; });
            ++piecesEnded;
        });
    }
    pool.RunUntil([&piecesEnded] { return piecesEnded == 40; });
    EXPECT_EQ(indices.load(), 40 * 50);
}

// Proves pieces run side by side: each waits until all four have begun.
TEST(WorkerPoolTest, PiecesRunAtOnceOnAsManyThreads)
{
    WorkerPool pool(4);
    std::atomic<int> begun = 0;
    std::atomic<int> sawAll = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pool.ForEach(4, [&](std::size_t) {
        ++begun;
        while (begun < 4 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (begun == 4)
            ++sawAll;
    });
    EXPECT_EQ(sawAll.load(), 4);
}

TEST(WorkerPoolTest, OneThreadRunsEachPieceAtOnceAndStartsNoThread)
{
    const int before = ThreadsOfThisProcess();
    WorkerPool pool(1);
    int ran = 0;
    pool.Post([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    pool.ForEach(100, [&ran](std::size_t) { ++ran; });
    EXPECT_EQ(ran, 101);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

TEST(WorkerPoolTest, WorkersStartOnlyAsWorkIsHandedOver)
{
    // ThreadSanitizer starts a thread of its own beside the first one a program starts.
    std::thread([] {}).join();
    const int before = ThreadsOfThisProcess();
    WorkerPool pool(8);
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    pool.ForEach(1, [](std::size_t) {});
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    // Two indices: this thread and one worker.
    pool.ForEach(2, [](std::size_t) {});
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
}

// The default thread count follows the cores the process is given, as taskset gives them.
TEST(WorkerPoolTest, UsableCoresAreThoseOfTheAffinity)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        cpu_set_t two;
        CPU_ZERO(&two);
        int given = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && given < 2; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &two);
                ++given;
            }
        }
        if (::sched_setaffinity(0, sizeof two, &two) != 0)
            ::_exit(100);
        ::_exit(UsableCores());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), std::min(2, CPU_COUNT(&all)));
}

} // namespace
} // namespace tessograph
