#pragma once

#include "ComposeSettings.h"
#include "TransparentPicture.h"

#include <functional>
#include <string>

namespace tessograph {

class GlyphLibrary;

// Takes each transparent page once it is complete. It may keep the picture, swapping in another
// of its size: what page holds when this returns is cleared for the next page.
using TransparentPageDone = std::function<void(TransparentPicture& page)>;

// Composes a text as ComposePages does, but on transparent pages: nothing lies under the text,
// each pixel's opacity is the coverage the glyphs put on it and its colour the ink's, or the
// glyphs' own (see DrawGlyph). The settings' background, rules and blend go unused.
// Without pages in the layout there is exactly one page.
void ComposeTransparentPages(const std::string& text, const ComposeSettings& settings,
    GlyphLibrary& library, const TransparentPageDone& pageDone);

} // namespace tessograph
