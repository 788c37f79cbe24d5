// peak_memory RESULT_FILE COMMAND [ARGUMENT...]: runs the command and writes its peak resident
// memory, in kilobytes, to RESULT_FILE; exits as the command did. A test can't measure a command
// it starts itself: until it execs, the command's process is counted with the memory of the one
// it was started from, which is the test's, so a small process must start it.
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory RESULT_FILE COMMAND [ARGUMENT...]\n");
        return 2;
    }
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
        return 127;
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return 127;
    std::FILE* result = std::fopen(argv[1], "w");
    if (result == nullptr || std::fprintf(result, "%ld\n", usage.ru_maxrss) < 0
        || std::fclose(result) != 0)
        return 127;
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WEXITSTATUS(status);
}
