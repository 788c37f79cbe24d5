#pragma once

#include "Bmp.h"
#include "ComposeSettings.h"

namespace tessograph {

// The part of a glyph that can show in a picture of the settings' size: the pen never goes
// left of the left margin, nor above the top one with a line height of 0 or more. The line
// height is read ahead for this, silently: when it is no integer, no row is dropped and the
// walk still raises that where it needs the line height. A glyph standing on its line's
// bottom may reach above the picture, so it is kept whole. Jitter, and the metrics' offsets
// and kerning, widen the part by as far as they may move a glyph left or up.
PixelBounds VisibleGlyphPart(const ComposeSettings& settings);

} // namespace tessograph
