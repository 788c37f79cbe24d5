#pragma once

#include "AsciiCase.h"
#include "Bitmap.h"
#include "UsageError.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessograph {

// The parsers of the options' values. Each throws a UsageError that says what is wrong with the
// value; the command line puts the option's name before it.

// The words an option takes, each with what it means, in the order --help lists them. A word
// meaning what an earlier one does is another spelling of it, taken but never listed.
template <typename Value> using OptionWords = std::vector<std::pair<std::string, Value>>;

// The words alone, in their order, without the other spellings.
template <typename Value> std::vector<std::string> WordNames(const OptionWords<Value>& words)
{
    std::vector<std::string> names;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const bool spelledBefore = std::any_of(
            words.begin(), word, [word](const std::pair<std::string, Value>& earlier) {
                return earlier.second == word->second;
            });
        if (!spelledBefore)
            names.push_back(word->first);
    }
    return names;
}

// "a|b|c", the placeholder of a word-valued option.
std::string WordChoice(const std::vector<std::string>& words);

// "a, b or c".
std::string WordList(const std::vector<std::string>& words);

// The meaning of one of the words, in any letter case; refused as no kind, such as "no
// alignment".
template <typename Value>
Value ParseWord(const std::string& text, const OptionWords<Value>& words, const std::string& kind)
{
    for (const auto& [word, value] : words) {
        if (SameInAnyCase(text, word))
            return value;
    }
    throw UsageError("'" + text + "' is no " + kind + ": give " + WordList(WordNames(words)));
}

// Decimal digits with an optional minus sign that make a Number, and nothing else.
template <typename Number> std::optional<Number> ParseDecimal(std::string_view text)
{
    Number value {};
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || failure != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// #RRGGBB or RRGGBB in hexadecimal.
Pixel ParseColour(const std::string& text);

// "#RRGGBB", as ParseColour reads it.
std::string ColourText(Pixel colour);

// Plain decimal with an optional sign, in 32 bits: pixels, unlike the number fields that the
// window has, which these options don't stand for. None for anything else.
std::optional<std::int32_t> DecimalPixels(std::string_view text);

// The same, refused with an example of what the option takes, such as "4 or -1".
std::int32_t ParsePixels(std::string_view text, std::string_view example);

// The fields of a value such as "24,#A8C4E0,3".
std::vector<std::string> Fields(const std::string& text);

// How far a jitter may move: plain decimal, 0 or more, in 32 bits; whole is the option's value,
// of which text may be a field.
std::int32_t ParseReach(std::string_view text, const std::string& whole);

} // namespace tessograph
