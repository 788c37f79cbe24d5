#pragma once

#include "Bitmap.h"
#include "InkSettings.h"
#include "OptionRow.h"
#include "PaperSettings.h"

#include <optional>
#include <string>

namespace tessograph {

// What lies under the text and how the glyphs are drawn over it.
struct PaperOptions
{
    Pixel Background = OpaquePixel(0, 0, 0);
    InkSettings Ink;
    std::optional<RuledLines> Rules;
    std::optional<MarginLine> MarginRule;
    // The paper's picture.
    std::optional<std::string> PicturePath;
    // A PNG whose pixels are as opaque as the glyphs cover them, over nothing.
    bool Transparent = false;

    bool operator==(const PaperOptions&) const = default;
};

// -b, --blend, --ink, --paper, --rules, --margin-rule and --transparent.
OptionGroup PaperGroup(PaperOptions& paper);

// A UsageError where transparent output is asked for with something under the text or for it
// to darken.
void CheckNothingUnderTransparent(const PaperOptions& paper);

} // namespace tessograph
