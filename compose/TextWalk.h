#pragma once

#include "Bmp.h"
#include "ComposeSettings.h"
#include "Error.h"
#include "Glyph.h"
#include "GlyphVariants.h"
#include "RandomSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessograph {

class GlyphLibrary;

// The pen walk of a conversion. Drawing, measuring and pages all go through it, so that a
// picture sized by measuring holds exactly what drawing puts into it.
//
// The text's explicit lines (ended by CR) are broken into display lines, and each glyph is
// placed at its (x, y). With the layout's defaults there is one display line per explicit
// line and the glyphs are placed as they are met, in one pass: what the window draws. With a
// look, each occurrence's choices (variant, step, shift) are made once, in text order, before
// its line is broken, so that breaking and placing see the same ones.
class TextWalk
{
public:
    // Glyphs are asked of the library with the pixels within keep.
    TextWalk(const ComposeSettings& settings, GlyphLibrary& library, const PixelBounds& keep);

    // The part of a glyph that can show in a picture of the settings' size: the pen never goes
    // left of the left margin, nor above the top one with a line height of 0 or more. The line
    // height is read ahead for this, silently: when it is no integer, no row is dropped and the
    // walk still raises that where it needs the line height. A glyph standing on its line's
    // bottom may reach above the picture, so it is kept whole. Jitter widens the part by as far
    // as it may move a glyph left or up.
    static PixelBounds VisibleBounds(const ComposeSettings& settings);

    template <typename Place> void Run(const std::string& text, Place&& place)
    {
        Run(text, place, [] {});
    }

    // Hands every glyph found to place(glyph, x, y), then moves the pen right by its width and
    // the spacing. At every CR, and at every break the layout adds, the line height text is
    // parsed and the pen goes down by it and back to the line's start. With pages, endPage()
    // is called where a page is complete, before the first glyph of the next. A look's shifts
    // are in the x and y handed to place, never in the pen. On an error the pen stays where the
    // walk had brought it.
    template <typename Place, typename EndPage>
    void Run(const std::string& text, Place&& place, EndPage&& endPage)
    {
        if (m_varies)
            PlaceDisplayLines<true>(text, place, endPage);
        else if (m_breaksLines)
            PlaceDisplayLines<false>(text, place, endPage);
        else if (m_plain)
            PlaceAsMet<true>(text, place, endPage);
        else
            PlaceAsMet<false>(text, place, endPage);
    }

    // The errors of a spacing that the glyphs make impossible, so that a front end can tell
    // which of its settings they are about.
    static std::string LetterSpacingMessage(std::int32_t spacing);
    static std::string WordSpacingMessage(std::int32_t spacing);

    // In 64 bits, so that nothing wraps however long the text.
    std::int64_t X() const { return m_x; }
    std::int64_t Y() const { return m_y; }

private:
    // A piece of an explicit line drawn as one line: the characters [Begin, End), Width pixels
    // wide from its first glyph's left edge to the rightmost glyph edge, with Gaps runs of blanks
    // between words.
    struct DisplayLine
    {
        std::size_t Begin = 0;
        std::size_t End = 0;
        std::int64_t Width = 0;
        std::int32_t Gaps = 0;
        // The last of its explicit line, which justification leaves as it is.
        bool Last = false;
    };

    // A glyph or variant of a character, with how far it moves the pen and how far below the
    // line's top it stands.
    struct Resolved
    {
        const Glyph* Picture = nullptr;
        std::int64_t Advance = 0;
        std::int64_t Drop = 0;
    };

    // One occurrence as the look made it.
    struct Step
    {
        const Glyph* Picture = nullptr;
        std::int64_t Advance = 0;
        // From the pen to the glyph's corner, the drop included.
        std::int64_t OffsetX = 0;
        std::int64_t OffsetY = 0;
    };

    // Tells the gaps between words apart from the blanks before the first word of a line.
    class GapFinder
    {
    public:
        enum class Step
        {
            Other,
            // A blank after a word: a line may break here.
            GapStarts,
            // A word after a gap.
            GapEnds
        };

