#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace tessograph {

// A picture of one colour, set pixel by pixel rather than by Bitmap::Fill, which makes the
// pictures under test.
inline Bitmap ReferenceFilled(std::int32_t width, std::int32_t height, Pixel colour)
{
    Bitmap picture(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x)
            picture.Set(x, y, colour);
    }
    return picture;
}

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
