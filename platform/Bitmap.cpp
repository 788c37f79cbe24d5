#include "Bitmap.h"

#include "Error.h"

#include <algorithm>
#include <limits>
#include <new>

namespace tessograph {

namespace {

std::string SizeText(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

void CheckImageSize(std::int64_t width, std::int64_t height, SizeLimitWording wording)
{
    if (width < 0 || height < 0)
        throw Error("Cannot make an image of " + SizeText(width, height)
            + " pixels: a size can't be negative");
    // The picture must stay savable: its 24-bit BMP file has to fit the format's signed
    // 32-bit size fields.
    const std::int64_t stride = (width * 3 + 3) / 4 * 4;
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    if (width > limit || height > limit || (height > 0 && stride > (limit - 54) / height))
        throw Error("Cannot make an image of " + SizeText(width, height) + " pixels: "
            + (wording == SizeLimitWording::Bmp
                    ? "it is too large for a BMP file"
                    : "it is larger than the 2 GiB a picture may take"));
}

Bitmap::Bitmap(std::int32_t width, std::int32_t height)
{
    CheckImageSize(width, height);
    try {
        m_pixels.assign(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Pixel {});
    } catch (const std::bad_alloc&) {
        throw Error(
            "Cannot make an image of " + SizeText(width, height) + " pixels: not enough memory");
    }
    m_width = width;
    m_height = height;
}

void Bitmap::Fill(Pixel pixel)
{
    std::fill(m_pixels.begin(), m_pixels.end(), pixel);
}

void Bitmap::Draw(const Bitmap& source, std::int64_t x, std::int64_t y)
{
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + source.m_width, m_width);
    const std::int64_t bottom = std::min<std::int64_t>(y + source.m_height, m_height);
    if (left >= right || top >= bottom)
        return;
    const auto count = static_cast<std::size_t>(right - left);
    for (std::int64_t row = top; row < bottom; ++row) {
        const Pixel* from = source.Row(static_cast<std::int32_t>(row - y)) + (left - x);
        std::copy_n(from, count, Row(static_cast<std::int32_t>(row)) + left);
    }
}

} // namespace tessograph
