#include "Bitmap.h"
#include "Bmp.h"
#include "BmpBytes.h"
#include "ComposeOptions.h"
#include "ExpectPng.h"
#include "GlyphFolder.h"
#include "HandMadePng.h"
#include "PdfReadBack.h"
#include "PictureComparison.h"
#include "PngWriter.h"
#include "ReferenceDraw.h"
#include "TestFiles.h"
#include "TransparentPng.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tessograph {
namespace {

namespace fs = std::filesystem;

const Pixel Blue = OpaquePixel(0, 0, 255);
const Pixel Black = OpaquePixel(0, 0, 0);

// The fixture glyphs: patterned, so that a glyph drawn flipped or shifted inside itself shows.
Bitmap GlyphA()
{
    return PatternGlyph(3, 4, 0xA0);
}

Bitmap GlyphB()
{
    return PatternGlyph(2, 4, 0xB0);
}

// What the fixture glyphs make of "Ab", line break, "bA" on 7 x 9 pixels with line height 4.
// The empty bottom row tells the row order in the file.
Bitmap TwoLinePicture(Pixel background)
{
    Bitmap picture = ReferenceFilled(7, 9, background);
    const Bitmap a = GlyphA();
    const Bitmap b = GlyphB();
    ReferenceDraw(picture, a, 0, 0);
    ReferenceDraw(picture, b, 3, 0);
    ReferenceDraw(picture, b, 0, 4);
    ReferenceDraw(picture, a, 2, 4);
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

// Why no pseudo-terminal can be had here, as in a container without /dev/pts; none when one can.
std::optional<std::string> NoPseudoTerminal()
{
    int master = -1;
    int terminal = -1;
    if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0)
        return std::string("no pseudo-terminal can be opened here: ") + std::strerror(errno);
    ::close(terminal);
    ::close(master);
    return std::nullopt;
}

// A pseudo-terminal for a program to read from or write to as from and to a person's: what
// the test types into it reaches the program as typed on a keyboard, in lines that Ctrl-D ends,
// and what the program writes to it can be read back.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        if (::openpty(&m_master, &m_terminal, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
        // The program gets the terminal only where a test hands it over.
        ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
        ::fcntl(m_terminal, F_SETFD, FD_CLOEXEC);
    }
    ~PseudoTerminal()
    {
        ::close(m_terminal);
        ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The program's end.
    int Terminal() const { return m_terminal; }

    void Type(const std::string& keys) const
    {
        ASSERT_EQ(::write(m_master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // What the terminal has shown, once nothing more has come for a tenth of a second.
    std::string Shown() const
    {
        std::string shown;
        pollfd ready { m_master, POLLIN, 0 };
        char buffer[4096];
        while (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN) != 0) {
            const ssize_t count = ::read(m_master, buffer, sizeof buffer);
            if (count <= 0)
                break;
            shown.append(buffer, static_cast<std::size_t>(count));
        }
        return shown;
    }

private:
    int m_master = -1;
    int m_terminal = -1;
};

struct Outcome
{
    int ExitCode = -1;
    std::string Out;
    std::string Err;
    // The program's own largest resident set, in KiB, where the run was measured.
    long PeakKilobytes = 0;
};

class ComposeCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(m_folder / "io");
        WriteFileBytes(Glyphs() / "A.bmp", EncodeBmp(GlyphA()));
        WriteFileBytes(Glyphs() / "s_b.bmp", EncodeBmp(GlyphB()));
    }

    // "{out}", "{folder}", "{glyphs}", "{broken}", "{table}" and "{own}" (a glyph folder of
    // the test's own) in an argument stand for those paths.
    std::string Expand(std::string argument) const
    {
        const std::pair<std::string, std::string> names[] = {
            { "{out}", Output().string() },
            { "{folder}", m_folder.string() },
            { "{glyphs}", Glyphs().string() },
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
    // The glyphs A and b.
    fs::path Glyphs() const { return m_folder / "glyphs"; }

    // The fixture glyphs A and b, with a glyph file of the given name beside them.
    void MakeOwnGlyphs(const std::string& fileName, const std::string& bytes) const
    {
        fs::create_directory(OwnGlyphs());
        fs::copy_file(Glyphs() / "A.bmp", OwnGlyphs() / "A.bmp");
        fs::copy_file(Glyphs() / "s_b.bmp", OwnGlyphs() / "s_b.bmp");
        WriteFileBytes(OwnGlyphs() / fileName, bytes);
    }

    fs::path Text(const std::string& content) const
    {
        WriteFileBytes(m_folder / "text.txt", content);
        return m_folder / "text.txt";
    }

    // How the program is started; standard input is the bytes of input unless a descriptor
    // is given for it, and standard output a file unless a descriptor is given for it.
    struct Invocation
    {
        std::vector<std::string> Arguments;
        std::string Input;
        fs::path WorkingFolder;
        std::string Executable = COMPOSE_EXECUTABLE;
        int InputDescriptor = -1;
        int OutputDescriptor = -1;
    };

    Outcome Compose(const std::vector<std::string>& arguments, const std::string& input = {},
        const fs::path& workingFolder = {}) const
    {
        return Run({ arguments, input, workingFolder });
    }

    Outcome Run(const Invocation& invocation) const
    {
        const fs::path in = m_folder / "io" / "in";
        const fs::path out = m_folder / "io" / "out";
        const fs::path err = m_folder / "io" / "err";
        const fs::path peak = m_folder / "io" / "peak";
        WriteFileBytes(in, invocation.Input);
        WriteFileBytes(out, "");

        // Through a small process, so that the peak is the run's alone.
        std::vector<std::string> expanded { MEASURED_RUN, peak.string(), invocation.Executable };
        for (const std::string& argument : invocation.Arguments)
            expanded.push_back(Expand(argument));
        std::vector<char*> argv;
        for (std::string& argument : expanded)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (invocation.InputDescriptor >= 0)
            posix_spawn_file_actions_adddup2(&actions, invocation.InputDescriptor, 0);
        else
            posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        if (invocation.OutputDescriptor >= 0)
            posix_spawn_file_actions_adddup2(&actions, invocation.OutputDescriptor, 1);
        else
            posix_spawn_file_actions_addopen(
                &actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(
            &actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!invocation.WorkingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, invocation.WorkingFolder.c_str());
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome outcome;
        int status = 0;
        if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
            outcome.ExitCode = WEXITSTATUS(status);
        std::istringstream(ReadFileBytes(peak)) >> outcome.PeakKilobytes;
        outcome.Out = ReadFileBytes(out);
        outcome.Err = ReadFileBytes(err);
        return outcome;
    }

    // Runs the program as Run does, and types into the terminal what a person would once the
    // program has said on its standard error that it reads the text from there. A program that
    // doesn't say so within ten seconds, yet goes on running, is sent an end of input, so that
    // it can't keep a test waiting.
    Outcome RunTyping(const Invocation& invocation, const PseudoTerminal& terminal,
        const std::string& typed) const
    {
        const fs::path err = m_folder / "io" / "err";
        fs::remove(err);
        std::atomic<bool> ended = false;
        std::thread person([&] {
            for (int wait = 0; wait < 1000 && !ended; ++wait) {
                if (fs::exists(err)
                    && ReadFileBytes(err).find("end it with Ctrl-D") != std::string::npos) {
                    terminal.Type(typed);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!ended)
                terminal.Type("\x04");
        });
        const Outcome outcome = Run(invocation);
        ended = true;
        person.join();
        return outcome;
    }

    // Reads back the PDF file that the options wrote: qpdf finds nothing to mend, and poppler
    // finds the PNG pages that the same options write (a file per page with --pages), each on a
    // page of its size at the resolution, pixel for pixel.
    void ExpectPdfHoldsThePngPages(
        const fs::path& pdf, std::vector<std::string> options, const std::string& text) const
    {
        ExpectCleanPdf(pdf.string());
        const fs::path folder = m_folder / "png";
        fs::remove_all(folder);
        fs::create_directory(folder);
        const bool pages = std::find(options.begin(), options.end(), "--pages") != options.end();
        options.insert(
            options.end(), { "-o", (folder / (pages ? "page-%04d.png" : "page.png")).string() });
        const Outcome png = Compose(options, text);
        ASSERT_EQ(png.ExitCode, 0) << png.Err;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());

        const auto resolution = std::find(options.begin(), options.end(), "--dpi");
        const int dotsPerInch = resolution == options.end() ? 300 : std::stoi(*(resolution + 1));
        const std::vector<PointSize> sizes = PageSizesOf(pdf.string());
        const std::vector<Bitmap> images = ImagesOf(pdf.string(), m_temporary);
        ASSERT_EQ(sizes.size(), files.size());
        ASSERT_EQ(images.size(), files.size());
        for (std::size_t page = 0; page < files.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const Bitmap expected = DecodedPng(ReadFileBytes(files[page]));
            EXPECT_NEAR(sizes[page].Width, expected.Width() * 72.0 / dotsPerInch, 0.005);
            EXPECT_NEAR(sizes[page].Height, expected.Height() * 72.0 / dotsPerInch, 0.005);
            EXPECT_TRUE(SamePicture(images[page], expected));
        }
    }

    TemporaryFolder m_temporary;
    fs::path m_folder = m_temporary.Path();
};

struct PictureCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // A text file "{folder}/text.txt" with this content; the standard input gets StdinText.
    std::optional<std::string> FileText;
    std::string StdinText;
    // What the run tells on stderr.
    std::string Notice = "";
    friend void PrintTo(const PictureCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliPictureTest : public ComposeCliTest,
                              public ::testing::WithParamInterface<PictureCase>
{ };

TEST_P(ComposeCliPictureTest, WritesTheComposedBmp)
{
    if (GetParam().FileText)
        Text(*GetParam().FileText);

    const Outcome outcome = Compose(GetParam().Arguments, GetParam().StdinText);

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err, Expand(GetParam().Notice));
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
            std::string("Ab\nbA\0\nAAA", 10), "",
            "tessograph-compose: {folder}/text.txt: the text ends at the NUL byte at offset 5; "
            "what follows it is not read\n" },
        PictureCase { "StdinAsDash", WithTwoLineOptions({ "-" }), std::nullopt, "Ab\nbA" },
        PictureCase { "StdinWithoutTextFile", TwoLineOptions, std::nullopt, "Ab\r\nbA" },
        PictureCase { "StdinCutAtNul", TwoLineOptions, std::nullopt, std::string("Ab\rbA\0A", 7),
            "tessograph-compose: standard input: the text ends at the NUL byte at offset 5; what "
            "follows it is not read\n" },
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
        PictureCase { "LayoutOptionsAtTheirDefaults",
            WithTwoLineOptions({ "--margins", "0", "--letter-spacing", "+0", "--word-spacing", "-0",
                "--align", "left", "--valign", "top", "{folder}/text.txt" }),
            "Ab\nbA", "" },
        // Justify without wrap leaves every line as it is: each is its paragraph's last.
        PictureCase { "JustifyWithoutWrap",
            WithTwoLineOptions({ "--align", "justify", "{folder}/text.txt" }), "Ab\nbA", "" },
        PictureCase { "OnePageNeedsNoNumberInTheName",
            WithTwoLineOptions({ "--pages", "{folder}/text.txt" }), "Ab\nbA", "" },
        PictureCase { "LookOptionsAtTheirDefaults",
            WithTwoLineOptions({ "--blend", "over", "--glyph-ext", "bmp", "{folder}/text.txt" }),
            "Ab\nbA", "" },
        PictureCase { "NumbersInTheWindowsForms",
            { "-o", "{out}", "-g", "{glyphs}", "-W", "  7", "-H", "$9", "-l", "0x4", "-b",
                "#0000ff", "--", "{folder}/text.txt" },
            "Ab\nbA", "" }),
    [](const auto& info) { return info.param.Name; });

TEST_F(ComposeCliTest, DefaultsAreLettersBeside256Square14PixelLinesOnBlack)
{
    const fs::path work = m_folder / "work";
    fs::create_directories(work / "letters");
    fs::copy_file(Glyphs() / "A.bmp", work / "letters" / "A.bmp");

    const Outcome outcome = Compose({ "-o", "picture.bmp" }, "A\nA", work);

    EXPECT_EQ(outcome.ExitCode, 0);
    Bitmap expected = ReferenceFilled(256, 256, Black);
    ReferenceDraw(expected, GlyphA(), 0, 0);
    ReferenceDraw(expected, GlyphA(), 0, 14);
    ExpectBmpOf(ReadFileBytes(work / "picture.bmp"), expected);
}

struct DefaultFolderCase
{
    std::string Name;
    // Which of the three places hold a "letters" folder: the current folder, beside the
    // program, the installed set from the program.
    bool Here;
    bool Beside;
    bool Installed;
    // Started through a link in another folder.
    bool ThroughALink;
    // The tone of the A that the chosen folder holds; none when no folder is found.
    std::optional<std::uint8_t> Drawn;
    friend void PrintTo(const DefaultFolderCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliDefaultFolderTest : public ComposeCliTest,
                                    public ::testing::WithParamInterface<DefaultFolderCase>
{
protected:
    void PutLetters(const fs::path& folder, std::uint8_t tone) const
    {
        WriteFileBytes(folder / "A.bmp", EncodeBmp(PatternGlyph(3, 4, tone)));
    }
};

TEST_P(ComposeCliDefaultFolderTest, IsLettersHereElseBesideTheProgramElseTheInstalledSet)
{
    const DefaultFolderCase& row = GetParam();
    const fs::path prefix = m_folder / "prefix";
    const fs::path work = m_folder / "work";
    fs::create_directories(prefix / "bin");
    fs::create_directories(work);
    const fs::path program = prefix / "bin" / "tessograph-compose";
    fs::copy_file(COMPOSE_EXECUTABLE, program);
    if (row.Here)
        PutLetters(work / "letters", 1);
    else
        WriteFileBytes(work / "letters", "a file, not a folder");
    if (row.Beside)
        PutLetters(prefix / "bin" / "letters", 2);
    if (row.Installed)
        PutLetters(prefix / "lib" / "tessograph" / "letters", 3);
    std::string executable = program.string();
    if (row.ThroughALink) {
        fs::create_directories(m_folder / "elsewhere");
        fs::create_symlink(program, m_folder / "elsewhere" / "compose");
        executable = (m_folder / "elsewhere" / "compose").string();
    }

    const Outcome outcome
        = Run({ { "-o", "out.bmp", "-W", "3", "-H", "4" }, "A", work, executable });

    if (!row.Drawn) {
        EXPECT_EQ(outcome.ExitCode, 1);
        EXPECT_EQ(outcome.Err,
            "tessograph-compose: No glyph folder found (tried letters, " + prefix.string()
                + "/bin/letters, " + prefix.string()
                + "/lib/tessograph/letters); give one with -g.\n");
        EXPECT_FALSE(fs::exists(work / "out.bmp"));
        return;
    }
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    ExpectBmpOf(ReadFileBytes(work / "out.bmp"), PatternGlyph(3, 4, *row.Drawn));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliDefaultFolderTest,
    ::testing::Values(DefaultFolderCase { "HereFirst", true, true, true, false, 1 },
        DefaultFolderCase { "BesideTheProgram", false, true, true, false, 2 },
        DefaultFolderCase { "InstalledSet", false, false, true, false, 3 },
        DefaultFolderCase { "InstalledSetThroughALink", false, false, true, true, 3 },
        DefaultFolderCase { "NoneFound", false, false, false, false, std::nullopt }),
    [](const auto& info) { return info.param.Name; });

// A descriptor pair made for one test and closed after it.
struct DescriptorPair
{
    int Ends[2] = { -1, -1 };
    ~DescriptorPair()
    {
        for (const int end : Ends)
            if (end >= 0)
                ::close(end);
    }
    void Close(int which)
    {
        ::close(Ends[which]);
        Ends[which] = -1;
    }
};

enum class TextSource
{
    NamedFifo,
    DevStdinOnAPipe,
    DevFdOnASocket,
    DashOnAPipe
};

struct StreamCase
{
    std::string Name;
    TextSource Source;
    friend void PrintTo(const StreamCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliStreamTest : public ComposeCliTest, public ::testing::WithParamInterface<StreamCase>
{ };

TEST_P(ComposeCliStreamTest, ReadsTheTextToItsEnd)
{
    const std::string text = "Ab\nbA";
    Invocation invocation { WithTwoLineOptions({}), "", {} };
    DescriptorPair pair;
    std::thread writer;
    switch (GetParam().Source) {
    case TextSource::NamedFifo: {
        const fs::path fifo = m_folder / "fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        invocation.Arguments.push_back(fifo.string());
        writer = std::thread([fifo, text] { WriteFileBytes(fifo, text); });
        break;
    }
    case TextSource::DevStdinOnAPipe:
    case TextSource::DashOnAPipe:
        ASSERT_EQ(::pipe2(pair.Ends, O_CLOEXEC), 0);
        break;
    case TextSource::DevFdOnASocket:
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.Ends), 0);
        break;
    }
    if (pair.Ends[0] >= 0) {
        invocation.InputDescriptor = pair.Ends[0];
        invocation.Arguments.push_back(GetParam().Source == TextSource::DevStdinOnAPipe
                ? "/dev/stdin"
                : GetParam().Source == TextSource::DevFdOnASocket ? "/dev/fd/0"
                                                                  : "-");
        ASSERT_EQ(
            ::write(pair.Ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        pair.Close(1);
    }

    const Outcome outcome = Run(invocation);
    if (writer.joinable())
        writer.join();

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    ExpectBmpOf(ReadFileBytes(Output()), TwoLinePicture(Blue));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliStreamTest,
    ::testing::Values(StreamCase { "NamedFifo", TextSource::NamedFifo },
        StreamCase { "DevStdinOnAPipe", TextSource::DevStdinOnAPipe },
        StreamCase { "DevFdOnASocket", TextSource::DevFdOnASocket },
        StreamCase { "DashOnAPipe", TextSource::DashOnAPipe }),
    [](const auto& info) { return info.param.Name; });

struct OutputFormatCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // Where the picture is expected: "-" for standard output.
    std::string File;
    bool Png;
    friend void PrintTo(const OutputFormatCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliOutputFormatTest : public ComposeCliTest,
                                   public ::testing::WithParamInterface<OutputFormatCase>
{ };

TEST_P(ComposeCliOutputFormatTest, FormatOptionWinsOverTheName)
{
    std::vector<std::string> arguments { "-g", "{glyphs}", "-W", "7", "-H", "9", "-l", "4", "-b",
        "0000FF" };
    arguments.insert(arguments.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());

    const Outcome outcome = Compose(arguments, "Ab\nbA");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    const std::string bytes
        = GetParam().File == "-" ? outcome.Out : ReadFileBytes(m_folder / GetParam().File);
    if (GetParam().File != "-") {
        EXPECT_EQ(outcome.Out, "");
    }
    if (GetParam().Png)
        ExpectPngOf(bytes, TwoLinePicture(Blue));
    else
        ExpectBmpOf(bytes, TwoLinePicture(Blue));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliOutputFormatTest,
    ::testing::Values(OutputFormatCase { "StandardOutputIsBmp", { "-o", "-" }, "-", false },
        OutputFormatCase { "StandardOutputAsPng", { "-o", "-", "--format", "png" }, "-", true },
        OutputFormatCase {
            "BmpUnderAPngName", { "-o", "{folder}/out.png", "--format=bmp" }, "out.png", false },
        OutputFormatCase {
            "PngUnderABmpName", { "--format", "png", "-o", "{folder}/out.bmp" }, "out.bmp", true }),
    [](const auto& info) { return info.param.Name; });

TEST_F(ComposeCliTest, ClosedPipeOnOutputIsAFailureNotASignal)
{
    DescriptorPair pair;
    ASSERT_EQ(::pipe2(pair.Ends, O_CLOEXEC), 0);
    pair.Close(0);
    Invocation invocation { WithTwoLineOptions({ "-" }), "Ab\nbA", {} };
    invocation.Arguments[1] = "-";
    invocation.OutputDescriptor = pair.Ends[1];

    const Outcome outcome = Run(invocation);

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(
        outcome.Err, "tessograph-compose: standard output: Stream write error: Broken pipe.\n");
}

// Over the file-size limit the write fails with the normal message, not by the signal.
TEST_F(ComposeCliTest, FileSizeLimitIsAWriteErrorNamingTheFile)
{
    WriteFileBytes(Output(), "old picture");
    Invocation invocation { { "--fsize=4096", COMPOSE_EXECUTABLE, "-o", "{out}", "-g", "{glyphs}",
                                "-W", "64", "-H", "64" },
        "A", {} };
    invocation.Executable = "/usr/bin/prlimit";

    const Outcome outcome = Run(invocation);

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err,
        "tessograph-compose: " + Output().string() + ": Stream write error: File too large.\n");
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "glyphs", "io", "out.bmp" }));
}

// No picture goes to a terminal: it is refused before the text is read, so that a person at the
// terminal is not asked for a text first, and the terminal shows nothing. --check writes no
// picture, so its report goes there as to any standard output.
TEST_F(ComposeCliTest, PictureToATerminalIsAUsageError)
{
    if (const std::optional<std::string> reason = NoPseudoTerminal())
        GTEST_SKIP() << *reason;
    Text("Ab");
    const std::string refusal = "tessograph-compose: -o -: standard output is a terminal; "
                                "redirect it to a file or a pipe\n"
        + ComposeUsageLine() + "\n";
    const struct
    {
        const char* Name;
        std::vector<std::string> Arguments;
        bool ReadsTheTerminal;
        int ExitCode;
        std::string Err;
        std::string Shown;
    } cases[] = {
        { "text from a file", { "-o", "-", "-g", "{glyphs}", "{folder}/text.txt" }, false, 2,
            refusal, "" },
        { "as PDF", { "-o", "-", "--format", "pdf", "-g", "{glyphs}", "{folder}/text.txt" }, false,
            2, refusal, "" },
        { "text from the terminal too", { "-o", "-", "-g", "{glyphs}" }, true, 2, refusal, "" },
        { "check", { "--check", "-o", "-", "-g", "{glyphs}", "{folder}/text.txt" }, false, 0, "",
            "2 characters, 0 without a glyph, 0 unreadable\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PseudoTerminal terminal;
        // Small, so that a picture wrongly written would fit what the terminal holds unread.
        std::vector<std::string> arguments = { "-W", "7", "-H", "4" };
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        Invocation invocation { arguments, "Ab", {} };
        invocation.OutputDescriptor = terminal.Terminal();
        if (c.ReadsTheTerminal)
            invocation.InputDescriptor = terminal.Terminal();

        // An empty text, were it read.
        const Outcome outcome = RunTyping(invocation, terminal, "\x04");

        EXPECT_EQ(outcome.ExitCode, c.ExitCode);
        EXPECT_EQ(outcome.Err, c.Err);
        EXPECT_EQ(terminal.Shown(), c.Shown);
    }
}

// A person typing the text is told how to end it; the lines typed and Ctrl-D are the text. The
// second Ctrl-D ends the input, the first only hands over the line "bA" without its break.
TEST_F(ComposeCliTest, TextTypedAtATerminalIsComposedAfterANotice)
{
    if (const std::optional<std::string> reason = NoPseudoTerminal())
        GTEST_SKIP() << *reason;
    const PseudoTerminal terminal;
    Invocation invocation { TwoLineOptions, "", {} };
    invocation.InputDescriptor = terminal.Terminal();

    const Outcome outcome = RunTyping(invocation, terminal, "Ab\nbA\x04\x04");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err,
        "tessograph-compose: reading the text from the terminal; end it with Ctrl-D\n");
    ExpectBmpOf(ReadFileBytes(Output()), TwoLinePicture(Blue));
    // The terminal echoes what is typed, with its line break as CR LF.
    EXPECT_EQ(terminal.Shown(), "Ab\r\nbA");
}

// A device without end is read only up to its first NUL.
TEST_F(ComposeCliTest, EndlessZerosAreAnEmptyText)
{
    for (const std::string source : { "/dev/zero", "-" }) {
        SCOPED_TRACE(source);
        const int zeros = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
        Invocation invocation { { "-o", "{out}", "-g", "{glyphs}", source }, "", {} };
        invocation.InputDescriptor = zeros;

        const Outcome outcome = Run(invocation);
        ::close(zeros);

        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Err,
            "tessograph-compose: " + std::string(source == "-" ? "standard input" : source)
                + ": the text ends at the NUL byte at offset 0; what follows it is not read\n"
                  "tessograph-compose: the text is empty; no picture written\n");
    }
}

TEST_F(ComposeCliTest, DoubleDashProtectsATextFileNamedLikeAnOption)
{
    WriteFileBytes(m_folder / "-text.txt", "Ab\nbA");

    const Outcome outcome = Compose(WithTwoLineOptions({ "--", "-text.txt" }), "", m_folder);

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    ExpectBmpOf(ReadFileBytes(Output()), TwoLinePicture(Blue));
}

// A million pixels a side is where PNG readers stop by default, not a limit of the file.
TEST_F(ComposeCliTest, PngMayBeWiderThanAMillionPixels)
{
    const fs::path output = m_folder / "wide.png";

    const Outcome outcome
        = Compose({ "-o", output.string(), "-g", "{glyphs}", "-W", "1000001", "-H", "1" }, "A");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    const std::string bytes = ReadFileBytes(output);
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(12, 12), std::string("IHDR\x00\x0F\x42\x41\x00\x00\x00\x01", 12));
}

