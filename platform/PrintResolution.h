#pragma once

#include <cstdint>

namespace tessograph {

// The finest print resolution a picture may be given, in dots per inch: the finest that print
// work commonly asks for, and close to the finest at which an A4 or letter page still fits a
// picture (2^31 bytes), so that no page size fails later for its resolution alone.
inline constexpr int MaxDotsPerInch = 2400;

// The resolution as BMP and PNG files give it, rounded to the nearest: 72 dpi is 2835.
// Takes 1 to MaxDotsPerInch.
constexpr std::uint32_t PixelsPerMetre(int dotsPerInch)
{
    // An inch is 0.0254 m exactly.
    return static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(dotsPerInch) * 10000 + 127) / 254);
}

} // namespace tessograph
