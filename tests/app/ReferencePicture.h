#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace tessograph {

// Expected pictures are made here pixel by pixel, never with Bitmap::Fill or Bitmap::Draw, which
// make the pictures under test: a fault in those would be in the expectation too.

inline Bitmap FilledByPixels(std::int32_t width, std::int32_t height, Pixel colour)
{
    Bitmap picture(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x)
            picture.Set(x, y, colour);
    }
    return picture;
}

// The glyph's top-left corner goes to (x, y); its pixels outside the picture are dropped.
inline void DrawByPixels(Bitmap& into, const Bitmap& glyph, std::int64_t x, std::int64_t y)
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
