#include "GlyphCheck.h"

#include "Error.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tessograph {

GlyphCheck CheckGlyphs(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library)
{
    std::array<std::size_t, 256> occurrences {};
    std::vector<unsigned char> firstOccurrences;
    for (const char byte : text) {
        const auto character = static_cast<unsigned char>(byte);
        if (occurrences[character]++ == 0)
            firstOccurrences.push_back(character);
    }

    GlyphCheck check;
    for (const unsigned char character : firstOccurrences) {
        if (character == '\r' || character == '\n')
            continue;
        check.Characters += occurrences[character];
        const std::string name = GlyphNameFor(character, settings.Table);
        const std::optional<std::string> file = library.Locate(settings.GlyphFolder, name);
        if (!file) {
            check.MissingGlyphs.push_back(
                { character, name, GlyphLibrary::CanNameAFile(name), occurrences[character] });
            continue;
        }
        const bool known = std::any_of(check.UnreadableGlyphs.begin(), check.UnreadableGlyphs.end(),
            [&](const GlyphCheck::Unreadable& unreadable) { return unreadable.File == *file; });
        if (known)
            continue;
        try {
            // Only the errors count here, so no pixel is kept.
            library.Find(settings.GlyphFolder, name, PixelBounds { 0, 0 });
        } catch (const Error& error) {
            check.UnreadableGlyphs.push_back({ *file, error.what() });
        }
    }
    for (const auto& [folder, reason] : library.UnlistableFolders())
        check.UnlistableFolders.push_back({ folder, reason });
    return check;
}

} // namespace tessograph
