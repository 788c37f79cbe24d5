#pragma once

#include <cstdint>

namespace tessograph {

// The one source of every choice meant to look random. Neither the generator (SplitMix64)
// nor the mapping to a range comes from the standard library, whose distributions differ
// between implementations: a seed gives the same sequence on every machine.
class RandomSource
{
public:
    explicit RandomSource(std::uint64_t seed)
        : m_state(seed)
    { }

    std::uint64_t Next();

    // Uniform in [0, count); count is at least 1.
    std::uint64_t Below(std::uint64_t count);

    // Uniform in [low, high]; low is at most high.
    std::int64_t Between(std::int64_t low, std::int64_t high);

private:
    std::uint64_t m_state;
};

} // namespace tessograph
