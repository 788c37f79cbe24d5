#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace tessograph {

// Where a file's bytes go, in file order and in pieces, so that a picture's rows can be written
// as they stand in memory without gathering them into one buffer first.
class ByteSink
{
public:
    using Piece = std::span<const std::uint8_t>;

    virtual ~ByteSink() = default;

    // Writes the pieces one after the other. Throws the project's Error when they can't be
    // written.
    virtual void Write(std::span<const Piece> pieces) = 0;

    void Write(Piece bytes) { Write(std::span<const Piece>(&bytes, 1)); }
};

// Writes to an open descriptor: a file, a pipe, a terminal. A failure is "Stream write
// error" about the culprit, with the system's reason.
class DescriptorSink final : public ByteSink
{
public:
    DescriptorSink(int descriptor, std::string culprit)
        : m_descriptor(descriptor)
        , m_culprit(std::move(culprit))
    { }

    using ByteSink::Write;
    void Write(std::span<const Piece> pieces) override;

    // How many bytes have gone out so far.
    std::uint64_t Written() const { return m_written; }

private:
    int m_descriptor;
    std::string m_culprit;
    std::uint64_t m_written = 0;
};

} // namespace tessograph
