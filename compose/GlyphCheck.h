#pragma once

#include "ComposeSettings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessograph {

class GlyphLibrary;

// Which characters of a text would draw nothing, and which glyph files would stop a
// conversion, found without drawing and without stopping at the first fault.
struct GlyphCheck
{
    struct Missing
    {
        unsigned char Character = 0;
        // Windows-1251, after the symbol table.
        std::string GlyphName;
        // False where the name can't name a file, so that nothing was looked up.
        bool LookedUp = true;
        std::size_t Occurrences = 0;

        bool operator==(const Missing&) const = default;
    };

    struct Unreadable
    {
        // The file on disk that answers to the glyph path.
        std::string File;
        // The error a conversion would raise at the first character drawn from it.
        std::string Message;

        bool operator==(const Unreadable&) const = default;
    };

    // Every character but CR and LF, which never draw, counted as often as it occurs.
    std::size_t Characters = 0;
    // One entry per character, in the order of first occurrence.
    std::vector<Missing> MissingGlyphs;
    // One entry per file, however many characters it serves.
    std::vector<Unreadable> UnreadableGlyphs;

    struct Unlistable
    {
        std::string Folder;
        // The system's words.
        std::string Reason;

        bool operator==(const Unlistable&) const = default;
    };

    // The folders whose listing was refused, so that a glyph differing from its name only in
    // letter case could not be found in them and counts as missing.
    std::vector<Unlistable> UnlistableFolders;

    struct Variants
    {
        unsigned char Character = 0;
        std::string GlyphName;
        // The glyph's own file included.
        std::size_t Count = 0;

        bool operator==(const Variants&) const = default;
    };

    // With the look's variants: one entry per character whose glyph has variants, in the order
    // of first occurrence, counting those up to the first that is missing or can't be read.
    std::vector<Variants> GlyphVariants {};

    bool operator==(const GlyphCheck&) const = default;
};

// The entries of a glyph set's metrics that name a character, or a variant, without a glyph
// file in the set, or a variant after a number without one, in the metrics' order: a conversion
// never uses them.
struct UnusedMetrics
{
    std::vector<CharacterMetrics> Characters;
    // With the first of the pair's characters that has no glyph.
    struct Pair
    {
        KerningPair Kerning;
        char32_t Unused = 0;

        bool operator==(const Pair&) const = default;
    };
    std::vector<Pair> Pairs;

    bool operator==(const UnusedMetrics&) const = default;
};

// The glyph name of a listed glyph: none for a character outside Windows-1251.
std::optional<std::string> MetricsGlyphName(
    const CharacterMetrics& metrics, const TSymbolTable& table);

// Looks up every character that the settings' metrics list, in their glyph folder and through
// their table; nothing without metrics.
UnusedMetrics FindUnusedMetrics(const ComposeSettings& settings, GlyphLibrary& library);

// Names and finds the glyph of every distinct character as a conversion does, in the
// settings' glyph folder and through their table.
GlyphCheck CheckGlyphs(
    const std::string& text, const ComposeSettings& settings, GlyphLibrary& library);

} // namespace tessograph
