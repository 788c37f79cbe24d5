#include "ComposePages.h"
#include "ComposeText.h"
#include "Composed.h"
#include "Cp1251.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"
#include "TextExtent.h"
#include "TextWalk.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

// A glyph at its corner; its width tells which glyph or variant it is.
struct Placed
{
    std::int32_t Width;
    std::int64_t X;
    std::int64_t Y;
};

// Every glyph's width is its own: A and its variants A.2 and A.3 are 1, 2 and 3 pixels wide, the
// variants of "ж" (each file named in another spelling) 6, 7 and 8, B 4, the blank 5, and M, a
// glyph larger than the pictures, 10. "?" has none.
//
// Positions in the tables are worked out by hand from these widths and, where the look draws,
// from RandomSource's values for the seed, taken in text order: a shift or step in [-r, r] is
// -r plus the value mod 2r + 1; a character's first pick among n variants is the value mod n,
// each later one the value mod n - 1 among the variants but the previous one.
class LookTest : public testing::Test
{
protected:
    LookTest()
    {
        const std::pair<std::string, Bitmap> files[] = {
            { "A.bmp", PatternGlyph(1, 3, 1) },
            { "A.2.bmp", PatternGlyph(2, 3, 2) },
            { "A.3.bmp", PatternGlyph(3, 3, 3) },
            { "s_ж.bmp", PatternGlyph(6, 3, 4) },
            { "S_Ж.2.BMP", PatternGlyph(7, 3, 5) },
            { Utf8ToCp1251("s_ж.3.bmp"), PatternGlyph(8, 3, 6) },
            { "s_b.bmp", PatternGlyph(4, 3, 7) },
            { " .bmp", PatternGlyph(5, 3, 8) },
            { "M.bmp", PatternGlyph(10, 10, 9) },
        };
        for (const auto& [name, glyph] : files)
            WriteGlyph(name, glyph);
    }

    void WriteGlyph(const std::string& name, const Bitmap& glyph)
    {
        m_folder.WriteGlyph(name, glyph);
        m_byWidth.insert_or_assign(glyph.Width(), glyph);
    }

    ComposeSettings Settings(const LookSettings& look, std::int32_t width = 40,
        std::int32_t height = 40, const std::string& lineHeight = "4") const
    {
        ComposeSettings settings { width, height, lineHeight, Background, m_folder.Path(), {} };
        settings.Look = look;
        return settings;
    }

    // The glyphs drawn in this order on the background by the plain reference.
    Bitmap Expected(const ComposeSettings& settings, const std::vector<Placed>& placed) const
    {
        Bitmap expected = ReferenceFilled(settings.Width, settings.Height, Background);
        for (const Placed& p : placed)
            ReferenceDraw(expected, m_byWidth.at(p.Width), p.X, p.Y);
        return expected;
    }

    static std::vector<Placed> Walk(const std::string& text, const ComposeSettings& settings)
    {
        GlyphLibrary library;
        TextWalk walk(settings, library, GlyphPixels::All);
        std::vector<Placed> placed;
        walk.Run(text, [&](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            placed.push_back({ glyph.Width, x, y });
        });
        return placed;
    }

    GlyphFolder m_folder;
    std::map<std::int32_t, Bitmap> m_byWidth;
};

LookSettings WithVariants(std::uint64_t seed)
{
    LookSettings look;
    look.Variants = true;
    look.Seed = seed;
    return look;
}

LookSettings WithSpacingJitter(std::int32_t reach)
{
    LookSettings look;
    look.SpacingJitter = reach;
    return look;
}

