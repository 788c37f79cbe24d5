#pragma once

#include "Bitmap.h"
#include "Bmp.h"
#include "ByteSource.h"

#include <string>

namespace tessograph {

// The part of a paper file that tiling needs under a page of at most page's size: its top-left
// corner, as wide and as high as the page at most, decoded no further. PNG or BMP as its first
// bytes say, BMP when there are none. Where a PNG paper has alpha it is
// laid over the background, so that the page shows no hole. Throws the file's open or read
// error, its decoder's error, or an error for a file that starts as neither picture or for a
// picture without pixels, each naming the file.
Bitmap ReadPaperFile(const std::string& path, Pixel background, const PixelBounds& page);

// The same for the paper's bytes; the errors name no file.
Bitmap DecodePaper(ByteSource& bytes, Pixel background, const PixelBounds& page);

} // namespace tessograph
