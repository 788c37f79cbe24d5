#pragma once

#include "TextFile.h"

#include <cstddef>
#include <string>

namespace tessograph {

// The sample text repeated until the text has the wanted size; longer lines keep the
// picture of the whole text nearly square.
inline std::string SampleText(std::size_t size, int linesJoined)
{
    const std::string sample = LoadTextFile(SAMPLE_TEXT_FILE);
    std::string line;
    std::string text;
    std::size_t start = 0;
    int joined = 0;
    while (text.size() < size) {
        const std::size_t end = sample.find("\r\n", start);
        line += sample.substr(start, end == std::string::npos ? std::string::npos : end - start);
        line += ' ';
        start = end == std::string::npos ? 0 : end + 2;
        if (++joined == linesJoined) {
            text += line + "\r\n";
            line.clear();
            joined = 0;
        }
    }
    text.resize(size);
    return text;
}

} // namespace tessograph
