#include "TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string WithoutBreaks(std::string_view text)
{
    std::string kept;
    for (const char c : text)
        if (c != '\r' && c != '\n')
            kept.push_back(c);
    return kept;
}

// CR LF, lone CR and lone LF each count once.
std::size_t CountBreaks(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ++count;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            ++count;
        }
    }
    return count;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string output = tessograph::NormalizeLineBreaks(input);
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\r') {
            Check(i + 1 < output.size() && output[i + 1] == '\n');
            ++pairs;
            ++i; // the LF just checked
        } else {
            Check(output[i] != '\n'); // every LF must follow a CR
        }
    }
    Check(WithoutBreaks(input) == WithoutBreaks(output));
    Check(pairs == CountBreaks(input));
    return 0;
}
