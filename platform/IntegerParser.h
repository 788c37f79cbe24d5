#pragma once

#include <cstdint>
#include <string>

namespace tessograph {

// Reads a number field: leading blanks, then signed decimal or hexadecimal after
// "$", "x", "X", "0x" or "0X" (up to 32 bits, read as a bit pattern), nothing after it.
// Anything else throws "'<text>' is not a valid integer value".
std::int32_t ParseInteger(const std::string& text);

// The message ParseInteger throws for a text that is no integer.
std::string NotAnIntegerMessage(const std::string& text);

} // namespace tessograph
