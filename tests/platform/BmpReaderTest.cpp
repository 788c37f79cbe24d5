#include "Bmp.h"
#include "Error.h"
#include "FuzzRegressions.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tessograph {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kNotValid = "Bitmap image is not valid";
const std::string kReadError = "Stream read error";

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("missing fixture " + path.string());
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The binary PPM (P6, maxval 255) that the fixture script has ImageMagick write.
Bitmap ReadPpm(const std::filesystem::path& path)
{
    const Bytes bytes = ReadFile(path);
    std::size_t at = 2;
    auto number = [&] {
        while (at < bytes.size() && std::isspace(bytes[at]))
            ++at;
        int value = 0;
        while (at < bytes.size() && std::isdigit(bytes[at]))
            value = value * 10 + (bytes[at++] - '0');
        return value;
    };
    const int width = number();
    const int height = number();
    const int maxValue = number();
    ++at; // the single white space before the samples
    if (bytes[0] != 'P' || bytes[1] != '6' || maxValue != 255
        || bytes.size() != at + std::size_t(width) * height * 3)
        throw std::runtime_error("unexpected PPM " + path.string());
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, at += 3)
            picture.Set(x, y, OpaquePixel(bytes[at], bytes[at + 1], bytes[at + 2]));
    return picture;
}

// The message, or the size of the picture when there is none.
std::string DecodeError(const Bytes& bytes)
{
    try {
        const Bitmap picture = DecodeBmp(bytes);
        return "decoded " + std::to_string(picture.Width()) + " x "
            + std::to_string(picture.Height());
    } catch (const Error& error) {
        return error.what();
    }
}

// The same when only part of the picture is kept: the size is still the header's.
std::string DecodeError(const Bytes& bytes, const PixelBounds& keep)
{
    try {
        const DecodedBmp decoded = DecodeBmp(bytes, keep);
        return "decoded " + std::to_string(decoded.Width) + " x " + std::to_string(decoded.Height);
    } catch (const Error& error) {
        return error.what();
    }
}

// Bounds that cut every row and column of a picture of this size, none and more than all.
std::vector<PixelBounds> EveryCut(std::int32_t width, std::int32_t height)
{
    std::vector<PixelBounds> cuts;
    for (std::int32_t maxHeight = 0; maxHeight <= height + 1; ++maxHeight) {
        for (std::int32_t maxWidth = 0; maxWidth <= width + 1; ++maxWidth)
            cuts.push_back({ maxWidth, maxHeight });
    }
    return cuts;
}

// Every cut of the file keeps the header's size and exactly the top-left corner of whole.
void ExpectEveryCutIsTheTopLeftOf(const Bytes& bytes, const Bitmap& whole)
{
    for (const PixelBounds& keep : EveryCut(whole.Width(), whole.Height())) {
        SCOPED_TRACE(testing::Message() << "keeping " << keep.MaxWidth << " x " << keep.MaxHeight);
        const DecodedBmp decoded = DecodeBmp(bytes, keep);
        EXPECT_EQ(decoded.Width, whole.Width());
        EXPECT_EQ(decoded.Height, whole.Height());
        const Bitmap& kept = decoded.Pixels;
        ASSERT_EQ(kept.Width(), std::min(keep.MaxWidth, whole.Width()));
        ASSERT_EQ(kept.Height(), std::min(keep.MaxHeight, whole.Height()));
        for (int y = 0; y < kept.Height(); ++y)
            for (int x = 0; x < kept.Width(); ++x)
                ASSERT_EQ(kept.At(x, y), whole.At(x, y)) << "at " << x << ", " << y;
    }
}

void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Poke32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A BMP file put together field by field, so a case can state exactly what is odd about it.
struct Form
{
    std::uint32_t headerSize = 40;
    std::int32_t width = 3;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> masks; // after a 40-byte header, inside a larger one
    std::vector<Pixel> palette;
    Bytes pixels;

