#pragma once

#include "Bitmap.h"
#include "ByteSink.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessograph {

// Decodes a Windows or OS/2 BMP file held in memory. Zero bytes are an empty picture.
// Errors: "Stream read error" when the data ends early, "Bitmap image is not valid" for
// every other defect. Never allocates more pixels than the data can describe.
Bitmap DecodeBmp(std::span<const std::uint8_t> bytes);

// Writes the BMP file of a picture: 24 bits per pixel, rows bottom to top. A picture without
// pixels gives no bytes at all.
void WriteBmp(const Bitmap& picture, ByteSink& sink);

// How many bytes WriteBmp writes.
std::uint64_t BmpFileSize(const Bitmap& picture);

// Writes nothing at all when there is no picture; otherwise its BMP file through
// ReplaceFileContent (zero bytes for a picture without pixels).
void SaveImageFile(const std::string& path, const std::optional<Bitmap>& picture);

} // namespace tessograph
