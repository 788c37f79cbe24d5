#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// measured_run PEAK_FILE PROGRAM [ARGUMENT]...: runs the program as a child of this small
// process, writes the child's peak resident set in KiB into PEAK_FILE and ends as the child
// did, by its signal where one ended it. A program that a test starts itself counts the
// test's resident memory in its peak, since it runs in the test's memory until it starts.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: measured_run PEAK_FILE PROGRAM [ARGUMENT]...\n", stderr);
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return 2;
    }
    std::FILE* peak = std::fopen(argv[1], "w");
    if (peak == nullptr || std::fprintf(peak, "%ld\n", usage.ru_maxrss) < 0
        || std::fclose(peak) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WEXITSTATUS(status);
}
