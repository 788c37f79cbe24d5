#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace tessograph {

// A paper with some grain, so that its tiles are not one colour.
inline Bitmap MakePaper()
{
    Bitmap paper(61, 47);
    for (std::int32_t y = 0; y < paper.Height(); ++y) {
        for (std::int32_t x = 0; x < paper.Width(); ++x) {
            const auto grain = static_cast<std::uint8_t>((x * 7 + y * 13) % 9);
            paper.Set(x, y, OpaquePixel(244 - grain, 238 - grain, 220 - grain));
        }
    }
    return paper;
}

} // namespace tessograph
