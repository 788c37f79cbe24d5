#include "GlyphFolder.h"
#include "InProcessRun.h"
#include "PngWriter.h"
#include "TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

// tessograph-compose run in-process on a glyph folder of the case's own: each file is a
// 3 x 4 glyph, a PNG file where its name ends in ".png" and a BMP file otherwise.
class ComposeNoticesTest : public ::testing::Test
{
protected:
    void MakeGlyphs(const std::vector<std::string>& fileNames) const
    {
        fs::create_directory(Glyphs());
        for (const std::string& name : fileNames) {
            const Bitmap glyph = PatternGlyph(3, 4, 0xA0);
            WriteFileBytes(
                Glyphs() / name, name.ends_with(".png") ? EncodePng(glyph) : EncodeBmp(glyph));
        }
    }

    fs::path Glyphs() const { return m_folder / "glyphs"; }

    // "{glyphs}", "{folder}" and "{table}" (the symbol table of the fixtures) in an argument or
    // a message stand for those paths.
    Placeholders Names() const
    {
        return {
            { "{glyphs}", Glyphs().string() },
            { "{folder}", m_folder.string() },
            { "{table}", TEST_DATA_DIR "/table.tblsmbl" },
        };
    }

    std::string Expand(const std::string& text) const { return Expanded(text, Names()); }

    ProgramRun Run(const std::vector<std::string>& arguments, const std::string& text) const
    {
        WriteFileBytes(m_folder / "text.txt", text);
        std::vector<std::string> whole { "-g", Glyphs().string() };
        whole.insert(whole.end(), arguments.begin(), arguments.end());
        whole.push_back((m_folder / "text.txt").string());
        return RunComposeInProcess(whole, Names());
    }

    TemporaryFolder m_temporary;
    fs::path m_folder = m_temporary.Path();
};

struct OtherTypeCase
{
    std::string Name;
    std::vector<std::string> Files;
    std::vector<std::string> Arguments;
    std::string Text;
    // The whole of standard error; empty for no notice.
    std::string Err;
    friend void PrintTo(const OtherTypeCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeOtherGlyphTypeTest : public ComposeNoticesTest,
                                  public ::testing::WithParamInterface<OtherTypeCase>
{ };

TEST_P(ComposeOtherGlyphTypeTest, SaysOnceHowManyCharactersTheOtherTypeWouldDraw)
{
    MakeGlyphs(GetParam().Files);

    const ProgramRun run = Run(GetParam().Arguments, GetParam().Text);

    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, Expand(GetParam().Err));
}

const std::string BmpWouldDrawTwo
    = "tessograph-compose: 2 distinct characters have no .bmp glyph "
      "in {glyphs} but a .png one; give --glyph-ext png to use them\n";

INSTANTIATE_TEST_SUITE_P(Cases, ComposeOtherGlyphTypeTest,
    ::testing::Values(OtherTypeCase { "PngFolderLookedUpAsBmp", { "A.png", "s_b.png" },
                          { "-o", "{folder}/out.bmp" }, "Ab\nbA", BmpWouldDrawTwo },
        OtherTypeCase { "BmpFolderLookedUpAsPng", { "A.bmp", "s_b.bmp" },
            { "-o", "{folder}/out.png", "--glyph-ext", "png" }, "Ab",
            "tessograph-compose: 2 distinct characters have no .png glyph in {glyphs} but a .bmp "
            "one; give --glyph-ext bmp to use them\n" },
        OtherTypeCase { "EveryGlyphFound", { "A.bmp", "s_b.bmp", "A.png", "s_b.png" },
            { "-o", "{folder}/out.bmp" }, "Ab", "" },
        OtherTypeCase { "MissingWithoutTheOtherType", { "A.bmp", "s_b.png" },
            { "-o", "{folder}/out.bmp" }, "AcA", "" },
        // b occurs three times and d has neither file.
        OtherTypeCase { "CountsDistinctCharactersWithTheOtherType",
            { "A.bmp", "s_b.png", "s_c.png" }, { "-o", "{folder}/out.bmp" }, "bAbcdb",
            BmpWouldDrawTwo },
        OtherTypeCase { "OneCharacter", { "A.bmp", "A.png", "s_b.png" },
            { "-o", "{folder}/out.bmp" }, "Ab",
            "tessograph-compose: 1 character has no .bmp glyph in {glyphs} but a .png one; give "
            "--glyph-ext png to use it\n" },
        // "й" (0xE9) under its UTF-8 name, b in other letter cases.
        OtherTypeCase { "NamedAsTheLookupNames", { "S_B.PNG", "s_\xD0\xB9.png" },
            { "-o", "{folder}/out.bmp" }, "b\xE9", BmpWouldDrawTwo },
        // The table draws "±" from plusminus.
        OtherTypeCase { "NamedThroughTheTable", { "A.bmp", "plusminus.png" },
            { "-o", "{folder}/out.bmp", "-t", "{table}" }, "A\xB1",
            "tessograph-compose: 1 character has no .bmp glyph in {glyphs} but a .png one; give "
            "--glyph-ext png to use it\n" },
        // The variant's miss names no character.
        OtherTypeCase { "VariantOfTheOtherTypeAlone", { "A.bmp", "A.2.png" },
            { "-o", "{folder}/out.bmp", "--variants" }, "AA", "" },
        // Counting the pages walks the text once more.
        OtherTypeCase { "OnceForAllPages", { "A.png", "s_b.png" },
            { "-o", "{folder}/page-%d.bmp", "--pages", "-W", "8", "-H", "8", "-l", "4" },
            "A\nb\nA\nb", BmpWouldDrawTwo },
        // Measuring and drawing walk it twice.
        OtherTypeCase { "OnceWithFitNothingDrawn", { "A.png", "s_b.png" },
            { "-o", "{folder}/out.bmp", "--fit" }, "Ab",
            BmpWouldDrawTwo
                + "tessograph-compose: nothing of the text is drawn, so {folder}/out.bmp is an "
                  "empty file of 0 bytes\n" }),
    [](const auto& info) { return info.param.Name; });

// The report's lines stay those of a folder without the other type's files.
TEST_F(ComposeNoticesTest, CheckSaysItOnStandardErrorAlone)
{
    for (const bool quiet : { false, true }) {
        SCOPED_TRACE(quiet ? "quiet" : "every line");
        std::vector<std::string> arguments { "--check" };
        if (quiet)
            arguments.push_back("--quiet");
        fs::remove_all(Glyphs());
        MakeGlyphs({ "A.bmp" });
        const ProgramRun without = Run(arguments, "Abcb");
        MakeGlyphs({ "s_b.png", "s_c.png", "s_d.png" });

        const ProgramRun with = Run(arguments, "Abcb");

        EXPECT_EQ(with.Status, 3);
        EXPECT_EQ(without.Status, 3);
        EXPECT_EQ(with.Out, without.Out);
        EXPECT_EQ(without.Err, "");
        EXPECT_EQ(with.Err, Expand(BmpWouldDrawTwo));
    }
}

struct EmptyFitCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    std::string Text;
    std::string Err;
    // The PNG picture's size; 0 x 0 for a file of 0 bytes.
    std::uint32_t Width;
    std::uint32_t Height;
    friend void PrintTo(const EmptyFitCase& row, std::ostream* out) { *out << row.Name; }
};

