#pragma once

#include "FileDescriptor.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessograph {

// Every line break (CR LF, lone CR, lone LF) becomes CR LF; no other byte changes.
std::string NormalizeLineBreaks(std::string_view bytes);

// The reason given beside "Cannot open file" for a folder, a pipe or a device.
inline constexpr const char* NotARegularFileReason = "not a regular file";

// Reads what an open descriptor gives until its end. Throws "Stream read error" naming the
// culprit.
std::string ReadToEnd(int descriptor, const std::string& culprit);

// Opens a regular file for reading (never blocking on a pipe or device). Throws "Cannot open
// file <pathInMessage>" for anything it can't open or that is no regular file.
FileDescriptor OpenRegularFile(const std::string& path, const std::string& pathInMessage);

// Reads a whole regular file (never blocking on a pipe or device). Throws
// "Cannot open file <path>" for anything it can't open or that is no regular file.
std::string ReadRegularFile(const std::string& path);

// The same, naming pathInMessage in the error (a glyph is reported by its glyph path, not
// by the spelling under which it was found on disk).
std::string ReadRegularFile(const std::string& path, const std::string& pathInMessage);

// The text an open descriptor gives, up to its first NUL or its end, with its line breaks
// normalized; it holds little more than the normalized text at any time. Throws "Stream
// read error" naming the culprit.
std::string ReadNormalizedText(int descriptor, const std::string& culprit);

// A text as ReadNormalizedText makes it, and where its first NUL cut it.
struct NormalizedText
{
    std::string Text;
    // The NUL's offset in what was read; none where the text ran to the end.
    std::optional<std::size_t> NulOffset;
};

// The same, handing watch every piece of what is read before the first NUL, in order and as it
// comes, with its line breaks as they stand.
NormalizedText ReadNormalizedText(int descriptor, const std::string& culprit,
    const std::function<void(std::string_view piece)>& watch);

// A regular file's text up to its first NUL, with its line breaks normalized.
std::string LoadTextFile(const std::string& path);

// Writes the bytes exactly as they stand, through ReplaceFileContent.
void SaveTextFile(const std::string& path, std::string_view text);

} // namespace tessograph
