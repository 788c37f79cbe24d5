#include "PngGlyphReader.h"

#include "ErrorOf.h"
#include "HandMadePng.h"
#include "PictureComparison.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace tessograph {
namespace {

std::span<const std::uint8_t> BytesOf(const std::string& file)
{
    return { reinterpret_cast<const std::uint8_t*>(file.data()), file.size() };
}

// A PNG file made by libpng's writer from rows of samples as the format stores them.
struct PngLayout
{
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int BitDepth = 8;
    int ColourType = PNG_COLOR_TYPE_RGB;
    int Interlace = PNG_INTERLACE_NONE;
    std::vector<png_color> Palette;
    std::vector<png_byte> PaletteAlpha;
    std::optional<png_color_16> Transparent;
};

void Append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

std::string WritePng(const PngLayout& layout, std::vector<std::vector<png_byte>> rows)
{
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return {};
    }
    png_set_write_fn(png, &file, Append, nullptr);
    png_set_IHDR(png, info, layout.Width, layout.Height, layout.BitDepth, layout.ColourType,
        layout.Interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.Palette.empty())
        png_set_PLTE(png, info, layout.Palette.data(), static_cast<int>(layout.Palette.size()));
    if (!layout.PaletteAlpha.empty() || layout.Transparent) {
        png_color_16 colour = layout.Transparent.value_or(png_color_16 {});
        png_set_tRNS(png, info, layout.PaletteAlpha.data(),
            static_cast<int>(layout.PaletteAlpha.size()), layout.Transparent ? &colour : nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// The test picture is 9 x 5, so that packed rows end inside a byte and every interlace pass
// has pixels. Pixel (x, y) shows level k = (3x + 5y) mod levels of its format.
constexpr png_uint_32 Width = 9;
constexpr png_uint_32 Height = 5;

unsigned LevelAt(png_uint_32 x, png_uint_32 y, unsigned levels)
{
    return (3 * x + 5 * y) % levels;
}

// A colour and an alpha for each level, apart in every channel.
Pixel ColourOf(unsigned k)
{
    return OpaquePixel(static_cast<std::uint8_t>(17 * k), static_cast<std::uint8_t>(250 - 13 * k),
        static_cast<std::uint8_t>(90 + 7 * k));
}

std::uint8_t AlphaOf(unsigned k)
{
    return static_cast<std::uint8_t>(255 - 16 * k);
}

struct Format
{
    const char* Name;
    int ColourType;
    int BitDepth;
    int Interlace;
    // Transparency from a tRNS chunk: palette entries' alphas, or level 1 fully transparent.
    bool Trns;
};

unsigned LevelsOf(const Format& format)
{
    return format.BitDepth < 8 ? 1u << format.BitDepth : 16u;
}

// What the reader must give for a level: grey formats show its grey, the others its colour.
Pixel ExpectedColour(const Format& format, unsigned k)
{
    if ((format.ColourType & PNG_COLOR_MASK_COLOR) == 0) {
        const auto grey = static_cast<std::uint8_t>(k * 255 / (LevelsOf(format) - 1));
        return OpaquePixel(grey, grey, grey);
    }
    return ColourOf(k);
}

bool HasAlpha(const Format& format)
{
    return (format.ColourType & PNG_COLOR_MASK_ALPHA) != 0 || format.Trns;
}

std::uint8_t ExpectedAlpha(const Format& format, unsigned k)
{
    if (!format.Trns)
        return AlphaOf(k);
    if (format.ColourType == PNG_COLOR_TYPE_PALETTE)
        return k + 1 < LevelsOf(format) ? AlphaOf(k) : 255; // the chunk leaves the last entry out
    return k == 1 ? 0 : 255;
}

// Sixteen-bit samples carry the 8-bit value in the high byte and something else in the low
// one, so that a reader taking the wrong byte shows.
void PutSample(std::vector<png_byte>& row, unsigned value, int bitDepth)
{
    row.push_back(static_cast<png_byte>(value));
    if (bitDepth == 16)
        row.push_back(static_cast<png_byte>(255 - value));
}

std::string FileOf(const Format& format)
{
    PngLayout layout { Width, Height, format.BitDepth, format.ColourType, format.Interlace, {}, {},
        {} };
    const unsigned levels = LevelsOf(format);
    const bool colour = (format.ColourType & PNG_COLOR_MASK_COLOR) != 0;
    if (format.ColourType == PNG_COLOR_TYPE_PALETTE) {
        for (unsigned k = 0; k < levels; ++k) {
            const Pixel c = ColourOf(k);
            layout.Palette.push_back({ static_cast<png_byte>(c >> 16),
                static_cast<png_byte>(c >> 8), static_cast<png_byte>(c) });
            if (format.Trns && k + 1 < levels)
                layout.PaletteAlpha.push_back(AlphaOf(k));
        }
    } else if (format.Trns) {
        const Pixel c = colour ? ColourOf(1) : ExpectedColour(format, 1);
        // Below 8 bits, level 1 itself; at 16 bits, the sample as PutSample stores it.
        const auto scale = [&](unsigned v) {
            return static_cast<png_uint_16>(format.BitDepth < 8 ? 1
                    : format.BitDepth == 16                     ? v << 8 | (255 - v)
                                                                : v);
        };
        layout.Transparent = png_color_16 { 0, scale((c >> 16) & 0xFF), scale((c >> 8) & 0xFF),
            scale(c & 0xFF), scale(c & 0xFF) };
    }
    std::vector<std::vector<png_byte>> rows;
    for (png_uint_32 y = 0; y < Height; ++y) {
        std::vector<png_byte> row;
        for (png_uint_32 x = 0; x < Width; ++x) {
            const unsigned k = LevelAt(x, y, levels);
            if (format.BitDepth < 8) {
                const unsigned bit = x * static_cast<unsigned>(format.BitDepth);
                if (bit % 8 == 0)
                    row.push_back(0);
                row.back() |= static_cast<png_byte>(k << (8 - format.BitDepth - bit % 8));
                continue;
            }
            if (format.ColourType == PNG_COLOR_TYPE_PALETTE) {
                row.push_back(static_cast<png_byte>(k));
                continue;
            }
            const Pixel c = ExpectedColour(format, k);
            PutSample(row, (c >> 16) & 0xFF, format.BitDepth);
            if (colour) {
                PutSample(row, (c >> 8) & 0xFF, format.BitDepth);
                PutSample(row, c & 0xFF, format.BitDepth);
            }
            if ((format.ColourType & PNG_COLOR_MASK_ALPHA) != 0)
                PutSample(row, AlphaOf(k), format.BitDepth);
        }
        rows.push_back(row);
    }
    return WritePng(layout, rows);
}

constexpr int None = PNG_INTERLACE_NONE;
constexpr int Adam7 = PNG_INTERLACE_ADAM7;

const Format EveryFormat[] = {
    { "gray 1", PNG_COLOR_TYPE_GRAY, 1, None, false },
    { "gray 2", PNG_COLOR_TYPE_GRAY, 2, None, false },
    { "gray 4", PNG_COLOR_TYPE_GRAY, 4, None, false },
    { "gray 8", PNG_COLOR_TYPE_GRAY, 8, None, false },
    { "gray 16", PNG_COLOR_TYPE_GRAY, 16, None, false },
    { "gray 1 with a transparent grey", PNG_COLOR_TYPE_GRAY, 1, None, true },
    { "gray 2 with a transparent grey", PNG_COLOR_TYPE_GRAY, 2, None, true },
    { "gray 4 with a transparent grey", PNG_COLOR_TYPE_GRAY, 4, None, true },
    { "gray 8 with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, None, true },
    { "gray 16 with a transparent grey", PNG_COLOR_TYPE_GRAY, 16, None, true },
    { "gray + alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, None, false },
    { "gray + alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, None, false },
    { "palette 1", PNG_COLOR_TYPE_PALETTE, 1, None, false },
    { "palette 4", PNG_COLOR_TYPE_PALETTE, 4, None, false },
    { "palette 8", PNG_COLOR_TYPE_PALETTE, 8, None, false },
    { "palette 8 with alphas", PNG_COLOR_TYPE_PALETTE, 8, None, true },
    { "palette 2 with alphas", PNG_COLOR_TYPE_PALETTE, 2, None, true },
    { "rgb 8", PNG_COLOR_TYPE_RGB, 8, None, false },
    { "rgb 16", PNG_COLOR_TYPE_RGB, 16, None, false },
    { "rgb 8 with a transparent colour", PNG_COLOR_TYPE_RGB, 8, None, true },
    { "rgb 16 with a transparent colour", PNG_COLOR_TYPE_RGB, 16, None, true },
    { "rgba 8", PNG_COLOR_TYPE_RGBA, 8, None, false },
    { "rgba 16", PNG_COLOR_TYPE_RGBA, 16, None, false },
    { "rgba 8 interlaced", PNG_COLOR_TYPE_RGBA, 8, Adam7, false },
    { "gray 1 interlaced", PNG_COLOR_TYPE_GRAY, 1, Adam7, false },
    { "gray 4 with a transparent grey interlaced", PNG_COLOR_TYPE_GRAY, 4, Adam7, true },
    { "gray + alpha 16 interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, Adam7, false },
    { "palette 2 with alphas interlaced", PNG_COLOR_TYPE_PALETTE, 2, Adam7, true },
    { "rgb 16 with a transparent colour interlaced", PNG_COLOR_TYPE_RGB, 16, Adam7, true },
};

TEST(PngGlyphReaderTest, EveryColourTypeAndDepthGivesEightBitColoursAndAlpha)
{
    for (const Format& format : EveryFormat) {
        SCOPED_TRACE(format.Name);
        const std::string file = FileOf(format);
        const Glyph glyph = DecodePngGlyph(BytesOf(file), {});
        EXPECT_EQ(glyph.Width, static_cast<std::int32_t>(Width));
        EXPECT_EQ(glyph.Height, static_cast<std::int32_t>(Height));
        Bitmap expected(Width, Height);
        AlphaPlane expectedAlpha = HasAlpha(format) ? AlphaPlane(Width, Height, 0) : AlphaPlane();
        for (png_uint_32 y = 0; y < Height; ++y) {
            for (png_uint_32 x = 0; x < Width; ++x) {
                const unsigned k = LevelAt(x, y, LevelsOf(format));
                expected.Set(x, y, ExpectedColour(format, k));
                if (HasAlpha(format))
                    expectedAlpha.Set(x, y, ExpectedAlpha(format, k));
            }
        }
        EXPECT_TRUE(SamePicture(glyph.Pixels, expected));
        EXPECT_TRUE(SamePicture(glyph.Alpha, expectedAlpha));
    }
}

// Only the top-left corner is stored, alpha included; the size stays the header's. An
// interlaced file keeps the same corner of the same picture as the file without interlacing.
TEST(PngGlyphReaderTest, KeepsTheTopLeftPartOfTheSamePictureWhetherInterlacedOrNot)
{
    for (const Format& plain : EveryFormat) {
        if (plain.Interlace != None)
            continue;
        Format interlaced = plain;
        interlaced.Interlace = Adam7;
        const Glyph whole = DecodePngGlyph(BytesOf(FileOf(plain)), {});
        const PixelBounds crops[]
            = { { 0, 0 }, { 4, 2 }, { 3, 3 }, { 8, 4 }, { 20, 1 }, { 1, 20 }, { 20, 20 } };
        for (const Format& format : { plain, interlaced }) {
            const std::string file = FileOf(format);
            for (const PixelBounds& crop : crops) {
                SCOPED_TRACE(testing::Message()
                    << format.Name << (format.Interlace == Adam7 ? " interlaced" : "")
                    << ", keeping " << crop.MaxWidth << " x " << crop.MaxHeight);
                const Glyph kept = DecodePngGlyph(BytesOf(file), crop);
                EXPECT_EQ(kept.Width, whole.Width);
                EXPECT_EQ(kept.Height, whole.Height);
                const std::int32_t width = std::min(crop.MaxWidth, whole.Width);
                const std::int32_t height = std::min(crop.MaxHeight, whole.Height);
                Bitmap corner(width, height);
                AlphaPlane cornerAlpha
                    = HasAlpha(format) ? AlphaPlane(width, height, 0) : AlphaPlane();
                for (std::int32_t y = 0; y < height; ++y) {
                    for (std::int32_t x = 0; x < width; ++x) {
                        corner.Set(x, y, whole.Pixels.At(x, y));
                        if (HasAlpha(format))
                            cornerAlpha.Set(x, y, whole.Alpha.At(x, y));
                    }
                }
                EXPECT_TRUE(SamePicture(kept.Pixels, corner));
                if (width > 0 && height > 0) {
                    EXPECT_TRUE(SamePicture(kept.Alpha, cornerAlpha));
                }
            }
        }
    }
}

// What libpng's own expansion makes of a file, as BGRA rows: the reader takes the rows as the
// file stores them and expands them itself, which must come to the same.
struct Expanded
{
    Bitmap Pixels;
    AlphaPlane Alpha;
};

Expanded ExpandedByLibpng(const std::string& file)
{
    struct Input
    {
        const std::string* Bytes;
        std::size_t At;
    } input { &file, 0 };
    // Silent about transparency beyond the depth, which it reads all the same.
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &input, [](png_structp from, png_bytep data, png_size_t length) {
        auto& in = *static_cast<Input*>(png_get_io_ptr(from));
        std::memcpy(data, in.Bytes->data() + in.At, length);
        in.At += length;
    });
    Expanded expanded;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "libpng could not read the fixture";
        return expanded;
    }
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto width = static_cast<std::int32_t>(png_get_image_width(png, info));
    const auto height = static_cast<std::int32_t>(png_get_image_height(png, info));
    std::vector<png_byte> rows(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> pointers;
    for (std::int32_t y = 0; y < height; ++y)
        pointers.push_back(rows.data() + static_cast<std::size_t>(y) * width * 4);
    png_read_image(png, pointers.data());
    png_destroy_read_struct(&png, &info, nullptr);
    expanded.Pixels = Bitmap(width, height);
    expanded.Alpha = AlphaPlane(width, height, 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const png_byte* bgra = pointers[static_cast<std::size_t>(y)] + 4 * x;
            expanded.Pixels.Set(x, y, OpaquePixel(bgra[2], bgra[1], bgra[0]));
            expanded.Alpha.Set(x, y, bgra[3]);
        }
    }
    return expanded;
}

// Every format, and transparency chunks whose samples reach beyond the depth, which libpng
// compares within the depth alone.
TEST(PngGlyphReaderTest, ExpandsAsLibpngDoes)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const Format& format : EveryFormat)
        files.emplace_back(format.Name, FileOf(format));
    const std::string levels = std::string("\0\x1B", 2);
    files.emplace_back("gray 2 with a transparent grey beyond the depth",
        HandMade(Header(4, 1, 2, PNG_COLOR_TYPE_GRAY), Chunk("tRNS", std::string("\x01\x05", 2)),
            levels));
    files.emplace_back("gray 8 with a transparent grey beyond the depth",
        HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_GRAY), Chunk("tRNS", std::string("\x01\x80", 2)),
            std::string("\0\x80\x81", 3)));
    files.emplace_back("rgb 8 with a transparent colour beyond the depth",
        HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_RGB),
            Chunk("tRNS", std::string("\x01\x10\x02\x20\x03\x30", 6)),
            std::string("\0\x10\x20\x30\x10\x20\x31", 7)));
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        const Glyph glyph = DecodePngGlyph(BytesOf(file), {});
        const Expanded expected = ExpandedByLibpng(file);
        EXPECT_TRUE(SamePicture(glyph.Pixels, expected.Pixels));
        if (!glyph.Alpha.IsEmpty())
            EXPECT_TRUE(SamePicture(glyph.Alpha, expected.Alpha));
        else
            EXPECT_TRUE(SamePicture(AlphaPlane(glyph.Width, glyph.Height, 255), expected.Alpha));
    }
}

