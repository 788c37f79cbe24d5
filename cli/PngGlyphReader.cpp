#include "PngGlyphReader.h"

#include "Error.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <png.h>
#include <string>
#include <vector>

namespace tessograph {

namespace {

// Deflate turns one byte into at most 1032 (a 258-byte match coded in two bits), so no file
// holds more raw pixel data than this many times its own size.
constexpr std::uint64_t DeflateMostBytesPerByte = 1032;

// Chunks other than the pixel data are held whole while read; a glyph needs only its palette
// and transparency, which are far smaller.
constexpr png_alloc_size_t MostChunkBytes = 1 << 20;

// No side longer than a picture one pixel thin may have under CheckImageSize, so that libpng
// refuses such a header itself.
constexpr std::int64_t SizeLimit = std::numeric_limits<std::int32_t>::max() - 54;
constexpr png_uint_32 MostWidth = SizeLimit / 3;
constexpr png_uint_32 MostHeight = SizeLimit / 4;

constexpr std::size_t BytesPerDecodedPixel = 4;

std::string NotValid(const std::string& reason)
{
    return "PNG image is not valid: " + reason;
}

struct PngInput
{
    std::span<const std::uint8_t> Bytes;
    std::size_t Position = 0;
    // A fixed buffer: libpng leaves by longjmp, past any destructor.
    char Error[200] = {};
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto& input = *static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > input.Bytes.size() - input.Position)
        png_error(png, "the file ends early");
    std::memcpy(data, input.Bytes.data() + input.Position, length);
    input.Position += length;
}

void RecordError(png_structp png, png_const_charp message)
{
    auto& input = *static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(input.Error, sizeof input.Error, "%s", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{ }

class PngReadStruct
{
public:
    explicit PngReadStruct(PngInput& input)
        : m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, RecordError, IgnoreWarning))
        , m_info(m_png ? png_create_info_struct(m_png) : nullptr)
    {
        if (m_info == nullptr) {
            png_destroy_read_struct(&m_png, nullptr, nullptr);
            throw std::bad_alloc();
        }
        png_set_read_fn(m_png, &input, ReadBytes);
    }
    PngReadStruct(const PngReadStruct&) = delete;
    PngReadStruct& operator=(const PngReadStruct&) = delete;
    ~PngReadStruct() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

private:
    png_structp m_png;
    png_infop m_info;
};

// A palette picture is read as its indices and looked up here: libpng's own lookup gives an
// index beyond an 8-bit palette the colour black, which nobody chose.
struct Palette
{
    // Blue, green, red, alpha for each entry; alpha from the transparency chunk, else full.
    std::array<png_byte, 256 * BytesPerDecodedPixel> Entries {};
    unsigned Size = 0;
};

struct Header
{
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    bool Interlaced = false;
    bool HasAlpha = false;
    // Of the file's own pixels, before any transformation.
    unsigned BitsPerPixel = 0;
    bool Indexed = false;
    tessograph::Palette Palette;
};

void ReadPalette(png_structp png, png_infop info, Palette& palette)
{
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    palette.Size = static_cast<unsigned>(count);
    for (int i = 0; i < count; ++i) {
        png_byte* entry = &palette.Entries[static_cast<std::size_t>(i) * BytesPerDecodedPixel];
        entry[0] = colours[i].blue;
        entry[1] = colours[i].green;
        entry[2] = colours[i].red;
        entry[3] = i < alphaCount ? alphas[i] : 255;
    }
}

// Only trivially destructible objects live in this frame and the next, since an error leaves
// them by longjmp.
bool ReadHeader(png_structp png, png_infop info, Header& header)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, MostWidth, MostHeight);
    png_set_chunk_malloc_max(png, MostChunkBytes);
    // A glyph's pixels need nothing beyond the critical chunks and transparency: the others
    // are skipped unread, and a defect that libpng would let pass in the rest (a CRC error in
    // any chunk, skipped ones included) refuses the file.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    png_read_info(png, info);
    header.Width = png_get_image_width(png, info);
    header.Height = png_get_image_height(png, info);
    header.Interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    header.HasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0
        || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    header.BitsPerPixel
        = static_cast<unsigned>(png_get_channels(png, info)) * png_get_bit_depth(png, info);
    header.Indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    if (header.Indexed)
        ReadPalette(png, info, header.Palette);
    return true;
}

std::size_t DecodedRowBytes(const Header& header)
{
    return std::size_t { header.Width } * (header.Indexed ? 1 : BytesPerDecodedPixel);
}

