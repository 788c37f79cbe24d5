#include "Bmp.h"
#include "Error.h"
#include "FuzzRegressions.h"
#include "MemoryBytes.h"
#include "PictureComparison.h"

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

const std::string NotValid = "Bitmap image is not valid";
const std::string ReadError = "Stream read error";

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
        const DecodedPicture decoded = DecodeBmp(bytes, keep);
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
        const DecodedPicture decoded = DecodeBmp(bytes, keep);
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
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 3;
    std::int32_t Height = 2;
    std::uint16_t Planes = 1;
    std::uint16_t BitsPerPixel = 24;
    std::uint32_t Compression = 0;
    std::uint32_t ColorsUsed = 0;
    std::vector<std::uint32_t> Masks; // after a 40-byte header, inside a larger one
    std::vector<Pixel> Palette;
    Bytes Pixels;

    Bytes Build() const
    {
        Bytes header;
        Put32(header, HeaderSize);
        if (HeaderSize == 12) {
            Put16(header, static_cast<std::uint32_t>(Width));
            Put16(header, static_cast<std::uint32_t>(Height));
            Put16(header, Planes);
            Put16(header, BitsPerPixel);
        } else {
            Put32(header, static_cast<std::uint32_t>(Width));
            Put32(header, static_cast<std::uint32_t>(Height));
            Put16(header, Planes);
            Put16(header, BitsPerPixel);
            Put32(header, Compression);
            Put32(header, static_cast<std::uint32_t>(Pixels.size()));
            Put32(header, 2835);
            Put32(header, 2835);
            Put32(header, ColorsUsed);
            Put32(header, 0);
            for (const std::uint32_t mask : Masks)
                Put32(header, mask);
            header.resize(std::max<std::size_t>(header.size(), HeaderSize));
        }
        for (const Pixel colour : Palette) {
            header.push_back(static_cast<std::uint8_t>(colour));
            header.push_back(static_cast<std::uint8_t>(colour >> 8));
            header.push_back(static_cast<std::uint8_t>(colour >> 16));
            if (HeaderSize != 12)
                header.push_back(0);
        }
        Bytes file { 'B', 'M' };
        const auto offset = static_cast<std::uint32_t>(14 + header.size());
        Put32(file, offset + static_cast<std::uint32_t>(Pixels.size()));
        Put32(file, 0);
        Put32(file, offset);
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), Pixels.begin(), Pixels.end());
        return file;
    }
};

constexpr Pixel Red = OpaquePixel(255, 0, 0);
constexpr Pixel Green = OpaquePixel(0, 255, 0);
constexpr Pixel Blue = OpaquePixel(0, 0, 255);
constexpr Pixel Grey = OpaquePixel(90, 90, 90);

// 3 x 2, 24 bits: bottom row red green blue, top row blue green red.
Form Rgb24()
{
    Form form;
    form.Pixels
        = { 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0 };
    return form;
}

// 3 x 2, 8 bits with a three-entry palette; rows hold indices 0 1 2 and 2 1 0.
Form Indexed8()
{
    Form form;
    form.BitsPerPixel = 8;
    form.ColorsUsed = 3;
    form.Palette = { Grey, Red, Green };
    form.Pixels = { 0, 1, 2, 0, 2, 1, 0, 0 };
    return form;
}

// 3 x 2 RLE8 over the same palette: a run of grey, then an end of line, then an absolute run.
Form Rle8(Bytes stream)
{
    Form form = Indexed8();
    form.Compression = 1;
    form.Pixels = std::move(stream);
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
    form.BitsPerPixel = 4;
    form.Compression = 2;
    form.Pixels = std::move(stream);
    return form;
}

Form BitFields16(std::vector<std::uint32_t> masks, std::uint16_t pixel)
{
    Form form;
    form.Width = 1;
    form.Height = 1;
    form.BitsPerPixel = 16;
    form.Compression = 3;
    form.Masks = std::move(masks);
    form.Pixels = { static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8), 0, 0 };
    return form;
}

Form Core8()
{
    Form form = Indexed8();
    form.HeaderSize = 12;
    form.Palette.resize(256, Blue);
    return form;
}

// ---- Every accepted form, against ImageMagick's decode of the same file -----------------

struct FixtureCase
{
    const char* Name;
    std::uint32_t HeaderSize;
    int BitsPerPixel;
    int Compression;
};

class BmpFixtureTest : public testing::TestWithParam<FixtureCase>
{ };

