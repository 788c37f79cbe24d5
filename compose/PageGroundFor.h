#pragma once

#include "Bitmap.h"
#include "ComposeSettings.h"
#include "PageGround.h"

namespace tessograph {

// The pages' ground as the settings ask, with paper (or a picture without pixels for none),
// which must outlive it. Rules on the line grid follow the walk's grid before anything moves
// a line: from the top margin down, a line height apart, each on the bottom row of its line
// box; the line height is parsed for them, raising its error.
PageGround PageGroundFor(const ComposeSettings& settings, const Bitmap& paper);

} // namespace tessograph