TEST(PngGlyphReaderTest, ZeroBytesAreAnEmptyGlyph)
{
    const Glyph glyph = DecodePngGlyph({}, {});
    EXPECT_EQ(glyph.Width, 0);
    EXPECT_TRUE(glyph.Pixels.IsEmpty());
    EXPECT_TRUE(glyph.Alpha.IsEmpty());
}

// A 2 x 1 palette picture: one filter byte, two indices.
std::string TwoEntryPalette()
{
    return Chunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60", 6));
}

// Every row is decoded and checked, so the error doesn't depend on what is kept.
TEST(PngGlyphReaderTest, DefectsAreRefusedWithTheirReason)
{
    const std::string good = FileOf({ "rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false });
    // The file ends in the image data, its CRC and the 12 bytes of IEND.
    std::string damaged = good;
    damaged[good.size() - 20] ^= 0x01;
    std::string badCrc = good;
    badCrc[good.size() - 13] ^= 0x01;
    const struct
    {
        const char* Name;
        std::string File;
        std::string Message;
    } cases[] = {
        { "not a PNG file", "GIF89a and some more bytes",
            "PNG image is not valid: Not a PNG file" },
        { "cut inside the header", good.substr(0, 20),
            "PNG image is not valid: the file ends early" },
        { "cut inside the pixels", good.substr(0, good.size() - 30),
            "PNG image is not valid: the file ends early" },
        { "damaged image data", damaged, "PNG image is not valid: IDAT: incorrect data check" },
        { "wrong CRC", badCrc, "PNG image is not valid: IDAT: CRC error" },
        { "palette index beyond the palette",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_PALETTE), TwoEntryPalette(),
                std::string("\0\x01\x05", 3)),
            "PNG image is not valid: a palette index is beyond the palette" },
        { "palette index just past the palette",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_PALETTE), TwoEntryPalette(),
                std::string("\0\x01\x02", 3)),
            "PNG image is not valid: a palette index is beyond the palette" },
        { "too little image data",
            HandMade(Header(2, 2, 8, PNG_COLOR_TYPE_GRAY), "", std::string(3, '\0')),
            "PNG image is not valid: Not enough image data" },
        // Defects libpng would only warn about.
        { "too much image data",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_GRAY), "", std::string(6, '\0')),
            "PNG image is not valid: IDAT: Too much image data" },
        { "short transparency in a grey file",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_GRAY), Chunk("tRNS", std::string(1, '\0')),
                std::string(3, '\0')),
            "PNG image is not valid: tRNS: invalid" },
        { "palette in a grey file",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_GRAY), TwoEntryPalette(), std::string(3, '\0')),
            "PNG image is not valid: PLTE: ignored in grayscale PNG" },
        { "transparency in a file with alpha",
            HandMade(Header(1, 1, 8, PNG_COLOR_TYPE_RGBA), Chunk("tRNS", std::string(6, '\0')),
                std::string(5, '\0')),
            "PNG image is not valid: tRNS: invalid with alpha channel" },
        { "wrong CRC in a chunk that is skipped",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_GRAY),
                WithWrongCrc(Chunk("tEXt", std::string("Title\0A glyph", 13))),
                std::string(3, '\0')),
            "PNG image is not valid: tEXt: CRC error" },
        { "wrong CRC in the transparency",
            HandMade(Header(2, 1, 8, PNG_COLOR_TYPE_GRAY),
                WithWrongCrc(Chunk("tRNS", std::string(2, '\0'))), std::string(3, '\0')),
            "PNG image is not valid: tRNS: CRC error" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ErrorOf([&] { DecodePngGlyph(BytesOf(c.File), {}); }), c.Message);
        EXPECT_EQ(ErrorOf([&] {
            DecodePngGlyph(BytesOf(c.File), { 1, 0 });
        }),
            c.Message)
            << "keeping none of the rows";
    }
}

