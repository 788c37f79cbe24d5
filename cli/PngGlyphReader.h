#pragma once

#include "Bmp.h"
#include "ByteSource.h"
#include "Glyph.h"
#include "GlyphDecoder.h"

#include <cstdint>
#include <span>

namespace tessograph {

// Decodes a PNG glyph file, in any colour type and bit depth, into 8-bit colours; a
// GlyphDecoder. Alpha is kept where the file has any (an alpha channel or a transparency
// chunk) and left empty otherwise, so that an opaque PNG glyph draws as a BMP glyph does.
// Only the pixels within keep are stored, but every row is decoded, so a file gives the same
// error whatever is kept. Zero bytes are an empty glyph.
//
// Errors: "PNG image is not valid: " with libpng's reason (a damaged or truncated file, a
// CRC error in any chunk, a palette index beyond the palette), CheckImageSize's Error for a
// picture no Bitmap can hold, "PNG image is not valid: its data can't hold W x H pixels" for
// a header that claims more pixel data than deflate could pack into the file's image data,
// so that a tiny file claiming a huge picture is refused before any row is read, and "PNG
// image is not valid: its rows of W pixels take more than the 16 MiB a row may take" for rows
// that libpng could not hold within bounded memory; the source's own error when it can't be
// read. Memory is then libpng's two rows as the file stores them and what keep asks for,
// however wide the picture and whether or not it is interlaced.
Glyph DecodePngGlyph(ByteSource& bytes, const PixelBounds& keep);

// The same for bytes held in memory.
Glyph DecodePngGlyph(std::span<const std::uint8_t> bytes, const PixelBounds& keep);

// A glyph set of PNG files: NAME.png, read by DecodePngGlyph.
GlyphFileType PngGlyphFiles();

} // namespace tessograph
