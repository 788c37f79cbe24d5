#pragma once

#include "ComposeSettings.h"

#include <cstdint>
#include <string>

namespace tessograph {

class GlyphLibrary;

// The size of the smallest picture, with its corner at the pen's origin, that holds every
// pixel a text draws.
struct TextExtent
{
    std::int64_t Width = 0;
    std::int64_t Height = 0;

    bool operator==(const TextExtent&) const = default;
};

// Walks the text as ComposeText does, with its errors, and keeps the rightmost and lowest
// edges of the glyphs that put a pixel into such a picture: one wholly above the origin (a
// negative line height) or without pixels counts for nothing, though it still moves the pen.
// The settings' size is used only where the layout needs it: the width to wrap and align in.
TextExtent MeasureText(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library);

} // namespace tessograph
