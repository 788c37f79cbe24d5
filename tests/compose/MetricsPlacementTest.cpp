#include "Composed.h"
#include "ErrorOf.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "GlyphMetrics.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"
#include "TextExtent.h"
#include "TextWalk.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

struct Placed
{
    std::string Glyph;
    std::int64_t X;
    std::int64_t Y;
};

// Glyph files: A 4 x 3, its variants A.2 5 x 3 and A.3 6 x 3, V 4 x 3, the blank 2 x 3, a 3 x 3,
// T 2 x 6 and W 10 x 3; "?" has none. Their metrics, as (xoffset, yoffset, xadvance):
// A (-1, 2, 3), A.2 (0, 1, 5), A.3 none of its own, V (1, 0, 5), the blank (0, 0, 2),
// a (0, 3, 3), W (-6, 0, 4), T none; kerning A V -3, blank V -1, V A +1, T a -2.
//
// Positions in the tables are worked out by hand from these, with the pen starting at the
// margins (2, 2) and lines 8 apart.
class MetricsPlacementTest : public testing::Test
{
protected:
    MetricsPlacementTest()
    {
        m_glyphs = { { "A", PatternGlyph(4, 3, 1) }, { "A.2", PatternGlyph(5, 3, 2) },
            { "A.3", PatternGlyph(6, 3, 3) }, { "V", PatternGlyph(4, 3, 4) },
            { " ", PatternGlyph(2, 3, 5) }, { "s_a", PatternGlyph(3, 3, 6) },
            { "T", PatternGlyph(2, 6, 7) }, { "W", PatternGlyph(10, 3, 8) } };
        for (const auto& [name, glyph] : m_glyphs)
            m_folder.WriteGlyph(name + ".bmp", glyph);
    }

    static GlyphMetrics Metrics(std::int32_t advanceOfA = 3)
    {
        return GlyphMetrics(8, 5,
            { { 'A', 1, { -1, 2, advanceOfA } }, { 'A', 2, { 0, 1, 5 } }, { 'V', 1, { 1, 0, 5 } },
                { ' ', 1, { 0, 0, 2 } }, { 'a', 1, { 0, 3, 3 } }, { 'W', 1, { -6, 0, 4 } } },
            { { 'A', 'V', -3 }, { ' ', 'V', -1 }, { 'V', 'A', 1 }, { 'T', 'a', -2 } });
    }

    ComposeSettings Settings(const LayoutSettings& layout = Within({ 2, 2, 0, 0 }),
        std::int32_t width = 24, std::int32_t height = 24) const
    {
        ComposeSettings settings { width, height, "8", Background, m_folder.Path(), {}, layout };
        settings.Metrics = Metrics();
        return settings;
    }

    static LayoutSettings Within(PageMargins margins)
    {
        LayoutSettings layout;
        layout.Margins = margins;
        return layout;
    }

    Bitmap Expected(const ComposeSettings& settings, const std::vector<Placed>& placed) const
    {
        Bitmap expected = ReferenceFilled(settings.Width, settings.Height, Background);
        for (const Placed& p : placed)
            ReferenceDraw(expected, m_glyphs.at(p.Glyph), p.X, p.Y);
        return expected;
    }

    struct Position
    {
        std::int64_t X;
        std::int64_t Y;
    };

    static std::vector<Position> Walk(const std::string& text, const ComposeSettings& settings)
    {
        GlyphLibrary library;
        TextWalk walk(settings, library, GlyphPixels::All);
        std::vector<Position> placed;
        walk.Run(text, [&](const Glyph&, std::int64_t x, std::int64_t y) {
            placed.push_back({ x, y });
        });
        return placed;
    }

    GlyphFolder m_folder;
    std::map<std::string, Bitmap> m_glyphs;
};

LayoutSettings Spaced(std::int32_t letterSpacing)
{
    LayoutSettings layout;
    layout.Margins = { 2, 2, 0, 0 };
    layout.LetterSpacing = letterSpacing;
    return layout;
}

LayoutSettings Wrapped()
{
    LayoutSettings layout;
    layout.Margins = { 2, 2, 0, 0 };
    layout.Wrap = true;
    return layout;
}

LayoutSettings Centred()
{
    LayoutSettings layout;
    layout.Margins = { 2, 2, 0, 0 };
    layout.Align = Alignment::Centre;
    return layout;
}

