#include "PngWriter.h"

#include "PngFile.h"

namespace tessograph {

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch, WorkerPool& pool)
{
    const auto width = static_cast<std::size_t>(picture.Width());
    return PngFileOf(
        picture.Width(), picture.Height(), PngColour::Rgb, dotsPerInch,
        [&picture, width](std::size_t y, std::uint8_t* rgb) {
            // The rows are stored blue, green, red, as a BMP file has them.
            const std::uint8_t* bgr = picture.Row(static_cast<std::int32_t>(y));
            for (std::size_t x = 0; x < width; ++x) {
                rgb[3 * x] = bgr[3 * x + 2];
                rgb[3 * x + 1] = bgr[3 * x + 1];
                rgb[3 * x + 2] = bgr[3 * x];
            }
        },
        pool);
}

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch)
{
    WorkerPool one(1);
    return EncodePng(picture, dotsPerInch, one);
}

} // namespace tessograph