TEST_P(BmpFixtureTest, DecodesLikeImageMagick)
{
    const FixtureCase& form = GetParam();
    const std::filesystem::path folder = std::filesystem::path(TEST_DATA_DIR) / "bmp";
    const Bytes bytes = ReadFile(folder / (std::string(form.Name) + ".bmp"));
    // The file must still be the form this row claims to cover.
    ASSERT_GE(bytes.size(), 30u);
    EXPECT_EQ(bytes[14] | bytes[15] << 8, form.HeaderSize);
    const std::size_t bppAt = form.HeaderSize == 12 ? 24 : 28;
    EXPECT_EQ(bytes[bppAt] | bytes[bppAt + 1] << 8, form.BitsPerPixel);
    if (form.HeaderSize > 12) {
        EXPECT_EQ(bytes[30], form.Compression);
    }

    const Bitmap decoded = DecodeBmp(bytes);
    const Bitmap expected = ReadPpm(folder / (std::string(form.Name) + ".ppm"));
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
    ExpectEveryCutIsTheTopLeftOf(ReadFile(folder / (std::string(GetParam().Name) + ".bmp")),
        ReadPpm(folder / (std::string(GetParam().Name) + ".ppm")));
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
        std::string name = info.param.Name;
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
        const char* Name;
        tessograph::Form Form;
        std::vector<Pixel> Rows; // top to bottom, 3 x 2
    };
    const std::vector<Pixel> indexed = { Green, Red, Grey, Grey, Red, Green };
    const auto rle = [](Bytes stream) { return Rle8(std::move(stream)); };
    const Case cases[] = {
        { "bottom-up rows", Rgb24(), { Blue, Green, Red, Red, Green, Blue } },
        { "indexed", Indexed8(), indexed },
        { "core header", Core8(), indexed },
        { "rle runs", Rle8(), { Green, Red, Grey, Grey, Grey, Grey } },
        // Skipped and left-out pixels take palette entry 0, here grey.
        { "rle delta", rle({ 0, 2, 1, 1, 1, 2, 0, 1 }), { Grey, Green, Grey, Grey, Grey, Grey } },
        { "rle early end", rle({ 1, 1, 0, 1 }), { Grey, Grey, Grey, Red, Grey, Grey } },
        // Encoders pad runs to the row's 4-byte width; the extra pixel is dropped.
        { "rle run into padding", rle({ 4, 1, 0, 0, 4, 2, 0, 1 }),
            { Green, Green, Green, Red, Red, Red } },
        { "rle4", Rle4(), { Green, Red, Grey, Red, Green, Red } },
        { "rle odd absolute run", rle({ 0, 3, 1, 2, 1, 0, 0, 0, 0, 3, 2, 2, 2, 0, 0, 1 }),
            { Green, Green, Green, Red, Green, Red } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bitmap picture = DecodeBmp(c.Form.Build());
        ASSERT_EQ(picture.Width(), 3);
        ASSERT_EQ(picture.Height(), 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(picture.At(i % 3, i / 3), c.Rows[i]) << "pixel " << i;
        ExpectEveryCutIsTheTopLeftOf(c.Form.Build(), picture);
    }
}

// Each channel is scaled to the full range, rounded, so white stays white in every layout.
TEST(BmpReaderTest, BitFieldChannelsSpanTheFullRange)
{
    struct Case
    {
        const char* Name;
        std::uint32_t BlueMask;
        std::uint16_t Pixel;
        std::uint8_t Blue;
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
        SCOPED_TRACE(c.Name);
        const Bitmap picture
            = DecodeBmp(BitFields16({ 0x8000, 0x4000, c.BlueMask }, c.Pixel).Build());
        EXPECT_EQ(picture.At(0, 0), OpaquePixel(0, 0, c.Blue));
    }
    // Red and green sit above blue; all bits set is white.
    EXPECT_EQ(DecodeBmp(BitFields16({ 0xF800, 0x07E0, 0x001F }, 0xFFFF).Build()).At(0, 0),
        OpaquePixel(255, 255, 255));
    EXPECT_EQ(DecodeBmp(BitFields16({ 0xF800, 0x07E0, 0x001F }, 0x07E0).Build()).At(0, 0), Green);
}

// RLE may claim 256 pixels per byte of pixel data plus 64 Ki; a 2-byte stream allows 66048.
TEST(BmpReaderTest, RlePictureSizeIsBoundedByItsData)
{
    Form form = Rle8({ 0, 1 });
    form.Width = 258;
    form.Height = 256;
    const Bitmap picture = DecodeBmp(form.Build());
    EXPECT_EQ(picture.Width(), 258);
    EXPECT_EQ(picture.At(257, 0), Grey);
    form.Width = 259;
    EXPECT_EQ(DecodeError(form.Build()), NotValid);
}

// Rows wider than one read of the source are read in pieces: every piece lands where it
// belongs, and an index beyond a short palette in a later piece is found, kept or not.
TEST(BmpReaderTest, RowsWiderThanOneReadAreReadInPieces)
{
    Form wide;
    wide.Width = 30000;
    for (std::int32_t row = 0; row < 2; ++row) {
        for (std::int32_t x = 0; x < wide.Width; ++x) {
            wide.Pixels.push_back(static_cast<std::uint8_t>(row));
            wide.Pixels.push_back(static_cast<std::uint8_t>(x >> 8));
            wide.Pixels.push_back(static_cast<std::uint8_t>(x));
        }
    }
    Bitmap expected(wide.Width, 2);
    for (std::int32_t y = 0; y < 2; ++y)
        for (std::int32_t x = 0; x < wide.Width; ++x)
            expected.Set(x, y,
                OpaquePixel(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
                    static_cast<std::uint8_t>(1 - y)));
    EXPECT_TRUE(SamePicture(DecodeBmp(wide.Build()), expected));
    Bitmap corner(20000, 1);
    for (std::int32_t x = 0; x < 20000; ++x)
        corner.Set(x, 0, expected.At(x, 0));
    EXPECT_TRUE(SamePicture(DecodeBmp(wide.Build(), { 20000, 1 }).Pixels, corner));

    // One palette entry: only index 0 is valid, and the top row's last pixel is 1.
    Form shortPalette;
    shortPalette.Width = 40000;
    shortPalette.BitsPerPixel = 1;
    shortPalette.ColorsUsed = 1;
    shortPalette.Palette = { Red };
    shortPalette.Pixels.assign(2 * 5000, 0);
    shortPalette.Pixels.back() = 0x01;
    for (const PixelBounds keep : { PixelBounds {}, PixelBounds { 1, 1 }, PixelBounds { 0, 0 } })
        EXPECT_EQ(DecodeError(shortPalette.Build(), keep), NotValid)
            << "keeping " << keep.MaxWidth << " x " << keep.MaxHeight;
}

// Counts what a decoder reads of bytes held in memory.
class CountingBytes final : public ByteSource
{
public:
    explicit CountingBytes(const Bytes& bytes)
        : m_bytes(bytes)
    { }

    std::uint64_t Size() const override { return m_bytes.Size(); }
    std::span<const std::uint8_t> Read(std::uint64_t offset, std::size_t count) override
    {
        m_read += count;
        return m_bytes.Read(offset, count);
    }

    std::uint64_t BytesRead() const { return m_read; }

private:
    MemoryBytes m_bytes;
    std::uint64_t m_read = 0;
};

// The header is read first, and of the pixels only what is kept: a file of megabytes is read
// one piece for its header and one for the kept rows, the top ones, which stand last.
TEST(BmpReaderTest, ReadsNoFurtherThanThePictureNeeds)
{
    Form large;
    large.Width = 1000;
    large.Height = 1000;
    large.Pixels.assign(3000 * 1000, 0x5A);
    const struct
    {
        const char* Name;
        Bytes File;
        PixelBounds Keep;
        std::string Outcome;
        std::uint64_t MostRead;
    } cases[] = {
        { "junk of 4 MB", Bytes(4 << 20, 0xEE), {}, NotValid, ByteSource::MostBytesAtOnce },
        { "3 MB keeping 10 x 10", large.Build(), { 10, 10 }, "decoded 1000 x 1000",
            2 * ByteSource::MostBytesAtOnce },
        { "3 MB keeping nothing", large.Build(), { 0, 0 }, "decoded 1000 x 1000",
            ByteSource::MostBytesAtOnce },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CountingBytes bytes(c.File);
        std::string outcome;
        try {
            const DecodedPicture decoded = DecodeBmp(bytes, c.Keep);
            outcome = "decoded " + std::to_string(decoded.Width) + " x "
                + std::to_string(decoded.Height);
        } catch (const Error& error) {
            outcome = error.what();
        }
        EXPECT_EQ(outcome, c.Outcome);
        EXPECT_LE(bytes.BytesRead(), c.MostRead);
    }
}

// ---- Every defect, with the message a person sees ------------------------------------------

TEST(BmpReaderTest, DefectsGiveTheirMessage)
{
    struct Case
    {
        const char* Name;
        std::function<Bytes()> File;
        std::string Message;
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
        { "one byte", [] { return Bytes { 'B' }; }, ReadError },
        { "13 bytes of a valid file", cut(13), ReadError },
        { "13 bytes of nonsense", [] { return Bytes(13, 0xEE); }, ReadError },
        { "signature BA", patched([](Bytes& b) { b[1] = 'A'; }), NotValid },
        { "signature swapped", patched([](Bytes& b) { std::swap(b[0], b[1]); }), NotValid },
        { "signature wrong, file short",
            [] {
                return Bytes { 'X', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
            },
            NotValid },
        // The info header.
        { "ends before header size", cut(16), ReadError },
        { "ends inside header", cut(40), ReadError },
        { "ends inside core header", cut(20, Core8()), ReadError },
        { "header size 0", patched([](Bytes& b) { Poke32(b, 14, 0); }), NotValid },
        { "header size 64", patched([](Bytes& b) { Poke32(b, 14, 64); }), NotValid },
        { "header size 41", patched([](Bytes& b) { Poke32(b, 14, 41); }), NotValid },
        { "unknown header size, file short", cut(18, changed([](Form& f) { f.HeaderSize = 64; })),
            NotValid },
        { "planes 0", built([](Form& f) { f.Planes = 0; }), NotValid },
        { "planes 2", built([](Form& f) { f.Planes = 2; }), NotValid },
        { "planes 2 in core header", built([](Form& f) { f.Planes = 2; }, Core8()), NotValid },
        { "planes 2, header cut after it", cut(42, changed([](Form& f) { f.Planes = 2; })),
            NotValid },
        { "0 bits", built([](Form& f) { f.BitsPerPixel = 0; }), NotValid },
        { "2 bits", built([](Form& f) { f.BitsPerPixel = 2; }), NotValid },
        { "48 bits", built([](Form& f) { f.BitsPerPixel = 48; }), NotValid },
        { "16 bits in core header", built([](Form& f) { f.BitsPerPixel = 16; }, Core8()),
            NotValid },
        { "zero width", built([](Form& f) { f.Width = 0; }), NotValid },
        { "negative width", built([](Form& f) { f.Width = -3; }), NotValid },
        { "zero height", built([](Form& f) { f.Height = 0; }), NotValid },
        { "lowest height",
            built([](Form& f) { f.Height = std::numeric_limits<std::int32_t>::min(); }), NotValid },
        { "zero width in core header", built([](Form& f) { f.Width = 0; }, Core8()), NotValid },
        { "core header too large to save",
            built(
                [](Form& f) {
                    f.Width = 65535;
                    f.Height = 65535;
                    f.BitsPerPixel = 24;
                    f.Palette.clear();
                },
                Core8()),
            NotValid },
        { "100000 x 100000 in 100 bytes", cut(100, changed([](Form& f) {
             f.Width = 100000;
             f.Height = 100000;
         })),
            NotValid },
        // Plausible as a picture but nowhere near the data: must fail before allocating 1 GB.
        { "16000 x 16000 in a few bytes", built([](Form& f) {
             f.Width = 16000;
             f.Height = -16000;
             f.BitsPerPixel = 1;
             f.Palette = { Red, Blue };
         }),
            ReadError },
        { "JPEG compression", built([](Form& f) { f.Compression = 4; }), NotValid },
        { "PNG compression", built([](Form& f) { f.Compression = 5; }), NotValid },
        { "compression 99", built([](Form& f) { f.Compression = 99; }), NotValid },
        { "RLE8 with 24 bits", built([](Form& f) { f.Compression = 1; }), NotValid },
        { "RLE4 with 8 bits", built([](Form& f) { f.Compression = 2; }, Indexed8()), NotValid },
        { "bit fields with 24 bits", built([](Form& f) { f.Compression = 3; }), NotValid },
        { "bit fields with 8 bits", built([](Form& f) { f.Compression = 3; }, Indexed8()),
            NotValid },
        { "top-down RLE", built([](Form& f) { f.Height = -2; }, Rle8()), NotValid },
        { "more colours than 8 bits hold", built([](Form& f) { f.ColorsUsed = 257; }, Indexed8()),
            NotValid },
        { "more colours than 1 bit holds",
            built(
                [](Form& f) {
                    f.BitsPerPixel = 1;
                    f.Pixels = { 0, 0, 0, 0, 0, 0, 0, 0 };
                },
                Indexed8()),
            NotValid },
        // Masks.
        { "masks cut short", cut(60, BitFields16({ 0x7C00, 0x03E0, 0x001F }, 0)), ReadError },
        { "zero mask", built([](Form&) {}, BitFields16({ 0x7C00, 0, 0x001F }, 0)), NotValid },
        { "mask with a gap", built([](Form&) {}, BitFields16({ 0x7C00, 0x03E0, 0x0015 }, 0)),
            NotValid },
        { "overlapping masks", built([](Form&) {}, BitFields16({ 0x7C00, 0x07E0, 0x001F }, 0)),
            NotValid },
        { "mask beyond 16 bits", built([](Form&) {}, BitFields16({ 0x7C000, 0x03E0, 0x001F }, 0)),
            NotValid },
        { "bad mask in V5 header",
            built([](Form& f) { f.HeaderSize = 124; }, BitFields16({ 0x7C00, 0x03E0, 0x0014 }, 0)),
            NotValid },
        // Colour table and pixel offset.
        { "ends inside colour table", cut(60, Indexed8()), ReadError },
        { "ends inside core colour table", cut(400, Core8()), ReadError },
        { "pixel offset beyond the file", patched([](Bytes& b) { Poke32(b, 10, 1000); }),
            NotValid },
        { "pixel offset inside the header", patched([](Bytes& b) { Poke32(b, 10, 40); }),
            NotValid },
        { "pixel offset inside the colour table",
            patched([](Bytes& b) { Poke32(b, 10, 62); }, Indexed8()), NotValid },
        // Pixel data.
        { "pixel data one byte short", cut(14 + 40 + 23), ReadError },
        { "no pixel data", cut(14 + 40), ReadError },
        { "index beyond short palette", built([](Form& f) { f.Pixels[1] = 3; }, Indexed8()),
            NotValid },
        { "index beyond one-entry palette",
            built(
                [](Form& f) {
                    f.BitsPerPixel = 1;
                    f.ColorsUsed = 1;
                    f.Palette = { Red };
                    f.Pixels = { 0x20, 0, 0, 0, 0, 0, 0, 0 };
                },
                Indexed8()),
            NotValid },
        // RLE streams.
        { "rle run past the row padding", rle({ 5, 1, 0, 1 }), NotValid },
        { "rle absolute run past the row padding", rle({ 0, 5, 1, 1, 1, 1, 1, 0, 0, 1 }),
            NotValid },
        { "rle run after the last row", rle({ 0, 0, 0, 0, 1, 1, 0, 1 }), NotValid },
        { "rle delta past the top, then a run", rle({ 0, 2, 0, 5, 1, 1, 0, 1 }), NotValid },
        { "rle delta past the row, then a run", rle({ 0, 2, 4, 0, 1, 1, 0, 1 }), NotValid },
        { "rle4 run past the row padding", built([](Form&) {}, Rle4({ 9, 0x12, 0, 1 })), NotValid },
        { "rle4 index beyond palette", built([](Form&) {}, Rle4({ 2, 0x13, 0, 1 })), NotValid },
        { "rle index beyond palette", rle({ 1, 7, 0, 1 }), NotValid },
        { "rle absolute index beyond palette", rle({ 0, 3, 1, 9, 1, 0, 0, 1 }), NotValid },
        { "rle without end of bitmap", rle({ 3, 0, 0, 0, 3, 1 }), ReadError },
        { "rle ends inside a pair", rle({ 3, 0, 0 }), ReadError },
        { "rle ends inside a delta", rle({ 0, 2, 1 }), ReadError },
        { "rle ends inside an absolute run", rle({ 0, 3, 1, 2 }), ReadError },
        { "rle ends before absolute padding", rle({ 0, 3, 1, 2, 1 }), ReadError },
        { "rle with no data", rle({}), ReadError },
        { "rle claims too many pixels",
            built(
                [](Form& f) {
                    f.Width = 1000;
                    f.Height = 1000;
                },
                Rle8({ 0, 1 })),
            NotValid },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeError(c.File()), c.Message);
        // What is not kept is checked all the same, in the same order: nothing kept, the top
        // row's first pixel, the first column.
        for (const PixelBounds keep :
            { PixelBounds { 0, 0 }, PixelBounds { 1, 1 }, PixelBounds { 1, 2 } })
            EXPECT_EQ(DecodeError(c.File(), keep), c.Message)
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