struct FormatCase
{
    std::string Name;
    std::string FileName;
    bool Png;
    friend void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliFormatTest : public ComposeCliTest, public ::testing::WithParamInterface<FormatCase>
{ };

TEST_P(ComposeCliFormatTest, NameEndingInPngChoosesPng)
{
    const fs::path output = m_folder / GetParam().FileName;

    const Outcome outcome = Compose({ "-o", output.string(), "-g", "{glyphs}", "-W", "7", "-H", "9",
                                        "-l", "4", "-b", "0000FF" },
        "Ab\nbA");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    if (GetParam().Png)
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
    [](const auto& info) { return info.param.Name; });

struct ZeroSizeCase
{
    std::string Name;
    std::string FileName;
    std::string Width;
    std::string Height;
    friend void PrintTo(const ZeroSizeCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliZeroSizeTest : public ComposeCliTest,
                               public ::testing::WithParamInterface<ZeroSizeCase>
{ };

TEST_P(ComposeCliZeroSizeTest, PictureWithoutPixelsGivesAnEmptyFile)
{
    const fs::path output = m_folder / GetParam().FileName;
    WriteFileBytes(output, "old picture");

    const Outcome outcome = Compose({ "-o", output.string(), "-g", "{glyphs}", "-W",
                                        GetParam().Width, "-H", GetParam().Height },
        "Ab\nbA");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    EXPECT_TRUE(fs::exists(output));
    EXPECT_EQ(ReadFileBytes(output), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliZeroSizeTest,
    ::testing::Values(ZeroSizeCase { "BmpZeroWidth", "out.bmp", "0", "9" },
        ZeroSizeCase { "BmpZeroHeight", "out.bmp", "7", "0" },
        ZeroSizeCase { "PngZeroWidth", "out.png", "0", "9" },
        ZeroSizeCase { "PngZeroHeight", "out.png", "7", "0" }),
    [](const auto& info) { return info.param.Name; });

// The glyphs have no "?".
TEST_F(ComposeCliTest, FittedToNothingOnStandardOutputSaysSo)
{
    const Outcome outcome = Compose({ "--fit", "-o", "-", "-g", "{glyphs}" }, "?\n?");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err,
        "tessograph-compose: nothing of the text is drawn, so standard output gets 0 bytes\n");
}

struct FailureCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    std::string Text;
    std::string Message;
    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliFailureTest : public ComposeCliTest,
                              public ::testing::WithParamInterface<FailureCase>
{ };

TEST_P(ComposeCliFailureTest, ReportsOneLineAndKeepsTheOldOutput)
{
    WriteFileBytes(Output(), "old picture");
    fs::create_directory(m_folder / "sub");
    WriteFileBytes(m_folder / "read-only.bmp", "old picture");
    fs::permissions(m_folder / "read-only.bmp", fs::perms::owner_read | fs::perms::group_read);

    const Outcome outcome = Compose(GetParam().Arguments, GetParam().Text);

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err, "tessograph-compose: " + Expand(GetParam().Message) + "\n");
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
    EXPECT_TRUE(fs::is_empty(m_folder / "sub"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliFailureTest,
    ::testing::Values(
        FailureCase { "WidthNotInteger", { "-o", "{out}", "-g", "{glyphs}", "-W", "abc" }, "A",
            "-W: 'abc' is not a valid integer value." },
        FailureCase { "HeightEmpty", { "-o", "{out}", "-g", "{glyphs}", "-H", "" }, "A",
            "-H: '' is not a valid integer value." },
        FailureCase { "LineHeightWithTrailingBlankAtFirstBreak",
            { "-o", "{out}", "-g", "{glyphs}", "-l", "4 " }, "Ab\nbA",
            "-l: '4 ' is not a valid integer value." },
        FailureCase { "NegativeWidth", { "-o", "{out}", "-g", "{glyphs}", "-W", "-1", "-H", "9" },
            "A", "-W: Cannot make an image of -1 x 9 pixels: a size can't be negative." },
        FailureCase { "GlyphNotABmp", { "-o", "{out}", "-g", "{broken}" }, "A",
            "{broken}/A.bmp: Bitmap image is not valid." },
        FailureCase { "GlyphNotABmpOnZeroWidth", { "-o", "{out}", "-g", "{broken}", "-W", "0" },
            "A", "{broken}/A.bmp: Bitmap image is not valid." },
        // The file read is named, not the glyph path that the naming rule gives.
        FailureCase { "GlyphFoundUnderAnotherCaseNotABmp", { "-o", "{out}", "-g", "{broken}" }, "B",
            "{broken}/b.BMP: Bitmap image is not valid." },
        FailureCase { "TextFileMissing", { "-o", "{out}", "-g", "{glyphs}", "{folder}/none.txt" },
            "A", "Cannot open file {folder}/none.txt: No such file or directory." },
        FailureCase { "TextFileIsAFolder", { "-o", "{out}", "-g", "{glyphs}", "{folder}/sub" }, "A",
            "Cannot open file {folder}/sub: Is a directory." },
        FailureCase { "OutputIsAFolder", { "-o", "{folder}/sub", "-g", "{glyphs}" }, "A",
            "Cannot create file {folder}/sub: not a regular file." },
        FailureCase { "OutputFolderMissing", { "-o", "{folder}/none/out.png", "-g", "{glyphs}" },
            "A", "Cannot create file {folder}/none/out.png: No such file or directory." },
        FailureCase { "OutputReadOnly", { "-o", "{folder}/read-only.bmp", "-g", "{glyphs}" }, "A",
            "Cannot create file {folder}/read-only.bmp: the file is read-only." },
        FailureCase { "TableMissing",
            { "-o", "{out}", "-g", "{glyphs}", "-t", "{folder}/none.tblsmbl" }, "A",
            "Cannot open file {folder}/none.tblsmbl: No such file or directory." },
        FailureCase { "TableIsAFolder", { "-o", "{out}", "-g", "{glyphs}", "-t", "{folder}/sub" },
            "A", "Cannot open file {folder}/sub: not a regular file." },
        // The table is loaded before the text is read, as Load table comes before Convert.
        FailureCase { "TableMissingForAnEmptyText",
            { "-o", "{out}", "-t", "{folder}/none.tblsmbl" }, "",
            "Cannot open file {folder}/none.tblsmbl: No such file or directory." },
        FailureCase { "CheckTextFileMissing", { "--check", "-g", "{glyphs}", "{folder}/none.txt" },
            "A", "Cannot open file {folder}/none.txt: No such file or directory." },
        FailureCase { "CheckTableMissing",
            { "--check", "-g", "{glyphs}", "-t", "{folder}/none.tblsmbl" }, "A",
            "Cannot open file {folder}/none.tblsmbl: No such file or directory." },
        FailureCase { "GlyphFolderMissing", { "-o", "{out}", "-g", "{folder}/none" }, "A",
            "-g: Cannot use glyph folder {folder}/none: No such file or directory." },
        FailureCase { "GlyphFolderIsAFile", { "-o", "{out}", "-g", "{glyphs}/A.bmp" }, "A",
            "-g: Cannot use glyph folder {glyphs}/A.bmp: Not a directory." },
        FailureCase { "GlyphFolderMissingForFit", { "--fit", "-o", "{out}", "-g", "{folder}/none" },
            "A", "-g: Cannot use glyph folder {folder}/none: No such file or directory." },
        FailureCase { "CheckGlyphFolderMissing", { "--check", "-g", "{folder}/none" }, "A",
            "-g: Cannot use glyph folder {folder}/none: No such file or directory." },
        FailureCase { "FitLineHeightNotInteger",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "x" }, "A\nA",
            "-l: 'x' is not a valid integer value." },
        FailureCase { "FitGlyphNotABmp", { "-o", "{out}", "-g", "{broken}", "--fit" }, "A",
            "{broken}/A.bmp: Bitmap image is not valid." },
        FailureCase { "LetterSpacingMovingThePenBack",
            { "-o", "{out}", "-g", "{glyphs}", "--letter-spacing", "-4" }, "A",
            "--letter-spacing: A letter spacing of -4 moves the pen back past the start of a "
            "line." },
        // The fixture has no glyph for the blank, which is therefore 0 pixels wide.
        FailureCase { "WordSpacingBelowTheBlanksWidth",
            { "-o", "{out}", "-g", "{glyphs}", "--word-spacing", "-1" }, "A A",
            "--word-spacing: A word spacing of -1 takes more than the blank's whole width." },
        FailureCase { "ValignBottomReadsTheLineHeightOnTheFirstLine",
            { "-o", "{out}", "-g", "{glyphs}", "--valign", "bottom", "-l", "x" }, "A",
            "-l: 'x' is not a valid integer value." },
        FailureCase { "WrapReadsTheLineHeightAtItsBreak",
            { "-o", "{out}", "-g", "{glyphs}", "--wrap", "-W", "7", "-l", "x" }, "AAA",
            "-l: 'x' is not a valid integer value." },
        FailureCase { "PagesWithoutANumberInTheName",
            { "-o", "{out}", "-g", "{glyphs}", "--pages", "-W", "7", "-H", "8", "-l", "4" },
            "A\nA\nA", "-o: The text makes 2 pages, but '{out}' has no %d for the page number." },
        FailureCase { "PagesGlyphNotABmp",
            { "-o", "{folder}/sub/page-%d.bmp", "-g", "{broken}", "--pages" }, "A",
            "{broken}/A.bmp: Bitmap image is not valid." },
        FailureCase { "PaperMissing",
            { "-o", "{out}", "-g", "{glyphs}", "--paper", "{folder}/none.png" }, "A",
            "Cannot open file {folder}/none.png: No such file or directory." },
        FailureCase { "PaperIsAFolder",
            { "-o", "{out}", "-g", "{glyphs}", "--paper", "{folder}/sub" }, "A",
            "Cannot open file {folder}/sub: not a regular file." },
        FailureCase { "PaperNotAPicture", { "-o", "{out}", "-g", "{glyphs}", "--paper", "{table}" },
            "A", "{table}: not a BMP or PNG picture." },
        FailureCase { "PaperNamedPngNotAPng",
            { "-o", "{out}", "-g", "{glyphs}", "--paper", "{broken}/A.png" }, "A",
            "{broken}/A.png: not a BMP or PNG picture." },
        FailureCase { "PngGlyphNotValid", { "-o", "{out}", "-g", "{broken}", "--glyph-ext", "png" },
            "A", "{broken}/A.png: PNG image is not valid: Not a PNG file." },
        FailureCase { "TransparentPngGlyphNotValid",
            { "-o", "{folder}/sub/out.png", "-g", "{broken}", "--glyph-ext", "png",
                "--transparent" },
            "A", "{broken}/A.png: PNG image is not valid: Not a PNG file." },
        FailureCase { "RulesOnTheLineGridReadTheLineHeight",
            { "-o", "{out}", "-g", "{glyphs}", "--rules", "line", "-l", "x" }, "A",
            "-l: 'x' is not a valid integer value." },
        FailureCase { "PngTooLarge",
            { "-o", "{folder}/out.png", "-g", "{glyphs}", "-W", "100000", "-H", "100000" }, "A",
            "-W, -H: Cannot make an image of 100000 x 100000 pixels: it is larger than the 2 GiB a "
            "picture may take." },
        FailureCase { "FitTooLargeForABmp",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "200000000" }, "\nA",
            "--fit: Cannot make an image of 3 x 200000004 pixels: it is too large for a BMP "
            "file." },
        FailureCase { "FitBeyond32Bits",
            { "-o", "{out}", "-g", "{glyphs}", "--fit", "-l", "2147483647" }, "\n\nA",
            "--fit: Cannot make an image of 3 x 4294967298 pixels: it is too large for a BMP "
            "file." }),
    [](const auto& info) { return info.param.Name; });

struct UsageCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    // Part of the first line: what was wrong.
    std::string Problem;
    friend void PrintTo(const UsageCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliUsageTest : public ComposeCliTest, public ::testing::WithParamInterface<UsageCase>
{ };

TEST_P(ComposeCliUsageTest, ExitsWithTwoAndAUsageLine)
{
    WriteFileBytes(Output(), "old picture");

    const Outcome outcome = Compose(GetParam().Arguments, "A");

    EXPECT_EQ(outcome.ExitCode, 2);
    EXPECT_EQ(outcome.Out, "");
    const std::regex report("tessograph-compose: [^\n]+\nUsage: tessograph-compose [^\n]+\n");
    EXPECT_TRUE(std::regex_match(outcome.Err, report)) << outcome.Err;
    EXPECT_NE(
        outcome.Err.substr(0, outcome.Err.find('\n')).find(GetParam().Problem), std::string::npos)
        << outcome.Err;
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
}

// The whole table runs in-process (ComposeProgramTest); these show what reaches a shell.
INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliUsageTest,
    ::testing::Values(
        UsageCase { "UnknownLongOption", { "-o", "{out}", "--frobnicate=1" }, "'--frobnicate'" },
        UsageCase { "NoOutput", { "-g", "{glyphs}" }, "-o" },
        UsageCase { "ValueMissingAtTheEnd", { "-o", "{out}", "-W" }, "'-W'" },
        UsageCase { "ColourNotHex", { "-o", "{out}", "-b", "GG0000" }, "-b: 'GG0000'" },
        UsageCase { "TransparentToABmpName", { "-o", "{out}", "--transparent" }, "PNG only" },
        // Found once the text is read.
        UsageCase { "NoRoomToWrap",
            { "-o", "{out}", "-g", "{glyphs}", "--wrap", "-W", "10", "--margins", "5" },
            "--wrap" }),
    [](const auto& info) { return info.param.Name; });

struct EmptyTextCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    std::optional<std::string> FileText;
    std::string StdinText;
    // What the run tells before it finds the text empty.
    std::string Notice = "";
    friend void PrintTo(const EmptyTextCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliEmptyTextTest : public ComposeCliTest,
                                public ::testing::WithParamInterface<EmptyTextCase>
{ };

// As in the window, an empty text reads no number field, so the bad width goes unreported.
TEST_P(ComposeCliEmptyTextTest, WritesNothingAndSaysSo)
{
    WriteFileBytes(Output(), "old picture");
    if (GetParam().FileText)
        Text(*GetParam().FileText);

    const Outcome outcome = Compose(GetParam().Arguments, GetParam().StdinText);

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Out, "");
    EXPECT_EQ(outcome.Err,
        Expand(GetParam().Notice) + "tessograph-compose: the text is empty; no picture written\n");
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliEmptyTextTest,
    ::testing::Values(
        EmptyTextCase { "EmptyFile", { "-o", "{out}", "-W", "abc", "{folder}/text.txt" }, "", "" },
        EmptyTextCase { "FileStartingWithNul", { "-o", "{out}", "-W", "abc", "{folder}/text.txt" },
            std::string("\0Ab", 3), "",
            "tessograph-compose: {folder}/text.txt: the text ends at the NUL byte at offset 0; "
            "what follows it is not read\n" },
        EmptyTextCase { "EmptyStandardInput", { "-o", "{out}", "-W", "abc" }, std::nullopt, "" }),
    [](const auto& info) { return info.param.Name; });

struct FitCase
{
    std::string Name;
    std::string Text;
    std::string LineHeight;
    std::int32_t Width;
    std::int32_t Height;
    friend void PrintTo(const FitCase& row, std::ostream* out) { *out << row.Name; }
};

// Besides A (3 x 4) and b (2 x 4), a tall T of 1 x 9 pixels.
class ComposeCliFitTest : public ComposeCliTest, public ::testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        ComposeCliTest::SetUp();
        MakeOwnGlyphs("T.bmp", EncodeBmp(ReferenceFilled(1, 9, Blue)));
    }
};

