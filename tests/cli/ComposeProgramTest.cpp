#include "ComposeOptions.h"
#include "GlyphFolder.h"
#include "InProcessRun.h"
#include "PngWriter.h"
#include "TestFiles.h"
#include "UnprivilegedUser.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

// tessograph-compose run in-process, in a folder with the glyphs A (3 x 4) and b and the texts
// "A" ({text}), "A" CR LF "A" ({lines}), "A A" ({words}) and three lines of "A" ({three}).
class ComposeProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(m_folder / "glyphs");
        WriteFileBytes(m_folder / "glyphs" / "A.bmp", EncodeBmp(PatternGlyph(3, 4, 0xA0)));
        WriteFileBytes(m_folder / "glyphs" / "s_b.bmp", EncodeBmp(PatternGlyph(2, 4, 0xB0)));
        WriteFileBytes(m_folder / "text.txt", "A");
        WriteFileBytes(m_folder / "lines.txt", "A\nA");
        WriteFileBytes(m_folder / "words.txt", "A A");
        WriteFileBytes(m_folder / "three.txt", "A\nA\nA");
    }

    Placeholders Names() const
    {
        return {
            { "{out}", (m_folder / "out.bmp").string() },
            { "{folder}", m_folder.string() },
            { "{glyphs}", (m_folder / "glyphs").string() },
            { "{broken}", TEST_DATA_DIR "/broken" },
            { "{text}", (m_folder / "text.txt").string() },
            { "{lines}", (m_folder / "lines.txt").string() },
            { "{words}", (m_folder / "words.txt").string() },
            { "{three}", (m_folder / "three.txt").string() },
        };
    }

    std::string Expand(const std::string& argument) const { return Expanded(argument, Names()); }

    ProgramRun Run(const std::vector<std::string>& arguments) const
    {
        return RunComposeInProcess(arguments, Names());
    }

    TemporaryFolder m_temporary;
    fs::path m_folder = m_temporary.Path();
};

struct ReportCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    int Status;
    // The whole line after the program's name, without its line break.
    std::string Message;
    friend void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeProgramReportTest : public ComposeProgramTest,
                                 public ::testing::WithParamInterface<ReportCase>
{ };

TEST_P(ComposeProgramReportTest, NamesTheOptionAndLeavesTheOutputAlone)
{
    WriteFileBytes(m_folder / "out.bmp", "old picture");

    const ProgramRun run = Run(GetParam().Arguments);

    EXPECT_EQ(run.Status, GetParam().Status);
    EXPECT_EQ(run.Out, "");
    std::string expected = "tessograph-compose: " + Expand(GetParam().Message) + "\n";
    if (GetParam().Status == 2)
        expected += ComposeUsageLine() + "\n";
    EXPECT_EQ(run.Err, expected);
    EXPECT_EQ(ReadFileBytes(m_folder / "out.bmp"), "old picture");
}

