#include "MetricsFile.h"

#include "AsciiCase.h"
#include "Cp1251.h"
#include "Error.h"
#include "FileBytes.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace tessograph {

namespace {

enum class ValueKind
{
    Integer,
    // Comma-separated integers, as many as Count.
    IntegerList,
    Text
};

struct FieldRule
{
    std::string_view Name;
    ValueKind Kind = ValueKind::Integer;
    std::int64_t Least = std::numeric_limits<std::int32_t>::min();
    std::int64_t Most = std::numeric_limits<std::int32_t>::max();
    std::size_t Count = 1;
    bool Required = false;
};

constexpr std::int64_t ShortLeast = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t ShortMost = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t LastCodePoint = 0x10FFFF;

// The fields BMFont defines for each line, with the ranges of its binary form where a value is
// used, so that every value read fits the walk's arithmetic.
constexpr std::array InfoFields = {
    FieldRule { "face", ValueKind::Text },
    FieldRule { "size" },
    FieldRule { "bold", ValueKind::Integer, 0, 1 },
    FieldRule { "italic", ValueKind::Integer, 0, 1 },
    FieldRule { "charset", ValueKind::Text },
    FieldRule { "unicode", ValueKind::Integer, 0, 1 },
    FieldRule { "stretchH" },
    FieldRule { "smooth", ValueKind::Integer, 0, 1 },
    FieldRule { "aa" },
    FieldRule { "padding", ValueKind::IntegerList, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), 4 },
    FieldRule { "spacing", ValueKind::IntegerList, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), 2 },
    FieldRule { "outline" },
};
constexpr std::array CommonFields = {
    FieldRule { "lineHeight", ValueKind::Integer, 0, 0xFFFF, 1, true },
    FieldRule { "base", ValueKind::Integer, 0, 0xFFFF, 1, true },
    FieldRule { "scaleW" },
    FieldRule { "scaleH" },
    FieldRule { "pages" },
    FieldRule { "packed", ValueKind::Integer, 0, 1 },
    FieldRule { "alphaChnl" },
    FieldRule { "redChnl" },
    FieldRule { "greenChnl" },
    FieldRule { "blueChnl" },
};
constexpr std::array PageFields = {
    FieldRule { "id" },
    FieldRule { "file", ValueKind::Text },
};
constexpr std::array CharsFields = {
    FieldRule { "count", ValueKind::Integer, 0, metrics_file::MostCharacters },
};
constexpr std::array CharFields = {
    FieldRule { "id", ValueKind::Integer, 0, LastCodePoint, 1, true },
    FieldRule { "x" },
    FieldRule { "y" },
    FieldRule { "width" },
    FieldRule { "height" },
    FieldRule { "xoffset", ValueKind::Integer, ShortLeast, ShortMost, 1, true },
    FieldRule { "yoffset", ValueKind::Integer, ShortLeast, ShortMost, 1, true },
    FieldRule { "xadvance", ValueKind::Integer, ShortLeast, ShortMost, 1, true },
    FieldRule { "page" },
    FieldRule { "chnl" },
    FieldRule { "variant", ValueKind::Integer, 2, 0xFFFF },
};
constexpr std::array KerningsFields = {
    FieldRule { "count", ValueKind::Integer, 0, metrics_file::MostPairs },
};
constexpr std::array KerningFields = {
    FieldRule { "first", ValueKind::Integer, 0, LastCodePoint, 1, true },
    FieldRule { "second", ValueKind::Integer, 0, LastCodePoint, 1, true },
    FieldRule { "amount", ValueKind::Integer, ShortLeast, ShortMost, 1, true },
};

enum class LineKind
{
    Info,
    Common,
    Page,
    Chars,
    Char,
    Kernings,
    Kerning
};

struct LineRule
{
    std::string_view Tag;
    LineKind Kind;
    std::span<const FieldRule> Fields;
};

constexpr std::array<LineRule, 7> LineRules = { {
    { "info", LineKind::Info, InfoFields },
    { "common", LineKind::Common, CommonFields },
    { "page", LineKind::Page, PageFields },
    { "chars", LineKind::Chars, CharsFields },
    { "char", LineKind::Char, CharFields },
    { "kernings", LineKind::Kernings, KerningsFields },
    { "kerning", LineKind::Kerning, KerningFields },
} };

