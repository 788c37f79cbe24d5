#include "EndOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tessograph {

namespace {

constexpr int EndingSignals[] = { SIGTERM, SIGINT, SIGHUP };

int g_wakeUp[2] = { -1, -1 };

void NoteSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace

EndOnSignals::EndOnSignals(QObject* parent)
    : QObject(parent)
    , m_notifier(nullptr)
{
    if (::pipe2(g_wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char bytes[16];
        while (::read(g_wakeUp[0], bytes, sizeof bytes) > 0) { }
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : EndingSignals)
        ::sigaction(signal, &action, nullptr);
}

EndOnSignals::~EndOnSignals()
{
    for (const int signal : EndingSignals)
        std::signal(signal, SIG_DFL);
    for (int& end : g_wakeUp) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

} // namespace tessograph
