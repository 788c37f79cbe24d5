#include "AsciiCase.h"

#include <algorithm>

namespace tessograph {

namespace {

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameInAnyCase(std::string_view given, std::string_view word)
{
    return std::equal(given.begin(), given.end(), word.begin(), word.end(),
        [](char g, char w) { return Lower(g) == Lower(w); });
}

bool EndsInAnyCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size()
        && SameInAnyCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace tessograph
