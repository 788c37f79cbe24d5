#pragma once

#include <cstdint>
#include <vector>

namespace tessograph {

// 0xFFRRGGBB: the alpha byte is always full, so the pixels can be shown as they stand.
using Pixel = std::uint32_t;

constexpr Pixel OpaquePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return 0xFF000000u | (Pixel { red } << 16) | (Pixel { green } << 8) | Pixel { blue };
}

// A raster image of 32-bit pixels, rows top to bottom without padding.
class Bitmap
{
public:
    Bitmap() = default;

    // Throws an Error for a negative size or one whose BMP file would not fit the format
    // (54 + height x row stride above 2^31 - 1), and when the pixels can't be allocated.
    Bitmap(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }

    Pixel* Row(std::int32_t y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Pixel* Row(std::int32_t y) const
    {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }
    Pixel At(std::int32_t x, std::int32_t y) const { return Row(y)[x]; }
    void Set(std::int32_t x, std::int32_t y, Pixel pixel) { Row(y)[x] = pixel; }

    void Fill(Pixel pixel);

    // Copies source opaquely and unscaled with its top-left corner at (x, y); whatever falls
    // outside this image is clipped, so any position is allowed.
    void Draw(const Bitmap& source, std::int64_t x, std::int64_t y);

    bool operator==(const Bitmap&) const = default;

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<Pixel> m_pixels;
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

} // namespace tessograph
