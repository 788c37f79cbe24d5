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

void DrawRules(Bitmap& picture, std::span<const std::int64_t> rows, Pixel colour)
{
    for (const std::int64_t y : rows)
        DrawRule(picture, y, colour);
}

void DrawSpacedRules(Bitmap& picture, std::int64_t offset, std::int32_t spacing, Pixel colour)
{
    if (spacing < 1) {
        DrawRule(picture, offset, colour);
        return;
    }
    // The first rule at row 0 or below; written so that no offset can overflow.
    std::int64_t y = offset;
    if (offset < 0)
        y = offset + (-(offset + 1) / spacing + 1) * spacing;
    for (; y < picture.Height(); y += spacing)
        DrawRule(picture, y, colour);
}

void DrawMarginRule(Bitmap& picture, std::int64_t x, Pixel colour)
{
    if (x < 0 || x >= picture.Width())
        return;
    const auto at = static_cast<std::size_t>(x) * Bitmap::BytesPerPixel;
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        Bitmap::Put(picture.Row(y) + at, colour);
}

} // namespace tessograph
