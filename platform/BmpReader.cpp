#include "Bmp.h"
#include "Error.h"
#include "MemoryBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <vector>

// What the reader accepts and how it treats the corners of the format:
// - File header, then an info header of 12 (OS/2 core), 40, 52, 56, 108 or 124 bytes.
// - 1, 4, 8 bits with a palette (a short one too, down to one entry), RLE8, RLE4, 16 bits
//   (555 or bit fields), 24 bits, 32 bits (BGRX or bit fields). Alpha is ignored.
// - Fields are checked in the order they appear in the file, so the first defect decides the
//   message; a file that ends inside what is being read is "Stream read error".
// - A zero width or height is not valid: no writer produces one and no glyph can use it.
// - A palette index beyond the palette is not valid, even where a lenient reader could
//   substitute a colour: a glyph must not show a colour nobody chose.
// - RLE: pixels the stream skips or leaves out take palette entry 0. A run may spill into
//   the rest of its row's 4-byte padding, as common encoders write it (those pixels are
//   dropped); any other write outside the image is not valid. A stream that ends before its
//   end-of-bitmap is a read error.
// - RLE pictures may have at most RlePixelsPerByte pixels per byte of pixel data plus
//   RleSparePixels, since a few bytes can legitimately leave a huge picture empty; larger
//   claims are not valid. Uncompressed data must hold every padded row, so there the
//   picture can never outgrow the file.
// - A caller may keep only the picture's top-left part. Everything outside it is still
//   checked as above (palette indices, RLE runs against the full size), but never stored,
//   so a defect gives the same error whatever is kept, and the memory is the kept part's.

namespace tessograph {

namespace {

constexpr std::uint64_t RlePixelsPerByte = 256;
constexpr std::uint64_t RleSparePixels = 65536;

constexpr std::uint32_t Rgb = 0;
constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;
constexpr std::uint32_t BitFields = 3;

[[noreturn]] void ThrowNotValid()
{
    throw Error("Bitmap image is not valid");
}

[[noreturn]] void ThrowReadError()
{
    throw Error("Stream read error");
}

// Reads a source forward, a piece of at most ByteSource::MostBytesAtOnce at a time, so that
// what is skipped is never read.
class ByteReader
{
public:
    explicit ByteReader(ByteSource& bytes)
        : m_bytes(bytes)
        , m_size(bytes.Size())
    { }

    std::uint64_t Position() const { return m_position; }
    std::uint64_t Left() const { return m_size - m_position; }

    void Need(std::uint64_t count) const
    {
        if (count > Left())
            ThrowReadError();
    }

    // At most ByteSource::MostBytesAtOnce bytes, valid until the next Take.
    std::span<const std::uint8_t> Take(std::size_t count)
    {
        Need(count);
        if (m_ahead.size() < count)
            m_ahead = m_bytes.Read(m_position,
                static_cast<std::size_t>(
                    std::min<std::uint64_t>(Left(), ByteSource::MostBytesAtOnce)));
        const auto taken = m_ahead.first(count);
        m_ahead = m_ahead.subspan(count);
        m_position += count;
        return taken;
    }

    void Skip(std::uint64_t count)
    {
        Need(count);
        m_position += count;
        m_ahead = count < m_ahead.size() ? m_ahead.subspan(static_cast<std::size_t>(count))
                                         : std::span<const std::uint8_t>();
    }

    std::uint8_t U8() { return Take(1)[0]; }

    std::uint16_t U16()
    {
        const auto b = Take(2);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }

    std::uint32_t U32()
    {
        const auto b = Take(4);
        return std::uint32_t { b[0] } | (std::uint32_t { b[1] } << 8)
            | (std::uint32_t { b[2] } << 16) | (std::uint32_t { b[3] } << 24);
    }

    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    // Forward only: the pixel data follows the headers, and rows are read in file order.
    void Seek(std::uint64_t position)
    {
        if (position > m_size)
            ThrowNotValid();
        Skip(position - m_position);
    }

private:
    ByteSource& m_bytes;
    std::uint64_t m_size;
    std::uint64_t m_position = 0;
    // What was read from the position on and not yet taken.
    std::span<const std::uint8_t> m_ahead;
};

// One colour channel of a packed 16- or 32-bit pixel, scaled so its largest value is 255.
class Channel
{
public:
    Channel() = default;

