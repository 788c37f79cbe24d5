#include "Bmp.h"
#include "ExpectPng.h"
#include "GlyphFolder.h"
#include "InProcessRun.h"
#include "TestFiles.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace tessograph {
namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its path from there, with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path());
    }
    return files;
}

// tessograph-compose on the glyphs A and b (3 x 4 each), with pages of lines 4 pixels apart.
class ComposeThreadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directory(m_folder / "glyphs");
        WriteFileBytes(m_folder / "glyphs" / "A.bmp", EncodeBmp(PatternGlyph(3, 4, 0x40)));
        WriteFileBytes(m_folder / "glyphs" / "s_b.bmp", EncodeBmp(PatternGlyph(3, 4, 0xC0)));
    }

    // "{folder}" and "{glyphs}" stand for those paths.
    Placeholders Names() const
    {
        return { { "{folder}", m_folder.string() },
            { "{glyphs}", (m_folder / "glyphs").string() } };
    }

    ProgramRun Run(std::vector<std::string> arguments, const std::string& text) const
    {
        WriteFileBytes(m_folder / "text.txt", text);
        arguments.insert(arguments.end(), { "-g", "{glyphs}", "{folder}/text.txt" });
        return RunComposeInProcess(arguments, Names());
    }

    // Lines of A and b, as many as make the pages.
    static std::string Lines(int count)
    {
        std::string text;
        for (int line = 0; line < count; ++line)
            text += line % 3 == 0 ? "AbA bAb\r\n" : "bbA A\r\n";
        return text;
    }

    const TemporaryFolder m_temporary;
    const fs::path m_folder = m_temporary.Path();
};

TEST_F(ComposeThreadsTest, EveryFileIsTheSameForAnyThreadCount)
{
    struct SameCase
    {
        const char* Name;
        std::vector<std::string> Arguments;
        int Lines;
        std::size_t Files;
    };
    const SameCase cases[] = {
        { "BMP pages",
            { "--pages", "-W", "40", "-H", "16", "-l", "4", "-o", "{folder}/out/%02d.bmp" }, 60,
            15 },
        { "PNG pages with the look",
            { "--pages", "-W", "40", "-H", "16", "-l", "4", "--jitter", "1", "--line-jitter", "3,1",
                "-o", "{folder}/out/%02d.png" },
            60, 15 },
        { "transparent pages",
            { "--pages", "-W", "40", "-H", "16", "-l", "4", "--transparent", "-o",
                "{folder}/out/%02d.png" },
            60, 15 },
        { "one PDF of pages",
            { "--pages", "-W", "40", "-H", "16", "-l", "4", "-o", "{folder}/out/book.pdf" }, 60,
            1 },
        // Rows of 3001 bytes: three blocks, the last of 102 rows.
        { "one PNG of blocks", { "-W", "1000", "-H", "800", "-o", "{folder}/out/one.png" }, 200,
            1 },
        { "one transparent PNG of blocks",
            { "-W", "1000", "-H", "800", "--transparent", "-o", "{folder}/out/one.png" }, 200, 1 },
        { "one PDF page", { "-W", "1000", "-H", "800", "-o", "{folder}/out/one.pdf" }, 200, 1 },
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::map<std::string, std::string> first;
        for (const char* threads : { "1", "8" }) {
            fs::remove_all(m_folder / "out");
            fs::create_directory(m_folder / "out");
            std::vector<std::string> arguments = c.Arguments;
            arguments.insert(arguments.end(), { "--threads", threads });
            const ProgramRun run = Run(arguments, Lines(c.Lines));
            ASSERT_EQ(run.Status, 0) << run.Err;
            const std::map<std::string, std::string> files = FilesUnder(m_folder / "out");
            if (first.empty()) {
                first = files;
                EXPECT_EQ(first.size(), c.Files);
            } else {
                EXPECT_TRUE(files == first) << threads << " threads";
            }
        }
    }
}

