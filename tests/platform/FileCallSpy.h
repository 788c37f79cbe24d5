#pragma once

#include <ostream>
#include <sys/types.h>
#include <vector>

namespace tessograph {

// Whether open makes an unnamed file (O_TMPFILE) while a spy is watching.
enum class UnnamedFiles
{
    Allowed,
    // As on a file system that has none, so that a save must take a named temporary file.
    Refused,
};

inline void PrintTo(UnnamedFiles unnamed, std::ostream* out)
{
    *out << (unnamed == UnnamedFiles::Allowed ? "unnamed files allowed" : "unnamed files refused");
}

// The platform tests are linked with open, fsync and rename wrapped (see CMakeLists.txt), so
// that a test sees a save as the system does: while a spy exists, it records each file flushed
// or renamed, in order, and refuses unnamed files if asked. At most one exists at a time.
class FileCallSpy
{
public:
    struct Call
    {
        enum class Kind
        {
            Fsync,
            Rename,
        };
        Kind What = Kind::Fsync;
        // Of the file flushed, or of the one renamed.
        ino_t Inode = 0;

        bool operator==(const Call&) const = default;
        friend void PrintTo(const Call& call, std::ostream* out)
        {
            *out << (call.What == Kind::Fsync ? "fsync of " : "rename of ") << call.Inode;
        }
    };

    explicit FileCallSpy(UnnamedFiles unnamed);
    FileCallSpy(const FileCallSpy&) = delete;
    FileCallSpy& operator=(const FileCallSpy&) = delete;
    ~FileCallSpy();

    // For each unnamed file that open is asked for: false when it is refused.
    bool AllowUnnamedFile();
    int RefusedUnnamedFiles() const { return m_refusedUnnamedFiles; }
    void Record(const Call& call) { m_calls.push_back(call); }
    // The calls about one file, in order.
    std::vector<Call> CallsOf(ino_t inode) const;

private:
    UnnamedFiles m_unnamed;
    int m_refusedUnnamedFiles = 0;
    std::vector<Call> m_calls;
};

} // namespace tessograph