INSTANTIATE_TEST_SUITE_P(Usage, ComposeProgramReportTest,
    ::testing::ValuesIn(std::vector<ReportCase> {
        { "UnknownLongOption", { "-o", "{out}", "--frobnicate" }, 2,
            "unknown option '--frobnicate'" },
        { "UnknownLongOptionWithValue", { "-o", "{out}", "--frobnicate=1" }, 2,
            "unknown option '--frobnicate'" },
        { "UnknownShortOption", { "-o", "{out}", "-x" }, 2, "unknown option '-x'" },
        { "NoOutput", { "-g", "{glyphs}" }, 2, "no output file given (-o FILE)" },
        { "EmptyOutput", { "--output=" }, 2, "no output file given (-o FILE)" },
        { "ValueMissingAtTheEnd", { "-o", "{out}", "-W" }, 2, "option '-W' needs a value" },
        { "OutputValueMissing", { "--output" }, 2, "option '--output' needs a value" },
        { "TwoTextFiles", { "-o", "{out}", "a.txt", "b.txt" }, 2,
            "more than one text file given: 'a.txt' and 'b.txt'" },
        { "StandardInputAndTextFile", { "-o", "{out}", "-", "a.txt" }, 2,
            "more than one text file given: '-' and 'a.txt'" },
        { "ColourTooShort", { "-o", "{out}", "-b", "#12345" }, 2,
            "-b: '#12345' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "ColourNotHex", { "-o", "{out}", "-b", "GG0000" }, 2,
            "-b: 'GG0000' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "ColourWithSign", { "-o", "{out}", "-b", "+12345" }, 2,
            "-b: '+12345' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "ColourSevenDigits", { "-o", "{out}", "-b", "#1234567" }, 2,
            "-b: '#1234567' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "UnknownFormat", { "-o", "{out}", "--format", "gif" }, 2,
            "--format: 'gif' is no format: give bmp, png or pdf" },
        { "FormatSpelledOut", { "-o", "{out}", "--format", "Portable" }, 2,
            "--format: 'Portable' is no format: give bmp, png or pdf" },
        { "ValueForHelp", { "--help=yes" }, 2, "option '--help' takes no value" },
        { "TableValueMissing", { "-o", "{out}", "-t" }, 2, "option '-t' needs a value" },
        { "ValueForCheck", { "--check=all" }, 2, "option '--check' takes no value" },
        { "QuietWithoutCheck", { "-o", "{out}", "--quiet" }, 2, "--quiet goes with --check only" },
        { "CheckWithFit", { "--check", "--fit" }, 2,
            "--check composes nothing, so --fit can't go with it" },
        { "LetterSpacingNotANumber", { "-o", "{out}", "--letter-spacing", "1x" }, 2,
            "--letter-spacing: '1x' is no number of pixels: give a whole number such as 4 or -1" },
        { "LetterSpacingInHexadecimal", { "-o", "{out}", "--letter-spacing", "$A" }, 2,
            "--letter-spacing: '$A' is no number of pixels: give a whole number such as 4 or -1" },
        { "LetterSpacingWithTwoSigns", { "-o", "{out}", "--letter-spacing", "+-1" }, 2,
            "--letter-spacing: '+-1' is no number of pixels: give a whole number such as 4 or -1" },
        { "WordSpacingBeyond32Bits", { "-o", "{out}", "--word-spacing", "2147483648" }, 2,
            "--word-spacing: '2147483648' is no number of pixels: give a whole number such as 4 or "
            "-1" },
        { "WordSpacingEmpty", { "-o", "{out}", "--word-spacing=" }, 2,
            "--word-spacing: '' is no number of pixels: give a whole number such as 4 or -1" },
        { "ThreeMargins", { "-o", "{out}", "--margins", "1,2,3" }, 2,
            "--margins: '1,2,3' is no set of margins: give one number or four as L,T,R,B" },
        { "EmptyMargin", { "-o", "{out}", "--margins", "1,,2,3" }, 2,
            "--margins: '' is no number of pixels: give a whole number such as 4" },
        { "NegativeMargin", { "-o", "{out}", "--margins", "0,0,-1,0" }, 2,
            "--margins: '0,0,-1,0': a margin can't be negative" },
        { "UnknownAlignment", { "-o", "{out}", "--align", "middle" }, 2,
            "--align: 'middle' is no alignment: give left, centre, right or justify" },
        { "UnknownVerticalAlignment", { "-o", "{out}", "--valign", "centre" }, 2,
            "--valign: 'centre' is no vertical alignment: give top or bottom" },
        { "FitWithPages", { "-o", "{out}", "--fit", "--pages" }, 2,
            "--fit sizes one picture, so it can't go with --pages" },
        { "PageWithWidth", { "-o", "{out}", "--page", "a4", "-W", "100" }, 2,
            "--page sets the width and height, so -W and -H can't go with it" },
        { "PageWithHeight", { "-o", "{out}", "-H", "100", "--page", "a5" }, 2,
            "--page sets the width and height, so -W and -H can't go with it" },
        { "PageWithFit", { "-o", "{out}", "--page", "letter", "--fit" }, 2,
            "--page sets the picture's size, so --fit can't go with it" },
        { "UnknownPaper", { "-o", "{out}", "--page", "b5" }, 2,
            "--page: unknown page size 'b5'; use a4, a5 or letter" },
        { "LandscapeWithoutPage", { "-o", "{out}", "--landscape" }, 2,
            "--landscape turns a --page, so it needs one" },
        { "ResolutionZero", { "-o", "{out}", "--dpi", "0" }, 2,
            "--dpi: '0' is not a resolution: give whole dots per inch from 1 to 2400" },
        { "ResolutionAboveTheLimit", { "-o", "{out}", "--dpi", "2401" }, 2,
            "--dpi: '2401' is not a resolution: give whole dots per inch from 1 to 2400" },
        { "ResolutionWithASign", { "-o", "{out}", "--dpi", "+300" }, 2,
            "--dpi: '+300' is not a resolution: give whole dots per inch from 1 to 2400" },
        { "PdfPageTooWide",
            { "-o", "{folder}/a.pdf", "-g", "{glyphs}", "-W", "60001", "-H", "1", "{text}" }, 2,
            "-W: a PDF page of 60001 x 1 pixels at 300 dpi is 14400.24 points wide, more than the "
            "14400 points a side that a PDF page can take" },
        { "PdfPageTooWideAtTheResolutionGiven",
            { "-o", "{folder}/a.pdf", "-g", "{glyphs}", "--dpi", "72", "-W", "14401", "-H", "14401",
                "{text}" },
            2,
            "-W: a PDF page of 14401 x 14401 pixels at 72 dpi is 14401 points wide, more than the "
            "14400 points a side that a PDF page can take" },
        { "PdfPagesToStandardOutput", { "-o", "-", "--format", "pdf", "--pages" }, 2,
            "--pages writes a file per page, so -o can't be standard output" },
        { "PagesToStandardOutput", { "-o", "-", "--pages" }, 2,
            "--pages writes a file per page, so -o can't be standard output" },
        { "PagePatternWithAnotherField", { "-o", "{folder}/p%s.bmp", "--pages" }, 2,
            "-o: '{folder}/p%s.bmp' has a % that is neither %d nor %%; with --pages, give one %d "
            "(or %03d) for the page number and %% for a percent sign" },
        { "PagePatternWithTwoNumbers", { "-o", "{folder}/p%d-%d.bmp", "--pages" }, 2,
            "-o: '{folder}/p%d-%d.bmp' has more than one %d; with --pages, give one %d (or %03d) "
            "for the page number and %% for a percent sign" },
        { "PagePatternEndingInPercent", { "-o", "{folder}/p%d%", "--pages" }, 2,
            "-o: '{folder}/p%d%' has a % that is neither %d nor %%; with --pages, give one %d (or "
            "%03d) for the page number and %% for a percent sign" },
        { "PagePatternWithAMinusFlag", { "-o", "{folder}/p%-3d", "--pages" }, 2,
            "-o: '{folder}/p%-3d' has a % that is neither %d nor %%; with --pages, give one %d (or "
            "%03d) for the page number and %% for a percent sign" },
        { "PagePatternWidthOfThreeDigits", { "-o", "{folder}/p%100d", "--pages" }, 2,
            "-o: '{folder}/p%100d' has a % that is neither %d nor %%; with --pages, give one %d "
            "(or %03d) for the page number and %% for a percent sign" },
        { "PdfPagesNamedByAPattern", { "-o", "{folder}/bk-%03d.pdf", "--pages" }, 2,
            "-o: '{folder}/bk-%03d.pdf' has a %, but a PDF holds every page in one file, so its "
            "name is no pattern; give a name without %" },
        { "PdfPagesByTheFormatNamedByAPattern",
            { "-o", "{folder}/bk-%d", "--format", "pdf", "--pages" }, 2,
            "-o: '{folder}/bk-%d' has a %, but a PDF holds every page in one file, so its name is "
            "no pattern; give a name without %" },
        { "JpegName", { "-o", "{folder}/a.jpg" }, 2,
            "-o: '{folder}/a.jpg' is a name for JPEG, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "JpegNameInCapitals", { "-o", "{folder}/A.JPEG" }, 2,
            "-o: '{folder}/A.JPEG' is a name for JPEG, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "GifName", { "-o", "{folder}/a.gif" }, 2,
            "-o: '{folder}/a.gif' is a name for GIF, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "TifName", { "-o", "{folder}/a.Tif" }, 2,
            "-o: '{folder}/a.Tif' is a name for TIFF, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "TiffName", { "-o", "{folder}/a.tiff" }, 2,
            "-o: '{folder}/a.tiff' is a name for TIFF, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "WebpName", { "-o", "{folder}/a.webp" }, 2,
            "-o: '{folder}/a.webp' is a name for WebP, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "JpegPagePattern", { "-o", "{folder}/p-%02d.jpg", "--pages" }, 2,
            "-o: '{folder}/p-%02d.jpg' is a name for JPEG, which tessograph-compose doesn't "
            "write; give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "TransparentToAJpegName", { "-o", "{folder}/a.jpg", "--transparent" }, 2,
            "-o: '{folder}/a.jpg' is a name for JPEG, which tessograph-compose doesn't write; "
            "give a name ending in .bmp, .png or .pdf, or --format to say what to write" },
        { "UnknownBlend", { "-o", "{out}", "--blend", "screen" }, 2,
            "--blend: 'screen' is no blend: give over or multiply" },
        { "InkNotAColour", { "-o", "{out}", "--ink", "navy" }, 2,
            "--ink: 'navy' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "RulesSpacingOfZero", { "-o", "{out}", "--rules", "0" }, 2,
            "--rules: '0' is no spacing: give line or a number of pixels of 1 or more, such as "
            "24" },
        { "RulesSpacingNotANumber", { "-o", "{out}", "--rules", "lines" }, 2,
            "--rules: 'lines' is no spacing: give line or a number of pixels of 1 or more, such "
            "as 24" },
        { "RulesSpacingInHexadecimal", { "-o", "{out}", "--rules", "0x10" }, 2,
            "--rules: '0x10' is no spacing: give line or a number of pixels of 1 or more, such "
            "as 24" },
        { "RulesColourNotAColour", { "-o", "{out}", "--rules", "line,blue" }, 2,
            "--rules: 'blue' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "RulesOffsetNotANumber", { "-o", "{out}", "--rules", "8,,x" }, 2,
            "--rules: 'x' is no number of pixels: give a whole number such as 3 or -1" },
        { "RulesWithFourFields", { "-o", "{out}", "--rules", "8,#000000,1,2" }, 2,
            "--rules: '8,#000000,1,2' has too many fields: give SPACING[,COLOUR[,OFFSET]]" },
        { "MarginRuleNotANumber", { "-o", "{out}", "--margin-rule", "left" }, 2,
            "--margin-rule: 'left' is no number of pixels: give a whole number such as 40" },
        { "MarginRuleColourNotAColour", { "-o", "{out}", "--margin-rule", "4,red" }, 2,
            "--margin-rule: 'red' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "UnknownGlyphExtension", { "-o", "{out}", "--glyph-ext", "gif" }, 2,
            "--glyph-ext: 'gif' is no glyph file type: give bmp or png" },
        { "ValignWithMetrics", { "-o", "{out}", "--metrics", "--valign", "top" }, 2,
            "--metrics places every glyph by its offsets, so --valign can't go with it" },
        { "ValignWithAMetricsFile",
            { "-o", "{out}", "--valign", "bottom", "--metrics-file", "a.fnt" }, 2,
            "--metrics-file places every glyph by its offsets, so --valign can't go with it" },
        { "UnknownEncoding", { "-o", "{out}", "--encoding", "latin-1" }, 2,
            "--encoding: 'latin-1' is no encoding: give windows-1251 or utf-8" },
        { "ValueForTransparent", { "-o", "{out}", "--transparent=yes" }, 2,
            "option '--transparent' takes no value" },
        { "TransparentToABmpName", { "-o", "{out}", "--transparent" }, 2,
            "--transparent writes PNG only: give -o a name ending in .png, or --format png" },
        { "TransparentAsBmp", { "-o", "{folder}/out.png", "--format", "bmp", "--transparent" }, 2,
            "--transparent writes PNG only: give -o a name ending in .png, or --format png" },
        { "TransparentToStandardOutput", { "-o", "-", "--transparent" }, 2,
            "--transparent writes PNG only: give -o a name ending in .png, or --format png" },
        { "TransparentPagesToBmpNames", { "-o", "{folder}/p%d.bmp", "--pages", "--transparent" }, 2,
            "--transparent writes PNG only: give -o a name ending in .png, or --format png" },
        { "TransparentWithPaper",
            { "-o", "{folder}/out.png", "--transparent", "--paper", "{folder}/paper.png" }, 2,
            "--transparent puts nothing under the text, so it can't go with --paper, --rules or "
            "--margin-rule" },
        { "TransparentWithRules", { "-o", "{folder}/out.png", "--rules", "line", "--transparent" },
            2,
            "--transparent puts nothing under the text, so it can't go with --paper, --rules or "
            "--margin-rule" },
        { "TransparentWithAMarginRule",
            { "-o", "{folder}/out.png", "--transparent", "--margin-rule", "10" }, 2,
            "--transparent puts nothing under the text, so it can't go with --paper, --rules or "
            "--margin-rule" },
        { "TransparentMultiplied",
            { "-o", "{folder}/out.png", "--transparent", "--blend", "multiply" }, 2,
            "--transparent puts nothing under the text for --blend multiply to darken" },
        { "NoRoomToWrap",
            { "-o", "{out}", "-g", "{glyphs}", "--wrap", "-W", "10", "--margins", "5", "{text}" },
            2,
            "--wrap: a width of 10 leaves no room for a line between the left and right margins" },
        { "NoRoomToWrapAFittedPicture",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "--wrap", "-W", "4", "--margins", "2",
                "{text}" },
            2,
            "--wrap: a width of 4 leaves no room for a line between the left and right margins" },
        { "NoRoomForPages",
            { "-o", "{out}", "-g", "{glyphs}", "--pages", "-H", "10", "--margins", "0,4,0,6",
                "{text}" },
            2,
            "--pages: a height of 10 leaves no room for a line between the top and bottom "
            "margins" },
        { "NegativeJitter", { "-o", "{out}", "--jitter", "2,-1" }, 2,
            "--jitter: '2,-1' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "JitterNotANumber", { "-o", "{out}", "--jitter", "a,b" }, 2,
            "--jitter: 'a,b' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "JitterOfThreeNumbers", { "-o", "{out}", "--jitter", "1,2,3" }, 2,
            "--jitter: '1,2,3' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "JitterWithASign", { "-o", "{out}", "--jitter", "+1" }, 2,
            "--jitter: '+1' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "NegativeSpacingJitter", { "-o", "{out}", "--spacing-jitter", "-2" }, 2,
            "--spacing-jitter: '-2' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "SpacingJitterNotANumber", { "-o", "{out}", "--spacing-jitter=2px" }, 2,
            "--spacing-jitter: '2px' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "NegativeLineJitter", { "-o", "{out}", "--line-jitter", "-3" }, 2,
            "--line-jitter: '-3' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "LineJitterEmpty", { "-o", "{out}", "--line-jitter=" }, 2,
            "--line-jitter: '' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "SeedNotANumber", { "-o", "{out}", "--seed", "abc" }, 2,
            "--seed: 'abc' is no seed: give a whole number from 0 to 18446744073709551615" },
        { "NegativeSeed", { "-o", "{out}", "--seed", "-1" }, 2,
            "--seed: '-1' is no seed: give a whole number from 0 to 18446744073709551615" },
        { "SeedBeyond64Bits", { "-o", "{out}", "--seed", "18446744073709551616" }, 2,
            "--seed: '18446744073709551616' is no seed: give a whole number from 0 to "
            "18446744073709551615" },
        { "SeedInHexadecimal", { "-o", "{out}", "--seed", "0x10" }, 2,
            "--seed: '0x10' is no seed: give a whole number from 0 to 18446744073709551615" },
        { "NoThreads", { "-o", "{out}", "--threads", "0" }, 2,
            "--threads: '0' is no number of threads: give a whole number from 1 to 1024" },
        { "MoreThreadsThanThePoolTakes", { "-o", "{out}", "--threads", "1025" }, 2,
            "--threads: '1025' is no number of threads: give a whole number from 1 to 1024" },
        { "ThreadsWithASign", { "-o", "{out}", "--threads", "+4" }, 2,
            "--threads: '+4' is no number of threads: give a whole number from 1 to 1024" },
        { "BackgroundByItsLongName", { "-o", "{out}", "--background=red" }, 2,
            "--background: 'red' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "PdfPageTooTall",
            { "-o", "{folder}/a.pdf", "-g", "{glyphs}", "-W", "1", "-H", "60001", "{text}" }, 2,
            "-H: a PDF page of 1 x 60001 pixels at 300 dpi is 14400.24 points high, more than the "
            "14400 points a side that a PDF page can take" },
    }),
    [](const auto& info) { return info.param.Name; });

