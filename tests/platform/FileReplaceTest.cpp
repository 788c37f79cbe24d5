#include "FileReplace.h"

#include "BmpBytes.h"
#include "Error.h"
#include "ErrorOf.h"
#include "FileCallSpy.h"
#include "GlyphFolder.h"
#include "TestFiles.h"
#include "UnprivilegedUser.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    std::string Name;
    std::optional<std::string> Old;
    std::string Bytes;
    friend void PrintTo(const ContentCase& row, std::ostream* out) { *out << row.Name; }
};

class FileReplaceContentTest : public FileReplaceTest,
                               public ::testing::WithParamInterface<ContentCase>
{ };

TEST_P(FileReplaceContentTest, FileHoldsExactlyTheNewBytes)
{
    const fs::path target = m_folder / "target";
    if (GetParam().Old)
        WriteFileBytes(target, *GetParam().Old);

    ReplaceFileContent(target.string(), GetParam().Bytes);

    EXPECT_EQ(ReadFileBytes(target), GetParam().Bytes);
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
    [](const auto& info) { return info.param.Name; });

TEST_F(FileReplaceTest, NewFileGetsFullModeLessUmask)
{
    const mode_t saved = ::umask(027);
    ReplaceFileContent((m_folder / "new").string(), "x");
    ::umask(saved);

    EXPECT_EQ(LinkStatus(m_folder / "new").st_mode & 07777, 0640u);
}

TEST_F(FileReplaceTest, ReplacedFileKeepsModeButIsANewFile)
{
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
    const struct stat before = LinkStatus(target);

    ReplaceFileContent(target.string(), "new");

    const struct stat after = LinkStatus(target);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(after.st_mode & 07777, 0751u);
    // A new inode means the content was renamed into place, never half-written over the old.
    EXPECT_NE(after.st_ino, before.st_ino);
}

TEST_F(FileReplaceTest, ReplacedFileOfAnotherOwnerKeepsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    // Owner and group differ from each other and from root, so that either one lost or the two
    // swapped shows; the set-group-ID bit shows that the mode is set after the owner.
    constexpr uid_t Owner = 65534;
    constexpr gid_t Group = 65533;
    ASSERT_EQ(::chown(target.c_str(), Owner, Group), 0);
    ASSERT_EQ(::chmod(target.c_str(), 02640), 0);

    ReplaceFileContent(target.string(), "new");

    const struct stat after = LinkStatus(target);
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(after.st_uid, Owner);
    EXPECT_EQ(after.st_gid, Group);
    EXPECT_EQ(after.st_mode & 07777, 02640u);
}

// A relative link target of exactly length characters, in folders of at most 200, so that no
// name passes the file system's 255; the folders are made.
std::string LongRelativeTarget(const fs::path& folder, std::size_t length)
{
    std::string target;
    char letter = 'a';
    while (length - target.size() > 201) {
        target += std::string(200, letter++) + "/";
        fs::create_directory(folder / target);
    }
    return target + std::string(length - target.size(), 'z');
}

// Everything under a folder, with its type, to see that nothing was made on a wrong path.
std::map<std::string, fs::file_type> Tree(const fs::path& folder)
{
    std::map<std::string, fs::file_type> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[fs::relative(entry.path(), folder).string()] = entry.symlink_status().type();
    return entries;
}

TEST_F(FileReplaceTest, LinkWithALongTargetNameIsFollowedToItsEnd)
{
    // Longer than a first read of the link takes, and than a second.
    for (const std::size_t length : { 300u, 1000u }) {
        SCOPED_TRACE(length);
        const TemporaryFolder temporary;
        const fs::path folder = temporary.Path();
        const std::string target = LongRelativeTarget(folder, length);
        ASSERT_EQ(target.size(), length);
        WriteFileBytes(folder / target, "old");
        fs::create_symlink(target, folder / "link");
        const auto before = Tree(folder);

        ReplaceFileContent((folder / "link").string(), "new");

        EXPECT_EQ(ReadFileBytes(folder / target), "new");
        EXPECT_EQ(fs::read_symlink(folder / "link"), target);
        EXPECT_EQ(Tree(folder), before);
    }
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
    std::string Name;
    // Makes what stands at the target and returns the path to pass.
    std::function<std::string(const fs::path& folder)> Make;
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.Name; }
};

class FileReplaceRefusedTest : public FileReplaceTest,
                               public ::testing::WithParamInterface<RefusedCase>
{ };

