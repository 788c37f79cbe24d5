#pragma once

#include "Glyph.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tessograph {

class GlyphLibrary;
class RandomSource;

// The name of a glyph's variant number 2 and up: "s_a" -> "s_a.2". No character's own glyph
// name has this form, since none ends in a dot and digits.
std::string GlyphVariantName(const std::string& glyphName, std::size_t number);

// A glyph followed by its variants, numbered from 2 up to the first number without a file;
// empty when the glyph itself has no file, whatever variants stand beside it. Found and read
// through the library, with its lookup rules and its cache.
std::vector<const Glyph*> FindGlyphVariants(GlyphLibrary& library, const std::string& folder,
    const std::string& glyphName, const PixelBounds& keep);

// Which variant each occurrence of a character gets: never the one its previous occurrence
// got, when there is another. A character with a single glyph takes no draw.
class VariantPicker
{
public:
    std::size_t Pick(unsigned char character, std::size_t variants, RandomSource& random);

private:
    // One past the previous pick; 0 before the first.
    std::array<std::size_t, 256> m_previous {};
};

} // namespace tessograph
