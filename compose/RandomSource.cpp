#include "RandomSource.h"

namespace tessograph {

std::uint64_t RandomSource::Next()
{
    std::uint64_t z = m_state += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint64_t RandomSource::Below(std::uint64_t count)
{
    // Values under 2^64 mod count would come up once more often than the rest: they are drawn
    // again.
    const std::uint64_t favoured = (0 - count) % count;
    std::uint64_t value = Next();
    while (value < favoured)
        value = Next();
    return value % count;
}

std::int64_t RandomSource::Between(std::int64_t low, std::int64_t high)
{
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    const std::uint64_t offset = span == UINT64_MAX ? Next() : Below(span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + offset);
}

} // namespace tessograph
