#pragma once

#include "Bmp.h"

namespace tessograph {

// A glyph as a conversion holds it: Width and Height, from its file's header, move the pen and
// count in a measurement; Pixels are the part of it that can show in the picture, which may
// be less.
using Glyph = DecodedPicture;

} // namespace tessograph
