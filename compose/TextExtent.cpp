#include "TextExtent.h"

#include "TextWalk.h"

#include <algorithm>

namespace tessograph {

TextExtent MeasureText(const std::string& text, const std::string& lineHeightText,
    const std::string& glyphFolder, const TSymbolTable& table, GlyphLibrary& library)
{
    TextExtent extent;
    TextWalk walk(glyphFolder, table, library);
    walk.Run(text, lineHeightText, [&extent](const Bitmap& glyph, std::int64_t x, std::int64_t y) {
        if (glyph.IsEmpty() || y + glyph.Height() <= 0)
            return;
        extent.Width = std::max(extent.Width, x + glyph.Width());
        extent.Height = std::max(extent.Height, y + glyph.Height());
    });
    return extent;
}

} // namespace tessograph
