#include "TextWalk.h"

#include "Error.h"
#include "GlyphLibrary.h"
#include "GlyphNaming.h"
#include "IntegerParser.h"

#include <limits>

namespace tessograph {

TextWalk::TextWalk(const ComposeSettings& settings, GlyphLibrary& library, const PixelBounds& keep)
    : m_settings(settings)
    , m_library(library)
    , m_keep(keep)
{
    const LayoutSettings& layout = settings.Layout;
    m_breaksLines
        = layout.Wrap || layout.Align == Alignment::Centre || layout.Align == Alignment::Right;
    m_plain = layout.LetterSpacing >= 0 && layout.VerticalAlign == VerticalAlignment::Top;
    m_lineStart = layout.Margins.Left;
    m_areaWidth = std::int64_t { settings.Width } - layout.Margins.Left - layout.Margins.Right;
    m_wrapWidth = layout.Wrap ? m_areaWidth : std::numeric_limits<std::int64_t>::max();
    m_pageBottom = std::int64_t { settings.Height } - layout.Margins.Bottom;
    m_x = layout.Margins.Left;
    m_y = layout.Margins.Top;
}

PixelBounds TextWalk::VisibleBounds(const ComposeSettings& settings)
{
    const LayoutSettings& layout = settings.Layout;
    PixelBounds bounds;
    if (layout.Margins.Left >= 0)
        bounds.MaxWidth = settings.Width;
    if (layout.Margins.Top < 0 || layout.VerticalAlign == VerticalAlignment::Bottom)
        return bounds;
    try {
        if (ParseInteger(settings.LineHeightText) >= 0)
            bounds.MaxHeight = settings.Height;
    } catch (const Error&) {
        // Raised by the walk where it needs the line height, as it always was.
    }
    return bounds;
}

std::string TextWalk::LetterSpacingMessage(std::int32_t spacing)
{
    return "A letter spacing of " + std::to_string(spacing)
        + " moves the pen back past the start of a line";
}

std::string TextWalk::WordSpacingMessage(std::int32_t spacing)
{
    return "A word spacing of " + std::to_string(spacing)
        + " takes more than the blank's whole width";
}

void TextWalk::Resolve(unsigned char character)
{
    const LayoutSettings& layout = m_settings.Layout;
    const Glyph* glyph
        = m_library.Find(m_settings.GlyphFolder, GlyphNameFor(character, m_settings.Table), m_keep);
    std::int64_t advance
        = glyph == nullptr ? 0 : std::int64_t { glyph->Width } + layout.LetterSpacing;
    if (character == ' ') {
        if (layout.WordSpacing < -std::int64_t { glyph == nullptr ? 0 : glyph->Width })
            throw Error(WordSpacingMessage(layout.WordSpacing));
        advance += layout.WordSpacing;
    }
    std::int64_t drop = 0;
    if (glyph != nullptr && layout.VerticalAlign == VerticalAlignment::Bottom)
        drop = std::int64_t { ParseInteger(m_settings.LineHeightText) } - glyph->Height;
    m_glyphs[character] = glyph;
    m_advance[character] = advance;
    m_drop[character] = drop;
    m_resolved[character] = true;
}

// Greedy: a line takes characters while its glyphs end within the wrap width, then breaks at
// its last gap, or, in a word wider than the line, before the character that does not fit.
// A line always takes its first glyph with pixels, so that the walk advances however narrow
// the line.
void TextWalk::BreakLine(const std::string& text, std::size_t begin, std::size_t end)
{
    constexpr std::size_t NoBreak = std::string::npos;
    m_lines.clear();
    std::size_t lineBegin = begin;
    for (;;) {
        std::int64_t x = 0;
        std::int64_t edge = 0;
        std::int32_t gaps = 0;
        GapFinder finder;
        std::size_t breakAt = NoBreak;
        std::int64_t breakEdge = 0;
        std::int32_t breakGaps = 0;
        std::size_t next = end;
        for (std::size_t i = lineBegin; i < end; ++i) {
            const auto character = static_cast<unsigned char>(text[i]);
            const Glyph* glyph = GlyphFor(character);
            const GapFinder::Step step = finder.Next(character);
            if (step == GapFinder::Step::GapStarts) {
                breakAt = i;
                breakEdge = edge;
                breakGaps = gaps;
            }
            const std::int64_t right
                = glyph != nullptr && glyph->Width > 0 ? std::max(edge, x + glyph->Width) : edge;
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
            if (step == GapFinder::Step::GapEnds)
                ++gaps;
            edge = right;
            x += m_advance[character];
            if (x < 0)
                throw Error(LetterSpacingMessage(m_settings.Layout.LetterSpacing));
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

} // namespace tessograph
