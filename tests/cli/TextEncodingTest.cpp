#include "ForeignCharacters.h"
#include "GlyphFolder.h"
#include "InProcessRun.h"
#include "TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

TEST(ConvertUtf8TextTest, MakesWindows1251InPlaceWithAStandInForEachForeignCharacter)
{
    const struct
    {
        const char* Name;
        std::string Utf8;
        std::string Cp1251;
        std::vector<ForeignCharacter> Foreign;
    } cases[] = {
        { "Ascii", "Ab?\r\n", "Ab?\r\n", {} },
        { "RussianAndTheEuro", "\xD0\x96\xD1\x91 \xE2\x82\xAC", "\xC6\xB8 \x88", {} },
        { "MarkAtTheStartSkipped",
            "\xEF\xBB\xBF"
            "A",
            "A", {} },
        { "MarkElsewhereIsForeign", "A\xEF\xBB\xBF", std::string("A\0", 2), { { 0xFEFF, 1, 1 } } },
        { "ForeignInTheOrderMet",
            "\xE4\xB8\xAD"
            "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
            std::string("\0a\0\0\0", 5), { { 0x4E2D, 2, 0 }, { 0xE9, 1, 2 }, { 0x1F600, 1, 4 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string text = c.Utf8;

        const std::vector<ForeignCharacter> foreign = ConvertUtf8Text(text);

        EXPECT_TRUE(text == c.Cp1251);
        EXPECT_EQ(foreign, c.Foreign);
    }
}

// tessograph-compose in-process, with a glyph folder of A (3 x 4), b (2 x 4), the Cyrillic Д
// (4 x 4), a blank (2 x 4) and a variant of A.
class TextEncodingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(m_folder / "glyphs");
        WriteGlyph("A.bmp", PatternGlyph(3, 4, 0xA0));
        WriteGlyph("A.2.bmp", PatternGlyph(3, 4, 0x60));
        WriteGlyph("s_b.bmp", PatternGlyph(2, 4, 0xB0));
        WriteGlyph("\xC4.bmp", PatternGlyph(4, 4, 0xC0));
        WriteGlyph(" .bmp", PatternGlyph(2, 4, 0x40));
    }

    void WriteGlyph(const std::string& name, const Bitmap& glyph) const
    {
        WriteFileBytes(m_folder / "glyphs" / name, EncodeBmp(glyph));
    }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        WriteFileBytes(m_folder / name, bytes);
        return (m_folder / name).string();
    }

    Placeholders Names() const
    {
        return {
            { "{folder}", m_folder.string() },
            { "{glyphs}", (m_folder / "glyphs").string() },
            { "{cp1251 table}", TEST_DATA_DIR "/table.tblsmbl" },
        };
    }

    std::string Expand(const std::string& text) const { return Expanded(text, Names()); }

    ProgramRun Run(const std::vector<std::string>& arguments) const
    {
        return RunComposeInProcess(arguments, Names());
    }

    // The picture file that the options make of the text, after a run that reports nothing.
    std::string Picture(const std::string& text, std::vector<std::string> options) const
    {
        const std::string path = Write("text.txt", text);
        const fs::path picture = m_folder / "out.bmp";
        options.insert(options.end(), { "-o", picture.string(), path });
        const ProgramRun run = Run(options);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        return ReadFileBytes(picture);
    }

    TemporaryFolder m_temporary;
    fs::path m_folder = m_temporary.Path();
};

struct LayoutCase
{
    std::string Name;
    std::vector<std::string> Options;
    friend void PrintTo(const LayoutCase& row, std::ostream* out) { *out << row.Name; }
};

class ForeignCharacterPictureTest : public TextEncodingTest,
                                    public ::testing::WithParamInterface<LayoutCase>
{ };

