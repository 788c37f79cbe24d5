#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace tessograph {

// Bitmap::Draw done the plainest way, pixel by pixel, for expected pictures: drawn with Draw
// itself, they would share its faults.
inline void ReferenceDraw(Bitmap& into, const Bitmap& glyph, std::int64_t x, std::int64_t y)
{
    for (std::int32_t row = 0; row < glyph.Height(); ++row) {
        for (std::int32_t column = 0; column < glyph.Width(); ++column) {
            const std::int64_t toX = x + column;
            const std::int64_t toY = y + row;
            if (toX >= 0 && toX < into.Width() && toY >= 0 && toY < into.Height())
                into.Set(static_cast<std::int32_t>(toX), static_cast<std::int32_t>(toY),
                    glyph.At(column, row));
        }
    }
}

} // namespace tessograph
