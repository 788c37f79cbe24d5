#pragma once

#include "Bitmap.h"
#include "ComposeSettings.h"
#include "Pen.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tessograph {

class GlyphLibrary;

// Drops the destination's picture, makes a picture of the settings' size filled with their
// background, lays their rules on it and draws the glyph of every character of text
// (Windows-1251, lines ended by CR) at the pen, as their ink asks. The line height
// text is parsed at every CR. Of each glyph only the part that can show in the picture is
// decoded and kept. On an error the destination keeps what was drawn
// before it; when the picture itself can't be made, the destination stays empty. A layout with
// pages leaves the last page in the destination.
void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen);

// The same, finding glyphs through a library the caller keeps, so that a walk before this one
// (a measurement, which keeps whole glyphs) has already read the glyph files, and with a
// paper tiled under the rules (none when it has no pixels).
void ComposeText(std::optional<Bitmap>& destination, const std::string& text,
    const ComposeSettings& settings, Pen& pen, GlyphLibrary& library,
    const Bitmap& paper = Bitmap());

} // namespace tessograph