        Step Next(unsigned char character)
        {
            if (character == ' ') {
                if (!m_sawWord || m_inGap)
                    return Step::Other;
                m_inGap = true;
                return Step::GapStarts;
            }
            // Line breaks belong to no word.
            if (character == '\r' || character == '\n')
                return Step::Other;
            m_sawWord = true;
            if (!m_inGap)
                return Step::Other;
            m_inGap = false;
            return Step::GapEnds;
        }

    private:
        bool m_sawWord = false;
        bool m_inGap = false;
    };

    // Without breaks or alignment nothing needs looking ahead. Plain: glyphs hang from the
    // line's top and the pen never moves back, as in the window, whose walk is then spared
    // both steps at every character.
    template <bool Plain, typename Place, typename EndPage>
    void PlaceAsMet(const std::string& text, Place& place, EndPage& endPage)
    {
        // The pen stays in locals during the walk: whatever place writes to, the compiler
        // then need not reload it at every character.
        std::int64_t x = m_x;
        std::int64_t y = m_y;
        const std::int64_t lineStart = m_lineStart;
        try {
            for (const char byte : text) {
                const auto character = static_cast<unsigned char>(byte);
                if (character == '\r') {
                    y = NextLineTop(y, endPage);
                    x = lineStart;
                }
                if (const Glyph* glyph = GlyphFor(character))
                    place(*glyph, x, Plain ? y : y + m_drop[character]);
                x += m_advance[character];
                if (!Plain && x < lineStart)
                    throw Error(LetterSpacingMessage(m_settings.Layout.LetterSpacing),
                        Setting::LetterSpacing);
            }
        } catch (...) {
            m_x = x;
            m_y = y;
            throw;
        }
        m_x = x;
        m_y = y;
    }

    template <bool Varies, typename Place, typename EndPage>
    void PlaceDisplayLines(const std::string& text, Place& place, EndPage& endPage)
    {
        std::int64_t x = m_x;
        std::int64_t y = m_y;
        try {
            std::size_t begin = 0;
            bool afterBreak = false;
            for (;;) {
                if (afterBreak) {
                    y = NextLineTop(y, endPage);
                    x = m_lineStart;
                }
                // An explicit line after the first starts with its CR, whose glyph, if it has
                // one, is drawn at the start of the line as in the window.
                const std::size_t end
                    = std::min(text.find('\r', afterBreak ? begin + 1 : begin), text.size());
                if constexpr (Varies)
                    Choose(text, begin, end);
                BreakLine<Varies>(text, begin, end);
                for (std::size_t i = 0; i < m_lines.size(); ++i) {
                    if (i > 0)
                        y = NextLineTop(y, endPage);
                    x = m_lineStart;
                    PlaceLine<Varies>(text, m_lines[i], x, y, place);
                }
                if (end == text.size())
                    break;
                begin = end;
                afterBreak = true;
            }
        } catch (...) {
            m_x = x;
            m_y = y;
            throw;
        }
        m_x = x;
        m_y = y;
    }

