#pragma once

#include "Bitmap.h"

#include <string>

namespace tessograph {

// The PNG file of a picture: 8-bit RGB, not interlaced. A picture without pixels gives no
// bytes at all, as the BMP writer does, since PNG can't hold one.
std::string EncodePng(const Bitmap& picture);

} // namespace tessograph
