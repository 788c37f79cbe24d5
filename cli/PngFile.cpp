#include "PngFile.h"

#include "PngImageData.h"
#include "PrintResolution.h"

#include <zlib.h>

namespace tessograph {

namespace {

// A chunk's length must stay below 2^31.
constexpr std::size_t MaxChunkLength = 0x7FFFFFFF;

void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& file, const char* type, const char* data, std::size_t size)
{
    PutBigEndian(file, static_cast<std::uint32_t>(size));
    const std::size_t start = file.size();
    file.append(type, 4);
    file.append(data, size);
    PutBigEndian(file,
        static_cast<std::uint32_t>(
            crc32_z(0, reinterpret_cast<const Bytef*>(file.data() + start), file.size() - start)));
}

void AppendChunk(std::string& file, const char* type, const std::string& data)
{
    AppendChunk(file, type, data.data(), data.size());
}

} // namespace

std::string PngFileOf(std::int32_t width, std::int32_t height, PngColour colour,
    std::optional<int> dotsPerInch, const PngPixelWriter& writePixels, WorkerPool& pool)
{
    if (width == 0 || height == 0)
        return {};
    const std::size_t channels = colour == PngColour::Rgba ? 4 : 3;
    const std::vector<std::string> imageData = DeflateImageData(
        static_cast<std::size_t>(height), 1 + static_cast<std::size_t>(width) * channels,
        [&writePixels](std::size_t y, std::uint8_t* row) {
            // No filter: at the fast deflate level, filters cost more time than they save bytes.
            row[0] = 0;
            writePixels(y, row + 1);
        },
        pool);

    std::size_t size = 8 + 25 + 21 + 12;
    for (const std::string& piece : imageData)
        size += piece.size() + 12 * (1 + piece.size() / MaxChunkLength);
    std::string file("\x89PNG\r\n\x1a\n", 8);
    file.reserve(size);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits, the colour type, deflate, a filter byte before each row, not interlaced.
    header += { 8, static_cast<char>(colour), 0, 0, 0 };
    AppendChunk(file, "IHDR", header);
    if (dotsPerInch) {
        std::string phys;
        PutBigEndian(phys, PixelsPerMetre(*dotsPerInch));
        PutBigEndian(phys, PixelsPerMetre(*dotsPerInch));
        // In pixels per metre.
        phys += '\1';
        AppendChunk(file, "pHYs", phys);
    }
    for (const std::string& piece : imageData)
        for (std::size_t at = 0; at < piece.size(); at += MaxChunkLength)
            AppendChunk(
                file, "IDAT", piece.data() + at, std::min(piece.size() - at, MaxChunkLength));
    AppendChunk(file, "IEND", "", 0);
    return file;
}

} // namespace tessograph
