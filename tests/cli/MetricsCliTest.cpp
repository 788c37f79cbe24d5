#include "Bitmap.h"
#include "Bmp.h"
#include "ComposeOptions.h"
#include "GlyphFolder.h"
#include "InProcessRun.h"
#include "PictureComparison.h"
#include "ReferenceDraw.h"
#include "TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

const Pixel Blue = OpaquePixel(0, 0, 0xFF);
const Pixel Green = OpaquePixel(0, 0xFF, 0);

// Patterned, so that a glyph drawn shifted or cut inside itself shows.
Bitmap GlyphA()
{
    return PatternGlyph(3, 4, 0xA0);
}

Bitmap GlyphB()
{
    return PatternGlyph(2, 4, 0xB0);
}

Bitmap GlyphC()
{
    return PatternGlyph(4, 3, 0xC0);
}

Bitmap GlyphD()
{
    return PatternGlyph(5, 5, 0xD0);
}

// A right of and below the pen, b left of it, C unlisted; A b and b A kerned unlike each other,
// so that a pair taken the wrong way round shows.
const std::string KernedMetrics = R"(info face="fixture" size=4 unicode=1
common lineHeight=6 base=4 scaleW=16 scaleH=16 pages=1
page id=0 file="fixture.png"
chars count=2
char id=65 x=0 y=0 width=3 height=4 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15
char id=98 x=3 y=0 width=2 height=4 xoffset=-1 yoffset=1 xadvance=3 page=0 chnl=15
kernings count=2
kerning first=65 second=98 amount=-2
kerning first=98 second=65 amount=1
)";

// A file that the reader refuses, where a run must read none.
const std::string RefusedMetrics = "common lineHeight=6 base=4 bogus=1\n";

// tessograph-compose run in-process on a glyph folder of A, b (s_b), C and D, with
// "{glyphs}", "{folder}" (a folder of texts and outputs), "{out}" and "{text}" in the arguments.
class MetricsCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_glyphs.WriteGlyph("A.bmp", GlyphA());
        m_glyphs.WriteGlyph("s_b.bmp", GlyphB());
        m_glyphs.WriteGlyph("C.bmp", GlyphC());
        m_glyphs.WriteGlyph("D.bmp", GlyphD());
    }

    Placeholders Names() const
    {
        return {
            { "{glyphs}", m_glyphs.Path() },
            { "{folder}", m_files.Path().string() },
            { "{out}", Output().string() },
            { "{text}", m_files.PathOf("text.txt") },
        };
    }

    std::string Expand(const std::string& text) const { return Expanded(text, Names()); }

    ProgramRun Run(const std::vector<std::string>& arguments) const
    {
        return RunComposeInProcess(arguments, Names());
    }

    void WriteText(const std::string& text) const
    {
        WriteFileBytes(m_files.PathOf("text.txt"), text);
    }
    void WriteFolderMetrics(const std::string& metrics) const
    {
        m_glyphs.WriteBytes("metrics.fnt", metrics);
    }
    void WriteOtherMetrics(const std::string& metrics) const
    {
        WriteFileBytes(m_files.PathOf("other.fnt"), metrics);
    }

    fs::path Output() const { return m_files.Path() / "out.bmp"; }

    Bitmap OutputPicture() const
    {
        const std::string bytes = ReadFileBytes(Output());
        return DecodeBmp({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
    }

    GlyphFolder m_glyphs;
    TemporaryFolder m_files;
};

struct Placed
{
    Bitmap (*Glyph)();
    std::int64_t X = 0;
    std::int64_t Y = 0;
};

Bitmap PictureOf(std::int32_t width, std::int32_t height, const std::vector<Placed>& glyphs)
{
    Bitmap picture = ReferenceFilled(width, height, Blue);
    for (const Placed& placed : glyphs)
        ReferenceDraw(picture, placed.Glyph(), placed.X, placed.Y);
    return picture;
}

// "AbA", line break, "bAC" with KernedMetrics and lines of 6, worked by hand:
// A at pen 0 + 1; the pen at 7, kerned by -2 to 5, b at 5 - 1; the pen at 8, kerned by +1 to 9,
// A at 10. The next line starts afresh, unkerned after the A that ended the line before: b at
// 0 - 1 (cut at the left edge); the pen at 3, kerned to 4, A at 5; the pen at 11, C unlisted at
// the pen and the line's top.
const std::vector<Placed> KernedLines = {
    { GlyphA, 1, 2 },
    { GlyphB, 4, 1 },
    { GlyphA, 10, 2 },
    { GlyphB, -1, 7 },
    { GlyphA, 5, 8 },
    { GlyphC, 11, 6 },
};

struct PictureCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // The glyph folder's metrics.fnt; "{folder}/other.fnt" holds KernedMetrics.
    std::string FolderMetrics;
    std::string Text;
    std::int32_t Width = 20;
    std::int32_t Height = 12;
    std::vector<Placed> Expected;
    friend void PrintTo(const PictureCase& row, std::ostream* out) { *out << row.Name; }
};

