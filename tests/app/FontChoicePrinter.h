#pragma once

#include "FontChoice.h"

#include <ios>
#include <ostream>

namespace tessograph {

// A readable font in failure messages; gtest finds it by the value's namespace.
inline void PrintTo(const FontChoice& font, std::ostream* out)
{
    *out << '"' << font.Family << "\" " << font.PixelSize << "px" << (font.Bold ? " bold" : "")
         << (font.Italic ? " italic" : "") << (font.Underline ? " underline" : "")
         << (font.Strikeout ? " strikeout" : "");
    if (font.Colour)
        *out << " colour " << std::hex << *font.Colour << std::dec;
    else
        *out << " window-text colour";
}

} // namespace tessograph
