#pragma once

// The templates of TextWalk, apart from its interface; included by TextWalk.h alone.

#include "Error.h"
#include "TextWalk.h"

#include <algorithm>

namespace tessograph {

template <typename Place, typename EndPage>
void TextWalk::Run(const std::string& text, Place&& place, EndPage&& endPage)
{
    const std::size_t last = text.find_last_not_of("\r\n");
    m_contentEnd = last == std::string::npos ? 0 : last + 1;
    if (m_varies)
        PlaceDisplayLines<true>(text, place, endPage);
    else if (m_breaksLines)
        PlaceDisplayLines<false>(text, place, endPage);
    else if (m_plain)
        PlaceAsMet<true, false>(text, place, endPage);
    else if (m_kerning != nullptr)
        PlaceAsMet<false, true>(text, place, endPage);
    else
        PlaceAsMet<false, false>(text, place, endPage);
}

template <typename Walk> void TextWalk::MovePen(Walk&& walk)
{
    std::int64_t x = m_x;
    std::int64_t y = m_y;
    try {
        walk(x, y);
    } catch (...) {
        SetPen(x, y);
        throw;
    }
    SetPen(x, y);
}

template <bool Plain, bool Kerns, typename Place, typename EndPage>
void TextWalk::PlaceAsMet(const std::string& text, Place& place, EndPage& endPage)
{
    MovePen([&](std::int64_t& x, std::int64_t& y) {
        const std::int64_t lineStart = m_lineStart;
        // The character before, while it drew a glyph on this line.
        int kernsAfter = -1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto character = static_cast<unsigned char>(text[i]);
            if (character == '\r') {
                y = NextLineTop(y, i, endPage);
                x = lineStart;
                kernsAfter = -1;
            }
            if (const Glyph* glyph = GlyphFor(character)) {
                if constexpr (Kerns) {
                    if (kernsAfter >= 0)
                        x += m_kerning->KerningOf(
                            static_cast<unsigned char>(kernsAfter), character);
                    kernsAfter = character;
                }
                if constexpr (Plain)
                    place(*glyph, x, y);
                else
                    place(*glyph, x + m_left[character], y + m_drop[character]);
            } else if constexpr (Kerns) {
                kernsAfter = -1;
            }
            x += m_advance[character];
            if (!Plain && x < lineStart)
                ThrowPenBack();
        }
    });
}

template <bool Varies, typename Place, typename EndPage>
void TextWalk::PlaceDisplayLines(const std::string& text, Place& place, EndPage& endPage)
{
    MovePen([&](std::int64_t& x, std::int64_t& y) {
        std::size_t begin = 0;
        bool afterBreak = false;
        for (;;) {
            if (afterBreak) {
                y = NextLineTop(y, begin, endPage);
                x = m_lineStart;
            }
            // An explicit line after the first starts with its CR, whose glyph, if it has
            // one, is drawn at the start of the line as in the window.
            const std::size_t end
                = std::min(text.find('\r', afterBreak ? begin + 1 : begin), text.size());
            if constexpr (Varies)
                MakeOccurrences(text, begin, end);
            BreakLine<Varies>(text, begin, end);
            for (std::size_t i = 0; i < m_lines.size(); ++i) {
                if (i > 0)
                    y = NextLineTop(y, m_lines[i].Begin, endPage);
                x = m_lineStart;
                PlaceLine<Varies>(text, m_lines[i], x, y, place);
            }
            if (end == text.size())
                break;
            begin = end;
            afterBreak = true;
        }
    });
}

template <bool Varies, typename Place>
void TextWalk::PlaceLine(
    const std::string& text, const DisplayLine& line, std::int64_t& x, std::int64_t y, Place& place)
{
    const std::int64_t spare = m_areaWidth - line.Width;
    const bool justified
        = m_settings.Layout.Align == Alignment::Justify && !line.Last && line.Gaps > 0 && spare > 0;
    if (spare > 0 && m_settings.Layout.Align == Alignment::Centre)
        x += spare / 2;
    else if (spare > 0 && m_settings.Layout.Align == Alignment::Right)
        x += spare;
    std::int64_t shiftX = 0;
    std::int64_t shiftY = 0;
    if constexpr (Varies) {
        shiftX = RandomOffset(m_settings.Look.LineJitter.X);
        shiftY = RandomOffset(m_settings.Look.LineJitter.Y);
    }
    walk_parts::GapFinder gaps;
    std::int32_t gap = 0;
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        const auto character = static_cast<unsigned char>(text[i]);
        // The leftmost gaps take the pixels that don't divide evenly.
        if (justified && gaps.Next(character) == walk_parts::GapFinder::Mark::GapEnds)
            x += spare / line.Gaps + (gap++ < spare % line.Gaps ? 1 : 0);
        x += KerningBefore<Varies>(text, i, line.Begin);
        if constexpr (Varies) {
            const Occurrence& occurrence = m_occurrences[i - m_occurrencesBegin];
            if (occurrence.Picture != nullptr)
                place(*occurrence.Picture, x + shiftX + occurrence.OffsetX,
                    y + shiftY + occurrence.OffsetY);
            x += occurrence.Advance;
        } else {
            if (const Glyph* glyph = GlyphFor(character))
                place(*glyph, x + m_left[character], y + m_drop[character]);
            x += m_advance[character];
        }
    }
}

template <bool Varies> const Glyph* TextWalk::GlyphAt(const std::string& text, std::size_t i)
{
    if constexpr (Varies)
        return m_occurrences[i - m_occurrencesBegin].Picture;
    else
        return GlyphFor(static_cast<unsigned char>(text[i]));
}

template <bool Varies>
std::int64_t TextWalk::AdvanceAt(const std::string& text, std::size_t i) const
{
    if constexpr (Varies)
        return m_occurrences[i - m_occurrencesBegin].Advance;
    else
        return m_advance[static_cast<unsigned char>(text[i])];
}

template <bool Varies> std::int64_t TextWalk::LeftAt(const std::string& text, std::size_t i) const
{
    if constexpr (Varies)
        return m_occurrences[i - m_occurrencesBegin].Left;
    else
        return m_left[static_cast<unsigned char>(text[i])];
}

template <bool Varies>
std::int64_t TextWalk::KerningBefore(const std::string& text, std::size_t i, std::size_t begin)
{
    if (m_kerning == nullptr || i == begin || GlyphAt<Varies>(text, i - 1) == nullptr
        || GlyphAt<Varies>(text, i) == nullptr)
        return 0;
    return m_kerning->KerningOf(
        static_cast<unsigned char>(text[i - 1]), static_cast<unsigned char>(text[i]));
}

template <typename EndPage>
std::int64_t TextWalk::NextLineTop(std::int64_t top, std::size_t at, EndPage& endPage)
{
    const std::int64_t lineHeight = m_settings.LineHeight();
    top += lineHeight;
    if (m_settings.Layout.Pages && at < m_contentEnd && top + lineHeight > m_pageBottom) {
        endPage();
        top = m_settings.Layout.Margins.Top;
    }
    return top;
}

inline const Glyph* TextWalk::GlyphFor(unsigned char character)
{
    if (!m_resolved[character])
        Resolve(character);
    return m_glyphs[character];
}

inline std::int64_t TextWalk::RandomOffset(std::int32_t reach)
{
    return reach == 0 ? 0 : m_random.Between(-reach, reach);
}

} // namespace tessograph
