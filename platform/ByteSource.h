#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessograph {

// The bytes of a picture file as a decoder reads them: a piece at a time, from where it needs
// them, so that a file is read only as far as its picture needs and never held whole.
class ByteSource
{
public:
    // The most bytes one Read hands out, so that a file is read through a bounded buffer.
    static constexpr std::size_t MostBytesAtOnce = 1 << 16;

    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;

    // The count bytes from offset on, which must lie within Size(), count being at most
    // MostBytesAtOnce. They stay valid until the next Read. Throws "Stream read error" naming
    // the file when it can't be read.
    virtual std::span<const std::uint8_t> Read(std::uint64_t offset, std::size_t count) = 0;
};

} // namespace tessograph
