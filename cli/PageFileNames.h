#pragma once

#include <cstdint>
#include <string>

namespace tessograph {

// The names of the page files from -o's pattern: one printf-style %d field, with an optional
// zero flag and a width of up to two digits, stands for the page number; %% is a percent sign.
class PageFileNames
{
public:
    // Throws a UsageError, naming -o, for any other use of %.
    explicit PageFileNames(const std::string& pattern);

    // False for a pattern without a %d field, which can name one page only.
    bool Numbered() const { return m_numbered; }

    // The name of a page, counted from 1.
    std::string NameOf(std::int64_t page) const;

private:
    std::string m_before;
    std::string m_after;
    bool m_numbered = false;
    char m_pad = ' ';
    std::size_t m_width = 0;
};

} // namespace tessograph
