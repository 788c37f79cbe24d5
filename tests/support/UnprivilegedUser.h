#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessograph {

// Who runs the rows that need a user whom permission bits stop, when the tests run as root
// (as in CI): root passes every such check. Conventionally "nobody".
inline constexpr uid_t UnprivilegedUid = 65534;
inline constexpr gid_t UnprivilegedGid = 65534;

// Runs body in a forked child process after enter, which gives why the child can't run it, or
// "" when it can. Returns the failures the body's assertions reported in the child, one
// "file:line: message" each, or why the child could not run it; empty when it passed.
inline std::string RunInChild(
    const std::function<std::string()>& enter, const std::function<void()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(channel[0]);
        std::string failures;
        // Collects the child's failures instead of printing them twice.
        class Collector : public testing::EmptyTestEventListener
        {
        public:
            explicit Collector(std::string& failures)
                : m_failures(failures)
            { }
            void OnTestPartResult(const testing::TestPartResult& result) override
            {
                if (result.failed())
                    m_failures += std::string(result.file_name() ? result.file_name() : "?") + ":"
                        + std::to_string(result.line_number()) + ": " + result.message() + "\n";
            }

        private:
            std::string& m_failures;
        };
        testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
        delete listeners.Release(listeners.default_result_printer());
        listeners.Append(new Collector(failures));

        if (const std::string problem = enter(); !problem.empty()) {
            failures = problem + "\n";
        } else {
            try {
                body();
            } catch (const std::exception& error) {
                failures += std::string("exception in the child: ") + error.what() + "\n";
            } catch (...) {
                failures += "unknown exception in the child\n";
            }
        }
        std::string_view rest = failures;
        while (!rest.empty()) {
            const ssize_t written = ::write(channel[1], rest.data(), rest.size());
            if (written <= 0)
                ::_exit(1);
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        // Never back into the parent's test: no destructors, no flushing of its buffers.
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string failures;
    char buffer[4096];
    for (ssize_t length; (length = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        failures.append(buffer, static_cast<std::size_t>(length));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failures += "the child ended abnormally (wait status " + std::to_string(status) + ")\n";
    return failures;
}

// Runs body in a forked child as UnprivilegedUid and UnprivilegedGid with no
// supplementary groups when the tests run as root, and as the current user otherwise. Returns
// the failures the body's assertions reported in the child, one "file:line: message" each,
// or why the child could not run it; empty when it passed:
//     EXPECT_EQ(RunAsUnprivilegedUser([&] { EXPECT_EQ(...); }), "");
// Whatever the body touches must be reachable by that user (see OpenToUnprivilegedUser).
inline std::string RunAsUnprivilegedUser(const std::function<void()>& body)
{
    return RunInChild(
        [] {
            const bool dropped = ::geteuid() != 0
                || (::setgroups(0, nullptr) == 0 && ::setgid(UnprivilegedGid) == 0
                    && ::setuid(UnprivilegedUid) == 0);
            return dropped ? std::string() : std::string("could not become the unprivileged user");
        },
        body);
}

// Runs body in a forked child with mount points of its own where the system allows it (not in
// a chroot), so that whatever it mounts goes with it however the test ends; where it doesn't,
// the body must unmount what it mounted. Gives "" when it passed, else its failures.
inline std::string RunWithOwnMounts(const std::function<void()>& body)
{
    return RunInChild(
        [] {
            if (::unshare(CLONE_NEWNS) == 0)
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
            return std::string();
        },
        body);
}

// What the unprivileged user may do in a test's folder, which mkdtemp made for the owner only.
enum class FolderAccess
{
    Enter, // look up and open what it holds
    Write, // also create, rename and remove entries
};

inline void OpenToUnprivilegedUser(const std::filesystem::path& folder, FolderAccess access)
{
    namespace fs = std::filesystem;
    fs::perms others = fs::perms::others_read | fs::perms::others_exec;
    if (access == FolderAccess::Write)
        others |= fs::perms::others_write;
    fs::permissions(folder, others, fs::perm_options::add);
}

} // namespace tessograph
