#include "PageSize.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace tessograph {
namespace {

std::string InvalidArgumentOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

TEST(PageSizeTest, PagesInPixelsRoundToTheNearest)
{
    struct PageCase
    {
        const char* Name;
        tessograph::Sheet Sheet;
        PageOrientation Orientation;
        int DotsPerInch;
        PagePixels Pixels;
    };
    constexpr auto Portrait = PageOrientation::Portrait;
    constexpr auto Landscape = PageOrientation::Landscape;
    const PageCase cases[] = {
        { "a4 at 72 dpi", Sheet::A4, Portrait, 72, { 595, 842 } },
        { "a4 at 300 dpi", Sheet::A4, Portrait, 300, { 2480, 3508 } },
        { "a4 landscape at 72 dpi", Sheet::A4, Landscape, 72, { 842, 595 } },
        { "a4 landscape at 300 dpi", Sheet::A4, Landscape, 300, { 3508, 2480 } },
        { "a5 at 72 dpi", Sheet::A5, Portrait, 72, { 420, 595 } },
        { "a5 at 300 dpi", Sheet::A5, Portrait, 300, { 1748, 2480 } },
        { "a5 landscape at 72 dpi", Sheet::A5, Landscape, 72, { 595, 420 } },
        { "a5 landscape at 300 dpi", Sheet::A5, Landscape, 300, { 2480, 1748 } },
        { "letter at 72 dpi", Sheet::Letter, Portrait, 72, { 612, 792 } },
        { "letter at 300 dpi", Sheet::Letter, Portrait, 300, { 2550, 3300 } },
        { "letter landscape at 72 dpi", Sheet::Letter, Landscape, 72, { 792, 612 } },
        { "letter landscape at 300 dpi", Sheet::Letter, Landscape, 300, { 3300, 2550 } },
        // 8.5 inches at an odd resolution end in half a pixel.
        { "letter at 75 dpi, a half rounded up", Sheet::Letter, Portrait, 75, { 638, 825 } },
        { "a4 at the finest resolution", Sheet::A4, Portrait, 2400, { 19843, 28063 } },
        { "a5 at 1 dpi", Sheet::A5, Portrait, 1, { 6, 8 } },
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(PagePixelsAt(c.Sheet, c.Orientation, c.DotsPerInch), c.Pixels) << c.Name;
}

TEST(PageSizeTest, PaperWordsInAnyLetterCase)
{
    EXPECT_EQ(ParseSheet("a4"), Sheet::A4);
    EXPECT_EQ(ParseSheet("A5"), Sheet::A5);
    EXPECT_EQ(ParseSheet("letter"), Sheet::Letter);
    EXPECT_EQ(ParseSheet("LeTTer"), Sheet::Letter);
    for (const char* word : { "", "a3", "a4 ", "a", "letters", "a4landscape" })
        EXPECT_EQ(InvalidArgumentOf([&] { ParseSheet(word); }),
            "unknown page size '" + std::string(word) + "'; use a4, a5 or letter");
}

TEST(PageSizeTest, ResolutionsAreWholeDotsPerInchWithinBounds)
{
    EXPECT_EQ(ParseDotsPerInch("300"), 300);
    EXPECT_EQ(ParseDotsPerInch("1"), 1);
    EXPECT_EQ(ParseDotsPerInch("2400"), 2400);
    EXPECT_EQ(ParseDotsPerInch("0072"), 72);
    for (const char* text : { "", "0", "000", "2401", "-300", "+300", " 300", "300 ", "30x", "3.5",
             "0x12C", "99999999999999999999999", "300dpi" })
        EXPECT_EQ(InvalidArgumentOf([&] { ParseDotsPerInch(text); }),
            std::string("'") + text
                + "' is not a resolution: give whole dots per inch from 1 to 2400");
}

} // namespace
} // namespace tessograph