// A character that Windows-1251 lacks stands where an x without a glyph would: between blanks,
// at the start of a line and of a wrapped line, inside a word.
TEST_P(ForeignCharacterPictureTest, IsACharacterWithoutAGlyph)
{
    std::vector<std::string> options
        = { "-g", "{glyphs}", "-W", "17", "-H", "60", "-l", "6", "-b", "#0000FF" };
    options.insert(options.end(), GetParam().Options.begin(), GetParam().Options.end());
    const std::string utf8 = "A \xE4\xB8\xAD b\xD0\x94 A\n\xC3\xA9 A b \xE4\xB8\xAD"
                             "A b\n\xE4\xB8\xAD \xD0\x94\xD0\x94 b\xC3\xA9 A";
    const std::string cp1251 = "A x b\xC4 A\nx A b xA b\nx \xC4\xC4 bx A";

    const std::string withoutGlyph = Picture(cp1251, options);
    options.insert(options.end(), { "--encoding", "utf-8" });
    const std::string foreign = Picture(utf8, options);

    EXPECT_TRUE(foreign == withoutGlyph);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignCharacterPictureTest,
    ::testing::ValuesIn(std::vector<LayoutCase> {
        { "AsMet", {} },
        { "RightAligned", { "--align", "right" } },
        { "WrappedAndCentred", { "--wrap", "--align", "centre" } },
        { "Justified", { "--wrap", "--align", "justify" } },
        { "SpacedOnTheBaseline",
            { "--letter-spacing", "-1", "--word-spacing", "3", "--valign", "bottom" } },
        { "Fitted", { "--fit", "--wrap", "--letter-spacing", "1" } },
        { "Look",
            { "--variants", "--jitter", "1,2", "--spacing-jitter", "2", "--line-jitter", "1",
                "--seed", "7" } },
        { "LookJustified",
            { "--wrap", "--align", "justify", "--variants", "--spacing-jitter", "3", "--jitter",
                "1" } },
    }),
    [](const auto& info) { return info.param.Name; });

struct OutcomeCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // {folder}/text.txt, and {folder}/table.tblsmbl where there is one.
    std::string Text;
    std::optional<std::string> Table;
    int Status;
    std::string Out;
    // Every line, with the program's name.
    std::string Err;
    friend void PrintTo(const OutcomeCase& row, std::ostream* out) { *out << row.Name; }
};

class TextEncodingOutcomeTest : public TextEncodingTest,
                                public ::testing::WithParamInterface<OutcomeCase>
{ };

TEST_P(TextEncodingOutcomeTest, ReportsAndLeavesTheOutputAlone)
{
    Write("text.txt", GetParam().Text);
    if (GetParam().Table)
        Write("table.tblsmbl", *GetParam().Table);
    Write("out.bmp", "old picture");

    const ProgramRun run = Run(GetParam().Arguments);

    EXPECT_EQ(run.Status, GetParam().Status);
    EXPECT_EQ(run.Out, Expand(GetParam().Out));
    EXPECT_EQ(run.Err, Expand(GetParam().Err));
    EXPECT_EQ(ReadFileBytes(m_folder / "out.bmp"), "old picture");
}

const std::vector<std::string> ComposeUtf8
    = { "-o", "{folder}/out.bmp", "-g", "{glyphs}", "--encoding", "utf-8", "{folder}/text.txt" };

std::vector<std::string> Checked(std::vector<std::string> options)
{
    options.insert(options.end(), { "--check", "-g", "{glyphs}", "{folder}/text.txt" });
    return options;
}

// "[Symbols]" and "[Images]" with one key each.
std::string TableOf(const std::string& symbol, const std::string& image)
{
    return "[Symbols]\r\nsymbol1=" + symbol + "\r\n[Images]\r\nkartinka1=" + image + "\r\n";
}

const std::string TextNotUtf8 = "tessograph-compose: {folder}/text.txt: The text is not valid "
                                "UTF-8 at byte offset ";