TEST_F(MetricsPlacementTest, EachGlyphStandsAtItsOffsetsAndMovesThePenByAdvanceAndKerning)
{
    const struct
    {
        const char* Name;
        std::string Text;
        LayoutSettings Layout;
        std::int32_t Width;
        std::vector<Placed> Glyphs;
    } cases[] = {
        { "offsets left and down, and an overhang", "AA", Spaced(0), 24,
            { { "A", 1, 4 }, { "A", 4, 4 } } },
        { "kerning moves the pen back", "AV", Spaced(0), 24, { { "A", 1, 4 }, { "V", 3, 2 } } },
        { "a pair across a blank is not kerned, a pair with the blank is", "A V", Spaced(0), 24,
            { { "A", 1, 4 }, { " ", 5, 2 }, { "V", 7, 2 } } },
        { "an unlisted glyph stands at the pen, kerned all the same", "Ta", Spaced(0), 24,
            { { "T", 2, 2 }, { "s_a", 2, 5 } } },
        { "no kerning across a character without a glyph", "A?V", Spaced(0), 24,
            { { "A", 1, 4 }, { "V", 6, 2 } } },
        { "no kerning across a line break", "A\r\nV", Spaced(0), 24,
            { { "A", 1, 4 }, { "V", 3, 10 } } },
        { "letter spacing adds to advance and kerning", "AV", Spaced(1), 24,
            { { "A", 1, 4 }, { "V", 4, 2 } } },
        // Without the kerning the line would be 16 wide.
        { "a line that fits by its kerning", "AVAV", Wrapped(), 13,
            { { "A", 1, 4 }, { "V", 3, 2 }, { "A", 7, 4 }, { "V", 9, 2 } } },
        { "no kerning at a break inside a word", "AAV", Wrapped(), 9,
            { { "A", 1, 4 }, { "A", 4, 4 }, { "V", 3, 10 } } },
        { "no kerning after the blanks of a wrap point", "AA VA", Wrapped(), 12,
            { { "A", 1, 4 }, { "A", 4, 4 }, { "V", 3, 10 }, { "A", 7, 12 } } },
        // The line is 5 wide from the margin: A's left column, left of it, counts for nothing.
        { "centred on the glyphs' edges", "AV", Centred(), 20, { { "A", 7, 4 }, { "V", 9, 2 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComposeSettings settings = Settings(c.Layout, c.Width);
        EXPECT_TRUE(SamePicture(Composed(c.Text, settings), Expected(settings, c.Glyphs)));
    }
}

// Seed 1 picks A.3, A.2, then A (as the look's own tests pin it); A.3 has no line of its own.
TEST_F(MetricsPlacementTest, AVariantTakesItsOwnMetricsOrElseItsCharacters)
{
    ComposeSettings settings = Settings();
    settings.Look.Variants = true;
    settings.Look.Seed = 1;
    EXPECT_TRUE(SamePicture(Composed("AAA", settings),
        Expected(settings, { { "A.3", 1, 4 }, { "A.2", 5, 3 }, { "A", 9, 4 } })));
}

// The look's draws don't depend on the metrics, so each shift is the one it makes without them.
TEST_F(MetricsPlacementTest, TheLookShiftsGlyphsFromWhereTheMetricsPutThem)
{
    LookSettings look;
    look.Jitter = { 2, 2 };
    look.SpacingJitter = 1;
    look.LineJitter = { 1, 1 };
    look.Seed = 7;
    const std::string text = "AV AaV\r\nVA TaA";
    ComposeSettings placed = Settings();
    ComposeSettings plain = placed;
    plain.Metrics.reset();
    ComposeSettings placedAndShifted = placed;
    placedAndShifted.Look = look;
    ComposeSettings shifted = plain;
    shifted.Look = look;
    const std::vector<Position> base = Walk(text, placed);
    const std::vector<Position> both = Walk(text, placedAndShifted);
    const std::vector<Position> alone = Walk(text, shifted);
    const std::vector<Position> none = Walk(text, plain);
    ASSERT_EQ(base.size(), 12u);
    ASSERT_EQ(both.size(), base.size());
    ASSERT_EQ(alone.size(), base.size());
    ASSERT_EQ(none.size(), base.size());
    bool anyShift = false;
    for (std::size_t i = 0; i < base.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(both[i].X - base[i].X, alone[i].X - none[i].X);
        EXPECT_EQ(both[i].Y - base[i].Y, alone[i].Y - none[i].Y);
        anyShift = anyShift || alone[i].X != none[i].X;
    }
    EXPECT_TRUE(anyShift);
}

TEST_F(MetricsPlacementTest, RulesOnTheLineGridRunAlongEachBaseline)
{
    constexpr Pixel Rule = OpaquePixel(0, 0, 250);
    ComposeSettings settings = Settings();
    settings.Paper.Rules = RuledLines { true, 0, Rule, std::nullopt };
    Bitmap expected = ReferenceFilled(settings.Width, settings.Height, Background);
    // The top margin and the base, then every 8 rows.
    for (const std::int32_t row : { 7, 15, 23 }) {
        for (std::int32_t x = 0; x < settings.Width; ++x)
            expected.Set(x, row, Rule);
    }
    ReferenceDraw(expected, m_glyphs.at("A"), 1, 4);
    EXPECT_TRUE(SamePicture(Composed("A", settings), expected));
}

TEST_F(MetricsPlacementTest, MeasuringHoldsTheGlyphsWhereTheMetricsPutThem)
{
    GlyphLibrary library;
    EXPECT_EQ(MeasureText("AV", Settings(), library), (TextExtent { 7, 7 }));
}

// W's ten columns stand left of the pen but four, and only those four fit the picture: what is
// kept of a glyph must reach as far left as the metrics put it.
TEST_F(MetricsPlacementTest, AGlyphLeftOfThePenShowsItsRightColumns)
{
    const ComposeSettings settings = Settings(Within({}), 4, 3);
    EXPECT_TRUE(SamePicture(Composed("W", settings), Expected(settings, { { "W", -6, 0 } })));
}

TEST_F(MetricsPlacementTest, APenMovedBackPastTheLineStartIsAnError)
{
    ComposeSettings settings = Settings();
    settings.Metrics = Metrics(-5);
    EXPECT_EQ(ErrorOf([&] { Composed("AA", settings); }),
        "The glyphs' advances and kerning with a letter spacing of 0 move the pen back past the "
        "start of a line");
}

} // namespace
} // namespace tessograph
