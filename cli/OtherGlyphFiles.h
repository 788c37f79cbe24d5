#pragma once

#include "ComposeSettings.h"
#include "GlyphCheck.h"
#include "GlyphLibrary.h"
#include "Notices.h"

#include <string>

namespace tessograph {

// A folder of PNG glyphs looked up as BMP, or the reverse, draws nothing. These tell notices,
// in one line, how many distinct characters without a glyph of the library's type have one of
// the other type in the glyph folder, found by the same rules, and which --glyph-ext draws
// them; nothing when none has.

// After a conversion, from the names its library missed. The text is read for its distinct
// characters only when one of those names has a file of the other type, so that a conversion
// that found every glyph pays nothing for it.
void TellOfOtherGlyphFiles(const std::string& text, const ComposeSettings& settings,
    const GlyphLibrary& library, const Notices& notices);

// After a check, from the characters it found without a glyph.
void TellOfOtherGlyphFiles(const GlyphCheck& check, const ComposeSettings& settings,
    const GlyphLibrary& library, const Notices& notices);

} // namespace tessograph
