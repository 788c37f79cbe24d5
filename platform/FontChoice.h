#pragma once

#include "Bitmap.h"

#include <optional>
#include <string>

namespace tessograph {

// A font as the text area shows it and the font dialog keeps it. Sizes are pixels, as the
// program gives them. There is no character set: Qt chooses glyphs by script by itself.
struct FontChoice
{
    // UTF-8. The program's own names ("MS Sans Serif") are kept even where the desktop lacks
    // the font and shows a substitute.
    std::string Family;
    int PixelSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikeout = false;
    // Empty: the desktop's window-text colour, which follows its palette.
    std::optional<Pixel> Colour;

    bool operator==(const FontChoice&) const = default;
};

} // namespace tessograph
