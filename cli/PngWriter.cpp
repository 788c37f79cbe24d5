#include "PngWriter.h"

#include "PngWriteStruct.h"

#include <csetjmp>

namespace tessograph {

namespace {

// Only trivially destructible objects live in this frame, since an error leaves it by longjmp.
bool WriteImage(
    png_structp png, png_infop info, const Bitmap& picture, std::optional<int> dotsPerInch)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    SetPngHeader(png, info, static_cast<png_uint_32>(picture.Width()),
        static_cast<png_uint_32>(picture.Height()), PNG_COLOR_TYPE_RGB, dotsPerInch);
    png_write_info(png, info);
    // The rows are stored blue, green, red, as a BMP file has them.
    png_set_bgr(png);
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        png_write_row(png, picture.Row(y));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch)
{
    if (picture.IsEmpty())
        return {};
    PngOutput output;
    const PngWriteStruct writer(output);
    if (!WriteImage(writer.Png(), writer.Info(), picture, dotsPerInch))
        ThrowPngWriteError(output);
    return std::move(output.Bytes);
}

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch, WorkerPool&)
{
    return EncodePng(picture, dotsPerInch);
}

} // namespace tessograph