    Bytes Build() const
    {
        Bytes header;
        Put32(header, headerSize);
        if (headerSize == 12) {
            Put16(header, static_cast<std::uint32_t>(width));
            Put16(header, static_cast<std::uint32_t>(height));
            Put16(header, planes);
            Put16(header, bitsPerPixel);
        } else {
            Put32(header, static_cast<std::uint32_t>(width));
            Put32(header, static_cast<std::uint32_t>(height));
            Put16(header, planes);
            Put16(header, bitsPerPixel);
            Put32(header, compression);
            Put32(header, static_cast<std::uint32_t>(pixels.size()));
            Put32(header, 2835);
            Put32(header, 2835);
            Put32(header, colorsUsed);
            Put32(header, 0);
            for (const std::uint32_t mask : masks)
                Put32(header, mask);
            header.resize(std::max<std::size_t>(header.size(), headerSize));
        }
        for (const Pixel colour : palette) {
            header.push_back(static_cast<std::uint8_t>(colour));
            header.push_back(static_cast<std::uint8_t>(colour >> 8));
            header.push_back(static_cast<std::uint8_t>(colour >> 16));
            if (headerSize != 12)
                header.push_back(0);
        }
        Bytes file { 'B', 'M' };
        const auto offset = static_cast<std::uint32_t>(14 + header.size());
        Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
        Put32(file, 0);
        Put32(file, offset);
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }
};

constexpr Pixel kRed = OpaquePixel(255, 0, 0);
constexpr Pixel kGreen = OpaquePixel(0, 255, 0);
constexpr Pixel kBlue = OpaquePixel(0, 0, 255);
constexpr Pixel kGrey = OpaquePixel(90, 90, 90);

// 3 x 2, 24 bits: bottom row red green blue, top row blue green red.
Form Rgb24()
{
    Form form;
    form.pixels
        = { 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0 };
    return form;
}

// 3 x 2, 8 bits with a three-entry palette; rows hold indices 0 1 2 and 2 1 0.
Form Indexed8()
{
    Form form;
    form.bitsPerPixel = 8;
    form.colorsUsed = 3;
    form.palette = { kGrey, kRed, kGreen };
    form.pixels = { 0, 1, 2, 0, 2, 1, 0, 0 };
    return form;
}

// 3 x 2 RLE8 over the same palette: a run of grey, then an end of line, then an absolute run.
Form Rle8(Bytes stream)
{
    Form form = Indexed8();
    form.compression = 1;
    form.pixels = std::move(stream);
    return form;
}

Form Rle8()
{
    return Rle8({ 3, 0, 0, 0, 0, 3, 2, 1, 0, 0, 0, 1 });
}

// The same picture as RLE4: a run spilling into the padding, then an absolute run.
Form Rle4(Bytes stream = { 8, 0x12, 0, 0, 0, 3, 0x21, 0x00, 0, 1 })
{
    Form form = Indexed8();
    form.bitsPerPixel = 4;
    form.compression = 2;
    form.pixels = std::move(stream);
    return form;
}

Form BitFields16(std::vector<std::uint32_t> masks, std::uint16_t pixel)
{
    Form form;
    form.width = 1;
    form.height = 1;
    form.bitsPerPixel = 16;
    form.compression = 3;
    form.masks = std::move(masks);
    form.pixels = { static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8), 0, 0 };
    return form;
}

Form Core8()
{
    Form form = Indexed8();
    form.headerSize = 12;
    form.palette.resize(256, kBlue);
    return form;
}

// ---- Every accepted form, against ImageMagick's decode of the same file -----------------

struct FixtureCase
{
    const char* name;
    std::uint32_t headerSize;
    int bitsPerPixel;
    int compression;
};

class BmpFixtureTest : public testing::TestWithParam<FixtureCase>
{ };

