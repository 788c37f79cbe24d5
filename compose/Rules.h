#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <span>

namespace tessograph {

// Rules are lines one pixel thick across the whole picture; the parts outside it are dropped.

// A horizontal rule at each of the rows given, as the layout puts one under each text line.
void DrawRules(Bitmap& picture, std::span<const std::int64_t> rows, Pixel colour);

// Horizontal rules at the rows offset, offset + spacing, offset + 2 spacing and on down the
// picture. A spacing below 1 gives the rule at offset alone.
void DrawSpacedRules(Bitmap& picture, std::int64_t offset, std::int32_t spacing, Pixel colour);

// A vertical rule down the whole height at column x.
void DrawMarginRule(Bitmap& picture, std::int64_t x, Pixel colour);

} // namespace tessograph
