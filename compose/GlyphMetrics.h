#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tessograph {

// Where a glyph's picture stands and how far it moves the pen, in pixels from the pen at the
// line's top: the fields of a bitmap font's character.
struct GlyphPlacement
{
    std::int32_t XOffset = 0;
    // Down from the line's top.
    std::int32_t YOffset = 0;
    std::int32_t XAdvance = 0;

    bool operator==(const GlyphPlacement&) const = default;
};

struct CharacterMetrics
{
    char32_t CodePoint = 0;
    // 1 for the character's own glyph, N for its variant NAME.N.
    std::size_t Variant = 1;
    GlyphPlacement Placement;

    bool operator==(const CharacterMetrics&) const = default;
};

struct KerningPair
{
    char32_t First = 0;
    char32_t Second = 0;
    // Added to the pen's move from First to Second.
    std::int32_t Amount = 0;

    bool operator==(const KerningPair&) const = default;
};

// A glyph set's metrics: its line, each listed glyph's placement and the kerning between
// characters. Characters are code points; the walk asks by Windows-1251 byte, the text's own.
class GlyphMetrics
{
public:
    // Each character and variant, and each pair, at most once.
    GlyphMetrics(std::int32_t lineHeight, std::int32_t base,
        std::vector<CharacterMetrics> characters, std::vector<KerningPair> pairs);

    std::int32_t LineHeight() const { return m_lineHeight; }
    // Rows from the line's top to the baseline.
    std::int32_t Base() const { return m_base; }
    // By code point, then variant.
    const std::vector<CharacterMetrics>& Characters() const { return m_characters; }
    // By first, then second code point.
    const std::vector<KerningPair>& Pairs() const { return m_pairs; }

    // The placement of a character's glyph (variant 1) or variant; a variant without its own
    // takes the glyph's. None for a character the metrics don't list.
    std::optional<GlyphPlacement> PlacementOf(unsigned char character, std::size_t variant) const;

    // False when no pair is of two Windows-1251 characters, so that a walk can skip the look-up.
    bool Kerns() const { return m_kerning != nullptr; }
    std::int32_t KerningOf(unsigned char first, unsigned char second) const
    {
        return m_kerning ? (*m_kerning)[first * 256u + second] : 0;
    }

    // How far left of the pen, and above the line's top, a glyph may be drawn: 0 or more.
    std::int64_t ReachLeft() const { return m_reachLeft; }
    std::int64_t ReachUp() const { return m_reachUp; }

    bool operator==(const GlyphMetrics& other) const
    {
        return m_lineHeight == other.m_lineHeight && m_base == other.m_base
            && m_characters == other.m_characters && m_pairs == other.m_pairs;
    }

private:
    std::int32_t m_lineHeight = 0;
    std::int32_t m_base = 0;
    std::vector<CharacterMetrics> m_characters;
    std::vector<KerningPair> m_pairs;
    // Every pair of bytes, made once: the walk looks a pair up at every character. Shared by
    // the copies, which settings are.
    std::shared_ptr<const std::array<std::int32_t, 256 * 256>> m_kerning;
    std::int64_t m_reachLeft = 0;
    std::int64_t m_reachUp = 0;
};

} // namespace tessograph