// The picture of many blocks shows what the BMP file of the same options shows, read by libpng
// and by a reader of our own.
TEST_F(ComposeThreadsTest, APngOfManyBlocksHoldsThePicture)
{
    const std::vector<std::string> size = { "-W", "1000", "-H", "800", "--threads", "8" };
    std::vector<std::string> png = size;
    png.insert(png.end(), { "-o", "{folder}/one.png" });
    std::vector<std::string> bmp = size;
    bmp.insert(bmp.end(), { "-o", "{folder}/one.bmp" });
    ASSERT_EQ(Run(png, Lines(200)).Status, 0);
    ASSERT_EQ(Run(bmp, Lines(200)).Status, 0);
    const std::string bmpBytes = ReadFileBytes(m_folder / "one.bmp");
    const Bitmap expected
        = DecodeBmp({ reinterpret_cast<const std::uint8_t*>(bmpBytes.data()), bmpBytes.size() });
    const std::string pngBytes = ReadFileBytes(m_folder / "one.png");
    ExpectPngOf(pngBytes, expected);
    ExpectPngReadApartAs(pngBytes, expected);
}

struct FailureCase
{
    const char* Name;
    std::string Pattern;
    // Makes the run's page folders; page 12 fails.
    std::function<void(const fs::path& folder)> Prepare;
    std::string Message;
};

