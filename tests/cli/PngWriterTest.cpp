#include "PngWriter.h"

#include "ExpectPng.h"
#include "GlyphFolder.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

// Each amount of BMP row padding in the rows handed to libpng, one pixel, and rows of
// different content so that a row taken twice or out of order shows.
TEST(PngWriterTest, RoundTripsThroughLibpngsReader)
{
    struct Size
    {
        std::int32_t width;
        std::int32_t height;
    };
    const Size sizes[] = { { 1, 1 }, { 1, 3 }, { 2, 2 }, { 3, 5 }, { 4, 1 }, { 257, 300 } };
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const Bitmap picture = PatternGlyph(size.width, size.height, 0x5A);
        ExpectPngOf(EncodePng(picture), picture);
    }
}

TEST(PngWriterTest, PictureWithoutPixelsGivesNoBytes)
{
    EXPECT_EQ(EncodePng(Bitmap(0, 3)), "");
    EXPECT_EQ(EncodePng(Bitmap(3, 0)), "");
}

} // namespace
} // namespace tessograph
