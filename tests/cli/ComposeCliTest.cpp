#include "Bitmap.h"
#include "Bmp.h"
#include "TestFiles.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tessograph {
namespace {

namespace fs = std::filesystem;

const Pixel Red = OpaquePixel(255, 0, 0);
const Pixel Green = OpaquePixel(0, 255, 0);
const Pixel Blue = OpaquePixel(0, 0, 255);
const Pixel Black = OpaquePixel(0, 0, 0);

Bitmap Filled(std::int32_t width, std::int32_t height, Pixel pixel)
{
    Bitmap picture(width, height);
    picture.Fill(pixel);
    return picture;
}

// What the fixture glyphs make of "Ab", line break, "bA" on 7 x 9 pixels with line height 4:
// A is 3 x 4 red, b is 2 x 4 green. The empty bottom row tells the row order in the file.
Bitmap TwoLinePicture(Pixel background)
{
    Bitmap picture = Filled(7, 9, background);
    const Bitmap a = Filled(3, 4, Red);
    const Bitmap b = Filled(2, 4, Green);
    picture.Draw(a, 0, 0);
    picture.Draw(b, 3, 0);
    picture.Draw(b, 0, 4);
    picture.Draw(a, 2, 4);
    return picture;
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t offset, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// The fields a reader relies on, read straight from the bytes so that a writer fault can't
// hide behind the same fault in the reader.
void ExpectBmpOf(const std::string& bytes, const Bitmap& expected)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(expected.Width()) * 3 + 3) / 4 * 4;
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(LittleEndian(bytes, 2, 4), bytes.size());
    EXPECT_EQ(bytes.size(), 54 + stride * static_cast<std::uint32_t>(expected.Height()));
    EXPECT_EQ(LittleEndian(bytes, 10, 4), 54u);
    EXPECT_EQ(LittleEndian(bytes, 14, 4), 40u);
    EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 18, 4)), expected.Width());
    EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 22, 4)), expected.Height());
    EXPECT_EQ(LittleEndian(bytes, 26, 2), 1u);
    EXPECT_EQ(LittleEndian(bytes, 28, 2), 24u);
    EXPECT_EQ(LittleEndian(bytes, 30, 4), 0u);
    // Rows run bottom to top, each pixel blue, green, red.
    const Pixel bottomLeft = expected.At(0, expected.Height() - 1);
    EXPECT_EQ(LittleEndian(bytes, 54, 3), bottomLeft & 0xFFFFFFu);

    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(DecodeBmp({ data, bytes.size() }), expected);
}

void ExpectPngOf(const std::string& bytes, const Bitmap& expected)
{
    ASSERT_GE(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";

    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()), 0);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    Bitmap decoded(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    for (std::int32_t y = 0; y < decoded.Height(); ++y)
        for (std::int32_t x = 0; x < decoded.Width(); ++x) {
            const png_byte* pixel = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            decoded.Set(x, y, OpaquePixel(pixel[0], pixel[1], pixel[2]));
        }
    EXPECT_EQ(decoded, expected);
}