class MetricsPictureTest : public MetricsCliTest, public ::testing::WithParamInterface<PictureCase>
{ };

TEST_P(MetricsPictureTest, PlacesEachGlyphByItsOffsetsAdvanceAndKerning)
{
    const PictureCase& row = GetParam();
    WriteFolderMetrics(row.FolderMetrics);
    WriteOtherMetrics(KernedMetrics);
    WriteText(row.Text);
    std::vector<std::string> arguments = { "-o", "{out}", "-g", "{glyphs}", "-b", "#0000FF", "-W",
        std::to_string(row.Width), "-H", std::to_string(row.Height), "{text}" };
    arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());

    const ProgramRun run = Run(arguments);

    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(SamePicture(OutputPicture(), PictureOf(row.Width, row.Height, row.Expected)));
}

INSTANTIATE_TEST_SUITE_P(Cases, MetricsPictureTest,
    ::testing::ValuesIn(std::vector<PictureCase> {
        { "FolderMetrics", { "--metrics" }, KernedMetrics, "AbA\nbAC", 20, 12, KernedLines },
        // The folder's own file is refused, so it can't have been read.
        { "MetricsFile", { "--metrics-file", "{folder}/other.fnt" }, RefusedMetrics, "AbA\nbAC", 20,
            12, KernedLines },
        { "MetricsFileBeforeMetrics", { "--metrics-file", "{folder}/other.fnt", "--metrics" },
            RefusedMetrics, "AbA\nbAC", 20, 12, KernedLines },
        { "CrLf", { "--metrics" }, KernedMetrics, "AbA\r\nbAC", 20, 12, KernedLines },
        // Each advance 2 longer: A at 1; the pen at 9 - 2, b at 7 - 1; the pen at 12 + 1, A at 14.
        // Then b at -1, the pen at 5 + 1, A at 7, the pen at 15, C at 15.
        { "LetterSpacing", { "--metrics", "--letter-spacing", "2" }, KernedMetrics, "AbA\nbAC", 20,
            12,
            { { GlyphA, 1, 2 }, { GlyphB, 6, 1 }, { GlyphA, 14, 2 }, { GlyphB, -1, 7 },
                { GlyphA, 7, 8 }, { GlyphC, 15, 6 } } },
        // Lines broken by width and placed one by one, as for --align, take another path than
        // lines as they come.
        { "Wrapped", { "--metrics", "--wrap" }, KernedMetrics, "AbA\nbAC", 20, 12, KernedLines },
        // b A is kerned on one line only: the A that the width sends to the next starts it
        // afresh.
        { "WrapSplitsAKernedPair", { "--metrics", "--wrap" }, KernedMetrics, "AbA", 8, 12,
            { { GlyphA, 1, 2 }, { GlyphB, 4, 1 }, { GlyphA, 1, 8 } } },
        // Varied looks take a third path, even with one glyph to each character.
        { "Variants", { "--metrics", "--variants" }, KernedMetrics, "AbA\nbAC", 20, 12,
            KernedLines },
        // The glyph is wider and taller than the picture: only the part beyond the top-left
        // corner shows, which a glyph cut to the picture's size before placing would lack.
        { "LeftOfAndAboveThePicture", { "--metrics" },
            "common lineHeight=4 base=3\nchar id=68 xoffset=-3 yoffset=-3 xadvance=2\n", "D", 3, 3,
            { { GlyphD, -3, -3 } } },
    }),
    [](const auto& info) { return info.param.Name; });

