#pragma once

#include <string_view>

namespace tessograph {

// Whether two texts are the same but for the case of ASCII letters. Other bytes, such as the
// letters of Windows-1251 or UTF-8, must match exactly, whatever the locale.
bool SameInAnyCase(std::string_view given, std::string_view word);

// Whether the text ends in suffix, the ASCII letters in any case.
bool EndsInAnyCase(std::string_view text, std::string_view suffix);

} // namespace tessograph