struct Outcome
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ComposeCliTest : public ::testing::Test
{
protected:
    void SetUp() override { fs::create_directory(m_folder / "io"); }

    // "{out}", "{folder}", "{glyphs}", "{broken}", "{table}" and "{own}" (a glyph folder of
    // the test's own) in an argument stand for those paths.
    std::string Expand(std::string argument) const
    {
        const std::pair<std::string, std::string> names[] = {
            { "{out}", Output().string() },
            { "{folder}", m_folder.string() },
            { "{glyphs}", TEST_DATA_DIR "/glyphs" },
            { "{broken}", TEST_DATA_DIR "/broken" },
            { "{table}", TEST_DATA_DIR "/table.tblsmbl" },
            { "{own}", OwnGlyphs().string() },
        };
        for (const auto& [name, path] : names)
            for (std::size_t at; (at = argument.find(name)) != std::string::npos;)
                argument.replace(at, name.size(), path);
        return argument;
    }

    fs::path Output() const { return m_folder / "out.bmp"; }
    fs::path OwnGlyphs() const { return m_folder / "own"; }

    // The fixture glyphs A and b, with a glyph file of the given name beside them.
    void MakeOwnGlyphs(const std::string& fileName, const std::string& bytes) const
    {
        fs::create_directory(OwnGlyphs());
        fs::copy_file(TEST_DATA_DIR "/glyphs/A.bmp", OwnGlyphs() / "A.bmp");
        fs::copy_file(TEST_DATA_DIR "/glyphs/s_b.bmp", OwnGlyphs() / "s_b.bmp");
        WriteFileBytes(OwnGlyphs() / fileName, bytes);
    }

    fs::path Text(const std::string& content) const
    {
        WriteFileBytes(m_folder / "text.txt", content);
        return m_folder / "text.txt";
    }

    Outcome Compose(const std::vector<std::string>& arguments, const std::string& input = {},
        const fs::path& workingFolder = {}) const
    {
        const fs::path in = m_folder / "io" / "in";
        const fs::path out = m_folder / "io" / "out";
        const fs::path err = m_folder / "io" / "err";
        WriteFileBytes(in, input);

        std::vector<std::string> expanded { COMPOSE_EXECUTABLE };
        for (const std::string& argument : arguments)
            expanded.push_back(Expand(argument));
        std::vector<char*> argv;
        for (std::string& argument : expanded)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(
            &actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(
            &actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        int status = 0;
        if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            outcome.exitCode = WEXITSTATUS(status);
        outcome.out = ReadFileBytes(out);
        outcome.err = ReadFileBytes(err);
        return outcome;
    }

    TemporaryFolder m_temporary;
    fs::path m_folder = m_temporary.Path();
};

struct PictureCase
{
    std::string name;
    std::vector<std::string> arguments;
    // A text file "{folder}/text.txt" with this content; the standard input gets stdinText.
    std::optional<std::string> fileText;
    std::string stdinText;
    friend void PrintTo(const PictureCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeCliPictureTest : public ComposeCliTest,
                              public ::testing::WithParamInterface<PictureCase>
{ };

TEST_P(ComposeCliPictureTest, WritesTheComposedBmp)
{
    if (GetParam().fileText)
        Text(*GetParam().fileText);

    const Outcome outcome = Compose(GetParam().arguments, GetParam().stdinText);

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    ExpectBmpOf(ReadFileBytes(Output()), TwoLinePicture(Blue));
}

const std::vector<std::string> TwoLineOptions
    = { "-o", "{out}", "-g", "{glyphs}", "-W", "7", "-H", "9", "-l", "4", "-b", "#0000FF" };

std::vector<std::string> WithTwoLineOptions(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), TwoLineOptions.begin(), TwoLineOptions.end());
    return arguments;
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliPictureTest,
    ::testing::Values(
        PictureCase { "FileWithLf", WithTwoLineOptions({ "{folder}/text.txt" }), "Ab\nbA", "" },
        PictureCase { "FileWithCrLf", WithTwoLineOptions({ "{folder}/text.txt" }), "Ab\r\nbA", "" },
        PictureCase { "FileWithLoneCr", WithTwoLineOptions({ "{folder}/text.txt" }), "Ab\rbA", "" },
        PictureCase { "FileCutAtNul", WithTwoLineOptions({ "{folder}/text.txt" }),
            std::string("Ab\nbA\0\nAAA", 10), "" },
        PictureCase { "StdinAsDash", WithTwoLineOptions({ "-" }), std::nullopt, "Ab\nbA" },
        PictureCase { "StdinWithoutTextFile", TwoLineOptions, std::nullopt, "Ab\r\nbA" },
        PictureCase { "StdinCutAtNul", TwoLineOptions, std::nullopt, std::string("Ab\rbA\0A", 7) },
        PictureCase { "LongOptionsWithEquals",
            { "--output={out}", "--glyphs={glyphs}", "--width=7", "--height=9", "--line-height=4",
                "--background=0000ff", "{folder}/text.txt" },
            "Ab\nbA", "" },
        PictureCase { "LongOptionsWithSeparateValues",
            { "{folder}/text.txt", "--output", "{out}", "--glyphs", "{glyphs}", "--width", "7",
                "--height", "9", "--line-height", "4", "--background", "#0000FF" },
            "Ab\nbA", "" },
        PictureCase { "ShortOptionsWithJoinedValues",
            { "-o{out}", "-g{glyphs}", "-W7", "-H9", "-l4", "-b0000FF", "{folder}/text.txt" },
            "Ab\nbA", "" },
        // The table maps "§" to A and "€" to the small b.
        PictureCase { "TableApplied", WithTwoLineOptions({ "-t", "{table}", "{folder}/text.txt" }),
            "\xA7\x88\n\x88\xA7", "" },
        // The number texts go to the window's parser untouched: blanks before, hex forms.
        PictureCase { "NumbersInTheWindowsForms",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "  7", "-H", "$9", "-l", "0x4", "-b",
                "#0000ff", "--", "{folder}/text.txt" },
            "Ab\nbA", "" }),
    [](const auto& info) { return info.param.name; });

TEST_F(ComposeCliTest, DefaultsAreLettersBeside256Square14PixelLinesOnBlack)
{
    const fs::path work = m_folder / "work";
    fs::create_directories(work / "letters");
    fs::copy_file(TEST_DATA_DIR "/glyphs/A.bmp", work / "letters" / "A.bmp");

    const Outcome outcome = Compose({ "-o", "picture.bmp" }, "A\nA", work);

    EXPECT_EQ(outcome.exitCode, 0);
    Bitmap expected = Filled(256, 256, Black);
    expected.Draw(Filled(3, 4, Red), 0, 0);
    expected.Draw(Filled(3, 4, Red), 0, 14);
    ExpectBmpOf(ReadFileBytes(work / "picture.bmp"), expected);
}

struct FormatCase
{
    std::string name;
    std::string fileName;
    bool png;
    friend void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeCliFormatTest : public ComposeCliTest, public ::testing::WithParamInterface<FormatCase>
{ };

TEST_P(ComposeCliFormatTest, NameEndingInPngChoosesPng)
{
    const fs::path output = m_folder / GetParam().fileName;

    const Outcome outcome = Compose({ "-o", output.string(), "-g", "{glyphs}", "-W", "7", "-H", "9",
                                        "-l", "4", "-b", "0000FF" },
        "Ab\nbA");

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    if (GetParam().png)
        ExpectPngOf(ReadFileBytes(output), TwoLinePicture(Blue));
    else
        ExpectBmpOf(ReadFileBytes(output), TwoLinePicture(Blue));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliFormatTest,
    ::testing::Values(FormatCase { "LowerCasePng", "out.png", true },
        FormatCase { "UpperCasePng", "OUT.PNG", true },
        FormatCase { "MixedCasePng", "out.pNg", true },
        FormatCase { "PngBeforeBmp", "out.png.bmp", false },
        FormatCase { "PngWithoutDot", "outpng", false },
        FormatCase { "NoExtension", "picture", false }),
    [](const auto& info) { return info.param.name; });

struct ZeroSizeCase
{
    std::string name;
    std::string fileName;
    std::string width;
    std::string height;
    friend void PrintTo(const ZeroSizeCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeCliZeroSizeTest : public ComposeCliTest,
                               public ::testing::WithParamInterface<ZeroSizeCase>
{ };

TEST_P(ComposeCliZeroSizeTest, PictureWithoutPixelsGivesAnEmptyFile)
{
    const fs::path output = m_folder / GetParam().fileName;
    WriteFileBytes(output, "old picture");

    const Outcome outcome = Compose({ "-o", output.string(), "-g", "{glyphs}", "-W",
                                        GetParam().width, "-H", GetParam().height },
        "Ab\nbA");

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(fs::exists(output));
    EXPECT_EQ(ReadFileBytes(output), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliZeroSizeTest,
    ::testing::Values(ZeroSizeCase { "BmpZeroWidth", "out.bmp", "0", "9" },
        ZeroSizeCase { "BmpZeroHeight", "out.bmp", "7", "0" },
        ZeroSizeCase { "PngZeroWidth", "out.png", "0", "9" },
        ZeroSizeCase { "PngZeroHeight", "out.png", "7", "0" }),
    [](const auto& info) { return info.param.name; });

struct FailureCase
{
    std::string name;
    std::vector<std::string> arguments;
    std::string text;
    std::string message;
    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeCliFailureTest : public ComposeCliTest,
                              public ::testing::WithParamInterface<FailureCase>
{ };

TEST_P(ComposeCliFailureTest, ReportsOneLineAndKeepsTheOldOutput)
{
    WriteFileBytes(Output(), "old picture");
    fs::create_directory(m_folder / "sub");

    const Outcome outcome = Compose(GetParam().arguments, GetParam().text);

    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tessograph-compose: " + Expand(GetParam().message) + "\n");
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
    EXPECT_TRUE(fs::is_empty(m_folder / "sub"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliFailureTest,
    ::testing::Values(
        FailureCase { "WidthNotInteger", { "-o", "{out}", "-g", "{glyphs}", "-W", "abc" }, "A",
            "'abc' is not a valid integer value." },
        FailureCase { "HeightEmpty", { "-o", "{out}", "-g", "{glyphs}", "-H", "" }, "A",
            "'' is not a valid integer value." },
        FailureCase { "LineHeightWithTrailingBlankAtFirstBreak",
            { "-o", "{out}", "-g", "{glyphs}", "-l", "4 " }, "Ab\nbA",
            "'4 ' is not a valid integer value." },
        FailureCase { "NegativeWidth", { "-o", "{out}", "-g", "{glyphs}", "-W", "-1", "-H", "9" },
            "A", "Cannot make an image of -1 x 9 pixels: a size can't be negative." },
        // The message ends in a full stop already, so the error box adds none.
        FailureCase { "GlyphNotABmp", { "-o", "{out}", "-g", "{broken}" }, "A",
            "Bitmap image is not valid." },
        FailureCase { "GlyphNotABmpOnZeroWidth", { "-o", "{out}", "-g", "{broken}", "-W", "0" },
            "A", "Bitmap image is not valid." },
        FailureCase { "TextFileMissing", { "-o", "{out}", "-g", "{glyphs}", "{folder}/none.txt" },
            "A", "Cannot open file {folder}/none.txt." },
        FailureCase { "TextFileIsAFolder", { "-o", "{out}", "-g", "{glyphs}", "{folder}/sub" }, "A",
            "Cannot open file {folder}/sub." },
        FailureCase { "OutputIsAFolder", { "-o", "{folder}/sub", "-g", "{glyphs}" }, "A",
            "Cannot create file {folder}/sub." },
        FailureCase { "OutputFolderMissing", { "-o", "{folder}/none/out.png", "-g", "{glyphs}" },
            "A", "Cannot create file {folder}/none/out.png." },
        FailureCase { "TableMissing",
            { "-o", "{out}", "-g", "{glyphs}", "-t", "{folder}/none.tblsmbl" }, "A",
            "Cannot open file {folder}/none.tblsmbl." },
        FailureCase { "TableIsAFolder", { "-o", "{out}", "-g", "{glyphs}", "-t", "{folder}/sub" },
            "A", "Cannot open file {folder}/sub." },
        // The table is loaded before the text is read, as Load table comes before Convert.
        FailureCase { "TableMissingForAnEmptyText",
            { "-o", "{out}", "-t", "{folder}/none.tblsmbl" }, "",
            "Cannot open file {folder}/none.tblsmbl." },
        FailureCase { "CheckTextFileMissing", { "--check", "-g", "{glyphs}", "{folder}/none.txt" },
            "A", "Cannot open file {folder}/none.txt." },
        FailureCase { "CheckTableMissing",
            { "--check", "-g", "{glyphs}", "-t", "{folder}/none.tblsmbl" }, "A",
            "Cannot open file {folder}/none.tblsmbl." },
        FailureCase { "FitLineHeightNotInteger",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "x" }, "A\nA",
            "'x' is not a valid integer value." },
        FailureCase { "FitGlyphNotABmp", { "-o", "{out}", "-g", "{broken}", "--fit" }, "A",
            "Bitmap image is not valid." },
        FailureCase { "FitTooLargeForABmp",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "200000000" }, "\nA",
            "Cannot make an image of 3 x 200000004 pixels: it is too large for a BMP file." },
        FailureCase { "FitBeyond32Bits",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "2147483647" }, "\n\nA",
            "Cannot make an image of 3 x 4294967298 pixels: it is too large for a BMP file." }),
    [](const auto& info) { return info.param.name; });

struct UsageCase
{
    std::string name;
    std::vector<std::string> arguments;
    // Part of the first line: what was wrong.
    std::string problem;
    friend void PrintTo(const UsageCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeCliUsageTest : public ComposeCliTest, public ::testing::WithParamInterface<UsageCase>
{ };

TEST_P(ComposeCliUsageTest, ExitsWithTwoAndAUsageLine)
{
    WriteFileBytes(Output(), "old picture");

    const Outcome outcome = Compose(GetParam().arguments, "A");

    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.out, "");
    const std::regex report("tessograph-compose: [^\n]+\nUsage: tessograph-compose [^\n]+\n");
    EXPECT_TRUE(std::regex_match(outcome.err, report)) << outcome.err;
    EXPECT_NE(
        outcome.err.substr(0, outcome.err.find('\n')).find(GetParam().problem), std::string::npos)
        << outcome.err;
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliUsageTest,
    ::testing::Values(
        UsageCase { "UnknownLongOption", { "-o", "{out}", "--frobnicate" }, "'--frobnicate'" },
        UsageCase {
            "UnknownLongOptionWithValue", { "-o", "{out}", "--frobnicate=1" }, "'--frobnicate'" },
        UsageCase { "UnknownShortOption", { "-o", "{out}", "-x" }, "'-x'" },
        UsageCase { "NoOutput", { "-g", "{glyphs}" }, "-o" },
        UsageCase { "EmptyOutput", { "--output=" }, "-o" },
        UsageCase { "ValueMissingAtTheEnd", { "-o", "{out}", "-W" }, "'-W'" },
        UsageCase { "OutputValueMissing", { "--output" }, "'--output'" },
        UsageCase { "TwoTextFiles", { "-o", "{out}", "a.txt", "b.txt" }, "'b.txt'" },
        UsageCase { "StandardInputAndTextFile", { "-o", "{out}", "-", "a.txt" }, "'a.txt'" },
        UsageCase { "ColourTooShort", { "-o", "{out}", "-b", "#12345" }, "'#12345'" },
        UsageCase { "ColourNotHex", { "-o", "{out}", "-b", "GG0000" }, "'GG0000'" },
        UsageCase { "ColourWithSign", { "-o", "{out}", "-b", "+12345" }, "'+12345'" },
        UsageCase { "ValueForHelp", { "--help=yes" }, "'--help'" },
        UsageCase { "TableValueMissing", { "-o", "{out}", "-t" }, "'-t'" },
        UsageCase { "ValueForCheck", { "--check=all" }, "'--check'" },
        UsageCase { "QuietWithoutCheck", { "-o", "{out}", "--quiet" }, "--quiet" },
        UsageCase { "CheckWithFit", { "--check", "--fit" }, "--fit" }),
    [](const auto& info) { return info.param.name; });

struct EmptyTextCase
{
    std::string name;
    std::vector<std::string> arguments;
    std::optional<std::string> fileText;
    std::string stdinText;
    friend void PrintTo(const EmptyTextCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeCliEmptyTextTest : public ComposeCliTest,
                                public ::testing::WithParamInterface<EmptyTextCase>
{ };

// As in the window, an empty text reads no number field, so the bad width goes unreported.
TEST_P(ComposeCliEmptyTextTest, WritesNothingAndSaysSo)
{
    WriteFileBytes(Output(), "old picture");
    if (GetParam().fileText)
        Text(*GetParam().fileText);

    const Outcome outcome = Compose(GetParam().arguments, GetParam().stdinText);

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "tessograph-compose: the text is empty; no picture written\n");
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliEmptyTextTest,
    ::testing::Values(
        EmptyTextCase { "EmptyFile", { "-o", "{out}", "-W", "abc", "{folder}/text.txt" }, "", "" },
        EmptyTextCase { "FileStartingWithNul", { "-o", "{out}", "-W", "abc", "{folder}/text.txt" },
            std::string("\0Ab", 3), "" },
        EmptyTextCase { "EmptyStandardInput", { "-o", "{out}", "-W", "abc" }, std::nullopt, "" }),
    [](const auto& info) { return info.param.name; });

struct FitCase
{
    std::string name;
    std::string text;
    std::string lineHeight;
    std::int32_t width;
    std::int32_t height;
    friend void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }
};

// Besides A (3 x 4) and b (2 x 4), a tall T of 1 x 9 pixels.
class ComposeCliFitTest : public ComposeCliTest, public ::testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        ComposeCliTest::SetUp();
        MakeOwnGlyphs("T.bmp", EncodeBmp(Filled(1, 9, Blue)));
    }
};

// The width and height texts are not even parsed.
TEST_P(ComposeCliFitTest, IsTheRunWithTheMeasuredSize)
{
    Text(GetParam().text);
    const fs::path fitted = m_folder / "fitted.bmp";
    const fs::path sized = m_folder / "sized.bmp";

    const Outcome fit = Compose({ "--fit", "-o", fitted.string(), "-g", "{own}", "-l",
        GetParam().lineHeight, "-b", "#00FFFF", "-W", "abc", "-H", "", "{folder}/text.txt" });
    const Outcome given = Compose({ "-o", sized.string(), "-g", "{own}", "-l",
        GetParam().lineHeight, "-b", "#00FFFF", "-W", std::to_string(GetParam().width), "-H",
        std::to_string(GetParam().height), "{folder}/text.txt" });

    EXPECT_EQ(fit.exitCode, 0);
    EXPECT_EQ(fit.out, "");
    EXPECT_EQ(fit.err, "");
    EXPECT_EQ(given.exitCode, 0);
    const std::string bytes = ReadFileBytes(fitted);
    ASSERT_TRUE(fs::exists(fitted));
    if (GetParam().width == 0 || GetParam().height == 0) {
        EXPECT_EQ(bytes, "");
    } else {
        ASSERT_GE(bytes.size(), 26u);
        EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 18, 4)), GetParam().width);
        EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 22, 4)), GetParam().height);
    }
    EXPECT_EQ(bytes, ReadFileBytes(sized));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliFitTest,
    ::testing::Values(FitCase { "TwoLines", "Ab\nbA", "4", 5, 8 },
        FitCase { "WiderLaterLine", "A\nAbA", "4", 8, 8 },
        FitCase { "LinesApartFurtherThanTheGlyphsAreHigh", "A\nb", "$A", 3, 14 },
        FitCase { "GlyphTallerThanTheLineHeight", "T\nA", "4", 3, 9 },
        FitCase { "NegativeLineHeight", "Ab\nbA", "-3", 5, 4 },
        FitCase { "NegativeLineHeightWithATallGlyphReachingDown", "A\nbT", "-3", 3, 6 },
        FitCase { "EverythingAboveTheOrigin", "\nAb", "-4", 0, 0 },
        FitCase { "DrawsNothing", "??\n?", "4", 0, 0 }),
    [](const auto& info) { return info.param.name; });

