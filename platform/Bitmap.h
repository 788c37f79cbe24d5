#pragma once

#include "Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tessograph {

// 0xFFRRGGBB: the alpha byte is always full. The value in which pixels are set and compared;
// a Bitmap stores them as a BMP file lays them out.
using Pixel = std::uint32_t;

constexpr Pixel OpaquePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return 0xFF000000u | (Pixel { red } << 16) | (Pixel { green } << 8) | Pixel { blue };
}

// Gives a picture's rows back as they were taken: mapped from the system, or from the heap.
struct PixelRelease
{
    std::size_t MappedSize = 0;
    void operator()(std::uint8_t* bytes) const;
};

// A raster image stored as the rows of a 24-bit BMP file: blue, green, red bytes, each row
// padded with zeros to a multiple of 4 bytes, so that saving writes the rows as they stand
// and the window paints them without a copy. Rows run top to bottom in memory; the file's
// bottom-up order comes from writing them in reverse.
class Bitmap
{
public:
    static constexpr std::size_t BytesPerPixel = 3;

    Bitmap() = default;

    // Filled with black. Throws an Error for a negative size or one whose BMP file would not
    // fit the format (54 + height x row stride above 2^31 - 1), and when the pixels can't be
    // allocated.
    Bitmap(std::int32_t width, std::int32_t height);
    // The same, filled with the given pixel: each byte is written once.
    Bitmap(std::int32_t width, std::int32_t height, Pixel fill);

    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap() = default;

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    // Bytes from one row to the next: the width's pixels and the padding.
    std::size_t Stride() const { return StrideFor(m_width); }
    static std::size_t StrideFor(std::int64_t width)
    {
        return (static_cast<std::size_t>(width) * BytesPerPixel + 3) / 4 * 4;
    }

    std::uint8_t* Row(std::int32_t y)
    {
        return m_bytes.get() + static_cast<std::size_t>(y) * Stride();
    }
    const std::uint8_t* Row(std::int32_t y) const
    {
        return m_bytes.get() + static_cast<std::size_t>(y) * Stride();
    }
    Pixel At(std::int32_t x, std::int32_t y) const
    {
        const std::uint8_t* pixel = Row(y) + static_cast<std::size_t>(x) * BytesPerPixel;
        return OpaquePixel(pixel[2], pixel[1], pixel[0]);
    }
    void Set(std::int32_t x, std::int32_t y, Pixel pixel)
    {
        Put(Row(y) + static_cast<std::size_t>(x) * BytesPerPixel, pixel);
    }
    // Writes one pixel's three bytes.
    static void Put(std::uint8_t* at, Pixel pixel)
    {
        at[0] = static_cast<std::uint8_t>(pixel);
        at[1] = static_cast<std::uint8_t>(pixel >> 8);
        at[2] = static_cast<std::uint8_t>(pixel >> 16);
    }

    // Row y's pixels in red, green, blue order, as PNG and PDF files hold them.
    void CopyRowAsRgb(std::int32_t y, std::uint8_t* rgb) const;

    void Fill(Pixel pixel);

    // Copies source opaquely and unscaled with its top-left corner at (x, y); whatever falls
    // outside this image is clipped, so any position is allowed.
    void Draw(const Bitmap& source, std::int64_t x, std::int64_t y);

    bool operator==(const Bitmap& other) const;

private:
    // Allocates the rows, zeroed (black) when asked.
    void Allocate(std::int32_t width, std::int32_t height, bool zeroed);
    std::size_t SizeInBytes() const { return Stride() * static_cast<std::size_t>(m_height); }

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::unique_ptr<std::uint8_t, PixelRelease> m_bytes;
};

// Why a picture is refused for its size: worded for the BMP file the window saves, or for
// any format. The bound is the same.
enum class SizeLimitWording
{
    Bmp,
    AnyFormat
};

// Throws the same Error as the constructor when width x height can't be a picture.
void CheckImageSize(
    std::int64_t width, std::int64_t height, SizeLimitWording wording = SizeLimitWording::Bmp);

// What a size that CheckImageSize refuses is about: the width or the height where that side
// alone is refused, with a pixel the other way, else the two together (Setting::PictureSize).
Setting ImageSizeCulprit(std::int64_t width, std::int64_t height);

} // namespace tessograph