// Without --metrics or --metrics-file, a metrics.fnt in the folder changes nothing, whether
// it would place the glyphs elsewhere or can't even be read.
TEST_F(MetricsCliTest, WithoutTheOptionsTheFolderMetricsAreNotRead)
{
    WriteText("AbA\nbAC");
    const std::vector<std::string> picture
        = { "-o", "{out}", "-g", "{glyphs}", "-b", "#0000FF", "-W", "12", "-H", "18", "{text}" };
    const struct
    {
        const char* Name;
        std::vector<std::string> Arguments;
    } cases[] = {
        { "plain", picture },
        { "bottom",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "12", "-H", "18", "--valign", "bottom",
                "{text}" } },
        { "right",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "12", "-H", "18", "--align", "right",
                "--letter-spacing", "1", "{text}" } },
        { "ruled",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "12", "-H", "18", "--rules", "line",
                "{text}" } },
        { "check", { "--check", "-g", "{glyphs}", "--variants", "{text}" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(m_glyphs.PathOf("metrics.fnt"));
        fs::remove(Output());
        const ProgramRun without = Run(c.Arguments);
        ASSERT_EQ(without.Status, 0) << without.Err;
        const std::string bytes = fs::exists(Output()) ? ReadFileBytes(Output()) : "";

        for (const std::string& metrics : { KernedMetrics, RefusedMetrics }) {
            WriteFolderMetrics(metrics);
            fs::remove(Output());

            const ProgramRun with = Run(c.Arguments);

            EXPECT_EQ(with.Status, 0) << with.Err;
            EXPECT_EQ(with.Out, without.Out);
            EXPECT_EQ(with.Err, "");
            EXPECT_EQ(fs::exists(Output()) ? ReadFileBytes(Output()) : "", bytes);
        }
    }

    // Each glyph at the pen and the line's top, the pen moved by its width, lines of 14.
    fs::remove(Output());
    ASSERT_EQ(Run(picture).Status, 0);
    EXPECT_TRUE(SamePicture(OutputPicture(),
        PictureOf(12, 18,
            { { GlyphA, 0, 0 }, { GlyphB, 3, 0 }, { GlyphA, 5, 0 }, { GlyphB, 0, 14 },
                { GlyphA, 2, 14 }, { GlyphC, 5, 14 } })));
}

struct LineCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // The line tops down the picture; A stands 1 below each.
    std::vector<std::int64_t> LineTops;
    // The rows of the green rules under the glyphs.
    std::vector<std::int32_t> Rules;
    friend void PrintTo(const LineCase& row, std::ostream* out) { *out << row.Name; }
};

class MetricsLineTest : public MetricsCliTest, public ::testing::WithParamInterface<LineCase>
{ };