    Channel(std::uint32_t mask, unsigned bitsPerPixel)
        : m_mask(mask)
    {
        if (mask == 0 || (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0))
            ThrowNotValid();
        m_shift = static_cast<unsigned>(std::countr_zero(mask));
        m_max = mask >> m_shift;
        if ((m_max & (m_max + 1)) != 0)
            ThrowNotValid(); // the bits are not contiguous
    }

    std::uint32_t Mask() const { return m_mask; }

    std::uint8_t Value(std::uint32_t pixel) const
    {
        const std::uint64_t value = (pixel & m_mask) >> m_shift;
        return static_cast<std::uint8_t>((value * 255 + m_max / 2) / m_max);
    }

private:
    std::uint32_t m_mask = 0;
    unsigned m_shift = 0;
    std::uint64_t m_max = 1;
};

struct Layout
{
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool TopDown = false;
    unsigned BitsPerPixel = 0;
    std::uint32_t Compression = Rgb;
    std::uint32_t PaletteSize = 0;
    std::array<Channel, 3> Channels; // red, green, blue for 16 and 32 bits
};

void CheckPictureSize(std::int64_t width, std::int64_t height)
{
    try {
        CheckImageSize(width, height);
    } catch (const Error&) {
        ThrowNotValid();
    }
}

void SetDefaultChannels(Layout& layout)
{
    if (layout.BitsPerPixel == 16)
        layout.Channels = { Channel(0x7C00, 16), Channel(0x03E0, 16), Channel(0x001F, 16) };
    else if (layout.BitsPerPixel == 32)
        layout.Channels
            = { Channel(0x00FF0000, 32), Channel(0x0000FF00, 32), Channel(0x000000FF, 32) };
}

void ReadMasks(ByteReader& in, Layout& layout, bool use)
{
    const std::uint32_t red = in.U32();
    const std::uint32_t green = in.U32();
    const std::uint32_t blue = in.U32();
    if (!use)
        return;
    layout.Channels = { Channel(red, layout.BitsPerPixel), Channel(green, layout.BitsPerPixel),
        Channel(blue, layout.BitsPerPixel) };
    if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0)
        ThrowNotValid();
}

Layout ReadCoreHeader(ByteReader& in)
{
    Layout layout;
    layout.Width = in.U16();
    if (layout.Width == 0)
        ThrowNotValid();
    layout.Height = in.U16();
    if (layout.Height == 0)
        ThrowNotValid();
    CheckPictureSize(layout.Width, layout.Height);
    if (in.U16() != 1)
        ThrowNotValid();
    layout.BitsPerPixel = in.U16();
    if (layout.BitsPerPixel != 1 && layout.BitsPerPixel != 4 && layout.BitsPerPixel != 8
        && layout.BitsPerPixel != 24)
        ThrowNotValid();
    if (layout.BitsPerPixel <= 8)
        layout.PaletteSize = 1u << layout.BitsPerPixel;
    return layout;
}

bool CompressionFits(const Layout& layout)
{
    switch (layout.Compression) {
    case Rgb:
        return true;
    case Rle8:
        return layout.BitsPerPixel == 8 && !layout.TopDown;
    case Rle4:
        return layout.BitsPerPixel == 4 && !layout.TopDown;
    case BitFields:
        return layout.BitsPerPixel == 16 || layout.BitsPerPixel == 32;
    default:
        return false;
    }
}

Layout ReadInfoHeader(ByteReader& in, std::uint32_t headerSize)
{
    Layout layout;
    layout.Width = in.I32();
    if (layout.Width <= 0)
        ThrowNotValid();
    const std::int32_t height = in.I32();
    if (height == 0 || height == std::numeric_limits<std::int32_t>::min())
        ThrowNotValid();
    layout.TopDown = height < 0;
    layout.Height = layout.TopDown ? -height : height;
    CheckPictureSize(layout.Width, layout.Height);
    if (in.U16() != 1)
        ThrowNotValid();
    layout.BitsPerPixel = in.U16();
    switch (layout.BitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        ThrowNotValid();
    }
    layout.Compression = in.U32();
    if (!CompressionFits(layout))
        ThrowNotValid();
    in.Skip(12); // image size and resolution: the pixel offset and the size say it all
    const std::uint32_t colorsUsed = in.U32();
    in.Skip(4); // important colours
    if (layout.BitsPerPixel <= 8) {
        const std::uint32_t full = 1u << layout.BitsPerPixel;
        if (colorsUsed > full)
            ThrowNotValid();
        layout.PaletteSize = colorsUsed == 0 ? full : colorsUsed;
    }
    SetDefaultChannels(layout);
    const bool bitFields = layout.Compression == BitFields;
    if (headerSize == 40) {
        if (bitFields)
            ReadMasks(in, layout, true);
    } else {
        // Later headers hold the masks themselves; they only count for bit fields.
        ReadMasks(in, layout, bitFields);
        in.Skip(headerSize - 52);
    }
    return layout;
}

std::vector<Pixel> ReadPalette(ByteReader& in, const Layout& layout, std::size_t entrySize)
{
    std::vector<Pixel> palette;
    palette.reserve(layout.PaletteSize);
    for (std::uint32_t i = 0; i < layout.PaletteSize; ++i) {
        const auto entry = in.Take(entrySize);
        palette.push_back(OpaquePixel(entry[2], entry[1], entry[0]));
    }
    return palette;
}

Pixel PaletteColor(const std::vector<Pixel>& palette, unsigned index)
{
    if (index >= palette.size())
        ThrowNotValid();
    return palette[index];
}

unsigned IndexAt(const std::uint8_t* row, std::size_t x, unsigned bits)
{
    const std::size_t bit = x * bits;
    const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// Rows and columns that are not kept are read only where they can hold a defect: an index
// beyond a short palette. A row is read in pieces, so that however wide it is, only a piece of
// it is held.
void DecodeRows(
    ByteReader& in, const Layout& layout, const std::vector<Pixel>& palette, Bitmap& picture)
{
    const std::uint64_t start = in.Position();
    const std::uint64_t stride
        = (static_cast<std::uint64_t>(layout.Width) * layout.BitsPerPixel + 31) / 32 * 4;
    const unsigned bits = layout.BitsPerPixel;
    // As many pixels as one read holds at 32 bits; a multiple of 8, so that at any depth a
    // piece starts on a byte.
    constexpr std::int32_t PiecePixels = ByteSource::MostBytesAtOnce / 4;
    const bool shortPalette = bits <= 8 && palette.size() < (std::size_t { 1 } << bits);
    const auto& [red, green, blue] = layout.Channels;
    for (std::int32_t row = 0; row < layout.Height; ++row) {
        const std::int32_t y = layout.TopDown ? row : layout.Height - 1 - row;
        const std::int32_t keptWidth = y < picture.Height() ? picture.Width() : 0;
        const std::int32_t readWidth = shortPalette ? layout.Width : keptWidth;
        std::uint8_t* out = keptWidth > 0 ? picture.Row(y) : nullptr;
        for (std::int32_t first = 0; first < readWidth; first += PiecePixels) {
            const std::int32_t end = std::min(readWidth - first, PiecePixels) + first;
            in.Seek(start + static_cast<std::uint64_t>(row) * stride
                + static_cast<std::uint64_t>(first) * bits / 8);
            const std::uint8_t* piece
                = in.Take((static_cast<std::size_t>(end - first) * bits + 7) / 8).data();
            for (std::int32_t x = std::max(first, keptWidth); x < end; ++x)
                PaletteColor(palette, IndexAt(piece, static_cast<std::size_t>(x - first), bits));
            for (std::int32_t x = first; x < std::min(end, keptWidth); ++x) {
                const auto i = static_cast<std::size_t>(x - first);
                std::uint8_t* to = out + static_cast<std::size_t>(x) * Bitmap::BytesPerPixel;
                switch (bits) {
                case 1:
                case 4:
                case 8:
                    Bitmap::Put(to, PaletteColor(palette, IndexAt(piece, i, bits)));
                    break;
                case 16: {
                    const std::uint32_t value = piece[2 * i] | (piece[2 * i + 1] << 8);
                    Bitmap::Put(
                        to, OpaquePixel(red.Value(value), green.Value(value), blue.Value(value)));
                    break;
                }
                case 24:
                    Bitmap::Put(to, OpaquePixel(piece[3 * i + 2], piece[3 * i + 1], piece[3 * i]));
                    break;
                default: {
                    const std::uint32_t value = std::uint32_t { piece[4 * i] }
                        | (std::uint32_t { piece[4 * i + 1] } << 8)
                        | (std::uint32_t { piece[4 * i + 2] } << 16)
                        | (std::uint32_t { piece[4 * i + 3] } << 24);
                    Bitmap::Put(
                        to, OpaquePixel(red.Value(value), green.Value(value), blue.Value(value)));
                    break;
                }
                }
            }
        }
    }
}

// Walks the stream over the whole picture, so that every run is checked against the full
// size, and writes only the pixels that fall into the kept part.
class RleCanvas
{
public:
    RleCanvas(Bitmap& kept, const Layout& layout, const std::vector<Pixel>& palette, bool fourBit)
        : m_kept(kept)
        , m_palette(palette)
        , m_height(layout.Height)
        , m_rowRoom(fourBit ? (std::int64_t { layout.Width } + 7) / 8 * 8
                            : (std::int64_t { layout.Width } + 3) / 4 * 4)
    {
        kept.Fill(palette[0]);
    }

    // Rejects a run of count pixels that would leave the image, before its bytes are read.
    // Runs may spill into the row's padding, as some encoders fill every row to 4 bytes.
    void CheckRoom(std::int64_t count) const
    {
        if (m_y >= m_height || m_x + count > m_rowRoom)
            ThrowNotValid();
    }

    // An encoded run: count pixels alternating between two indices, starting with first.
    void PutRun(unsigned count, unsigned first, unsigned second)
    {
        const Pixel even = PaletteColor(m_palette, first);
        const Pixel odd = count > 1 ? PaletteColor(m_palette, second) : even;
        if (std::uint8_t* row = KeptRow()) {
            const std::int64_t end = std::min<std::int64_t>(m_x + count, m_kept.Width());
            for (std::int64_t x = m_x; x < end; ++x)
                Bitmap::Put(row + static_cast<std::size_t>(x) * Bitmap::BytesPerPixel,
                    (x - m_x) % 2 == 0 ? even : odd);
        }
        m_x += count;
    }

    void Put(unsigned index)
    {
        const Pixel pixel = PaletteColor(m_palette, index);
        if (std::uint8_t* row = KeptRow(); row != nullptr && m_x < m_kept.Width())
            Bitmap::Put(row + static_cast<std::size_t>(m_x) * Bitmap::BytesPerPixel, pixel);
        ++m_x;
    }

    void EndLine()
    {
        m_x = 0;
        ++m_y;
    }

    void Move(unsigned right, unsigned up)
    {
        m_x += right;
        m_y += up;
    }

private:
    // The pen's row in the kept part, or nullptr when that row is not kept. Only called after
    // CheckRoom, so the row is inside the picture.
    std::uint8_t* KeptRow()
    {
        const std::int64_t fromTop = m_height - 1 - m_y;
        return fromTop < m_kept.Height() ? m_kept.Row(static_cast<std::int32_t>(fromTop)) : nullptr;
    }

    Bitmap& m_kept;
    const std::vector<Pixel>& m_palette;
    std::int64_t m_height;
    std::int64_t m_rowRoom;
    // Bounded by 255 per byte of the stream, so these never come near overflow.
    std::int64_t m_x = 0;
    std::int64_t m_y = 0; // rows from the bottom
};

void DecodeRle(
    ByteReader& in, const Layout& layout, const std::vector<Pixel>& palette, Bitmap& kept)
{
    const bool fourBit = layout.Compression == Rle4;
    RleCanvas canvas(kept, layout, palette, fourBit);
    for (;;) {
        const unsigned count = in.U8();
        const unsigned value = in.U8();
        if (count > 0) {
            canvas.CheckRoom(count);
            if (fourBit)
                canvas.PutRun(count, value >> 4, value & 0x0F);
            else
                canvas.PutRun(count, value, value);
            continue;
        }
        if (value == 0) {
            canvas.EndLine();
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            const unsigned right = in.U8();
            const unsigned up = in.U8();
            canvas.Move(right, up);
        } else {
            canvas.CheckRoom(value);
            const std::size_t used = fourBit ? (value + 1) / 2 : value;
            const auto run = in.Take((used + 1) / 2 * 2); // absolute runs keep 16-bit alignment
            for (unsigned i = 0; i < value; ++i)
                canvas.Put(fourBit ? (i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 0x0F) : run[i]);
        }
    }
}

} // namespace

DecodedPicture DecodeBmp(ByteSource& bytes, const PixelBounds& keep)
{
    if (bytes.Size() == 0)
        return {};
    ByteReader in(bytes);
    in.Need(14);
    if (in.U8() != 'B' || in.U8() != 'M')
        ThrowNotValid();
    in.Skip(8); // file size and reserved words: writers often get the size wrong
    const std::uint32_t pixelOffset = in.U32();

    const std::uint32_t headerSize = in.U32();
    Layout layout;
    std::size_t paletteEntrySize = 4;
    switch (headerSize) {
    case 12:
        layout = ReadCoreHeader(in);
        paletteEntrySize = 3;
        break;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        layout = ReadInfoHeader(in, headerSize);
        break;
    default:
        ThrowNotValid();
    }
    const std::vector<Pixel> palette = ReadPalette(in, layout, paletteEntrySize);
    if (pixelOffset < in.Position())
        ThrowNotValid();
    in.Seek(pixelOffset);
    const std::uint64_t dataSize = in.Left();

    const std::uint64_t pixels = static_cast<std::uint64_t>(layout.Width) * layout.Height;
    const bool rle = layout.Compression == Rle8 || layout.Compression == Rle4;
    if (rle) {
        if (pixels > RlePixelsPerByte * dataSize + RleSparePixels)
            ThrowNotValid();
    } else {
        const std::uint64_t stride
            = (static_cast<std::uint64_t>(layout.Width) * layout.BitsPerPixel + 31) / 32 * 4;
        if (stride * static_cast<std::uint64_t>(layout.Height) > dataSize)
            ThrowReadError();
    }

    DecodedPicture decoded { layout.Width, layout.Height,
        Bitmap(std::clamp(keep.MaxWidth, 0, layout.Width),
            std::clamp(keep.MaxHeight, 0, layout.Height)) };
    if (rle)
        DecodeRle(in, layout, palette, decoded.Pixels);
    else
        DecodeRows(in, layout, palette, decoded.Pixels);
    return decoded;
}

DecodedPicture DecodeBmp(std::span<const std::uint8_t> bytes, const PixelBounds& keep)
{
    MemoryBytes source(bytes);
    return DecodeBmp(source, keep);
}

Bitmap DecodeBmp(std::span<const std::uint8_t> bytes)
{
    return DecodeBmp(bytes, PixelBounds {}).Pixels;
}

} // namespace tessograph