TEST_P(FileReplaceRefusedTest, NothingIsWrittenOrChanged)
{
    const std::string path = GetParam().Make(m_folder);
    const auto before = Listing(m_folder);

    EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(path, "new"); }), "Cannot create file " + path);
    EXPECT_EQ(ErrorOf([&] { FileReplacement streamed(path); }), "Cannot create file " + path);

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
    [](const auto& info) { return info.param.Name; });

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

// Write bits for the group only: neither the owner nor the unprivileged user (as others) may
// write it, though the folder would let a new file be renamed over it.
TEST_F(FileReplaceTest, FileThisUserMayNotWriteIsRefused)
{
    OpenToUnprivilegedUser(m_folder, FolderAccess::Write);
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0464), 0);
    const auto before = Listing(m_folder);

    const std::string failures = RunAsUnprivilegedUser([&] {
        EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(target.string(), "new"); }),
            "Cannot create file " + target.string());
    });
    EXPECT_EQ(failures, "");

    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(Listing(m_folder), before);
}

// A write bit for the group or for others makes a file writable whatever the owner's: root may
// replace it, and so may a user whom the bit admits.
struct WritableToSomeoneCase
{
    std::string Name;
    mode_t Mode;
    enum class Saver
    {
        Root,
        UnprivilegedUser,
    } Who;
    friend void PrintTo(const WritableToSomeoneCase& row, std::ostream* out) { *out << row.Name; }
};

class WritableToSomeoneTest : public FileReplaceTest,
                              public ::testing::WithParamInterface<WritableToSomeoneCase>
{ };

