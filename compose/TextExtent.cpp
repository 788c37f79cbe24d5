#include "TextExtent.h"

#include "TextWalk.h"

#include <algorithm>

namespace tessograph {

TextExtent MeasureText(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library)
{
    TextExtent extent;
    // The picture's size is what this walk finds out, and it is as large as the glyphs it
    // shows anyway.
    TextWalk walk(settings, library, GlyphPixels::All);
    walk.Run(text, [&extent](const Glyph& glyph, std::int64_t x, std::int64_t y) {
        if (glyph.Width == 0 || glyph.Height == 0 || y + glyph.Height <= 0)
            return;
        extent.Width = std::max(extent.Width, x + glyph.Width);
        extent.Height = std::max(extent.Height, y + glyph.Height);
    });
    return extent;
}

} // namespace tessograph
