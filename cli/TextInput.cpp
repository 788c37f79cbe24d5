#include "TextInput.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "TextFile.h"
#include "Utf8Survey.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Windows-1251 text, Russian included, is almost never valid UTF-8 as a whole, so a text that
// is was most likely written in UTF-8.
void WarnOfAnotherEncoding(
    const Utf8Survey& survey, const std::string& culprit, const Notices& notices)
{
    if (survey.StartsWithUtf8Mark() || (!survey.InvalidAt() && survey.HasMultiByteSequence()))
        notices.Say(culprit
            + ": the text looks like UTF-8; it is read as Windows-1251 unless --encoding utf-8 is "
              "given");
    else if (survey.StartsWithUtf16Mark())
        notices.Say(culprit
            + ": the text is UTF-16, read here as Windows-1251; convert it with iconv -f UTF-16 -t "
              "WINDOWS-1251");
}

TextToCompose ReadAll(int descriptor, const std::string& path, const std::string& culprit,
    std::optional<TextEncoding> encoding, const Notices& notices)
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
    Utf8Survey survey;
    NormalizedText normalized = ReadNormalizedText(
        descriptor, culprit, [&survey](std::string_view piece) { survey.Read(piece); });
    survey.End();
    if (!encoding)
        WarnOfAnotherEncoding(survey, culprit, notices);
    if (normalized.NulOffset)
        notices.Say(culprit + ": the text ends at the NUL byte at offset "
            + std::to_string(*normalized.NulOffset) + "; what follows it is not read");
    if (encoding != TextEncoding::Utf8)
        return { std::move(normalized.Text), {} };
    if (survey.StartsWithUtf16Mark())
        throw Error(
            "The text is UTF-16, not UTF-8; convert it with iconv -f UTF-16 -t UTF-8", culprit, "");
    if (const std::optional<std::uint64_t> invalid = survey.InvalidAt())
        throw Error(std::string("The text is not valid UTF-8 at byte offset ")
                        .append(std::to_string(*invalid)),
            culprit, "");
    std::vector<ForeignCharacter> foreign = ConvertUtf8Text(normalized.Text);
    return { std::move(normalized.Text), std::move(foreign) };
}

} // namespace

TextToCompose ReadComposeText(
    const std::string& path, std::optional<TextEncoding> encoding, const Notices& notices)
{
    if (path.empty() || path == "-")
        return ReadAll(0, "-", "standard input", encoding, notices);
    const FileDescriptor file = OpenText(path);
    return ReadAll(file.Get(), path, path, encoding, notices);
}

} // namespace tessograph
