#include "TransparentPng.h"

#include "PngWriteStruct.h"

#include <csetjmp>
#include <vector>

namespace tessograph {

namespace {

// Only trivially destructible objects live in this frame, since an error leaves it by longjmp;
// each row is made in rgba, which the caller owns.
bool WriteImage(png_structp png, png_infop info, const TransparentPicture& picture, png_bytep rgba,
    std::optional<int> dotsPerInch)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const Bitmap& colour = picture.Colour;
    SetPngHeader(png, info, static_cast<png_uint_32>(colour.Width()),
        static_cast<png_uint_32>(colour.Height()), PNG_COLOR_TYPE_RGB_ALPHA, dotsPerInch);
    png_write_info(png, info);
    const auto width = static_cast<std::size_t>(colour.Width());
    for (std::int32_t y = 0; y < colour.Height(); ++y) {
        const std::uint8_t* bgr = colour.Row(y);
        const std::uint8_t* alpha = picture.Alpha.Row(y);
        for (std::size_t x = 0; x < width; ++x) {
            rgba[4 * x] = bgr[3 * x + 2];
            rgba[4 * x + 1] = bgr[3 * x + 1];
            rgba[4 * x + 2] = bgr[3 * x];
            rgba[4 * x + 3] = alpha[x];
        }
        png_write_row(png, rgba);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string EncodeTransparentPng(const TransparentPicture& picture, std::optional<int> dotsPerInch)
{
    if (picture.Colour.IsEmpty())
        return {};
    std::vector<png_byte> row(static_cast<std::size_t>(picture.Colour.Width()) * 4);
    PngOutput output;
    const PngWriteStruct writer(output);
    if (!WriteImage(writer.Png(), writer.Info(), picture, row.data(), dotsPerInch))
        ThrowPngWriteError(output);
    return std::move(output.Bytes);
}

std::string EncodeTransparentPng(
    const TransparentPicture& picture, std::optional<int> dotsPerInch, WorkerPool&)
{
    return EncodeTransparentPng(picture, dotsPerInch);
}

} // namespace tessograph