INSTANTIATE_TEST_SUITE_P(Errors, TextEncodingOutcomeTest,
    ::testing::ValuesIn(std::vector<OutcomeCase> {
        { "StrayContinuation", ComposeUtf8, "Ab\x80", std::nullopt, 1, "", TextNotUtf8 + "2.\n" },
        { "OffsetOfTheBreaksAsWritten", ComposeUtf8, "A\nb\r\n\xD0", std::nullopt, 1, "",
            TextNotUtf8 + "5.\n" },
        // "СВЁКЛА" in Windows-1251.
        { "Cp1251Russian", ComposeUtf8, "\xD1\xC2\xA8\xCA\xCB\xC0", std::nullopt, 1, "",
            TextNotUtf8 + "0.\n" },
        { "SequenceCutByTheNul", ComposeUtf8, std::string("Ab\xD0\0\x96", 5), std::nullopt, 1, "",
            "tessograph-compose: {folder}/text.txt: the text ends at the NUL byte at offset 3; "
            "what follows it is not read\n"
                + TextNotUtf8 + "2.\n" },
        { "Utf16", ComposeUtf8,
            std::string("\xFF\xFE"
                        "A\0",
                4),
            std::nullopt, 1, "",
            "tessograph-compose: {folder}/text.txt: the text ends at the NUL byte at offset 3; "
            "what follows it is not read\n"
            "tessograph-compose: {folder}/text.txt: The text is UTF-16, not UTF-8; convert it "
            "with iconv -f UTF-16 -t UTF-8.\n" },
        { "Checked", Checked({ "--encoding", "utf-8" }), "A\xC3", std::nullopt, 1, "",
            TextNotUtf8 + "1.\n" },
        { "Cp1251Table",
            { "-o", "{folder}/out.bmp", "-g", "{glyphs}", "-t", "{cp1251 table}", "--encoding",
                "utf-8", "{folder}/text.txt" },
            "A", std::nullopt, 1, "",
            "tessograph-compose: {cp1251 table}: symbol1 is not valid UTF-8; --encoding utf-8 "
            "reads the table as UTF-8 too.\n" },
        { "TableWithAForeignCharacter",
            { "-o", "{folder}/out.bmp", "-t", "{folder}/table.tblsmbl", "--encoding", "utf-8",
                "{folder}/text.txt" },
            "A", TableOf("A", "\xE4\xB8\xAD"), 1, "",
            "tessograph-compose: {folder}/table.tblsmbl: kartinka1 holds U+4E2D, which "
            "Windows-1251 lacks.\n" },
        { "TableWithANul",
            { "-o", "{folder}/out.bmp", "-t", "{folder}/table.tblsmbl", "--encoding", "utf-8",
                "{folder}/text.txt" },
            "A", TableOf(std::string("\0", 1), "A"), 1, "",
            "tessograph-compose: {folder}/table.tblsmbl: symbol1 holds a NUL byte.\n" },
    }),
    [](const auto& info) { return info.param.Name; });

// Han, A, e acute, x, Han, b, NEL, zhe and a face: x and zhe have no glyph.
INSTANTIATE_TEST_SUITE_P(Check, TextEncodingOutcomeTest,
    ::testing::ValuesIn(std::vector<OutcomeCase> {
        { "ForeignAmongTheMissingInTheOrderMet", Checked({ "--encoding", "utf-8" }),
            "\xE4\xB8\xAD"
            "A\xC3\xA9x\xE4\xB8\xAD"
            "b\xC2\x85\xD0\xB6\xF0\x9F\x98\x80",
            std::nullopt, 3,
            "missing\t\u4E2D\tU+4E2D\t-\t-\t2\n"
            "missing\t\u00E9\tU+00E9\t-\t-\t1\n"
            "missing\tx\t0x78\ts_x\t{glyphs}/s_x.bmp\t1\n"
            "missing\tU+0085\tU+0085\t-\t-\t1\n"
            "missing\t\u0436\t0xE6\ts_\u0436\t{glyphs}/s_\u0436.bmp\t1\n"
            "missing\t\U0001F600\tU+1F600\t-\t-\t1\n"
            "9 characters, 6 without a glyph, 0 unreadable\n",
            "" },
        { "ForeignOnlyQuiet", Checked({ "--encoding", "utf-8", "--quiet" }),
            "A\xE4\xB8\xAD\xE4\xB8\xAD", std::nullopt, 3,
            "3 characters, 1 without a glyph, 0 unreadable\n", "" },
        { "MarkSkipped", Checked({ "--encoding", "utf-8" }),
            "\xEF\xBB\xBF"
            "A\xD0\x94",
            std::nullopt, 0, "2 characters, 0 without a glyph, 0 unreadable\n", "" },
    }),
    [](const auto& info) { return info.param.Name; });

