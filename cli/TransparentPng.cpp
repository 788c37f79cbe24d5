#include "TransparentPng.h"

#include "PngFile.h"

namespace tessograph {

std::string EncodeTransparentPng(
    const TransparentPicture& picture, std::optional<int> dotsPerInch, WorkerPool& pool)
{
    const Bitmap& colour = picture.Colour;
    const auto width = static_cast<std::size_t>(colour.Width());
    return PngFileOf(
        colour.Width(), colour.Height(), PngColour::Rgba, dotsPerInch,
        [&picture, width](std::size_t y, std::uint8_t* rgba) {
            const auto row = static_cast<std::int32_t>(y);
            const std::uint8_t* bgr = picture.Colour.Row(row);
            const std::uint8_t* alpha = picture.Alpha.Row(row);
            for (std::size_t x = 0; x < width; ++x) {
                rgba[4 * x] = bgr[3 * x + 2];
                rgba[4 * x + 1] = bgr[3 * x + 1];
                rgba[4 * x + 2] = bgr[3 * x];
                rgba[4 * x + 3] = alpha[x];
            }
        },
        pool);
}

std::string EncodeTransparentPng(const TransparentPicture& picture, std::optional<int> dotsPerInch)
{
    WorkerPool one(1);
    return EncodeTransparentPng(picture, dotsPerInch, one);
}

} // namespace tessograph
