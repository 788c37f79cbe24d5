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

TEST(PngWriterTest, PictureWithoutPixelsGivesNoBytes)
{
    EXPECT_EQ(EncodePng(Bitmap(0, 3)), "");
    EXPECT_EQ(EncodePng(Bitmap(3, 0)), "");
}

} // namespace
} // namespace tessograph
