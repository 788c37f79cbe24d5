#include "PngWriter.h"

#include "ExpectPng.h"
#include "GlyphFolder.h"
#include "PngImageData.h"

#include <algorithm>
#include <csetjmp>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>

namespace tessograph {
namespace {

// Each amount of BMP row padding in the rows handed to libpng, one pixel, and rows of
// different content so that a row taken twice or out of order shows.
TEST(PngWriterTest, RoundTripsThroughLibpngsReader)
{
    struct Size
    {
        std::int32_t Width;
        std::int32_t Height;
    };
    const Size sizes[] = { { 1, 1 }, { 1, 3 }, { 2, 2 }, { 3, 5 }, { 4, 1 }, { 257, 300 } };
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        const Bitmap picture = PatternGlyph(size.Width, size.Height, 0x5A);
        ExpectPngOf(EncodePng(picture), picture);
    }
}

struct Phys
{
    png_uint_32 X = 0;
    png_uint_32 Y = 0;
    int Unit = -1;
    bool operator==(const Phys&) const = default;
};

struct MemoryInput
{
    const std::string& Bytes;
    std::size_t At = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto& input = *static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > input.Bytes.size() - input.At)
        png_error(png, "past the end");
    std::copy_n(input.Bytes.data() + input.At, length, data);
    input.At += length;
}

// The pHYs chunk as libpng's reader finds it, or none; "no PNG" fails the test.
std::optional<Phys> PhysOf(const std::string& bytes)
{
    MemoryInput input { bytes };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::optional<Phys> phys;
    bool read = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &input, ReadFromMemory);
        png_read_info(png, info);
        Phys found;
        if (png_get_pHYs(png, info, &found.X, &found.Y, &found.Unit) != 0)
            phys = found;
        read = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    EXPECT_TRUE(read) << "no PNG";
    return phys;
}

TEST(PngWriterTest, PrintResolutionGoesIntoPhysInPixelsPerMetre)
{
    const Bitmap picture = PatternGlyph(7, 5, 0x33);
    EXPECT_EQ(PhysOf(EncodePng(picture)), std::nullopt);

    struct ResolutionCase
    {
        int DotsPerInch;
        png_uint_32 PixelsPerMetre;
    };
    // 96 and 150 dpi fall more than half a unit past a whole number, so truncation shows.
    const ResolutionCase cases[]
        = { { 72, 2835 }, { 96, 3780 }, { 150, 5906 }, { 300, 11811 }, { 1, 39 }, { 2400, 94488 } };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.DotsPerInch) + " dpi");
        const std::string png = EncodePng(picture, c.DotsPerInch);
        EXPECT_EQ(PhysOf(png), (Phys { c.PixelsPerMetre, c.PixelsPerMetre, PNG_RESOLUTION_METER }));
        ExpectPngOf(png, picture);
    }
}

// Rows like text: a paper colour with strokes that repeat along the row and every few rows, so
// that deflate reaches back into the rows before a block, in a colour of each row's own, so that
// a row or a dictionary taken from the wrong place shows.
Bitmap TextLikePicture(std::int32_t width, std::int32_t height)
{
    Bitmap picture(width, height, OpaquePixel(0xF4, 0xEE, 0xDC));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if ((x / 4 + y) % 9 == 0 || (x + 2 * y) % 23 == 0)
                picture.Set(x, y,
                    OpaquePixel(static_cast<std::uint8_t>(y * 37),
                        static_cast<std::uint8_t>(y >> 3), static_cast<std::uint8_t>(x / 4)));
    return picture;
}

std::int32_t RowsPerBlockOfWidth(std::int32_t width)
{
    return static_cast<std::int32_t>(RowsPerBlock(1 + 3 * static_cast<std::size_t>(width)));
}

// Where the image data is cut into blocks, read back by libpng and by read-png, which also
// refuses a stream that a lenient inflate would take.
TEST(PngWriterTest, PicturesOfManyBlocksReadBackThroughTwoReaders)
{
    struct BlockCase
    {
        const char* Name;
        std::int32_t Width;
        std::int32_t Height;
    };
    // Over a mebibyte a row, so that each row is a block of its own.
    const std::int32_t blockWide = (1 << 20) / 3 + 1000;
    const BlockCase cases[] = {
        { "one row", 40, 1 },
        { "exactly one block", 100, RowsPerBlockOfWidth(100) },
        { "a last block of one row", 100, 3 * RowsPerBlockOfWidth(100) + 1 },
        { "one row wider than the dictionary", 20000, 1 },
        { "a row a block", blockWide, 3 },
        { "a dictionary of many rows", 1, RowsPerBlockOfWidth(1) + 5 },
    };
    WorkerPool pool(4);
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bitmap picture = TextLikePicture(c.Width, c.Height);
        const std::string png = EncodePng(picture, std::nullopt, pool);
        ExpectPngOf(png, picture);
        ExpectPngReadApartAs(png, picture);
    }
}

TEST(PngWriterTest, BytesAreTheSameForAnyThreadCount)
{
    const Bitmap picture = TextLikePicture(300, 5 * RowsPerBlockOfWidth(300) + 7);
    const std::string alone = EncodePng(picture, 300);
    for (const int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        EXPECT_EQ(EncodePng(picture, 300, pool), alone);
    }
    ExpectPngOf(alone, picture);
}

TEST(PngWriterTest, PictureWithoutPixelsGivesNoBytes)
{
    EXPECT_EQ(EncodePng(Bitmap(0, 3)), "");
    EXPECT_EQ(EncodePng(Bitmap(3, 0)), "");
}

} // namespace
} // namespace tessograph
