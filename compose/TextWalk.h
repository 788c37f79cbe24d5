#pragma once

#include "ComposeSettings.h"
#include "Glyph.h"
#include "GlyphVariants.h"
#include "Pen.h"
#include "RandomSource.h"
#include "TextWalkParts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessograph {

class GlyphLibrary;

// What of each glyph a walk asks the library for.
enum class GlyphPixels
{
    // The part that can show in a picture of the settings' size (VisibleGlyphPart).
    Visible,
    // Every pixel, for a measurement: a composition sharing its library then reads no glyph
    // again.
    All
};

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
    TextWalk(const ComposeSettings& settings, GlyphLibrary& library,
        GlyphPixels pixels = GlyphPixels::Visible);

    // Hands every glyph found to place(glyph, x, y), then moves the pen right by its width and
    // the spacing. With metrics, a listed glyph stands at its offsets from the pen, moves it by
    // its advance, and a pair of glyphs next to each other on a display line moves it by their
    // kerning too. At every CR, and at every break the layout adds, the line height text is
    // parsed and the pen goes down by it and back to the line's start. With pages, endPage()
    // is called where a page is complete, before the first glyph of the next; the line breaks
    // that end the text start no page, so the pen goes on down past the bottom margin at
    // them, as without pages. A look's shifts are in the x and y handed to place, never in
    // the pen. On an error the pen stays where the walk had brought it.
    template <typename Place, typename EndPage>
    void Run(const std::string& text, Place&& place, EndPage&& endPage);

    template <typename Place> void Run(const std::string& text, Place&& place)
    {
        Run(text, place, [] {});
    }

    // From now on the pen is also handed to pen, clamped to 32 bits, wherever a run ends,
    // errors included.
    void HandPenTo(Pen& pen) { m_handBack = &pen; }

private:
    using DisplayLine = walk_parts::DisplayLine;
    using CharacterGlyph = walk_parts::CharacterGlyph;
    using Occurrence = walk_parts::Occurrence;

    // Without breaks or alignment nothing needs looking ahead. Plain: glyphs hang from the
    // line's top and the pen never moves back, as in the window, whose walk is then spared
    // both steps at every character. Kerns: the metrics kern some pair.
    template <bool Plain, bool Kerns, typename Place, typename EndPage>
    void PlaceAsMet(const std::string& text, Place& place, EndPage& endPage);
    template <bool Varies, typename Place, typename EndPage>
    void PlaceDisplayLines(const std::string& text, Place& place, EndPage& endPage);
    template <bool Varies, typename Place>
    void PlaceLine(const std::string& text, const DisplayLine& line, std::int64_t& x,
        std::int64_t y, Place& place);
    // Runs walk(x, y) on the pen held in locals, so that whatever place writes to, the compiler
    // need not reload it at every character, and writes it back on every way out.
    template <typename Walk> void MovePen(Walk&& walk);
    void SetPen(std::int64_t x, std::int64_t y);

    // The display lines of the explicit line [begin, end) into m_lines, from the glyphs' widths
    // alone: with Varies, from the occurrences that MakeOccurrences made for it.
    template <bool Varies>
    void BreakLine(const std::string& text, std::size_t begin, std::size_t end);
    template <bool Varies> const Glyph* GlyphAt(const std::string& text, std::size_t i);
    template <bool Varies> std::int64_t AdvanceAt(const std::string& text, std::size_t i) const;
    template <bool Varies> std::int64_t LeftAt(const std::string& text, std::size_t i) const;
    // The kerning between the character at i and the one before it on a display line that
    // starts at begin: only between two glyphs.
    template <bool Varies>
    std::int64_t KerningBefore(const std::string& text, std::size_t i, std::size_t begin);

    // The occurrences of the explicit line [begin, end) into m_occurrences, with the look's
    // draws for each in turn: its variant, its step, its shift.
    void MakeOccurrences(const std::string& text, std::size_t begin, std::size_t end);
    // A draw in [-reach, reach]; none is taken for a reach of 0.
    std::int64_t RandomOffset(std::int32_t reach);

    // The top of the line after one at top, which starts at the text index at: on a new page
    // where it would pass the bottom margin, the page holds a line already and more than line
    // breaks follow.
    template <typename EndPage>
    std::int64_t NextLineTop(std::int64_t top, std::size_t at, EndPage& endPage);

    // A character's glyph is a pure function of the byte during one walk, so it is resolved
    // at its first occurrence only, with how far it moves the pen and how far below the
    // line's top it stands.
    const Glyph* GlyphFor(unsigned char character);
    void Resolve(unsigned char character);
    // Variant 1 is the character's own glyph.
    CharacterGlyph CharacterGlyphFor(
        unsigned char character, const Glyph* glyph, std::size_t variant) const;
    // The glyph and its variants with the look's variants, else the glyph alone; one entry
    // without a picture for a character without a glyph.
    const std::vector<CharacterGlyph>& VariantsFor(unsigned char character);

    [[noreturn]] void ThrowPenBack() const;

    const ComposeSettings& m_settings;
    GlyphLibrary& m_library;
    PixelBounds m_keep;
    std::array<const Glyph*, 256> m_glyphs {};
    std::array<std::int64_t, 256> m_advance {};
    std::array<std::int64_t, 256> m_left {};
    std::array<std::int64_t, 256> m_drop {};
    std::array<bool, 256> m_resolved {};
    std::array<std::vector<CharacterGlyph>, 256> m_variants;
    bool m_varies = false;
    RandomSource m_random;
    VariantPicker m_picker;
    std::vector<Occurrence> m_occurrences;
    // The text index of m_occurrences' first.
    std::size_t m_occurrencesBegin = 0;
    bool m_breaksLines = false;
    bool m_plain = false;
    // The settings' metrics, when they kern a pair.
    const GlyphMetrics* m_kerning = nullptr;
    std::int64_t m_lineStart = 0;
    // Between the margins.
    std::int64_t m_areaWidth = 0;
    std::int64_t m_wrapWidth = 0;
    std::int64_t m_pageBottom = 0;
    std::vector<DisplayLine> m_lines;
    // Where the run's text ends but for the line breaks at its end.
    std::size_t m_contentEnd = 0;
    // The pen, in 64 bits so that nothing wraps however long the text; a later run goes on
    // from it.
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
    Pen* m_handBack = nullptr;
};

} // namespace tessograph

#include "TextWalkPlacing.h"
