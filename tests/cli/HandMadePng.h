#pragma once

#include <cstdint>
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

inline std::string Header(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType)
{
    std::string data;
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    data += static_cast<char>(bitDepth);
    data += static_cast<char>(colourType);
    data += std::string(3, '\0');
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

inline const std::string PngSignature = "\x89PNG\r\n\x1a\n";

inline std::string HandMade(
    const std::string& header, const std::string& middle, const std::string& raw)
{
    return PngSignature + header + middle + Chunk("IDAT", Deflated(raw)) + Chunk("IEND", "");
}

} // namespace tessograph