    template <bool Varies, typename Place>
    void PlaceLine(const std::string& text, const DisplayLine& line, std::int64_t& x,
        std::int64_t y, Place& place)
    {
        const std::int64_t spare = m_areaWidth - line.Width;
        const bool justified = m_settings.Layout.Align == Alignment::Justify && !line.Last
            && line.Gaps > 0 && spare > 0;
        if (spare > 0 && m_settings.Layout.Align == Alignment::Centre)
            x += spare / 2;
        else if (spare > 0 && m_settings.Layout.Align == Alignment::Right)
            x += spare;
        std::int64_t shiftX = 0;
        std::int64_t shiftY = 0;
        if constexpr (Varies) {
            shiftX = Draw(m_settings.Look.LineJitter.X);
            shiftY = Draw(m_settings.Look.LineJitter.Y);
        }
        GapFinder gaps;
        std::int32_t gap = 0;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const auto character = static_cast<unsigned char>(text[i]);
            // The leftmost gaps take the pixels that don't divide evenly.
            if (justified && gaps.Next(character) == GapFinder::Step::GapEnds)
                x += spare / line.Gaps + (gap++ < spare % line.Gaps ? 1 : 0);
            if constexpr (Varies) {
                const Step& step = m_steps[i - m_stepsBegin];
                if (step.Picture != nullptr)
                    place(*step.Picture, x + shiftX + step.OffsetX, y + shiftY + step.OffsetY);
                x += step.Advance;
            } else {
                if (const Glyph* glyph = GlyphFor(character))
                    place(*glyph, x, y + m_drop[character]);
                x += m_advance[character];
            }
        }
    }

    // The display lines of the explicit line [begin, end) into m_lines, from the glyphs' widths
    // alone: with Varies, from the steps that Choose made for it.
    template <bool Varies>
    void BreakLine(const std::string& text, std::size_t begin, std::size_t end);

    template <bool Varies> const Glyph* GlyphAt(const std::string& text, std::size_t i)
    {
        if constexpr (Varies)
            return m_steps[i - m_stepsBegin].Picture;
        else
            return GlyphFor(static_cast<unsigned char>(text[i]));
    }

    template <bool Varies> std::int64_t AdvanceAt(const std::string& text, std::size_t i) const
    {
        if constexpr (Varies)
            return m_steps[i - m_stepsBegin].Advance;
        else
            return m_advance[static_cast<unsigned char>(text[i])];
    }

    // The steps of the explicit line [begin, end) into m_steps, with the look's draws for each
    // occurrence in turn: its variant, its step, its shift.
    void Choose(const std::string& text, std::size_t begin, std::size_t end);

    // A draw in [-reach, reach]; none is taken for a reach of 0.
    std::int64_t Draw(std::int32_t reach)
    {
        return reach == 0 ? 0 : m_random.Between(-reach, reach);
    }

    // The top of the line after one at top, on a new page where it would pass the bottom
    // margin and the page holds a line already.
    template <typename EndPage> std::int64_t NextLineTop(std::int64_t top, EndPage& endPage)
    {
        const std::int64_t lineHeight = m_settings.LineHeight();
        top += lineHeight;
        if (m_settings.Layout.Pages && top + lineHeight > m_pageBottom) {
            endPage();
            top = m_settings.Layout.Margins.Top;
        }
        return top;
    }

    // A character's glyph is a pure function of the byte during one walk, so it is resolved
    // at its first occurrence only, with how far it moves the pen and how far below the
    // line's top it stands.
    const Glyph* GlyphFor(unsigned char character)
    {
        if (!m_resolved[character])
            Resolve(character);
        return m_glyphs[character];
    }
    void Resolve(unsigned char character);
    Resolved ResolvedFor(unsigned char character, const Glyph* glyph) const;

    // The glyph and its variants with the look's variants, else the glyph alone; one entry
    // without a picture for a character without a glyph.
    const std::vector<Resolved>& VariantsFor(unsigned char character);

    const ComposeSettings& m_settings;
    GlyphLibrary& m_library;
    PixelBounds m_keep;
    std::array<const Glyph*, 256> m_glyphs {};
    std::array<std::int64_t, 256> m_advance {};
    std::array<std::int64_t, 256> m_drop {};
    std::array<bool, 256> m_resolved {};
    std::array<std::vector<Resolved>, 256> m_variants;
    bool m_varies = false;
    RandomSource m_random;
    VariantPicker m_picker;
    std::vector<Step> m_steps;
    // The text index of m_steps' first step.
    std::size_t m_stepsBegin = 0;
    bool m_breaksLines = false;
    bool m_plain = false;
    std::int64_t m_lineStart = 0;
    // Between the margins.
    std::int64_t m_areaWidth = 0;
    std::int64_t m_wrapWidth = 0;
    std::int64_t m_pageBottom = 0;
    std::vector<DisplayLine> m_lines;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
};

} // namespace tessograph