// Each value a usage error shows is the argument's own bytes, escaped so that the error stays
// one line and no argument can forge a line of its own.
INSTANTIATE_TEST_SUITE_P(Escaped, ComposeProgramReportTest,
    ::testing::ValuesIn(std::vector<ReportCase> {
        { "UnknownOptionForgingALine", { "-o", "{out}", "--x\ntessograph-compose: done" }, 2,
            "unknown option '--x\\x0Atessograph-compose: done'" },
        { "TextFilesWithALineBreakAndAStrayByte", { "-o", "{out}", "a\n.txt", "b\xFF.txt" }, 2,
            "more than one text file given: 'a\\x0A.txt' and 'b\\xFF.txt'" },
        { "MarginsNotUtf8", { "-o", "{out}", "--margins", "\xFF" }, 2,
            "--margins: '\\xFF' is no number of pixels: give a whole number such as 4" },
        { "LetterSpacingInFullWidthDigits", { "-o", "{out}", "--letter-spacing", "\uFF15" }, 2,
            "--letter-spacing: '\uFF15' is no number of pixels: give a whole number such as 4 or "
            "-1" },
        { "ColourWithALineBreak", { "-o", "{out}", "-b", "#12\n345" }, 2,
            "-b: '#12\\x0A345' is no colour: give #RRGGBB or RRGGBB in hexadecimal" },
        { "InkInCyrillic", { "-o", "{out}", "--ink", "\u0441\u0438\u043D\u0438\u0439" }, 2,
            "--ink: '\u0441\u0438\u043D\u0438\u0439' is no colour: give #RRGGBB or RRGGBB in "
            "hexadecimal" },
        { "AlignmentWithAnEscapeSequence", { "-o", "{out}", "--align", "\x1B[2Kleft" }, 2,
            "--align: '\\x1B[2Kleft' is no alignment: give left, centre, right or justify" },
        { "FormatInFullWidthLetters", { "-o", "{out}", "--format", "\uFF50\uFF4E\uFF47" }, 2,
            "--format: '\uFF50\uFF4E\uFF47' is no format: give bmp, png or pdf" },
        { "JitterWithABackslash", { "-o", "{out}", "--jitter", "1\\2" }, 2,
            "--jitter: '1\\\\2' is no jitter: give whole pixels of 0 or more, such as 2" },
        { "SeedWithACarriageReturn", { "-o", "{out}", "--seed", "7\r" }, 2,
            "--seed: '7\\x0D' is no seed: give a whole number from 0 to 18446744073709551615" },
        { "PaperSizeNotUtf8", { "-o", "{out}", "--page", "a4\xE4" }, 2,
            "--page: unknown page size 'a4\\xE4'; use a4, a5 or letter" },
        { "ResolutionInFullWidthDigits", { "-o", "{out}", "--dpi", "\uFF13\uFF10\uFF10" }, 2,
            "--dpi: '\uFF13\uFF10\uFF10' is not a resolution: give whole dots per inch from 1 to "
            "2400" },
        { "RulesSpacingWithATab", { "-o", "{out}", "--rules", "8\t" }, 2,
            "--rules: '8\\x09' is no spacing: give line or a number of pixels of 1 or more, such "
            "as 24" },
        { "RulesWithALineBreakInAField", { "-o", "{out}", "--rules", "8,\n,1,2" }, 2,
            "--rules: '8,\\x0A,1,2' has too many fields: give SPACING[,COLOUR[,OFFSET]]" },
        { "PagePatternWithALineBreak", { "-o", "{folder}/p%s\n.bmp", "--pages" }, 2,
            "-o: '{folder}/p%s\\x0A.bmp' has a % that is neither %d nor %%; with --pages, give one "
            "%d (or %03d) for the page number and %% for a percent sign" },
    }),
    [](const auto& info) { return info.param.Name; });

