#include "TextFile.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "FileKind.h"
#include "FileReplace.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessograph {

namespace {

// Makes every line break CR LF across blocks of one text, so that a CR at the end of one block
// and an LF at the start of the next stay one break.
class LineBreakNormalizer
{
public:
    // The normalized size of the next block.
    std::size_t Size(std::string_view block)
    {
        std::size_t size = block.size();
        // A CR or a lone LF grows by one; the LF of a CR LF is already counted.
        for (const char c : block) {
            if (c == '\r' || (c == '\n' && !m_afterCr))
                ++size;
            else if (c == '\n')
                --size;
            m_afterCr = c == '\r';
        }
        return size;
    }

    void Append(std::string& out, std::string_view block)
    {
        while (!block.empty()) {
            const std::size_t brk = block.find_first_of("\r\n");
            out.append(block.substr(0, brk));
            if (brk == std::string_view::npos) {
                m_afterCr = false;
                return;
            }
            if (block[brk] == '\r')
                out += "\r\n";
            else if (!m_afterCr || brk > 0)
                out += "\r\n";
            m_afterCr = block[brk] == '\r';
            block.remove_prefix(brk + 1);
        }
    }

private:
    bool m_afterCr = false;
};

// One read, retried when a signal interrupts it: 0 at the end. Throws "Stream read error".
std::size_t ReadSome(int descriptor, char* into, std::size_t size, const std::string& culprit)
{
    for (;;) {
        const ssize_t count = ::read(descriptor, into, size);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw Error("Stream read error", culprit, SystemReason(errno));
    }
}

} // namespace

std::string NormalizeLineBreaks(std::string_view bytes)
{
    std::string out;
    out.reserve(LineBreakNormalizer().Size(bytes));
    LineBreakNormalizer().Append(out, bytes);
    return out;
}

std::string ReadNormalizedText(int descriptor, const std::string& culprit)
{
    return ReadNormalizedText(descriptor, culprit, [](std::string_view) {}).Text;
}

NormalizedText ReadNormalizedText(int descriptor, const std::string& culprit,
    const std::function<void(std::string_view piece)>& watch)
{
    // In blocks, each given up as soon as its part of the text is made, so that the text
    // read and the text made are never both held in full: the text made is reserved, and
    // its pages are taken only as it fills.
    std::deque<std::string> blocks;
    std::optional<std::size_t> nulOffset;
    std::size_t offset = 0;
    for (bool ended = false; !ended;) {
        // A short text needs no large block.
        const std::size_t blockSize = blocks.empty() ? 1 << 16 : 1 << 20;
        std::string& block = blocks.emplace_back(blockSize, '\0');
        std::size_t filled = 0;
        while (filled < block.size()) {
            const std::size_t count
                = ReadSome(descriptor, block.data() + filled, block.size() - filled, culprit);
            if (count == 0) {
                ended = true;
                break;
            }
            const std::string_view read(block.data() + filled, count);
            // A text area can't hold a NUL: what follows the first one is never read.
            const std::size_t nul = read.find('\0');
            watch(read.substr(0, nul));
            if (nul != std::string_view::npos) {
                filled += nul;
                nulOffset = offset + nul;
                ended = true;
                break;
            }
            filled += read.size();
            offset += read.size();
        }
        block.resize(filled);
    }
    LineBreakNormalizer counter;
    std::size_t size = 0;
    for (const std::string& block : blocks)
        size += counter.Size(block);
    std::string text;
    text.reserve(size);
    LineBreakNormalizer normalizer;
    for (; !blocks.empty(); blocks.pop_front())
        normalizer.Append(text, blocks.front());
    return { std::move(text), nulOffset };
}

std::string ReadToEnd(int descriptor, const std::string& culprit)
{
    std::string content;
    struct stat info = {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (const std::size_t count = ReadSome(descriptor, buffer, sizeof buffer, culprit))
        content.append(buffer, count);
    return content;
}

FileDescriptor OpenRegularFile(const std::string& path, const std::string& pathInMessage)
{
    // Non-blocking, so that opening a FIFO returns at once; it is then refused as no
    // regular file.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen())
        throw Error(CannotOpenFileMessage(pathInMessage), path, SystemReason(errno));
    if (!IsRegularFile(file.Get()))
        throw Error(CannotOpenFileMessage(pathInMessage), path, NotARegularFileReason);
    return file;
}

std::string ReadRegularFile(const std::string& path, const std::string& pathInMessage)
{
    const FileDescriptor file = OpenRegularFile(path, pathInMessage);
    return ReadToEnd(file.Get(), path);
}

std::string ReadRegularFile(const std::string& path)
{
    return ReadRegularFile(path, path);
}

std::string LoadTextFile(const std::string& path)
{
    const FileDescriptor file = OpenRegularFile(path, path);
    return ReadNormalizedText(file.Get(), path);
}

void SaveTextFile(const std::string& path, std::string_view text)
{
    ReplaceFileContent(path, text);
}

} // namespace tessograph
