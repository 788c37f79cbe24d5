#include "FileReplace.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "FileKind.h"
#include "TerminationHold.h"
#include "TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessograph {

namespace {

// The same bound the kernel puts on a chain of links.
constexpr int MaxLinkDepth = 40;
constexpr int TemporaryNameAttempts = 100;

// The folder part with its slash, so that a name can be appended to it as it stands.
std::string FolderPrefix(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadLink(const std::string& link, const std::string& shownPath)
{
    // The reported link size can be 0 (as in /proc), so the buffer grows until the text fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            throw Error(CannotCreateFileMessage(shownPath), "", SystemReason(errno));
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

// The file the path finally names. Resolved by hand, since renaming over a link would
// replace the link itself, and a dangling link still names where the new file goes.
std::string ResolveLinks(const std::string& path)
{
    std::string target = path;
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        struct stat status = {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return target;
        const std::string link = ReadLink(target, path);
        target = link.starts_with('/') ? link : FolderPrefix(target) + link;
    }
    throw Error(CannotCreateFileMessage(path), "", SystemReason(ELOOP));
}

[[noreturn]] void ThrowWriteError(const std::string& path, int errorNumber)
{
    throw Error("Stream write error", path, SystemReason(errorNumber));
}

// Starts the disk's write-back of what has been written every few megabytes, so that the
// flush at the end has little left to wait for.
class WriteBehindSink final : public ByteSink
{
public:
    WriteBehindSink(int descriptor, const std::string& path)
        : m_descriptor(descriptor)
        , m_out(descriptor, path)
    { }

    using ByteSink::Write;
    void Write(std::span<const Piece> pieces) override
    {
        m_out.Write(pieces);
        const std::uint64_t pending = m_out.Written() - m_startedTo;
        if (pending < WriteBackStep)
            return;
        // Only a hint: where the file system can't, the final flush does it all.
        ::sync_file_range(m_descriptor, static_cast<off64_t>(m_startedTo),
            static_cast<off64_t>(pending), SYNC_FILE_RANGE_WRITE);
        m_startedTo = m_out.Written();
    }

private:
    static constexpr std::uint64_t WriteBackStep = 8 << 20;

    int m_descriptor;
    DescriptorSink m_out;
    std::uint64_t m_startedTo = 0;
};

void Flush(int descriptor, const std::string& path)
{
    if (::fsync(descriptor) != 0)
        ThrowWriteError(path, errno);
}

// Writes and flushes to the disk, or throws "Stream write error".
void WriteDurably(int descriptor, const ContentWriter& write, const std::string& path)
{
    WriteBehindSink sink(descriptor, path);
    write(sink);
    Flush(descriptor, path);
}

std::string RandomName(const std::string& folderPrefix)
{
    static constexpr char Alphabet[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One a thread, since pages are saved side by side.
    thread_local std::mt19937_64 generator { std::random_device {}() };
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Alphabet - 2);
    std::string name = folderPrefix + ".tessograph-";
    for (int i = 0; i < 8; ++i)
        name += Alphabet[pick(generator)];
    return name;
}

// The folder refuses new files to this process: only then may the old file be written in
// place. A full disk or no free inodes is no such refusal.
bool IsNoRightToCreate(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM;
}

// The new content's file in the target's folder. It has no name until it is complete where
// the file system allows it (O_TMPFILE), so that nothing is left behind whatever ends the
// process; elsewhere it has a hidden random name and is removed again unless renamed into
// place.
class TemporaryFile
{
public:
    // With the caller's mode, so that a new file gets 0666 less the umask without touching the
    // process's umask.
    TemporaryFile(const std::string& folderPrefix, mode_t mode)
        : m_folderPrefix(folderPrefix)
    {
        // The unnamed file is named later through /proc; without /proc it could not be.
        if (::access("/proc/self/fd", X_OK) == 0) {
            const std::string folder = folderPrefix.empty() ? "." : folderPrefix;
            m_file = FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
            if (m_file.IsOpen())
                return;
            // Only a file system without unnamed files is a reason to try a named one.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                m_error = errno;
                return;
            }
        }
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            std::string name = RandomName(folderPrefix);
            m_file = FileDescriptor(
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
            if (m_file.IsOpen()) {
                m_path = std::move(name);
                return;
            }
            if (errno != EEXIST)
                break;
        }
        m_error = errno;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    FileDescriptor& File() { return m_file; }
    // Why the file could not be made.
    int OpenError() const { return m_error; }

    // Gives the complete file the target's name and closes it. False with errno set when that
    // fails; the target is then untouched.
    bool RenameTo(const std::string& target)
    {
        // From the link to the rename the file has a name of its own, which a signal that ends
        // the run must not leave behind.
        const PlacingFile placing;
        if (m_path.empty() && !Link())
            return false;
        if (m_file.Close() && ::rename(m_path.c_str(), target.c_str()) == 0) {
            m_path.clear();
            return true;
        }
        const int error = errno;
        ::unlink(m_path.c_str());
        m_path.clear();
        errno = error;
        return false;
    }

private:
    // A name of its own first, since a link can't replace the target.
    bool Link()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(m_file.Get());
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            std::string name = RandomName(m_folderPrefix);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m_path = std::move(name);
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    std::string m_folderPrefix;
    FileDescriptor m_file;
    std::string m_path;
    int m_error = 0;
};

// Only a privileged process may hand a file to another owner; a member of the file's group
// may still keep the group. Failing both, the file stays the process's own.
void KeepOwner(int descriptor, const struct stat& old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) == 0)
        return;
    [[maybe_unused]] const int groupOnly = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
}

// The last resort when the folder takes no new file. Whatever can be seen coming fails
// before a byte is overwritten: the file-size limit, and the room for the new size, which is
// reserved first. Only a crash or an I/O error in the middle can still damage the old file.
void WriteInPlace(const std::string& target, std::uint64_t size, const ContentWriter& write,
    const std::string& path)
{
    // O_NONBLOCK so that a file swapped for a pipe meanwhile can't block the open.
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        throw Error(CannotCreateFileMessage(path), "", SystemReason(errno));
    struct stat status = {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw Error(CannotCreateFileMessage(path), "", NotARegularFileReason);
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && size > limit.rlim_cur)
        ThrowWriteError(path, EFBIG);
    const auto oldSize = static_cast<std::uint64_t>(status.st_size);
    if (size > oldSize) {
        const int reserved = ::fallocate(file.Get(), 0, 0, static_cast<off_t>(size));
        // A file system that reserves nothing gives no promise: the room is not known.
        if (reserved != 0)
            ThrowWriteError(path, errno);
    }
    WriteDurably(file.Get(), write, path);
    // Cut only after the new content is on disk, so that a shorter one drops the old tail.
    if (::ftruncate(file.Get(), static_cast<off_t>(size)) != 0 || ::fsync(file.Get()) != 0
        || !file.Close())
        ThrowWriteError(path, errno);
}

// Permission bits don't stop root, so a file that nobody may write counts as read-only for
// every user, as a read-only attribute does; for other users the kernel's own check decides.
bool IsReadOnly(const std::string& target, const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
        || ::access(target.c_str(), W_OK) != 0;
}

// Another program that holds a lock on the file is reading or writing it; replacing the file
// under it would lose one side's work.
bool IsLockedByAnother(const std::string& target)
{
    FileDescriptor file(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        return false;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(file.Get(), F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        return true;
    return ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

struct Target
{
    std::string Path;
    bool Exists = false;
    struct stat Old = {};
};

// The file that path finally names, once it is known that it may be replaced.
Target CheckedTarget(const std::string& path)
{
    Target target;
    target.Path = ResolveLinks(path);
    if (target.Path.empty() || target.Path.ends_with('/'))
        throw Error(
            CannotCreateFileMessage(path), "", SystemReason(target.Path.empty() ? ENOENT : EISDIR));
    target.Exists = ::stat(target.Path.c_str(), &target.Old) == 0;
    if (target.Exists && !IsRegularFile(target.Path))
        throw Error(CannotCreateFileMessage(path), "", NotARegularFileReason);
    if (target.Exists && IsReadOnly(target.Path, target.Old))
        throw Error(CannotCreateFileMessage(path), "", "the file is read-only");
    if (target.Exists && IsLockedByAnother(target.Path))
        throw Error(CannotCreateFileMessage(path), "", "another program holds a lock on it");
    return target;
}

enum class InPlaceWrite
{
    Allowed,
    Refused
};

// The new content's file beside the target, with the old file's owner and mode. Null only
// where writing in place is allowed and is all that is left: the folder refuses new files, and
// the file exists.
std::unique_ptr<TemporaryFile> TemporaryFor(
    const Target& target, const std::string& path, InPlaceWrite inPlace)
{
    auto temporary
        = std::make_unique<TemporaryFile>(FolderPrefix(target.Path), target.Exists ? 0600 : 0666);
    FileDescriptor& file = temporary->File();
    if (!file.IsOpen()) {
        if (inPlace == InPlaceWrite::Refused || !target.Exists
            || !IsNoRightToCreate(temporary->OpenError()))
            throw Error(CannotCreateFileMessage(path), "", SystemReason(temporary->OpenError()));
        return nullptr;
    }
    if (target.Exists) {
        KeepOwner(file.Get(), target.Old);
        // After fchown, which clears the set-user-ID and set-group-ID bits.
        if (::fchmod(file.Get(), target.Old.st_mode & 07777) != 0)
            throw Error(CannotCreateFileMessage(path), "", SystemReason(errno));
    }
    return temporary;
}

void RenameInto(TemporaryFile& temporary, const Target& target, const std::string& path)
{
    if (!temporary.RenameTo(target.Path))
        throw Error(CannotCreateFileMessage(path), "", SystemReason(errno));
}

} // namespace

void ReplaceFileContent(const std::string& path, std::string_view bytes)
{
    ReplaceFileContent(path, bytes.size(), [bytes](ByteSink& sink) {
        sink.Write({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
    });
}

void ReplaceFileContent(const std::string& path, std::uint64_t size, const ContentWriter& write)
{
    const Target target = CheckedTarget(path);
    const std::unique_ptr<TemporaryFile> temporary
        = TemporaryFor(target, path, InPlaceWrite::Allowed);
    if (!temporary) {
        WriteInPlace(target.Path, size, write, path);
        return;
    }
    WriteDurably(temporary->File().Get(), write, path);
    RenameInto(*temporary, target, path);
}

struct FileReplacement::Parts
{
    Parts(const std::string& shownPath, Target checked)
        : Path(shownPath)
        , Where(std::move(checked))
        , Temporary(TemporaryFor(Where, Path, InPlaceWrite::Refused))
        , Content(Temporary->File().Get(), Path)
    { }

    std::string Path;
    Target Where;
    std::unique_ptr<TemporaryFile> Temporary;
    WriteBehindSink Content;
};

FileReplacement::FileReplacement(const std::string& path)
    : m_parts(std::make_unique<Parts>(path, CheckedTarget(path)))
{ }

FileReplacement::~FileReplacement() = default;

ByteSink& FileReplacement::Content()
{
    return m_parts->Content;
}

void FileReplacement::Commit()
{
    Flush(m_parts->Temporary->File().Get(), m_parts->Path);
    RenameInto(*m_parts->Temporary, m_parts->Where, m_parts->Path);
}

} // namespace tessograph
