#pragma once

#include "Bitmap.h"
#include "CommandOutput.h"
#include "PictureComparison.h"
#include "TestFiles.h"
#include "TransparentPicture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace tessograph {

// The picture of a PNG file, as libpng's own reader gives it; none where it can't read it.
inline Bitmap DecodedPng(const std::string& bytes)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        ADD_FAILURE() << "libpng can't read the file: " << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << "libpng can't read the file: " << image.message;
        return {};
    }
    Bitmap decoded(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    for (std::int32_t y = 0; y < decoded.Height(); ++y)
        for (std::int32_t x = 0; x < decoded.Width(); ++x) {
            const png_byte* pixel = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            decoded.Set(x, y, OpaquePixel(pixel[0], pixel[1], pixel[2]));
        }
    return decoded;
}

// Checks a PNG file through libpng's own reader: 8-bit RGB holding the expected picture.
inline void ExpectPngOf(const std::string& bytes, const Bitmap& expected)
{
    ASSERT_GE(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    EXPECT_EQ(DecodedPng(bytes), expected);
}

// Read back through libpng's own reader, as 8-bit RGBA.
inline std::vector<png_byte> RgbaOf(
    const std::string& bytes, png_uint_32& width, png_uint_32& height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()), 0);
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr), 0);
    width = image.width;
    height = image.height;
    return rgba;
}

// A PNG file as read-png reads it, apart from libpng and stricter than it: the colours, and the
// alpha, full where the file has none; the channels are 3 for RGB and 4 for RGBA, or 0 where it
// can't read the file, saying why on standard error.
struct PngReadApart
{
    int Channels = 0;
    TransparentPicture Picture;
};

inline PngReadApart ReadPngApart(const std::string& bytes)
{
    const TemporaryFolder folder;
    const std::string path = folder.PathOf("picture.png");
    WriteFileBytes(path, bytes);
    const std::string output
        = OutputOf(std::string("/usr/bin/python3 '").append(PNG_READER).append("' '") + path + "'");
    PngReadApart read;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int channels = 0;
    int headerSize = 0;
    if (std::sscanf(output.c_str(), "%d %d %d\n%n", &width, &height, &channels, &headerSize) != 3
        || headerSize == 0
        || output.size() != headerSize + static_cast<std::size_t>(width) * height * channels) {
        ADD_FAILURE() << "read-png gave " << output.size() << " bytes of output";
        return read;
    }
    read.Channels = channels;
    read.Picture = TransparentPicture(width, height);
    const char* pixel = output.data() + headerSize;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x, pixel += channels) {
            const auto channel = [pixel](int at) { return static_cast<std::uint8_t>(pixel[at]); };
            read.Picture.Colour.Set(x, y, OpaquePixel(channel(0), channel(1), channel(2)));
            read.Picture.Alpha.Set(x, y, channels == 4 ? channel(3) : 0xFF);
        }
    return read;
}

// Checks an RGB PNG file through read-png.
inline void ExpectPngReadApartAs(const std::string& bytes, const Bitmap& expected)
{
    const PngReadApart read = ReadPngApart(bytes);
    ASSERT_EQ(read.Channels, 3);
    EXPECT_TRUE(SamePicture(read.Picture.Colour, expected));
}

// Checks an RGBA PNG file through read-png.
inline void ExpectPngReadApartAs(const std::string& bytes, const TransparentPicture& expected)
{
    const PngReadApart read = ReadPngApart(bytes);
    ASSERT_EQ(read.Channels, 4);
    EXPECT_TRUE(SamePicture(read.Picture.Colour, expected.Colour));
    EXPECT_TRUE(SamePicture(read.Picture.Alpha, expected.Alpha));
}

} // namespace tessograph
