#pragma once

#include "Bitmap.h"

namespace tessograph {

// Covers the picture with copies of the paper side by side, the first at its top-left corner;
// the copies at the right and bottom edges are cut off. A paper without pixels leaves the
// picture as it is.
void TilePaper(Bitmap& picture, const Bitmap& paper);

} // namespace tessograph
