#pragma once

#include "AlphaPlane.h"
#include "Bitmap.h"
#include "ByteSink.h"
#include "ByteSource.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace tessograph {

// The top-left part of a picture that a decoder keeps: at most MaxWidth columns from the left
// and MaxHeight rows from the top. The default keeps everything.
struct PixelBounds
{
    std::int32_t MaxWidth = std::numeric_limits<std::int32_t>::max();
    std::int32_t MaxHeight = std::numeric_limits<std::int32_t>::max();

    // True when everything other keeps is kept here too.
    bool Covers(const PixelBounds& other) const
    {
        return MaxWidth >= other.MaxWidth && MaxHeight >= other.MaxHeight;
    }

    bool operator==(const PixelBounds&) const = default;
};

// A picture's size as its header gives it, and the part of its pixels that was kept: its
// top-left corner, min(Width, MaxWidth) x min(Height, MaxHeight). Alpha is the kept part's
// coverage where the file has its own (a PNG glyph's); a BMP file never has one, so its
// pixels are opaque and draw as a plain copy.
struct DecodedPicture
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    Bitmap Pixels;
    AlphaPlane Alpha {};
};

// Decodes a Windows or OS/2 BMP file. Zero bytes are an empty picture. Errors: "Stream read
// error" when the data ends early (or the source's own when it can't be read), "Bitmap image
// is not valid" for every other defect. Never allocates more pixels than the data can
// describe, nor more than keep asks for; pixels outside keep are still checked, so a file
// gives the same error whatever is kept. The header is read first, and of the pixel data only
// the kept part and what can hold a defect there (the indices of a short palette, an RLE
// stream): a file is never read further than its picture needs.
DecodedPicture DecodeBmp(ByteSource& bytes, const PixelBounds& keep);

// The same for bytes held in memory.
DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes, const PixelBounds& keep);

// The whole picture: DecodeBmp(bytes, {}).Pixels.
Bitmap DecodeBmp(std::span<const std::uint8_t> bytes);

// Writes the BMP file of a picture: 24 bits per pixel, rows bottom to top. A picture without
// pixels gives no bytes at all. The header gives the print resolution in dots per inch (1 to
// MaxDotsPerInch), or 72 dpi without one, as the window writes its files.
void WriteBmp(const Bitmap& picture, ByteSink& sink, std::optional<int> dotsPerInch = std::nullopt);

// How many bytes WriteBmp writes.
std::uint64_t BmpFileSize(const Bitmap& picture);

// Writes nothing at all when there is no picture; otherwise its BMP file through
// ReplaceFileContent (zero bytes for a picture without pixels).
void SaveImageFile(const std::string& path, const std::optional<Bitmap>& picture);

} // namespace tessograph
