#include "TextWalk.h"

#include "Error.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "VisibleGlyphPart.h"

#include <algorithm>
#include <limits>

namespace tessograph {

TextWalk::TextWalk(const ComposeSettings& settings, GlyphLibrary& library, GlyphPixels pixels)
    : m_settings(settings)
    , m_library(library)
    , m_keep(pixels == GlyphPixels::Visible ? VisibleGlyphPart(settings) : PixelBounds {})
    , m_random(settings.Look.Seed)
{
    const LayoutSettings& layout = settings.Layout;
    m_varies = settings.Look.Varies();
    m_breaksLines
        = layout.Wrap || layout.Align == Alignment::Centre || layout.Align == Alignment::Right;
    m_plain = layout.LetterSpacing >= 0 && layout.VerticalAlign == VerticalAlignment::Top
        && !settings.Metrics;
    if (settings.Metrics && settings.Metrics->Kerns())
        m_kerning = &*settings.Metrics;
    m_lineStart = layout.Margins.Left;
    m_areaWidth = std::int64_t { settings.Width } - layout.Margins.Left - layout.Margins.Right;
    m_wrapWidth = layout.Wrap ? m_areaWidth : std::numeric_limits<std::int64_t>::max();
    m_pageBottom = std::int64_t { settings.Height } - layout.Margins.Bottom;
    m_x = layout.Margins.Left;
    m_y = layout.Margins.Top;
}

namespace {

std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void TextWalk::SetPen(std::int64_t x, std::int64_t y)
{
    m_x = x;
    m_y = y;
    if (m_handBack != nullptr)
        *m_handBack = { Clamped(x), Clamped(y) };
}

void TextWalk::ThrowPenBack() const
{
    const std::int32_t letterSpacing = m_settings.Layout.LetterSpacing;
    const std::string spacing = "a letter spacing of " + std::to_string(letterSpacing);
    // The metrics alone, or with a spacing that a user may have given to tighten them.
    if (m_settings.Metrics)
        throw Error("The glyphs' advances and kerning with " + spacing
                + " move the pen back past the start of a line",
            letterSpacing < 0 ? Setting::LetterSpacing : Setting::Metrics);
    throw Error("A" + spacing.substr(1) + " moves the pen back past the start of a line",
        Setting::LetterSpacing);
}

void TextWalk::Resolve(unsigned char character)
{
    const CharacterGlyph resolved = CharacterGlyphFor(character,
        m_library.Find(m_settings.GlyphFolder, GlyphNameFor(character, m_settings.Table), m_keep),
        1);
    m_glyphs[character] = resolved.Picture;
    m_advance[character] = resolved.Advance;
    m_left[character] = resolved.Left;
    m_drop[character] = resolved.Drop;
    m_resolved[character] = true;
}

TextWalk::CharacterGlyph TextWalk::CharacterGlyphFor(
    unsigned char character, const Glyph* glyph, std::size_t variant) const
{
    const LayoutSettings& layout = m_settings.Layout;
    // A character without a glyph takes no room, its metrics unused; a blank still takes the
    // word spacing.
    GlyphPlacement placement;
    std::int64_t advance = 0;
    std::int64_t drop = 0;
    if (glyph != nullptr) {
        placement.XAdvance = glyph->Width;
        if (m_settings.Metrics)
            placement = m_settings.Metrics->PlacementOf(character, variant).value_or(placement);
        advance = std::int64_t { placement.XAdvance } + layout.LetterSpacing;
        drop = placement.YOffset;
        if (layout.VerticalAlign == VerticalAlignment::Bottom)
            drop = std::int64_t { m_settings.LineHeight() } - glyph->Height;
    }
    if (character == ' ') {
        if (layout.WordSpacing < -std::int64_t { placement.XAdvance })
            throw Error("A word spacing of " + std::to_string(layout.WordSpacing)
                    + " takes more than the blank's whole width",
                Setting::WordSpacing);
        advance += layout.WordSpacing;
    }
    return { glyph, advance, placement.XOffset, drop };
}

const std::vector<TextWalk::CharacterGlyph>& TextWalk::VariantsFor(unsigned char character)
{
    std::vector<CharacterGlyph>& variants = m_variants[character];
    if (!variants.empty())
        return variants;
    if (!m_settings.Look.Variants) {
        variants.push_back(
            { GlyphFor(character), m_advance[character], m_left[character], m_drop[character] });
        return variants;
    }
    for (const Glyph* glyph : FindGlyphVariants(
             m_library, m_settings.GlyphFolder, GlyphNameFor(character, m_settings.Table), m_keep))
        variants.push_back(CharacterGlyphFor(character, glyph, variants.size() + 1));
    if (variants.empty())
        variants.push_back(CharacterGlyphFor(character, nullptr, 1));
    return variants;
}

void TextWalk::MakeOccurrences(const std::string& text, std::size_t begin, std::size_t end)
{
    const LookSettings& look = m_settings.Look;
    m_occurrences.clear();
    m_occurrencesBegin = begin;
    for (std::size_t i = begin; i < end; ++i) {
        const auto character = static_cast<unsigned char>(text[i]);
        const std::vector<CharacterGlyph>& variants = VariantsFor(character);
        const CharacterGlyph& chosen
            = variants[m_picker.Pick(character, variants.size(), m_random)];
        Occurrence occurrence { chosen.Picture, chosen.Advance, chosen.Left, chosen.Left,
            chosen.Drop };
        // The gap after a glyph, and a blank's even without one. A draw never moves the pen
        // back: the step stays at least what the spacing alone makes it, or 0.
        if (look.SpacingJitter > 0 && (chosen.Picture != nullptr || character == ' '))
            occurrence.Advance = std::max(chosen.Advance + RandomOffset(look.SpacingJitter),
                std::min<std::int64_t>(chosen.Advance, 0));
        if (chosen.Picture != nullptr) {
            occurrence.OffsetX += RandomOffset(look.Jitter.X);
            occurrence.OffsetY += RandomOffset(look.Jitter.Y);
        }
        m_occurrences.push_back(occurrence);
    }
}

// Greedy: a line takes characters while its glyphs end within the wrap width, then breaks at
// its last gap, or, in a word wider than the line, before the character that does not fit.
// A line always takes its first glyph with pixels, so that the walk advances however narrow
// the line.
template <bool Varies>
void TextWalk::BreakLine(const std::string& text, std::size_t begin, std::size_t end)
{
    constexpr std::size_t NoBreak = std::string::npos;
    m_lines.clear();
    std::size_t lineBegin = begin;
    for (;;) {
        std::int64_t x = 0;
        std::int64_t edge = 0;
        std::int32_t gaps = 0;
        walk_parts::GapFinder finder;
        std::size_t breakAt = NoBreak;
        std::int64_t breakEdge = 0;
        std::int32_t breakGaps = 0;
        std::size_t next = end;
        for (std::size_t i = lineBegin; i < end; ++i) {
            const auto character = static_cast<unsigned char>(text[i]);
            const Glyph* glyph = GlyphAt<Varies>(text, i);
            const walk_parts::GapFinder::Mark mark = finder.Next(character);
            if (mark == walk_parts::GapFinder::Mark::GapStarts) {
                breakAt = i;
                breakEdge = edge;
                breakGaps = gaps;
            }
            x += KerningBefore<Varies>(text, i, lineBegin);
            const std::int64_t right = glyph != nullptr && glyph->Width > 0
                ? std::max(edge, x + LeftAt<Varies>(text, i) + glyph->Width)
                : edge;
            if (right > m_wrapWidth) {
                if (breakAt != NoBreak && breakEdge > 0) {
                    m_lines.push_back({ lineBegin, breakAt, breakEdge, breakGaps, false });
                    next = breakAt;
                    break;
                }
                if (edge > 0) {
                    m_lines.push_back({ lineBegin, i, edge, gaps, false });
                    next = i;
                    break;
                }
            }
            if (mark == walk_parts::GapFinder::Mark::GapEnds)
                ++gaps;
            edge = right;
            x += AdvanceAt<Varies>(text, i);
            if (x < 0)
                ThrowPenBack();
        }
        if (next == end) {
            m_lines.push_back({ lineBegin, end, edge, gaps, true });
            return;
        }
        // The blanks at a break are neither drawn nor the start of the next line.
        while (next < end && text[next] == ' ')
            ++next;
        if (next == end) {
            m_lines.back().Last = true;
            return;
        }
        lineBegin = next;
    }
}

template void TextWalk::BreakLine<false>(const std::string&, std::size_t, std::size_t);
template void TextWalk::BreakLine<true>(const std::string&, std::size_t, std::size_t);

} // namespace tessograph
