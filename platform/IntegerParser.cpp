#include "IntegerParser.h"

#include "Cp1251.h"
#include "Error.h"

#include <limits>

namespace tessograph {

namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void ThrowNotAnInteger(const std::string& text)
{
    throw Error(NotAnIntegerMessage(Cp1251ToUtf8(text)));
}

} // namespace

std::string NotAnIntegerMessage(std::string_view shown)
{
    // Appended, not "'" + ...: GCC 12 takes inserting before a temporary string for an
    // overlapping copy at -O3 (a false -Wrestrict).
    return std::string("'").append(shown).append("' is not a valid integer value");
}

std::int32_t ParseInteger(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        ThrowNotAnInteger(text);

    std::size_t hexStart = std::string::npos;
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X')
        hexStart = i + 1;
    else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        hexStart = i + 2;

    if (hexStart != std::string::npos) {
        if (hexStart == text.size())
            ThrowNotAnInteger(text);
        std::uint64_t value = 0;
        for (std::size_t k = hexStart; k < text.size(); ++k) {
            const int digit = HexDigitValue(text[k]);
            if (digit < 0)
                ThrowNotAnInteger(text);
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > std::numeric_limits<std::uint32_t>::max())
                ThrowNotAnInteger(text);
        }
        // A full 32-bit pattern is the two's complement: $FFFFFFFF is -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        ThrowNotAnInteger(text);
    std::int64_t value = 0;
    const std::int64_t limit = negative ? -std::int64_t { std::numeric_limits<std::int32_t>::min() }
                                        : std::numeric_limits<std::int32_t>::max();
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            ThrowNotAnInteger(text);
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            ThrowNotAnInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace tessograph
