#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>
#include <zlib.h>

namespace fuzzing {

// Rewrites every whole chunk's CRC, so that mutations reach the chunks' contents instead of
// nearly always ending at a CRC error.
inline std::vector<std::uint8_t> WithRightCrcs(std::span<const std::uint8_t> input)
{
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    std::size_t at = 8;
    while (bytes.size() - std::min(at, bytes.size()) >= 12) {
        const std::uint64_t length = (std::uint64_t { bytes[at] } << 24) | (bytes[at + 1] << 16)
            | (bytes[at + 2] << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            break;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4)));
        std::uint8_t* end = bytes.data() + at + 8 + length;
        end[0] = static_cast<std::uint8_t>(crc >> 24);
        end[1] = static_cast<std::uint8_t>(crc >> 16);
        end[2] = static_cast<std::uint8_t>(crc >> 8);
        end[3] = static_cast<std::uint8_t>(crc);
        at += 12 + length;
    }
    return bytes;
}

} // namespace fuzzing
