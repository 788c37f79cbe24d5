#pragma once

#include "Cp1251.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What the two profile fuzz targets share: how an input is cut into its parts, and a reader
// written as plainly as the rules read, to compare the real one with.
namespace profilefuzz {

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The text up to the next NUL, which is used up with it; at the end, all that is left.
inline std::string NextPart(std::string_view& input)
{
    const std::size_t nul = input.find('\0');
    const std::string part(input.substr(0, nul));
    input.remove_prefix(nul == input.npos ? input.size() : nul + 1);
    return part;
}

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline std::string Trimmed(std::string text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.substr(start);
}

inline std::string Folded(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tessograph::Cp1251UpperCase(static_cast<unsigned char>(c)));
    return text;
}

struct Line
{
    std::string Content;
    std::string End;
};

// Lines with their ends, after a leading byte order mark.
inline std::vector<Line> SplitLines(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<Line> lines;
    Line line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            line.End = bytes[i];
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                line.End += bytes[++i];
            lines.push_back(line);
            line = {};
        } else {
            line.Content += bytes[i];
        }
    }
    if (!line.Content.empty())
        lines.push_back(line);
    return lines;
}

inline std::string ReadRule(std::string value)
{
    value = Trimmed(value);
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value.substr(0, 2047);
}

inline std::string ReferenceRead(std::string_view bytes, std::string section, std::string key)
{
    bool inSection = false;
    for (const Line& line : SplitLines(bytes)) {
        const std::string text = Trimmed(line.Content);
        if (text.starts_with('[')) {
            if (inSection)
                return {};
            const std::string name = Trimmed(text.substr(1, text.find(']', 1) - 1));
            inSection = Folded(name) == Folded(section);
        } else if (inSection && !text.starts_with(';')) {
            const std::size_t equals = line.Content.find('=');
            if (equals != std::string::npos
                && Folded(Trimmed(line.Content.substr(0, equals))) == Folded(key))
                return ReadRule(line.Content.substr(equals + 1));
        }
    }
    return {};
}

} // namespace profilefuzz
