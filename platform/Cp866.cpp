#include "Cp866.h"

#include <algorithm>
#include <array>

namespace tessograph {

namespace {

// The bytes of 0x80 to 0xBF whose characters code page 866 also holds.
constexpr std::array<unsigned char, 13> SharedHighBytes
    = { 0xA0, 0xA1, 0xA2, 0xA4, 0xA8, 0xAA, 0xAF, 0xB0, 0xB7, 0xB8, 0xB9, 0xBA, 0xBF };

} // namespace

unsigned char Cp1251ThroughCp866(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xC0
        || std::find(SharedHighBytes.begin(), SharedHighBytes.end(), byte) != SharedHighBytes.end())
        return byte;
    return '?';
}

} // namespace tessograph
