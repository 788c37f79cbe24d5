#include "FileReplace.h"

#include "Error.h"
#include "ErrorOf.h"
#include "TestFiles.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessograph {
namespace {

namespace fs = std::filesystem;

struct stat LinkStatus(const fs::path& path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// Every entry of a folder with its file type, to see that nothing was added or swapped.
std::map<std::string, fs::file_type> Listing(const fs::path& folder)
{
    std::map<std::string, fs::file_type> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries[entry.path().filename().string()] = entry.symlink_status().type();
    return entries;
}

class FileReplaceTest : public ::testing::Test
{
protected:
    TemporaryFolder m_temporary;
    fs::path m_folder = m_temporary.Path();
};

struct ContentCase
{
    std::string name;
    std::optional<std::string> old;
    std::string bytes;
    friend void PrintTo(const ContentCase& row, std::ostream* out) { *out << row.name; }
};

class FileReplaceContentTest : public FileReplaceTest,
                               public ::testing::WithParamInterface<ContentCase>
{ };

TEST_P(FileReplaceContentTest, FileHoldsExactlyTheNewBytes)
{
    const fs::path target = m_folder / "target";
    if (GetParam().old)
        WriteFileBytes(target, *GetParam().old);

    ReplaceFileContent(target.string(), GetParam().bytes);

    EXPECT_EQ(ReadFileBytes(target), GetParam().bytes);
    EXPECT_EQ(Listing(m_folder),
        (std::map<std::string, fs::file_type> { { "target", fs::file_type::regular } }));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileReplaceContentTest,
    ::testing::Values(ContentCase { "NewFile", std::nullopt, "BM new" },
        ContentCase { "NewEmptyFile", std::nullopt, "" },
        ContentCase { "LongerOverShorter", "old", "a longer new content" },
        ContentCase { "ShorterOverLonger", "a longer old content", "new" },
        ContentCase { "EmptyOverContent", "old content", "" },
        ContentCase { "BytesWithNulAndBreaks", "old", std::string("a\0b\r\n\xFF", 6) }),
    [](const auto& info) { return info.param.name; });

TEST_F(FileReplaceTest, NewFileGetsFullModeLessUmask)
{
    const mode_t saved = ::umask(027);
    ReplaceFileContent((m_folder / "new").string(), "x");
    ::umask(saved);

    EXPECT_EQ(LinkStatus(m_folder / "new").st_mode & 07777, 0640u);
}

TEST_F(FileReplaceTest, ReplacedFileKeepsModeOwnerAndGroupButIsANewFile)
{
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
    // Only root can give the file to someone else, which shows that the owner is carried over.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    const struct stat before = LinkStatus(target);

    ReplaceFileContent(target.string(), "new");

    const struct stat after = LinkStatus(target);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(after.st_mode & 07777, 0751u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // A new inode means the content was renamed into place, never half-written over the old.
    EXPECT_NE(after.st_ino, before.st_ino);
}

TEST_F(FileReplaceTest, LinkChainStaysAndItsFinalFileIsReplaced)
{
    fs::create_directories(m_folder / "a");
    fs::create_directories(m_folder / "b");
    WriteFileBytes(m_folder / "b" / "target.txt", "old");
    ASSERT_EQ(::chmod((m_folder / "b" / "target.txt").c_str(), 0604), 0);
    // Each relative link is read from its own folder, not from the first link's or the caller's.
    fs::create_symlink("../b/second", m_folder / "a" / "first");
    fs::create_symlink("target.txt", m_folder / "b" / "second");

    ReplaceFileContent((m_folder / "a" / "first").string(), "new");

    EXPECT_EQ(fs::read_symlink(m_folder / "a" / "first"), "../b/second");
    EXPECT_EQ(fs::read_symlink(m_folder / "b" / "second"), "target.txt");
    EXPECT_EQ(ReadFileBytes(m_folder / "b" / "target.txt"), "new");
    EXPECT_EQ(LinkStatus(m_folder / "b" / "target.txt").st_mode & 07777, 0604u);
    EXPECT_EQ(Listing(m_folder / "a").size(), 1u);
    EXPECT_EQ(Listing(m_folder / "b").size(), 2u);
}

TEST_F(FileReplaceTest, DanglingLinkGetsItsFileCreated)
{
    fs::create_symlink("made.txt", m_folder / "link");

    ReplaceFileContent((m_folder / "link").string(), "new");

    EXPECT_EQ(fs::read_symlink(m_folder / "link"), "made.txt");
    EXPECT_EQ(ReadFileBytes(m_folder / "made.txt"), "new");
    EXPECT_EQ(Listing(m_folder).size(), 2u);
}

struct RefusedCase
{
    std::string name;
    // Makes what stands at the target and returns the path to pass.
    std::function<std::string(const fs::path& folder)> make;
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class FileReplaceRefusedTest : public FileReplaceTest,
                               public ::testing::WithParamInterface<RefusedCase>
{ };

TEST_P(FileReplaceRefusedTest, NothingIsWrittenOrChanged)
{
    const std::string path = GetParam().make(m_folder);
    const auto before = Listing(m_folder);

    EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(path, "new"); }), "Cannot create file " + path);

    EXPECT_EQ(Listing(m_folder), before);
    for (const auto& [name, type] : before) {
        if (type == fs::file_type::directory) {
            EXPECT_TRUE(fs::is_empty(m_folder / name)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileReplaceRefusedTest,
    ::testing::Values(RefusedCase { "Folder",
                          [](const fs::path& folder) {
                              fs::create_directory(folder / "target");
                              return (folder / "target").string();
                          } },
        // Opening a pipe for writing would wait for a reader for ever.
        RefusedCase { "Fifo",
            [](const fs::path& folder) {
                EXPECT_EQ(::mkfifo((folder / "target").c_str(), 0666), 0);
                return (folder / "target").string();
            } },
        RefusedCase { "LinkToFifo",
            [](const fs::path& folder) {
                EXPECT_EQ(::mkfifo((folder / "pipe").c_str(), 0666), 0);
                fs::create_symlink("pipe", folder / "link");
                return (folder / "link").string();
            } },
        RefusedCase { "LinkToFolder",
            [](const fs::path& folder) {
                fs::create_directory(folder / "sub");
                fs::create_symlink("sub", folder / "link");
                return (folder / "link").string();
            } },
        RefusedCase { "LinkLoop",
            [](const fs::path& folder) {
                fs::create_symlink("second", folder / "first");
                fs::create_symlink("first", folder / "second");
                return (folder / "first").string();
            } },
        RefusedCase { "MissingFolder",
            [](const fs::path& folder) { return (folder / "missing" / "target").string(); } },
        RefusedCase { "FolderPathWithSlash",
            [](const fs::path& folder) { return (folder / "none").string() + "/"; } }),
    [](const auto& info) { return info.param.name; });

TEST_F(FileReplaceTest, ReadOnlyAndLockedFilesAreRefusedForEveryUser)
{
    const fs::path readOnly = m_folder / "read-only.txt";
    WriteFileBytes(readOnly, "old");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    fs::create_symlink("read-only.txt", m_folder / "link");
    const fs::path flocked = m_folder / "flocked.txt";
    WriteFileBytes(flocked, "old");
    const int holder = ::open(flocked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    for (const fs::path& path : { readOnly, m_folder / "link", flocked }) {
        EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(path.string(), "new"); }),
            "Cannot create file " + path.string());
        EXPECT_EQ(ReadFileBytes(path), "old");
    }
    ::close(holder);
    EXPECT_EQ(Listing(m_folder).size(), 3u) << "no temporary file is left";

    ReplaceFileContent(flocked.string(), "new");
    EXPECT_EQ(ReadFileBytes(flocked), "new");
}

TEST_F(FileReplaceTest, RecordLockOfAnotherProcessRefusesTheFile)
{
    const fs::path target = m_folder / "locked.txt";
    WriteFileBytes(target, "old");
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int file = ::open(target.c_str(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const bool locked = ::fcntl(file, F_SETLK, &lock) == 0;
        char byte = locked ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
        [[maybe_unused]] const auto read = ::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(target.string(), "new"); }),
        "Cannot create file " + target.string());
    EXPECT_EQ(ReadFileBytes(target), "old");

    [[maybe_unused]] const auto written = ::write(release[1], "x", 1);
    ::waitpid(child, nullptr, 0);
    for (const int fd : { ready[0], ready[1], release[0], release[1] })
        ::close(fd);
}

// Lowers the file size limit so that a write fails part way, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered { bytes, m_saved.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedSignal);
    }

