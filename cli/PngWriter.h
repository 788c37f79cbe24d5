#pragma once

#include "Bitmap.h"
#include "WorkerPool.h"

#include <optional>
#include <string>

namespace tessograph {

// The PNG file of a picture: 8-bit RGB, not interlaced, deflated on the pool with the same bytes
// for any number of threads. A picture without pixels gives no bytes at all, as the BMP writer
// does, since PNG can't hold one. A print resolution in dots per inch (1 to MaxDotsPerInch)
// goes into a pHYs chunk; without one the file has none.
std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch, WorkerPool& pool);

// The same on the calling thread alone.
std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch = std::nullopt);

} // namespace tessograph
