#include "FileBytes.h"

#include "Error.h"
#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tessograph {

FileBytes::FileBytes(const std::string& path, const std::string& pathInMessage)
    : m_file(OpenRegularFile(path, pathInMessage))
    , m_path(path)
{
    struct stat info = {};
    if (::fstat(m_file.Get(), &info) != 0)
        throw Error(CannotOpenFileMessage(pathInMessage), path, SystemReason(errno));
    m_size = static_cast<std::uint64_t>(info.st_size);
    m_buffer.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(m_size, MostBytesAtOnce)));
}

FileBytes::FileBytes(const std::string& path)
    : FileBytes(path, path)
{ }

std::span<const std::uint8_t> FileBytes::Read(std::uint64_t offset, std::size_t count)
{
    if (offset >= m_bufferStart && offset + count <= m_bufferStart + m_buffer.size())
        return std::span<const std::uint8_t>(m_buffer).subspan(
            static_cast<std::size_t>(offset - m_bufferStart), count);
    // Reading goes on forward, so the buffer is filled from where this read starts.
    const std::uint64_t left = m_size - std::min(offset, m_size);
    const std::size_t wanted
        = std::max(count, static_cast<std::size_t>(std::min<std::uint64_t>(left, MostBytesAtOnce)));
    m_buffer.resize(wanted);
    m_bufferStart = offset;
    std::size_t filled = 0;
    while (filled < wanted) {
        const ssize_t got = ::pread(m_file.Get(), m_buffer.data() + filled, wanted - filled,
            static_cast<off_t>(offset + filled));
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0) {
            const int reason = errno;
            m_buffer.clear();
            throw Error("Stream read error", m_path, SystemReason(reason));
        } else if (filled < count) {
            m_buffer.clear();
            throw Error("Stream read error", m_path, "the file has become shorter than it was");
        } else {
            break;
        }
    }
    m_buffer.resize(filled);
    return std::span<const std::uint8_t>(m_buffer).first(count);
}

} // namespace tessograph
