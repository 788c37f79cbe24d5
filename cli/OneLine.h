#pragma once

#include <string>
#include <string_view>

namespace tessograph {

// Bytes as a terminal line shows them: each byte below 0x20, 0x7F and each byte that is not
// part of valid UTF-8 as \xHH, a backslash as \\, so that a file name or an argument can
// neither break the line nor forge another one.
std::string OnOneLine(std::string_view bytes);

} // namespace tessograph
