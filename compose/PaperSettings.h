#pragma once

#include "Bitmap.h"
#include "GlyphDrawing.h"

#include <cstdint>
#include <optional>

namespace tessograph {

// Horizontal rules across each page, as on a ruled notebook page.
struct RuledLines
{
    // The rules follow the line grid: the line height apart, the first on the bottom row of the
    // first line box, below the top margin. Otherwise they are Spacing pixels apart from the
    // top of the page.
    bool OnLineGrid = false;
    std::int32_t Spacing = 0;
    Pixel Colour = OpaquePixel(0xA8, 0xC4, 0xE0);
    // The row of the first rule; none: the bottom row of the first line box, or Spacing - 1.
    std::optional<std::int32_t> FirstRow;

    bool operator==(const RuledLines&) const = default;
};

// The vertical line that marks a notebook page's margin.
struct MarginLine
{
    std::int32_t X = 0;
    Pixel Colour = OpaquePixel(0xE0, 0x60, 0x60);

    bool operator==(const MarginLine&) const = default;
};

// How glyphs are drawn and what lies under them on each page. The defaults are the window's
// opaque copy on the background colour, which it never changes.
struct PaperSettings
{
    GlyphDrawing Glyphs;
    // Tiled from the page's top-left corner in place of the background; empty: none.
    Bitmap Picture;
    std::optional<RuledLines> Rules;
    std::optional<MarginLine> MarginRule;

    bool operator==(const PaperSettings&) const = default;
};

} // namespace tessograph
