#include "PageSize.h"

#include "AsciiCase.h"
#include "PrintResolution.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessograph {

namespace {

// Tenths of a millimetre hold the metric sizes and the inch (254) exactly.
struct PaperEntry
{
    std::string_view Word;
    Sheet Size;
    std::int64_t WidthTenthsOfMm;
    std::int64_t HeightTenthsOfMm;
};

constexpr PaperEntry Papers[] = {
    { "a4", Sheet::A4, 2100, 2970 },
    { "a5", Sheet::A5, 1480, 2100 },
    { "letter", Sheet::Letter, 2159, 2794 },
};

const PaperEntry& EntryFor(Sheet sheet)
{
    return *std::find_if(std::begin(Papers), std::end(Papers),
        [sheet](const PaperEntry& entry) { return entry.Size == sheet; });
}

std::int32_t PixelsFor(std::int64_t tenthsOfMm, int dotsPerInch)
{
    return static_cast<std::int32_t>((tenthsOfMm * dotsPerInch * 2 + 254) / 508);
}

} // namespace

std::vector<std::string_view> SheetWords()
{
    std::vector<std::string_view> words;
    for (const PaperEntry& entry : Papers)
        words.push_back(entry.Word);
    return words;
}

Sheet ParseSheet(std::string_view word)
{
    for (const PaperEntry& entry : Papers) {
        if (SameInAnyCase(word, entry.Word))
            return entry.Size;
    }
    throw std::invalid_argument(
        "unknown page size '" + std::string(word) + "'; use a4, a5 or letter");
}

int ParseDotsPerInch(std::string_view text)
{
    bool digits = !text.empty();
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        // Past the bound the value no longer grows, so that no count of digits overflows it.
        value = std::min(value * 10 + (c - '0'), MaxDotsPerInch + 1);
    }
    if (!digits || value < 1 || value > MaxDotsPerInch)
        throw std::invalid_argument("'" + std::string(text)
            + "' is not a resolution: give whole dots per inch from 1 to "
            + std::to_string(MaxDotsPerInch));
    return value;
}

PagePixels PagePixelsAt(Sheet sheet, PageOrientation orientation, int dotsPerInch)
{
    const PaperEntry& entry = EntryFor(sheet);
    PagePixels page { PixelsFor(entry.WidthTenthsOfMm, dotsPerInch),
        PixelsFor(entry.HeightTenthsOfMm, dotsPerInch) };
    if (orientation == PageOrientation::Landscape)
        std::swap(page.Width, page.Height);
    return page;
}

} // namespace tessograph
