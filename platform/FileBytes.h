#pragma once

#include "ByteSource.h"
#include "FileDescriptor.h"

#include <string>
#include <vector>

namespace tessograph {

// A regular file read with pread through a buffer of at most MostBytesAtOnce, which a read
// going on from the buffer's end refills from there. Its size is the one it had when opened.
class FileBytes final : public ByteSource
{
public:
    // Opens the file as ReadRegularFile does, with its errors: "Cannot open file
    // <pathInMessage>" for anything it can't open or that is no regular file.
    FileBytes(const std::string& path, const std::string& pathInMessage);
    explicit FileBytes(const std::string& path);

    std::uint64_t Size() const override { return m_size; }

    // Also throws "Stream read error" for a file that has become shorter than its size.
    std::span<const std::uint8_t> Read(std::uint64_t offset, std::size_t count) override;

private:
    FileDescriptor m_file;
    std::string m_path;
    std::uint64_t m_size = 0;
    std::vector<std::uint8_t> m_buffer;
    // Where in the file the buffer's bytes start.
    std::uint64_t m_bufferStart = 0;
};

} // namespace tessograph