// The header's width and height.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

class ComposeEmptyFitTest : public ComposeNoticesTest,
                            public ::testing::WithParamInterface<EmptyFitCase>
{ };

// The folder holds A alone: "?" has no glyph.
TEST_P(ComposeEmptyFitTest, SaysThatAFittedPictureShowsNothing)
{
    MakeGlyphs({ "A.bmp" });
    WriteFileBytes(m_folder / "out.png", "old picture");

    const ProgramRun run = Run(GetParam().Arguments, GetParam().Text);

    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, Expand(GetParam().Err));
    const std::string bytes = ReadFileBytes(m_folder / "out.png");
    if (GetParam().Width == 0) {
        EXPECT_EQ(bytes, "");
        return;
    }
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(BigEndian32(bytes, 16), GetParam().Width);
    EXPECT_EQ(BigEndian32(bytes, 20), GetParam().Height);
}

const std::string EmptyFile
    = "tessograph-compose: nothing of the text is drawn, so {folder}/out.png is an empty file of "
      "0 bytes\n";

INSTANTIATE_TEST_SUITE_P(Cases, ComposeEmptyFitTest,
    ::testing::Values(
        EmptyFitCase { "NoGlyph", { "--fit", "-o", "{folder}/out.png" }, "??\n?", EmptyFile, 0, 0 },
        EmptyFitCase { "EveryGlyphAboveTheOrigin",
            { "--fit", "-l", "-4", "-o", "{folder}/out.png" }, "\nAA", EmptyFile, 0, 0 },
        EmptyFitCase { "WrappedToNoHeight",
            { "--fit", "--wrap", "-W", "20", "-o", "{folder}/out.png" }, "? ?", EmptyFile, 0, 0 },
        EmptyFitCase { "Transparent", { "--fit", "--transparent", "-o", "{folder}/out.png" }, "?",
            EmptyFile, 0, 0 },
        EmptyFitCase { "MarginsAlone", { "--fit", "--margins", "2", "-o", "{folder}/out.png" }, "?",
            "tessograph-compose: nothing of the text is drawn, so {folder}/out.png holds the "
            "margins alone, 2 x 2 pixels\n",
            2, 2 },
        EmptyFitCase { "SomethingDrawn", { "--fit", "-o", "{folder}/out.png" }, "?A?", "", 3, 4 },
        // A picture of its given size is the background asked for.
        EmptyFitCase {
            "GivenSize", { "-W", "5", "-H", "5", "-o", "{folder}/out.png" }, "?", "", 5, 5 }),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace tessograph
