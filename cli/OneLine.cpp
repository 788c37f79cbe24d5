#include "OneLine.h"

#include "Utf8.h"

#include <cstdio>

namespace tessograph {

std::string OnOneLine(std::string_view bytes)
{
    std::string shown;
    shown.reserve(bytes.size());
    const auto escape = [&shown](char byte) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(byte));
        shown += code;
    };
    for (std::size_t index = 0; index < bytes.size();) {
        const Utf8Step step = NextUtf8(bytes, index);
        const std::string_view sequence = bytes.substr(index, step.Length);
        index += step.Length;
        if (!step.Valid) {
            for (const char byte : sequence)
                escape(byte);
        } else if (step.CodePoint == '\\') {
            shown += "\\\\";
        } else if (step.CodePoint < 0x20 || step.CodePoint == 0x7F) {
            escape(sequence.front());
        } else {
            shown += sequence;
        }
    }
    return shown;
}

} // namespace tessograph