// Where the decoded rows go. An interlaced file fills its rows over several passes, so the
// kept ones need a row each; every other row goes to spare.
struct RowTarget
{
    png_bytep KeptRows;
    png_bytep Spare;
    std::int32_t KeptHeight;
};

// A decoded row is blue, green, red, alpha for each pixel, or one palette index each.
void StoreRow(const png_byte* row, std::int32_t y, const Header& header, Glyph& glyph)
{
    std::uint8_t* pixels = glyph.Pixels.Row(y);
    std::uint8_t* alpha = glyph.Alpha.IsEmpty() ? nullptr : glyph.Alpha.Row(y);
    const auto width = static_cast<std::size_t>(glyph.Pixels.Width());
    for (std::size_t x = 0; x < width; ++x) {
        const png_byte* bgra = header.Indexed
            ? &header.Palette.Entries[std::size_t { row[x] } * BytesPerDecodedPixel]
            : row + x * BytesPerDecodedPixel;
        std::memcpy(pixels + x * Bitmap::BytesPerPixel, bgra, Bitmap::BytesPerPixel);
        if (alpha != nullptr)
            alpha[x] = bgra[3];
    }
}

// Every row a pass writes is checked whole, kept or not, so that the error is the same
// whatever is kept.
void CheckIndices(png_structp png, const png_byte* row, const Header& header)
{
    for (png_uint_32 x = 0; x < header.Width; ++x) {
        if (row[x] >= header.Palette.Size)
            png_error(png, "a palette index is beyond the palette");
    }
}

bool ReadPixels(
    png_structp png, png_infop info, const Header& header, const RowTarget& target, Glyph& glyph)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (header.Indexed) {
        png_set_packing(png);
    } else {
        // Gray below 8 bits to 8, transparency to alpha, then 8-bit RGB with alpha, full
        // where the file has none, in the Bitmap's byte order.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_bgr(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = DecodedRowBytes(header);
    if (png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "unexpected row layout");
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < header.Height; ++y) {
            const bool kept = y < static_cast<png_uint_32>(target.KeptHeight);
            png_bytep row
                = header.Interlaced && kept ? target.KeptRows + y * rowBytes : target.Spare;
            png_read_row(png, row, nullptr);
            if (header.Indexed)
                CheckIndices(png, row, header);
            if (!header.Interlaced && kept)
                StoreRow(row, static_cast<std::int32_t>(y), header, glyph);
        }
    }
    if (header.Interlaced) {
        for (std::int32_t y = 0; y < target.KeptHeight; ++y)
            StoreRow(target.KeptRows + static_cast<std::size_t>(y) * rowBytes, y, header, glyph);
    }
    png_read_end(png, nullptr);
    return true;
}

std::string SizeText(png_uint_32 width, png_uint_32 height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

Glyph DecodePngGlyph(std::span<const std::uint8_t> bytes, const PixelBounds& keep)
{
    if (bytes.empty())
        return {};
    PngInput input { bytes };
    const PngReadStruct reader(input);
    Header header;
    if (!ReadHeader(reader.Png(), reader.Info(), header))
        throw Error(NotValid(input.Error));
    // Within libpng's limits on the sides, this can't overflow.
    const std::uint64_t rawBytes
        = (std::uint64_t { header.Width } * header.BitsPerPixel + 7) / 8 * header.Height;
    if (rawBytes > DeflateMostBytesPerByte * bytes.size())
        throw Error(
            NotValid("its data can't hold " + SizeText(header.Width, header.Height) + " pixels"));
    CheckImageSize(header.Width, header.Height, SizeLimitWording::AnyFormat);

    const auto width = static_cast<std::int32_t>(header.Width);
    const auto height = static_cast<std::int32_t>(header.Height);
    const std::int32_t keptWidth = std::clamp(keep.MaxWidth, 0, width);
    const std::int32_t keptHeight = std::clamp(keep.MaxHeight, 0, height);
    Glyph glyph { width, height, Bitmap(keptWidth, keptHeight),
        header.HasAlpha ? AlphaPlane(keptWidth, keptHeight, 0) : AlphaPlane() };
    const std::size_t rowBytes = DecodedRowBytes(header);
    std::vector<png_byte> keptRows(header.Interlaced ? rowBytes * keptHeight : 0);
    std::vector<png_byte> spare(rowBytes);
    if (!ReadPixels(reader.Png(), reader.Info(), header,
            { keptRows.data(), spare.data(), keptHeight }, glyph))
        throw Error(NotValid(input.Error));
    return glyph;
}

GlyphFileType PngGlyphFiles()
{
    return { ".png", DecodePngGlyph };
}

} // namespace tessograph
