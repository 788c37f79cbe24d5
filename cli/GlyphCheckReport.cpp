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

#include <cstdio>

namespace tessograph {

namespace {

// Windows-1251 text as UTF-8 for the screen, control characters by their code point, so
// that no field of a report line can break it or hide.
std::string Shown(const std::string& text)
{
    std::string shown;
    for (const char byte : text) {
        const char32_t codePoint = Cp1251ToUnicode(static_cast<unsigned char>(byte));
        if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
            shown += code;
        } else {
            shown += Cp1251ToUtf8(std::string_view(&byte, 1));
        }
    }
    return shown;
}

std::string ByteCode(unsigned char character)
{
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(character));
    return code;
}

} // namespace

int CheckFile(const ComposeOptions& options, std::ostream& out, const Notices& notices)
{
    const ComposeSettings settings = SettingsFor(options);
    const std::string text = ReadComposeText(options.TextPath, notices);
    GlyphLibrary library(GlyphFilesFor(options));
    const GlyphCheck check = CheckGlyphs(text, settings, library);
    if (!options.Quiet) {
        for (const GlyphCheck::Missing& missing : check.MissingGlyphs) {
            const std::string byte = ByteCode(missing.Character);
            const std::string name = Shown(missing.GlyphName);
            const std::string path = missing.LookedUp
                ? OnOneLine(GlyphPathFor(settings.GlyphFolder, name, library.Extension()))
                : "-";
            out << "missing\t" << Shown(std::string(1, static_cast<char>(missing.Character)))
                << '\t' << byte << '\t' << name << '\t' << path << '\t' << missing.Occurrences
                << '\n';
        }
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
    }
    out << check.Characters << " characters, " << check.MissingGlyphs.size() << " without a glyph, "
        << check.UnreadableGlyphs.size() << " unreadable\n";
    TellOfOtherGlyphFiles(check, settings, library, notices);
    const bool complete = check.MissingGlyphs.empty() && check.UnreadableGlyphs.empty();
    return complete ? 0 : 3;
}

} // namespace tessograph
