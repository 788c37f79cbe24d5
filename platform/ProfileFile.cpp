#include "ProfileFile.h"

#include "Cp1251.h"

#include <algorithm>
#include <optional>

namespace tessograph {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view LineEnd = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// Reading takes off one pair of the same quotation mark.
bool IsQuoted(std::string_view text)
{
    return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return Cp1251UpperCase(static_cast<unsigned char>(x))
            == Cp1251UpperCase(static_cast<unsigned char>(y));
    });
}

// Offsets into the bytes: the content [begin, end), then the line end up to next.
struct Line
{
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t Next = 0;

    bool HasLineEnd() const { return Next > End; }
};

Line LineAt(std::string_view bytes, std::size_t begin)
{
    const std::size_t end = std::min(bytes.find_first_of("\r\n", begin), bytes.size());
    std::size_t next = end;
    if (next < bytes.size())
        next += bytes.substr(next, 2) == LineEnd ? 2 : 1;
    return { begin, end, next };
}

std::size_t ContentStart(std::string_view bytes)
{
    return bytes.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
}

std::optional<std::string_view> SectionName(std::string_view content)
{
    const std::string_view text = TrimBlanks(content);
    if (!text.starts_with('['))
        return std::nullopt;
    return TrimBlanks(text.substr(1, text.find(']', 1) - 1));
}

// The key and value of a line that is no header; nothing for comments and lines without "=".
std::optional<std::pair<std::string_view, std::string_view>> KeyAndValue(std::string_view content)
{
    const std::string_view text = TrimBlanks(content);
    const std::size_t equals = content.find('=');
    if (text.starts_with(';') || equals == content.npos)
        return std::nullopt;
    return std::pair { TrimBlanks(content.substr(0, equals)), content.substr(equals + 1) };
}

struct KeyPlace
{
    bool SectionFound = false;
    // The last key line before the key, or the header when there is none: where a new key goes.
    Line Anchor;
    std::optional<Line> Key;
};

KeyPlace FindKey(std::string_view bytes, std::string_view section, std::string_view key)
{
    KeyPlace place;
    for (std::size_t position = ContentStart(bytes); position < bytes.size();) {
        const Line line = LineAt(bytes, position);
        position = line.Next;
        const std::string_view content = bytes.substr(line.Begin, line.End - line.Begin);
        if (const auto name = SectionName(content)) {
            if (place.SectionFound)
                break;
            if (SameName(*name, section)) {
                place.SectionFound = true;
                place.Anchor = line;
            }
        } else if (place.SectionFound) {
            if (const auto keyLine = KeyAndValue(content)) {
                if (SameName(keyLine->first, key)) {
                    place.Key = line;
                    break;
                }
                place.Anchor = line;
            }
        }
    }
    return place;
}

} // namespace

std::string ProfileFile::Read(std::string_view section, std::string_view key) const
{
    const std::string_view bytes = m_bytes;
    const KeyPlace place = FindKey(bytes, section, key);
    if (!place.Key)
        return {};
    std::string_view value = TrimBlanks(
        KeyAndValue(bytes.substr(place.Key->Begin, place.Key->End - place.Key->Begin))->second);
    if (IsQuoted(value))
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, MaxValueLength));
}

void ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    value = value.substr(0, value.find_first_of("\r\n"));

    const KeyPlace place = FindKey(m_bytes, section, key);
    if (place.Key) {
        // Only the value is ours: the key's spelling and the blanks are the file author's.
        const std::string_view content
            = std::string_view(m_bytes).substr(place.Key->Begin, place.Key->End - place.Key->Begin);
        std::size_t valueStart = content.find('=') + 1;
        while (valueStart < content.size() && IsBlank(content[valueStart]))
            ++valueStart;
        m_bytes.replace(place.Key->Begin + valueStart, content.size() - valueStart, value);
        return;
    }
    std::string line(key);
    line += '=';
    line += value;
    std::string added;
    std::size_t position = m_bytes.size();
    if (place.SectionFound) {
        position = place.Anchor.Next;
        if (!place.Anchor.HasLineEnd())
            added += LineEnd;
    } else {
        if (m_bytes.size() > ContentStart(m_bytes) && m_bytes.back() != '\r'
            && m_bytes.back() != '\n')
            added += LineEnd;
        added += '[';
        added += section;
        added += ']';
        added += LineEnd;
    }
    added += line;
    added += LineEnd;
    m_bytes.insert(position, added);
}

std::string QuoteForReadBack(std::string_view value)
{
    const bool changedByReading
        = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
    if (!changedByReading)
        return std::string(value);
    std::string quoted = "\"";
    quoted += value;
    quoted += '"';
    return quoted;
}

} // namespace tessograph
