#pragma once

#include "Bitmap.h"

#include <optional>

namespace tessograph {

// How a glyph's pixels meet the picture under them. Glyphs are taken to be dark strokes on a
// light background.
enum class GlyphBlend
{
    // The glyph lies over the picture; where it has no alpha of its own it hides what is
    // under it, as the window draws.
    Over,
    // The glyph darkens the picture as ink on paper does, so its light background vanishes.
    Multiply
};

// How the ink of the glyphs goes onto the page. The defaults are the window's opaque copy.
struct InkSettings
{
    GlyphBlend Blend = GlyphBlend::Over;
    // When set, a glyph's pixels give only how much they cover, and this gives the colour.
    std::optional<Pixel> Colour;

    bool operator==(const InkSettings&) const = default;
};

} // namespace tessograph
