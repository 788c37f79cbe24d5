#include "ComposeText.h"

#include "Error.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"

#include <gtest/gtest.h>
#include <limits>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

struct Placed
{
    char Character;
    std::int64_t X;
    std::int64_t Y;
};

// Glyphs of distinct sizes: A 10 x 4, B 6 x 4, T (tall) 3 x 20, W (wide) 30 x 4.
class ComposeTextTest : public testing::Test
{
protected:
    ComposeTextTest()
    {
        m_glyphs = { { 'A', PatternGlyph(10, 4, 1) }, { 'B', PatternGlyph(6, 4, 2) },
            { 'T', PatternGlyph(3, 20, 3) }, { 'W', PatternGlyph(30, 4, 4) } };
        for (const auto& [character, glyph] : m_glyphs)
            m_folder.WriteGlyph(std::string(1, character) + ".bmp", glyph);
    }

    void Compose(const std::string& text, const std::string& lineHeight = "14",
        std::int32_t width = 40, std::int32_t height = 30)
    {
        ComposeText(m_picture, text,
            { width, height, lineHeight, Background, m_folder.Path(), m_table }, m_pen);
    }

    // The picture expected when the glyphs are drawn in this order on the background.
    Bitmap Expected(std::int32_t width, std::int32_t height, const std::vector<Placed>& placed)
    {
        Bitmap expected(width, height);
        expected.Fill(Background);
        for (const Placed& p : placed)
            ReferenceDraw(expected, m_glyphs.at(p.Character), p.X, p.Y);
        return expected;
    }

    void ExpectPicture(
        const std::vector<Placed>& placed, std::int32_t width = 40, std::int32_t height = 30)
    {
        ASSERT_TRUE(m_picture.has_value());
        EXPECT_TRUE(SamePicture(*m_picture, Expected(width, height, placed)));
    }

    std::string ErrorOf(const std::string& text, const std::string& lineHeight = "14",
        std::int32_t width = 40, std::int32_t height = 30)
    {
        try {
            Compose(text, lineHeight, width, height);
        } catch (const Error& error) {
            return error.what();
        }
        return "no error";
    }

    GlyphFolder m_folder;
    std::map<char, Bitmap> m_glyphs;
    TSymbolTable m_table;
    std::optional<Bitmap> m_picture;
    Pen m_pen { 99, 99 };
};

