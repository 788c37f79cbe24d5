#include "GlyphLibrary.h"

#include "Error.h"
#include "GlyphFolder.h"
#include "GlyphVariants.h"
#include "UnprivilegedUser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tessograph {
namespace {

struct Lookup
{
    const char* Name;
    std::vector<std::string> Files; // created in the glyph folder, UTF-8 or raw bytes
    std::string GlyphName; // Windows-1251
    std::string Found; // the file expected, empty for none
};

void PrintTo(const Lookup& lookup, std::ostream* out)
{
    *out << lookup.Name;
}

class GlyphLookupTest : public testing::TestWithParam<Lookup>
{ };

TEST_P(GlyphLookupTest, FindsTheFileInOrder)
{
    const GlyphFolder folder;
    for (const std::string& file : GetParam().Files)
        folder.WriteGlyph(file, PatternGlyph(1, 1, 0));
    GlyphLibrary library;
    const auto found = library.Locate(folder.Path(), GetParam().GlyphName);
    if (GetParam().Found.empty())
        EXPECT_FALSE(found.has_value()) << *found;
    else
        EXPECT_EQ(found.value_or("none"), folder.PathOf(GetParam().Found));
}

INSTANTIATE_TEST_SUITE_P(Steps, GlyphLookupTest,
    testing::Values(Lookup { "ExactName", { "A.bmp", "a.bmp" }, "A", "A.bmp" },
        Lookup { "Windows1251Bytes", { "\xDF.bmp", "\u042F.bmp" }, "\xDF", "\xDF.bmp" },
        Lookup { "Utf8Spelling", { "\u042F.bmp" }, "\xDF", "\u042F.bmp" },
        Lookup { "Utf8SmallPrefixed", { "s_\u044F.bmp" }, "s_\xFF", "s_\u044F.bmp" },
        Lookup { "IgnoringCase", { "a.bmp" }, "A", "a.bmp" },
        Lookup { "IgnoringCaseOfExtension", { "A.BMP" }, "A", "A.BMP" },
        Lookup { "IgnoringCaseOfUtf8Cyrillic", { "\u044F.bmp" }, "\xDF", "\u044F.bmp" },
        Lookup { "IgnoringCaseOfRawCyrillic", { "\xFF.bmp" }, "\xDF", "\xFF.bmp" },
        Lookup { "PrefixIgnoringCase", { "S_A.bmp" }, "s_a", "S_A.bmp" },
        Lookup { "FirstInByteOrder", { "a.Bmp", "A.bMP" }, "A", "A.bMP" },
        Lookup { "Missing", { "B.bmp" }, "A", "" },
        Lookup { "StarIsNoWildcard", { "xyz.bmp" }, "x*", "" },
        Lookup { "QuestionMarkIsNoWildcard", { "xy.bmp" }, "x?", "" },
        Lookup { "StarAsItStands", { "x*.bmp" }, "x*", "x*.bmp" },
        Lookup { "ControlCharacterNeverLookedUp", { "\t.bmp" }, "\t", "" },
        Lookup { "CrNeverLookedUp", { "\r.bmp" }, "\r", "" },
        Lookup { "Subfolder", { "sub/x.bmp" }, "sub/x", "sub/x.bmp" },
        Lookup { "SubfolderIgnoringCase", { "sub/X.BMP" }, "sub/x", "sub/X.BMP" },
        Lookup { "Utf8Subfolder", { "\u0416/x.bmp" }, "\xC6/x", "\u0416/x.bmp" },
        Lookup { "Utf8SubfolderIgnoringCase", { "\u0416/X.bmp" }, "\xC6/x", "\u0416/X.bmp" },
        Lookup { "EmptyName", { ".bmp" }, "", ".bmp" }));

TEST(GlyphLibraryTest, OnlyRegularFilesOrLinksToThemCount)
{
    const GlyphFolder folder;
    std::filesystem::create_directories(folder.PathOf("A.bmp"));
    std::filesystem::create_directories(folder.PathOf("b.bmp"));
    folder.WriteGlyph("target", PatternGlyph(1, 1, 0));
    std::filesystem::create_symlink(folder.PathOf("target"), folder.PathOf("C.bmp"));
    ASSERT_EQ(::mkfifo(folder.PathOf("D.bmp").c_str(), 0600), 0);

    GlyphLibrary library;
    EXPECT_FALSE(library.Locate(folder.Path(), "A"));
    EXPECT_FALSE(library.Locate(folder.Path(), "B"));
    EXPECT_EQ(library.Locate(folder.Path(), "C"), folder.PathOf("C.bmp"));
    EXPECT_FALSE(library.Locate(folder.Path(), "D"));
}

TEST(GlyphLibraryTest, MissingFolderFindsNothing)
{
    GlyphLibrary library;
    EXPECT_EQ(library.Find("/nonexistent-tessograph-folder", "A"), nullptr);
}

TEST(GlyphLibraryTest, DecodesEachFileOnceAndListsEachFolderOnce)
{
    const GlyphFolder folder;
    folder.WriteGlyph("a.bmp", PatternGlyph(2, 3, 9));
    GlyphLibrary library;
    const Glyph* first = library.Find(folder.Path(), "A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Pixels, PatternGlyph(2, 3, 9));

    // Files that appear after the folder was listed stay unseen for the rest of the run,
    // and the decoded glyph is reused even when its file changes.
    folder.WriteGlyph("b.bmp", PatternGlyph(1, 1, 0));
    folder.WriteBytes("a.bmp", "garbage");
    EXPECT_EQ(library.Find(folder.Path(), "A"), first);
    EXPECT_EQ(library.Find(folder.Path(), "B"), nullptr);
}

// PatternGlyph's pixels don't depend on its size, so a smaller one is a larger one's corner.
TEST(GlyphLibraryTest, KeepsThePixelsAskedForAndGrowsTheSameGlyphForMore)
{
    const GlyphFolder folder;
    folder.WriteGlyph("A.bmp", PatternGlyph(5, 4, 9));
    GlyphLibrary library;
    const Glyph* glyph = library.Find(folder.Path(), "A", { 2, 3 });
    ASSERT_NE(glyph, nullptr);
    const struct
    {
        const char* Name;
        PixelBounds Keep;
        std::int32_t KeptWidth;
        std::int32_t KeptHeight;
    } requests[] = {
        { "less than kept", { 1, 3 }, 2, 3 },
        { "nothing", { 0, 0 }, 2, 3 },
        { "wider", { 4, 1 }, 4, 3 },
        { "taller than the glyph", { 3, 10 }, 4, 4 },
        { "everything", {}, 5, 4 },
        { "less again", { 2, 2 }, 5, 4 },
    };
    EXPECT_EQ(glyph->Pixels, PatternGlyph(2, 3, 9));
    for (const auto& r : requests) {
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(library.Find(folder.Path(), "A", r.Keep), glyph);
        EXPECT_EQ(glyph->Width, 5);
        EXPECT_EQ(glyph->Height, 4);
        EXPECT_EQ(glyph->Pixels, PatternGlyph(r.KeptWidth, r.KeptHeight, 9));
    }
}

// A glyph that has every pixel asked for is not read again; one that has not is, with the
// file's error then, and keeps what it had.
TEST(GlyphLibraryTest, ReadsAFileAgainOnlyForPixelsItDropped)
{
    const GlyphFolder folder;
    folder.WriteGlyph("A.bmp", PatternGlyph(5, 4, 9));
    GlyphLibrary library;
    const Glyph* glyph = library.Find(folder.Path(), "A", { 3, 4 });
    ASSERT_NE(glyph, nullptr);
    folder.WriteBytes("A.bmp", "no longer a picture");
    EXPECT_EQ(library.Find(folder.Path(), "A", { 3, 2 }), glyph);
    try {
        library.Find(folder.Path(), "A", { 4, 4 });
        ADD_FAILURE() << "not read again";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
        EXPECT_EQ(error.File(), folder.PathOf("A.bmp"));
    }
    EXPECT_EQ(library.Find(folder.Path(), "A", { 3, 4 }), glyph);
    EXPECT_EQ(glyph->Pixels, PatternGlyph(3, 4, 9));
}

TEST(GlyphLibraryTest, ReadErrorsCarryTheirMessages)
{
    const GlyphFolder folder;
    folder.WriteBytes("A.bmp", "This is a text file, not a picture.\r\n");
    folder.WriteBytes("B.bmp", "BM");
    folder.WriteBytes("E.bmp", "");
    GlyphLibrary library;
    const struct
    {
        const char* Name;
        const char* Message;
    } cases[] = { { "A", "Bitmap image is not valid" }, { "B", "Stream read error" } };
    for (const auto& c : cases) {
        try {
            library.Find(folder.Path(), c.Name);
            ADD_FAILURE() << "no error for " << c.Name;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
    const Glyph* empty = library.Find(folder.Path(), "E");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Width, 0);
    EXPECT_EQ(empty->Height, 0);
    EXPECT_TRUE(empty->Pixels.IsEmpty());
}

// A glyph found under another spelling that can't be read: the window names the glyph path of
// the naming rule (the name in UTF-8), the report's culprit names the file on disk.
TEST(GlyphLibraryTest, UnreadableGlyphIsNamedByItsGlyphPath)
{
    const struct
    {
        const char* Name;
        std::string File; // on disk, UTF-8 or raw bytes
        std::string GlyphName; // Windows-1251
        bool Readable; // a file of mode 000 otherwise, which stops any user but root
        std::string Message;
    } cases[] = {
        { "case differs", "a.bmp", "A", false, "Cannot open file {folder}/A.bmp" },
        { "utf8 spelling", "\u042F.bmp", "\xDF", false, "Cannot open file {folder}/\u042F.bmp" },
        { "utf8 spelling, case differs", "\u044F.bmp", "\xDF", false,
            "Cannot open file {folder}/\u042F.bmp" },
        { "raw bytes", "\xDF.bmp", "\xDF", false, "Cannot open file {folder}/\u042F.bmp" },
        { "no picture, case differs", "a.bmp", "A", true, "Bitmap image is not valid" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const GlyphFolder folder;
        const std::string onDisk = folder.PathOf(c.File);
        folder.WriteBytes(c.File, "A text file stored under a glyph name.\r\n");
        if (!c.Readable) {
            ASSERT_EQ(::chmod(onDisk.c_str(), 0), 0);
        }
        OpenToUnprivilegedUser(folder.Path(), FolderAccess::Enter);
        std::string expected = c.Message;
        if (const auto at = expected.find("{folder}"); at != std::string::npos)
            expected.replace(at, 8, folder.Path());

        const std::string failures = RunAsUnprivilegedUser([&] {
            GlyphLibrary library;
            try {
                library.Find(folder.Path(), c.GlyphName);
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()), expected);
                EXPECT_EQ(error.File(), onDisk);
            }
        });
        EXPECT_EQ(failures, "");
    }
}

// A glyph set of another type: files named NAME.gly, each byte one grey pixel, read by the
// decoder given. The lookup keeps its rules for the other extension, and the decoder's errors
// name the file.
TEST(GlyphLibraryTest, OtherGlyphFilesAreFoundByTheirExtensionAndReadByTheirDecoder)
{
    const GlyphFolder folder;
    folder.WriteBytes("A.GLY", "\x10\x20");
    folder.WriteBytes("A.2.gly", "\x30");
    folder.WriteGlyph("B.bmp", PatternGlyph(1, 1, 0));
    folder.WriteBytes("s_\u044F.gly", "\x40");
    folder.WriteBytes("C.gly", "");
    const auto decode = [](ByteSource& source, const PixelBounds&) {
        if (source.Size() == 0)
            throw Error("No grey pixels");
        const auto bytes = source.Read(0, static_cast<std::size_t>(source.Size()));
        const auto width = static_cast<std::int32_t>(bytes.size());
        Glyph glyph { width, 1, Bitmap(width, 1), AlphaPlane(width, 1, 255) };
        for (std::int32_t x = 0; x < width; ++x)
            glyph.Pixels.Set(x, 0, OpaquePixel(bytes[x], bytes[x], bytes[x]));
        return glyph;
    };
    GlyphLibrary library({ ".gly", decode });
    EXPECT_EQ(library.Extension(), ".gly");

    const std::vector<const Glyph*> a = FindGlyphVariants(library, folder.Path(), "A", {});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]->Pixels.At(1, 0), OpaquePixel(0x20, 0x20, 0x20));
    EXPECT_EQ(a[1]->Pixels.At(0, 0), OpaquePixel(0x30, 0x30, 0x30));
    EXPECT_FALSE(a[0]->Alpha.IsEmpty());
    EXPECT_EQ(library.Find(folder.Path(), "B"), nullptr);
    EXPECT_EQ(library.Locate(folder.Path(), "s_\xFF"), folder.PathOf("s_\u044F.gly"));
    try {
        library.Find(folder.Path(), "C");
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "No grey pixels");
        EXPECT_EQ(error.File(), folder.PathOf("C.gly"));
    }
}

} // namespace
} // namespace tessograph
