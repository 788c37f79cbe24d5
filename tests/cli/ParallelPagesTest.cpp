#include "ParallelPages.h"

#include "ErrorOf.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace tessograph {
namespace {

using Pages = ParallelPages<Bitmap, std::int64_t>;

// Holds a piece until the flag is set, then a while longer, so that the failing piece that set
// it has ended; a flag never set fails the test instead of hanging it.
void WaitFor(const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(flag.load()) << "waited in vain";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// What the walk does: draws each page on its picture and hands it over.
std::string RunPages(Pages& pages, std::int64_t count)
{
    return ErrorOf([&] {
        Bitmap page(4, 3);
        for (std::int64_t number = 1; number <= count; ++number) {
            page.Set(0, 0, OpaquePixel(static_cast<std::uint8_t>(number), 0, 0));
            pages.Add(page);
        }
        pages.Finish();
    });
}

// Later pages end first, and each page's work sees its own picture.
TEST(ParallelPagesTest, ResultsAreTakenInPageOrder)
{
    for (const int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        std::vector<std::int64_t> taken;
        Pages pages(
            pool, 30,
            [](const Bitmap& page, std::int64_t number) {
                std::this_thread::sleep_for(std::chrono::microseconds(300 * (30 - number)));
                return std::int64_t { (page.At(0, 0) >> 16) & 0xFF };
            },
            [&taken](std::int64_t&& red, std::int64_t number) {
                EXPECT_EQ(red, number);
                taken.push_back(number);
            });
        EXPECT_EQ(RunPages(pages, 30), "no error");
        ASSERT_EQ(taken.size(), 30u);
        for (std::size_t at = 0; at < taken.size(); ++at)
            EXPECT_EQ(taken[at], static_cast<std::int64_t>(at) + 1);
    }
}

// The walk draws on at most threads + 2 pictures, none of them a copy made for the work.
TEST(ParallelPagesTest, AtMostThreadsAndTwoPicturesAreInUse)
{
    for (const int threads : { 1, 3, 8 }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        std::mutex mutex;
        std::set<const std::uint8_t*> pictures;
        Pages pages(
            pool, 60,
            [&](const Bitmap& page, std::int64_t) {
                const std::lock_guard lock(mutex);
                pictures.insert(page.Row(0));
                return std::int64_t { 0 };
            },
            [](std::int64_t&&, std::int64_t) {});
        Bitmap page(400, 300);
        for (int number = 1; number <= 60; ++number) {
            {
                // The pages in work note theirs at the same time.
                const std::lock_guard lock(mutex);
                pictures.insert(page.Row(0));
            }
            pages.Add(page);
        }
        pages.Finish();
        EXPECT_LE(pictures.size(), static_cast<std::size_t>(threads == 1 ? 1 : threads + 2));
    }
}

struct FailureCase
{
    const char* Name;
    int Threads;
    // The pages whose work fails, the first of them as soon as it begins.
    std::vector<std::int64_t> Failing;
    // The pages held until a failure is known.
    std::vector<std::int64_t> Held;
    std::string Message;
    std::vector<std::int64_t> Taken;
    std::set<std::int64_t> Begun;
};

// A failure stops the walk at the next page, no page after the failing one begins once it is
// known, and the first page that failed is the one told, whichever failed first. The thread of
// the failing page takes the next one waiting, which must not begin.
TEST(ParallelPagesTest, AFailureStopsTheRunAtTheFirstPageThatFailed)
{
    const FailureCase cases[] = {
        { "pages handed over after the failure never begin", 2, { 2 }, { 1 }, "page 2", { 1 },
            { 1, 2 } },
        { "an earlier page failing later is the one told", 2, { 2, 1 }, { 1 }, "page 1", {},
            { 1, 2 } },
        { "on one thread the pages after it are never drawn", 1, { 3 }, {}, "page 3", { 1, 2 },
            { 1, 2, 3 } },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WorkerPool pool(c.Threads);
        std::atomic<bool> failed = false;
        std::mutex mutex;
        std::set<std::int64_t> begun;
        std::vector<std::int64_t> taken;
        Pages pages(
            pool, 20,
            [&](const Bitmap&, std::int64_t number) {
                {
                    const std::lock_guard lock(mutex);
                    begun.insert(number);
                }
                const bool held = std::find(c.Held.begin(), c.Held.end(), number) != c.Held.end();
                if (held)
                    WaitFor(failed);
                if (std::find(c.Failing.begin(), c.Failing.end(), number) != c.Failing.end()) {
                    failed = true;
                    throw Error("page " + std::to_string(number));
                }
                return number;
            },
            [&taken](std::int64_t&&, std::int64_t number) { taken.push_back(number); });
        EXPECT_EQ(RunPages(pages, 20), c.Message);
        EXPECT_EQ(taken, c.Taken);
        EXPECT_EQ(begun, c.Begun);
    }
}

} // namespace
} // namespace tessograph
