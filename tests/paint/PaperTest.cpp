#include "Paper.h"

#include "GlyphFolder.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

// Widths of 1, 2, 3 and 5 leave every amount of row padding behind the tiles.
TEST(PaperTest, TilesFromTheTopLeftCornerCutAtTheEdges)
{
    const struct
    {
        const char* Name;
        std::int32_t Width;
        std::int32_t Height;
        std::int32_t PaperWidth;
        std::int32_t PaperHeight;
    } cases[] = {
        { "partial tiles right and bottom", 7, 5, 3, 2 },
        { "whole tiles", 6, 4, 3, 2 },
        { "one-pixel paper", 5, 3, 1, 1 },
        { "paper larger than the picture", 2, 3, 5, 4 },
        { "paper one row high", 3, 4, 2, 1 },
        { "paper one column wide", 1, 4, 1, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bitmap paper = PatternGlyph(c.PaperWidth, c.PaperHeight, 0x77);
        Bitmap picture(c.Width, c.Height, OpaquePixel(1, 2, 3));
        TilePaper(picture, paper);
        Bitmap expected(c.Width, c.Height);
        for (std::int32_t y = 0; y < c.Height; ++y) {
            for (std::int32_t x = 0; x < c.Width; ++x)
                expected.Set(x, y, paper.At(x % c.PaperWidth, y % c.PaperHeight));
        }
        // Whole rows compare, padding included.
        EXPECT_TRUE(SamePicture(picture, expected));
    }
}

TEST(PaperTest, PaperWithoutPixelsLeavesThePicture)
{
    Bitmap picture(3, 2, OpaquePixel(1, 2, 3));
    TilePaper(picture, Bitmap(0, 4));
    EXPECT_TRUE(SamePicture(picture, ReferenceFilled(3, 2, OpaquePixel(1, 2, 3))));
}

} // namespace
} // namespace tessograph