TEST_P(BmpFixtureTest, DecodesLikeImageMagick)
{
    const FixtureCase& form = GetParam();
    const std::filesystem::path folder = std::filesystem::path(TEST_DATA_DIR) / "bmp";
    const Bytes bytes = ReadFile(folder / (std::string(form.name) + ".bmp"));
    // The file must still be the form this row claims to cover.
    ASSERT_GE(bytes.size(), 30u);
    EXPECT_EQ(bytes[14] | bytes[15] << 8, form.headerSize);
    const std::size_t bppAt = form.headerSize == 12 ? 24 : 28;
    EXPECT_EQ(bytes[bppAt] | bytes[bppAt + 1] << 8, form.bitsPerPixel);
    if (form.headerSize > 12) {
        EXPECT_EQ(bytes[30], form.compression);
    }

    const Bitmap decoded = DecodeBmp(bytes);
    const Bitmap expected = ReadPpm(folder / (std::string(form.name) + ".ppm"));
    ASSERT_EQ(decoded.Width(), expected.Width());
    ASSERT_EQ(decoded.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(decoded.At(x, y), expected.At(x, y)) << "at " << x << ", " << y;
}

// Bottom-up and top-down rows, every depth, RLE runs and escapes, each cut at every row and
// column: against ImageMagick's pixels, not the reader's own whole decode.
TEST_P(BmpFixtureTest, KeepsTheTopLeftCornerOfItsPixels)
{
    const std::filesystem::path folder = std::filesystem::path(TEST_DATA_DIR) / "bmp";
    ExpectEveryCutIsTheTopLeftOf(ReadFile(folder / (std::string(GetParam().name) + ".bmp")),
        ReadPpm(folder / (std::string(GetParam().name) + ".ppm")));
}

// "im-" files were written by ImageMagick, the rest by tools/make-bmp-fixtures itself.
INSTANTIATE_TEST_SUITE_P(Forms, BmpFixtureTest,
    testing::Values(FixtureCase { "im-rgb24-40", 40, 24, 0 },
        FixtureCase { "im-rgb24-small", 40, 24, 0 }, FixtureCase { "im-rgb24-124", 124, 24, 0 },
        FixtureCase { "im-core24", 12, 24, 0 }, FixtureCase { "im-core4", 12, 4, 0 },
        FixtureCase { "im-pal8", 40, 8, 0 }, FixtureCase { "im-pal8-124", 124, 8, 0 },
        FixtureCase { "im-pal4", 40, 4, 0 }, FixtureCase { "im-pal1", 40, 1, 0 },
        FixtureCase { "im-rle8", 40, 8, 1 }, FixtureCase { "im-bitfields565", 124, 16, 3 },
        FixtureCase { "im-bitfields555", 124, 16, 3 },
        FixtureCase { "im-bitfields32-alpha", 124, 32, 3 },
        FixtureCase { "rle8-escapes", 40, 8, 1 }, FixtureCase { "rle4-escapes", 40, 4, 2 },
        FixtureCase { "rle4-absolute", 40, 4, 2 }, FixtureCase { "rgb555", 40, 16, 0 },
        FixtureCase { "bitfields565-40", 40, 16, 3 }, FixtureCase { "bitfields565-52", 52, 16, 3 },
        FixtureCase { "bitfields32-bgr-56", 56, 32, 3 },
        FixtureCase { "bitfields32-10bit-108", 108, 32, 3 },
        FixtureCase { "bitfields32-40", 40, 32, 3 }, FixtureCase { "rgb32-alpha", 40, 32, 0 },
        FixtureCase { "rgb32-alpha-124", 124, 32, 0 }, FixtureCase { "top-down24", 40, 24, 0 },
        FixtureCase { "top-down8-short", 40, 8, 0 }, FixtureCase { "top-down1", 40, 1, 0 },
        FixtureCase { "short8", 40, 8, 0 }, FixtureCase { "short4", 40, 4, 0 },
        FixtureCase { "short1", 40, 1, 0 }, FixtureCase { "core1", 12, 1, 0 },
        FixtureCase { "core8", 12, 8, 0 }),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

// ---- Rules the fixtures can't pin down -------------------------------------------------------

TEST(BmpReaderTest, ZeroBytesAreAnEmptyPicture)
{
    const Bitmap picture = DecodeBmp({});
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
}

TEST(BmpReaderTest, BuiltFormsDecodeToTheirPixels)
{
    struct Case
    {
        const char* name;
        Form form;
        std::vector<Pixel> rows; // top to bottom, 3 x 2
    };
    const std::vector<Pixel> indexed = { kGreen, kRed, kGrey, kGrey, kRed, kGreen };
    const auto rle = [](Bytes stream) { return Rle8(std::move(stream)); };
    const Case cases[] = {
        { "bottom-up rows", Rgb24(), { kBlue, kGreen, kRed, kRed, kGreen, kBlue } },
        { "indexed", Indexed8(), indexed },
        { "core header", Core8(), indexed },
        { "rle runs", Rle8(), { kGreen, kRed, kGrey, kGrey, kGrey, kGrey } },
        // Skipped and left-out pixels take palette entry 0, here grey.
        { "rle delta", rle({ 0, 2, 1, 1, 1, 2, 0, 1 }),
            { kGrey, kGreen, kGrey, kGrey, kGrey, kGrey } },
        { "rle early end", rle({ 1, 1, 0, 1 }), { kGrey, kGrey, kGrey, kRed, kGrey, kGrey } },
        // Encoders pad runs to the row's 4-byte width; the extra pixel is dropped.
        { "rle run into padding", rle({ 4, 1, 0, 0, 4, 2, 0, 1 }),
            { kGreen, kGreen, kGreen, kRed, kRed, kRed } },
        { "rle4", Rle4(), { kGreen, kRed, kGrey, kRed, kGreen, kRed } },
        { "rle odd absolute run", rle({ 0, 3, 1, 2, 1, 0, 0, 0, 0, 3, 2, 2, 2, 0, 0, 1 }),
            { kGreen, kGreen, kGreen, kRed, kGreen, kRed } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap picture = DecodeBmp(c.form.Build());
        ASSERT_EQ(picture.Width(), 3);
        ASSERT_EQ(picture.Height(), 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(picture.At(i % 3, i / 3), c.rows[i]) << "pixel " << i;
        ExpectEveryCutIsTheTopLeftOf(c.form.Build(), picture);
    }
}

// Each channel is scaled to the full range, rounded, so white stays white in every layout.
TEST(BmpReaderTest, BitFieldChannelsSpanTheFullRange)
{
    struct Case
    {
        const char* name;
        std::uint32_t blueMask;
        std::uint16_t pixel;
        std::uint8_t blue;
    };
    const Case cases[] = {
        { "5 bits full", 0x001F, 31, 255 },
        { "5 bits middle", 0x001F, 16, 132 },
        { "5 bits one", 0x001F, 1, 8 },
        { "6 bits full", 0x003F, 63, 255 },
        { "6 bits one", 0x003F, 1, 4 },
        { "4 bits half", 0x000F, 8, 136 },
        { "1 bit", 0x0001, 1, 255 },
        { "5 bits rounded, not bit-copied", 0x001F, 7, 58 },
        { "4 bits full", 0x000F, 15, 255 },
        { "8 bits as they are", 0x00FF, 0x7F, 0x7F },
        { "zero", 0x001F, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap picture
            = DecodeBmp(BitFields16({ 0x8000, 0x4000, c.blueMask }, c.pixel).Build());
        EXPECT_EQ(picture.At(0, 0), OpaquePixel(0, 0, c.blue));
    }
    // Red and green sit above blue; all bits set is white.
    EXPECT_EQ(DecodeBmp(BitFields16({ 0xF800, 0x07E0, 0x001F }, 0xFFFF).Build()).At(0, 0),
        OpaquePixel(255, 255, 255));
    EXPECT_EQ(DecodeBmp(BitFields16({ 0xF800, 0x07E0, 0x001F }, 0x07E0).Build()).At(0, 0), kGreen);
}

// RLE may claim 256 pixels per byte of pixel data plus 64 Ki; a 2-byte stream allows 66048.
TEST(BmpReaderTest, RlePictureSizeIsBoundedByItsData)
{
    Form form = Rle8({ 0, 1 });
    form.width = 258;
    form.height = 256;
    const Bitmap picture = DecodeBmp(form.Build());
    EXPECT_EQ(picture.Width(), 258);
    EXPECT_EQ(picture.At(257, 0), kGrey);
    form.width = 259;
    EXPECT_EQ(DecodeError(form.Build()), kNotValid);
}

// ---- Every defect, with the message a person sees ------------------------------------------

TEST(BmpReaderTest, DefectsGiveTheirMessage)
{
    struct Case
    {
        const char* name;
        std::function<Bytes()> file;
        std::string message;
    };
    const auto changed = [](std::function<void(Form&)> change, Form form = Rgb24()) {
        change(form);
        return form;
    };
    const auto built = [&](std::function<void(Form&)> change, Form form = Rgb24()) {
        return [form = changed(change, form)] { return form.Build(); };
    };
    const auto patched = [](std::function<void(Bytes&)> change, Form form = Rgb24()) {
        return [=] {
            Bytes bytes = form.Build();
            change(bytes);
            return bytes;
        };
    };
    const auto cut = [](std::size_t size, Form form = Rgb24()) {
        return [=] {
            Bytes bytes = form.Build();
            bytes.resize(size);
            return bytes;
        };
    };
    const auto rle = [&](Bytes stream) { return built([](Form&) {}, Rle8(std::move(stream))); };
    const Case cases[] = {
        // The file header: too short whatever it holds, then the signature.
        { "one byte", [] { return Bytes { 'B' }; }, kReadError },
        { "13 bytes of a valid file", cut(13), kReadError },
        { "13 bytes of nonsense", [] { return Bytes(13, 0xEE); }, kReadError },
        { "signature BA", patched([](Bytes& b) { b[1] = 'A'; }), kNotValid },
        { "signature swapped", patched([](Bytes& b) { std::swap(b[0], b[1]); }), kNotValid },
        { "signature wrong, file short",
            [] {
                return Bytes { 'X', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
            },
            kNotValid },
        // The info header.
        { "ends before header size", cut(16), kReadError },
        { "ends inside header", cut(40), kReadError },
        { "ends inside core header", cut(20, Core8()), kReadError },
        { "header size 0", patched([](Bytes& b) { Poke32(b, 14, 0); }), kNotValid },
        { "header size 64", patched([](Bytes& b) { Poke32(b, 14, 64); }), kNotValid },
        { "header size 41", patched([](Bytes& b) { Poke32(b, 14, 41); }), kNotValid },
        { "unknown header size, file short", cut(18, changed([](Form& f) { f.headerSize = 64; })),
            kNotValid },
        { "planes 0", built([](Form& f) { f.planes = 0; }), kNotValid },
        { "planes 2", built([](Form& f) { f.planes = 2; }), kNotValid },
        { "planes 2 in core header", built([](Form& f) { f.planes = 2; }, Core8()), kNotValid },
        { "planes 2, header cut after it", cut(42, changed([](Form& f) { f.planes = 2; })),
            kNotValid },
        { "0 bits", built([](Form& f) { f.bitsPerPixel = 0; }), kNotValid },
        { "2 bits", built([](Form& f) { f.bitsPerPixel = 2; }), kNotValid },
        { "48 bits", built([](Form& f) { f.bitsPerPixel = 48; }), kNotValid },
        { "16 bits in core header", built([](Form& f) { f.bitsPerPixel = 16; }, Core8()),
            kNotValid },
        { "zero width", built([](Form& f) { f.width = 0; }), kNotValid },
        { "negative width", built([](Form& f) { f.width = -3; }), kNotValid },
        { "zero height", built([](Form& f) { f.height = 0; }), kNotValid },
        { "lowest height",
            built([](Form& f) { f.height = std::numeric_limits<std::int32_t>::min(); }),
            kNotValid },
        { "zero width in core header", built([](Form& f) { f.width = 0; }, Core8()), kNotValid },
        { "core header too large to save",
            built(
                [](Form& f) {
                    f.width = 65535;
                    f.height = 65535;
                    f.bitsPerPixel = 24;
                    f.palette.clear();
                },
                Core8()),
            kNotValid },
        { "100000 x 100000 in 100 bytes", cut(100, changed([](Form& f) {
             f.width = 100000;
             f.height = 100000;
         })),
            kNotValid },
        // Plausible as a picture but nowhere near the data: must fail before allocating 1 GB.
        { "16000 x 16000 in a few bytes", built([](Form& f) {
             f.width = 16000;
             f.height = -16000;
             f.bitsPerPixel = 1;
             f.palette = { kRed, kBlue };
         }),
            kReadError },
        { "JPEG compression", built([](Form& f) { f.compression = 4; }), kNotValid },
        { "PNG compression", built([](Form& f) { f.compression = 5; }), kNotValid },
        { "compression 99", built([](Form& f) { f.compression = 99; }), kNotValid },
        { "RLE8 with 24 bits", built([](Form& f) { f.compression = 1; }), kNotValid },
        { "RLE4 with 8 bits", built([](Form& f) { f.compression = 2; }, Indexed8()), kNotValid },
        { "bit fields with 24 bits", built([](Form& f) { f.compression = 3; }), kNotValid },
        { "bit fields with 8 bits", built([](Form& f) { f.compression = 3; }, Indexed8()),
            kNotValid },
        { "top-down RLE", built([](Form& f) { f.height = -2; }, Rle8()), kNotValid },
        { "more colours than 8 bits hold", built([](Form& f) { f.colorsUsed = 257; }, Indexed8()),
            kNotValid },
        { "more colours than 1 bit holds",
            built(
                [](Form& f) {
                    f.bitsPerPixel = 1;
                    f.pixels = { 0, 0, 0, 0, 0, 0, 0, 0 };
                },
                Indexed8()),
            kNotValid },
        // Masks.
        { "masks cut short", cut(60, BitFields16({ 0x7C00, 0x03E0, 0x001F }, 0)), kReadError },
        { "zero mask", built([](Form&) {}, BitFields16({ 0x7C00, 0, 0x001F }, 0)), kNotValid },
        { "mask with a gap", built([](Form&) {}, BitFields16({ 0x7C00, 0x03E0, 0x0015 }, 0)),
            kNotValid },
        { "overlapping masks", built([](Form&) {}, BitFields16({ 0x7C00, 0x07E0, 0x001F }, 0)),
            kNotValid },
        { "mask beyond 16 bits", built([](Form&) {}, BitFields16({ 0x7C000, 0x03E0, 0x001F }, 0)),
            kNotValid },
        { "bad mask in V5 header",
            built([](Form& f) { f.headerSize = 124; }, BitFields16({ 0x7C00, 0x03E0, 0x0014 }, 0)),
            kNotValid },
        // Colour table and pixel offset.
        { "ends inside colour table", cut(60, Indexed8()), kReadError },
        { "ends inside core colour table", cut(400, Core8()), kReadError },
        { "pixel offset beyond the file", patched([](Bytes& b) { Poke32(b, 10, 1000); }),
            kNotValid },
        { "pixel offset inside the header", patched([](Bytes& b) { Poke32(b, 10, 40); }),
            kNotValid },
        { "pixel offset inside the colour table",
            patched([](Bytes& b) { Poke32(b, 10, 62); }, Indexed8()), kNotValid },
        // Pixel data.
        { "pixel data one byte short", cut(14 + 40 + 23), kReadError },
        { "no pixel data", cut(14 + 40), kReadError },
        { "index beyond short palette", built([](Form& f) { f.pixels[1] = 3; }, Indexed8()),
            kNotValid },
        { "index beyond one-entry palette",
            built(
                [](Form& f) {
                    f.bitsPerPixel = 1;
                    f.colorsUsed = 1;
                    f.palette = { kRed };
                    f.pixels = { 0x20, 0, 0, 0, 0, 0, 0, 0 };
                },
                Indexed8()),
            kNotValid },
        // RLE streams.
        { "rle run past the row padding", rle({ 5, 1, 0, 1 }), kNotValid },
        { "rle absolute run past the row padding", rle({ 0, 5, 1, 1, 1, 1, 1, 0, 0, 1 }),
            kNotValid },
        { "rle run after the last row", rle({ 0, 0, 0, 0, 1, 1, 0, 1 }), kNotValid },
        { "rle delta past the top, then a run", rle({ 0, 2, 0, 5, 1, 1, 0, 1 }), kNotValid },
        { "rle delta past the row, then a run", rle({ 0, 2, 4, 0, 1, 1, 0, 1 }), kNotValid },
        { "rle4 run past the row padding", built([](Form&) {}, Rle4({ 9, 0x12, 0, 1 })),
            kNotValid },
        { "rle4 index beyond palette", built([](Form&) {}, Rle4({ 2, 0x13, 0, 1 })), kNotValid },
        { "rle index beyond palette", rle({ 1, 7, 0, 1 }), kNotValid },
        { "rle absolute index beyond palette", rle({ 0, 3, 1, 9, 1, 0, 0, 1 }), kNotValid },
        { "rle without end of bitmap", rle({ 3, 0, 0, 0, 3, 1 }), kReadError },
        { "rle ends inside a pair", rle({ 3, 0, 0 }), kReadError },
        { "rle ends inside a delta", rle({ 0, 2, 1 }), kReadError },
        { "rle ends inside an absolute run", rle({ 0, 3, 1, 2 }), kReadError },
        { "rle ends before absolute padding", rle({ 0, 3, 1, 2, 1 }), kReadError },
        { "rle with no data", rle({}), kReadError },
        { "rle claims too many pixels",
            built(
                [](Form& f) {
                    f.width = 1000;
                    f.height = 1000;
                },
                Rle8({ 0, 1 })),
            kNotValid },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeError(c.file()), c.message);
        // What is not kept is checked all the same, in the same order: nothing kept, the top
        // row's first pixel, the first column.
        for (const PixelBounds keep :
            { PixelBounds { 0, 0 }, PixelBounds { 1, 1 }, PixelBounds { 1, 2 } })
            EXPECT_EQ(DecodeError(c.file(), keep), c.message)
                << "keeping " << keep.MaxWidth << " x " << keep.MaxHeight;
    }
}

// Inputs from fuzzing, each with the outcome it must keep.
TEST(BmpReaderTest, FuzzRegressionsGiveTheirOutcome)
{
    ExpectFuzzRegressions("bmp",
        {
            { "rle4-rows-left-out.bmp", "decoded 269 x 20" },
            { "rle4-run-into-padding.bmp", "decoded 61 x 9" },
        },
        [](const std::string&, const std::string& bytes) {
            return DecodeError(Bytes(bytes.begin(), bytes.end()));
        });
}

} // namespace
} // namespace tessograph