// The folder's file has lines of 5 with the baseline 3 down, the other file lines of 4 with the
// baseline 2 down; in both A hangs 1 below the line's top.
TEST_P(MetricsLineTest, LinesAreTheFilesUnlessMinusLSaysOtherwise)
{
    const LineCase& row = GetParam();
    WriteFolderMetrics("common lineHeight=5 base=3\nchar id=65 xoffset=0 yoffset=1 xadvance=3\n");
    WriteOtherMetrics("common lineHeight=4 base=2\nchar id=65 xoffset=0 yoffset=1 xadvance=3\n");
    WriteText("A\nA\nA");
    std::vector<std::string> arguments
        = { "-o", "{out}", "-g", "{glyphs}", "-b", "#0000FF", "-W", "5", "-H", "34", "{text}" };
    arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());

    const ProgramRun run = Run(arguments);

    ASSERT_EQ(run.Status, 0) << run.Err;
    Bitmap expected = ReferenceFilled(5, 34, Blue);
    for (const std::int32_t rule : row.Rules)
        ReferenceDraw(expected, ReferenceFilled(5, 1, Green), 0, rule);
    for (const std::int64_t top : row.LineTops)
        ReferenceDraw(expected, GlyphA(), 0, top + 1);
    EXPECT_TRUE(SamePicture(OutputPicture(), expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, MetricsLineTest,
    ::testing::ValuesIn(std::vector<LineCase> {
        { "FromTheFile", { "--metrics" }, { 0, 5, 10 }, {} },
        { "FromTheOtherFile", { "--metrics-file", "{folder}/other.fnt" }, { 0, 4, 8 }, {} },
        { "GivenWins", { "--metrics", "-l", "7" }, { 0, 7, 14 }, {} },
        { "GivenBeforeTheOptionWins", { "-l", "7", "--metrics" }, { 0, 7, 14 }, {} },
        // The default without metrics, given, is given all the same.
        { "GivenAsTheDefaultWins", { "--metrics", "--line-height=14" }, { 0, 14, 28 }, {} },
        { "RulesOnTheBaseline", { "--metrics", "--rules", "line,#00FF00" }, { 0, 5, 10 },
            { 3, 8, 13, 18, 23, 28, 33 } },
        { "RulesOnTheBaselineBelowTheTopMargin",
            { "--metrics", "--rules", "line,#00FF00", "--margins", "0,2,0,0" }, { 2, 7, 12 },
            { 5, 10, 15, 20, 25, 30 } },
        { "RulesOnTheBaselineOfLinesGiven",
            { "--metrics-file", "{folder}/other.fnt", "-l", "7", "--rules", "line,#00FF00" },
            { 0, 7, 14 }, { 2, 9, 16, 23, 30 } },
    }),
    [](const auto& info) { return info.param.Name; });

// --valign places by the line's top or bottom, which metrics' offsets take the place of; given
// at all, even as its default, it is refused before anything is read.
TEST_F(MetricsCliTest, ValignCantGoWithMetrics)
{
    const struct
    {
        std::vector<std::string> Arguments;
        std::string Option;
    } cases[] = {
        { { "-o", "{out}", "--metrics", "--valign", "top" }, "--metrics" },
        { { "-o", "{out}", "--valign=bottom", "--metrics" }, "--metrics" },
        { { "-o", "{out}", "--metrics-file", "{folder}/none.fnt", "--valign", "bottom" },
            "--metrics-file" },
        { { "--check", "--valign", "top", "--metrics-file={folder}/none.fnt" }, "--metrics-file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option + " " + c.Arguments[1]);
        const ProgramRun run = Run(c.Arguments);

        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err,
            "tessograph-compose: " + c.Option
                + " places every glyph by its offsets, so --valign can't go with it\n"
                + ComposeUsageLine() + "\n");
        EXPECT_FALSE(fs::exists(Output()));
    }
}

struct RefusalCase
{
    std::string Name;
    // The metrics option and its value.
    std::vector<std::string> Arguments;
    // What goes into "{glyphs}/metrics.fnt" or "{folder}/other.fnt"; none: no such file.
    std::optional<std::string> FolderMetrics;
    std::optional<std::string> OtherMetrics;
    // The whole line after the program's name.
    std::string Message;
    friend void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.Name; }
};

class MetricsRefusalTest : public MetricsCliTest, public ::testing::WithParamInterface<RefusalCase>
{ };

