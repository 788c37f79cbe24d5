#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessograph {

// Reads a number field: leading blanks, then signed decimal or hexadecimal after
// "$", "x", "X", "0x" or "0X" (up to 32 bits, read as a bit pattern), nothing after it.
// Anything else throws NotAnIntegerMessage of the field's Windows-1251 text shown as UTF-8.
std::int32_t ParseInteger(const std::string& text);

// "'<shown>' is not a valid integer value": the message ParseInteger throws, for a front end
// that shows the value as its user gave it rather than as the field holds it.
std::string NotAnIntegerMessage(std::string_view shown);

} // namespace tessograph
