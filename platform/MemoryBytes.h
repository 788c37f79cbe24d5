#pragma once

#include "ByteSource.h"

namespace tessograph {

// Bytes already in memory, read where they stand. They must outlive it.
class MemoryBytes final : public ByteSource
{
public:
    explicit MemoryBytes(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    { }

    std::uint64_t Size() const override { return m_bytes.size(); }

    std::span<const std::uint8_t> Read(std::uint64_t offset, std::size_t count) override
    {
        return m_bytes.subspan(static_cast<std::size_t>(offset), count);
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

} // namespace tessograph
