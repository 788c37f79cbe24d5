#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessograph {

// Text inside the program is Windows-1251 bytes; these are the only bridges to Unicode.
// Byte 0x98 has no character and maps to U+0098, so every byte survives a round trip.
char32_t Cp1251ToUnicode(unsigned char byte);

// The Windows-1251 byte of a code point, or '?' where the code page has none.
unsigned char UnicodeToCp1251(char32_t codePoint);

// The same, but none where the code page has none, which a '?' can't tell from a question mark.
std::optional<unsigned char> Cp1251ByteOf(char32_t codePoint);

std::string Cp1251ToUtf8(std::string_view text);

// Invalid UTF-8 sequences and characters outside the code page become '?'.
std::string Utf8ToCp1251(std::string_view text);

// The code page's upper-case mapping; the micro sign (0xB5) has no capital and maps to itself.
unsigned char Cp1251UpperCase(unsigned char byte);

} // namespace tessograph