TEST_F(ComposeTextTest, LaysGlyphsOutLineByLine)
{
    const struct
    {
        const char* Name;
        std::string Text;
        std::string LineHeight;
        std::vector<Placed> Glyphs;
        tessograph::Pen Pen;
    } cases[] = {
        { "side by side", "AB", "14", { { 'A', 0, 0 }, { 'B', 10, 0 } }, { 16, 0 } },
        { "missing glyph leaves no gap", "A?B", "14", { { 'A', 0, 0 }, { 'B', 10, 0 } },
            { 16, 0 } },
        { "cr lf starts a line", "A\r\nB", "14", { { 'A', 0, 0 }, { 'B', 0, 14 } }, { 6, 14 } },
        { "leading break", "\r\nA", "14", { { 'A', 0, 14 } }, { 10, 14 } },
        { "empty line", "A\r\n\r\nB", "7", { { 'A', 0, 0 }, { 'B', 0, 14 } }, { 6, 14 } },
        { "lone lf is no break", "A\nB", "14", { { 'A', 0, 0 }, { 'B', 10, 0 } }, { 16, 0 } },
        { "lone cr is a break", "A\rB", "14", { { 'A', 0, 0 }, { 'B', 0, 14 } }, { 6, 14 } },
        { "line height zero overdraws", "AB\r\nW", "0",
            { { 'A', 0, 0 }, { 'B', 10, 0 }, { 'W', 0, 0 } }, { 30, 0 } },
        { "negative line height goes up and clips", "A\r\nB\r\nA", "-3",
            { { 'A', 0, 0 }, { 'B', 0, -3 }, { 'A', 0, -6 } }, { 10, -6 } },
        { "blank line height parsed with its leading blank", "A\r\nB", " 14",
            { { 'A', 0, 0 }, { 'B', 0, 14 } }, { 6, 14 } },
        { "hex line height", "A\r\nB", "$A", { { 'A', 0, 0 }, { 'B', 0, 10 } }, { 6, 10 } },
        { "too wide is clipped and the next line starts at zero", "WWA\r\nB", "5",
            { { 'W', 0, 0 }, { 'W', 30, 0 }, { 'A', 60, 0 }, { 'B', 0, 5 } }, { 6, 5 } },
        { "tall glyph is covered by the next line", "T\r\nW", "5", { { 'T', 0, 0 }, { 'W', 0, 5 } },
            { 30, 5 } },
        { "below the bottom is clipped", "A\r\nA\r\nA", "28", { { 'A', 0, 0 }, { 'A', 0, 28 } },
            { 10, 56 } },
        { "text without glyphs", "??  ", "", {}, { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Compose(c.Text, c.LineHeight);
        ExpectPicture(c.Glyphs);
        EXPECT_EQ(m_pen, c.Pen);
    }
}

// Glyphs are cut to what the picture can show; every case is drawn against the whole glyphs.
TEST_F(ComposeTextTest, GlyphsLargerThanThePictureDrawAsWhole)
{
    const struct
    {
        const char* Name;
        std::string Text;
        std::string LineHeight;
        std::int32_t Width;
        std::int32_t Height;
        std::vector<Placed> Glyphs;
        tessograph::Pen Pen;
    } cases[] = {
        { "cut at the right and the bottom", "TWA", "14", 8, 3,
            { { 'T', 0, 0 }, { 'W', 3, 0 }, { 'A', 33, 0 } }, { 43, 0 } },
        { "the last row and column kept", "T\r\nW", "1", 3, 2, { { 'T', 0, 0 }, { 'W', 0, 1 } },
            { 30, 1 } },
        { "a line starting inside the picture", "A\r\nT", "2", 8, 3,
            { { 'A', 0, 0 }, { 'T', 0, 2 } }, { 3, 2 } },
        { "line height zero", "T\r\nWB", "0", 5, 3,
            { { 'T', 0, 0 }, { 'W', 0, 0 }, { 'B', 30, 0 } }, { 36, 0 } },
        { "negative line height shows rows below the picture's height", "T\r\nT\r\nA", "-9", 8, 3,
            { { 'T', 0, 0 }, { 'T', 0, -9 }, { 'A', 0, -18 } }, { 10, -18 } },
        { "negative line height shows the last rows", "B\r\nT", "-17", 8, 3,
            { { 'B', 0, 0 }, { 'T', 0, -17 } }, { 3, -17 } },
        { "a line height that is never read", "TW", "x", 4, 2, { { 'T', 0, 0 }, { 'W', 3, 0 } },
            { 33, 0 } },
        { "one pixel", "W", "14", 1, 1, { { 'W', 0, 0 } }, { 30, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Compose(c.Text, c.LineHeight, c.Width, c.Height);
        ExpectPicture(c.Glyphs, c.Width, c.Height);
        EXPECT_EQ(m_pen, c.Pen);
    }

    // Read ahead for the cut, the line height still fails where it failed, at the first CR.
    EXPECT_EQ(ErrorOf("TW\r\nA", "x", 5, 5), "'x' is not a valid integer value");
    ExpectPicture({ { 'T', 0, 0 }, { 'W', 3, 0 } }, 5, 5);
    EXPECT_EQ(m_pen, (Pen { 33, 0 }));
}

// A library that cut its glyphs for a small picture decodes them again for a larger one.
TEST_F(ComposeTextTest, SharedLibraryDrawsALargerPictureWhole)
{
    GlyphLibrary library;
    const std::vector<Placed> placed = { { 'T', 0, 0 }, { 'W', 3, 0 }, { 'A', 0, 14 } };
    for (const auto& [width, height] : { std::pair { 4, 2 }, std::pair { 40, 30 } }) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        ComposeText(m_picture, "TW\r\nA",
            { width, height, "14", Background, m_folder.Path(), m_table }, m_pen, library);
        ExpectPicture(placed, width, height);
    }
}

TEST_F(ComposeTextTest, LineHeightIsParsedOnlyAtACarriageReturn)
{
    Compose("AB", "");
    ExpectPicture({ { 'A', 0, 0 }, { 'B', 10, 0 } });

    EXPECT_EQ(ErrorOf("AB\r\nA", ""), "'' is not a valid integer value");
    ExpectPicture({ { 'A', 0, 0 }, { 'B', 10, 0 } });
    EXPECT_EQ(m_pen, (Pen { 16, 0 }));

    EXPECT_EQ(ErrorOf("A\r\nB", "14 "), "'14 ' is not a valid integer value");
    ExpectPicture({ { 'A', 0, 0 } });
}

TEST_F(ComposeTextTest, GlyphErrorsKeepWhatWasDrawnBefore)
{
    m_folder.WriteBytes("C.bmp", "A text file stored under a glyph name.\r\n");
    m_folder.WriteBytes("D.bmp", std::string("BM\x10\0\0\0", 6));
    EXPECT_EQ(ErrorOf("ABCA"), "Bitmap image is not valid");
    ExpectPicture({ { 'A', 0, 0 }, { 'B', 10, 0 } });
    EXPECT_EQ(m_pen, (Pen { 16, 0 }));

    EXPECT_EQ(ErrorOf("BD"), "Stream read error");
    ExpectPicture({ { 'B', 0, 0 } });
}

TEST_F(ComposeTextTest, ZeroByteGlyphDrawsNothingAndKeepsThePen)
{
    m_folder.WriteBytes("E.bmp", "");
    Compose("AEB");
    ExpectPicture({ { 'A', 0, 0 }, { 'B', 10, 0 } });
}

TEST_F(ComposeTextTest, ZeroSizeStillWalksTheText)
{
    Compose("AB\r\nA", "14", 0, 0);
    ASSERT_TRUE(m_picture.has_value());
    EXPECT_TRUE(m_picture->IsEmpty());
    EXPECT_EQ(m_pen, (Pen { 10, 14 }));

    m_folder.WriteBytes("C.bmp", "definitely not a picture");
    EXPECT_EQ(ErrorOf("A\r\nB", "x", 0, 5), "'x' is not a valid integer value");
    EXPECT_EQ(ErrorOf("AC", "14", 7, 0), "Bitmap image is not valid");
}

TEST_F(ComposeTextTest, TableRenamesGlyphs)
{
    m_table.Slot(1) = { "?", "B" };
    m_table.Slot(2) = { "A", "sub/a" };
    m_folder.WriteGlyph("sub/a.bmp", m_glyphs.at('T'));
    Compose("?A");
    ExpectPicture({ { 'B', 0, 0 }, { 'T', 6, 0 } });
}

TEST_F(ComposeTextTest, MissingGlyphFolderGivesTheBackgroundOnly)
{
    ComposeText(
        m_picture, "AB\r\nA", { 5, 3, "14", Background, m_folder.PathOf("none"), m_table }, m_pen);
    ExpectPicture({}, 5, 3);
}

TEST_F(ComposeTextTest, PenDoesNotWrapAtThe32BitLimit)
{
    Compose("A\r\nA\r\nA", "2147483647", 40, 30);
    ExpectPicture({ { 'A', 0, 0 } });
    EXPECT_EQ(m_pen, (Pen { 10, std::numeric_limits<std::int32_t>::max() }));

    Compose("A\r\nA\r\nA", "-2147483648", 40, 30);
    EXPECT_EQ(m_pen, (Pen { 10, std::numeric_limits<std::int32_t>::min() }));
}

TEST_F(ComposeTextTest, ImpossibleSizeLeavesNoPictureAndThePenAsItWas)
{
    m_picture = Bitmap(2, 2);
    EXPECT_EQ(ErrorOf("A", "14", -1, 10),
        "Cannot make an image of -1 x 10 pixels: a size can't be negative");
    EXPECT_FALSE(m_picture.has_value());
    EXPECT_EQ(ErrorOf("A", "14", 100000, 100000),
        "Cannot make an image of 100000 x 100000 pixels: it is too large for a BMP file");
    EXPECT_FALSE(m_picture.has_value());
    EXPECT_EQ(m_pen, (Pen { 99, 99 }));
}

} // namespace
} // namespace tessograph
