#include "TransparentPng.h"

#include "ExpectPng.h"
#include "PngImageData.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace tessograph {
namespace {

// Sizes with each amount of row padding in the colour plane, every pixel of its own colour
// and alpha, so that a swapped channel, a row taken twice or the padding read as a pixel show.
TEST(TransparentPngTest, RoundTripsColoursAndAlphaThroughLibpng)
{
    const std::pair<std::int32_t, std::int32_t> sizes[]
        = { { 1, 1 }, { 2, 3 }, { 3, 2 }, { 5, 4 } };
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TransparentPicture picture(width, height);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                picture.Colour.Set(x, y,
                    OpaquePixel(static_cast<std::uint8_t>(10 + x),
                        static_cast<std::uint8_t>(100 + y),
                        static_cast<std::uint8_t>(200 + x + y)));
                picture.Alpha.Set(x, y, static_cast<std::uint8_t>(x * 60 + y * 7));
            }
        }
        const std::string bytes = EncodeTransparentPng(picture);
        ASSERT_GE(bytes.size(), 33u);
        EXPECT_EQ(bytes[24], 8) << "bit depth";
        EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
        png_uint_32 readWidth = 0;
        png_uint_32 readHeight = 0;
        const std::vector<png_byte> rgba = RgbaOf(bytes, readWidth, readHeight);
        ASSERT_EQ(readWidth, static_cast<png_uint_32>(width));
        ASSERT_EQ(readHeight, static_cast<png_uint_32>(height));
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const png_byte* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                EXPECT_EQ(OpaquePixel(pixel[0], pixel[1], pixel[2]), picture.Colour.At(x, y))
                    << x << "," << y;
                EXPECT_EQ(pixel[3], picture.Alpha.At(x, y)) << x << "," << y;
            }
        }
    }
}

// Strokes of each row's own colour over a clear ground, with edges of partial cover.
TransparentPicture StrokedPicture(std::int32_t width, std::int32_t height)
{
    TransparentPicture picture(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const int stroke = (x / 3 + y) % 11;
            if (stroke > 2)
                continue;
            picture.Colour.Set(x, y,
                OpaquePixel(static_cast<std::uint8_t>(y * 29), 0x20, static_cast<std::uint8_t>(x)));
            picture.Alpha.Set(x, y, stroke == 1 ? 0xFF : static_cast<std::uint8_t>(0x40 + y % 64));
        }
    }
    return picture;
}

std::int32_t RowsPerBlockOfWidth(std::int32_t width)
{
    return static_cast<std::int32_t>(RowsPerBlock(1 + 4 * static_cast<std::size_t>(width)));
}

TEST(TransparentPngTest, PicturesOfManyBlocksReadBackThroughTwoReaders)
{
    const std::pair<std::int32_t, std::int32_t> sizes[]
        = { { 100, 2 * RowsPerBlockOfWidth(100) + 1 }, { 10000, 1 } };
    WorkerPool pool(4);
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const TransparentPicture picture = StrokedPicture(width, height);
        const std::string png = EncodeTransparentPng(picture, std::nullopt, pool);
        png_uint_32 readWidth = 0;
        png_uint_32 readHeight = 0;
        const std::vector<png_byte> rgba = RgbaOf(png, readWidth, readHeight);
        ASSERT_EQ(readWidth, static_cast<png_uint_32>(width));
        ASSERT_EQ(readHeight, static_cast<png_uint_32>(height));
        TransparentPicture read(width, height);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const png_byte* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                read.Colour.Set(x, y, OpaquePixel(pixel[0], pixel[1], pixel[2]));
                read.Alpha.Set(x, y, pixel[3]);
            }
        }
        EXPECT_TRUE(SamePicture(read.Colour, picture.Colour));
        EXPECT_TRUE(SamePicture(read.Alpha, picture.Alpha));
        ExpectPngReadApartAs(png, picture);
    }
}

TEST(TransparentPngTest, BytesAreTheSameForAnyThreadCount)
{
    const TransparentPicture picture = StrokedPicture(200, 4 * RowsPerBlockOfWidth(200) + 3);
    const std::string alone = EncodeTransparentPng(picture, 150);
    for (const int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        EXPECT_EQ(EncodeTransparentPng(picture, 150, pool), alone);
    }
    ExpectPngReadApartAs(alone, picture);
}

TEST(TransparentPngTest, PictureWithoutPixelsGivesNoBytes)
{
    EXPECT_EQ(EncodeTransparentPng(TransparentPicture(0, 3)), "");
    EXPECT_EQ(EncodeTransparentPng(TransparentPicture(3, 0)), "");
}

} // namespace
} // namespace tessograph
