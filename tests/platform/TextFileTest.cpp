#include "TextFile.h"

#include "Error.h"
#include "TestFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

std::string Written(
    const TemporaryFolder& folder, const std::string& name, const std::string& bytes)
{
    WriteFileBytes(folder.Path() / name, bytes);
    return folder.PathOf(name);
}

TEST(NormalizeLineBreaksTest, EveryBreakBecomesCrLf)
{
    const struct
    {
        const char* Name;
        std::string Bytes;
        std::string Text;
    } cases[] = {
        { "empty", "", "" },
        { "no break", "abc", "abc" },
        { "crlf stays one break", "a\r\nb", "a\r\nb" },
        { "lone lf", "a\nb", "a\r\nb" },
        { "lone cr", "a\rb", "a\r\nb" },
        { "lf then cr is two breaks", "a\n\rb", "a\r\n\r\nb" },
        { "cr cr lf", "a\r\r\nb", "a\r\n\r\nb" },
        { "break at the end", "a\n", "a\r\n" },
        { "cr at the very end", "a\r", "a\r\n" },
        { "other bytes untouched", std::string("\0\xA0\x98\t", 4), std::string("\0\xA0\x98\t", 4) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeLineBreaks(c.Bytes), c.Text) << c.Name;
}

TEST(LoadTextFileTest, ReadsRawBytesWithNormalizedBreaks)
{
    const TemporaryFolder folder;
    EXPECT_EQ(LoadTextFile(Written(folder, "mixed.txt", "\xCF\xF0\xE8\r\nb\nc\rd")),
        "\xCF\xF0\xE8\r\nb\r\nc\r\nd");
    EXPECT_EQ(LoadTextFile(Written(folder, "empty.txt", "")), "");
}

TEST(LoadTextFileTest, RefusesWhatIsNoRegularFileWithoutBlocking)
{
    const TemporaryFolder folder;
    const std::string missing = folder.PathOf("missing.txt");
    const std::string pipe = folder.PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder.PathOf("dir.txt"));

    for (const std::string& path : { missing, pipe, folder.PathOf("dir.txt") }) {
        try {
            LoadTextFile(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
        }
    }
}

// The file opens as a regular file and then fails to be read: address 0 of the process is
// unmapped, so the read gives EIO.
TEST(LoadTextFileTest, FileFailingWhileReadGivesAReadError)
{
    const std::string path = "/proc/self/mem";
    try {
        LoadTextFile(path);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Stream read error");
        EXPECT_EQ(error.File(), path);
        EXPECT_EQ(error.Reason(), std::strerror(EIO));
    }
}

// The text is read in blocks of 64 KiB and then 1 MiB: a break across their seams stays one
// break, and nothing after the first NUL counts.
TEST(LoadTextFileTest, BreaksAcrossBlockSeamsAndTheFirstNul)
{
    const TemporaryFolder folder;
    const std::string filler(65535, 'a');
    const struct
    {
        const char* Name;
        std::string Bytes;
        std::string Text;
    } cases[] = {
        { "CrLfAcrossTheFirstSeam", filler + "\r\nb", filler + "\r\nb" },
        { "LoneCrAtTheSeam", filler + "\rb", filler + "\r\nb" },
        { "LfRightAfterTheSeam", filler + "a\nb", filler + "a\r\nb" },
        { "CrAtTheSecondSeam", std::string(65536 + 1048575, 'a') + "\r\n",
            std::string(65536 + 1048575, 'a') + "\r\n" },
        { "NulInALaterBlock", filler + "\n" + std::string(70000, 'c') + '\0' + "\nlost",
            filler + "\r\n" + std::string(70000, 'c') },
    };
    for (const auto& c : cases) {
        const std::string path = folder.PathOf("seams.txt");
        WriteFileBytes(path, c.Bytes);
        EXPECT_TRUE(LoadTextFile(path) == c.Text) << c.Name;
    }
}

// The NUL's offset is in the bytes as read, before their line breaks grow, and the pieces
// watched are those bytes up to it, whatever blocks they came in.
TEST(ReadNormalizedTextTest, TellsWhereTheNulCutTheBytesAsRead)
{
    const TemporaryFolder folder;
    const std::string later(70000, 'c');
    const struct
    {
        const char* Name;
        std::string Bytes;
        std::optional<std::size_t> NulOffset;
    } cases[] = {
        { "NoNul", "a\nb\rc", std::nullopt },
        { "NulFirst", std::string("\0a", 2), 0 },
        { "NulAfterLoneBreaks", std::string("a\nb\rc\0d\0", 9), 5 },
        { "NulAfterCrLf", std::string("a\r\n\0", 4), 3 },
        { "NulInALaterBlock", std::string(65536, 'a') + "\n" + later + '\0' + "lost",
            65536 + 1 + later.size() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Written(folder, "nul.txt", c.Bytes);
        const FileDescriptor file = OpenRegularFile(path, path);
        std::string watched;

        const NormalizedText read = ReadNormalizedText(
            file.Get(), path, [&watched](std::string_view piece) { watched += piece; });

        EXPECT_EQ(read.NulOffset, c.NulOffset);
        const std::string kept = c.Bytes.substr(0, c.Bytes.find('\0'));
        EXPECT_TRUE(watched == kept);
        EXPECT_TRUE(read.Text == NormalizeLineBreaks(kept));
    }
}

TEST(SaveTextFileTest, WritesTheBytesExactly)
{
    const TemporaryFolder folder;
    const std::string all = [] {
        std::string bytes;
        for (int byte = 1; byte < 256; ++byte)
            bytes += static_cast<char>(byte);
        return bytes;
    }();
    const std::string texts[] = { "", "one\r\ntwo", "ends in a break\r\n", all };
    for (const std::string& text : texts) {
        SaveTextFile(folder.PathOf("saved.txt"), text);
        EXPECT_EQ(ReadFileBytes(folder.PathOf("saved.txt")), text);
    }
    // Saving and opening again gives the text back, as long as its breaks are CR LF.
    const std::string normalized = NormalizeLineBreaks(all);
    SaveTextFile(folder.PathOf("round.txt"), normalized);
    EXPECT_EQ(LoadTextFile(folder.PathOf("round.txt")), normalized);
}

} // namespace
} // namespace tessograph