TEST_P(MetricsRefusalTest, NamesTheFileAndLineAndWritesNothing)
{
    const RefusalCase& row = GetParam();
    if (row.FolderMetrics)
        WriteFolderMetrics(*row.FolderMetrics);
    if (row.OtherMetrics)
        WriteOtherMetrics(*row.OtherMetrics);
    WriteText("Ab");
    const std::string message = "tessograph-compose: " + Expand(row.Message) + "\n";
    std::vector<std::string> compose = { "-o", "{out}", "-g", "{glyphs}", "{text}" };
    compose.insert(compose.end(), row.Arguments.begin(), row.Arguments.end());
    std::vector<std::string> check = { "--check", "-g", "{glyphs}", "{text}" };
    check.insert(check.end(), row.Arguments.begin(), row.Arguments.end());

    const ProgramRun fresh = Run(compose);

    EXPECT_EQ(fresh.Status, 1);
    EXPECT_EQ(fresh.Out, "");
    EXPECT_EQ(fresh.Err, message);
    EXPECT_FALSE(fs::exists(Output()));

    WriteFileBytes(Output(), "old picture");
    const ProgramRun over = Run(compose);

    EXPECT_EQ(over.Status, 1);
    EXPECT_EQ(over.Err, message);
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");

    const ProgramRun checked = Run(check);

    EXPECT_EQ(checked.Status, 1);
    EXPECT_EQ(checked.Out, "");
    EXPECT_EQ(checked.Err, message);
}

INSTANTIATE_TEST_SUITE_P(Cases, MetricsRefusalTest,
    ::testing::ValuesIn(std::vector<RefusalCase> {
        { "UnknownField", { "--metrics" },
            "info face=\"fixture\" unicode=1\ncommon lineHeight=6 base=4 bogus=1\n", std::nullopt,
            "{glyphs}/metrics.fnt: line 2: unknown field 'bogus' in a common line." },
        { "OffsetOutOfRange", { "--metrics" },
            "common lineHeight=6 base=4\nchar id=65 xoffset=0 yoffset=1 xadvance=3\n"
            "char id=98 xoffset=0 yoffset=40000 xadvance=3\n",
            std::nullopt,
            "{glyphs}/metrics.fnt: line 3: yoffset=40000 is out of range: -32768 to 32767." },
        { "CharsetNotRead", { "--metrics" },
            "info face=\"fixture\" charset=\"GREEK\" unicode=0\ncommon lineHeight=6 base=4\n",
            std::nullopt,
            "{glyphs}/metrics.fnt: line 1: charset 'GREEK' is not read: give the ids as code "
            "points (unicode=1), or as the bytes of charset ANSI or RUSSIAN." },
        // Found once the whole file is read: the line is still the char line's own.
        { "IdNoByteOfTheCharset", { "--metrics" },
            "info charset=RUSSIAN unicode=0\ncommon lineHeight=6 base=4\n"
            "char id=192 xoffset=0 yoffset=0 xadvance=3\n"
            "char id=1040 xoffset=0 yoffset=0 xadvance=3\n"
            "kerning first=192 second=192 amount=1\n",
            std::nullopt,
            "{glyphs}/metrics.fnt: line 4: id=1040 is no byte, which charset RUSSIAN makes every "
            "id." },
        { "FieldMissingInTheOtherFile", { "--metrics-file", "{folder}/other.fnt" }, KernedMetrics,
            "common lineHeight=6 base=4\r\nchar id=65 xoffset=1 xadvance=3\r\n",
            "{folder}/other.fnt: line 2: A char line needs yoffset." },
        { "NoFolderMetrics", { "--metrics" }, std::nullopt, std::nullopt,
            "Cannot open file {glyphs}/metrics.fnt: No such file or directory." },
        { "NoOtherFile", { "--metrics-file", "{folder}/other.fnt" }, KernedMetrics, std::nullopt,
            "Cannot open file {folder}/other.fnt: No such file or directory." },
    }),
    [](const auto& info) { return info.param.Name; });

