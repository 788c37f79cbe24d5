#include "GlyphCheck.h"

#include "GlyphFolder.h"
#include "GlyphLibrary.h"
#include "UnprivilegedUser.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tessograph {

void PrintTo(const GlyphCheck& check, std::ostream* out)
{
    *out << check.Characters << " characters";
    for (const GlyphCheck::Missing& missing : check.MissingGlyphs)
        *out << "; missing " << static_cast<int>(missing.Character) << " '" << missing.GlyphName
             << "'" << (missing.LookedUp ? "" : " (not looked up)") << " x" << missing.Occurrences;
    for (const GlyphCheck::Unreadable& unreadable : check.UnreadableGlyphs)
        *out << "; unreadable " << unreadable.File << ": " << unreadable.Message;
    for (const GlyphCheck::Unlistable& unlistable : check.UnlistableFolders)
        *out << "; unlistable " << unlistable.Folder << ": " << unlistable.Reason;
    for (const GlyphCheck::Variants& variants : check.GlyphVariants)
        *out << "; " << variants.Count << " variants of '" << variants.GlyphName << "'";
}

namespace {

namespace fs = std::filesystem;

// A and y (under a name in other letter case) are readable, B is no picture, D is cut short,
// E is a file of zero bytes, which reads as an empty picture.
class GlyphCheckTest : public testing::Test
{
protected:
    GlyphCheckTest()
    {
        m_folder.WriteGlyph("A.bmp", PatternGlyph(3, 4, 1));
        m_folder.WriteGlyph("S_Y.BMP", PatternGlyph(2, 4, 2));
        m_folder.WriteBytes("B.bmp", "A text file stored under a glyph name.\r\n");
        m_folder.WriteBytes("D.bmp", std::string("BM\x10\0\0\0", 6));
        m_folder.WriteBytes("E.bmp", "");
    }

    GlyphCheck Check(const std::string& text)
    {
        GlyphLibrary library;
        return CheckGlyphs(text, { 0, 0, "", {}, m_folder.Path(), m_table }, library);
    }

    GlyphFolder m_folder;
    TSymbolTable m_table;
};

TEST_F(GlyphCheckTest, ReportsEachCharacterAndFileOnce)
{
    const struct
    {
        const char* Name;
        std::string Text;
        GlyphCheck Expected;
    } cases[] = {
        { "every glyph readable", "AyE\r\nyA", { 5, {}, {}, {} } },
        { "line breaks are neither counted nor reported", "\r\n\n\r", { 0, {}, {}, {} } },
        { "missing in the order of first occurrence", "x A\r\nx\xA7x",
            { 6, { { 'x', "s_x", true, 3 }, { ' ', " ", true, 1 }, { 0xA7, "\xA7", true, 1 } }, {},
                {} } },
        { "control characters are never looked up", "A\tA\x1B",
            { 4, { { '\t', "\t", false, 1 }, { 0x1B, "\x1B", false, 1 } }, {}, {} } },
        { "each unreadable file with its message", "DABBD",
            { 5, {},
                { { m_folder.PathOf("D.bmp"), "Stream read error" },
                    { m_folder.PathOf("B.bmp"), "Bitmap image is not valid" } },
                {} } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Check(c.Text), c.Expected);
    }
}

// The table renames before the lookup, as in a conversion: a mapped character is reported under
// the name it was looked up by, and two characters mapped to one broken file give one report.
TEST_F(GlyphCheckTest, ChecksTheNamesTheTableGives)
{
    m_table.Slot(1) = { "\xA7", "section" };
    m_table.Slot(2) = { "s_x", "A" };
    m_table.Slot(3) = { "C", "B" };
    m_table.Slot(4) = { "\t", "tab" };

    const GlyphCheck expected { 6, { { 0xA7, "section", true, 2 }, { '\t', "tab", true, 1 } },
        { { m_folder.PathOf("B.bmp"), "Bitmap image is not valid" } }, {} };
    EXPECT_EQ(Check("\xA7xCB\t\xA7"), expected);
}

// A folder that may be searched but not listed: exact names are found, a name found only by
// ignoring case is missing, and the check says why.
TEST_F(GlyphCheckTest, FolderThatCantBeListedIsReported)
{
    OpenToUnprivilegedUser(m_folder.Path(), FolderAccess::Enter);
    fs::permissions(m_folder.PathOf("A.bmp"), fs::perms::others_read, fs::perm_options::add);
    fs::permissions(m_folder.PathOf("S_Y.BMP"), fs::perms::others_read, fs::perm_options::add);
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0711), 0);

    const std::string failures = RunAsUnprivilegedUser([&] {
        const GlyphCheck expected { 2, { { 'y', "s_y", true, 1 } }, {},
            { { m_folder.Path(), std::strerror(EACCES) } } };
        EXPECT_EQ(Check("Ay"), expected);
    });

    ::chmod(m_folder.Path().c_str(), 0700);
    EXPECT_EQ(failures, "");
}

// Variants are read as a conversion with them reads them: the count ends at the first number
// without a readable file, and a broken one is reported as the conversion would stop at it.
TEST_F(GlyphCheckTest, CountsTheVariantsWhenAsked)
{
    m_folder.WriteGlyph("A.2.bmp", PatternGlyph(2, 4, 3));
    m_folder.WriteGlyph("a.3.BMP", PatternGlyph(1, 4, 4));
    m_folder.WriteGlyph("A.5.bmp", PatternGlyph(1, 4, 5));
    m_folder.WriteGlyph("s_y.2.bmp", PatternGlyph(1, 4, 6));
    m_folder.WriteBytes("s_y.3.bmp", "A text file stored under a glyph name.\r\n");
    m_folder.WriteGlyph("s_x.2.bmp", PatternGlyph(1, 4, 7));
    ComposeSettings settings { 0, 0, "", {}, m_folder.Path(), m_table };
    settings.Look.Variants = true;
    GlyphLibrary library;

    const GlyphCheck expected { 5, { { 'x', "s_x", true, 1 } },
        { { m_folder.PathOf("s_y.3.bmp"), "Bitmap image is not valid" } }, {},
        { { 'y', "s_y", 2 }, { 'A', "A", 3 } } };
    EXPECT_EQ(CheckGlyphs("yAxyA", settings, library), expected);
    EXPECT_EQ(Check("yAxyA"), (GlyphCheck { 5, { { 'x', "s_x", true, 1 } }, {}, {}, {} }));
}

// Only a glyph's errors matter here, so a check over a large glyph keeps none of its pixels.
TEST_F(GlyphCheckTest, KeepsNoPixels)
{
    GlyphLibrary library;
    CheckGlyphs("A", { 0, 0, "", {}, m_folder.Path(), m_table }, library);
    const Glyph* glyph = library.Find(m_folder.Path(), "A", { 0, 0 });
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->Width, 3);
    EXPECT_EQ(glyph->Height, 4);
    EXPECT_TRUE(glyph->Pixels.IsEmpty());
}

} // namespace
} // namespace tessograph
