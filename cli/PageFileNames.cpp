#include "PageFileNames.h"

#include "UsageError.h"

#include <cctype>

namespace tessograph {

PageFileNames::PageFileNames(const std::string& pattern)
{
    const auto refuse = [&pattern](const std::string& why) {
        return UsageError("-o: '" + pattern + "' " + why
            + "; with --pages, give one %d (or %03d) for the page "
              "number and %% for a percent sign");
    };
    std::string* text = &m_before;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            *text += pattern[i];
            continue;
        }
        if (++i < pattern.size() && pattern[i] == '%') {
            *text += '%';
            continue;
        }
        if (i < pattern.size() && pattern[i] == '0') {
            m_pad = '0';
            ++i;
        }
        const std::size_t digits = i;
        while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])) != 0
            && i - digits < 2) {
            m_width = m_width * 10 + static_cast<std::size_t>(pattern[i] - '0');
            ++i;
        }
        if (i == pattern.size() || pattern[i] != 'd')
            throw refuse("has a % that is neither %d nor %%");
        if (m_numbered)
            throw refuse("has more than one %d");
        m_numbered = true;
        text = &m_after;
    }
}

std::string PageFileNames::NameOf(std::int64_t page) const
{
    if (!m_numbered)
        return m_before;
    std::string number = std::to_string(page);
    if (number.size() < m_width)
        number.insert(0, m_width - number.size(), m_pad);
    return m_before + number + m_after;
}

} // namespace tessograph
