#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/allocator_interface.h>

namespace fuzzing {

// What reading any file into 64 x 64 may hold at once beyond what was held before it.
inline constexpr std::int64_t BoundBytes = std::int64_t { 64 } << 20;

// The heap in use and its peak, counted by the sanitizer's allocation hooks: every
// allocation, libpng's included, since malloc is the sanitizer's.
inline std::atomic<std::int64_t> LiveBytes = 0;
inline std::atomic<std::int64_t> PeakBytes = 0;

inline void CountAllocation(const volatile void*, std::size_t size)
{
    const std::int64_t live = LiveBytes += static_cast<std::int64_t>(size);
    std::int64_t peak = PeakBytes.load();
    while (live > peak && !PeakBytes.compare_exchange_weak(peak, live)) { }
}

inline void CountRelease(const volatile void* pointer)
{
    if (pointer != nullptr)
        LiveBytes -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer));
}

inline const bool HooksInstalled
    = __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease) != 0;

// The most heap held from its making on beyond what was held then.
class HeapPeak
{
public:
    HeapPeak()
        : m_before(LiveBytes.load())
    {
        if (!HooksInstalled)
            std::abort();
        PeakBytes = m_before;
    }

    // A crash when what was held went beyond the bound.
    void CheckTheBound(const char* what) const
    {
        const std::int64_t beyond = PeakBytes.load() - m_before;
        if (beyond <= BoundBytes)
            return;
        std::fprintf(stderr, "%s held %lld bytes at once, beyond the %lld of the bound\n", what,
            static_cast<long long>(beyond), static_cast<long long>(BoundBytes));
        std::abort();
    }

private:
    std::int64_t m_before;
};

} // namespace fuzzing
