#include "OptionValues.h"

#include <cstdio>

namespace tessograph {

std::string WordChoice(const std::vector<std::string>& words)
{
    std::string choice;
    for (const std::string& word : words)
        choice += (choice.empty() ? "" : "|") + word;
    return choice;
}

std::string WordList(const std::vector<std::string>& words)
{
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return list;
}

Pixel ParseColour(const std::string& text)
{
    std::string_view digits = text;
    if (digits.starts_with('#'))
        digits.remove_prefix(1);
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, failure] = std::from_chars(digits.data(), end, value, 16);
    const bool valid = digits.size() == 6 && failure == std::errc() && stop == end;
    if (!valid)
        throw UsageError("'" + text + "' is no colour: give #RRGGBB or RRGGBB in hexadecimal");
    return OpaquePixel(static_cast<std::uint8_t>(value >> 16),
        static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
}

std::string ColourText(Pixel colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    return text;
}

std::optional<std::int32_t> DecimalPixels(std::string_view text)
{
    if (text.starts_with('+') && !text.substr(1).starts_with('-'))
        text.remove_prefix(1);
    return ParseDecimal<std::int32_t>(text);
}

std::int32_t ParsePixels(std::string_view text, std::string_view example)
{
    if (const std::optional<std::int32_t> value = DecimalPixels(text))
        return *value;
    throw UsageError("'" + std::string(text)
        + "' is no number of pixels: give a whole number such as " + std::string(example));
}

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

std::int32_t ParseReach(std::string_view text, const std::string& whole)
{
    const std::optional<std::int32_t> value = ParseDecimal<std::int32_t>(text);
    if (!value || *value < 0)
        throw UsageError("'" + whole + "' is no jitter: give whole pixels of 0 or more, such as 2");
    return *value;
}

} // namespace tessograph