// Pinned, as a seed's meaning is: each pick is the next draw, and a character with one glyph, or
// none, takes no draw. The pen moves by the width of the variant drawn.
TEST_F(LookTest, EachOccurrencePicksAVariantInTextOrder)
{
    const std::string zhe = "\xE6";
    const struct
    {
        const char* Name;
        std::uint64_t Seed;
        std::string Text;
        std::vector<Placed> Glyphs;
    } cases[] = {
        // Values mod 3, then mod 2: 2; 1, 0, 1, 1, 0.
        { "seed 1", 1, "AAAAAA",
            { { 3, 0, 0 }, { 2, 3, 0 }, { 1, 5, 0 }, { 3, 6, 0 }, { 2, 9, 0 }, { 1, 11, 0 } } },
        // 1; 0, 1, 0, 1, 1.
        { "seed 2", 2, "AAAAAA",
            { { 2, 0, 0 }, { 1, 2, 0 }, { 3, 3, 0 }, { 1, 6, 0 }, { 3, 7, 0 }, { 2, 10, 0 } } },
        // The A's take seed 1's first three picks.
        { "glyphs without variants take no draw", 1, "A b?A\r\nbA",
            { { 3, 0, 0 }, { 5, 3, 0 }, { 4, 8, 0 }, { 2, 12, 0 }, { 4, 0, 4 }, { 1, 4, 4 } } },
        // One sequence for both characters, each stepping over its own previous pick.
        { "each spelling of a variant's name", 1, zhe + zhe + "A" + zhe + "A" + zhe,
            { { 8, 0, 0 }, { 7, 8, 0 }, { 1, 15, 0 }, { 8, 16, 0 }, { 3, 24, 0 }, { 6, 27, 0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComposeSettings settings = Settings(WithVariants(c.Seed));
        EXPECT_TRUE(SamePicture(Composed(c.Text, settings), Expected(settings, c.Glyphs)));
    }
}

TEST_F(LookTest, VariantsStandOnTheLineByTheirOwnHeight)
{
    WriteGlyph("A.2.bmp", PatternGlyph(2, 5, 2));
    ComposeSettings settings = Settings(WithVariants(1), 12, 8, "6");
    settings.Layout.VerticalAlign = VerticalAlignment::Bottom;
    EXPECT_TRUE(SamePicture(Composed("AAAA", settings),
        Expected(settings, { { 3, 0, 3 }, { 2, 3, 1 }, { 1, 5, 3 }, { 3, 6, 3 } })));
}

// Against the text's places without them: glyph jitter moves each glyph on its own, line
// jitter every glyph of a display line alike; neither moves the pen, so nothing adds up from
// glyph to glyph or line to line, and every shift the reach allows comes up.
TEST_F(LookTest, ShiftsStayWithinTheirReach)
{
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "bb bbbbbbbbbbbb\r\n";
    // Each line of the text breaks into "bb", ten b's and "bb"; a b is 4 wide, a line 4 high.
    std::vector<Placed> plain;
    for (std::int64_t line = 0; line < 120; ++line) {
        for (std::int64_t i = 0; i < (line % 3 == 1 ? 10 : 2); ++i)
            plain.push_back({ 4, 4 * i, 4 * line });
    }
    LookSettings glyphs;
    glyphs.Jitter = { 3, 2 };
    LookSettings lines;
    lines.LineJitter = { 4, 1 };
    const struct
    {
        const char* Name;
        LookSettings Look;
        PixelJitter Reach;
        bool LineAlike;
    } cases[] = {
        { "glyph jitter", glyphs, { 3, 2 }, false },
        { "line jitter", lines, { 4, 1 }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComposeSettings settings = Settings(c.Look);
        settings.Layout.Wrap = true;
        const std::vector<Placed> shifted = Walk(text, settings);
        ASSERT_EQ(shifted.size(), plain.size());
        std::int64_t lowX = 0, highX = 0, lowY = 0, highY = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(shifted[i].Width, 4) << "at " << i;
            const std::int64_t dx = shifted[i].X - plain[i].X;
            const std::int64_t dy = shifted[i].Y - plain[i].Y;
            ASSERT_LE(std::abs(dx), c.Reach.X) << "at " << i;
            ASSERT_LE(std::abs(dy), c.Reach.Y) << "at " << i;
            if (c.LineAlike && i > 0 && plain[i].Y == plain[i - 1].Y) {
                ASSERT_EQ(dx, shifted[i - 1].X - plain[i - 1].X) << "at " << i;
                ASSERT_EQ(dy, shifted[i - 1].Y - plain[i - 1].Y) << "at " << i;
            }
            lowX = std::min(lowX, dx);
            highX = std::max(highX, dx);
            lowY = std::min(lowY, dy);
            highY = std::max(highY, dy);
        }
        EXPECT_EQ(lowX, -c.Reach.X);
        EXPECT_EQ(highX, c.Reach.X);
        EXPECT_EQ(lowY, -c.Reach.Y);
        EXPECT_EQ(highY, c.Reach.Y);
    }
}

// Alone, it varies the step after each glyph and at each blank, and nowhere else: a line break
// or a character without a glyph takes no draw and no step, so the next line starts on the
// margin and "?" leaves the places of the text without it.
TEST_F(LookTest, SpacingJitterVariesTheStepsOfGlyphsAndBlanks)
{
    // Seed 1's steps for the glyphs and the blank in turn: 4 - 2, 4 + 2, 5 - 2, 4 - 2, 4 - 1, then
    // 4 + 1 and 4 - 2 on the next line.
    const std::vector<Placed> jittered = { { 4, 2, 1 }, { 4, 4, 1 }, { 5, 10, 1 }, { 4, 13, 1 },
        { 4, 15, 1 }, { 4, 2, 5 }, { 4, 7, 5 } };
    const struct
    {
        const char* Name;
        std::string Text;
        std::int32_t LetterSpacing;
        std::vector<Placed> Glyphs;
    } cases[] = {
        { "glyphs, a blank and a line break", "bb bb\r\nbb", 0, jittered },
        { "a character without a glyph", "b?b bb\r\nbb", 0, jittered },
        // Steps of 2 - 2, 2 + 2 and -1 - 2: a draw takes a step back no further than the spacing
        // alone does, here to -1.
        { "a step back held at the spacing's", "bbAA", -2,
            { { 4, 2, 1 }, { 4, 2, 1 }, { 1, 6, 1 }, { 1, 5, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComposeSettings settings = Settings(WithSpacingJitter(2), 20, 9);
        settings.Layout.Margins = { 2, 1, 0, 0 };
        settings.Layout.LetterSpacing = c.LetterSpacing;
        EXPECT_TRUE(SamePicture(Composed(c.Text, settings), Expected(settings, c.Glyphs)));
    }
}

// The varied steps are the ones lines break on and glyphs are drawn at, and a measurement holds
// what is drawn. Seed 6, with the variant picked before each step is drawn:
//   A.3 3+1, b 4+1, A 1+3, blank 5+0 | b 4-1, b 4+3, blank 5-3, A.2 2-3 held at 0 (a step never
//   goes back), A.3 3+2, A.2 2+0, A 1+0, blank 5-2 | b 4+3, b 4+3.
// From the left margin, with 20 pixels to the right one: after "AbA" the blank ends at 18 and the
// first b of "bb" would end at 22; the second line's last A ends at 20, where unvaried steps would
// end it at 21 and send "AAAA" to a line of its own.
TEST_F(LookTest, SpacingJitterIsWhatLinesWrapOn)
{
    const std::string text = "AbA bb AAAA bb";
    LookSettings look = WithVariants(6);
    look.SpacingJitter = 3;
    ComposeSettings settings = Settings(look, 25, 12);
    settings.Layout.Wrap = true;
    settings.Layout.Margins = { 2, 1, 3, 0 };
    EXPECT_TRUE(SamePicture(Composed(text, settings),
        Expected(settings,
            { { 3, 2, 1 }, { 4, 6, 1 }, { 1, 11, 1 }, { 4, 2, 5 }, { 4, 5, 5 }, { 5, 12, 5 },
                { 2, 14, 5 }, { 3, 14, 5 }, { 2, 19, 5 }, { 1, 21, 5 }, { 4, 2, 9 },
                { 4, 9, 9 } })));
    GlyphLibrary library;
    EXPECT_EQ(MeasureText(text, settings, library), (TextExtent { 22, 12 }));
}

// Pages break on the tops the layout gives, so a line pushed down stays on its page: lines of 4
// go two to a page between the margins at 1 and 11, a taller line one to a page.
TEST_F(LookTest, LineJitterKeepsThePages)
{
    const struct
    {
        const char* Name;
        std::string Text;
        std::string LineHeight;
        std::int64_t Pages;
    } cases[] = {
        { "lines filling each page", "A\r\nb\r\nA\r\nb\r\nA\r\nb\r\nA", "4", 4 },
        // 13 lines: "AAA", "bb", "b" three times, then "bb", "b" twice.
        { "wrapped", "AAA bbb AAA bbb AAA bbb bbb bbb", "4", 7 },
        { "a line taller than the page", "A\r\nb\r\nA", "13", 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LookSettings look;
        look.LineJitter = { 3, 9 };
        look.Jitter = { 0, 5 };
        ComposeSettings settings = Settings(look, 12, 12, c.LineHeight);
        settings.Layout.Wrap = settings.Layout.Pages = true;
        settings.Layout.Margins = { 1, 1, 1, 1 };
        GlyphLibrary library;
        EXPECT_EQ(CountPages(c.Text, settings, library), c.Pages);
        std::int64_t composed = 0;
        ComposePages(c.Text, settings, library, [&](const Bitmap&) { ++composed; });
        EXPECT_EQ(composed, c.Pages);
    }
}

// Shifted left of or above the picture, a glyph larger than it shows the part that lands inside.
// Seed 1 shifts the three M's by (1, -3), (-1, -1) and (-4, 1), and their lines by (-2, -2),
// (-2, 1) and (0, -2): the first shows its lower right part, whose corner, its ninth column on its
// last row, no other covers.
TEST_F(LookTest, ShiftedGlyphsShowTheirOtherPart)
{
    LookSettings look;
    look.Jitter = { 4, 3 };
    look.LineJitter = { 2, 2 };
    const ComposeSettings settings = Settings(look, 8, 8, "3");
    EXPECT_TRUE(SamePicture(Composed("M\r\nM\r\nM", settings),
        Expected(settings, { { 10, -1, -5 }, { 10, -3, 3 }, { 10, -4, 5 } })));
}

} // namespace
} // namespace tessograph
