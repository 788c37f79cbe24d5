#include "ComposeText.h"
#include "Error.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"
#include "VisibleGlyphPart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A bottom-up BMP file with a 40-byte header and a two-entry palette.
std::string IndexedBmp(std::int32_t width, std::int32_t height, unsigned bits,
    std::uint32_t compression, std::array<Pixel, 2> palette, const std::string& pixels)
{
    std::string file = "BM";
    const std::uint32_t offset = 14 + 40 + 8;
    Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, static_cast<std::uint32_t>(width));
    Put32(file, static_cast<std::uint32_t>(height));
    Put16(file, 1);
    Put16(file, bits);
    Put32(file, compression);
    Put32(file, static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, 2);
    Put32(file, 0);
    for (const Pixel colour : palette)
        Put32(file, colour & 0xFFFFFF);
    return file + pixels;
}

// A 1-bit picture whose every byte differs from its neighbours in the row and the next row.
std::uint8_t PatternByte(std::int64_t byteInRow, std::int64_t rowFromTop)
{
    return static_cast<std::uint8_t>(byteInRow * 37 + rowFromTop * 11 + 5);
}

std::string OneBitRows(std::int32_t width, std::int32_t height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    std::string rows(stride * static_cast<std::size_t>(height), '\0');
    for (std::int32_t row = 0; row < height; ++row) {
        char* out = rows.data() + static_cast<std::size_t>(row) * stride;
        for (std::size_t i = 0; i < (static_cast<std::size_t>(width) + 7) / 8; ++i)
            out[i] = static_cast<char>(PatternByte(static_cast<std::int64_t>(i), height - 1 - row));
    }
    return rows;
}

// The top-left corner of that picture, made pixel by pixel from the pattern.
Bitmap OneBitCorner(std::int32_t width, std::int32_t height, std::array<Pixel, 2> palette)
{
    Bitmap corner(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x)
            corner.Set(x, y, palette[(PatternByte(x / 8, y) >> (7 - x % 8)) & 1]);
    }
    return corner;
}

// An RLE stream of nothing but end-of-line codes, enough of them for the picture's size to
// pass the reader's bound of 256 pixels a byte.
std::string EndsOfLines(std::size_t count)
{
    std::string stream;
    for (std::size_t i = 0; i < count; ++i)
        stream += std::string("\0\0", 2);
    return stream + std::string("\0\1", 2);
}

struct LargeGlyph
{
    char Character;
    std::int32_t Width;
    std::int32_t Height;
    std::array<Pixel, 2> Palette;
};

// Small files that decode to gigabytes: an RLE8 and an RLE4 picture of end-of-line codes
// only (every pixel palette entry 0), a 1-bit square and a 1-bit single row.
const LargeGlyph Glyphs[] = {
    { '1', 20000, 20000, { OpaquePixel(200, 0, 0), OpaquePixel(0, 0, 0) } },
    { '2', 8000, 8000, { OpaquePixel(0, 200, 0), OpaquePixel(0, 0, 0) } },
    { '3', 8192, 8192, { OpaquePixel(0, 0, 200), OpaquePixel(250, 250, 250) } },
    { '4', 1 << 28, 1, { OpaquePixel(90, 0, 90), OpaquePixel(250, 250, 0) } },
};

class LargeGlyphTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        m_folder = std::make_unique<GlyphFolder>();
        const LargeGlyph& rle8 = Glyphs[0];
        const LargeGlyph& rle4 = Glyphs[1];
        const LargeGlyph& square = Glyphs[2];
        const LargeGlyph& row = Glyphs[3];
        m_folder->WriteBytes(
            "1.bmp", IndexedBmp(rle8.Width, rle8.Height, 8, 1, rle8.Palette, EndsOfLines(800000)));
        m_folder->WriteBytes(
            "2.bmp", IndexedBmp(rle4.Width, rle4.Height, 4, 2, rle4.Palette, EndsOfLines(125000)));
        m_folder->WriteBytes("3.bmp",
            IndexedBmp(square.Width, square.Height, 1, 0, square.Palette,
                OneBitRows(square.Width, square.Height)));
        m_folder->WriteBytes("4.bmp",
            IndexedBmp(
                row.Width, row.Height, 1, 0, row.Palette, OneBitRows(row.Width, row.Height)));
    }
    static void TearDownTestSuite() { m_folder.reset(); }

    static ComposeSettings Settings(const std::string& lineHeight)
    {
        return { 64, 64, lineHeight, Background, m_folder->Path(), {} };
    }

    // The glyphs drawn at the pen's stops, each as the part of it that the picture can show,
    // made by hand: the RLE glyphs are palette entry 0 throughout.
    static Bitmap Expected(const std::vector<std::int64_t>& lineTops)
    {
        Bitmap expected(64, 64, Background);
        for (std::size_t i = 0; i < lineTops.size(); ++i) {
            const LargeGlyph& glyph = Glyphs[i];
            const std::int32_t rows = std::min<std::int32_t>(glyph.Height, 128);
            const Bitmap corner = i < 2 ? Bitmap(64, rows, glyph.Palette[0])
                                        : OneBitCorner(64, rows, glyph.Palette);
            ReferenceDraw(expected, corner, 0, lineTops[i]);
        }
        return expected;
    }

    static std::unique_ptr<GlyphFolder> m_folder;
};

std::unique_ptr<GlyphFolder> LargeGlyphTest::m_folder;

TEST_F(LargeGlyphTest, KeepOnlyThePartThePictureCanShow)
{
    const struct
    {
        const char* Name;
        std::string LineHeight;
        std::vector<std::int64_t> LineTops;
        bool AllRows;
    } cases[] = {
        { "lines going down", "16", { 0, 16, 32, 48 }, false },
        { "lines on one another", "0", { 0, 0, 0, 0 }, false },
        { "lines going up", "-1", { 0, -1, -2, -3 }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComposeSettings settings = Settings(c.LineHeight);
        GlyphLibrary library;
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, "1\r2\r3\r4", settings, pen, library);
        ASSERT_TRUE(picture.has_value());
        EXPECT_TRUE(SamePicture(*picture, Expected(c.LineTops)));
        EXPECT_EQ(pen, (Pen { 1 << 28, static_cast<std::int32_t>(c.LineTops.back()) }));

        for (const LargeGlyph& large : Glyphs) {
            SCOPED_TRACE(large.Character);
            const Glyph* glyph = library.Find(
                m_folder->Path(), std::string(1, large.Character), VisibleGlyphPart(settings));
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->Width, large.Width);
            EXPECT_EQ(glyph->Height, large.Height);
            EXPECT_EQ(glyph->Pixels.Width(), 64);
            EXPECT_EQ(
                glyph->Pixels.Height(), c.AllRows ? large.Height : std::min(large.Height, 64));
        }
    }
}

// The pages the process maps, counted by /proc.
std::size_t MappedBytes()
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Decoding whole glyphs and cutting them afterwards would need gigabytes at once: in a child
// process whose address space is capped at 128 MiB above what it has, it could not allocate
// them. The largest file, 32 MiB, is read whole.
TEST_F(LargeGlyphTest, NeverAllocateTheWholePicture)
{
    const auto composeUnderCap = [] {
        const rlimit cap { MappedBytes() + (128u << 20), RLIM_INFINITY };
        if (::setrlimit(RLIMIT_AS, &cap) != 0) {
            std::perror("setrlimit");
            std::_Exit(2);
        }
        std::optional<Bitmap> picture;
        Pen pen;
        try {
            ComposeText(picture, "1\r2\r3\r4", Settings("16"), pen);
        } catch (const Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            std::_Exit(1);
        }
        std::_Exit(picture.has_value() && *picture == Expected({ 0, 16, 32, 48 }) ? 0 : 3);
    };
    EXPECT_EXIT(composeUnderCap(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tessograph
