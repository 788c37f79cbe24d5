#pragma once

#include "AlphaPlane.h"
#include "Bitmap.h"

#include <cstdint>

namespace tessograph {

// A picture for transparent output: the colours the glyphs left and, beside them, how much
// they cover each pixel. It starts black and fully transparent; both planes keep one size.
struct TransparentPicture
{
    TransparentPicture() = default;
    TransparentPicture(std::int32_t width, std::int32_t height)
        : Colour(width, height)
        , Alpha(width, height, 0)
    { }

    // Back to how it starts, keeping its memory.
    void Clear()
    {
        Colour.Fill(OpaquePixel(0, 0, 0));
        Alpha.Fill(0);
    }

    Bitmap Colour;
    AlphaPlane Alpha;
};

} // namespace tessograph