// The width and height texts are not even parsed.
TEST_P(ComposeCliFitTest, IsTheRunWithTheMeasuredSize)
{
    Text(GetParam().Text);
    const fs::path fitted = m_folder / "fitted.bmp";
    const fs::path sized = m_folder / "sized.bmp";

    const Outcome fit = Compose({ "--fit", "-o", fitted.string(), "-g", "{own}", "-l",
        GetParam().LineHeight, "-b", "#00FFFF", "-W", "abc", "-H", "", "{folder}/text.txt" });
    const Outcome given = Compose({ "-o", sized.string(), "-g", "{own}", "-l",
        GetParam().LineHeight, "-b", "#00FFFF", "-W", std::to_string(GetParam().Width), "-H",
        std::to_string(GetParam().Height), "{folder}/text.txt" });

    const bool empty = GetParam().Width == 0 || GetParam().Height == 0;
    EXPECT_EQ(fit.ExitCode, 0);
    EXPECT_EQ(fit.Out, "");
    EXPECT_EQ(fit.Err,
        empty ? "tessograph-compose: nothing of the text is drawn, so " + fitted.string()
                + " is an empty file of 0 bytes\n"
              : "");
    EXPECT_EQ(given.ExitCode, 0);
    EXPECT_EQ(given.Err, "");
    const std::string bytes = ReadFileBytes(fitted);
    ASSERT_TRUE(fs::exists(fitted));
    if (empty) {
        EXPECT_EQ(bytes, "");
    } else {
        ASSERT_GE(bytes.size(), 26u);
        EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 18, 4)), GetParam().Width);
        EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 22, 4)), GetParam().Height);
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
    [](const auto& info) { return info.param.Name; });

