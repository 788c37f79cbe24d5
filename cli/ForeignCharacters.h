#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessograph {

// A character of a UTF-8 text that Windows-1251 lacks.
struct ForeignCharacter
{
    char32_t CodePoint = 0;
    std::size_t Occurrences = 0;
    // Where it first stands in the converted text.
    std::size_t FirstAt = 0;

    bool operator==(const ForeignCharacter&) const = default;
};

// What stands for a foreign character in the converted text: a NUL, which a text read never
// holds and whose glyph name can't name a file, so that it draws nothing and takes no room
// exactly as a character without a glyph does, in wrapping, justification and the look too.
inline constexpr char ForeignStandIn = '\0';

// Makes valid UTF-8 Windows-1251 in place, without the byte-order mark at its start; each
// character that the code page lacks becomes ForeignStandIn. Gives those characters in the order
// of their first occurrence. The text never grows: every byte written takes at least one read.
std::vector<ForeignCharacter> ConvertUtf8Text(std::string& text);

} // namespace tessograph
