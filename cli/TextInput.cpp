#include "TextInput.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "TextFile.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tessograph {

namespace {

// The descriptor a /dev/stdin, /dev/fd/N or /proc/self/fd/N path stands for. A socket or an
// anonymous pipe behind it can't be opened by name, but the descriptor itself can be read.
std::optional<int> InheritedDescriptor(std::string_view path)
{
    if (path == "/dev/stdin")
        return 0;
    for (const std::string_view prefix : { "/dev/fd/", "/proc/self/fd/" }) {
        if (!path.starts_with(prefix))
            continue;
        const std::string_view number = path.substr(prefix.size());
        int descriptor = -1;
        const auto [end, failure]
            = std::from_chars(number.data(), number.data() + number.size(), descriptor);
        if (failure == std::errc() && end == number.data() + number.size() && descriptor >= 0)
            return descriptor;
    }
    return std::nullopt;
}

FileDescriptor OpenText(const std::string& path)
{
    // Blocking: a FIFO is meant to be waited for until its writer comes.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (file.IsOpen())
        return file;
    const int openError = errno;
    if (const std::optional<int> inherited = InheritedDescriptor(path)) {
        FileDescriptor copy(::fcntl(*inherited, F_DUPFD_CLOEXEC, 0));
        if (copy.IsOpen())
            return copy;
    }
    throw Error(CannotOpenFileMessage(path), "", SystemReason(openError));
}

std::string ReadAll(
    int descriptor, const std::string& path, const std::string& culprit, const Notices& notices)
{
    struct stat info
    { };
    if (::fstat(descriptor, &info) != 0)
        throw Error(CannotOpenFileMessage(path), "", SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        throw Error(CannotOpenFileMessage(path), "", SystemReason(EISDIR));
    // A disk read to its end is no text.
    if (S_ISBLK(info.st_mode))
        throw Error(CannotOpenFileMessage(path), "", "a block device is no text");
    if (::isatty(descriptor))
        notices.Say("reading the text from the terminal; end it with Ctrl-D");
    return ReadNormalizedText(descriptor, culprit);
}

} // namespace

std::string ReadComposeText(const std::string& path, const Notices& notices)
{
    if (path.empty() || path == "-")
        return ReadAll(0, "-", "standard input", notices);
    const FileDescriptor file = OpenText(path);
    return ReadAll(file.Get(), path, path, notices);
}

} // namespace tessograph
