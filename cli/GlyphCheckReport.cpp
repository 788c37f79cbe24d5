#include "GlyphCheckReport.h"

#include "Cp1251.h"
#include "Error.h"
#include "GlyphCheck.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "OneLine.h"
#include "OtherGlyphFiles.h"
#include "SettingsFromOptions.h"
#include "TextInput.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace tessograph {

namespace {

// A character as UTF-8 for the screen, a control character by its code point, so that no
// field of a report line can break it or hide.
void AppendShown(std::string& shown, char32_t codePoint)
{
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0))
        shown += CodePointName(codePoint);
    else
        AppendUtf8(shown, codePoint);
}

std::string ShownCodePoint(char32_t codePoint)
{
    std::string shown;
    AppendShown(shown, codePoint);
    return shown;
}

// Windows-1251 text, each character shown by AppendShown.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char byte : text)
        AppendShown(shown, Cp1251ToUnicode(static_cast<unsigned char>(byte)));
    return shown;
}

std::string ByteCode(unsigned char character)
{
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(character));
    return code;
}

// The fields with tabs between them, and the line's end.
std::string ReportLine(std::initializer_list<std::string_view> fields)
{
    std::string line;
    for (const std::string_view field : fields) {
        line += field;
        line += '\t';
    }
    line.back() = '\n';
    return line;
}

// A character of a UTF-8 text that Windows-1251 lacks: no byte and no glyph name, so nothing was
// looked up.
std::string ForeignLine(const ForeignCharacter& foreign)
{
    return ReportLine({ "missing", ShownCodePoint(foreign.CodePoint),
        CodePointName(foreign.CodePoint), "-", "-", std::to_string(foreign.Occurrences) });
}

std::array<std::size_t, 256> FirstIndexOfEachByte(const std::string& text)
{
    std::array<std::size_t, 256> firstAt;
    firstAt.fill(std::string::npos);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t& first = firstAt[static_cast<unsigned char>(text[i])];
        if (first == std::string::npos)
            first = i;
    }
    return firstAt;
}

// The missing lines in the order of first occurrence, with the foreign characters in place of
// the one stand-in that the check saw for them all.
std::vector<std::string> MissingLines(const GlyphCheck& check, const TextToCompose& input,
    const ComposeSettings& settings, const GlyphLibrary& library)
{
    std::vector<std::pair<std::size_t, std::string>> lines;
    // Only foreign characters need the places; the check's lines come in their order already.
    const std::array<std::size_t, 256> firstAt = input.Foreign.empty()
        ? std::array<std::size_t, 256> {}
        : FirstIndexOfEachByte(input.Text);
    for (const GlyphCheck::Missing& missing : check.MissingGlyphs) {
        if (missing.Character == static_cast<unsigned char>(ForeignStandIn))
            continue;
        const std::string name = Shown(missing.GlyphName);
        const std::string path = missing.LookedUp
            ? OnOneLine(GlyphPathFor(settings.GlyphFolder, name, library.Extension()))
            : "-";
        lines.emplace_back(firstAt[missing.Character],
            ReportLine({ "missing", Shown(std::string(1, static_cast<char>(missing.Character))),
                ByteCode(missing.Character), name, path, std::to_string(missing.Occurrences) }));
    }
    for (const ForeignCharacter& foreign : input.Foreign)
        lines.emplace_back(foreign.FirstAt, ForeignLine(foreign));
    std::stable_sort(
        lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (auto& [firstAt, text] : lines)
        texts.push_back(std::move(text));
    return texts;
}

void WriteMetricsLines(const ComposeOptions& options, const ComposeSettings& settings,
    GlyphLibrary& library, std::ostream& out)
{
    const GlyphMetrics& metrics = *settings.Metrics;
    out << ReportLine({ "metrics", OnOneLine(MetricsPath(options.Glyphs, settings.GlyphFolder)),
        std::to_string(metrics.Characters().size()), std::to_string(metrics.Pairs().size()) });
    const UnusedMetrics unused = FindUnusedMetrics(settings, library);
    for (const CharacterMetrics& character : unused.Characters) {
        const std::optional<std::string> name = MetricsGlyphName(character, settings.Table);
        out << ReportLine({ "metrics-unused", CodePointName(character.CodePoint),
            ShownCodePoint(character.CodePoint), "char", name ? Shown(*name) : "-" });
    }
    for (const UnusedMetrics::Pair& pair : unused.Pairs)
        out << ReportLine(
            { "metrics-unused", CodePointName(pair.Unused), ShownCodePoint(pair.Unused), "kerning",
                CodePointName(pair.Kerning.First), CodePointName(pair.Kerning.Second) });
}

} // namespace

int CheckFile(const ComposeOptions& options, std::ostream& out, const Notices& notices)
{
    const ComposeSettings settings = SettingsFor(options, notices);
    const TextToCompose input = ReadComposeText(options.TextPath, options.Text.Encoding, notices);
    GlyphLibrary library(GlyphFilesFor(options));
    const GlyphCheck check = CheckGlyphs(input.Text, settings, library);
    const std::vector<std::string> missingLines = MissingLines(check, input, settings, library);
    if (!options.Quiet) {
        for (const std::string& line : missingLines)
            out << line;
        for (const GlyphCheck::Unreadable& unreadable : check.UnreadableGlyphs)
            out << "unreadable\t" << OnOneLine(unreadable.File) << '\t'
                << OnOneLine(ErrorBoxText(unreadable.Message)) << '\n';
        for (const GlyphCheck::Unlistable& unlistable : check.UnlistableFolders)
            out << "unlistable\t" << OnOneLine(unlistable.Folder) << '\t'
                << ErrorBoxText("The folder can't be listed: " + unlistable.Reason) << '\n';
        for (const GlyphCheck::Variants& variants : check.GlyphVariants)
            out << "variants\t" << Shown(std::string(1, static_cast<char>(variants.Character)))
                << '\t' << ByteCode(variants.Character) << '\t' << Shown(variants.GlyphName) << '\t'
                << variants.Count << '\n';
        if (settings.Metrics)
            WriteMetricsLines(options, settings, library, out);
    }
    out << check.Characters << " characters, " << missingLines.size() << " without a glyph, "
        << check.UnreadableGlyphs.size() << " unreadable\n";
    TellOfOtherGlyphFiles(check, settings, library, notices);
    const bool complete = missingLines.empty() && check.UnreadableGlyphs.empty();
    return complete ? 0 : 3;
}

} // namespace tessograph
