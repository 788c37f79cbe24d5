#include "Cp1251.h"
#include "Error.h"
#include "HeapBound.h"
#include "MetricsFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using tessograph::CharacterMetrics;
using tessograph::GlyphMetrics;
using tessograph::GlyphPlacement;
using tessograph::KerningPair;

const std::string Name = "fuzzed.fnt";

[[noreturn]] void Crash(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void Check(bool condition, const char* what)
{
    if (!condition)
        Crash(what);
}

// The metrics, or the message of the error that refused the bytes.
struct Outcome
{
    std::optional<GlyphMetrics> Metrics;
    std::string Message;
};

Outcome Parse(std::string_view bytes)
{
    try {
        return { tessograph::ParseMetrics(bytes, Name), {} };
    } catch (const tessograph::Error& error) {
        Check(error.File() == Name, "an error that doesn't name the file");
        return { std::nullopt, error.what() };
    }
}

bool IsShort(std::int32_t value)
{
    return value >= -32768 && value <= 32767;
}

// Every error but the missing common line names a line of the file.
void CheckMessage(const std::string& message, std::string_view bytes)
{
    if (message == "the file has no common line, which gives the line height and base")
        return;
    Check(message.starts_with("line "), "an error without its line");
    const std::size_t colon = message.find(": ");
    Check(colon != std::string::npos && colon > 5, "an error without its line");
    std::size_t line = 0;
    for (const char digit : std::string_view(message).substr(5, colon - 5)) {
        Check(digit >= '0' && digit <= '9', "an error without its line");
        line = line * 10 + static_cast<std::size_t>(digit - '0');
    }
    const auto lines = static_cast<std::size_t>(std::ranges::count(bytes, '\n')) + 1;
    Check(line >= 1 && line <= lines, "an error naming a line the file doesn't have");
}

// What the reader promises: values in the ranges of the binary form, each character, variant
// and pair once and in order, and the walk's look-ups by byte agreeing with the lists.
void CheckMetrics(const GlyphMetrics& metrics)
{
    Check(
        metrics.LineHeight() >= 0 && metrics.LineHeight() <= 0xFFFF, "a line height past 16 bits");
    Check(metrics.Base() >= 0 && metrics.Base() <= 0xFFFF, "a base past 16 bits");

    const std::vector<CharacterMetrics>& characters = metrics.Characters();
    Check(characters.size() <= static_cast<std::size_t>(tessograph::metrics_file::MostCharacters),
        "more characters than the bound");
    std::int64_t left = 0;
    std::int64_t up = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const CharacterMetrics& c = characters[i];
        Check(c.CodePoint <= 0x10FFFF, "a character past U+10FFFF");
        Check(c.Variant >= 1 && c.Variant <= 0xFFFF, "a variant out of range");
        Check(IsShort(c.Placement.XOffset) && IsShort(c.Placement.YOffset)
                && IsShort(c.Placement.XAdvance),
            "a placement past a short");
        if (i > 0)
            Check(std::tuple(characters[i - 1].CodePoint, characters[i - 1].Variant)
                    < std::tuple(c.CodePoint, c.Variant),
                "characters out of order or twice");
        left = std::max<std::int64_t>(left, -std::int64_t { c.Placement.XOffset });
        up = std::max<std::int64_t>(up, -std::int64_t { c.Placement.YOffset });
    }

    const std::vector<KerningPair>& pairs = metrics.Pairs();
    Check(pairs.size() <= static_cast<std::size_t>(tessograph::metrics_file::MostPairs),
        "more pairs than the bound");
    std::vector<std::int32_t> kerning(256 * 256, 0);
    std::int64_t back = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const KerningPair& pair = pairs[i];
        Check(pair.First <= 0x10FFFF && pair.Second <= 0x10FFFF, "a pair past U+10FFFF");
        Check(IsShort(pair.Amount), "a kerning amount past a short");
        if (i > 0)
            Check(std::tuple(pairs[i - 1].First, pairs[i - 1].Second)
                    < std::tuple(pair.First, pair.Second),
                "pairs out of order or twice");
        const auto first = tessograph::Cp1251ByteOf(pair.First);
        const auto second = tessograph::Cp1251ByteOf(pair.Second);
        if (first && second) {
            kerning[*first * 256u + *second] = pair.Amount;
            back = std::max<std::int64_t>(back, -std::int64_t { pair.Amount });
        }
    }
    bool kerns = false;
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::int32_t amount = kerning[first * 256 + second];
            kerns = kerns || amount != 0;
            Check(metrics.KerningOf(
                      static_cast<unsigned char>(first), static_cast<unsigned char>(second))
                    == amount,
                "KerningOf disagrees with the pairs");
        }
    }
    Check(metrics.Kerns() == kerns, "Kerns() disagrees with the pairs");
    Check(metrics.ReachLeft() >= left + back, "a glyph drawn further left than the reach");
    Check(metrics.ReachUp() >= up, "a glyph drawn further up than the reach");

    // By byte: variants 1 to 3 of every byte, and each listed variant and the one after it.
    std::map<std::tuple<char32_t, std::size_t>, GlyphPlacement> listed;
    for (const CharacterMetrics& c : characters)
        listed[std::tuple(c.CodePoint, c.Variant)] = c.Placement;
    const auto expect = [&](unsigned char byte, std::size_t variant) {
        const char32_t codePoint = tessograph::Cp1251ToUnicode(byte);
        auto at = listed.find(std::tuple(codePoint, variant));
        if (at == listed.end())
            at = listed.find(std::tuple(codePoint, std::size_t { 1 }));
        const std::optional<GlyphPlacement> expected
            = at == listed.end() ? std::nullopt : std::optional(at->second);
        Check(metrics.PlacementOf(byte, variant) == expected,
            "PlacementOf disagrees with the characters");
    };
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (std::size_t variant = 1; variant <= 3; ++variant)
            expect(static_cast<unsigned char>(byte), variant);
    }
    for (const CharacterMetrics& c : characters) {
        if (const auto byte = tessograph::Cp1251ByteOf(c.CodePoint)) {
            expect(*byte, c.Variant);
            expect(*byte, c.Variant + 1);
        }
    }
}

// The same lines with CR LF ends where they had LF alone.
std::string WithCrLf(std::string_view bytes)
{
    std::string crlf;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            crlf += '\r';
        crlf += bytes[i];
    }
    return crlf;
}

} // namespace

// Any input may be refused with an Error naming the file and, but for a file without a common
// line, the line at fault; anything else escaping or a sanitizer report is a crash. What is
// read must keep the reader's promises (CheckMetrics), be held in a heap of at most 1 MiB
// beside 8 bytes for each byte read, and not change when the line ends become CR LF.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::int64_t before = fuzzing::LiveBytes.load();
    const fuzzing::HeapPeak heap;
    Outcome outcome = Parse(bytes);
    heap.CheckTheBound("ParseMetrics");
    if (fuzzing::PeakBytes.load() - before > (std::int64_t { 1 } << 20) + 8 * std::int64_t(size))
        Crash("the reader held more than its bound for the input's size");

    if (outcome.Metrics)
        CheckMetrics(*outcome.Metrics);
    else
        CheckMessage(outcome.Message, bytes);

    const Outcome crlf = Parse(WithCrLf(bytes));
    Check(crlf.Metrics == outcome.Metrics && crlf.Message == outcome.Message,
        "CR LF line ends read otherwise than LF");
    return 0;
}