struct CheckCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    std::string Text;
    int ExitCode;
    std::string Out;
    std::string Err = {};
    friend void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.Name; }
};

// Besides A and b, a B that is no picture, two variants of A and a variant of b that is no
// picture, which only --variants looks at.
class ComposeCliCheckTest : public ComposeCliTest, public ::testing::WithParamInterface<CheckCase>
{
protected:
    void SetUp() override
    {
        ComposeCliTest::SetUp();
        MakeOwnGlyphs("B.bmp", ReadFileBytes(TEST_DATA_DIR "/broken/A.bmp"));
        WriteFileBytes(OwnGlyphs() / "A.2.bmp", EncodeBmp(GlyphB()));
        WriteFileBytes(OwnGlyphs() / "a.3.bmp", EncodeBmp(GlyphB()));
        WriteFileBytes(OwnGlyphs() / "s_b.2.bmp", ReadFileBytes(TEST_DATA_DIR "/broken/A.bmp"));
    }
};

TEST_P(ComposeCliCheckTest, ReportsTheCharactersWithoutAReadableGlyph)
{
    const Outcome outcome = Compose(GetParam().Arguments, GetParam().Text);

    EXPECT_EQ(outcome.ExitCode, GetParam().ExitCode);
    EXPECT_EQ(outcome.Out, Expand(GetParam().Out));
    EXPECT_EQ(outcome.Err, Expand(GetParam().Err));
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
        CheckCase { "OnlyUnreadableGlyphs", { "--check", "-g", "{own}", "-t", "{table}" }, "CA", 3,
            "unreadable\t{own}/B.bmp\tBitmap image is not valid.\n"
            "2 characters, 0 without a glyph, 1 unreadable\n" },
        // The two bytes above "~" that decode to control characters.
        CheckCase { "ControlCharactersAboveTheTilde", { "--check", "-g", "{own}" }, "\x7F\x98", 3,
            "missing\tU+007F\t0x7F\tU+007F\t{own}/U+007F.bmp\t1\n"
            "missing\tU+0098\t0x98\tU+0098\t{own}/U+0098.bmp\t1\n"
            "2 characters, 2 without a glyph, 0 unreadable\n" },
        // None of the fixture's glyphs is a PNG file.
        CheckCase { "PngGlyphPaths", { "--check", "-g", "{own}", "--glyph-ext", "png" }, "Ab", 3,
            "missing\tA\t0x41\tA\t{own}/A.png\t1\n"
            "missing\tb\t0x62\ts_b\t{own}/s_b.png\t1\n"
            "2 characters, 2 without a glyph, 0 unreadable\n",
            "tessograph-compose: 2 distinct characters have no .png glyph in {own} but a .bmp one; "
            "give --glyph-ext bmp to use them\n" },
        CheckCase { "EmptyText", { "--check", "-g", "{own}" }, "", 0,
            "0 characters, 0 without a glyph, 0 unreadable\n" },
        CheckCase { "VariantsCounted", { "--check", "--variants", "-g", "{own}" }, "A\nA", 0,
            "variants\tA\t0x41\tA\t3\n"
            "2 characters, 0 without a glyph, 0 unreadable\n" },
        CheckCase { "VariantThatIsNoPicture", { "--check", "--variants", "-g", "{own}" }, "bAx", 3,
            "missing\tx\t0x78\ts_x\t{own}/s_x.bmp\t1\n"
            "unreadable\t{own}/s_b.2.bmp\tBitmap image is not valid.\n"
            "variants\tA\t0x41\tA\t3\n"
            "3 characters, 1 without a glyph, 1 unreadable\n" },
        CheckCase { "VariantsQuiet", { "--check", "--quiet", "--variants", "-g", "{own}" }, "bA", 3,
            "2 characters, 0 without a glyph, 1 unreadable\n" }),
    [](const auto& info) { return info.param.Name; });

struct PagesCase
{
    std::string Name;
    std::string Pattern;
    std::vector<std::string> Files;
    bool Png;
    friend void PrintTo(const PagesCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliPagesTest : public ComposeCliTest, public ::testing::WithParamInterface<PagesCase>
{ };

// On 7 x 8 pixels with lines of 4, the third line starts the second page.
TEST_P(ComposeCliPagesTest, WritesAFilePerPageNamedFromThePattern)
{
    const fs::path pages = m_folder / "pages";
    fs::create_directory(pages);

    const Outcome outcome
        = Compose({ "-o", (pages / GetParam().Pattern).string(), "--pages", "-g", "{glyphs}", "-W",
                      "7", "-H", "8", "-l", "4", "-b", "#0000FF" },
            "Ab\nbA\nAA");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(pages))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written, GetParam().Files);

    Bitmap first = ReferenceFilled(7, 8, Blue);
    ReferenceDraw(first, GlyphA(), 0, 0);
    ReferenceDraw(first, GlyphB(), 3, 0);
    ReferenceDraw(first, GlyphB(), 0, 4);
    ReferenceDraw(first, GlyphA(), 2, 4);
    Bitmap second = ReferenceFilled(7, 8, Blue);
    ReferenceDraw(second, GlyphA(), 0, 0);
    ReferenceDraw(second, GlyphA(), 3, 0);
    const Bitmap* expected[] = { &first, &second };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(GetParam().Files[i]);
        const std::string bytes = ReadFileBytes(pages / GetParam().Files[i]);
        if (GetParam().Png)
            ExpectPngOf(bytes, *expected[i]);
        else
            ExpectBmpOf(bytes, *expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliPagesTest,
    ::testing::Values(
        PagesCase { "ZeroPadded", "page-%03d.bmp", { "page-001.bmp", "page-002.bmp" }, false },
        PagesCase { "NumberAlone", "%d", { "1", "2" }, false },
        PagesCase { "BlankPaddedAfterAPercentSign", "100%%-%2d.bmp",
            { "100%- 1.bmp", "100%- 2.bmp" }, false },
        PagesCase { "PngFromTheName", "p%0d.PNG", { "p1.PNG", "p2.PNG" }, true }),
    [](const auto& info) { return info.param.Name; });

TEST_F(ComposeCliTest, PageThatCantBeSavedStopsTheRunAndKeepsThePagesBefore)
{
    fs::create_directory(m_folder / "p1");

    const Outcome outcome = Compose({ "-o", "{folder}/p%d/page.bmp", "--pages", "-g", "{glyphs}",
                                        "-W", "7", "-H", "4", "-l", "4" },
        "A\nb\nA");

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err,
        Expand("tessograph-compose: Cannot create file {folder}/p2/page.bmp: No such file or "
               "directory.\n"));
    Bitmap first = ReferenceFilled(7, 4, Black);
    ReferenceDraw(first, GlyphA(), 0, 0);
    ExpectBmpOf(ReadFileBytes(m_folder / "p1" / "page.bmp"), first);
}

