#include "Bitmap.h"

#include "Error.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

constexpr Pixel Paper = OpaquePixel(0, 0, 0);

// A 3 x 2 picture whose pixels are all different, so a misplaced copy shows.
Bitmap Stamp()
{
    Bitmap stamp(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            stamp.Set(x, y,
                OpaquePixel(
                    static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(20 + y), 1));
    }
    return stamp;
}

// Draws the stamp at (x, y) on a 4 x 3 picture and checks every pixel against a plain
// per-pixel reference.
void ExpectDrawnAt(std::int64_t x, std::int64_t y)
{
    Bitmap canvas(4, 3);
    canvas.Fill(Paper);
    const Bitmap stamp = Stamp();
    canvas.Draw(stamp, x, y);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const std::int64_t sx = column - x;
            const std::int64_t sy = row - y;
            const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
            const Pixel expected
                = inside ? stamp.At(static_cast<int>(sx), static_cast<int>(sy)) : Paper;
            EXPECT_EQ(canvas.At(column, row), expected)
                << "stamp at " << x << "," << y << " pixel " << column << "," << row;
        }
    }
}

TEST(BitmapTest, DrawClipsOnEverySide)
{
    const std::int64_t positions[] = { -4, -3, -2, -1, 0, 1, 2, 3, 4, 5 };
    for (const std::int64_t x : positions) {
        for (const std::int64_t y : positions)
            ExpectDrawnAt(x, y);
    }
}

TEST(BitmapTest, DrawFarOutsideIsHarmless)
{
    ExpectDrawnAt(std::int64_t { 1 } << 40, 0);
    ExpectDrawnAt(0, -(std::int64_t { 1 } << 40));
}

TEST(BitmapTest, ZeroSizesAreValidPictures)
{
    const std::pair<int, int> sizes[] = { { 0, 0 }, { 0, 5 }, { 5, 0 } };
    for (const auto& [width, height] : sizes) {
        Bitmap picture(width, height);
        picture.Fill(Paper);
        picture.Draw(Stamp(), 0, 0);
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(picture.Width(), width);
        EXPECT_EQ(picture.Height(), height);
    }
}

TEST(BitmapTest, RefusesNegativeAndOversizedPicturesBeforeAllocating)
{
    const std::pair<std::int32_t, std::int32_t> sizes[] = {
        { -1, 10 }, { 10, -1 }, { 2147483647, 2 }, { 30000, 30000 }, // 2.7 GB as a 24-bit BMP
        { 1, 536870912 }, // rows of 4 bytes after padding
    };
    for (const auto& [width, height] : sizes)
        EXPECT_THROW(Bitmap(width, height), Error) << width << " x " << height;
}

TEST(BitmapTest, LargestSavablePictureIsAccepted)
{
    // 54 + height x stride stays within 2^31 - 1 for these, so the size check lets them pass.
    EXPECT_NO_THROW(CheckImageSize(26754, 26754));
    EXPECT_NO_THROW(CheckImageSize(2147483647, 0));
    EXPECT_THROW(CheckImageSize(26755, 26755), Error);
}

} // namespace
} // namespace tessograph
