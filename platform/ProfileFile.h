#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tessograph {

// The bytes of a profile (INI) file of Windows-1251 lines, read and updated in memory so that
// the file work around it is one read and one write.
//
// Lines end at CR LF, a lone CR or a lone LF; a UTF-8 byte order mark at the very start is
// no part of the first line. After the blanks (space, tab) at a line's start:
// - "[" heads a section, named by the text up to the next "]" (or the line's end) without the
//   blanks at its ends; the section runs to the next header;
// - ";" makes a comment, and a blank line carries nothing either;
// - any other line with a "=" is a key line: the key is the text before its first "=" without
//   the blanks at its ends, the value all the text after it.
// Lines before the first header, and lines of no kind, belong to no key.
// Section and key names match with the Windows-1251 upper-case mapping (ASCII and Cyrillic
// letters) so that "[SYMBOLS]" is "[Symbols]"; every other byte must be equal. Where a name
// occurs twice, only the first section of that name, and the first key of that name in it,
// count.
class ProfileFile
{
public:
    ProfileFile() = default;
    explicit ProfileFile(std::string bytes)
        : m_bytes(std::move(bytes))
    { }

    // The value without the blanks at its ends, then, when at least two bytes are left and the
    // first and the last are the same quotation mark (" or '), without those two; then cut to
    // its first 2047 bytes. Empty when the section or the key is missing.
    std::string Read(std::string_view section, std::string_view key) const;

    // Replaces the value of the key line, that is all its text after the first "=" and the
    // blanks that follow it, keeping the rest of the line (key spelling, blanks, line end) and
    // every other byte of the file; an old value's trailing blanks go with it, and a new
    // value's leading blanks join the kept ones.
    // A missing key goes on a new line after the section's last key line (after its header
    // when it has none); a missing section goes at the end with the key line. New lines end
    // in CR LF, and a last line that has no line end gets one before a line is added after it.
    // The value is written as it stands up to its first CR or LF, which would end the line.
    // The names must be ones that read back as themselves: no CR or LF, no blank at either
    // end, no "]" in the section, no "=" in the key, and no "[" or ";" at the key's start.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Bytes() const { return m_bytes; }

    bool operator==(const ProfileFile&) const = default;

private:
    std::string m_bytes;
};

// The text to write so that Read gives value back (for values of at most 2047 bytes without
// CR or LF): a value that reading would trim or unquote goes inside double quotation marks,
// any other value stands as it is.
std::string QuoteForReadBack(std::string_view value);

} // namespace tessograph
