#include "PngWriter.h"

#include "PngFile.h"

namespace tessograph {

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch, WorkerPool& pool)
{
    return PngFileOf(
        picture.Width(), picture.Height(), PngColour::Rgb, dotsPerInch,
        [&picture](std::size_t y, std::uint8_t* rgb) {
            picture.CopyRowAsRgb(static_cast<std::int32_t>(y), rgb);
        },
        pool);
}

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch)
{
    WorkerPool one(1);
    return EncodePng(picture, dotsPerInch, one);
}

} // namespace tessograph