// A page that can't be saved in the middle of a run on eight threads: the pages before it are
// whole, a page after it that was begun is whole or absent, and nothing else is left.
TEST_F(ComposeThreadsTest, APageThatCantBeSavedStopsTheRunWithThePagesBeforeWhole)
{
    const FailureCase cases[] = {
        { "a folder that doesn't exist", "{folder}/p%d/page.bmp",
            [](const fs::path& folder) {
                for (int page = 1; page <= 30; ++page) {
                    if (page != 12)
                        fs::create_directories(folder / ("p" + std::to_string(page)));
                }
            },
            "Cannot create file {folder}/p12/page.bmp: No such file or directory." },
        { "a read-only page file", "{folder}/p/%d.bmp",
            [](const fs::path& folder) {
                fs::create_directories(folder / "p");
                WriteFileBytes(folder / "p" / "12.bmp", "old");
                ::chmod((folder / "p" / "12.bmp").c_str(), 0444);
            },
            "Cannot create file {folder}/p/12.bmp: the file is read-only." },
    };
    // Each page holds one line of the same glyphs.
    const std::string text = [] {
        std::string lines;
        for (int page = 0; page < 30; ++page)
            lines += "AbA\r\n";
        return lines;
    }();
    ASSERT_EQ(Run({ "-W", "9", "-H", "4", "-o", "{folder}/alone.bmp" }, "AbA").Status, 0);
    const std::string page = ReadFileBytes(m_folder / "alone.bmp");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TemporaryFolder pages;
        c.Prepare(pages.Path());
        const Placeholders names = { { "{folder}", pages.Path().string() } };
        const ProgramRun run = Run({ "--pages", "-W", "9", "-H", "4", "-l", "4", "--threads", "8",
                                       "-o", Expanded(c.Pattern, names) },
            text);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "tessograph-compose: " + Expanded(c.Message, names) + "\n");
        for (int number = 1; number <= 30; ++number) {
            const std::string name = Expanded(c.Pattern, names);
            const fs::path path
                = std::regex_replace(name, std::regex("%d"), std::to_string(number));
            SCOPED_TRACE(path.string());
            const bool begunBefore = number < 12;
            if (begunBefore || (number > 12 && fs::exists(path))) {
                EXPECT_TRUE(ReadFileBytes(path) == page);
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(pages.Path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
}

// A tmpfs of its own that holds a few pages only; mounting one needs the rights of root.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const fs::path& where)
        : m_where(where)
    {
        fs::create_directory(where);
        m_mounted = ::mount("tessograph-test", where.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount(m_where.c_str());
    }

    bool Mounted() const { return m_mounted; }

private:
    fs::path m_where;
    bool m_mounted = false;
};

TEST_F(ComposeThreadsTest, AFullDiskStopsTheRunWithThePagesBeforeWhole)
{
    const SmallFileSystem small(m_folder / "small");
    if (!small.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (it needs root)";
    ASSERT_EQ(Run({ "-W", "300", "-H", "4", "-o", "{folder}/alone.bmp" }, "AbA").Status, 0);
    const std::string page = ReadFileBytes(m_folder / "alone.bmp");
    std::string text;
    for (int line = 0; line < 40; ++line)
        text += "AbA\r\n";

    const ProgramRun run = Run({ "--pages", "-W", "300", "-H", "4", "-l", "4", "--threads", "8",
                                   "-o", "{folder}/small/%02d.bmp" },
        text);

    EXPECT_EQ(run.Status, 1);
    std::smatch failed;
    const std::string pattern = Expanded("^tessograph-compose: {folder}/small/([0-9]+)\\.bmp: "
                                         "Stream write error: No space left on device\\.\n$",
        Names());
    ASSERT_TRUE(std::regex_match(run.Err, failed, std::regex(pattern))) << run.Err;
    const int first = std::stoi(failed[1]);
    EXPECT_GT(first, 1);
    for (const auto& entry : fs::directory_iterator(m_folder / "small")) {
        SCOPED_TRACE(entry.path().string());
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(std::regex_match(name, std::regex("[0-9]{2}\\.bmp")));
        EXPECT_NE(std::stoi(name), first);
        EXPECT_TRUE(ReadFileBytes(entry.path()) == page);
    }
    for (int number = 1; number < first; ++number)
        EXPECT_TRUE(fs::exists(
            m_folder / "small" / ((number < 10 ? "0" : "") + std::to_string(number) + ".bmp")))
            << "page " << number;
}

// Ended by SIGTERM while small pages are saved on eight threads, again and again at different
// moments: every page file there is whole, and nothing else is left. A page is named through a
// temporary name of its own for a moment only, so one run would rarely catch it there.
TEST_F(ComposeThreadsTest, TerminatedInTheMiddleLeavesWholePagesAlone)
{
    ASSERT_EQ(Run({ "-W", "30", "-H", "4", "-o", "{folder}/alone.png" }, "AbA bAb").Status, 0);
    const std::string page = ReadFileBytes(m_folder / "alone.png");
    std::string text;
    for (int line = 0; line < 20000; ++line)
        text += "AbA bAb\r\n";
    WriteFileBytes(m_folder / "text.txt", text);
    const fs::path pages = m_folder / "pages";
    std::vector<std::string> arguments = { COMPOSE_EXECUTABLE, "--pages", "-W", "30", "-H", "4",
        "-l", "4", "--threads", "8", "-g", (m_folder / "glyphs").string(), "-o",
        (pages / "%05d.png").string(), (m_folder / "text.txt").string() };
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (int run = 1; run <= 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fs::remove_all(pages);
        fs::create_directory(pages);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        const fs::path seen = pages / ((run < 10 ? "0000" : "000") + std::to_string(run) + ".png");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(seen) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ::kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Where the signal can't be raised again (ThreadSanitizer holds it back in the handler
        // that ends the run), the run exits with its number as a shell gives it.
        const bool exitedAsTerminated = WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM;
        ASSERT_TRUE(WIFSIGNALED(status) || exitedAsTerminated)
            << "the run ended before it was stopped";
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
        }
        for (const auto& entry : fs::directory_iterator(pages)) {
            SCOPED_TRACE(entry.path().string());
            ASSERT_TRUE(
                std::regex_match(entry.path().filename().string(), std::regex("[0-9]{5}\\.png")));
            ASSERT_TRUE(ReadFileBytes(entry.path()) == page);
        }
    }
}

} // namespace
} // namespace tessograph
