#include "TextExtent.h"

#include "ComposeText.h"
#include "Error.h"
#include "ErrorOf.h"
#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"

#include <gtest/gtest.h>

namespace tessograph {
namespace {

constexpr Pixel Background = OpaquePixel(0x12, 0x34, 0x56);

// Glyphs of distinct sizes: A 10 x 4, B 6 x 4, T (tall) 3 x 20, W (wide) 30 x 4, and E, a
// file of zero bytes.
class TextExtentTest : public testing::Test
{
protected:
    TextExtentTest()
    {
        m_folder.WriteGlyph("A.bmp", PatternGlyph(10, 4, 1));
        m_folder.WriteGlyph("B.bmp", PatternGlyph(6, 4, 2));
        m_folder.WriteGlyph("T.bmp", PatternGlyph(3, 20, 3));
        m_folder.WriteGlyph("W.bmp", PatternGlyph(30, 4, 4));
        m_folder.WriteBytes("E.bmp", "");
    }

    TextExtent Measure(const std::string& text, const std::string& lineHeight)
    {
        GlyphLibrary library;
        return MeasureText(
            text, { 0, 0, lineHeight, Background, m_folder.Path(), m_table }, library);
    }

    Bitmap Composed(const std::string& text, const std::string& lineHeight, std::int64_t width,
        std::int64_t height)
    {
        std::optional<Bitmap> picture;
        Pen pen;
        ComposeText(picture, text,
            { static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), lineHeight,
                Background, m_folder.Path(), m_table },
            pen);
        return picture.value();
    }

    GlyphFolder m_folder;
    TSymbolTable m_table;
};

// A picture larger than the extent shows that nothing is drawn beyond it; its last column and
// row show that it is no larger than needed.
TEST_F(TextExtentTest, IsTheSmallestPictureHoldingEveryDrawnPixel)
{
    const struct
    {
        const char* Name;
        std::string Text;
        std::string LineHeight;
        TextExtent Extent;
    } cases[] = {
        { "one line", "AB", "14", { 16, 4 } },
        { "widest line is not the first", "A\r\nWB", "14", { 36, 18 } },
        { "line height larger than the glyphs", "A\r\n\r\nB", "14", { 10, 32 } },
        { "glyph taller than the line height", "T\r\nA", "5", { 10, 20 } },
        { "line height zero", "AB\r\nW", "0", { 30, 4 } },
        { "lines above the origin grow nothing", "A\r\nW\r\nW", "-4", { 10, 4 } },
        { "a line above still reaching down", "A\r\nT", "-3", { 10, 17 } },
        { "bottom edge on the origin is above it", "\r\nW", "-4", { 0, 0 } },
        { "one row below the origin", "\r\nW", "-3", { 30, 1 } },
        { "missing glyphs take no room", "A?x", "14", { 10, 4 } },
        { "zero-byte glyph takes no room", "AE\r\nE", "50", { 10, 4 } },
        { "text without glyphs", "??\r\n", "14", { 0, 0 } },
        { "empty text", "", "", { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TextExtent extent = Measure(c.Text, c.LineHeight);
        EXPECT_EQ(extent, c.Extent) << extent.Width << " x " << extent.Height;

        const Bitmap larger = Composed(c.Text, c.LineHeight, extent.Width + 3, extent.Height + 3);
        bool lastColumnDrawn = false;
        bool lastRowDrawn = false;
        for (std::int32_t y = 0; y < larger.Height(); ++y) {
            for (std::int32_t x = 0; x < larger.Width(); ++x) {
                const bool drawn = larger.At(x, y) != Background;
                if (x >= extent.Width || y >= extent.Height) {
                    ASSERT_FALSE(drawn) << "at " << x << ", " << y;
                }
                lastColumnDrawn |= drawn && x == extent.Width - 1;
                lastRowDrawn |= drawn && y == extent.Height - 1;
            }
        }
        EXPECT_EQ(lastColumnDrawn, extent.Width > 0);
        EXPECT_EQ(lastRowDrawn, extent.Height > 0);
    }
}

TEST_F(TextExtentTest, FailsWhereAndAsTheConversionFails)
{
    m_folder.WriteBytes("C.bmp", "A text file stored under a glyph name.\r\n");
    const struct
    {
        const char* Name;
        std::string Text;
        std::string LineHeight;
        std::string Message;
    } cases[] = {
        { "line height at the first break", "AB\r\nA", "", "'' is not a valid integer value" },
        { "line height with a trailing blank", "A\r\nB", "14 ",
            "'14 ' is not a valid integer value" },
        { "glyph that is no picture", "ABC", "14", "Bitmap image is not valid" },
        { "no break, so no line height", "AB", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string measured;
        try {
            Measure(c.Text, c.LineHeight);
        } catch (const Error& error) {
            measured = error.what();
        }
        EXPECT_EQ(measured, c.Message);
    }
}

// The composition after a measurement draws from the glyphs the measurement read: a glyph file
// that changes in between is not read again.
TEST_F(TextExtentTest, CompositionSharingTheLibraryReadsNoGlyphAgain)
{
    GlyphLibrary library;
    ComposeSettings settings { 0, 0, "4", Background, m_folder.Path(), m_table };
    const TextExtent extent = MeasureText("AB\r\nA", settings, library);
    m_folder.WriteBytes("A.bmp", "no longer a picture");

    std::optional<Bitmap> shared;
    Pen pen;
    settings.Width = static_cast<std::int32_t>(extent.Width);
    settings.Height = static_cast<std::int32_t>(extent.Height);
    ComposeText(shared, "AB\r\nA", settings, pen, library);

    Bitmap expected(16, 8);
    expected.Fill(Background);
    ReferenceDraw(expected, PatternGlyph(10, 4, 1), 0, 0);
    ReferenceDraw(expected, PatternGlyph(6, 4, 2), 10, 0);
    ReferenceDraw(expected, PatternGlyph(10, 4, 1), 0, 4);
    ASSERT_TRUE(shared.has_value());
    EXPECT_TRUE(SamePicture(*shared, expected));
    EXPECT_EQ(pen, (Pen { 10, 4 }));
    EXPECT_EQ(ErrorOf([&] { Composed("AB\r\nA", "4", 16, 8); }), "Bitmap image is not valid");
}

} // namespace
} // namespace tessograph