// What the fields of one line hold, in the order of its rule; of the texts, only the charset
// is kept.
struct LineValues
{
    std::span<const FieldRule> Fields;
    std::array<std::optional<std::int64_t>, 12> Numbers;
    std::optional<std::string> Charset;

    std::optional<std::int64_t> Given(std::string_view name) const
    {
        const auto field = std::ranges::find(Fields, name, &FieldRule::Name);
        return Numbers[static_cast<std::size_t>(field - Fields.begin())];
    }
    std::int64_t Number(std::string_view name, std::int64_t absent = 0) const
    {
        return Given(name).value_or(absent);
    }
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// Where the word starting at at ends: at the next blank, or at stop.
std::size_t WordEnd(std::string_view text, std::size_t at, char stop = ' ')
{
    while (at < text.size() && !IsBlank(text[at]) && text[at] != stop)
        ++at;
    return at;
}

// An entry with the line it came from, for a fault found once the whole file is read.
template <typename Entry> struct Listed
{
    Entry Value;
    std::size_t Line = 0;
};

class MetricsReader
{
public:
    explicit MetricsReader(std::string name)
        : m_name(std::move(name))
    { }

    void Line(std::string_view line)
    {
        ++m_line;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > metrics_file::MostLineBytes)
            Fail("the line is longer than " + std::to_string(metrics_file::MostLineBytes)
                + " bytes");
        const std::size_t at = SkipBlanks(line, 0);
        if (at == line.size())
            return;
        const std::size_t end = WordEnd(line, at);
        const std::string_view tag = line.substr(at, end - at);
        const auto rule = std::ranges::find(LineRules, tag, &LineRule::Tag);
        if (rule == LineRules.end())
            Fail("unknown line '" + std::string(tag)
                + "'; the lines read are info, common, page, chars, char, kernings and kerning");
        const LineValues values = ReadFields(*rule, line.substr(end));
        Take(rule->Kind, values);
    }

