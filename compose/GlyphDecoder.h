#pragma once

#include "Bmp.h"
#include "ByteSource.h"
#include "Glyph.h"

#include <functional>
#include <string>

namespace tessograph {

// Turns the bytes of a glyph file in a format the core does not read itself into a glyph,
// keeping at least the pixels within keep, as DecodeBmp does, and reading the file no
// further than that needs. Defects are raised as an Error. A front end hands one in, so that
// the core needs no image library.
using GlyphDecoder = std::function<Glyph(ByteSource& bytes, const PixelBounds& keep)>;

// What the files of a glyph set are: the end of their names and how their bytes are read. The
// two go together, so that a lookup never finds a file that the decoder can't read.
struct GlyphFileType
{
    // With its dot, as in ".bmp".
    std::string Extension;
    GlyphDecoder Decode;
};

// The window's glyph files: NAME.bmp, read by DecodeBmp.
GlyphFileType BmpGlyphFiles();

} // namespace tessograph
