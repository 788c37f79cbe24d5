#include "ComposePages.h"
#include "ComposeText.h"
#include "ComposeTransparent.h"
#include "Composed.h"
#include "ErrorOf.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"
#include "TextExtent.h"
#include "TextWalk.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

struct Placed
{
    char Character;
    std::int64_t X;
    std::int64_t Y;
};

// Glyphs of distinct widths: A 4 x 3, B 3 x 3, the blank 2 x 3, T (tall) 2 x 6, W (wide) 16 x 3;
// "?" has none. Positions in the tables are worked out by hand from these widths.
class LayoutTest : public testing::Test
{
protected:
    LayoutTest()
    {
        m_glyphs = { { 'A', PatternGlyph(4, 3, 1) }, { 'B', PatternGlyph(3, 3, 2) },
            { ' ', PatternGlyph(2, 3, 3) }, { 'T', PatternGlyph(2, 6, 4) },
            { 'W', PatternGlyph(16, 3, 5) } };
        for (const auto& [character, glyph] : m_glyphs)
            m_folder.WriteGlyph(std::string(1, character) + ".bmp", glyph);
    }

    ComposeSettings Settings(const LayoutSettings& layout, std::int32_t width = 20,
        std::int32_t height = 12, const std::string& lineHeight = "4") const
    {
        return { width, height, lineHeight, Background, m_folder.Path(), {}, layout };
    }

    // The glyphs drawn in this order on the background by the plain reference.
    Bitmap Expected(const ComposeSettings& settings, const std::vector<Placed>& placed) const
    {
        Bitmap expected = ReferenceFilled(settings.Width, settings.Height, Background);
        for (const Placed& p : placed)
            ReferenceDraw(expected, m_glyphs.at(p.Character), p.X, p.Y);
        return expected;
    }

    // The pages of text: counted, drawn and drawn transparent alike, each holding the glyphs
    // placed on it, the last one being what ComposeText leaves.
    void ExpectPages(const std::string& text, const ComposeSettings& settings,
        const std::vector<std::vector<Placed>>& expected) const
    {
        GlyphLibrary library;
        EXPECT_EQ(CountPages(text, settings, library), static_cast<std::int64_t>(expected.size()));
        std::vector<Bitmap> pages;
        ComposePages(text, settings, library, [&](const Bitmap& page) { pages.push_back(page); });
        ASSERT_EQ(pages.size(), expected.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(SamePicture(pages[i], Expected(settings, expected[i])));
        }
        EXPECT_TRUE(SamePicture(Composed(text, settings), pages.back()));
        std::size_t transparentPages = 0;
        ComposeTransparentPages(
            text, settings, library, [&](const TransparentPicture&) { ++transparentPages; });
        EXPECT_EQ(transparentPages, expected.size());
    }

    GlyphFolder m_folder;
    std::map<char, Bitmap> m_glyphs;
};

LayoutSettings Wrapped()
{
    LayoutSettings layout;
    layout.Wrap = true;
    return layout;
}

LayoutSettings WrappedWithLetterSpacing(std::int32_t spacing)
{
    LayoutSettings layout = Wrapped();
    layout.LetterSpacing = spacing;
    return layout;
}

LayoutSettings WrappedWithin(PageMargins margins)
{
    LayoutSettings layout = Wrapped();
    layout.Margins = margins;
    return layout;
}

LayoutSettings Aligned(Alignment align)
{
    LayoutSettings layout;
    layout.Align = align;
    return layout;
}

LayoutSettings AlignedAndWrapped(Alignment align)
{
    LayoutSettings layout = Wrapped();
    layout.Align = align;
    return layout;
}

