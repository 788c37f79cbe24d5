#include "BmpBytes.h"
#include "TestFiles.h"
#include "UnprivilegedUser.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>

namespace tessograph {
namespace {

std::uint32_t Field(const std::string& file, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(file[at + i]);
    return value;
}

Bitmap Pattern(std::int32_t width, std::int32_t height)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Set(x, y, OpaquePixel(x * 37 + 1, y * 53 + 2, (x ^ y) * 17 + 3));
    return picture;
}

Bitmap Decode(const std::string& file)
{
    return DecodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

TEST(BmpWriterTest, PicturesWithoutPixelsGiveNoBytes)
{
    EXPECT_EQ(EncodeBmp(Bitmap()), "");
    EXPECT_EQ(EncodeBmp(Bitmap(5, 0)), "");
    EXPECT_EQ(EncodeBmp(Bitmap(0, 5)), "");
}

TEST(BmpWriterTest, HeadersDescribeA24BitBottomUpFile)
{
    const std::string file = EncodeBmp(Pattern(5, 3)); // rows of 15 bytes padded to 16
    ASSERT_EQ(file.size(), 54u + 3 * 16);
    EXPECT_EQ(file.substr(0, 2), "BM");
    struct FieldCase
    {
        const char* Name;
        std::size_t At;
        int Size;
        std::uint32_t Value;
    };
    const FieldCase fields[] = {
        { "file size", 2, 4, 102 },
        { "reserved", 6, 4, 0 },
        { "pixel offset", 10, 4, 54 },
        { "header size", 14, 4, 40 },
        { "width", 18, 4, 5 },
        { "height, positive for bottom-up", 22, 4, 3 },
        { "planes", 26, 2, 1 },
        { "bits per pixel", 28, 2, 24 },
        { "compression", 30, 4, 0 },
        { "image size", 34, 4, 48 },
        { "horizontal resolution", 38, 4, 2835 },
        { "vertical resolution", 42, 4, 2835 },
        { "colours used", 46, 4, 0 },
        { "important colours", 50, 4, 0 },
    };
    for (const FieldCase& f : fields)
        EXPECT_EQ(Field(file, f.At, f.Size), f.Value) << f.Name;
}

TEST(BmpWriterTest, RowsRunBottomToTopAsPaddedBgr)
{
    Bitmap picture(2, 2);
    picture.Set(0, 0, OpaquePixel(0x11, 0x12, 0x13));
    picture.Set(1, 0, OpaquePixel(0x21, 0x22, 0x23));
    picture.Set(0, 1, OpaquePixel(0x31, 0x32, 0x33));
    picture.Set(1, 1, OpaquePixel(0x41, 0x42, 0x43));
    const std::string file = EncodeBmp(picture);
    const std::string expected("\x33\x32\x31\x43\x42\x41\0\0"
                               "\x13\x12\x11\x23\x22\x21\0\0",
        16);
    EXPECT_EQ(file.substr(54), expected);
}

// Widths 1 to 4 give each amount of row padding; tall and wide shapes catch swapped axes.
TEST(BmpWriterTest, RoundTripsThroughTheReader)
{
    struct Size
    {
        std::int32_t Width;
        std::int32_t Height;
    };
    const Size sizes[]
        = { { 1, 1 }, { 2, 3 }, { 3, 2 }, { 4, 1 }, { 5, 7 }, { 1, 9 }, { 13, 9 }, { 300, 2 } };
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        const Bitmap picture = Pattern(size.Width, size.Height);
        const std::string file = EncodeBmp(picture);
        EXPECT_EQ(Field(file, 2, 4), file.size());
        EXPECT_EQ(Decode(file), picture);
    }
}

// The file written out by hand, byte by byte, so that the writer is not checked against
// itself or against the reader alone.
std::string ReferenceBmp(const Bitmap& picture)
{
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    const std::uint32_t padding = (4 - width * 3 % 4) % 4;
    const std::uint32_t imageSize = (width * 3 + padding) * height;
    std::string file;
    const auto put = [&file](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file += "BM";
    put(54 + imageSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(imageSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (std::int32_t y = picture.Height() - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            put(picture.At(x, y) & 0xFFFFFF, 3);
        put(0, static_cast<int>(padding));
    }
    return file;
}

// Each amount of padding, one pixel, and more rows than go out in one block.
TEST(BmpWriterTest, WritesTheBytesOfTheFileByHand)
{
    struct Size
    {
        std::int32_t Width;
        std::int32_t Height;
    };
    const Size sizes[] = { { 1, 1 }, { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 3 }, { 5, 2500 } };
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        const Bitmap picture = Pattern(size.Width, size.Height);
        EXPECT_EQ(EncodeBmp(picture), ReferenceBmp(picture));
    }
}

// Halves of a pixel per metre and more (96 and 150 dpi) show rounding down where it should go
// to the nearest.
TEST(BmpWriterTest, HeaderGivesThePrintResolutionInPixelsPerMetre)
{
    struct ResolutionCase
    {
        const char* Name;
        std::optional<int> DotsPerInch;
        std::uint32_t PixelsPerMetre;
    };
    const ResolutionCase cases[] = {
        { "none, as the window writes", std::nullopt, 2835 },
        { "72 dpi", 72, 2835 },
        { "96 dpi", 96, 3780 },
        { "150 dpi", 150, 5906 },
        { "300 dpi", 300, 11811 },
        { "1 dpi", 1, 39 },
        { "2400 dpi", 2400, 94488 },
    };
    const Bitmap picture = Pattern(5, 3);
    const std::string plain = EncodeBmp(picture);
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StringSink sink;
        WriteBmp(picture, sink, c.DotsPerInch);
        const std::string& file = sink.Bytes();
        EXPECT_EQ(Field(file, 38, 4), c.PixelsPerMetre) << "horizontal";
        EXPECT_EQ(Field(file, 42, 4), c.PixelsPerMetre) << "vertical";
        ASSERT_EQ(file.size(), plain.size());
        EXPECT_EQ(file.substr(0, 38), plain.substr(0, 38));
        EXPECT_EQ(file.substr(46), plain.substr(46));
    }
}

TEST(SaveImageFileTest, WritesNothingWithoutAPictureAndZeroBytesForAnEmptyOne)
{
    const TemporaryFolder folder;
    SaveImageFile(folder.PathOf("none.bmp"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder.PathOf("none.bmp")));

    WriteFileBytes(folder.PathOf("empty.bmp"), "old picture");
    SaveImageFile(folder.PathOf("empty.bmp"), Bitmap(0, 7));
    EXPECT_EQ(ReadFileBytes(folder.PathOf("empty.bmp")), "");

    const Bitmap picture = Pattern(5, 3);
    SaveImageFile(folder.PathOf("picture.bmp"), picture);
    EXPECT_EQ(ReadFileBytes(folder.PathOf("picture.bmp")), EncodeBmp(picture));
}

// Where the folder takes no new file, the picture is written over the old one and the file is
// then cut to the size the writer announced, so that size must be the file's to the byte: each
// amount of row padding, twice, over an old file longer than any of them.
TEST(SaveImageFileTest, InPlaceSaveLeavesExactlyTheBmpFile)
{
    const TemporaryFolder temporary;
    OpenToUnprivilegedUser(temporary.Path(), FolderAccess::Enter);
    const std::filesystem::path folder = temporary.Path() / "takes-no-files";
    std::filesystem::create_directory(folder);
    const std::string old(1000, 'o');
    constexpr std::int32_t Height = 3;
    const auto pathFor
        = [&folder](std::int32_t width) { return folder / (std::to_string(width) + ".bmp"); };
    std::map<std::int32_t, ino_t> inodes;
    for (std::int32_t width = 1; width <= 8; ++width) {
        WriteFileBytes(pathFor(width), old);
        ASSERT_EQ(::chmod(pathFor(width).c_str(), 0666), 0);
        struct stat status = {};
        ASSERT_EQ(::stat(pathFor(width).c_str(), &status), 0);
        inodes[width] = status.st_ino;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    EXPECT_EQ(RunAsUnprivilegedUser([&] {
        for (std::int32_t width = 1; width <= 8; ++width)
            SaveImageFile(pathFor(width).string(), Pattern(width, Height));
    }),
        "");

    for (std::int32_t width = 1; width <= 8; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        const std::uint32_t stride = (3 * width + 3) / 4 * 4;
        const std::uint32_t size = 54 + Height * stride;
        const std::string file = ReadFileBytes(pathFor(width));
        struct stat status = {};
        ASSERT_EQ(::stat(pathFor(width).c_str(), &status), 0);
        EXPECT_EQ(status.st_ino, inodes[width]) << "not written in place";
        EXPECT_EQ(file.size(), size);
        ASSERT_GE(file.size(), 54u);
        EXPECT_EQ(Field(file, 2, 4), size) << "file size field";
        EXPECT_EQ(Field(file, 34, 4), Height * stride) << "image size field";
        EXPECT_TRUE(file == EncodeBmp(Pattern(width, Height)));
    }
}

} // namespace
} // namespace tessograph
