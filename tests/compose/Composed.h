#pragma once

#include "Bitmap.h"
#include "ComposeSettings.h"
#include "ComposeText.h"
#include "GlyphLibrary.h"

#include <optional>
#include <string>

namespace tessograph {

// The picture ComposeText makes of text, with a library of its own and the paper given.
inline Bitmap Composed(
    const std::string& text, const ComposeSettings& settings, const Bitmap& paper = Bitmap())
{
    std::optional<Bitmap> picture;
    Pen pen;
    GlyphLibrary library;
    ComposeText(picture, text, settings, pen, library, paper);
    return picture.value();
}

} // namespace tessograph
