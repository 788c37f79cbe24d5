#include "ComposePages.h"
#include "ComposeText.h"
#include "ComposeTransparent.h"
#include "Composed.h"
#include "ErrorOf.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"

#include <gtest/gtest.h>
#include <vector>

namespace tessograph {
namespace {

constexpr Pixel White = OpaquePixel(255, 255, 255);
constexpr Pixel Black = OpaquePixel(0, 0, 0);
constexpr Pixel Grey = OpaquePixel(128, 128, 128);
constexpr Pixel Green = OpaquePixel(0, 255, 0);
constexpr Pixel Paper = OpaquePixel(200, 100, 51);
constexpr Pixel Speck = OpaquePixel(90, 80, 70);
constexpr Pixel Ink = OpaquePixel(20, 40, 200);
constexpr Pixel Background = OpaquePixel(1, 2, 3);
constexpr Pixel RuleColour = OpaquePixel(0, 0, 250);
constexpr Pixel MarginColour = OpaquePixel(250, 0, 0);

// Glyph files in a folder of the test's own: A, one row of white, black, grey and green; the
// block B, a 2 x 5 pattern.
class PaperCompositionTest : public testing::Test
{
protected:
    PaperCompositionTest()
    {
        Bitmap row(4, 1);
        const Pixel pixels[] = { White, Black, Grey, Green };
        for (std::int32_t x = 0; x < 4; ++x)
            row.Set(x, 0, pixels[x]);
        m_folder.WriteGlyph("A.bmp", row);
        m_folder.WriteGlyph("B.bmp", Block());
    }

    static Bitmap Block() { return PatternGlyph(2, 5, 0x40); }

    ComposeSettings Settings(
        std::int32_t width, std::int32_t height, const std::string& lineHeight) const
    {
        return { width, height, lineHeight, Background, m_folder.Path(), {} };
    }