const std::string LooksLikeUtf8 = "tessograph-compose: {folder}/text.txt: the text looks like "
                                  "UTF-8; it is read as Windows-1251 unless --encoding utf-8 is "
                                  "given\n";
const std::string IsUtf16 = "tessograph-compose: {folder}/text.txt: the text is UTF-16, read "
                            "here as Windows-1251; convert it with iconv -f UTF-16 -t "
                            "WINDOWS-1251\n";
const std::string TableLooksLikeUtf8
    = "tessograph-compose: {folder}/table.tblsmbl: the table looks like UTF-8; it is read as "
      "Windows-1251 unless --encoding utf-8 is given, which reads the text as UTF-8 too\n";

std::string CutAt(int offset)
{
    return "tessograph-compose: {folder}/text.txt: the text ends at the NUL byte at offset "
        + std::to_string(offset) + "; what follows it is not read\n";
}

std::vector<std::string> WithTable(std::vector<std::string> options)
{
    options.insert(options.end(), { "-t", "{folder}/table.tblsmbl" });
    return Checked(options);
}

// The summaries count the bytes: a text read as Windows-1251 is what it was before the warning.
INSTANTIATE_TEST_SUITE_P(Warnings, TextEncodingOutcomeTest,
    ::testing::ValuesIn(std::vector<OutcomeCase> {
        { "Utf8Text", Checked({ "--quiet" }), "\xD0\x96\xD0\xB6", std::nullopt, 3,
            "4 characters, 3 without a glyph, 0 unreadable\n", LooksLikeUtf8 },
        { "Utf8Mark", Checked({ "--quiet" }),
            "\xEF\xBB\xBF"
            "A",
            std::nullopt, 3, "4 characters, 3 without a glyph, 0 unreadable\n", LooksLikeUtf8 },
        { "Utf8MarkBeforeBytesOfNoUtf8", Checked({ "--quiet" }), "\xEF\xBB\xBF\xC0", std::nullopt,
            3, "4 characters, 4 without a glyph, 0 unreadable\n", LooksLikeUtf8 },
        { "Utf8TextReadAsWindows1251OnRequest",
            Checked({ "--quiet", "--encoding", "windows-1251" }), "\xD0\x96\xD0\xB6", std::nullopt,
            3, "4 characters, 3 without a glyph, 0 unreadable\n", "" },
        { "Utf8TextConverted", Checked({ "--quiet", "--encoding", "utf-8" }), "\xD0\x96\xD0\x94",
            std::nullopt, 3, "2 characters, 1 without a glyph, 0 unreadable\n", "" },
        { "Ascii", Checked({ "--quiet" }), "Ab A\r\n", std::nullopt, 0,
            "4 characters, 0 without a glyph, 0 unreadable\n", "" },
        // "СВЁКЛА" and "ВЁК" in Windows-1251: the second opens with a valid pair.
        { "Cp1251Russian", Checked({ "--quiet" }), "\xD1\xC2\xA8\xCA\xCB\xC0", std::nullopt, 3,
            "6 characters, 6 without a glyph, 0 unreadable\n", "" },
        { "Cp1251WithAValidPair", Checked({ "--quiet" }), "\xC2\xA8\xCA", std::nullopt, 3,
            "3 characters, 3 without a glyph, 0 unreadable\n", "" },
        { "Utf16LittleEndian", Checked({ "--quiet" }),
            std::string("\xFF\xFE"
                        "A\0b\0",
                6),
            std::nullopt, 3, "3 characters, 2 without a glyph, 0 unreadable\n",
            IsUtf16 + CutAt(3) },
        { "Utf16BigEndian", Checked({ "--quiet" }), std::string("\xFE\xFF\0A", 4), std::nullopt, 3,
            "2 characters, 2 without a glyph, 0 unreadable\n", IsUtf16 + CutAt(2) },
        { "Utf16ReadAsWindows1251OnRequest", Checked({ "--quiet", "--encoding", "windows-1251" }),
            std::string("\xFF\xFE"
                        "A\0",
                4),
            std::nullopt, 3, "3 characters, 2 without a glyph, 0 unreadable\n", CutAt(3) },
        // The table maps the section sign to A.
        { "Utf8Table", WithTable({ "--quiet" }), "A\xA7", "\xEF\xBB\xBF" + TableOf("\xC2\xA7", "A"),
            3, "2 characters, 1 without a glyph, 0 unreadable\n", TableLooksLikeUtf8 },
        { "Utf8TableAndText", WithTable({ "--quiet" }), "\xC2\xA7", TableOf("\xC2\xA7", "A"), 3,
            "2 characters, 2 without a glyph, 0 unreadable\n", TableLooksLikeUtf8 + LooksLikeUtf8 },
        { "Utf8TableConverted", WithTable({ "--quiet", "--encoding", "utf-8" }), "A\xC2\xA7",
            TableOf("\xC2\xA7", "A"), 0, "2 characters, 0 without a glyph, 0 unreadable\n", "" },
        { "Cp1251Table", WithTable({ "--quiet" }), "A\xA7", TableOf("\xA7", "A"), 0,
            "2 characters, 0 without a glyph, 0 unreadable\n", "" },
        { "AsciiTableWithAUtf8Mark", WithTable({ "--quiet" }), "Ab",
            "\xEF\xBB\xBF" + TableOf("b", "A"), 0,
            "2 characters, 0 without a glyph, 0 unreadable\n", "" },
    }),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(Nul, TextEncodingOutcomeTest,
    ::testing::ValuesIn(std::vector<OutcomeCase> {
        { "OffsetOfTheBreaksAsWritten", Checked({ "--quiet" }), std::string("A\nb\r\0A", 6),
            std::nullopt, 0, "2 characters, 0 without a glyph, 0 unreadable\n", CutAt(4) },
        { "OffsetOfTheUtf8AsWritten", Checked({ "--quiet", "--encoding", "utf-8" }),
            std::string("\xEF\xBB\xBF\xD0\x94\0x", 7), std::nullopt, 0,
            "1 characters, 0 without a glyph, 0 unreadable\n", CutAt(5) },
        { "NoneWithoutANul", Checked({ "--quiet" }), "A\nb\r", std::nullopt, 0,
            "2 characters, 0 without a glyph, 0 unreadable\n", "" },
    }),
    [](const auto& info) { return info.param.Name; });

// In UTF-8 the table's symbols (section sign, euro, numero) match the text's characters and its
// image names (Д) find the glyph files.
TEST_F(TextEncodingTest, Utf8TableDrawsTheGlyphsItNames)
{
    const std::string table = Write("table.tblsmbl",
        "[Symbols]\r\nsymbol1=\xC2\xA7\r\nsymbol2=\xE2\x82\xAC\r\nsymbol3=\xE2\x84\x96\r\n"
        "[Images]\r\nkartinka1=A\r\nkartinka2=s_b\r\nkartinka3=\xD0\x94\r\n");
    const std::vector<std::string> options = { "-g", "{glyphs}", "-W", "12", "-H", "8", "-l", "4" };
    std::vector<std::string> withTable = options;
    withTable.insert(withTable.end(), { "-t", table, "--encoding", "utf-8" });

    EXPECT_TRUE(Picture("\xC2\xA7\xE2\x82\xAC\xE2\x84\x96\n\xE2\x84\x96\xC2\xA7", withTable)
        == Picture("Ab\xC4\n\xC4"
                   "A",
            options));
}

} // namespace
} // namespace tessograph