// Errors that the run meets, each under the option of the setting it is about.
INSTANTIATE_TEST_SUITE_P(Culprit, ComposeProgramReportTest,
    ::testing::ValuesIn(std::vector<ReportCase> {
        { "Width", { "-o", "{out}", "-g", "{glyphs}", "-W", "abc", "{text}" }, 1,
            "-W: 'abc' is not a valid integer value." },
        { "Height", { "-o", "{out}", "-g", "{glyphs}", "--height=", "{text}" }, 1,
            "-H: '' is not a valid integer value." },
        { "LineHeightAtTheBreak",
            { "-o", "{out}", "-g", "{glyphs}", "--line-height", "x", "{lines}" }, 1,
            "-l: 'x' is not a valid integer value." },
        { "LineHeightOfAFittedPicture",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "x", "{lines}" }, 1,
            "-l: 'x' is not a valid integer value." },
        { "LineHeightOfPages",
            { "-o", "{folder}/p%d.bmp", "-g", "{glyphs}", "--pages", "-l", "x", "{lines}" }, 1,
            "-l: 'x' is not a valid integer value." },
        { "LetterSpacing", { "-o", "{out}", "-g", "{glyphs}", "--letter-spacing", "-4", "{text}" },
            1,
            "--letter-spacing: A letter spacing of -4 moves the pen back past the start of a "
            "line." },
        { "WordSpacing", { "-o", "{out}", "-g", "{glyphs}", "--word-spacing", "-1", "{words}" }, 1,
            "--word-spacing: A word spacing of -1 takes more than the blank's whole width." },
        { "GlyphFolder", { "-o", "{out}", "--glyphs", "{folder}/none", "{text}" }, 1,
            "-g: Cannot use glyph folder {folder}/none: No such file or directory." },
        { "GlyphFile", { "-o", "{out}", "-g", "{broken}", "{text}" }, 1,
            "{broken}/A.bmp: Bitmap image is not valid." },
        { "PagePatternForTwoPages",
            { "-o", "{out}", "-g", "{glyphs}", "--pages", "-W", "7", "-H", "8", "-l", "4",
                "{three}" },
            1, "-o: The text makes 2 pages, but '{out}' has no %d for the page number." },
        { "OutputFile", { "-o", "{folder}/none/out.bmp", "-g", "{glyphs}", "{text}" }, 1,
            "Cannot create file {folder}/none/out.bmp: No such file or directory." },
        { "FittedPdfPage",
            { "-o", "{folder}/a.pdf", "-g", "{glyphs}", "--fit", "-l", "70000", "{lines}" }, 1,
            "--fit: The text needs a PDF page of 3 x 70004 pixels at 300 dpi, 16800.96 points "
            "high, more than the 14400 points a side that a PDF page can take." },
        // A number field's argument is shown as given, not as its Windows-1251 text.
        { "WidthInFullWidthDigits", { "-o", "{out}", "-g", "{glyphs}", "-W", "\uFF15", "{text}" },
            1, "-W: '\uFF15' is not a valid integer value." },
        { "HeightNotUtf8", { "-o", "{out}", "-g", "{glyphs}", "-H", "\xFF", "{text}" }, 1,
            "-H: '\\xFF' is not a valid integer value." },
        { "WidthWithALineBreak", { "-o", "{out}", "-g", "{glyphs}", "-W", "1\n2", "{text}" }, 1,
            "-W: '1\\x0A2' is not a valid integer value." },
        { "LineHeightInFullWidthDigitsAtTheBreak",
            { "-o", "{out}", "-g", "{glyphs}", "-l", "\uFF15", "{lines}" }, 1,
            "-l: '\uFF15' is not a valid integer value." },
        { "LineHeightNotUtf8OfAFittedPicture",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "\xFF", "{lines}" }, 1,
            "-l: '\\xFF' is not a valid integer value." },
        { "OutputNameWithALineBreak",
            { "-o", "{folder}/no\ndir/x.bmp", "-g", "{glyphs}", "{text}" }, 1,
            "Cannot create file {folder}/no\\x0Adir/x.bmp: No such file or directory." },
        { "GlyphFolderNotUtf8", { "-o", "{out}", "-g", "{folder}/gly\xFFphs", "{text}" }, 1,
            "-g: Cannot use glyph folder {folder}/gly\\xFFphs: No such file or directory." },
        // A side that no picture can have is its option's; a size refused for the two together
        // is both options'.
        { "NegativeHeight", { "-o", "{out}", "-g", "{glyphs}", "-H", "-5", "{text}" }, 1,
            "-H: Cannot make an image of 256 x -5 pixels: a size can't be negative." },
        { "NegativeWidthAndHeight",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "-1", "-H", "-2", "{text}" }, 1,
            "-W, -H: Cannot make an image of -1 x -2 pixels: a size can't be negative." },
        { "NegativeWidthBesideATooLargeHeight",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "-1", "-H", "2147483647", "{text}" }, 1,
            "-W, -H: Cannot make an image of -1 x 2147483647 pixels: a size can't be negative." },
        { "WidthTooLargeForABmp",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "2147483647", "-H", "1", "{text}" }, 1,
            "-W: Cannot make an image of 2147483647 x 1 pixels: it is too large for a BMP file." },
        { "HeightTooLargeForAPng",
            { "-o", "{folder}/out.png", "-g", "{glyphs}", "-W", "1", "-H", "600000000", "{text}" },
            1,
            "-H: Cannot make an image of 1 x 600000000 pixels: it is larger than the 2 GiB a "
            "picture may take." },
    }),
    [](const auto& info) { return info.param.Name; });