TEST_P(WritableToSomeoneTest, FileWithoutTheOwnersWriteBitIsReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that another user may write and its owner not";
    OpenToUnprivilegedUser(m_folder, FolderAccess::Write);
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), GetParam().Mode), 0);

    const auto save = [&] {
        EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(target.string(), "new"); }), "no error");
    };
    if (GetParam().Who == WritableToSomeoneCase::Saver::UnprivilegedUser) {
        EXPECT_EQ(RunAsUnprivilegedUser(save), "");
    } else {
        save();
    }

    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(LinkStatus(target).st_mode & 07777, GetParam().Mode);
    EXPECT_EQ(Listing(m_folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WritableToSomeoneTest,
    ::testing::Values(
        WritableToSomeoneCase { "GroupMayWrite", 0464, WritableToSomeoneCase::Saver::Root },
        WritableToSomeoneCase { "OthersMayWrite", 0446, WritableToSomeoneCase::Saver::Root },
        WritableToSomeoneCase {
            "OthersMayWriteSavedByAnother", 0446, WritableToSomeoneCase::Saver::UnprivilegedUser }),
    [](const auto& info) { return info.param.Name; });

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

// A failed write, on a file system with unnamed files and on one without, where the
// temporary file has a name until it is renamed into place.
struct FailedWriteCase
{
    std::string Name;
    UnnamedFiles Unnamed;
    enum class Failure
    {
        // The file-size limit stops the write, as a full disk would.
        FileSizeLimit,
        // The content comes in pieces, and the writer fails after some of them are written.
        Writer,
    } What;
    std::string Message;
    // Through a FileReplacement, which is dropped uncommitted when the failure comes.
    bool Streamed = false;
    friend void PrintTo(const FailedWriteCase& row, std::ostream* out) { *out << row.Name; }
};

class FailedWriteTest : public FileReplaceTest,
                        public ::testing::WithParamInterface<FailedWriteCase>
{ };

TEST_P(FailedWriteTest, KeepsTheOldFileAndLeavesNoTemporary)
{
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    const std::string block(1 << 20, 'x');
    const auto piece
        = ByteSink::Piece(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());

    const FileCallSpy spy(GetParam().Unnamed);
    const ContentWriter write = [&](ByteSink& sink) {
        for (int i = 0; i < 20; ++i)
            sink.Write(piece);
        if (GetParam().What == FailedWriteCase::Failure::Writer)
            throw Error("the picture could not be finished");
    };
    std::optional<FileSizeLimit> limit;
    if (GetParam().What == FailedWriteCase::Failure::FileSizeLimit)
        limit.emplace(1024);
    const std::string error = ErrorOf([&] {
        if (!GetParam().Streamed) {
            ReplaceFileContent(target.string(), 20 * block.size(), write);
            return;
        }
        FileReplacement replacement(target.string());
        write(replacement.Content());
        replacement.Commit();
    });
    limit.reset();

    EXPECT_EQ(error, GetParam().Message);
    EXPECT_EQ(spy.RefusedUnnamedFiles(), GetParam().Unnamed == UnnamedFiles::Refused ? 1 : 0);
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(Listing(m_folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWriteTest,
    ::testing::Values(FailedWriteCase { "FileSizeLimit", UnnamedFiles::Allowed,
                          FailedWriteCase::Failure::FileSizeLimit, "Stream write error" },
        FailedWriteCase { "WriterFailingAfterSomePieces", UnnamedFiles::Allowed,
            FailedWriteCase::Failure::Writer, "the picture could not be finished" },
        FailedWriteCase { "FileSizeLimitWithANamedTemporary", UnnamedFiles::Refused,
            FailedWriteCase::Failure::FileSizeLimit, "Stream write error" },
        FailedWriteCase { "WriterFailingAfterSomePiecesWithANamedTemporary", UnnamedFiles::Refused,
            FailedWriteCase::Failure::Writer, "the picture could not be finished" },
        FailedWriteCase { "StreamedFileSizeLimit", UnnamedFiles::Allowed,
            FailedWriteCase::Failure::FileSizeLimit, "Stream write error", true },
        FailedWriteCase { "StreamedWriterFailingAfterSomePieces", UnnamedFiles::Allowed,
            FailedWriteCase::Failure::Writer, "the picture could not be finished", true },
        FailedWriteCase { "StreamedFileSizeLimitWithANamedTemporary", UnnamedFiles::Refused,
            FailedWriteCase::Failure::FileSizeLimit, "Stream write error", true },
        FailedWriteCase { "StreamedWriterFailingAfterSomePiecesWithANamedTemporary",
            UnnamedFiles::Refused, FailedWriteCase::Failure::Writer,
            "the picture could not be finished", true }),
    [](const auto& info) { return info.param.Name; });

// The new file reaches the disk before it takes the old one's place, and once: more than 8 MiB,
// so that the write-behind along the way starts once too.
class FlushTest : public FileReplaceTest, public ::testing::WithParamInterface<UnnamedFiles>
{ };

TEST_P(FlushTest, NewFileIsFlushedOnceAndThenRenamedOverTheOld)
{
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    const ino_t oldInode = LinkStatus(target).st_ino;
    const std::string block(1 << 20, 'x');
    const auto piece
        = ByteSink::Piece(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());

    const FileCallSpy spy(GetParam());
    ReplaceFileContent(target.string(), 9 * block.size(), [&](ByteSink& sink) {
        for (int i = 0; i < 9; ++i)
            sink.Write(piece);
    });

    const ino_t newInode = LinkStatus(target).st_ino;
    EXPECT_NE(newInode, oldInode);
    using Kind = FileCallSpy::Call::Kind;
    EXPECT_EQ(spy.CallsOf(newInode),
        (std::vector<FileCallSpy::Call> { { Kind::Fsync, newInode }, { Kind::Rename, newInode } }));
    EXPECT_EQ(spy.CallsOf(oldInode), std::vector<FileCallSpy::Call> {});
    EXPECT_EQ(spy.RefusedUnnamedFiles(), GetParam() == UnnamedFiles::Refused ? 1 : 0);
}

// Streamed, the old file stays whole while the pieces come, and the new one then takes its place
// as above, with its mode.
TEST_P(FlushTest, StreamedFileReplacesTheOldOnlyWhenCommitted)
{
    const fs::path target = m_folder / "target";
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
    const ino_t oldInode = LinkStatus(target).st_ino;
    const std::string block(1 << 20, 'x');
    const auto piece
        = ByteSink::Piece(reinterpret_cast<const std::uint8_t*>(block.data()), block.size());

    const FileCallSpy spy(GetParam());
    FileReplacement replacement(target.string());
    for (int i = 0; i < 9; ++i)
        replacement.Content().Write(piece);
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(Listing(m_folder).size(), GetParam() == UnnamedFiles::Refused ? 2u : 1u);
    replacement.Commit();

    const ino_t newInode = LinkStatus(target).st_ino;
    EXPECT_NE(newInode, oldInode);
    EXPECT_EQ(fs::file_size(target), 9 * block.size());
    EXPECT_EQ(LinkStatus(target).st_mode & 07777, 0751u);
    using Kind = FileCallSpy::Call::Kind;
    EXPECT_EQ(spy.CallsOf(newInode),
        (std::vector<FileCallSpy::Call> { { Kind::Fsync, newInode }, { Kind::Rename, newInode } }));
    EXPECT_EQ(spy.CallsOf(oldInode), std::vector<FileCallSpy::Call> {});
    EXPECT_EQ(Listing(m_folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlushTest,
    ::testing::Values(UnnamedFiles::Allowed, UnnamedFiles::Refused), [](const auto& info) {
        return info.param == UnnamedFiles::Allowed ? "UnnamedTemporary" : "NamedTemporary";
    });

class FileReplaceLockedFolderTest : public FileReplaceTest
{
protected:
    void SetUp() override
    {
        FileReplaceTest::SetUp();
        OpenToUnprivilegedUser(m_folder, FolderAccess::Enter);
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

    const std::string failures = RunAsUnprivilegedUser([&] {
        EXPECT_EQ(ErrorOf([&] { ReplaceFileContent((m_locked / "target").string(), "new"); }),
            "no error");
    });
    EXPECT_EQ(failures, "");

    EXPECT_EQ(ReadFileBytes(m_locked / "target"), "new");
    EXPECT_EQ(LinkStatus(m_locked / "target").st_ino, before.st_ino);
    EXPECT_EQ(Listing(m_locked).size(), 1u);
}

// Writing in place needs the size first, which a streamed content doesn't give.
TEST_F(FileReplaceLockedFolderTest, StreamedContentIsRefusedEvenForAWritableFile)
{
    const std::string path = (m_locked / "target").string();

    const std::string failures = RunAsUnprivilegedUser([&] {
        EXPECT_EQ(ErrorOf([&] { FileReplacement streamed(path); }), "Cannot create file " + path);
    });
    EXPECT_EQ(failures, "");

    EXPECT_EQ(ReadFileBytes(path), "a longer old content");
    EXPECT_EQ(Listing(m_locked).size(), 1u);
}

TEST_F(FileReplaceLockedFolderTest, NewFileIsRefused)
{
    const std::string path = (m_locked / "new").string();

    const std::string failures = RunAsUnprivilegedUser([&] {
        EXPECT_EQ(ErrorOf([&] { ReplaceFileContent(path, "new"); }), "Cannot create file " + path);
    });
    EXPECT_EQ(failures, "");

    EXPECT_EQ(Listing(m_locked).size(), 1u);
}

// The faults a save can meet, each through the picture save the window uses: the old bytes
// must survive, and nothing may be left beside the file.
struct SaveFaultCase
{
    std::string Name;
    // Options of a small file system mounted for the row, or empty for the test's folder.
    std::string MountOptions;
    // Uses up the file system's room or inodes after the old file is in place.
    enum class Filling
    {
        None,
        Blocks,
        Inodes
    } Fill;
    // The folder gives no right to create files, and the file may be written; the row then
    // runs as a user whom the folder's mode stops.
    bool FolderTakesNoFiles;
    std::optional<rlim_t> FileSizeLimit;
    bool LockedByAnother;
    // "{path}" stands for the saved file.
    std::string Message;
    // The new picture's file has 12342 bytes.
    std::size_t OldSize = 2000;
    friend void PrintTo(const SaveFaultCase& row, std::ostream* out) { *out << row.Name; }
};

class SaveFaultTest : public FileReplaceTest, public ::testing::WithParamInterface<SaveFaultCase>
{
protected:
    void Run(const SaveFaultCase& row);
};

// Mounts go with the child that made them, so that none outlives the test.
TEST_P(SaveFaultTest, OldFileSurvivesAndNothingIsLeft)
{
    if (GetParam().MountOptions.empty()) {
        Run(GetParam());
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small file system can be mounted by root only";
    EXPECT_EQ(RunWithOwnMounts([&] { Run(GetParam()); }), "");
}

void SaveFaultTest::Run(const SaveFaultCase& row)
{
    OpenToUnprivilegedUser(m_folder, FolderAccess::Write);
    const fs::path folder = m_folder / "place";
    fs::create_directory(folder);
    struct Unmount
    {
        const fs::path& Folder;
        bool Mounted = false;
        ~Unmount()
        {
            if (Mounted)
                ::umount2(Folder.c_str(), MNT_DETACH);
        }
    } unmount { folder };
    if (!row.MountOptions.empty()) {
        ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", 0, row.MountOptions.c_str()), 0);
        unmount.Mounted = true;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const fs::path target = folder / "out.bmp";
    const std::string old(row.OldSize, 'o');
    WriteFileBytes(target, old);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    if (row.Fill == SaveFaultCase::Filling::Blocks) {
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()))
            ;
    }
    for (int i = 0; row.Fill == SaveFaultCase::Filling::Inodes; ++i) {
        if (!std::ofstream(folder / ("empty" + std::to_string(i))))
            break;
    }
    if (row.FolderTakesNoFiles) {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    int lockHolder = -1;
    if (row.LockedByAnother) {
        lockHolder = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(lockHolder, LOCK_EX), 0);
    }
    const auto before = Listing(folder);
    const Bitmap picture = PatternGlyph(64, 64, 7);

    const auto save = [&] {
        std::optional<FileSizeLimit> limit;
        if (row.FileSizeLimit)
            limit.emplace(*row.FileSizeLimit);
        EXPECT_EQ(ErrorOf([&] { SaveImageFile(target.string(), picture); }),
            std::regex_replace(row.Message, std::regex("\\{path\\}"), target.string()));
    };
    // A folder's mode doesn't stop root, and a lock counts only when another process holds it.
    if (row.FolderTakesNoFiles || row.LockedByAnother) {
        EXPECT_EQ(RunAsUnprivilegedUser(save), "");
    } else {
        save();
    }

    if (lockHolder >= 0)
        ::close(lockHolder);
    ::chmod(folder.c_str(), 0777);
    EXPECT_TRUE(ReadFileBytes(target) == old) << "the old file changed";
    EXPECT_EQ(Listing(folder), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFaultTest,
    ::testing::Values(SaveFaultCase { "FullFileSystem", "size=64k", SaveFaultCase::Filling::Blocks,
                          false, std::nullopt, false, "Stream write error" },
        SaveFaultCase { "NoInodes", "nr_inodes=8", SaveFaultCase::Filling::Inodes, false,
            std::nullopt, false, "Cannot create file {path}" },
        SaveFaultCase { "FullFileSystemInAFolderThatTakesNoFiles", "size=64k",
            SaveFaultCase::Filling::Blocks, true, std::nullopt, false, "Stream write error" },
        SaveFaultCase { "FileSizeLimitInAFolderThatTakesNoFiles", "", SaveFaultCase::Filling::None,
            true, 4096, false, "Stream write error" },
        // No room to reserve, so only the limit itself can stop the write in time.
        SaveFaultCase { "FileSizeLimitBelowALargerOldFileInAFolderThatTakesNoFiles", "",
            SaveFaultCase::Filling::None, true, 4096, false, "Stream write error", 20000 },
        SaveFaultCase { "FileSizeLimit", "", SaveFaultCase::Filling::None, false, 4096, false,
            "Stream write error" },
        SaveFaultCase { "LockedByAnother", "", SaveFaultCase::Filling::None, false, std::nullopt,
            true, "Cannot create file {path}" }),
    [](const auto& info) { return info.param.Name; });

// Killed in the middle of a save, the process leaves the old file and nothing beside it, whether
// the content's size was given or it is streamed.
TEST_F(FileReplaceTest, KillDuringASaveLeavesNothingBehind)
{
    for (const bool streamed : { false, true }) {
        SCOPED_TRACE(streamed ? "streamed" : "of a given size");
        const fs::path target = m_folder / "target";
        WriteFileBytes(target, "old");
        int halfway[2];
        ASSERT_EQ(::pipe(halfway), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto writeHalfAndWait = [&](ByteSink& sink) {
                const std::string block(1 << 20, 'x');
                sink.Write({ reinterpret_cast<const std::uint8_t*>(block.data()), block.size() });
                [[maybe_unused]] const auto told = ::write(halfway[1], "x", 1);
                ::pause();
            };
            if (streamed) {
                FileReplacement replacement(target.string());
                writeHalfAndWait(replacement.Content());
            } else {
                ReplaceFileContent(target.string(), 2 << 20, writeHalfAndWait);
            }
            ::_exit(0);
        }
        char told = 0;
        ASSERT_EQ(::read(halfway[0], &told, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(halfway[0]);
        ::close(halfway[1]);

        EXPECT_EQ(ReadFileBytes(target), "old");
        EXPECT_EQ(Listing(m_folder).size(), 1u);
    }
}

} // namespace
} // namespace tessograph