// The pages are counted before any is written, so a glyph on a later page that can't be read
// stops the run with nothing written.
TEST_F(ComposeCliTest, GlyphOnALaterPageStopsTheRunBeforeTheFirstPage)
{
    MakeOwnGlyphs("B.bmp", ReadFileBytes(TEST_DATA_DIR "/broken/A.bmp"));
    fs::create_directory(m_folder / "pages");

    const Outcome outcome = Compose({ "-o", "{folder}/pages/%d.bmp", "--pages", "-g", "{own}", "-W",
                                        "7", "-H", "4", "-l", "4" },
        "A\nA\nB");

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err, Expand("tessograph-compose: {own}/B.bmp: Bitmap image is not valid.\n"));
    EXPECT_TRUE(fs::is_empty(m_folder / "pages"));
}

// Two lines fill a page of 7 x 8 with lines of 4; the line breaks after them, as an editor
// leaves them, make no page of their own in any output that takes pages.
TEST_F(ComposeCliTest, LineBreaksAtTheEndOfTheTextMakeNoPage)
{
    const struct
    {
        const char* Name;
        std::vector<std::string> Options;
        std::vector<std::string> Files;
    } cases[] = {
        { "page files", { "-o", "{folder}/pages/%d.bmp" }, { "1.bmp" } },
        { "transparent page files", { "-o", "{folder}/pages/%d.png", "--transparent" },
            { "1.png" } },
        { "a PDF", { "-o", "{folder}/pages/book.pdf" }, { "book.pdf" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_folder / "pages");
        fs::create_directory(m_folder / "pages");
        std::vector<std::string> arguments
            = { "--pages", "-g", "{glyphs}", "-W", "7", "-H", "8", "-l", "4" };
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());

        const Outcome outcome = Compose(arguments, "Ab\nbA\n\n\n\n");

        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Err, "");
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(m_folder / "pages"))
            written.push_back(entry.path().filename().string());
        EXPECT_EQ(written, c.Files);
    }
    EXPECT_EQ(PageSizesOf((m_folder / "pages" / "book.pdf").string()).size(), 1u);
}

struct FitLayoutCase
{
    std::string Name;
    std::vector<std::string> Layout;
    std::string Text;
    std::int32_t Width;
    std::int32_t Height;
    friend void PrintTo(const FitLayoutCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliFitLayoutTest : public ComposeCliTest,
                                public ::testing::WithParamInterface<FitLayoutCase>
{ };

// The fitted picture is the one the layout gives at the measured size.
TEST_P(ComposeCliFitLayoutTest, HoldsTheMarginsAndWrapsAtTheGivenWidth)
{
    Text(GetParam().Text);
    const fs::path fitted = m_folder / "fitted.bmp";
    const fs::path sized = m_folder / "sized.bmp";
    std::vector<std::string> fit = { "--fit", "-o", fitted.string(), "-g", "{glyphs}", "-l", "4",
        "-H", "abc", "{folder}/text.txt" };
    std::vector<std::string> given
        = { "-o", sized.string(), "-g", "{glyphs}", "-l", "4", "{folder}/text.txt" };
    fit.insert(fit.end(), GetParam().Layout.begin(), GetParam().Layout.end());
    given.insert(given.end(), GetParam().Layout.begin(), GetParam().Layout.end());
    given.insert(given.end(),
        { "-W", std::to_string(GetParam().Width), "-H", std::to_string(GetParam().Height) });

    const Outcome fitOutcome = Compose(fit);
    const Outcome givenOutcome = Compose(given);

    EXPECT_EQ(fitOutcome.ExitCode, 0);
    EXPECT_EQ(fitOutcome.Err, "");
    EXPECT_EQ(givenOutcome.ExitCode, 0);
    const std::string bytes = ReadFileBytes(fitted);
    ASSERT_GE(bytes.size(), 26u);
    EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 18, 4)), GetParam().Width);
    EXPECT_EQ(static_cast<std::int32_t>(LittleEndian(bytes, 22, 4)), GetParam().Height);
    EXPECT_EQ(bytes, ReadFileBytes(sized));
}

// The fixture has no glyph for the blank: it takes no room, but lines still break there.
INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliFitLayoutTest,
    ::testing::Values(
        FitLayoutCase { "MarginsAroundWhatIsDrawn", { "--margins", "1,2,3,4" }, "Ab\nbA", 9, 14 },
        FitLayoutCase { "WrapFitsTheHeightOnly", { "--wrap", "-W", "7" }, "Ab Ab Ab", 7, 12 },
        FitLayoutCase { "WrapWithinMargins", { "--wrap", "-W", "9", "--margins", "1,2,3,4" },
            "Ab Ab Ab", 9, 18 },
        FitLayoutCase { "CentredWithinTheWidestLine", { "--align", "centre" }, "AbA\nA", 8, 8 }),
    [](const auto& info) { return info.param.Name; });

// Every look option at once, on glyphs with a variant each, so that every kind of draw counts.
TEST_F(ComposeCliTest, TheSameSeedGivesTheSameBytes)
{
    MakeOwnGlyphs("A.2.bmp", EncodeBmp(PatternGlyph(4, 4, 0xC0)));
    WriteFileBytes(OwnGlyphs() / "s_b.2.bmp", EncodeBmp(PatternGlyph(1, 4, 0xD0)));
    Text("AbbA bAAb Ab\nbAbA AAbb\nbbAA bA");
    const auto picture = [&](std::vector<std::string> arguments) {
        const std::vector<std::string> common = { "-o", "{out}", "-g", "{own}", "-W", "40", "-H",
            "30", "-l", "6", "--wrap", "{folder}/text.txt" };
        arguments.insert(arguments.end(), common.begin(), common.end());
        const Outcome outcome = Compose(arguments);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        return ReadFileBytes(Output());
    };
    const std::vector<std::string> look
        = { "--variants", "--jitter", "2,1", "--spacing-jitter", "2", "--line-jitter", "3,2" };
    const auto seeded = [&](const std::string& seed) {
        std::vector<std::string> arguments = look;
        arguments.insert(arguments.end(), { "--seed", seed });
        return picture(arguments);
    };

    const std::string first = seeded("7");
    EXPECT_EQ(seeded("7"), first);
    EXPECT_NE(seeded("8"), first);
    EXPECT_EQ(picture(look), seeded("1"));
    EXPECT_EQ(seeded("18446744073709551615"), seeded("18446744073709551615"));
    // A seed alone chooses nothing.
    EXPECT_EQ(picture({ "--seed", "7" }), picture({}));
}

// The look options: the glyph W is one row of white, black, grey and green, drawn on a picture
// one pixel wider over the background #C86433. The values are the painter's, worked out by
// hand from its formulas.
constexpr Pixel Paper = OpaquePixel(200, 100, 51);
constexpr Pixel Ink = OpaquePixel(20, 40, 200);
constexpr Pixel GlyphBlue = OpaquePixel(10, 20, 240);

Bitmap ToneRow()
{
    Bitmap row(4, 1);
    const Pixel pixels[]
        = { OpaquePixel(255, 255, 255), Black, OpaquePixel(128, 128, 128), OpaquePixel(0, 255, 0) };
    for (std::int32_t x = 0; x < 4; ++x)
        row.Set(x, 0, pixels[x]);
    return row;
}

// A PNG glyph of blue and black pixels with alphas of their own.
std::string AlphaRowPng()
{
    TransparentPicture glyph(4, 1);
    const Pixel pixels[] = { GlyphBlue, GlyphBlue, GlyphBlue, Black };
    const std::uint8_t alphas[] = { 0, 128, 255, 128 };
    for (std::int32_t x = 0; x < 4; ++x) {
        glyph.Colour.Set(x, 0, pixels[x]);
        glyph.Alpha.Set(x, 0, alphas[x]);
    }
    return EncodeTransparentPng(glyph);
}

