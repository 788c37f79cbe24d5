#pragma once

#include <cstdint>

namespace tessograph {

// Where each display line stands between the left and right margins.
enum class Alignment
{
    Left,
    Centre,
    Right,
    // Widens the gaps between words to fill the line; a paragraph's last line stays left.
    Justify
};

// What a glyph's vertical position within its line is taken from.
enum class VerticalAlignment
{
    // The glyph hangs from the line's top, as the window draws it.
    Top,
    // The glyph's bottom edge stands on the line's top plus the line height: a baseline.
    Bottom
};

struct PageMargins
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool operator==(const PageMargins&) const = default;
};

// The page layout of a composition. The defaults are the window's composition, which never
// sets anything else.
struct LayoutSettings
{
    // Breaks lines at blanks so that no glyph runs past the right margin.
    bool Wrap = false;
    PageMargins Margins;
    // Pixels after every glyph drawn.
    std::int32_t LetterSpacing = 0;
    // Pixels added to every blank (0x20).
    std::int32_t WordSpacing = 0;
    Alignment Align = Alignment::Left;
    VerticalAlignment VerticalAlign = VerticalAlignment::Top;
    // Starts a new page of the same size where a line would pass the bottom margin.
    bool Pages = false;

    bool operator==(const LayoutSettings&) const = default;
};

} // namespace tessograph
