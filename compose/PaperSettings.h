#pragma once

#include "Bitmap.h"
#include "Rules.h"

#include <cstdint>
#include <optional>

namespace tessograph {

// Horizontal rules across each page, as on a ruled notebook page.
struct RuledLines
{
    // The rules follow the line grid: the line height apart, the first on the bottom row of the
    // first line box below the top margin, or with metrics on its baseline. Otherwise they are
    // Spacing pixels apart from the top of the page.
    bool OnLineGrid = false;
    std::int32_t Spacing = 0;
    Pixel Colour = OpaquePixel(0xA8, 0xC4, 0xE0);
    // The row of the first rule; none: the bottom row of the first line box, or Spacing - 1.
    std::optional<std::int32_t> FirstRow;

    bool operator==(const RuledLines&) const = default;
};

// The lines drawn on each page under the text. The paper's picture, when there is one, is
// handed to the composition beside the settings.
struct PaperSettings
{
    std::optional<RuledLines> Rules;
    std::optional<MarginLine> MarginRule;

    bool operator==(const PaperSettings&) const = default;
};

} // namespace tessograph
