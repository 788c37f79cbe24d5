#include "Bitmap.h"

#include "Error.h"
#include "ErrorOf.h"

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

// The bound is the 24-bit BMP file: 54 + height x stride, rows padded to 4 bytes, within
// 2^31 - 1. Each pair sits on either side of it; a limit of 4 bytes a pixel, or one without
// the padding, moves the edge.
TEST(BitmapTest, SizeLimitIsTheLargestSavableBmpFile)
{
    const std::string tooLarge = "it is too large for a BMP file";
    const struct
    {
        const char* Name;
        std::int64_t Width;
        std::int64_t Height;
        std::string Refusal; // empty where the size is accepted
    } cases[] = {
        { "negative width", -1, 10, "a size can't be negative" },
        { "negative height", 10, -1, "a size can't be negative" },
        { "widest row of no height", 2147483647, 0, "" },
        { "widest row", 2147483647, 2, tooLarge },
        { "largest square", 26754, 26754, "" },
        { "square one larger", 26755, 26755, tooLarge },
        { "2.7 GB", 30000, 30000, tooLarge },
        { "width 4 fits at 3 bytes a pixel", 4, 178956966, "" },
        { "width 4 one row more", 4, 178956967, tooLarge },
        { "one pixel padded to 4 bytes", 1, 536870898, "" },
        { "one pixel padded, one row more", 1, 536870899, tooLarge },
        { "5 pixels padded to 16 bytes", 5, 134217724, "" },
        { "5 pixels padded, one row more", 5, 134217725, tooLarge },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string size = std::to_string(c.Width) + " x " + std::to_string(c.Height);
        const std::string expected = c.Refusal.empty()
            ? "no error"
            : "Cannot make an image of " + size + " pixels: " + c.Refusal;
        const std::string checked = ErrorOf([&] { CheckImageSize(c.Width, c.Height); });
        EXPECT_EQ(checked, expected);
        // The picture itself is refused before its pixels are allocated (tried only where the
        // check refused, so that a faulty check can't make the test allocate gigabytes).
        if (!c.Refusal.empty() && checked == expected) {
            EXPECT_EQ(ErrorOf([&] {
                Bitmap(static_cast<std::int32_t>(c.Width), static_cast<std::int32_t>(c.Height));
            }),
                expected);
        }
    }
}

} // namespace
} // namespace tessograph
