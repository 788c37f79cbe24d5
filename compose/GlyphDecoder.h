#pragma once

#include "Bmp.h"
#include "Glyph.h"

#include <cstdint>
#include <functional>
#include <span>

namespace tessograph {

// Turns the bytes of a glyph file in a format the core does not read itself into a glyph,
// keeping at least the pixels within keep, as DecodeBmp does. Defects are raised as an
// Error. A front end hands one in, so that the core needs no image library.
using GlyphDecoder
    = std::function<Glyph(std::span<const std::uint8_t> bytes, const PixelBounds& keep)>;

} // namespace tessograph
