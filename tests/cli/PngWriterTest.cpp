#include "PngWriter.h"

#include "ExpectPng.h"
#include "GlyphFolder.h"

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

struct Phys
{
    png_uint_32 x = 0;
    png_uint_32 y = 0;
    int unit = -1;
    bool operator==(const Phys&) const = default;
};

struct MemoryInput
{
    const std::string& bytes;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto& input = *static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > input.bytes.size() - input.at)
        png_error(png, "past the end");
    std::copy_n(input.bytes.data() + input.at, length, data);
    input.at += length;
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
        if (png_get_pHYs(png, info, &found.x, &found.y, &found.unit) != 0)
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
        int dotsPerInch;
        png_uint_32 pixelsPerMetre;
    };
    // 96 and 150 dpi fall more than half a unit past a whole number, so truncation shows.
    const ResolutionCase cases[]
        = { { 72, 2835 }, { 96, 3780 }, { 150, 5906 }, { 300, 11811 }, { 1, 39 }, { 2400, 94488 } };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.dotsPerInch) + " dpi");
        const std::string png = EncodePng(picture, c.dotsPerInch);
        EXPECT_EQ(PhysOf(png), (Phys { c.pixelsPerMetre, c.pixelsPerMetre, PNG_RESOLUTION_METER }));
        ExpectPngOf(png, picture);
    }
}

TEST(PngWriterTest, PictureWithoutPixelsGivesNoBytes)
{
    EXPECT_EQ(EncodePng(Bitmap(0, 3)), "");
    EXPECT_EQ(EncodePng(Bitmap(3, 0)), "");
}

} // namespace
} // namespace tessograph
