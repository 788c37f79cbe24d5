#include "PngGlyphReader.h"

#include "Error.h"
#include "MemoryBytes.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <png.h>
#include <string>

namespace tessograph {

namespace {

// Deflate turns one byte into at most 1032 (a 258-byte match coded in two bits), so no file
// holds more raw pixel data than this many times the bytes of its image data.
constexpr std::uint64_t DeflateMostBytesPerByte = 1032;

// Chunks other than the pixel data are held whole while read; a glyph needs only its palette
// and transparency, which are far smaller.
constexpr png_alloc_size_t MostChunkBytes = 1 << 20;

// libpng holds a row as the file has it, and the row before it for the filters: two of these
// at most, whatever part of the picture is kept.
constexpr std::uint64_t MostRowBytes = 16 << 20;

// No side longer than a picture one pixel thin may have under CheckImageSize, so that libpng
// refuses such a header itself.
constexpr std::int64_t SizeLimit = std::numeric_limits<std::int32_t>::max() - 54;
constexpr png_uint_32 MostWidth = SizeLimit / 3;
constexpr png_uint_32 MostHeight = SizeLimit / 4;

constexpr std::size_t BytesPerPaletteEntry = 4;

std::string NotValid(const std::string& reason)
{
    return "PNG image is not valid: " + reason;
}

struct PngInput
{
    explicit PngInput(ByteSource& bytes)
        : Bytes(bytes)
    { }

    ByteSource& Bytes;
    std::uint64_t Position = 0;
    // The source's own error, raised again once libpng has let go.
    std::exception_ptr ReadFailure;
    // A fixed buffer: libpng leaves by longjmp, past any destructor.
    char Error[200] = {};
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto& input = *static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > input.Bytes.Size() - input.Position)
        png_error(png, "the file ends early");
    try {
        for (png_size_t done = 0; done < length;) {
            const std::size_t count = std::min(length - done, ByteSource::MostBytesAtOnce);
            std::memcpy(data + done, input.Bytes.Read(input.Position, count).data(), count);
            done += count;
            input.Position += count;
        }
    } catch (...) {
        input.ReadFailure = std::current_exception();
    }
    // Out of the handler first: png_error leaves by longjmp.
    if (input.ReadFailure)
        png_error(png, "the file can't be read");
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

// Blue, green, red, alpha for each entry; alpha from the transparency chunk, else full. An
// index beyond the palette is refused rather than shown in a colour nobody chose.
struct Palette
{
    std::array<png_byte, 256 * BytesPerPaletteEntry> Entries {};
    unsigned Size = 0;
};

struct Header
{
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    bool Interlaced = false;
    int ColourType = 0;
    unsigned BitDepth = 0;
    unsigned Channels = 0;
    bool HasAlpha = false;
    // The grey or red, green and blue samples that are fully transparent, as the file stores
    // them, for a grey or colour file with a transparency chunk.
    std::optional<std::array<unsigned, 3>> Transparent;
    tessograph::Palette Palette;

