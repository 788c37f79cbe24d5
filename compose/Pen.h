#pragma once

#include <cstdint>

namespace tessograph {

// Where the top-left corner of the next glyph goes. Kept in 32 bits, clamped at the limits;
// the walk itself computes in 64 bits so that nothing wraps.
struct Pen
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const Pen&) const = default;
};

} // namespace tessograph
