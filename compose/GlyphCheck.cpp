#include "GlyphCheck.h"

#include "Cp1251.h"
#include "Error.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "GlyphVariants.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace tessograph {

std::optional<std::string> MetricsGlyphName(
    const CharacterMetrics& metrics, const TSymbolTable& table)
{
    const std::optional<unsigned char> character = Cp1251ByteOf(metrics.CodePoint);
    if (!character)
        return std::nullopt;
    const std::string name = GlyphNameFor(*character, table);
    return metrics.Variant == 1 ? name : GlyphVariantName(name, metrics.Variant);
}

UnusedMetrics FindUnusedMetrics(const ComposeSettings& settings, GlyphLibrary& library)
{
    UnusedMetrics unused;
    if (!settings.Metrics)
        return unused;
    // Characters and variants are named many times over, by the pairs and the variants after
    // them, so each file is looked up once.
    std::map<std::pair<char32_t, std::size_t>, bool> files;
    const auto hasFile = [&](char32_t codePoint, std::size_t variant) {
        const auto [at, added] = files.try_emplace({ codePoint, variant }, false);
        if (added) {
            const std::optional<std::string> name
                = MetricsGlyphName({ codePoint, variant, {} }, settings.Table);
            at->second = name && GlyphLibrary::CanNameAFile(*name)
                && library.Locate(settings.GlyphFolder, *name).has_value();
        }
        return at->second;
    };
    // Variants are used only up to the first number without a file, after the glyph's own.
    const auto used = [&](const CharacterMetrics& metrics) {
        for (std::size_t variant = 1; variant <= metrics.Variant; ++variant) {
            if (!hasFile(metrics.CodePoint, variant))
                return false;
        }
        return true;
    };
    for (const CharacterMetrics& metrics : settings.Metrics->Characters()) {
        if (!used(metrics))
            unused.Characters.push_back(metrics);
    }
    const auto hasOwnGlyph = [&](char32_t codePoint) { return hasFile(codePoint, 1); };
    for (const KerningPair& pair : settings.Metrics->Pairs()) {
        if (!hasOwnGlyph(pair.First))
            unused.Pairs.push_back({ pair, pair.First });
        else if (!hasOwnGlyph(pair.Second))
            unused.Pairs.push_back({ pair, pair.Second });
    }
    return unused;
}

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
    // False for a file that would stop a conversion, which is listed once.
    const auto readable = [&](const std::string& file, const std::string& name) {
        const bool known = std::any_of(check.UnreadableGlyphs.begin(), check.UnreadableGlyphs.end(),
            [&](const GlyphCheck::Unreadable& unreadable) { return unreadable.File == file; });
        if (known)
            return false;
        try {
            // Only the errors count here, so no pixel is kept.
            library.Find(settings.GlyphFolder, name, PixelBounds { 0, 0 });
        } catch (const Error& error) {
            check.UnreadableGlyphs.push_back({ file, error.what() });
            return false;
        }
        return true;
    };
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
        if (!readable(*file, name) || !settings.Look.Variants)
            continue;
        std::size_t count = 1;
        for (;;) {
            const std::string variant = GlyphVariantName(name, count + 1);
            const std::optional<std::string> variantFile
                = library.Locate(settings.GlyphFolder, variant);
            if (!variantFile || !readable(*variantFile, variant))
                break;
            ++count;
        }
        if (count > 1)
            check.GlyphVariants.push_back({ character, name, count });
    }
    for (const auto& [folder, reason] : library.UnlistableFolders())
        check.UnlistableFolders.push_back({ folder, reason });
    return check;
}

} // namespace tessograph
