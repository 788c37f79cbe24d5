#include "PngWriter.h"

#include "Error.h"
#include "PrintResolution.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <png.h>

namespace tessograph {

namespace {

constexpr int PngCompressionLevel = 2;

struct PngOutput
{
    std::string bytes;
    bool outOfMemory = false;
    // A fixed buffer: libpng leaves by longjmp, past any destructor.
    char error[200] = {};
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto& output = *static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output.bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        output.outOfMemory = true;
    }
    // Outside the handler, so that the exception is finished before the jump.
    if (output.outOfMemory)
        png_error(png, "out of memory");
}

void FlushNothing(png_structp)
{ }

// libpng's own handler would print to stderr, which must hold one line only.
void RecordError(png_structp png, png_const_charp message)
{
    auto& output = *static_cast<PngOutput*>(png_get_error_ptr(png));
    std::snprintf(output.error, sizeof output.error, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{ }

// Only trivially destructible objects live in this frame, since an error leaves it by longjmp.
bool WriteImage(
    png_structp png, png_infop info, const Bitmap& picture, std::optional<int> dotsPerInch)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // The default limit of a million pixels per side is meant for reading untrusted files.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()),
        static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dotsPerInch) {
        const png_uint_32 pixelsPerMetre = PixelsPerMetre(*dotsPerInch);
        png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
    }
    // Pictures of text are large flat areas and repeated strokes: without row filters and at
    // a low level, deflate's matches find them about four times faster than at libpng's
    // defaults, for a file a few percent larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, PngCompressionLevel);
    png_write_info(png, info);
    // The rows are stored blue, green, red, as a BMP file has them.
    png_set_bgr(png);
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        png_write_row(png, picture.Row(y));
    png_write_end(png, nullptr);
    return true;
}

class PngWriteStruct
{
public:
    explicit PngWriteStruct(PngOutput& output)
        : m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, RecordError, IgnoreWarning))
        , m_info(m_png ? png_create_info_struct(m_png) : nullptr)
    {
        if (m_info == nullptr) {
            png_destroy_write_struct(&m_png, nullptr);
            throw std::bad_alloc();
        }
        png_set_write_fn(m_png, &output, AppendBytes, FlushNothing);
    }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;
    ~PngWriteStruct() { png_destroy_write_struct(&m_png, &m_info); }

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

} // namespace

std::string EncodePng(const Bitmap& picture, std::optional<int> dotsPerInch)
{
    if (picture.IsEmpty())
        return {};
    PngOutput output;
    const PngWriteStruct writer(output);
    if (!WriteImage(writer.Png(), writer.Info(), picture, dotsPerInch)) {
        if (output.outOfMemory)
            throw std::bad_alloc();
        throw Error(std::string("Cannot make the PNG file: ") + output.error);
    }
    return std::move(output.bytes);
}

} // namespace tessograph
