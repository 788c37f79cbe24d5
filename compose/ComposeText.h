#pragma once

#include "Bitmap.h"
#include "ComposeSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tessograph {

class GlyphLibrary;

// Where the top-left corner of the next glyph goes. Kept in 32 bits, clamped at the limits;
// the walk itself computes in 64 bits so that nothing wraps.
struct Pen
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const Pen&) const = default;
};

// Drops the destination's picture, makes a picture of the settings' size filled with their
// background, lays their paper on it and draws the glyph of every character of text
// (Windows-1251, lines ended by CR) at the pen, as the paper settings ask. The line height
// text is parsed at every CR. Of each glyph only the part that can show in the picture is
// decoded and kept. On an error the destination keeps what was drawn
// before it; when the picture itself can't be made, the destination stays empty. A layout with
// pages leaves the last page in the destination.
void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen);

// The same, finding glyphs through a library the caller keeps, so that a walk before this one
// (a measurement, which keeps whole glyphs) has already read the glyph files.
void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen, GlyphLibrary& library);

} // namespace tessograph
