#include "ComposePages.h"
#include "ComposeText.h"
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

// A glyph as the walk handed it over; its width tells which glyph or variant it is.
struct Drawn
{
    std::int32_t width;
    std::int32_t height;
    std::int64_t x;
    std::int64_t y;
};

// Every glyph's width is its own: A and its variants A.2 and A.3 are 1, 2 and 3 pixels wide, the
// variants of "ж" (each file named in another spelling) 6, 7 and 8, B 4, the blank 5, and M, a
// glyph larger than the pictures, 10. "?" has none.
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
        for (const auto& [name, glyph] : files) {
            m_folder.WriteGlyph(name, glyph);
            m_byWidth.emplace(glyph.Width(), glyph);
        }
    }

    ComposeSettings Settings(const LookSettings& look, std::int32_t width = 40,
        std::int32_t height = 40, const std::string& lineHeight = "4") const
    {
        ComposeSettings settings { width, height, lineHeight, Background, m_folder.Path(), {} };
        settings.Look = look;
        return settings;
    }

    static std::vector<Drawn> Walk(const std::string& text, const ComposeSettings& settings)
    {
        GlyphLibrary library;
        TextWalk walk(settings, library, GlyphPixels::All);
        std::vector<Drawn> drawn;
        walk.Run(text, [&](const Glyph& glyph, std::int64_t x, std::int64_t y) {
            drawn.push_back({ glyph.Width, glyph.Height, x, y });
        });
        return drawn;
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

std::vector<std::int32_t> Widths(const std::vector<Drawn>& drawn)
{
    std::vector<std::int32_t> widths;
    for (const Drawn& d : drawn)
        widths.push_back(d.width);
    return widths;
}

// Pinned, as a seed's meaning is: with nothing else drawn, the picks are VariantPicker's from
// the same seed, and a character with one glyph, or none, takes no draw.
TEST_F(LookTest, EachOccurrencePicksAVariantInTextOrder)
{
    const std::string zhe = "\xE6";
    const struct
    {
        const char* name;
        std::uint64_t seed;
        std::string text;
        std::vector<std::int32_t> widths;
    } cases[] = {
        { "seed 1", 1, "AAAAAA", { 3, 2, 1, 3, 2, 1 } },
        { "seed 2", 2, "AAAAAA", { 2, 1, 3, 1, 3, 2 } },
        { "glyphs without variants take no draw", 1, "A b?A\r\nbA", { 3, 5, 4, 2, 4, 1 } },
        { "each spelling of a variant's name", 1, zhe + zhe + "A" + zhe + "A" + zhe,
            { 8, 7, 1, 8, 3, 6 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Drawn> drawn = Walk(c.text, Settings(WithVariants(c.seed)));
        EXPECT_EQ(Widths(drawn), c.widths);
        // The pen moves by the width of the variant drawn.
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            if (drawn[i].y == drawn[i - 1].y) {
                EXPECT_EQ(drawn[i].x, drawn[i - 1].x + drawn[i - 1].width) << "at " << i;
            }
        }
    }
}

TEST_F(LookTest, VariantsStandOnTheLineByTheirOwnHeight)
{
    m_folder.WriteGlyph("A.2.bmp", PatternGlyph(2, 5, 2));
    ComposeSettings settings = Settings(WithVariants(1), 40, 40, "6");
    settings.Layout.VerticalAlign = VerticalAlignment::Bottom;
    const std::vector<Drawn> drawn = Walk("AAAA", settings);
    ASSERT_EQ(Widths(drawn), (std::vector<std::int32_t> { 3, 2, 1, 3 }));
    for (const Drawn& d : drawn)
        EXPECT_EQ(d.y + d.height, 6) << "width " << d.width;
}

// Against the same text walked without them: glyph jitter moves each glyph on its own, line
// jitter every glyph of a display line alike; neither moves the pen, so nothing adds up from
// glyph to glyph or line to line, and every shift the reach allows comes up.
TEST_F(LookTest, ShiftsStayWithinTheirReach)
{
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "bb bbbbbbbbbbbb\r\n";
    LookSettings glyphs;
    glyphs.Jitter = { 3, 2 };
    LookSettings lines;
    lines.LineJitter = { 4, 1 };
    const struct
    {
        const char* name;
        LookSettings look;
        PixelJitter reach;
        bool lineAlike;
    } cases[] = {
        { "glyph jitter", glyphs, { 3, 2 }, false },
        { "line jitter", lines, { 4, 1 }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComposeSettings plainSettings = Settings({});
        plainSettings.Layout.Wrap = true;
        ComposeSettings settings = plainSettings;
        settings.Look = c.look;
        const std::vector<Drawn> plain = Walk(text, plainSettings);
        const std::vector<Drawn> shifted = Walk(text, settings);
        ASSERT_EQ(shifted.size(), plain.size());
        std::int64_t lowX = 0, highX = 0, lowY = 0, highY = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const std::int64_t dx = shifted[i].x - plain[i].x;
            const std::int64_t dy = shifted[i].y - plain[i].y;
            ASSERT_LE(std::abs(dx), c.reach.X) << "at " << i;
            ASSERT_LE(std::abs(dy), c.reach.Y) << "at " << i;
            if (c.lineAlike && i > 0 && plain[i].y == plain[i - 1].y) {
                ASSERT_EQ(dx, shifted[i - 1].x - plain[i - 1].x) << "at " << i;
                ASSERT_EQ(dy, shifted[i - 1].y - plain[i - 1].y) << "at " << i;
            }
            lowX = std::min(lowX, dx);
            highX = std::max(highX, dx);
            lowY = std::min(lowY, dy);
            highY = std::max(highY, dy);
        }
        EXPECT_EQ(lowX, -c.reach.X);
        EXPECT_EQ(highX, c.reach.X);
        EXPECT_EQ(lowY, -c.reach.Y);
        EXPECT_EQ(highY, c.reach.Y);
    }
}

// The varied steps are the ones lines break on and glyphs are drawn at: no glyph passes the
// margin, a narrow glyph's step never goes back, and a measurement holds what is drawn.
TEST_F(LookTest, SpacingJitterIsWhatLinesWrapOn)
{
    std::string text;
    for (int word = 0; word < 60; ++word)
        text += word % 3 == 0 ? "AbA " : word % 3 == 1 ? "bb " : "AAAA ";
    LookSettings look = WithVariants(5);
    look.SpacingJitter = 3;
    ComposeSettings settings = Settings(look, 30, 0);
    settings.Layout.Wrap = true;
    settings.Layout.Margins = { 2, 1, 3, 0 };

    const std::vector<Drawn> drawn = Walk(text, settings);
    ComposeSettings unvaried = settings;
    unvaried.Look.SpacingJitter = 0;
    const std::vector<Drawn> plain = Walk(text, unvaried);
    bool varied = drawn.size() != plain.size();
    TextExtent extent;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_GE(drawn[i].x, 2) << "at " << i;
        EXPECT_LE(drawn[i].x + drawn[i].width, 27) << "at " << i;
        if (i > 0 && drawn[i].y == drawn[i - 1].y) {
            EXPECT_GE(drawn[i].x, drawn[i - 1].x) << "at " << i;
        }
        varied = varied || (i < plain.size() && drawn[i].x != plain[i].x);
        extent.Width = std::max(extent.Width, drawn[i].x + drawn[i].width);
        extent.Height = std::max(extent.Height, drawn[i].y + drawn[i].height);
    }
    EXPECT_TRUE(varied);
    GlyphLibrary library;
    EXPECT_EQ(MeasureText(text, settings, library), extent);
    ComposeSettings sized = settings;
    sized.Height = static_cast<std::int32_t>(extent.Height);
    std::optional<Bitmap> picture;
    Pen pen;
    ComposeText(picture, text, sized, pen, library);
    Bitmap expected = ReferenceFilled(sized.Width, sized.Height, Background);
    for (const Drawn& d : drawn)
        ReferenceDraw(expected, m_byWidth.at(d.width), d.x, d.y);
    EXPECT_TRUE(SamePicture(picture.value(), expected));
}

// Pages break on the tops the layout gives, so a line pushed down stays on its page.
TEST_F(LookTest, LineJitterKeepsThePages)
{
    const struct
    {
        const char* name;
        std::string text;
        std::string lineHeight;
    } cases[] = {
        { "lines filling each page", "A\r\nb\r\nA\r\nb\r\nA\r\nb\r\nA", "4" },
        { "wrapped", "AAA bbb AAA bbb AAA bbb bbb bbb", "4" },
        { "a line taller than the page", "A\r\nb\r\nA", "13" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComposeSettings plain = Settings({}, 12, 12, c.lineHeight);
        plain.Layout.Wrap = plain.Layout.Pages = true;
        plain.Layout.Margins = { 1, 1, 1, 1 };
        ComposeSettings jittered = plain;
        jittered.Look.LineJitter = { 3, 9 };
        jittered.Look.Jitter = { 0, 5 };
        GlyphLibrary library;
        const std::int64_t pages = CountPages(c.text, plain, library);
        EXPECT_EQ(CountPages(c.text, jittered, library), pages);
        std::int64_t composed = 0;
        ComposePages(c.text, jittered, library, [&](const Bitmap&) { ++composed; });
        EXPECT_EQ(composed, pages);
    }
}

// Shifted left of or above the picture, a glyph larger than it shows the part that lands inside.
TEST_F(LookTest, ShiftedGlyphsShowTheirOtherPart)
{
    LookSettings look;
    look.Jitter = { 4, 3 };
    look.LineJitter = { 2, 2 };
    const ComposeSettings settings = Settings(look, 8, 8, "3");
    const std::string text = "MMMM\r\nMMMM\r\nMM";
    const std::vector<Drawn> drawn = Walk(text, settings);
    ASSERT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.x < 0; }));
    ASSERT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.y < 0; }));

    std::optional<Bitmap> picture;
    Pen pen;
    ComposeText(picture, text, settings, pen);
    Bitmap expected = ReferenceFilled(8, 8, Background);
    for (const Drawn& d : drawn)
        ReferenceDraw(expected, m_byWidth.at(d.width), d.x, d.y);
    EXPECT_TRUE(SamePicture(picture.value(), expected));
}

} // namespace
} // namespace tessograph