// A paper is told by its first bytes: a file that starts as neither picture is said to be none,
// while one that starts as a picture keeps its reader's word for what is wrong with it.
TEST_F(ComposeProgramTest, PaperThatIsNoPictureIsSaidToBeNone)
{
    const std::string bmp = EncodeBmp(PatternGlyph(3, 4, 0xA0));
    std::string badHeaderSize = bmp;
    badHeaderSize[14] = 41;
    const std::string png = EncodePng(PatternGlyph(3, 4, 0xA0));
    const struct
    {
        const char* Name;
        std::string FileName;
        std::string Bytes;
        std::string Message;
    } cases[] = {
        { "text shorter than a BMP header", "paper.bmp", "text", "not a BMP or PNG picture." },
        { "one byte", "paper", "B", "not a BMP or PNG picture." },
        { "BMP cut short", "paper.bmp", bmp.substr(0, 20), "Stream read error." },
        { "BMP with a header of no known size", "paper.bmp", badHeaderSize,
            "Bitmap image is not valid." },
        { "PNG cut short", "paper.bmp", png.substr(0, 20),
            "PNG image is not valid: the file ends early." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(m_folder / c.FileName, c.Bytes);

        const ProgramRun run = Run(
            { "-o", "{out}", "-g", "{glyphs}", "--paper", "{folder}/" + c.FileName, "{text}" });

        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err,
            Expand("tessograph-compose: {folder}/" + c.FileName + ": " + c.Message + "\n"));
        EXPECT_FALSE(fs::exists(m_folder / "out.bmp"));
    }
}