struct CheckCase
{
    std::string name;
    std::vector<std::string> arguments;
    std::string text;
    int exitCode;
    std::string out;
    friend void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.name; }
};

// Besides A and b, a B that is no picture.
class ComposeCliCheckTest : public ComposeCliTest, public ::testing::WithParamInterface<CheckCase>
{
protected:
    void SetUp() override
    {
        ComposeCliTest::SetUp();
        MakeOwnGlyphs("B.bmp", ReadFileBytes(TEST_DATA_DIR "/broken/A.bmp"));
    }
};

TEST_P(ComposeCliCheckTest, ReportsTheCharactersWithoutAReadableGlyph)
{
    const Outcome outcome = Compose(GetParam().arguments, GetParam().text);

    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(outcome.out, Expand(GetParam().out));
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(fs::exists(Output()));
}

// With the table, "§" and "€" draw A and b, "C" draws the broken B, and "±" draws a picture
// that is missing.
const std::string FaultyText = "A\xA7x\x88\r\nC\xB1"
                               "B\t\xB1";

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliCheckTest,
    ::testing::Values(CheckCase { "EveryGlyphReadable", { "--check", "-g", "{own}" }, "Ab\nbA", 0,
                          "4 characters, 0 without a glyph, 0 unreadable\n" },
        CheckCase { "TableMapsToReadableGlyphs", { "--check", "-g", "{own}", "-t", "{table}" },
            "\xA7\x88\n\x88\xA7", 0, "4 characters, 0 without a glyph, 0 unreadable\n" },
        CheckCase { "MissingUnreadableAndMapped", { "--check", "-g", "{own}", "--table={table}" },
            FaultyText, 3,
            "missing\tx\t0x78\ts_x\t{own}/s_x.bmp\t1\n"
            "missing\t\u00B1\t0xB1\tplusminus\t{own}/plusminus.bmp\t2\n"
            "missing\tU+0009\t0x09\tU+0009\t-\t1\n"
            "unreadable\t{own}/B.bmp\tBitmap image is not valid.\n"
            "9 characters, 3 without a glyph, 1 unreadable\n" },
        CheckCase { "Quiet", { "--check", "--quiet", "-g", "{own}", "-t", "{table}" }, FaultyText,
            3, "9 characters, 3 without a glyph, 1 unreadable\n" },
        CheckCase { "WithoutTheTable", { "--check", "-g", "{own}" }, "\xA7\xE9\xA7", 3,
            "missing\t\u00A7\t0xA7\t\u00A7\t{own}/\u00A7.bmp\t2\n"
            "missing\t\u0439\t0xE9\ts_\u0439\t{own}/s_\u0439.bmp\t1\n"
            "3 characters, 2 without a glyph, 0 unreadable\n" },
        CheckCase { "NumbersAndOutputUnused",
            { "--check", "-o", "{out}", "-g", "{own}", "-W", "abc", "-H", "", "-l", "x" }, "A\nA",
            0, "2 characters, 0 without a glyph, 0 unreadable\n" },
        CheckCase { "EmptyText", { "--check", "-g", "{own}" }, "", 0,
            "0 characters, 0 without a glyph, 0 unreadable\n" }),
    [](const auto& info) { return info.param.name; });

TEST_F(ComposeCliTest, HelpListsTheOptionsOnStdout)
{
    for (const std::string option : { "-h", "--help" }) {
        SCOPED_TRACE(option);
        const Outcome outcome = Compose({ option });

        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.starts_with("Usage: tessograph-compose")) << outcome.out;
        for (const char* name :
            { "--output", "--glyphs", "--width", "--height", "--line-height", "--background",
                "--table", "--fit", "--check", "--quiet", "--version", "zero bytes" })
            EXPECT_NE(outcome.out.find(name), std::string::npos) << name;
    }
}

TEST_F(ComposeCliTest, VersionIsOneLineOnStdout)
{
    const Outcome outcome = Compose({ "--version" });

    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(
        std::regex_match(outcome.out, std::regex("tessograph-compose [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << outcome.out;
}

} // namespace
} // namespace tessograph