    GlyphMetrics Finish()
    {
        if (m_commonLine == 0)
            throw Error(
                "the file has no common line, which gives the line height and base", m_name, "");
        if (m_byteIds)
            ToCodePoints();
        std::vector<CharacterMetrics> characters = WithoutLines(
            m_characters,
            [](const CharacterMetrics& metrics) {
                return std::tuple(metrics.CodePoint, metrics.Variant);
            },
            [](const CharacterMetrics& metrics) {
                return "char line for "
                    + (metrics.Variant == 1 ? std::string()
                                            : "variant " + std::to_string(metrics.Variant) + " of ")
                    + CodePointName(metrics.CodePoint);
            });
        std::vector<KerningPair> pairs = WithoutLines(
            m_pairs, [](const KerningPair& pair) { return std::tuple(pair.First, pair.Second); },
            [](const KerningPair& pair) {
                return "kerning line for " + CodePointName(pair.First) + " "
                    + CodePointName(pair.Second);
            });
        if (m_lateFault)
            FailAt(m_lateFault->Line, m_lateFault->Value);
        return GlyphMetrics(m_lineHeight, m_base, std::move(characters), std::move(pairs));
    }

private:
    // The entries in the order of their keys, each key once; a second entry of a key is a fault
    // on its line.
    template <typename Entry, typename Key, typename Describe>
    std::vector<Entry> WithoutLines(
        std::vector<Listed<Entry>>& listed, const Key& key, const Describe& describe)
    {
        std::ranges::stable_sort(
            listed, {}, [&key](const Listed<Entry>& entry) { return key(entry.Value); });
        std::vector<Entry> entries;
        entries.reserve(listed.size());
        std::size_t first = 0;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (i > 0 && key(listed[i].Value) == key(listed[first].Value))
                NoteLateFault(listed[i].Line,
                    "a second " + describe(listed[i].Value) + " (the first is line "
                        + std::to_string(listed[first].Line) + ")");
            else
                first = i;
            entries.push_back(listed[i].Value);
        }
        listed = {};
        return entries;
    }

    // Of the faults found once the whole file is read, the one on the earliest line is told,
    // as a reader going down the file would meet it.
    void NoteLateFault(std::size_t line, std::string message)
    {
        if (!m_lateFault || line < m_lateFault->Line)
            m_lateFault = Listed<std::string> { std::move(message), line };
    }

    [[noreturn]] void FailAt(std::size_t line, const std::string& message) const
    {
        throw Error("line " + std::to_string(line) + ": " + message, m_name, "");
    }
    [[noreturn]] void Fail(const std::string& message) const { FailAt(m_line, message); }

    LineValues ReadFields(const LineRule& rule, std::string_view rest) const
    {
        LineValues values { rule.Fields, {}, std::nullopt };
        std::array<bool, 12> seen {};
        std::size_t at = 0;
        for (;;) {
            at = SkipBlanks(rest, at);
            if (at == rest.size())
                break;
            const std::size_t equals = rest.find('=', at);
            const std::size_t keyEnd = WordEnd(rest, at, '=');
            if (equals != keyEnd)
                Fail("'" + std::string(rest.substr(at, keyEnd - at))
                    + "' is no field; fields are NAME=VALUE");
            const std::string_view key = rest.substr(at, keyEnd - at);
            const auto field = std::ranges::find(rule.Fields, key, &FieldRule::Name);
            if (field == rule.Fields.end())
                Fail("unknown field '" + std::string(key) + "' in " + ArticleFor(rule.Tag)
                    + std::string(rule.Tag) + " line");
            const auto index = static_cast<std::size_t>(field - rule.Fields.begin());
            if (seen[index])
                Fail("the field " + std::string(key) + " is given twice");
            seen[index] = true;
            at = equals + 1;
            std::string_view value;
            if (at < rest.size() && rest[at] == '"') {
                const std::size_t close = rest.find('"', at + 1);
                if (close == std::string_view::npos)
                    Fail("the value of " + std::string(key) + " has no closing quote");
                value = rest.substr(at + 1, close - at - 1);
                at = close + 1;
                if (at < rest.size() && !IsBlank(rest[at]))
                    Fail("a blank must follow the quoted value of " + std::string(key));
            } else {
                const std::size_t end = WordEnd(rest, at);
                value = rest.substr(at, end - at);
                at = end;
            }
            if (field->Kind == ValueKind::Text) {
                if (field->Name == "charset")
                    values.Charset = std::string(value);
                continue;
            }
            if (field->Kind == ValueKind::IntegerList) {
                ReadList(*field, value);
                continue;
            }
            values.Numbers[index] = ReadNumber(*field, value);
        }
        for (std::size_t i = 0; i < rule.Fields.size(); ++i) {
            if (rule.Fields[i].Required && !seen[i])
                Fail(ArticleFor(rule.Tag, true) + std::string(rule.Tag) + " line needs "
                    + std::string(rule.Fields[i].Name));
        }
        return values;
    }

    static std::string ArticleFor(std::string_view tag, bool capital = false)
    {
        const bool vowel = tag == "info";
        return std::string(capital ? (vowel ? "An " : "A ") : (vowel ? "an " : "a "));
    }

    std::int64_t ReadNumber(const FieldRule& field, std::string_view value) const
    {
        std::int64_t number = 0;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, number);
        if (value.empty() || stop != end
            || (error != std::errc {} && error != std::errc::result_out_of_range))
            Fail(std::string(field.Name) + "='" + std::string(value) + "' is not an integer");
        if (error == std::errc::result_out_of_range || number < field.Least || number > field.Most)
            Fail(std::string(field.Name) + "=" + std::string(value) + " is out of range: "
                + std::to_string(field.Least) + " to " + std::to_string(field.Most));
        return number;
    }

    void ReadList(const FieldRule& field, std::string_view value) const
    {
        std::size_t count = 0;
        std::size_t at = 0;
        for (;;) {
            const std::size_t comma = std::min(value.find(',', at), value.size());
            ReadNumber(field, value.substr(at, comma - at));
            ++count;
            if (comma == value.size())
                break;
            at = comma + 1;
        }
        if (count != field.Count)
            Fail(std::string(field.Name) + "=" + std::string(value) + " is not a list of "
                + std::to_string(field.Count) + " integers");
    }

    void Take(LineKind kind, const LineValues& values)
    {
        const auto number32
            = [&](std::string_view name) { return static_cast<std::int32_t>(values.Number(name)); };
        switch (kind) {
        case LineKind::Info:
            Once(m_infoLine, "info");
            TakeCharset(values);
            return;
        case LineKind::Common:
            Once(m_commonLine, "common");
            m_lineHeight = number32("lineHeight");
            m_base = number32("base");
            return;
        case LineKind::Char:
            if (static_cast<std::int64_t>(m_characters.size()) == metrics_file::MostCharacters)
                Fail("more than " + std::to_string(metrics_file::MostCharacters) + " char lines");
            m_characters.push_back(
                { { static_cast<char32_t>(values.Number("id")),
                      static_cast<std::size_t>(values.Number("variant", 1)),
                      { number32("xoffset"), number32("yoffset"), number32("xadvance") } },
                    m_line });
            return;
        case LineKind::Kerning:
            if (static_cast<std::int64_t>(m_pairs.size()) == metrics_file::MostPairs)
                Fail("more than " + std::to_string(metrics_file::MostPairs) + " kerning lines");
            m_pairs.push_back(
                { { static_cast<char32_t>(values.Number("first")),
                      static_cast<char32_t>(values.Number("second")), number32("amount") },
                    m_line });
            return;
        case LineKind::Page:
        case LineKind::Chars:
        case LineKind::Kernings:
            return;
        }
    }

    void Once(std::size_t& first, std::string_view tag) const
    {
        if (first != 0)
            Fail("a second " + std::string(tag) + " line (the first is line "
                + std::to_string(first) + ")");
        first = m_line;
    }

    // Ids are code points, but for the byte charsets of a font made without Unicode.
    void TakeCharset(const LineValues& values)
    {
        if (values.Number("unicode") == 1)
            return;
        const std::string charset = values.Charset.value_or("");
        if (charset.empty() || SameInAnyCase(charset, "ANSI"))
            return;
        if (SameInAnyCase(charset, "RUSSIAN")) {
            m_byteIds = true;
            return;
        }
        Fail("charset '" + charset
            + "' is not read: give the ids as code points (unicode=1), or as the bytes of "
              "charset ANSI or RUSSIAN");
    }

    void ToCodePoints()
    {
        const auto byte = [this](char32_t id, std::size_t line, std::string_view field) {
            if (id > 0xFF)
                NoteLateFault(line,
                    std::string(field) + "=" + std::to_string(id)
                        + " is no byte, which charset RUSSIAN makes every id");
            return Cp1251ToUnicode(static_cast<unsigned char>(id));
        };
        for (Listed<CharacterMetrics>& listed : m_characters)
            listed.Value.CodePoint = byte(listed.Value.CodePoint, listed.Line, "id");
        for (Listed<KerningPair>& listed : m_pairs) {
            listed.Value.First = byte(listed.Value.First, listed.Line, "first");
            listed.Value.Second = byte(listed.Value.Second, listed.Line, "second");
        }
    }

    std::string m_name;
    std::size_t m_line = 0;
    std::size_t m_infoLine = 0;
    std::size_t m_commonLine = 0;
    bool m_byteIds = false;
    std::int32_t m_lineHeight = 0;
    std::int32_t m_base = 0;
    std::vector<Listed<CharacterMetrics>> m_characters;
    std::vector<Listed<KerningPair>> m_pairs;
    std::optional<Listed<std::string>> m_lateFault;
};

} // namespace

GlyphMetrics ParseMetrics(std::string_view bytes, const std::string& name)
{
    MetricsReader reader(name);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        reader.Line(bytes.substr(at, end - at));
        at = end + 1;
    }
    return reader.Finish();
}

GlyphMetrics ReadMetricsFile(const std::string& path)
{
    FileBytes file(path);
    MetricsReader reader(path);
    std::string line;
    std::uint64_t offset = 0;
    while (offset < file.Size()) {
        const auto count = static_cast<std::size_t>(
            std::min<std::uint64_t>(file.Size() - offset, ByteSource::MostBytesAtOnce));
        const std::span<const std::uint8_t> piece = file.Read(offset, count);
        offset += count;
        for (const std::uint8_t byte : piece) {
            if (byte == '\n') {
                reader.Line(line);
                line.clear();
            } else if (line.size() <= metrics_file::MostLineBytes + 1) {
                // A line past the bound is refused at its end; what it holds beyond doesn't matter.
                line += static_cast<char>(byte);
            }
        }
    }
    if (!line.empty())
        reader.Line(line);
    return reader.Finish();
}

} // namespace tessograph
