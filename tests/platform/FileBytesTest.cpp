#include "FileBytes.h"

#include "Error.h"
#include "TestFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

std::string Text(std::span<const std::uint8_t> bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Bytes that differ from their neighbours at every distance a read could slip by.
std::string Patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(FileBytesTest, GivesTheBytesAtAnyOffset)
{
    const TemporaryFolder folder;
    const std::string content = Patterned(200000);
    WriteFileBytes(folder.Path() / "file", content);
    FileBytes bytes(folder.PathOf("file"));
    ASSERT_EQ(bytes.Size(), content.size());
    const struct
    {
        const char* Name;
        std::uint64_t Offset;
        std::size_t Count;
    } reads[] = {
        { "the start", 0, 10 },
        { "inside what was read", 5, 100 },
        { "across the buffer's end", 65530, 20 },
        { "a whole buffer at once", 100000, ByteSource::MostBytesAtOnce },
        { "backwards", 12, 3 },
        { "up to the end", 199990, 10 },
        { "nothing at the end", 200000, 0 },
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.Name);
        EXPECT_EQ(
            Text(bytes.Read(read.Offset, read.Count)), content.substr(read.Offset, read.Count));
    }
}

TEST(FileBytesTest, RefusesWhatReadRegularFileRefuses)
{
    const TemporaryFolder folder;
    ASSERT_EQ(::mkfifo(folder.PathOf("pipe").c_str(), 0600), 0);
    fs::create_directory(folder.Path() / "folder");
    const struct
    {
        const char* Name;
        std::string Reason;
    } cases[] = {
        { "missing", std::strerror(ENOENT) },
        { "pipe", "not a regular file" },
        { "folder", "not a regular file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            FileBytes bytes(folder.PathOf(c.Name), "shown/name");
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "Cannot open file shown/name");
            EXPECT_EQ(error.File(), folder.PathOf(c.Name));
            EXPECT_EQ(error.Reason(), c.Reason);
        }
    }
}

// What is still there can be read; what has gone is an error naming the file, not bytes that
// were never in it.
TEST(FileBytesTest, FileShorterThanWhenOpenedIsAReadErrorWhereItEnds)
{
    const TemporaryFolder folder;
    const std::string content = Patterned(100000);
    WriteFileBytes(folder.Path() / "file", content);
    FileBytes bytes(folder.PathOf("file"));
    fs::resize_file(folder.Path() / "file", 1000);

    EXPECT_EQ(Text(bytes.Read(0, 10)), content.substr(0, 10));
    try {
        bytes.Read(50000, 10);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
        EXPECT_EQ(error.File(), folder.PathOf("file"));
        EXPECT_EQ(error.Reason(), "the file has become shorter than it was");
    }
}

} // namespace
} // namespace tessograph
