#include "FileCallSpy.h"

#include <cassert>
#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

tessograph::FileCallSpy* g_watching = nullptr;

} // namespace

namespace tessograph {

FileCallSpy::FileCallSpy(UnnamedFiles unnamed)
    : m_unnamed(unnamed)
{
    assert(g_watching == nullptr);
    g_watching = this;
}

FileCallSpy::~FileCallSpy()
{
    g_watching = nullptr;
}

bool FileCallSpy::AllowUnnamedFile()
{
    if (m_unnamed == UnnamedFiles::Allowed)
        return true;
    ++m_refusedUnnamedFiles;
    return false;
}

std::vector<FileCallSpy::Call> FileCallSpy::CallsOf(ino_t inode) const
{
    std::vector<Call> calls;
    for (const Call& call : m_calls) {
        if (call.Inode == inode)
            calls.push_back(call);
    }
    return calls;
}

} // namespace tessograph

// The names the linker's --wrap gives: calls to open reach __wrap_open, which reaches the
// system's as __real_open.
extern "C" {

int __real_open(const char* path, int flags, ...);
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...)
{
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || unnamed) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (unnamed && g_watching != nullptr && !g_watching->AllowUnnamedFile()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_open(path, flags, mode);
}

int __wrap_fsync(int descriptor)
{
    struct stat status = {};
    if (g_watching != nullptr && ::fstat(descriptor, &status) == 0)
        g_watching->Record({ tessograph::FileCallSpy::Call::Kind::Fsync, status.st_ino });
    return __real_fsync(descriptor);
}

int __wrap_rename(const char* from, const char* to)
{
    struct stat status = {};
    if (g_watching != nullptr && ::lstat(from, &status) == 0)
        g_watching->Record({ tessograph::FileCallSpy::Call::Kind::Rename, status.st_ino });
    return __real_rename(from, to);
}

} // extern "C"
