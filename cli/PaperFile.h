#pragma once

#include "Bitmap.h"

#include <string>

namespace tessograph {

// The picture of a paper file, for tiling under the text: PNG when its first bytes or its name
// say so, BMP otherwise.
// Where a PNG paper has alpha it is laid over the background, so that the page shows no hole.
// Throws the file's open or read error, its decoder's error, or an error for a picture
// without pixels, each naming the file.
Bitmap ReadPaperFile(const std::string& path, Pixel background);

} // namespace tessograph