// Listed: ?, A with its variants 2 and 3, b, c, U+0100 (no Windows-1251 character) and zhe, of
// which the folder has A, A.2 and b. Only the first pair is of two glyphs.
const std::string CheckedMetrics = R"(info face="fixture" unicode=1
common lineHeight=6 base=4
chars count=9
char id=63 xoffset=0 yoffset=0 xadvance=3
char id=65 xoffset=0 yoffset=0 xadvance=3
char id=65 xoffset=0 yoffset=0 xadvance=3 variant=2
char id=65 xoffset=0 yoffset=0 xadvance=3 variant=3
char id=65 xoffset=0 yoffset=0 xadvance=3 variant=5
char id=98 xoffset=0 yoffset=0 xadvance=3
char id=99 xoffset=0 yoffset=0 xadvance=3
char id=256 xoffset=0 yoffset=0 xadvance=3
char id=1078 xoffset=0 yoffset=0 xadvance=3
kernings count=5
kerning first=65 second=98 amount=-1
kerning first=65 second=99 amount=-1
kerning first=98 second=256 amount=1
kerning first=100 second=65 amount=1
kerning first=100 second=101 amount=1
)";

const std::string UnusedLines = "metrics-unused\tU+003F\t?\tchar\tquestion\n"
                                "metrics-unused\tU+0041\tA\tchar\tA.3\n"
                                // Its file stands there, but A.4 ends the variants before it.
                                "metrics-unused\tU+0041\tA\tchar\tA.5\n"
                                "metrics-unused\tU+0063\tc\tchar\ts_c\n"
                                "metrics-unused\tU+0100\t\u0100\tchar\t-\n"
                                "metrics-unused\tU+0436\t\u0436\tchar\ts_\u0436\n"
                                "metrics-unused\tU+0063\tc\tkerning\tU+0041\tU+0063\n"
                                "metrics-unused\tU+0100\t\u0100\tkerning\tU+0062\tU+0100\n"
                                "metrics-unused\tU+0064\td\tkerning\tU+0064\tU+0041\n"
                                "metrics-unused\tU+0064\td\tkerning\tU+0064\tU+0065\n";

struct CheckCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    std::string Text;
    int Status = 0;
    std::string Out;
    friend void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.Name; }
};

class MetricsCheckTest : public MetricsCliTest, public ::testing::WithParamInterface<CheckCase>
{ };

TEST_P(MetricsCheckTest, ListsTheMetricsThatNoGlyphUses)
{
    const CheckCase& row = GetParam();
    m_glyphs.WriteGlyph("A.2.bmp", GlyphC());
    m_glyphs.WriteGlyph("A.5.bmp", GlyphC());
    WriteFolderMetrics(CheckedMetrics);
    WriteOtherMetrics(CheckedMetrics);
    WriteText(row.Text);
    std::vector<std::string> arguments = { "--check", "-g", "{glyphs}", "{text}" };
    arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());

    const ProgramRun run = Run(arguments);

    EXPECT_EQ(run.Status, row.Status);
    EXPECT_EQ(run.Out, Expand(row.Out));
    EXPECT_EQ(run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, MetricsCheckTest,
    ::testing::ValuesIn(std::vector<CheckCase> {
        { "EveryGlyph", { "--metrics" }, "Ab", 0,
            "metrics\t{glyphs}/metrics.fnt\t9\t5\n" + UnusedLines
                + "2 characters, 0 without a glyph, 0 unreadable\n" },
        { "MissingGlyph", { "--metrics" }, "Abx", 3,
            "missing\tx\t0x78\ts_x\t{glyphs}/s_x.bmp\t1\nmetrics\t{glyphs}/metrics.fnt\t9\t5\n"
                + UnusedLines + "3 characters, 1 without a glyph, 0 unreadable\n" },
        { "AfterTheVariants", { "--metrics", "--variants" }, "Ab", 0,
            "variants\tA\t0x41\tA\t2\nmetrics\t{glyphs}/metrics.fnt\t9\t5\n" + UnusedLines
                + "2 characters, 0 without a glyph, 0 unreadable\n" },
        { "OtherFile", { "--metrics-file", "{folder}/other.fnt" }, "Ab", 0,
            "metrics\t{folder}/other.fnt\t9\t5\n" + UnusedLines
                + "2 characters, 0 without a glyph, 0 unreadable\n" },
        { "Quiet", { "--metrics", "--quiet" }, "Ab", 0,
            "2 characters, 0 without a glyph, 0 unreadable\n" },
        { "QuietWithAMissingGlyph", { "--quiet", "--metrics" }, "Abx", 3,
            "3 characters, 1 without a glyph, 0 unreadable\n" },
        { "WithoutMetrics", {}, "Ab", 0, "2 characters, 0 without a glyph, 0 unreadable\n" },
    }),
    [](const auto& info) { return info.param.Name; });

