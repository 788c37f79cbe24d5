#include "PngWriteStruct.h"

#include "Error.h"
#include "FastDeflate.h"
#include "PrintResolution.h"

#include <cstdio>
#include <new>

namespace tessograph {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto& output = *static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output.Bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        output.OutOfMemory = true;
    }
    // Outside the handler, so that the exception is finished before the jump.
    if (output.OutOfMemory)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp)
{ }

void RecordError(png_structp png, png_const_charp message)
{
    auto& output = *static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output.Error, sizeof output.Error, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{ }

} // namespace

PngWriteStruct::PngWriteStruct(PngOutput& output)
    : m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, RecordError, IgnoreWarning))
    , m_info(m_png ? png_create_info_struct(m_png) : nullptr)
{
    if (m_info == nullptr) {
        png_destroy_write_struct(&m_png, nullptr);
        throw std::bad_alloc();
    }
    png_set_write_fn(m_png, &output, AppendBytes, FlushNothing);
}

void SetPngHeader(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
    int colourType, std::optional<int> dotsPerInch)
{
    // The default limit of a million pixels per side is meant for reading untrusted files.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerInch) {
        const png_uint_32 pixelsPerMetre = PixelsPerMetre(*dotsPerInch);
        png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
    }
    // Without row filters, which at this level cost more time than they save bytes.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, FastDeflateLevel);
}

void ThrowPngWriteError(const PngOutput& output)
{
    if (output.OutOfMemory)
        throw std::bad_alloc();
    throw Error(std::string("Cannot make the PNG file: ") + output.Error);
}

} // namespace tessograph
