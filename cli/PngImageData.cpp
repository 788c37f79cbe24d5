#include "PngImageData.h"

#include "Error.h"
#include "FastDeflate.h"

#include <algorithm>
#include <limits>
#include <new>
#include <zlib.h>

namespace tessograph {

namespace {

// Measured on pictures of text: at 256 KiB the blocks' dictionaries make one thread 10% slower,
// while at 2 MiB and more a picture of a hundred mebibytes has too few blocks to keep every core
// busy to its end.
constexpr std::size_t BlockSize = std::size_t { 1 } << 20;
// As far back as deflate reaches, so all that a block needs of the data before it.
constexpr std::size_t DictionarySize = std::size_t { 32 } << 10;
// The most that zlib takes or gives in one call.
constexpr std::size_t MostPerCall = std::numeric_limits<uInt>::max();

// The zlib header of a stream with a 32 KiB window, its level told as zlib's own deflate
// tells it.
std::string ZlibHeader(int level)
{
    const unsigned levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = 0x7800 | levelClass << 6;
    header += 31 - header % 31;
    return { static_cast<char>(header >> 8), static_cast<char>(header & 0xFF) };
}

[[noreturn]] void ThrowZlibFailure(int code, const z_stream& stream)
{
    if (code == Z_MEM_ERROR)
        throw std::bad_alloc();
    throw Error(
        std::string("Cannot make the PNG file: ") + (stream.msg ? stream.msg : zError(code)));
}

// A raw deflate stream, without zlib's header and check: the blocks are joined into one zlib
// stream, whose header and check are written once.
class RawDeflate
{
public:
    RawDeflate()
    {
        const int code
            = deflateInit2(&m_stream, FastDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        if (code != Z_OK)
            ThrowZlibFailure(code, m_stream);
    }
    RawDeflate(const RawDeflate&) = delete;
    RawDeflate& operator=(const RawDeflate&) = delete;
    ~RawDeflate() { deflateEnd(&m_stream); }

    void Prime(const std::uint8_t* bytes, std::size_t size)
    {
        const int code = deflateSetDictionary(&m_stream, bytes, static_cast<uInt>(size));
        if (code != Z_OK)
            ThrowZlibFailure(code, m_stream);
    }

    // Appends all of bytes, deflated and ended by flush, to out.
    void Deflate(const std::uint8_t* bytes, std::size_t size, int flush, std::string& out)
    {
        m_stream.next_in = const_cast<Bytef*>(bytes);
        m_stream.avail_in = 0;
        std::size_t notHandedIn = size;
        std::size_t used = out.size();
        // Pictures of text deflate to a few percent of their size: a guess too small only grows.
        out.resize(used + size / 8 + 64);
        for (;;) {
            if (m_stream.avail_in == 0) {
                m_stream.avail_in = static_cast<uInt>(std::min(notHandedIn, MostPerCall));
                notHandedIn -= m_stream.avail_in;
            }
            // Room for a flush's marker in one call, so that it is never written twice.
            if (out.size() - used < 16)
                out.resize(2 * out.size() + 16);
            const std::size_t room = std::min(out.size() - used, MostPerCall);
            m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            m_stream.avail_out = static_cast<uInt>(room);
            const bool allIn = notHandedIn == 0;
            const int code = deflate(&m_stream, allIn ? flush : Z_NO_FLUSH);
            used += room - m_stream.avail_out;
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
                ThrowZlibFailure(code, m_stream);
            if (allIn && m_stream.avail_in == 0
                && (flush == Z_FINISH ? code == Z_STREAM_END : m_stream.avail_out != 0))
                break;
        }
        out.resize(used);
    }

private:
    z_stream m_stream {};
};

struct Block
{
    std::string Deflated;
    // Of the block's bytes before deflating, for the stream's check.
    uLong Adler = 1;
    std::size_t Size = 0;
};

Block DeflateBlock(std::size_t first, std::size_t count, std::size_t rowSize,
    const ImageRowWriter& writeRow, bool last)
{
    const std::size_t before = std::min(DictionarySize, first * rowSize);
    const std::size_t dictionaryRows = (before + rowSize - 1) / rowSize;
    std::vector<std::uint8_t> rows(std::max(count, dictionaryRows) * rowSize);
    RawDeflate deflater;
    if (before > 0) {
        for (std::size_t row = 0; row < dictionaryRows; ++row)
            writeRow(first - dictionaryRows + row, rows.data() + row * rowSize);
        deflater.Prime(rows.data() + dictionaryRows * rowSize - before, before);
    }
    for (std::size_t row = 0; row < count; ++row)
        writeRow(first + row, rows.data() + row * rowSize);
    Block block;
    block.Size = count * rowSize;
    block.Adler = adler32_z(block.Adler, rows.data(), block.Size);
    // A full flush ends the block on a byte without ending the stream, so that the next block's
    // data follows it directly.
    deflater.Deflate(rows.data(), block.Size, last ? Z_FINISH : Z_FULL_FLUSH, block.Deflated);
    block.Deflated.shrink_to_fit();
    return block;
}

} // namespace

std::size_t RowsPerBlock(std::size_t rowSize)
{
    return std::max<std::size_t>(1, BlockSize / rowSize);
}

std::vector<std::string> DeflateImageData(
    std::size_t rows, std::size_t rowSize, const ImageRowWriter& writeRow, WorkerPool& pool)
{
    const std::size_t rowsPerBlock = RowsPerBlock(rowSize);
    // One block even without rows, so that the stream still has its end.
    const std::size_t blockCount
        = std::max<std::size_t>(1, (rows + rowsPerBlock - 1) / rowsPerBlock);
    std::vector<Block> blocks(blockCount);
    pool.ForEach(blockCount, [&](std::size_t index) {
        const std::size_t first = index * rowsPerBlock;
        blocks[index] = DeflateBlock(first, std::min(rowsPerBlock, rows - first), rowSize, writeRow,
            index + 1 == blockCount);
    });
    uLong adler = 1;
    std::vector<std::string> pieces;
    pieces.reserve(blockCount);
    for (Block& block : blocks) {
        adler = adler32_combine(adler, block.Adler, static_cast<z_off_t>(block.Size));
        pieces.push_back(std::move(block.Deflated));
    }
    pieces.front().insert(0, ZlibHeader(FastDeflateLevel));
    for (int shift = 24; shift >= 0; shift -= 8)
        pieces.back() += static_cast<char>((adler >> shift) & 0xFF);
    return pieces;
}

} // namespace tessograph