// The path fields of --check are shown as messages show them, so that a folder's name breaks no
// report line. The folder can be searched but not listed and its glyph can't be opened, which
// gives each kind of line.
TEST_F(ComposeProgramTest, CheckShowsPathsOnOneLine)
{
    const fs::path glyphs = m_folder / "gly\nph\xFFs";
    fs::create_directory(glyphs);
    WriteFileBytes(glyphs / "A.bmp", EncodeBmp(PatternGlyph(3, 4, 0xA0)));
    fs::permissions(glyphs / "A.bmp", fs::perms::none);
    WriteFileBytes(m_folder / "check.txt", "Ax");
    OpenToUnprivilegedUser(m_folder, FolderAccess::Enter);
    ASSERT_EQ(::chmod(glyphs.c_str(), 0111), 0);

    const std::string failures = RunAsUnprivilegedUser([&] {
        const ProgramRun run = Run({ "--check", "-g", glyphs.string(), "{folder}/check.txt" });

        const std::string shown = Expand("{folder}/gly\\x0Aph\\xFFs");
        std::string expected = "missing\tx\t0x78\ts_x\t" + shown + "/s_x.bmp\t1\n";
        expected += "unreadable\t" + shown + "/A.bmp\tCannot open file " + shown + "/A.bmp.\n";
        expected += "unlistable\t" + shown + "\tThe folder can't be listed: ";
        expected += std::strerror(EACCES) + std::string(".\n");
        expected += "2 characters, 1 without a glyph, 1 unreadable\n";
        EXPECT_EQ(run.Status, 3);
        EXPECT_EQ(run.Out, expected);
        EXPECT_EQ(run.Err, "");
    });

    ::chmod(glyphs.c_str(), 0700);
    EXPECT_EQ(failures, "");
}