private:
    rlimit m_saved {};
    void (*m_savedSignal)(int) = nullptr;
};

TEST_F(FileReplaceTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");

    std::string error;
    {
        const FileSizeLimit limit(1024);
        error = ErrorOf([&] { ReplaceFileContent(target.string(), std::string(65536, 'x')); });
    }

    EXPECT_EQ(error, "Stream write error");
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(Listing(m_folder).size(), 1u);
}

// Runs the action in a child process that can't create files in a folder of mode 0555:
// as root that needs another user, since root passes every permission check.
std::string OutcomeWithoutFolderRight(const std::function<void()>& action)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        const std::string outcome = ErrorOf(action);
        const bool sent = ::write(channel[1], outcome.data(), outcome.size())
            == static_cast<ssize_t>(outcome.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string outcome;
    char buffer[256];
    for (ssize_t length; (length = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(length));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? outcome : "child failed";
}

class FileReplaceLockedFolderTest : public FileReplaceTest
{
protected:
    void SetUp() override
    {
        FileReplaceTest::SetUp();
        fs::permissions(m_folder,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                | fs::perms::others_read | fs::perms::others_exec);
        m_locked = m_folder / "locked";
        fs::create_directory(m_locked);
        WriteFileBytes(m_locked / "target", "a longer old content");
        ASSERT_EQ(::chmod((m_locked / "target").c_str(), 0666), 0);
        ASSERT_EQ(::chmod(m_locked.c_str(), 0555), 0);
    }

    fs::path m_locked;
};

TEST_F(FileReplaceLockedFolderTest, WritableFileIsWrittenInPlace)
{
    const struct stat before = LinkStatus(m_locked / "target");

    EXPECT_EQ(OutcomeWithoutFolderRight(
                  [&] { ReplaceFileContent((m_locked / "target").string(), "new"); }),
        "no error");

    EXPECT_EQ(ReadFileBytes(m_locked / "target"), "new");
    EXPECT_EQ(LinkStatus(m_locked / "target").st_ino, before.st_ino);
    EXPECT_EQ(Listing(m_locked).size(), 1u);
}

TEST_F(FileReplaceLockedFolderTest, NewFileIsRefused)
{
    const std::string path = (m_locked / "new").string();

    EXPECT_EQ(OutcomeWithoutFolderRight([&] { ReplaceFileContent(path, "new"); }),
        "Cannot create file " + path);

    EXPECT_EQ(Listing(m_locked).size(), 1u);
}

} // namespace
} // namespace tessograph