TEST_F(LayoutTest, WrapBreaksWhereNoGlyphPassesTheRightMargin)
{
    const struct
    {
        const char* Name;
        std::string Text;
        LayoutSettings Layout;
        std::int32_t Width;
        std::vector<Placed> Glyphs;
    } cases[] = {
        { "at a blank", "AAA BBB", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'B', 0, 4 }, { 'B', 3, 4 },
                { 'B', 6, 4 } } },
        { "a glyph ending on the margin fits", "AAA A B", Wrapped(), 18,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { ' ', 12, 0 }, { 'A', 14, 0 },
                { 'B', 0, 4 } } },
        { "a word longer than a line between characters", "AAAAAA", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'A', 16, 0 },
                { 'A', 0, 4 } } },
        { "a glyph wider than the line alone on each line", "AA", Wrapped(), 3,
            { { 'A', 0, 0 }, { 'A', 0, 4 } } },
        { "the blanks of a wrap point are dropped however many", "AAAA   BBB", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'B', 0, 4 },
                { 'B', 3, 4 }, { 'B', 6, 4 } } },
        { "blanks within a line are drawn and a word moves whole", "AA  B BB", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { ' ', 8, 0 }, { ' ', 10, 0 }, { 'B', 12, 0 },
                { 'B', 0, 4 }, { 'B', 3, 4 } } },
        { "a line break right at the wrap point adds no line", "AAAA   \r\nB", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'B', 0, 4 } } },
        { "a line filling the width exactly, then a line break", "AAAAA\r\nB", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'A', 16, 0 },
                { 'B', 0, 4 } } },
        { "leading blanks of a paragraph are kept", "\r\n  AAAA B", Wrapped(), 20,
            { { ' ', 0, 4 }, { ' ', 2, 4 }, { 'A', 4, 4 }, { 'A', 8, 4 }, { 'A', 12, 4 },
                { 'A', 16, 4 }, { 'B', 0, 8 } } },
        // Advances of 3, 1 and 2; the last glyph's edge decides, not its advance.
        { "negative letter spacing", "AAAA BB B", WrappedWithLetterSpacing(-1), 20,
            { { 'A', 0, 0 }, { 'A', 3, 0 }, { 'A', 6, 0 }, { 'A', 9, 0 }, { ' ', 12, 0 },
                { 'B', 13, 0 }, { 'B', 15, 0 }, { 'B', 0, 4 } } },
        { "letter spacing after every glyph, blanks too", "AB A", WrappedWithLetterSpacing(2), 20,
            { { 'A', 0, 0 }, { 'B', 6, 0 }, { ' ', 11, 0 }, { 'A', 15, 0 } } },
        { "a glyph missing in the middle of a word keeps it whole", "AA AA?AA", Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 0, 4 }, { 'A', 4, 4 }, { 'A', 8, 4 },
                { 'A', 12, 4 } } },
        { "no-break space never breaks",
            "AA\xA0"
            "AAAA",
            Wrapped(), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'A', 16, 0 },
                { 'A', 0, 4 } } },
        { "within the margins", "AAA AA", WrappedWithin({ 2, 1, 3, 0 }), 20,
            { { 'A', 2, 1 }, { 'A', 6, 1 }, { 'A', 10, 1 }, { 'A', 2, 5 }, { 'A', 6, 5 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComposeSettings settings = Settings(c.Layout, c.Width);
        EXPECT_TRUE(SamePicture(Composed(c.Text, settings), Expected(settings, c.Glyphs)));
    }
}

// Without wrap every line is its paragraph's last, so justify is left there.
TEST_F(LayoutTest, AlignPlacesEachLineBetweenTheMargins)
{
    PageMargins margins { 1, 0, 2, 0 };
    LayoutSettings centredInMargins = Aligned(Alignment::Centre);
    centredInMargins.Margins = margins;
    const struct
    {
        const char* Name;
        std::string Text;
        LayoutSettings Layout;
        std::int32_t Width;
        std::vector<Placed> Glyphs;
    } cases[] = {
        { "centre puts the odd pixel on the right", "AAB", Aligned(Alignment::Centre), 20,
            { { 'A', 4, 0 }, { 'A', 8, 0 }, { 'B', 12, 0 } } },
        { "centre within the margins", "AAB", centredInMargins, 21,
            { { 'A', 4, 0 }, { 'A', 8, 0 }, { 'B', 12, 0 } } },
        { "right, each line on its own", "AAB\r\nB", Aligned(Alignment::Right), 20,
            { { 'A', 9, 0 }, { 'A', 13, 0 }, { 'B', 17, 0 }, { 'B', 17, 4 } } },
        { "a line wider than the area starts at the left margin", "AAAAAA",
            Aligned(Alignment::Right), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'A', 16, 0 },
                { 'A', 20, 0 } } },
        { "justify without wrap is left", "AA B", Aligned(Alignment::Justify), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { ' ', 8, 0 }, { 'B', 10, 0 } } },
        // Two gaps share 3 pixels, the leftmost taking the odd one; the double blank is one
        // gap; the last line stays left.
        { "justify spreads the gaps", "AA  B B BBB", AlignedAndWrapped(Alignment::Justify), 23,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { ' ', 8, 0 }, { ' ', 10, 0 }, { 'B', 14, 0 },
                { ' ', 17, 0 }, { 'B', 20, 0 }, { 'B', 0, 4 }, { 'B', 3, 4 }, { 'B', 6, 4 } } },
        { "justify leaves a paragraph's last line ending at a line break", "AA B\r\nB",
            AlignedAndWrapped(Alignment::Justify), 20,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { ' ', 8, 0 }, { 'B', 10, 0 }, { 'B', 0, 4 } } },
        // The first line's one gap takes all 3 spare pixels; the second is the paragraph's last.
        { "justify leaves a paragraph's last line after a wrap", "AA B AA B\r\nB",
            AlignedAndWrapped(Alignment::Justify), 16,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { ' ', 8, 0 }, { 'B', 13, 0 }, { 'A', 0, 4 },
                { 'A', 4, 4 }, { ' ', 8, 4 }, { 'B', 10, 4 }, { 'B', 0, 8 } } },
        // The trailing blank doesn't fit: the line breaks there with nothing after the break.
        { "justify leaves a last line whose trailing blanks were dropped", "AA B \r\nB",
            AlignedAndWrapped(Alignment::Justify), 14,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { ' ', 8, 0 }, { 'B', 10, 0 }, { 'B', 0, 4 } } },
        { "justify leaves a line without gaps", "AAAAAA", AlignedAndWrapped(Alignment::Justify), 22,
            { { 'A', 0, 0 }, { 'A', 4, 0 }, { 'A', 8, 0 }, { 'A', 12, 0 }, { 'A', 16, 0 },
                { 'A', 0, 4 } } },
        { "right with wrap aligns each display line", "AAA BB", AlignedAndWrapped(Alignment::Right),
            15, { { 'A', 3, 0 }, { 'A', 7, 0 }, { 'A', 11, 0 }, { 'B', 9, 4 }, { 'B', 12, 4 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const ComposeSettings settings = Settings(c.Layout, c.Width);
        EXPECT_TRUE(SamePicture(Composed(c.Text, settings), Expected(settings, c.Glyphs)));
    }
}

TEST_F(LayoutTest, SpacingMovesThePenAfterGlyphsAndBlanks)
{
    LayoutSettings layout;
    layout.LetterSpacing = 1;
    layout.WordSpacing = 3;
    layout.Margins = { 2, 1, 0, 0 };
    const ComposeSettings settings = Settings(layout, 30);
    // A character without a glyph takes no letter spacing; a blank takes both.
    EXPECT_TRUE(SamePicture(Composed("A?B A\r\nB", settings),
        Expected(settings,
            { { 'A', 2, 1 }, { 'B', 7, 1 }, { ' ', 11, 1 }, { 'A', 17, 1 }, { 'B', 2, 5 } })));

    layout.LetterSpacing = 0;
    layout.WordSpacing = -2;
    const ComposeSettings narrowest = Settings(layout, 30);
    EXPECT_TRUE(SamePicture(Composed("A B", narrowest),
        Expected(narrowest, { { 'A', 2, 1 }, { ' ', 6, 1 }, { 'B', 6, 1 } })));
}

TEST_F(LayoutTest, SpacingThatMovesThePenBackIsAnError)
{
    LayoutSettings layout;
    layout.LetterSpacing = -5;
    EXPECT_EQ(ErrorOf([&] { Composed("AB", Settings(layout)); }),
        "A letter spacing of -5 moves the pen back past the start of a line");
    layout.Wrap = true;
    EXPECT_EQ(ErrorOf([&] { Composed("AB", Settings(layout)); }),
        "A letter spacing of -5 moves the pen back past the start of a line");

    // Back within the line is allowed: A ends at 0 + 4 - 3, B at 1 + 3 - 3.
    layout.LetterSpacing = -3;
    EXPECT_EQ(ErrorOf([&] { Composed("AB", Settings(layout)); }), "no error");

    LayoutSettings words;
    words.WordSpacing = -3;
    EXPECT_EQ(ErrorOf([&] { Composed("A B", Settings(words)); }),
        "A word spacing of -3 takes more than the blank's whole width");
    EXPECT_EQ(ErrorOf([&] { Composed("AB", Settings(words)); }), "no error");
    m_folder.WriteBytes(" .bmp", "");
    words.WordSpacing = -1;
    EXPECT_EQ(ErrorOf([&] { Composed("A B", Settings(words)); }),
        "A word spacing of -1 takes more than the blank's whole width");
}

// The walk knows which setting an error is about, so that no front end has to tell from its
// message; the message itself is the window's.
TEST_F(LayoutTest, ErrorsNameTheSettingTheyAreAbout)
{
    const std::string notAnInteger = "'x' is not a valid integer value";
    const struct
    {
        const char* Name;
        const char* Text;
        std::function<void(ComposeSettings&)> Set;
        Setting About;
        std::string Message;
    } cases[] = {
        { "LineHeightAtABreak", "A\r\nA", [](ComposeSettings& s) { s.LineHeightText = "x"; },
            Setting::LineHeight, notAnInteger },
        // Though it starts no page.
        { "LineHeightAtATrailingBreakOfPages", "A\r\n",
            [](ComposeSettings& s) {
                s.LineHeightText = "x";
                s.Layout.Pages = true;
            },
            Setting::LineHeight, notAnInteger },
        { "LineHeightStandingOnTheLine", "A",
            [](ComposeSettings& s) {
                s.LineHeightText = "x";
                s.Layout.VerticalAlign = VerticalAlignment::Bottom;
            },
            Setting::LineHeight, notAnInteger },
        { "LineHeightOfRulesOnTheLineGrid", "A",
            [](ComposeSettings& s) {
                s.LineHeightText = "x";
                s.Paper.Rules.emplace().OnLineGrid = true;
            },
            Setting::LineHeight, notAnInteger },
        { "LetterSpacing", "AB", [](ComposeSettings& s) { s.Layout.LetterSpacing = -5; },
            Setting::LetterSpacing,
            "A letter spacing of -5 moves the pen back past the start of a line" },
        { "LetterSpacingWrapped", "AB",
            [](ComposeSettings& s) {
                s.Layout.LetterSpacing = -5;
                s.Layout.Wrap = true;
            },
            Setting::LetterSpacing,
            "A letter spacing of -5 moves the pen back past the start of a line" },
        // The first W leaves the pen at 5 + 16 - 18 = 3, left of the line's start though right
        // of the picture's edge, and the second at 1.
        { "LetterSpacingPastTheLeftMargin", "WW",
            [](ComposeSettings& s) {
                s.Layout.LetterSpacing = -18;
                s.Layout.Margins.Left = 5;
            },
            Setting::LetterSpacing,
            "A letter spacing of -18 moves the pen back past the start of a line" },
        { "LetterSpacingPastTheLeftMarginWrapped", "WW",
            [](ComposeSettings& s) {
                s.Layout.LetterSpacing = -18;
                s.Layout.Margins.Left = 5;
                s.Layout.Wrap = true;
            },
            Setting::LetterSpacing,
            "A letter spacing of -18 moves the pen back past the start of a line" },
        { "WordSpacing", "A B", [](ComposeSettings& s) { s.Layout.WordSpacing = -3; },
            Setting::WordSpacing, "A word spacing of -3 takes more than the blank's whole width" },
        { "PictureSize", "A", [](ComposeSettings& s) { s.Width = -1; }, Setting::PictureSize,
            "Cannot make an image of -1 x 12 pixels: a size can't be negative" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ComposeSettings settings = Settings({});
        c.Set(settings);
        try {
            Composed(c.Text, settings);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.About(), c.About);
            EXPECT_EQ(error.File(), "");
            EXPECT_EQ(error.what(), c.Message);
        }
    }
    // Pages, transparent or not, can't be made either.
    ComposeSettings tooLarge = Settings({});
    tooLarge.Width = 1 << 20;
    tooLarge.Height = 1 << 20;
    GlyphLibrary library;
    const std::function<void()> makings[] = {
        [&] { ComposePages("A", tooLarge, library, [](const Bitmap&) {}); },
        [&] { ComposeTransparentPages("A", tooLarge, library, [](const TransparentPicture&) {}); },
    };
    for (const auto& make : makings) {
        try {
            make();
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.About(), Setting::PictureSize) << error.what();
        }
    }
    // A glyph file is named by its path, and by no setting.
    m_folder.WriteBytes("B.bmp", "no picture");
    try {
        Composed("AB", Settings({}));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.About(), Setting::None);
        EXPECT_EQ(error.File(), m_folder.PathOf("B.bmp"));
    }
}

