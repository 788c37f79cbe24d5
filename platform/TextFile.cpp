#include "TextFile.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "FileKind.h"
#include "FileReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessograph {

std::string NormalizeLineBreaks(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string_view TextUpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

std::string ReadToEnd(int descriptor, const std::string& culprit)
{
    std::string content;
    struct stat info = {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throw Error("Stream read error", culprit, SystemReason(errno));
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return content;
}

std::string ReadRegularFile(const std::string& path, const std::string& pathInMessage)
{
    // Non-blocking, so that opening a FIFO returns at once; it is then refused as no
    // regular file.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen())
        throw Error(CannotOpenFileMessage(pathInMessage), path, SystemReason(errno));
    if (!IsRegularFile(file.Get()))
        throw Error(CannotOpenFileMessage(pathInMessage), path, NotARegularFileReason);
    return ReadToEnd(file.Get(), path);
}

std::string ReadRegularFile(const std::string& path)
{
    return ReadRegularFile(path, path);
}

std::string LoadTextFile(const std::string& path)
{
    return NormalizeLineBreaks(ReadRegularFile(path));
}

void SaveTextFile(const std::string& path, std::string_view text)
{
    ReplaceFileContent(path, text);
}

} // namespace tessograph
