#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace tessograph {

// Rules are lines one pixel thick across the whole picture; the parts outside it are dropped.

// Horizontal rules at the rows FirstRow, FirstRow + Spacing, FirstRow + 2 Spacing and on down
// the picture. A spacing below 1 gives the rule at FirstRow alone.
struct SpacedRules
{
    std::int64_t FirstRow = 0;
    std::int32_t Spacing = 0;
    Pixel Colour = OpaquePixel(0xA8, 0xC4, 0xE0);

    bool operator==(const SpacedRules&) const = default;
};

// The vertical line that marks a notebook page's margin, down the whole height at column X.
struct MarginLine
{
    std::int32_t X = 0;
    Pixel Colour = OpaquePixel(0xE0, 0x60, 0x60);

    bool operator==(const MarginLine&) const = default;
};

void DrawRules(Bitmap& picture, const SpacedRules& rules);

void DrawMarginRule(Bitmap& picture, const MarginLine& line);

} // namespace tessograph