TEST_F(LayoutTest, ValignBottomStandsGlyphsOnTheLine)
{
    LayoutSettings layout;
    layout.VerticalAlign = VerticalAlignment::Bottom;
    const ComposeSettings settings = Settings(layout, 20, 14, "6");
    EXPECT_TRUE(SamePicture(Composed("AT\r\nB", settings),
        Expected(settings, { { 'A', 0, 3 }, { 'T', 4, 0 }, { 'B', 0, 9 } })));

    // Taller than its line, T reaches above the picture, whose few rows show its lower part.
    const ComposeSettings low = Settings(layout, 6, 4, "4");
    EXPECT_TRUE(SamePicture(Composed("AT", low), Expected(low, { { 'A', 0, 1 }, { 'T', 4, -2 } })));

    // The line height is needed on the first line already.
    EXPECT_EQ(ErrorOf([&] { Composed("A", Settings(layout, 20, 14, "x")); }),
        "'x' is not a valid integer value");

    // The lowest line height less a glyph's height is past 32 bits: the glyph stands far above.
    const ComposeSettings lowest = Settings(layout, 20, 14, "-2147483648");
    EXPECT_TRUE(SamePicture(Composed("A", lowest), Expected(lowest, {})));
}

TEST_F(LayoutTest, PagesEndBeforeALinePassingTheBottomMargin)
{
    const struct
    {
        const char* Name;
        std::string Text;
        std::string LineHeight;
        std::int32_t BottomMargin;
        std::vector<std::vector<Placed>> Pages;
    } cases[] = {
        // Lines at 1 and 5 end by 9, the bottom margin; the third goes to the next page.
        { "at a line break", "A\r\nB\r\nA\r\nB", "4", 1,
            { { { 'A', 0, 1 }, { 'B', 0, 5 } }, { { 'A', 0, 1 }, { 'B', 0, 5 } } } },
        // The line at 5 would end at 9, within the page but past its margin at 7.
        { "a line ending within the bottom margin", "A\r\nB\r\nA", "4", 3,
            { { { 'A', 0, 1 } }, { { 'B', 0, 1 } }, { { 'A', 0, 1 } } } },
        { "at a break of wrap", "AAA BBB\r\nAAAAAA", "4", 1,
            { { { 'A', 0, 1 }, { 'A', 4, 1 }, { 'A', 8, 1 }, { 'B', 0, 5 }, { 'B', 3, 5 },
                  { 'B', 6, 5 } },
                { { 'A', 0, 1 }, { 'A', 4, 1 }, { 'A', 8, 1 }, { 'A', 12, 1 }, { 'A', 16, 1 },
                    { 'A', 0, 5 } } } },
        { "a line taller than the page is one page each", "A\r\nB", "9", 1,
            { { { 'A', 0, 1 } }, { { 'B', 0, 1 } } } },
        { "a page of empty lines", "A\r\n\r\n\r\n\r\nB", "4", 1,
            { { { 'A', 0, 1 } }, {}, { { 'B', 0, 1 } } } },
        { "one page", "AB", "4", 1, { { { 'A', 0, 1 }, { 'B', 4, 1 } } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LayoutSettings layout = WrappedWithin({ 0, 1, 0, c.BottomMargin });
        layout.Pages = true;
        ExpectPages(c.Text, Settings(layout, 20, 10, c.LineHeight), c.Pages);
    }
}

// The line breaks that end a text lead to no line, so they start no page; blank lines before
// more text are lines of it. Lines at 1 and 5 fill a page, as above, in each walk: glyphs
// placed as met, with the pen's own check, broken into display lines, and with a look.
TEST_F(LayoutTest, TrailingLineBreaksStartNoPage)
{
    const std::vector<Placed> twoLines = { { 'A', 0, 1 }, { 'B', 0, 5 } };
    const struct
    {
        const char* Name;
        std::string Text;
        std::vector<std::vector<Placed>> Pages;
    } cases[] = {
        { "one line break", "A\r\nB\r\n", { twoLines } },
        { "line breaks for pages", "A\r\nB\r\n\r\n\r\n\r\n\r\n\r\n", { twoLines } },
        { "only line breaks", "\r\n\r\n\r\n\r\n\r\n", { {} } },
        { "blank lines before more text", "A\r\nB\r\n\r\n\r\nA",
            { twoLines, {}, { { 'A', 0, 1 } } } },
        { "a blank after them", "A\r\nB\r\n\r\n ", { twoLines, { { ' ', 0, 5 } } } },
        // What the text holds is a line, though its glyph is missing.
        { "a character without a glyph after them", "A\r\nB\r\n?\r\n", { twoLines, {} } },
    };
    const struct
    {
        const char* Name;
        std::function<void(ComposeSettings&)> Set;
    } walks[] = {
        { "as met", [](ComposeSettings&) {} },
        { "as met, checking the pen", [](ComposeSettings& s) { s.Layout.LetterSpacing = -1; } },
        { "in display lines", [](ComposeSettings& s) { s.Layout.Wrap = true; } },
        { "with a look", [](ComposeSettings& s) { s.Look.Variants = true; } },
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.Name);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            LayoutSettings layout;
            layout.Margins = { 0, 1, 0, 1 };
            layout.Pages = true;
            ComposeSettings settings = Settings(layout, 20, 10);
            walk.Set(settings);
            ExpectPages(c.Text, settings, c.Pages);
        }
    }
}

TEST_F(LayoutTest, MeasuringSeesTheLayout)
{
    GlyphLibrary library;
    LayoutSettings layout = WrappedWithin({ 2, 1, 3, 0 });
    // "AAA" ends at 2 + 12; the second line's top is 5 and A is 3 high.
    EXPECT_EQ(MeasureText("AAA AA", Settings(layout, 20), library), (TextExtent { 14, 8 }));
    layout.VerticalAlign = VerticalAlignment::Bottom;
    EXPECT_EQ(MeasureText("AT", Settings(layout, 20, 0, "4"), library), (TextExtent { 8, 5 }));
}

} // namespace
} // namespace tessograph
