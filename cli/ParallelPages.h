#pragma once

#include "Bitmap.h"
#include "TransparentPicture.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessograph {

struct PictureSize
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

inline PictureSize SizeOf(const Bitmap& page)
{
    return { page.Width(), page.Height() };
}

inline PictureSize SizeOf(const TransparentPicture& page)
{
    return SizeOf(page.Colour);
}

// A picture of a page's size, whatever it shows: the walk blanks it before drawing on it. Every
// byte is written once, so that the walk's thread doesn't wait while the system hands the
// memory over page by page.
template <typename Picture> Picture PictureOfSize(PictureSize size)
{
    Picture picture(size.Width, size.Height);
    if constexpr (std::is_same_v<Picture, Bitmap>)
        picture.Fill(OpaquePixel(0, 0, 0));
    else
        picture.Clear();
    return picture;
}

// The work on each page of a run, done on the pool as the walk hands the pages over, and its
// results taken on the walk's thread in page order. A page handed over is swapped for a
// picture whose work has ended, so that none is copied, and the walk waits while Threads() + 1
// pages are handed over and not yet taken: with the one it draws on, at most Threads() + 2
// pictures are in memory. Those pictures are made on the pool as the first page is handed over,
// as many as the pages to come need. With one thread each page is worked on at once, on the
// walk's own picture, as if there were no pool.
//
// A page whose work fails stops the run: no page after it begins, the pages begun end, the
// pages before it are taken, and then its failure is thrown.
template <typename Picture, typename Result> class ParallelPages
{
public:
    using Work = std::function<Result(const Picture& page, std::int64_t number)>;
    using Take = std::function<void(Result&& result, std::int64_t number)>;

    // pages: how many the run hands over.
    ParallelPages(WorkerPool& pool, std::int64_t pages, Work work, Take take)
        : m_pool(pool)
        , m_pages(pages)
        , m_work(std::move(work))
        , m_take(std::move(take))
    { }
    // Waits for the pages in work; their results are dropped.
    ~ParallelPages() { WaitForAll(); }
    ParallelPages(const ParallelPages&) = delete;
    ParallelPages& operator=(const ParallelPages&) = delete;

    // The next page, numbered from 1. Once this returns, page holds a picture of its size
    // whose content is of no meaning, or none after the last page.
    void Add(Picture& page)
    {
        const std::int64_t number = m_handedOver + 1;
        // The count comes from the same walk.
        assert(number <= m_pages);
        if (m_pool.Threads() == 1) {
            m_take(m_work(page, number), number);
            ++m_handedOver;
            return;
        }
        const auto most = static_cast<std::size_t>(m_pool.Threads()) + 1;
        m_pool.RunUntil([this, most] {
            const std::lock_guard lock(m_mutex);
            return m_slots.size() < most || m_slots.front().Ended;
        });
        TakeEnded();
        const PictureSize size = SizeOf(page);
        if (m_handedOver == 0)
            MakeSpares(size);
        Picture spare = number < m_pages ? Spare(size) : Picture();
        Slot* slot = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            slot = &m_slots.emplace_back();
            slot->Page = std::move(page);
            ++m_running;
        }
        page = std::move(spare);
        ++m_handedOver;
        m_pool.Post([this, slot, number] { Run(*slot, number); });
    }

    // After the last page: takes the rest.
    void Finish()
    {
        WaitForAll();
        TakeEnded();
    }

private:
    struct Slot
    {
        Picture Page;
        bool Ended = false;
        std::optional<Result> Made;
        std::exception_ptr Failure;
    };

    static constexpr std::int64_t NoFailure = std::numeric_limits<std::int64_t>::max();

    void Run(Slot& slot, std::int64_t number)
    {
        bool skipped = false;
        {
            const std::lock_guard lock(m_mutex);
            skipped = number > m_firstFailed;
        }
        std::optional<Result> made;
        std::exception_ptr failure;
        if (!skipped) {
            try {
                made.emplace(m_work(slot.Page, number));
            } catch (...) {
                failure = std::current_exception();
            }
        }
        const std::lock_guard lock(m_mutex);
        if (failure && number < m_firstFailed)
            m_firstFailed = number;
        slot.Made = std::move(made);
        slot.Failure = failure;
        slot.Ended = true;
        m_spares.push_back(std::move(slot.Page));
        --m_running;
    }

    // The pictures that the pages after the first are drawn on, until the first pages' come
    // back.
    void MakeSpares(PictureSize size)
    {
        const std::int64_t count = std::min<std::int64_t>(m_pool.Threads() + 1, m_pages - 1);
        for (std::int64_t spare = 0; spare < count; ++spare) {
            {
                const std::lock_guard lock(m_mutex);
                ++m_running;
                ++m_sparesBeingMade;
            }
            m_pool.Post([this, size] {
                std::optional<Picture> made;
                try {
                    made.emplace(PictureOfSize<Picture>(size));
                } catch (...) {
                    // The walk makes its own where none is left.
                }
                const std::lock_guard lock(m_mutex);
                if (made)
                    m_spares.push_back(std::move(*made));
                --m_sparesBeingMade;
                --m_running;
            });
        }
    }

    Picture Spare(PictureSize size)
    {
        m_pool.RunUntil([this] {
            const std::lock_guard lock(m_mutex);
            return !m_spares.empty() || m_sparesBeingMade == 0;
        });
        {
            const std::lock_guard lock(m_mutex);
            if (!m_spares.empty()) {
                Picture spare = std::move(m_spares.back());
                m_spares.pop_back();
                return spare;
            }
        }
        return PictureOfSize<Picture>(size);
    }

    void WaitForAll()
    {
        m_pool.RunUntil([this] {
            const std::lock_guard lock(m_mutex);
            return m_running == 0;
        });
    }

    // Takes the results of the leading pages whose work has ended. Once a page has failed, it
    // waits for every page in work, so that the failure thrown is the first page's.
    void TakeEnded()
    {
        bool failed = false;
        {
            const std::lock_guard lock(m_mutex);
            failed = m_firstFailed != NoFailure;
        }
        if (failed)
            WaitForAll();
        for (;;) {
            std::optional<Result> made;
            std::exception_ptr failure;
            {
                const std::lock_guard lock(m_mutex);
                if (m_slots.empty() || !m_slots.front().Ended)
                    return;
                made = std::move(m_slots.front().Made);
                failure = m_slots.front().Failure;
                m_slots.pop_front();
            }
            const std::int64_t number = ++m_taken;
            if (failure)
                std::rethrow_exception(failure);
            try {
                m_take(std::move(made.value()), number);
            } catch (...) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_firstFailed = number;
                }
                WaitForAll();
                throw;
            }
        }
    }

    WorkerPool& m_pool;
    const std::int64_t m_pages;
    Work m_work;
    Take m_take;
    std::int64_t m_handedOver = 0;
    std::int64_t m_taken = 0;
    std::mutex m_mutex;
    // The pages handed over and not yet taken, in order; references stay valid as the ends
    // change.
    std::deque<Slot> m_slots;
    std::vector<Picture> m_spares;
    // The pieces handed over and not yet ended, spares' included.
    std::size_t m_running = 0;
    std::size_t m_sparesBeingMade = 0;
    std::int64_t m_firstFailed = NoFailure;
};

} // namespace tessograph
