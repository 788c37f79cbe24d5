#include "ByteSink.h"

#include "Error.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/uio.h>
#include <vector>

namespace tessograph {

void DescriptorSink::Write(std::span<const Piece> pieces)
{
    // As many pieces a call as the kernel takes, so that many short rows cost few calls.
    std::vector<iovec> vectors;
    vectors.reserve(std::min<std::size_t>(pieces.size(), IOV_MAX));
    while (!pieces.empty()) {
        vectors.clear();
        for (const Piece& piece : pieces.first(std::min<std::size_t>(pieces.size(), IOV_MAX)))
            vectors.push_back({ const_cast<std::uint8_t*>(piece.data()), piece.size() });
        pieces = pieces.subspan(vectors.size());
        for (std::size_t first = 0;;) {
            while (first < vectors.size() && vectors[first].iov_len == 0)
                ++first;
            if (first == vectors.size())
                break;
            const ssize_t written = ::writev(
                m_descriptor, vectors.data() + first, static_cast<int>(vectors.size() - first));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                throw Error("Stream write error", m_culprit, SystemReason(errno));
            if (written == 0)
                throw Error("Stream write error", m_culprit, SystemReason(ENOSPC));
            m_written += static_cast<std::uint64_t>(written);
            // What a short write left over is written by the next call.
            for (auto left = static_cast<std::size_t>(written); left > 0; ++first) {
                iovec& vector = vectors[first];
                const std::size_t taken = std::min(left, vector.iov_len);
                vector.iov_base = static_cast<std::uint8_t*>(vector.iov_base) + taken;
                vector.iov_len -= taken;
                left -= taken;
                if (vector.iov_len > 0)
                    break;
            }
        }
    }
}

} // namespace tessograph
