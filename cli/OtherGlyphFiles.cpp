#include "OtherGlyphFiles.h"

#include "GlyphNaming.h"
#include "PngGlyphReader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessograph {

namespace {

GlyphLibrary OtherTypeThan(const GlyphLibrary& library)
{
    GlyphFileType png = PngGlyphFiles();
    return GlyphLibrary(library.Extension() == png.Extension ? BmpGlyphFiles() : std::move(png));
}

// One name for each distinct character, so that the count is of characters.
void Tell(const std::vector<std::string>& names, const std::string& folder,
    const GlyphLibrary& library, GlyphLibrary& other, const Notices& notices)
{
    const auto found = static_cast<std::size_t>(std::count_if(names.begin(), names.end(),
        [&](const std::string& name) { return other.Locate(folder, name).has_value(); }));
    if (found == 0)
        return;
    // The option's words are the extensions without their dot.
    const std::string& otherExtension = other.Extension();
    notices.Say(std::to_string(found)
        + (found == 1 ? " character has" : " distinct characters have") + " no "
        + library.Extension() + " glyph in " + folder + " but a " + otherExtension
        + " one; give --glyph-ext " + otherExtension.substr(1) + " to use "
        + (found == 1 ? "it" : "them"));
}

} // namespace

void TellOfOtherGlyphFiles(const std::string& text, const ComposeSettings& settings,
    const GlyphLibrary& library, const Notices& notices)
{
    const std::set<std::string>& missed = library.MissedNames();
    if (missed.empty())
        return;
    GlyphLibrary other = OtherTypeThan(library);
    // The text is read again only for a miss that can be told: most are a glyph set's gaps, or
    // variants past the last, without a file of the other type either.
    if (std::none_of(missed.begin(), missed.end(), [&](const std::string& name) {
            return other.Locate(settings.GlyphFolder, name).has_value();
        }))
        return;
    std::array<bool, 256> occurs {};
    for (const char byte : text)
        occurs[static_cast<unsigned char>(byte)] = true;
    std::vector<std::string> names;
    for (std::size_t character = 0; character < occurs.size(); ++character) {
        std::string name = GlyphNameFor(static_cast<unsigned char>(character), settings.Table);
        if (occurs[character] && missed.contains(name))
            names.push_back(std::move(name));
    }
    Tell(names, settings.GlyphFolder, library, other, notices);
}

void TellOfOtherGlyphFiles(const GlyphCheck& check, const ComposeSettings& settings,
    const GlyphLibrary& library, const Notices& notices)
{
    std::vector<std::string> names;
    for (const GlyphCheck::Missing& missing : check.MissingGlyphs)
        names.push_back(missing.GlyphName);
    if (names.empty())
        return;
    GlyphLibrary other = OtherTypeThan(library);
    Tell(names, settings.GlyphFolder, library, other, notices);
}

} // namespace tessograph
