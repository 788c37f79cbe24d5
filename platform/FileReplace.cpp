#include "FileReplace.h"

#include "Error.h"
#include "FileDescriptor.h"
#include "FileKind.h"
#include "TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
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

// Writes, flushes to the disk and closes, or throws "Stream write error".
void WriteDurably(FileDescriptor& file, const ContentWriter& write, const std::string& path)
{
    WriteBehindSink sink(file.Get(), path);
    write(sink);
    if (::fsync(file.Get()) != 0 || !file.Close())
        ThrowWriteError(path, errno);
}

// A new file of a unique name in the folder, removed again unless renamed into place.
class TemporaryFile
{
public:
    // Opened with O_EXCL under a random name, as mkstemp does, but with the caller's mode so
    // that a new file gets 0666 less the umask without touching the process's umask.
    TemporaryFile(const std::string& folderPrefix, mode_t mode)
    {
        static constexpr char alphabet[]
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::mt19937_64 generator { std::random_device {}() };
        std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
        for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
            std::string name = folderPrefix + ".tessograph-";
            for (int i = 0; i < 8; ++i)
                name += alphabet[pick(generator)];
            FileDescriptor file(
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
            if (file.IsOpen()) {
                m_file = std::move(file);
                m_path = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                m_error = errno;
                return;
            }
        }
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

    bool RenameTo(const std::string& target)
    {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    FileDescriptor m_file;
    std::string m_path;
    int m_error = EEXIST;
};

// Only a privileged process may hand a file to another owner; a member of the file's group
// may still keep the group. Failing both, the file stays the process's own.
void KeepOwner(int descriptor, const struct stat& old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) == 0)
        return;
    [[maybe_unused]] const int groupOnly = ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
}

// The last resort when the folder takes no new file: the old content is lost if this fails.
void WriteInPlace(const std::string& target, const ContentWriter& write, const std::string& path)
{
    // O_NONBLOCK so that a file swapped for a pipe meanwhile can't block the open.
    FileDescriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        throw Error(CannotCreateFileMessage(path), "", SystemReason(errno));
    if (!IsRegularFile(file.Get()))
        throw Error(CannotCreateFileMessage(path), "", NotARegularFileReason);
    if (::ftruncate(file.Get(), 0) != 0)
        ThrowWriteError(path, errno);
    WriteDurably(file, write, path);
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

} // namespace

void ReplaceFileContent(const std::string& path, std::string_view bytes)
{
    ReplaceFileContent(path, [bytes](ByteSink& sink) {
        sink.Write({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() });
    });
}

void ReplaceFileContent(const std::string& path, const ContentWriter& write)
{
    const std::string target = ResolveLinks(path);
    if (target.empty() || target.ends_with('/'))
        throw Error(
            CannotCreateFileMessage(path), "", SystemReason(target.empty() ? ENOENT : EISDIR));
    struct stat old = {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !IsRegularFile(target))
        throw Error(CannotCreateFileMessage(path), "", NotARegularFileReason);
    if (exists && IsReadOnly(target, old))
        throw Error(CannotCreateFileMessage(path), "", "the file is read-only");
    if (exists && IsLockedByAnother(target))
        throw Error(CannotCreateFileMessage(path), "", "another program holds a lock on it");

    TemporaryFile temporary(FolderPrefix(target), exists ? 0600 : 0666);
    FileDescriptor& file = temporary.File();
    if (!file.IsOpen()) {
        if (!exists)
            throw Error(CannotCreateFileMessage(path), "", SystemReason(temporary.OpenError()));
        WriteInPlace(target, write, path);
        return;
    }
    if (exists) {
        KeepOwner(file.Get(), old);
        // After fchown, which clears the set-user-ID and set-group-ID bits.
        if (::fchmod(file.Get(), old.st_mode & 07777) != 0)
            throw Error(CannotCreateFileMessage(path), "", SystemReason(errno));
    }
    WriteDurably(file, write, path);
    if (!temporary.RenameTo(target))
        throw Error(CannotCreateFileMessage(path), "", SystemReason(errno));
}

} // namespace tessograph
