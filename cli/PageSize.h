#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessograph {

// The sheets of paper a page can be sized for.
enum class Sheet
{
    A4,
    A5,
    Letter
};

enum class PageOrientation
{
    Portrait,
    // The portrait page's width and height swapped.
    Landscape
};

struct PagePixels
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool operator==(const PagePixels&) const = default;
};

// The words that name the sheets, in the order a list of them shows.
std::vector<std::string_view> SheetWords();

// The paper an option's word names: "a4", "a5" or "letter", in any letter case. Throws
// std::invalid_argument with a message naming the accepted words.
Sheet ParseSheet(std::string_view word);

// A print resolution from an option's text: a whole number of dots per inch, 1 to
// MaxDotsPerInch, in decimal digits alone. Throws std::invalid_argument with a message giving
// the accepted range.
int ParseDotsPerInch(std::string_view text);

// The page at a resolution of 1 to MaxDotsPerInch, each side rounded to the nearest pixel
// (halves up).
PagePixels PagePixelsAt(Sheet sheet, PageOrientation orientation, int dotsPerInch);

} // namespace tessograph
