#include "TerminationHold.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace tessograph {

namespace {

constexpr int HeldSignals[] = { SIGINT, SIGTERM, SIGHUP };

// Lock-free, so that the handler may touch them.
std::atomic<int> filesBeingPlaced = 0;
std::atomic<int> heldSignal = 0;

static_assert(std::atomic<int>::is_always_lock_free);

// Ends the process as the signal would have, had it not been held.
[[noreturn]] void EndBy(int signal)
{
    struct sigaction original = {};
    original.sa_handler = SIG_DFL;
    ::sigaction(signal, &original, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// The signal is stored before the count is read, and the count lowered before the signal is
// read, so that the handler or the last file placed always sees the other and ends the run.
void Hold(int signal)
{
    heldSignal.store(signal);
    if (filesBeingPlaced.load() == 0)
        EndBy(signal);
}

void Leave()
{
    if (filesBeingPlaced.fetch_sub(1) == 1) {
        if (const int signal = heldSignal.load(); signal != 0)
            EndBy(signal);
    }
}

} // namespace

void HoldTerminationWhilePlacingFiles()
{
    struct sigaction action = {};
    action.sa_handler = Hold;
    sigemptyset(&action.sa_mask);
    for (const int signal : HeldSignals)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : HeldSignals)
        ::sigaction(signal, &action, nullptr);
}

PlacingFile::PlacingFile()
{
    filesBeingPlaced.fetch_add(1);
    // A signal held already: no file is begun, and the last one placed ends the run.
    if (heldSignal.load() != 0) {
        Leave();
        for (;;)
            ::pause();
    }
}

PlacingFile::~PlacingFile()
{
    Leave();
}

} // namespace tessograph