    GlyphFolder m_folder;
};

std::vector<Pixel> RowOf(const Bitmap& picture, std::int32_t y)
{
    std::vector<Pixel> row;
    for (std::int32_t x = 0; x < picture.Width(); ++x)
        row.push_back(picture.At(x, y));
    return row;
}

// A paper of two rows, so that the row under the glyph and the one below it tell whether the
// paper lies under the text and stays where no glyph falls.
Bitmap TwoRowPaper()
{
    Bitmap paper(1, 2);
    paper.Set(0, 0, Paper);
    paper.Set(0, 1, Speck);
    return paper;
}

// The values are the painter's, worked out by hand from its formulas; here they must come out
// of the whole composition, on paper handed in beside the settings.
TEST_F(PaperCompositionTest, MultiplyAndInkOverColouredPaper)
{
    const struct
    {
        const char* Name;
        InkSettings Ink;
        std::vector<Pixel> Row;
    } cases[] = {
        { "multiply", { GlyphBlend::Multiply, std::nullopt },
            { Paper, Black, OpaquePixel(100, 50, 26), OpaquePixel(0, 100, 0), Paper, Paper } },
        { "ink", { GlyphBlend::Over, Ink },
            { Paper, Ink, OpaquePixel(110, 70, 125), OpaquePixel(126, 75, 112), Paper, Paper } },
        { "ink multiplied", { GlyphBlend::Multiply, Ink },
            { Paper, OpaquePixel(16, 16, 40), OpaquePixel(108, 58, 46), OpaquePixel(124, 65, 46),
                Paper, Paper } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComposeSettings settings = Settings(6, 3, "4");
        settings.Ink = c.Ink;
        const Bitmap picture = Composed("A", settings, TwoRowPaper());
        EXPECT_EQ(RowOf(picture, 0), c.Row);
        EXPECT_EQ(RowOf(picture, 1), std::vector<Pixel>(6, Speck));
        EXPECT_EQ(RowOf(picture, 2), std::vector<Pixel>(6, Paper));
    }
}

// Drawn one pixel apart, two glyphs overlap by three: multiplied, their strokes merge where
// the plain copy lets the later glyph's white cover the earlier one's black.
TEST_F(PaperCompositionTest, OverlappingGlyphsMergeUnderMultiply)
{
    ComposeSettings settings = Settings(6, 1, "4");
    settings.Layout.LetterSpacing = -3;
    EXPECT_EQ(RowOf(Composed("AA", settings, TwoRowPaper()), 0),
        (std::vector<Pixel> { White, White, Black, Grey, Green, Paper }));

    settings.Ink.Blend = GlyphBlend::Multiply;
    // Under the second A: black x white, grey x black, green x grey (100 x 128 -> 50.2), paper
    // x green.
    EXPECT_EQ(RowOf(Composed("AA", settings, TwoRowPaper()), 0),
        (std::vector<Pixel> {
            Paper, Black, Black, OpaquePixel(0, 50, 0), OpaquePixel(0, 100, 0), Paper }));
}

// Where the rules fall, on a picture 3 wide and 16 high with a top margin of 3 and lines of 4:
// every other pixel is the background.
TEST_F(PaperCompositionTest, RulesFallOnTheLineGridOrTheirSpacing)
{
    const struct
    {
        const char* Name;
        RuledLines Rules;
        std::vector<std::int32_t> Rows;
    } cases[] = {
        { "line grid below the top margin", { true, 0, RuleColour, std::nullopt }, { 6, 10, 14 } },
        { "line grid from a row given", { true, 0, RuleColour, 1 }, { 1, 5, 9, 13 } },
        { "spacing from the top edge", { false, 5, RuleColour, std::nullopt }, { 4, 9, 14 } },
        { "spacing from a row given", { false, 5, RuleColour, 2 }, { 2, 7, 12 } },
        { "spacing of one", { false, 1, RuleColour, 13 }, { 13, 14, 15 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComposeSettings settings = Settings(3, 16, "4");
        settings.Layout.Margins = { 0, 3, 0, 0 };
        settings.Paper.Rules = c.Rules;
        // The text draws nothing: the fixture has no glyph for the blank.
        const Bitmap picture = Composed(" ", settings);
        Bitmap expected = ReferenceFilled(3, 16, Background);
        for (const std::int32_t y : c.Rows)
            for (std::int32_t x = 0; x < 3; ++x)
                expected.Set(x, y, RuleColour);
        EXPECT_TRUE(SamePicture(picture, expected));
    }
}

// Paper, rules and the margin rule are the ground of every page, cut off at its edges, and the
// glyphs go over them. Each page is 7 x 5 with lines of 3 from a top margin of 1, a rule on
// the bottom row of each line box (3) and the margin rule, drawn last, in column 2.
TEST_F(PaperCompositionTest, EveryPageGetsItsPaperUnderTheGlyphs)
{
    const Bitmap tile = PatternGlyph(3, 2, 0x77);
    ComposeSettings settings = Settings(7, 5, "3");
    settings.Paper
        = { RuledLines { true, 0, RuleColour, std::nullopt }, MarginLine { 2, MarginColour } };
    settings.Layout.Margins = { 1, 1, 0, 0 };
    settings.Layout.Pages = true;

    Bitmap ground(7, 5);
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            ground.Set(x, y, x == 2 ? MarginColour : y == 3 ? RuleColour : tile.At(x % 3, y % 2));
    // The block hangs from (1, 1) over the rule and the margin rule, cut at the bottom edge.
    Bitmap withBlock = ground;
    ReferenceDraw(withBlock, Block(), 1, 1);

    GlyphLibrary library;
    std::vector<Bitmap> pages;
    ComposePages(
        "B\r\n\r\nB", settings, library, [&](const Bitmap& page) { pages.push_back(page); }, tile);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(SamePicture(pages[0], withBlock));
    EXPECT_TRUE(SamePicture(pages[1], ground));
    EXPECT_TRUE(SamePicture(pages[2], withBlock));
    // ComposeText keeps the last page.
    EXPECT_TRUE(SamePicture(Composed("B\r\n\r\nB", settings, tile), withBlock));
}

TEST_F(PaperCompositionTest, LineGridRulesNeedTheLineHeight)
{
    ComposeSettings settings = Settings(3, 4, "x");
    settings.Paper.Rules = RuledLines { true, 0, RuleColour, std::nullopt };
    // A text of one line never reads it otherwise.
    EXPECT_EQ(ErrorOf([&] { Composed("A", settings); }), "'x' is not a valid integer value");
}

// A later page starts transparent, whatever the one before held.
TEST_F(PaperCompositionTest, TransparentPagesStartWithNothingOnThem)
{
    ComposeSettings settings = Settings(4, 1, "1");
    settings.Layout.Pages = true;
    settings.Ink.Colour = Ink;
    GlyphLibrary library;
    std::vector<TransparentPicture> pages;
    ComposeTransparentPages("A\r\n\r\nA", settings, library,
        [&](const TransparentPicture& page) { pages.push_back(page); });
    ASSERT_EQ(pages.size(), 3u);
    // Coverage is 255 less the luminance: white, black, grey and green (149.685 -> 150).
    const std::uint8_t covered[] = { 0, 255, 127, 105 };
    for (std::int32_t x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pages[0].Alpha.At(x, 0), covered[x]);
        EXPECT_EQ(pages[0].Colour.At(x, 0), covered[x] == 0 ? Black : Ink);
        EXPECT_EQ(pages[1].Alpha.At(x, 0), 0);
        EXPECT_EQ(pages[2].Alpha.At(x, 0), covered[x]);
    }
}

} // namespace
} // namespace tessograph
