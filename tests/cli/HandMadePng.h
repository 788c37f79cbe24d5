#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <zlib.h>

namespace tessograph {

// PNG files put together chunk by chunk, for files libpng's writer would not make.
inline void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

inline std::string Chunk(const std::string& type, const std::string& data)
{
    std::string chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    chunk += body;
    PutBigEndian(chunk,
        static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return chunk;
}

// The same chunk with its CRC off by one bit, as a damaged file has it.
inline std::string WithWrongCrc(std::string chunk)
{
    chunk.back() ^= 0x01;
    return chunk;
}

inline std::string Header(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
    bool interlaced = false)
{
    std::string data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    data += static_cast<char>(bitDepth);
    data += static_cast<char>(colourType);
    data += std::string(2, '\0');
    data += static_cast<char>(interlaced ? 1 : 0);
    return Chunk("IHDR", data);
}

inline std::string Deflated(const std::string& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
        reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    out.resize(size);
    return out;
}

// The image data of a picture too large to hold raw, from its rows one at a time: rowAt(y, row)
// puts row y, its filter byte first, into row.
inline std::string DeflatedRows(
    std::uint64_t rows, const std::function<void(std::uint64_t y, std::string& row)>& rowAt)
{
    z_stream stream {};
    deflateInit(&stream, 9);
    std::string out;
    std::string row;
    char buffer[1 << 16];
    for (std::uint64_t y = 0; y <= rows; ++y) {
        const bool last = y == rows;
        row.clear();
        if (!last)
            rowAt(y, row);
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// The image data of rows of zeros: filter bytes and samples alike, as many as count.
inline std::string DeflatedZeros(std::uint64_t count)
{
    static constexpr std::uint64_t Piece = 1 << 20;
    return DeflatedRows((count + Piece - 1) / Piece, [count](std::uint64_t y, std::string& row) {
        row.assign(std::min(Piece, count - y * Piece), '\0');
    });
}

inline const std::string PngSignature = "\x89PNG\r\n\x1a\n";

// A file of image data already deflated.
inline std::string WithImageData(
    const std::string& header, const std::string& middle, const std::string& deflated)
{
    return PngSignature + header + middle + Chunk("IDAT", deflated) + Chunk("IEND", "");
}

inline std::string HandMade(
    const std::string& header, const std::string& middle, const std::string& raw)
{
    return WithImageData(header, middle, Deflated(raw));
}

// How many bytes, filter bytes included, the passes of an interlaced file of 1-bit rows hold.
inline std::uint64_t InterlacedOneBitBytes(std::uint32_t width, std::uint32_t height)
{
    constexpr std::uint32_t Start[7][2]
        = { { 0, 0 }, { 4, 0 }, { 0, 4 }, { 2, 0 }, { 0, 2 }, { 1, 0 }, { 0, 1 } };
    constexpr std::uint32_t Step[7][2]
        = { { 8, 8 }, { 8, 8 }, { 4, 8 }, { 4, 4 }, { 2, 4 }, { 2, 2 }, { 1, 2 } };
    std::uint64_t bytes = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const std::uint64_t columns = width > Start[pass][0]
            ? (width - Start[pass][0] + Step[pass][0] - 1) / Step[pass][0]
            : 0;
        const std::uint64_t rows = height > Start[pass][1]
            ? (height - Start[pass][1] + Step[pass][1] - 1) / Step[pass][1]
            : 0;
        if (columns > 0)
            bytes += rows * (1 + (columns + 7) / 8);
    }
    return bytes;
}

// A black picture of 1-bit grey, whose image data deflate packs a thousand to one.
inline std::string BlackOneBitPng(
    std::uint32_t width, std::uint32_t height, bool interlaced = false)
{
    const std::uint64_t raw = interlaced ? InterlacedOneBitBytes(width, height)
                                         : height * (1 + (std::uint64_t { width } + 7) / 8);
    return WithImageData(Header(width, height, 1, 0, interlaced), "", DeflatedZeros(raw));
}

} // namespace tessograph
