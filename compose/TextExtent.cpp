#include "TextExtent.h"

#include "TextWalk.h"

#include <algorithm>

namespace tessograph {

TextExtent MeasureText(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library)
{
    TextExtent extent;
    TextWalk walk(settings, library);
    walk.Run(text, [&extent](const Bitmap& glyph, std::int64_t x, std::int64_t y) {
        if (glyph.IsEmpty() || y + glyph.Height() <= 0)
            return;
        extent.Width = std::max(extent.Width, x + glyph.Width());
        extent.Height = std::max(extent.Height, y + glyph.Height());
    });
    return extent;
}

} // namespace tessograph