// The metrics are the culprit, unless a negative letter spacing took part.
TEST_F(MetricsCliTest, APenMovedBackNamesWhatMovedIt)
{
    WriteFolderMetrics("common lineHeight=6 base=4\nchar id=65 xoffset=0 yoffset=0 xadvance=-4\n");
    WriteText("AA");
    const struct
    {
        std::vector<std::string> Spacing;
        std::string Message;
    } cases[] = {
        { {},
            "--metrics: The glyphs' advances and kerning with a letter spacing of 0 move the pen "
            "back past the start of a line." },
        { { "--letter-spacing", "-1" },
            "--letter-spacing: The glyphs' advances and kerning with a letter spacing of -1 move "
            "the pen back past the start of a line." },
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments
            = { "-o", "{out}", "-g", "{glyphs}", "--metrics", "{text}" };
        arguments.insert(arguments.end(), c.Spacing.begin(), c.Spacing.end());
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "tessograph-compose: " + c.Message + "\n");
        EXPECT_FALSE(fs::exists(Output()));
    }
}

std::size_t LinesStartingWith(const std::string& text, const std::string& start)
{
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.starts_with(start) ? 1 : 0;
    return count;
}

// What make-sample-glyphs wrote beside the pictures names only characters that have one, its
// variants included; the counts are the file's own lines, so that a line the reader skipped
// shows.
TEST(MetricsSampleSetTest, EveryListedCharacterHasItsPicture)
{
    const TemporaryFolder folder;
    std::string every;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            every += static_cast<char>(byte);
    }
    WriteFileBytes(folder.PathOf("every.txt"), every);
    for (const std::string set : { SAMPLE_LETTERS, SAMPLE_LETTERS_INK }) {
        SCOPED_TRACE(set);
        const std::string metrics = ReadFileBytes(set + "/metrics.fnt");

        const ProgramRun run = RunComposeInProcess(
            { "--check", "--metrics", "-g", set, folder.PathOf("every.txt") });

        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(LinesStartingWith(run.Out, "metrics-unused"), 0u) << run.Out;
        const std::string metricsLine = "metrics\t" + set + "/metrics.fnt\t"
            + std::to_string(LinesStartingWith(metrics, "char ")) + "\t"
            + std::to_string(LinesStartingWith(metrics, "kerning ")) + "\n";
        ASSERT_GE(run.Out.size(), 2u);
        const std::size_t summary = run.Out.rfind('\n', run.Out.size() - 2) + 1;
        EXPECT_TRUE(run.Out.substr(summary).starts_with("253 characters, ")) << run.Out;
        ASSERT_GE(summary, metricsLine.size());
        EXPECT_EQ(run.Out.substr(summary - metricsLine.size(), metricsLine.size()), metricsLine);
    }
}

} // namespace
} // namespace tessograph