struct LookCase
{
    std::string Name;
    std::vector<std::string> Options;
    bool PngGlyph;
    std::vector<Pixel> Row;
    friend void PrintTo(const LookCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliLookTest : public ComposeCliTest, public ::testing::WithParamInterface<LookCase>
{ };

TEST_P(ComposeCliLookTest, DrawsTheGlyphOverTheBackgroundAsAsked)
{
    const LookCase& row = GetParam();
    if (row.PngGlyph)
        MakeOwnGlyphs("W.png", AlphaRowPng());
    else
        MakeOwnGlyphs("W.bmp", EncodeBmp(ToneRow()));
    std::vector<std::string> arguments
        = { "-o", "{out}", "-g", "{own}", "-W", "5", "-H", "1", "-b", "#C86433" };
    arguments.insert(arguments.end(), row.Options.begin(), row.Options.end());

    const Outcome outcome = Compose(arguments, "W");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    Bitmap expected(5, 1);
    for (std::int32_t x = 0; x < 5; ++x)
        expected.Set(x, 0, x < 4 ? row.Row[static_cast<std::size_t>(x)] : Paper);
    ExpectBmpOf(ReadFileBytes(Output()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliLookTest,
    ::testing::Values(LookCase { "Multiply", { "--blend", "multiply" }, false,
                          { Paper, Black, OpaquePixel(100, 50, 26), OpaquePixel(0, 100, 0) } },
        LookCase { "Ink", { "--ink", "1428C8" }, false,
            { Paper, Ink, OpaquePixel(110, 70, 125), OpaquePixel(126, 75, 112) } },
        LookCase { "InkMultiplied", { "--ink=#1428c8", "--blend=multiply" }, false,
            { Paper, OpaquePixel(16, 16, 40), OpaquePixel(108, 58, 46),
                OpaquePixel(124, 65, 46) } },
        LookCase { "OverIsThePlainCopy", { "--blend", "over" }, false,
            { OpaquePixel(255, 255, 255), Black, OpaquePixel(128, 128, 128),
                OpaquePixel(0, 255, 0) } },
        // The PNG glyph's alpha is its coverage without any blend asked; the W.bmp beside it
        // is not looked at.
        LookCase { "PngGlyphAlphaOverTheBackground", { "--glyph-ext", "png" }, true,
            { Paper, OpaquePixel(105, 60, 146), GlyphBlue, OpaquePixel(100, 50, 25) } },
        LookCase { "PngGlyphAlphaMultiplied", { "--glyph-ext", "png", "--blend", "multiply" }, true,
            { Paper, OpaquePixel(104, 54, 49), OpaquePixel(8, 8, 48), OpaquePixel(100, 50, 25) } }),
    [](const auto& info) { return info.param.Name; });

// What libpng reads back of a transparent PNG: its colours and its alphas, pixel by pixel.
void ExpectTransparentPngOf(const std::string& bytes, const std::vector<Pixel>& colours,
    const std::vector<std::uint8_t>& alphas)
{
    ASSERT_GE(bytes.size(), 33u);
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<png_byte> rgba = RgbaOf(bytes, width, height);
    ASSERT_EQ(width, colours.size());
    ASSERT_EQ(height, 1u);
    for (std::size_t x = 0; x < colours.size(); ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(OpaquePixel(rgba[x * 4], rgba[x * 4 + 1], rgba[x * 4 + 2]), colours[x]);
        EXPECT_EQ(rgba[x * 4 + 3], alphas[x]);
    }
}

// Each pixel is as opaque as the glyph covers it: in an ink, 255 less its luminance (green's
// 149.685 rounds to 150); in its own colours, 255 less its darkest channel, so that a grey
// edge becomes black at part coverage and green stays green, and the picture over white looks
// as the glyph does. Where nothing covers a pixel, it stays black.
TEST_F(ComposeCliTest, TransparentPngHoldsTheCoverageAsAlpha)
{
    MakeOwnGlyphs("W.bmp", EncodeBmp(ToneRow()));
    const struct
    {
        const char* Name;
        std::vector<std::string> Options;
        std::vector<Pixel> Colours;
        std::vector<std::uint8_t> Alphas;
    } cases[] = {
        { "in the ink", { "--ink", "#1428C8" }, { Black, Ink, Ink, Ink, Black },
            { 0, 255, 127, 105, 0 } },
        { "in the glyph's own colours", {}, { Black, Black, Black, OpaquePixel(0, 255, 0), Black },
            { 0, 255, 127, 255, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path output = m_folder / "text.png";
        std::vector<std::string> arguments = { "-o", output.string(), "-g", "{own}", "-W", "5",
            "-H", "1", "-b", "#C86433", "--transparent" };
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());

        const Outcome outcome = Compose(arguments, "W");

        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Err, "");
        ExpectTransparentPngOf(ReadFileBytes(output), c.Colours, c.Alphas);
    }
}

TEST_F(ComposeCliTest, TransparentPagesAreEachATransparentPng)
{
    MakeOwnGlyphs("W.bmp", EncodeBmp(ToneRow()));
    fs::create_directory(m_folder / "pages");

    const Outcome outcome
        = Compose({ "-o", "{folder}/pages/%d.png", "--pages", "--transparent", "--ink", "1428C8",
                      "-g", "{own}", "-W", "5", "-H", "1", "-l", "1" },
            "W\n\nW");

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    const std::vector<Pixel> inked = { Black, Ink, Ink, Ink, Black };
    ExpectTransparentPngOf(
        ReadFileBytes(m_folder / "pages" / "1.png"), inked, { 0, 255, 127, 105, 0 });
    ExpectTransparentPngOf(ReadFileBytes(m_folder / "pages" / "2.png"),
        std::vector<Pixel>(5, Black), { 0, 0, 0, 0, 0 });
    ExpectTransparentPngOf(
        ReadFileBytes(m_folder / "pages" / "3.png"), inked, { 0, 255, 127, 105, 0 });
}

// A paper tiled from the top-left corner under the glyph A at (0, 0), cut at the right and
// bottom edges: smaller than the page, larger, larger one way only, and under a page measured
// with --fit (the glyph's 3 x 4). Only the part a page shows is read of it.
TEST_F(ComposeCliTest, PaperFileIsTiledUnderTheText)
{
    const struct
    {
        const char* Name;
        std::int32_t Width;
        std::int32_t Height;
        std::vector<std::string> Size;
        std::int32_t PageWidth;
        std::int32_t PageHeight;
    } sizes[] = {
        { "3 x 2 on 7 x 5", 3, 2, { "-W", "7", "-H", "5" }, 7, 5 },
        { "10 x 7 on 7 x 5", 10, 7, { "-W", "7", "-H", "5" }, 7, 5 },
        { "10 x 2 on 7 x 5", 10, 2, { "-W", "7", "-H", "5" }, 7, 5 },
        { "2 x 9 on 7 x 5", 2, 9, { "-W", "7", "-H", "5" }, 7, 5 },
        { "10 x 7 on a measured page", 10, 7, { "--fit" }, 3, 4 },
    };
    for (const auto& size : sizes) {
        const Bitmap tile = PatternGlyph(size.Width, size.Height, 0x77);
        // Where the paper's alpha lets the background through.
        const auto hole = [](std::int32_t x, std::int32_t y) { return x % 3 == 1 && y % 2 == 0; };
        TransparentPicture holed(size.Width, size.Height);
        holed.Colour = tile;
        holed.Alpha = AlphaPlane(size.Width, size.Height, 255);
        for (std::int32_t y = 0; y < size.Height; ++y)
            for (std::int32_t x = 0; x < size.Width; ++x)
                if (hole(x, y))
                    holed.Alpha.Set(x, y, 0);
        const struct
        {
            const char* Name;
            std::string FileName;
            std::string Bytes;
            bool Holed;
        } files[] = {
            { "BMP", "paper.bmp", EncodeBmp(tile), false },
            { "PNG", "paper.png", EncodePng(tile), false },
            { "PNG under another name", "paper.bmp", EncodePng(tile), false },
            { "PNG with alpha", "paper.png", EncodeTransparentPng(holed), true },
        };
        for (const auto& file : files) {
            SCOPED_TRACE(testing::Message() << size.Name << ", " << file.Name);
            WriteFileBytes(m_folder / file.FileName, file.Bytes);
            std::vector<std::string> arguments = { "-o", "{out}", "-g", "{glyphs}", "-b", "#0000FF",
                "--paper", "{folder}/" + file.FileName };
            arguments.insert(arguments.end(), size.Size.begin(), size.Size.end());

            const Outcome outcome = Compose(arguments, "A");

            EXPECT_EQ(outcome.ExitCode, 0);
            EXPECT_EQ(outcome.Err, "");
            Bitmap expected(size.PageWidth, size.PageHeight);
            for (std::int32_t y = 0; y < size.PageHeight; ++y) {
                for (std::int32_t x = 0; x < size.PageWidth; ++x) {
                    const std::int32_t tileX = x % size.Width;
                    const std::int32_t tileY = y % size.Height;
                    expected.Set(
                        x, y, file.Holed && hole(tileX, tileY) ? Blue : tile.At(tileX, tileY));
                }
            }
            ReferenceDraw(expected, GlyphA(), 0, 0);
            ExpectBmpOf(ReadFileBytes(Output()), expected);
        }
    }
}

// Zero bytes decode to a picture without pixels, which has nothing to tile.
// Pixels that can't be had are the fault of the options that sized the picture.
TEST_F(ComposeCliTest, PictureWithoutMemoryNamesItsSizeOptions)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#endif
    const struct
    {
        const char* Name;
        std::vector<std::string> Size;
        std::string Message;
    } cases[] = {
        { "width and height", { "-W", "20000", "-H", "20000" },
            "-W, -H: Cannot make an image of 20000 x 20000 pixels: not enough memory." },
        { "paper at a resolution", { "--page", "a4", "--dpi", "2400" },
            "--dpi, --page: Cannot make an image of 19843 x 28063 pixels: not enough memory." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Invocation invocation;
        invocation.Executable = "/bin/sh";
        invocation.Arguments = { "-c", "ulimit -v 400000 && exec \"$0\" \"$@\"", COMPOSE_EXECUTABLE,
            "-o", "{out}", "-g", "{glyphs}" };
        invocation.Arguments.insert(invocation.Arguments.end(), c.Size.begin(), c.Size.end());
        invocation.Input = "A";
        const Outcome outcome = Run(invocation);
        EXPECT_EQ(outcome.ExitCode, 1);
        EXPECT_EQ(outcome.Err, "tessograph-compose: " + c.Message + "\n");
    }
}

TEST_F(ComposeCliTest, PaperWithoutPixelsIsRefused)
{
    WriteFileBytes(m_folder / "paper.bmp", "");

    const Outcome outcome
        = Compose({ "-o", "{out}", "-g", "{glyphs}", "--paper", "{folder}/paper.bmp" }, "A");

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(
        outcome.Err, Expand("tessograph-compose: {folder}/paper.bmp: The paper has no pixels.\n"));
    EXPECT_FALSE(fs::exists(Output()));
}

// On 7 x 9 pixels over blue, with lines of 4: the rules, then the margin rule, under the glyph
// A (3 x 4) at the top margin.
TEST_F(ComposeCliTest, RulesAndTheMarginRuleLieUnderTheText)
{
    const Pixel Green = OpaquePixel(0, 255, 0);
    const Pixel Red = OpaquePixel(255, 0, 0);
    const Pixel RuleDefault = OpaquePixel(0xA8, 0xC4, 0xE0);
    const Pixel MarginDefault = OpaquePixel(0xE0, 0x60, 0x60);
    const struct
    {
        const char* Name;
        std::vector<std::string> Options;
        std::int32_t Top;
        std::vector<std::int32_t> Rows;
        Pixel RuleColour;
        std::optional<std::int32_t> MarginX;
        Pixel MarginColour;
    } cases[] = {
        { "line grid below the top margin",
            { "--rules", "line,#00FF00", "--margins", "0,1,0,0", "--margin-rule", "5,#FF0000" }, 1,
            { 4, 8 }, Green, 5, Red },
        // The first rule above the picture is dropped.
        { "line grid from a row given", { "--rules", "line,00ff00,-2" }, 0, { 2, 6 }, Green,
            std::nullopt, Red },
        { "spacing with the default colour and a row given", { "--rules", "3,,1" }, 0, { 1, 4, 7 },
            RuleDefault, std::nullopt, Red },
        { "spacing alone", { "--rules", "4" }, 0, { 3, 7 }, RuleDefault, std::nullopt, Red },
        { "margin rule alone", { "--margin-rule", "6" }, 0, {}, Green, 6, MarginDefault },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> arguments
            = { "-o", "{out}", "-g", "{glyphs}", "-W", "7", "-H", "9", "-l", "4", "-b", "0000FF" };
        arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());

        const Outcome outcome = Compose(arguments, "A");

        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Err, "");
        Bitmap expected = ReferenceFilled(7, 9, Blue);
        for (const std::int32_t y : c.Rows)
            for (std::int32_t x = 0; x < 7; ++x)
                expected.Set(x, y, c.RuleColour);
        if (c.MarginX)
            for (std::int32_t y = 0; y < 9; ++y)
                expected.Set(*c.MarginX, y, c.MarginColour);
        ReferenceDraw(expected, GlyphA(), 0, c.Top);
        ExpectBmpOf(ReadFileBytes(Output()), expected);
    }
}

// A PNG glyph that claims 100000 x 100000 pixels in a few bytes is refused from its header: the
// run's resident memory stays far below the 30 GB its pixels would take. Measured rather than
// capped, since a sanitizer's shadow memory needs more address space than any cap would leave.
TEST_F(ComposeCliTest, PngGlyphClaimingAHugePictureIsRefusedWithBoundedMemory)
{
    MakeOwnGlyphs("A.png",
        HandMade(Header(100000, 100000, 8, PNG_COLOR_TYPE_RGB), "", std::string(1000, '\0')));
    WriteFileBytes(Output(), "old picture");

    const Outcome outcome = Compose({ "-o", "{out}", "-g", "{own}", "--glyph-ext", "png" }, "A");

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err,
        Expand("tessograph-compose: {own}/A.png: PNG image is not valid: its data can't hold "
               "100000 x 100000 pixels.\n"));
    EXPECT_LT(outcome.PeakKilobytes, 64 << 10);
    EXPECT_EQ(ReadFileBytes(Output()), "old picture");
}

// A BMP file's headers and palette, for pixel data of dataSize bytes that follows them.
std::string BmpHeaders(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel,
    std::uint32_t compression, const std::vector<Pixel>& palette, std::uint64_t dataSize)
{
    std::string bytes;
    const auto put = [&bytes](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>(value >> (8 * i));
    };
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
    bytes += "BM";
    put(offset + dataSize, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(bitsPerPixel, 2);
    put(compression, 4);
    put(dataSize, 4);
    put(2835, 4);
    put(2835, 4);
    put(palette.size(), 4);
    put(0, 4);
    for (const Pixel colour : palette)
        put(colour & 0xFFFFFF, 4);
    return bytes;
}

// The file's headers, then zeros up to its size, as a file system holds them without storing
// them: a file of gigabytes costs nothing to make.
void WriteSparseFile(const fs::path& path, const std::string& start, std::uint64_t size)
{
    WriteFileBytes(path, start);
    fs::resize_file(path, size);
}

const Pixel PaletteGreen = OpaquePixel(0x30, 0xC0, 0x50);

// 19800 x 19800 in RLE8, whose stream ends at once, left out pixels taking palette entry 0:
// 392 million pixels claimed in 1.5 MB, within the reader's 256 pixels a byte.
std::string LargeRle8Bmp()
{
    const std::string stream = std::string("\0\x01", 2) + std::string(1572862, '\0');
    return BmpHeaders(19800, 19800, 8, 1, { PaletteGreen }, stream.size()) + stream;
}

// Blue, with the area given black: a black glyph of that size drawn at the top-left corner.
Bitmap BlueUnderBlack(std::int32_t width, std::int32_t height)
{
    Bitmap picture = ReferenceFilled(64, 64, Blue);
    ReferenceDraw(picture, ReferenceFilled(width, height, Black), 0, 0);
    return picture;
}

// The glyph A over a paper of one colour.
Bitmap GlyphAOver(Pixel paper)
{
    Bitmap picture = ReferenceFilled(64, 64, paper);
    ReferenceDraw(picture, GlyphA(), 0, 0);
    return picture;
}

struct BoundCase
{
    std::string Name;
    // Puts the files into the test's folder, giving the options that name them.
    std::function<std::vector<std::string>(const fs::path& folder)> Make;
    // What the run reports, or the picture it makes when it reports nothing.
    std::string Error;
    std::function<Bitmap()> Picture;
    friend void PrintTo(const BoundCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliBoundTest : public ComposeCliTest, public ::testing::WithParamInterface<BoundCase>
{ };

// Composed into 64 x 64 over blue, every glyph, variant or paper file, whatever it claims or
// holds, takes less than 64 MiB beyond the peak of the same run with the fixture glyphs alone.
TEST_P(ComposeCliBoundTest, StaysWithin64MiBOfAPlainRun)
{
    const std::vector<std::string> common
        = { "-o", "{out}", "-W", "64", "-H", "64", "-b", "#0000FF" };
    std::vector<std::string> plain = common;
    plain.insert(plain.end(), { "-g", "{glyphs}" });
    const Outcome baseline = Compose(plain, "A");
    ASSERT_EQ(baseline.ExitCode, 0) << baseline.Err;
    std::vector<std::string> arguments = common;
    const std::vector<std::string> files = GetParam().Make(m_folder);
    arguments.insert(arguments.end(), files.begin(), files.end());
    WriteFileBytes(Output(), "old picture");

    const Outcome outcome = Compose(arguments, "A");

    // ThreadSanitizer's shadow of the memory a run touches, several times its size, counts in
    // the peak; the other builds measure the bound.
#if !defined(__SANITIZE_THREAD__)
    EXPECT_LT(outcome.PeakKilobytes - baseline.PeakKilobytes, 64 << 10)
        << "peak " << outcome.PeakKilobytes << " KiB, plain " << baseline.PeakKilobytes << " KiB";
#endif
    if (!GetParam().Error.empty()) {
        EXPECT_EQ(outcome.ExitCode, 1);
        EXPECT_EQ(outcome.Err, Expand("tessograph-compose: " + GetParam().Error + ".\n"));
        EXPECT_EQ(ReadFileBytes(Output()), "old picture");
        return;
    }
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    ExpectBmpOf(ReadFileBytes(Output()), GetParam().Picture());
}

// An A.png glyph in a folder of its own, the only glyph the text "A" needs.
std::function<std::vector<std::string>(const fs::path&)> PngGlyph(std::function<std::string()> file)
{
    return [file](const fs::path& folder) {
        WriteFileBytes(folder / "png" / "A.png", file());
        return std::vector<std::string> { "-g", (folder / "png").string(), "--glyph-ext", "png" };
    };
}

// The fixture glyphs, with an A.bmp of the test's own.
std::function<std::vector<std::string>(const fs::path&)> BmpGlyph(
    std::function<void(const fs::path& file)> write)
{
    return [write](const fs::path& folder) {
        write(folder / "own" / "A.bmp");
        return std::vector<std::string> { "-g", (folder / "own").string() };
    };
}

std::function<std::vector<std::string>(const fs::path&)> PaperFile(
    const std::string& name, std::function<std::string()> file)
{
    return [name, file](const fs::path& folder) {
        WriteFileBytes(folder / name, file());
        return std::vector<std::string> { "-g", (folder / "glyphs").string(), "--paper",
            (folder / name).string() };
    };
}

// The text "A" drawn with variants: A.bmp, then a second variant of junk zeros.
std::function<std::vector<std::string>(const fs::path&)> JunkVariant(std::uint64_t size)
{
    return [size](const fs::path& folder) {
        WriteFileBytes(folder / "own" / "A.bmp", EncodeBmp(GlyphA()));
        WriteSparseFile(folder / "own" / "A.2.bmp", "", size);
        return std::vector<std::string> { "-g", (folder / "own").string(), "--variants" };
    };
}

const std::string TooLongRows
    = "{folder}/png/A.png: PNG image is not valid: its rows of 715827864 pixels take more than "
      "the 16 MiB a row may take";

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliBoundTest,
    ::testing::Values(
        // Rows of 89 MB as the file stores them, 2.9 GB expanded: refused from their header.
        BoundCase { "PngGlyphWithRowsTooLong",
            PngGlyph([] { return BlackOneBitPng(715827864, 1); }), TooLongRows, {} },
        BoundCase { "InterlacedPngGlyphWithRowsTooLong",
            PngGlyph([] { return BlackOneBitPng(715827864, 1, true); }), TooLongRows, {} },
        // The image data's 10 bytes can't hold the header's picture, whatever the rest holds.
        BoundCase { "PngGlyphWithLittleImageData", PngGlyph([] {
                       return WithImageData(Header(715827864, 1, 1, PNG_COLOR_TYPE_GRAY),
                           Chunk("abCd", std::string(90000, '\0')),
                           Deflated(std::string(1000, '\0')).substr(0, 10));
                   }),
            "{folder}/png/A.png: PNG image is not valid: its data can't hold 715827864 x 1 "
            "pixels",
            {} },
        // Rows of 12.5 MB as stored, 400 MB expanded.
        BoundCase { "WidePngGlyph", PngGlyph([] { return BlackOneBitPng(100000000, 1); }), "",
            [] { return BlueUnderBlack(64, 1); } },
        // Passes whose rows, kept whole across the passes, would take 1.6 GB.
        BoundCase { "WideInterlacedPngGlyph",
            PngGlyph([] { return BlackOneBitPng(10000000, 40, true); }), "",
            [] { return BlueUnderBlack(64, 40); } },
        BoundCase { "Rle8Glyph",
            BmpGlyph([](const fs::path& file) { WriteFileBytes(file, LargeRle8Bmp()); }), "",
            [] { return ReferenceFilled(64, 64, PaletteGreen); } },
        // One palette entry: every index of the 77 MiB is read, for one beyond it.
        BoundCase { "ShortPaletteBmpGlyphReadWhole", BmpGlyph([](const fs::path& file) {
                       const std::uint64_t data = 9000ull * 9000;
                       const std::string headers
                           = BmpHeaders(9000, 9000, 8, 0, { PaletteGreen }, data);
                       WriteSparseFile(file, headers, headers.size() + data);
                   }),
            "", [] { return ReferenceFilled(64, 64, PaletteGreen); } },
        BoundCase { "BmpGlyphOf2GB", BmpGlyph([](const fs::path& file) {
                       const std::uint64_t data = 78000ull * 27000;
                       const std::string headers = BmpHeaders(26000, 27000, 24, 0, {}, data);
                       WriteSparseFile(file, headers, headers.size() + data);
                   }),
            "", [] { return BlueUnderBlack(64, 64); } },
        // 26000 x 27000 in 85 KB, its top-left corner striped: 2 GB as a picture.
        BoundCase { "LargePngPaper",
            PaperFile("paper.png",
                [] {
                    const std::string rows
                        = DeflatedRows(27000, [](std::uint64_t y, std::string& row) {
                              row.assign(1 + 3250, '\0');
                              if (y < 64)
                                  row.replace(1, 8, 8, static_cast<char>(y % 2 == 0 ? 0xF0 : 0x0F));
                          });
                    return WithImageData(Header(26000, 27000, 1, PNG_COLOR_TYPE_GRAY), "", rows);
                }),
            "",
            [] {
                Bitmap picture(64, 64);
                for (std::int32_t y = 0; y < 64; ++y)
                    for (std::int32_t x = 0; x < 64; ++x)
                        picture.Set(
                            x, y, (x % 8 < 4) == (y % 2 == 0) ? OpaquePixel(255, 255, 255) : Black);
                ReferenceDraw(picture, GlyphA(), 0, 0);
                return picture;
            } },
        BoundCase { "Rle8Paper", PaperFile("paper.bmp", LargeRle8Bmp), "",
            [] { return GlyphAOver(PaletteGreen); } },
        BoundCase { "JunkVariantOf300MB", JunkVariant(300 << 20),
            "{folder}/own/A.2.bmp: Bitmap image is not valid", {} },
        BoundCase { "JunkVariantOf3GB", JunkVariant(3ull << 30),
            "{folder}/own/A.2.bmp: Bitmap image is not valid", {} }),
    [](const auto& info) { return info.param.Name; });

TEST_F(ComposeCliTest, HelpIsTheHelpTextOnStdout)
{
    for (const std::string option : { "-h", "--help" }) {
        SCOPED_TRACE(option);
        const Outcome outcome = Compose({ option });

        EXPECT_EQ(outcome.ExitCode, 0);
        EXPECT_EQ(outcome.Err, "");
        EXPECT_EQ(outcome.Out, ComposeHelpText());
    }
}

TEST_F(ComposeCliTest, VersionIsOneLineOnStdout)
{
    const Outcome outcome = Compose({ "--version" });

    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    EXPECT_TRUE(
        std::regex_match(outcome.Out, std::regex("tessograph-compose [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << outcome.Out;
}

// The pages of ComposeCliPagesTest, as one PDF at 72 dpi: a pixel is a point.
TEST_F(ComposeCliTest, PdfHoldsEveryPageAtItsResolution)
{
    const std::string pdf = (m_folder / "Book.PDF").string();
    const std::vector<std::string> options = { "--pages", "--dpi", "72", "-g", "{glyphs}", "-W",
        "7", "-H", "8", "-l", "4", "-b", "#0000FF" };
    std::vector<std::string> arguments = { "-o", pdf };
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome outcome = Compose(arguments, "Ab\nbA\nAA");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const std::vector<PointSize> sizes = PageSizesOf(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    for (const PointSize& size : sizes) {
        EXPECT_DOUBLE_EQ(size.Width, 7);
        EXPECT_DOUBLE_EQ(size.Height, 8);
    }
    Bitmap first = ReferenceFilled(7, 8, Blue);
    ReferenceDraw(first, GlyphA(), 0, 0);
    ReferenceDraw(first, GlyphB(), 3, 0);
    ReferenceDraw(first, GlyphB(), 0, 4);
    ReferenceDraw(first, GlyphA(), 2, 4);
    Bitmap second = ReferenceFilled(7, 8, Blue);
    ReferenceDraw(second, GlyphA(), 0, 0);
    ReferenceDraw(second, GlyphA(), 3, 0);
    const std::vector<Bitmap> images = ImagesOf(pdf, m_temporary);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(SamePicture(images[0], first));
    EXPECT_TRUE(SamePicture(images[1], second));
    ExpectPdfHoldsThePngPages(pdf, options, "Ab\nbA\nAA");
}

// Without --pages the one picture is the one page, cut as in the other formats; its size in
// points comes from the default resolution.
TEST_F(ComposeCliTest, PdfWithoutPagesIsThePictureAtThreeHundredDpi)
{
    const std::string pdf = (m_folder / "one.pdf").string();
    const Outcome outcome = Compose(
        { "-o", pdf, "-g", "{glyphs}", "-W", "300", "-H", "150", "-l", "4" }, "Ab\nbA\nAA");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const std::vector<PointSize> sizes = PageSizesOf(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_DOUBLE_EQ(sizes[0].Width, 72);
    EXPECT_DOUBLE_EQ(sizes[0].Height, 36);
    ExpectPdfHoldsThePngPages(
        pdf, { "-g", "{glyphs}", "-W", "300", "-H", "150", "-l", "4" }, "Ab\nbA\nAA");
}

// 200 inches at 72 dpi: the largest side a PDF page can have.
TEST_F(ComposeCliTest, PdfPageOfTheLargestSideIsWritten)
{
    const std::vector<std::string> options
        = { "-g", "{glyphs}", "--dpi", "72", "-W", "14400", "-H", "4", "-b", "#0000FF" };
    std::vector<std::string> arguments = { "-o", "{folder}/wide.pdf" };
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome outcome = Compose(arguments, "AbAb");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const std::vector<PointSize> sizes = PageSizesOf((m_folder / "wide.pdf").string());
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_DOUBLE_EQ(sizes[0].Width, 14400);
    ExpectPdfHoldsThePngPages(m_folder / "wide.pdf", options, "AbAb");
}

// Nothing of the time or the place goes into the file: a second run, and a run onto standard
// output, give the same bytes.
TEST_F(ComposeCliTest, PdfIsTheSameBytesOnEveryRunAndOnStandardOutput)
{
    const std::vector<std::string> pages
        = { "--pages", "-g", "{glyphs}", "-W", "7", "-H", "8", "-l", "4", "--jitter", "1" };
    std::vector<std::string> files;
    for (const std::string name : { "first.pdf", "second.pdf" }) {
        std::vector<std::string> arguments = { "-o", (m_folder / name).string() };
        arguments.insert(arguments.end(), pages.begin(), pages.end());
        const Outcome outcome = Compose(arguments, "Ab\nbA\nAA\nbb");
        ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
        files.push_back(ReadFileBytes(m_folder / name));
    }
    EXPECT_TRUE(files[0] == files[1]);
    ExpectPdfHoldsThePngPages(m_folder / "first.pdf", pages, "Ab\nbA\nAA\nbb");

    const std::vector<std::string> picture = { "-g", "{glyphs}", "-W", "7", "-H", "8", "-l", "4" };
    std::vector<std::string> toFile = { "-o", "{folder}/picture.pdf" };
    toFile.insert(toFile.end(), picture.begin(), picture.end());
    ASSERT_EQ(Compose(toFile, "Ab").ExitCode, 0);
    std::vector<std::string> toStandardOutput = { "-o", "-", "--format", "pdf" };
    toStandardOutput.insert(toStandardOutput.end(), picture.begin(), picture.end());
    const Outcome streamed = Compose(toStandardOutput, "Ab");
    ASSERT_EQ(streamed.ExitCode, 0) << streamed.Err;
    EXPECT_TRUE(streamed.Out == ReadFileBytes(m_folder / "picture.pdf"));
    ExpectPdfHoldsThePngPages(m_folder / "picture.pdf", picture, "Ab");
}

struct PdfFailureCase
{
    std::string Name;
    std::vector<std::string> Arguments;
    std::string Text;
    // The run's file-size limit, so that the file can't be written to its end.
    std::optional<int> FileSizeLimit;
    bool ReadOnly;
    std::string Message;
    friend void PrintTo(const PdfFailureCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliPdfFailureTest : public ComposeCliTest,
                                 public ::testing::WithParamInterface<PdfFailureCase>
{ };

// Pages are written as they are made, into a file beside the old one: a failure on a later page
// leaves the old PDF as it was, and nothing beside it.
TEST_P(ComposeCliPdfFailureTest, KeepsTheOldPdfAndLeavesNothingBeside)
{
    const fs::path output = m_folder / "out" / "book.pdf";
    const std::string old = "%PDF-1.4 the old book\n";
    WriteFileBytes(output, old);
    if (GetParam().ReadOnly)
        fs::permissions(output, fs::perms::owner_read | fs::perms::group_read);
    MakeOwnGlyphs("s_b.bmp", ReadFileBytes(TEST_DATA_DIR "/broken/A.bmp"));

    Invocation invocation { GetParam().Arguments, GetParam().Text, {} };
    if (GetParam().FileSizeLimit) {
        invocation.Arguments.insert(invocation.Arguments.begin(),
            { "--fsize=" + std::to_string(*GetParam().FileSizeLimit), COMPOSE_EXECUTABLE });
        invocation.Executable = "/usr/bin/prlimit";
    }
    const Outcome outcome = Run(invocation);

    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err, "tessograph-compose: " + Expand(GetParam().Message) + "\n");
    EXPECT_TRUE(ReadFileBytes(output) == old);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(output.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "book.pdf" });
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliPdfFailureTest,
    ::testing::Values(PdfFailureCase { "GlyphOnALaterPageNotABmp",
                          { "-o", "{folder}/out/book.pdf", "--pages", "-g", "{own}", "-W", "7",
                              "-H", "8", "-l", "4" },
                          "AA\nAA\nAA\nAA\nbA", std::nullopt, false,
                          "{own}/s_b.bmp: Bitmap image is not valid." },
        PdfFailureCase { "FileSizeLimitAfterSomePages",
            { "-o", "{folder}/out/book.pdf", "--pages", "-g", "{glyphs}", "-W", "7", "-H", "8",
                "-l", "4" },
            std::string(40, '\n') + "A", 4096, false,
            "{folder}/out/book.pdf: Stream write error: File too large." },
        PdfFailureCase { "ReadOnlyFile",
            { "-o", "{folder}/out/book.pdf", "-g", "{glyphs}", "-W", "7", "-H", "8" }, "A",
            std::nullopt, true,
            "Cannot create file {folder}/out/book.pdf: the file is read-only." }),
    [](const auto& info) { return info.param.Name; });

// Each page is written as it is made, so the run's peak memory is that of one page on one
// thread, and of about threads + 2 pages on more, whatever the page count. The paper is noise,
// which deflate can't shrink: a document gathered in memory would grow by about a page's pixels
// with every page.
TEST_F(ComposeCliTest, PdfPeakMemoryIsTheSameForAnyPageCount)
{
    constexpr std::int32_t Width = 400;
    constexpr std::int32_t Height = 300;
    Bitmap noise(Width, Height);
    std::uint32_t state = 2024;
    for (std::int32_t y = 0; y < Height; ++y)
        for (std::int32_t x = 0; x < Width; ++x) {
            state = state * 1103515245u + 12345u;
            noise.Set(x, y, OpaquePixel(state >> 24, state >> 16, state >> 8));
        }
    WriteFileBytes(m_folder / "noise.bmp", EncodeBmp(noise));
    const std::vector<std::string> options
        = { "--pages", "-g", "{glyphs}", "-W", std::to_string(Width), "-H", std::to_string(Height),
              "-l", "4", "--paper", "{folder}/noise.bmp" };

    const auto peakOf = [&](int pages, int threads) {
        SCOPED_TRACE(std::to_string(pages) + " pages, " + std::to_string(threads) + " threads");
        // A page holds 75 lines of 4 pixels.
        std::string text;
        for (int line = 0; line < 75 * (pages - 1) + 1; ++line)
            text += "Ab\n";
        std::vector<std::string> arguments
            = { "-o", "{folder}/book.pdf", "--threads", std::to_string(threads) };
        arguments.insert(arguments.end(), options.begin(), options.end());
        const Outcome outcome = Compose(arguments, text);
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
        EXPECT_EQ(
            PageSizesOf((m_folder / "book.pdf").string()).size(), static_cast<std::size_t>(pages));
        ExpectPdfHoldsThePngPages(m_folder / "book.pdf", options, text);
        return outcome.PeakKilobytes;
    };
    [[maybe_unused]] const long one = peakOf(1, 1);
    [[maybe_unused]] const long tenOnOne = peakOf(10, 1);
    [[maybe_unused]] const long eightyOnOne = peakOf(80, 1);
    [[maybe_unused]] const long ten = peakOf(10, 4);
    [[maybe_unused]] const long eighty = peakOf(80, 4);
    // What the sanitizers hold, AddressSanitizer's quarantine of freed blocks and
    // ThreadSanitizer's shadow of the memory touched, counts in the peak; the other builds
    // measure the bounds.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LE(tenOnOne, one * 1.2) << one << " kB for 1 page";
    EXPECT_LE(eightyOnOne, one * 1.2) << one << " kB for 1 page";
    EXPECT_LE(eighty, ten * 1.2) << ten << " kB for 10 pages, " << eighty << " for 80";
    // Each page more in memory holds its pixels, their deflated copy and deflate's tables.
    constexpr long PageKilobytes = 3 * (Width * Height * 3 >> 10);
    EXPECT_LE(eighty - one, (4 + 2) * PageKilobytes)
        << one << " kB for 1 page on one thread, " << eighty << " for 80 on four";
#endif
}

// 48 MiB of Russian, English and Han in UTF-8, each line ended by a lone LF that reading makes
// CR LF: converting it to Windows-1251 holds it no more than once, as reading it raw does.
TEST_F(ComposeCliTest, Utf8TextIsConvertedWhereItWasRead)
{
    const std::string line = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 Ab \xE4\xB8\xAD\n";
    std::string text;
    text.reserve(48 << 20);
    while (text.size() + line.size() <= text.capacity())
        text += line;
    WriteFileBytes(m_folder / "large.txt", text);
    text = {};
    const std::vector<std::string> check
        = { "--check", "--quiet", "-g", "{glyphs}", "{folder}/large.txt" };
    std::vector<std::string> converting = check;
    converting.insert(converting.end(), { "--encoding", "utf-8" });

    const Outcome raw = Compose(check);
    const Outcome converted = Compose(converting);

    ASSERT_EQ(converted.ExitCode, 3) << converted.Err;
    EXPECT_EQ(converted.Err, "");
    EXPECT_LT(converted.PeakKilobytes - raw.PeakKilobytes, 8 << 10)
        << "converted " << converted.PeakKilobytes << " KiB, raw " << raw.PeakKilobytes << " KiB";
}

struct PaperCase
{
    std::string Name;
    std::vector<std::string> Options;
    std::string File;
    std::uint32_t Width;
    std::uint32_t Height;
    std::uint32_t PixelsPerMetre;
    friend void PrintTo(const PaperCase& row, std::ostream* out) { *out << row.Name; }
};

class ComposeCliPaperTest : public ComposeCliTest, public ::testing::WithParamInterface<PaperCase>
{ };

std::uint32_t BigEndian(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// The size and the print resolution as the files' headers give them, read from the bytes.
TEST_P(ComposeCliPaperTest, SizesThePictureAndStoresItsResolution)
{
    std::vector<std::string> arguments { "-o", (m_folder / GetParam().File).string(), "-g",
        "{glyphs}", "-l", "4" };
    arguments.insert(arguments.end(), GetParam().Options.begin(), GetParam().Options.end());
    const Outcome outcome = Compose(arguments, "Ab");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const std::string bytes = ReadFileBytes(m_folder / GetParam().File);
    if (GetParam().File.ends_with(".png")) {
        EXPECT_EQ(BigEndian(bytes, 16), GetParam().Width);
        EXPECT_EQ(BigEndian(bytes, 20), GetParam().Height);
        const std::size_t chunk = bytes.find("pHYs");
        if (GetParam().PixelsPerMetre == 0) {
            EXPECT_EQ(chunk, std::string::npos);
        } else {
            ASSERT_NE(chunk, std::string::npos);
            EXPECT_EQ(BigEndian(bytes, chunk + 4), GetParam().PixelsPerMetre);
            EXPECT_EQ(BigEndian(bytes, chunk + 8), GetParam().PixelsPerMetre);
            EXPECT_EQ(bytes.at(chunk + 12), 1) << "the unit is the metre";
        }
    } else {
        EXPECT_EQ(LittleEndian(bytes, 18, 4), GetParam().Width);
        EXPECT_EQ(LittleEndian(bytes, 22, 4), GetParam().Height);
        EXPECT_EQ(LittleEndian(bytes, 38, 4), GetParam().PixelsPerMetre);
        EXPECT_EQ(LittleEndian(bytes, 42, 4), GetParam().PixelsPerMetre);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComposeCliPaperTest,
    ::testing::Values(
        PaperCase { "A5At300DpiByDefault", { "--page", "a5" }, "a.png", 1748, 2480, 11811 },
        PaperCase { "A4LandscapeAt100Dpi", { "--page", "a4", "--landscape", "--dpi", "100" },
            "a.png", 1169, 827, 3937 },
        PaperCase {
            "LetterAt72DpiAsBmp", { "--page", "letter", "--dpi", "72" }, "a.bmp", 612, 792, 2835 },
        PaperCase { "ResolutionAloneInABmp", { "-W", "7", "-H", "8", "--dpi", "600" }, "a.bmp", 7,
            8, 23622 },
        PaperCase { "NeitherLeavesThePngWithoutOne", { "-W", "7", "-H", "8" }, "a.png", 7, 8, 0 },
        PaperCase { "NeitherLeavesTheBmpAt72Dpi", { "-W", "7", "-H", "8" }, "a.bmp", 7, 8, 2835 }),
    [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace tessograph