struct ParseCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // What the arguments change in the options of "-o x".
    std::function<void(ComposeOptions&)> Expected;
    friend void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeOptionsParseTest : public ::testing::TestWithParam<ParseCase>
{ };

TEST_P(ComposeOptionsParseTest, SetsWhatTheArgumentsAsk)
{
    std::vector<std::string> arguments = { "-o", "x" };
    arguments.insert(arguments.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
    ComposeOptions expected;
    expected.Output.Path = "x";
    GetParam().Expected(expected);

    EXPECT_TRUE(ParseComposeOptions(arguments) == expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeOptionsParseTest,
    ::testing::ValuesIn(std::vector<ParseCase> {
        { "NothingMore", {}, [](ComposeOptions&) {} },
        { "JitterReachOfZero", { "--jitter", "0,2" },
            [](ComposeOptions& o) {
                o.Look.Jitter = { 0, 2 };
            } },
        { "OneJitterForBoth", { "--jitter=3" },
            [](ComposeOptions& o) {
                o.Look.Jitter = { 3, 3 };
            } },
        { "LineJitterOfZero", { "--line-jitter", "0" }, [](ComposeOptions&) {} },
        { "SpacingJitterOfZero", { "--spacing-jitter", "0" }, [](ComposeOptions&) {} },
        { "MostThreads", { "--threads", "1024" },
            [](ComposeOptions& o) { o.Work.Threads = 1024; } },
        { "LargestSeed", { "--seed", "18446744073709551615" },
            [](ComposeOptions& o) { o.Look.Seed = 18446744073709551615u; } },
        { "NumberFieldsKeptAsTexts", { "-Wabc", "--height", " $10", "-l", "0x4" },
            [](ComposeOptions& o) {
                o.Size.WidthText = "abc";
                o.Size.HeightText = " $10";
                o.Size.LineHeightText = "0x4";
            } },
        { "PaperOnItsSide", { "--page", "A4", "--landscape" },
            [](ComposeOptions& o) {
                o.Size.PaperSheet = Sheet::A4;
                o.Size.Landscape = true;
                o.Size.WidthText = "3508";
                o.Size.HeightText = "2480";
            } },
        { "PaperAtItsResolution", { "--dpi", "72", "--page", "letter" },
            [](ComposeOptions& o) {
                o.Size.DotsPerInch = 72;
                o.Size.PaperSheet = Sheet::Letter;
                o.Size.WidthText = "612";
                o.Size.HeightText = "792";
            } },
        { "Words",
            { "--align", "centre", "--valign", "bottom", "--blend", "multiply", "--format", "pdf",
                "--glyph-ext", "png" },
            [](ComposeOptions& o) {
                o.Layout.Align = Alignment::Centre;
                o.Layout.VerticalAlign = VerticalAlignment::Bottom;
                o.Paper.Ink.Blend = GlyphBlend::Multiply;
                o.Output.Format = PictureFormat::Pdf;
                o.Glyphs.FileFormat = PictureFormat::Png;
            } },
        { "MetricsOfTheGlyphFolder", { "--metrics" },
            [](ComposeOptions& o) { o.Glyphs.Metrics = true; } },
        { "MetricsOfAFile", { "--metrics-file", "a.fnt" },
            [](ComposeOptions& o) {
                o.Glyphs.Metrics = true;
                o.Glyphs.MetricsFile = "a.fnt";
            } },
        { "Utf8", { "--encoding", "utf-8" },
            [](ComposeOptions& o) { o.Text.Encoding = TextEncoding::Utf8; } },
        // Given, unlike the default, it silences the warnings.
        { "Windows1251", { "--encoding=windows-1251" },
            [](ComposeOptions& o) { o.Text.Encoding = TextEncoding::Windows1251; } },
        { "WordsInAnyLetterCase",
            { "--align", "CENTRE", "--valign", "Bottom", "--blend", "Multiply", "--format", "PNG",
                "--glyph-ext", "Png" },
            [](ComposeOptions& o) {
                o.Layout.Align = Alignment::Centre;
                o.Layout.VerticalAlign = VerticalAlignment::Bottom;
                o.Paper.Ink.Blend = GlyphBlend::Multiply;
                o.Output.Format = PictureFormat::Png;
                o.Glyphs.FileFormat = PictureFormat::Png;
            } },
        { "CenterForCentre", { "--align", "Center" },
            [](ComposeOptions& o) { o.Layout.Align = Alignment::Centre; } },
        // The format says what goes into the file, whatever its name.
        { "ForeignNameWithAFormat", { "-o", "a.jpg", "--format", "png" },
            [](ComposeOptions& o) {
                o.Output.Path = std::string("a.jpg");
                o.Output.Format = PictureFormat::Png;
            } },
        { "ForeignNameChecked", { "--check", "-o", "a.gif" },
            [](ComposeOptions& o) {
                o.Check = true;
                o.Output.Path = std::string("a.gif");
            } },
        { "ForeignSuffixWithinTheName", { "-o", "photo.jpg.png" },
            [](ComposeOptions& o) { o.Output.Path = std::string("photo.jpg.png"); } },
        { "PercentInAPdfNameWithoutPages", { "-o", "100%.pdf" },
            [](ComposeOptions& o) { o.Output.Path = std::string("100%.pdf"); } },
        { "MarginsOneForAll", { "--margins", "5" },
            [](ComposeOptions& o) {
                o.Layout.Margins = { 5, 5, 5, 5 };
            } },
        { "MarginsEach", { "--margins", "1,2,+3,4" },
            [](ComposeOptions& o) {
                o.Layout.Margins = { 1, 2, 3, 4 };
            } },
        { "RulesWithTheDefaultColour", { "--rules", "24,,3" },
            [](ComposeOptions& o) {
                RuledLines& rules = o.Paper.Rules.emplace();
                rules.Spacing = 24;
                rules.FirstRow = 3;
            } },
        { "RulesOnTheLineGridInCapitals", { "--rules", "LINE" },
            [](ComposeOptions& o) { o.Paper.Rules.emplace().OnLineGrid = true; } },
        { "ColoursWithAndWithoutTheHash",
            { "-b", "0000ff", "--ink", "#102030", "--margin-rule", "7,#A0B0C0" },
            [](ComposeOptions& o) {
                o.Paper.Background = OpaquePixel(0, 0, 0xFF);
                o.Paper.Ink.Colour = OpaquePixel(0x10, 0x20, 0x30);
                o.Paper.MarginRule = MarginLine { 7, OpaquePixel(0xA0, 0xB0, 0xC0) };
            } },
        { "TextFileAfterTheEndOfTheOptions", { "--", "-W" },
            [](ComposeOptions& o) { o.TextPath = "-W"; } },
        { "LastOfTheSameOptionWins", { "-o", "y", "--letter-spacing", "1", "--letter-spacing=-2" },
            [](ComposeOptions& o) {
                // A string, not the literal: GCC 12 takes assigning the literal here for an
                // overlapping copy at -O3 (a false -Wrestrict).
                o.Output.Path = std::string("y");
                o.Layout.LetterSpacing = -2;
            } },
    }),
    [](const auto& info) { return info.param.Name; });

std::vector<OptionRow> ComposeRows()
{
    static ComposeOptions unused;
    std::vector<OptionRow> rows;
    for (const OptionGroup& group : ComposeOptionGroups(unused))
        rows.insert(rows.end(), group.Rows.begin(), group.Rows.end());
    return rows;
}

// The head of a row's entry, spelt out here so that a change of the layout shows.
std::string HeadOf(const OptionRow& row)
{
    std::string head = row.ShortName != '\0' ? std::string("  -") + row.ShortName + ", " : "      ";
    return head + "--" + row.LongName + (row.Placeholder.empty() ? "" : " " + row.Placeholder);
}

TEST(ComposeHelpTest, HasAnEntryForEveryRowAndNoLineWiderThanEighty)
{
    const std::string help = ComposeHelpText();
    for (const OptionRow& row : ComposeRows()) {
        const std::string head = HeadOf(row);
        const bool atALineStart = help.find("\n" + head + " ") != std::string::npos
            || help.find("\n" + head + "\n") != std::string::npos;
        EXPECT_TRUE(atALineStart) << head;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
}

// The man page's option entries, as the build made them from --help.
TEST(ComposeManPageTest, HasAnEntryForEveryRow)
{
    const std::string page = ReadFileBytes(COMPOSE_MAN_PAGE);
    const auto roff = [](const std::string& name) {
        std::string escaped;
        for (const char c : name)
            escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        return "\\fB" + escaped + "\\fR";
    };
    for (const OptionRow& row : ComposeRows()) {
        std::string head = row.ShortName != '\0'
            ? roff(std::string { '-', row.ShortName }) + ", " + roff("--" + row.LongName)
            : roff("--" + row.LongName);
        EXPECT_NE(page.find(".TP\n" + head), std::string::npos) << head;
    }
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// COMPREPLY, one word a line, of the completion script for the program and the words, the last
// one being completed.
std::string Completed(const std::vector<std::string>& words)
{
    std::string line = ShellQuoted(COMPOSE_EXECUTABLE);
    for (const std::string& word : words)
        line.append(" ").append(ShellQuoted(word));
    const std::string script = ". /usr/share/bash-completion/bash_completion && . "
        + ShellQuoted(COMPLETION_SCRIPT) + " && COMP_WORDS=(" + line
        + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && COMP_LINE=\"${COMP_WORDS[*]}\" && "
          "COMP_POINT=${#COMP_LINE} && _tessograph_compose \"${COMP_WORDS[0]}\" "
          "\"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\" && "
          "printf '%s\\n' \"${COMPREPLY[@]}\"";
    const std::string command = "bash -c " + ShellQuoted(script);
    const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    std::string output;
    char buffer[4096];
    for (std::size_t got; pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, got);
    return output;
}

std::set<std::string> Lines(const std::string& text)
{
    std::set<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.insert(line);
    return lines;
}

TEST(ComposeCompletionTest, OffersEveryRowAndTheWordsOfEach)
{
    if (!fs::exists("/usr/share/bash-completion/bash_completion"))
        GTEST_SKIP() << "bash-completion is missing";
    std::set<std::string> names;
    for (const OptionRow& row : ComposeRows()) {
        names.insert("--" + row.LongName);
        if (row.ShortName != '\0')
            names.insert(std::string { '-', row.ShortName });
    }
    EXPECT_EQ(Lines(Completed({ "-" })), names);
    for (const OptionRow& row : ComposeRows()) {
        if (row.Placeholder.find('|') == std::string::npos)
            continue;
        std::set<std::string> words;
        std::istringstream choice(row.Placeholder);
        for (std::string word; std::getline(choice, word, '|');)
            words.insert(word);
        EXPECT_EQ(Lines(Completed({ "--" + row.LongName, "" })), words) << row.LongName;
    }
}

} // namespace
} // namespace tessograph
