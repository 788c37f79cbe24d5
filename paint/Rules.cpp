#include "Rules.h"

#include <cstddef>

namespace tessograph {

namespace {

void DrawRule(Bitmap& picture, std::int64_t y, Pixel colour)
{
    if (y < 0 || y >= picture.Height())
        return;
    std::uint8_t* row = picture.Row(static_cast<std::int32_t>(y));
    for (std::int32_t x = 0; x < picture.Width(); ++x)
        Bitmap::Put(row + static_cast<std::size_t>(x) * Bitmap::BytesPerPixel, colour);
}

} // namespace

void DrawRules(Bitmap& picture, const SpacedRules& rules)
{
    if (rules.Spacing < 1) {
        DrawRule(picture, rules.FirstRow, rules.Colour);
        return;
    }
    // The first rule at row 0 or below; written so that no first row can overflow.
    std::int64_t y = rules.FirstRow;
    if (y < 0)
        y += (-(y + 1) / rules.Spacing + 1) * rules.Spacing;
    for (; y < picture.Height(); y += rules.Spacing)
        DrawRule(picture, y, rules.Colour);
}

void DrawMarginRule(Bitmap& picture, const MarginLine& line)
{
    if (line.X < 0 || line.X >= picture.Width())
        return;
    const auto at = static_cast<std::size_t>(line.X) * Bitmap::BytesPerPixel;
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        Bitmap::Put(picture.Row(y) + at, line.Colour);
}

} // namespace tessograph
