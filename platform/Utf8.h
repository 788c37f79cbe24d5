#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessograph {

// One step through UTF-8 text: the code point of the sequence at an index and the bytes it
// takes. A malformed sequence (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF) is not Valid; it takes its lead byte and the
// continuation bytes after it, none of which can start a valid sequence either.
struct Utf8Step
{
    char32_t CodePoint = 0;
    std::size_t Length = 1;
    bool Valid = true;
};

// text[index] must exist.
Utf8Step NextUtf8(std::string_view text, std::size_t index);

void AppendUtf8(std::string& out, char32_t codePoint);

// "U+" and at least four upper-case hexadecimal digits, as U+00E9.
std::string CodePointName(char32_t codePoint);

} // namespace tessograph