    unsigned BitsPerPixel() const { return Channels * BitDepth; }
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
        png_byte* entry = &palette.Entries[static_cast<std::size_t>(i) * BytesPerPaletteEntry];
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
    header.ColourType = png_get_color_type(png, info);
    header.BitDepth = png_get_bit_depth(png, info);
    header.Channels = png_get_channels(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    header.HasAlpha = (header.ColourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
    if (header.ColourType == PNG_COLOR_TYPE_PALETTE) {
        ReadPalette(png, info, header.Palette);
    } else if (hasTrns) {
        png_color_16p colour = nullptr;
        png_get_tRNS(png, info, nullptr, nullptr, &colour);
        // Compared with the samples as stored, whose depth the value's extra bits can't reach.
        const unsigned mask = (1u << header.BitDepth) - 1;
        header.Transparent = header.ColourType == PNG_COLOR_TYPE_GRAY
            ? std::array<unsigned, 3> { colour->gray & mask, 0, 0 }
            : std::array<unsigned, 3> { colour->red & mask, colour->green & mask,
                  colour->blue & mask };
    }
    return true;
}

std::string SizeText(png_uint_32 width, png_uint_32 height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return std::uint32_t { bytes[0] } << 24 | std::uint32_t { bytes[1] } << 16
        | std::uint32_t { bytes[2] } << 8 | bytes[3];
}

// The bytes of the image data, from the chunk headers alone: the first run of IDAT chunks,
// which is all that libpng reads as image data, as far as the file holds it.
std::uint64_t ImageDataBytes(ByteSource& bytes)
{
    std::uint64_t total = 0;
    bool inImageData = false;
    for (std::uint64_t at = 8; bytes.Size() - at >= 8;) {
        const auto header = bytes.Read(at, 8);
        const std::uint64_t length = BigEndian(header.data());
        const bool imageData = std::memcmp(header.data() + 4, "IDAT", 4) == 0;
        if (inImageData && !imageData)
            break;
        inImageData = imageData;
        at += 8;
        if (imageData)
            total += std::min(length, bytes.Size() - at);
        if (length + 4 >= bytes.Size() - at)
            break;
        at += length + 4;
    }
    return total;
}

// Where the rows libpng hands over go: only their kept pixels are stored, straight from the
// row as the file has it, so that nothing as wide as the picture is held beside libpng's own.
struct RowTarget
{
    const Header* Picture;
    Glyph* Kept;
};

// Sample x of a row of samples of up to 8 bits, where those below 8 share bytes.
unsigned PackedSample(const png_byte* row, std::size_t x, unsigned bits)
{
    const std::size_t bit = x * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// Sample c of pixel x, its whole value and its 8-bit one: the high byte of a 16-bit sample,
// and a sample below 8 bits spread over 0 to 255.
struct Sample
{
    unsigned Value;
    png_byte Eight;
};

Sample SampleAt(const png_byte* row, std::size_t x, unsigned c, const Header& header)
{
    const std::size_t index = x * header.Channels + c;
    switch (header.BitDepth) {
    case 16:
        return { unsigned { row[2 * index] } << 8 | row[2 * index + 1], row[2 * index] };
    case 8:
        return { row[index], row[index] };
    default: {
        const unsigned value = PackedSample(row, index, header.BitDepth);
        return { value, static_cast<png_byte>(value * 255 / ((1u << header.BitDepth) - 1)) };
    }
    }
}

// Stores pixel x of a row at (toX, toY) of the kept part.
void StorePixel(const png_byte* row, std::size_t x, std::size_t toX, std::int32_t toY,
    const Header& header, Glyph& kept)
{
    std::uint8_t* pixel = kept.Pixels.Row(toY) + toX * Bitmap::BytesPerPixel;
    std::uint8_t* alpha = kept.Alpha.IsEmpty() ? nullptr : kept.Alpha.Row(toY) + toX;
    if (header.ColourType == PNG_COLOR_TYPE_PALETTE) {
        const std::size_t index = PackedSample(row, x, header.BitDepth);
        const png_byte* entry = &header.Palette.Entries[index * BytesPerPaletteEntry];
        std::memcpy(pixel, entry, Bitmap::BytesPerPixel);
        if (alpha != nullptr)
            *alpha = entry[3];
        return;
    }
    const bool colour = (header.ColourType & PNG_COLOR_MASK_COLOR) != 0;
    const Sample first = SampleAt(row, x, 0, header);
    const Sample second = colour ? SampleAt(row, x, 1, header) : first;
    const Sample third = colour ? SampleAt(row, x, 2, header) : first;
    pixel[0] = third.Eight;
    pixel[1] = second.Eight;
    pixel[2] = first.Eight;
    if (alpha == nullptr)
        return;
    if ((header.ColourType & PNG_COLOR_MASK_ALPHA) != 0) {
        *alpha = SampleAt(row, x, colour ? 3 : 1, header).Eight;
        return;
    }
    const std::array<unsigned, 3>& clear = *header.Transparent;
    const bool transparent = colour
        ? first.Value == clear[0] && second.Value == clear[1] && third.Value == clear[2]
        : first.Value == clear[0];
    *alpha = transparent ? 0 : 255;
}

// Called by libpng with each row, or each row of an interlace pass, as the file has it: every
// index of a palette row is checked, kept or not, so that the error is the same whatever is
// kept; the kept pixels are put where the pass places them.
void TakeRow(png_structp png, png_row_infop rowInfo, png_bytep row)
{
    const RowTarget& target = *static_cast<RowTarget*>(png_get_user_transform_ptr(png));
    const Header& header = *target.Picture;
    Glyph& kept = *target.Kept;
    if (rowInfo->pixel_depth != header.BitsPerPixel())
        png_error(png, "unexpected row layout");
    if (header.ColourType == PNG_COLOR_TYPE_PALETTE
        && header.Palette.Size < (1u << header.BitDepth)) {
        for (std::size_t x = 0; x < rowInfo->width; ++x) {
            if (PackedSample(row, x, header.BitDepth) >= header.Palette.Size)
                png_error(png, "a palette index is beyond the palette");
        }
    }
    const int pass = header.Interlaced ? png_get_current_pass_number(png) : 0;
    const png_uint_32 passRow = png_get_current_row_number(png);
    const png_uint_32 y = header.Interlaced ? PNG_ROW_FROM_PASS_ROW(passRow, pass) : passRow;
    if (y >= static_cast<png_uint_32>(kept.Pixels.Height()))
        return;
    const auto keptWidth = static_cast<png_uint_32>(kept.Pixels.Width());
    const png_uint_32 count = std::min<png_uint_32>(
        header.Interlaced ? PNG_PASS_COLS(keptWidth, pass) : keptWidth, rowInfo->width);
    for (png_uint_32 x = 0; x < count; ++x)
        StorePixel(row, x, header.Interlaced ? PNG_COL_FROM_PASS_COL(x, pass) : x,
            static_cast<std::int32_t>(y), header, kept);
}

// How many rows libpng hands over: an interlaced file's passes one after the other, each as a
// picture of its own, without the passes that hold no pixel.
png_uint_32 RowsToRead(const Header& header)
{
    if (!header.Interlaced)
        return header.Height;
    png_uint_32 rows = 0;
    for (int pass = 0; pass < 7; ++pass) {
        if (PNG_PASS_COLS(header.Width, pass) > 0)
            rows += PNG_PASS_ROWS(header.Height, pass);
    }
    return rows;
}

bool ReadPixels(png_structp png, const Header& header, RowTarget& target)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // The rows come as the file stores them: libpng's own expansion would make each as wide
    // as four bytes a pixel, and its interlace handling would keep whole rows across passes.
    png_set_read_user_transform_fn(png, TakeRow);
    png_set_user_transform_info(png, &target, 0, 0);
    const png_uint_32 rows = RowsToRead(header);
    for (png_uint_32 row = 0; row < rows; ++row)
        png_read_row(png, nullptr, nullptr);
    png_read_end(png, nullptr);
    return true;
}

[[noreturn]] void ThrowFailure(const PngInput& input)
{
    if (input.ReadFailure)
        std::rethrow_exception(input.ReadFailure);
    throw Error(NotValid(input.Error));
}

} // namespace

Glyph DecodePngGlyph(ByteSource& bytes, const PixelBounds& keep)
{
    if (bytes.Size() == 0)
        return {};
    PngInput input(bytes);
    const PngReadStruct reader(input);
    Header header;
    if (!ReadHeader(reader.Png(), reader.Info(), header))
        ThrowFailure(input);
    // Within libpng's limits on the sides, this can't overflow.
    const std::uint64_t rowBytes = (std::uint64_t { header.Width } * header.BitsPerPixel() + 7) / 8;
    if (rowBytes * header.Height > DeflateMostBytesPerByte * ImageDataBytes(bytes))
        throw Error(
            NotValid("its data can't hold " + SizeText(header.Width, header.Height) + " pixels"));
    CheckImageSize(header.Width, header.Height, SizeLimitWording::AnyFormat);
    if (rowBytes > MostRowBytes)
        throw Error(
            NotValid("its rows of " + std::to_string(header.Width) + " pixels take more than the "
                + std::to_string(MostRowBytes >> 20) + " MiB a row may take"));

    const auto width = static_cast<std::int32_t>(header.Width);
    const auto height = static_cast<std::int32_t>(header.Height);
    const std::int32_t keptWidth = std::clamp(keep.MaxWidth, 0, width);
    const std::int32_t keptHeight = std::clamp(keep.MaxHeight, 0, height);
    Glyph glyph { width, height, Bitmap(keptWidth, keptHeight),
        header.HasAlpha ? AlphaPlane(keptWidth, keptHeight, 0) : AlphaPlane() };
    RowTarget target { &header, &glyph };
    if (!ReadPixels(reader.Png(), header, target))
        ThrowFailure(input);
    return glyph;
}

Glyph DecodePngGlyph(std::span<const std::uint8_t> bytes, const PixelBounds& keep)
{
    MemoryBytes source(bytes);
    return DecodePngGlyph(source, keep);
}

GlyphFileType PngGlyphFiles()
{
    return { ".png",
        [](ByteSource& bytes, const PixelBounds& keep) { return DecodePngGlyph(bytes, keep); } };
}

} // namespace tessograph