// Headers that claim far more pixels than their data can hold, or than a picture may have,
// are refused before a row is allocated: in a child whose address space is capped at 64 MiB
// above what it maps, any attempt to allocate the pictures would fail.
std::size_t MappedBytes()
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In a death test's child: from here on, 64 MiB more address space than it maps.
void CapTheAddressSpace()
{
    const rlimit cap { MappedBytes() + (64u << 20), RLIM_INFINITY };
    if (::setrlimit(RLIMIT_AS, &cap) != 0) {
        std::perror("setrlimit");
        std::_Exit(2);
    }
}

TEST(PngGlyphReaderTest, HugeHeadersAreRefusedWithBoundedMemory)
{
    const struct
    {
        const char* Name;
        std::string File;
        std::string Message;
    } cases[] = {
        { "100000 x 100000 in a few bytes",
            HandMade(Header(100000, 100000, 8, PNG_COLOR_TYPE_RGB), "", std::string(1000, '\0')),
            "PNG image is not valid: its data can't hold 100000 x 100000 pixels" },
        { "1-bit 20000 x 20000 in a few bytes",
            HandMade(Header(20000, 20000, 1, PNG_COLOR_TYPE_GRAY), "", std::string(1000, '\0')),
            "PNG image is not valid: its data can't hold 20000 x 20000 pixels" },
        { "wider than any picture",
            HandMade(Header(0x7FFFFFFF, 1, 8, PNG_COLOR_TYPE_RGB), "", std::string(1000, '\0')),
            "PNG image is not valid: Invalid IHDR data" },
        // Only the image data counts: the rest of the file holds no pixels.
        { "a few bytes of image data beside a large chunk",
            WithImageData(Header(715827864, 1, 1, PNG_COLOR_TYPE_GRAY),
                Chunk("abCd", std::string(90000, '\0')),
                Deflated(std::string(1000, '\0')).substr(0, 10)),
            "PNG image is not valid: its data can't hold 715827864 x 1 pixels" },
        // Rows that deflate truly packs, too long for libpng to hold within the bound.
        { "rows of 715827864 pixels", BlackOneBitPng(715827864, 1),
            "PNG image is not valid: its rows of 715827864 pixels take more than the 16 MiB a "
            "row may take" },
        { "interlaced rows of 715827864 pixels", BlackOneBitPng(715827864, 1, true),
            "PNG image is not valid: its rows of 715827864 pixels take more than the 16 MiB a "
            "row may take" },
        { "rows one byte longer than 16 MiB", BlackOneBitPng((16 << 20) * 8 + 1, 1),
            "PNG image is not valid: its rows of 134217729 pixels take more than the 16 MiB a "
            "row may take" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto decodeUnderCap = [&c] {
            CapTheAddressSpace();
            const std::string message = ErrorOf([&c] { DecodePngGlyph(BytesOf(c.File), {}); });
            std::fprintf(stderr, "%s\n", message.c_str());
            std::_Exit(message == c.Message ? 0 : 1);
        };
        EXPECT_EXIT(decodeUnderCap(), testing::ExitedWithCode(0), "");
    }
}

// Files that truly hold pictures far larger than the cap (deflate packs their rows a
// thousand to one) are decoded row by row, as the file stores them, into the kept part alone:
// interlaced ones too, however wide.
TEST(PngGlyphReaderTest, LargeGlyphsAreDecodedIntoTheKeptPartAlone)
{
    const std::uint32_t width = 20000;
    const std::uint32_t height = 8000;
    const std::string whiteRows = DeflatedRows(height, [](std::uint64_t, std::string& row) {
        row = std::string(1, '\0') + std::string(width / 8, '\xFF');
    });
    const Pixel White = OpaquePixel(255, 255, 255);
    const Pixel Black = OpaquePixel(0, 0, 0);
    const struct
    {
        const char* Name;
        std::string File;
        std::int32_t Width;
        std::int32_t Height;
        Pixel Colour;
    } cases[] = {
        { "20000 x 8000, 480 MB as a picture",
            WithImageData(Header(width, height, 1, PNG_COLOR_TYPE_GRAY), "", whiteRows), 20000,
            8000, White },
        { "20000 x 8000 interlaced", BlackOneBitPng(width, height, true), 20000, 8000, Black },
        { "rows of 16 MiB", BlackOneBitPng((16 << 20) * 8, 1), (16 << 20) * 8, 1, Black },
        { "interlaced rows of 10000000 pixels", BlackOneBitPng(10000000, 40, true), 10000000, 40,
            Black },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto decodeUnderCap = [&c] {
            CapTheAddressSpace();
            const Glyph glyph = DecodePngGlyph(BytesOf(c.File), { 64, 64 });
            const std::int32_t keptWidth = std::min(64, c.Width);
            const std::int32_t keptHeight = std::min(64, c.Height);
            std::_Exit(glyph.Width == c.Width && glyph.Height == c.Height
                        && glyph.Pixels.Width() == keptWidth && glyph.Pixels.Height() == keptHeight
                        && glyph.Pixels.At(keptWidth - 1, keptHeight - 1) == c.Colour
                    ? 0
                    : 1);
        };
        EXPECT_EXIT(decodeUnderCap(), testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace tessograph
