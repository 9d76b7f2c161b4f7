#include "core/platform/SessionEndSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

// Stops and continues, numbered in the order their handlers ran: the program
// ends in the state the last one asked for.
std::atomic<unsigned> g_stopsAndContinues{0};
std::atomic<unsigned> g_lastStop{0};
std::atomic<int> g_lastStopSignal{0};
std::atomic<unsigned> g_lastContinue{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "counted in a signal handler");

bool isStopSignal(int sig)
{
    return sig == SIGTSTP || sig == SIGTTOU || sig == SIGTTIN;
}

extern "C" void onSessionEndSignal(int sig)
{
    // Ctrl+C can come at any moment: the code it interrupts keeps its errno.
    const int savedErrno = errno;
    if (isStopSignal(sig)) {
        const unsigned at = ++g_stopsAndContinues;
        g_lastStopSignal.store(sig);
        g_lastStop.store(at);
    } else if (sig == SIGCONT) {
        g_lastContinue.store(++g_stopsAndContinues);
    }
    const unsigned char byte = static_cast<unsigned char>(sig);
    ssize_t ignored = ::write(g_pipe[0], &byte, 1);
    (void)ignored;
    errno = savedErrno;
}

bool continuePending()
{
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}
} // namespace

SessionEndSignals::SessionEndSignals(QObject* parent)
    : QObject(parent)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEndSignals::onReadable);

    catchSignal(SIGTERM, false, true);
    catchSignal(SIGHUP, true, true);
    catchSignal(SIGINT, true, true);
    catchSignal(SIGQUIT, true, true);
    catchSignal(SIGTSTP, true, true);
    // A background job's write to its terminal (with "stty tostop") or read
    // from it is held in the kernel until the handler has run, and is tried
    // again after it: restarted, it would ask again at once, for ever. It
    // fails instead (a line of debug output lost) and the stop goes on.
    catchSignal(SIGTTOU, true, false);
    catchSignal(SIGTTIN, true, false);
    // The continue itself is the system's: the handler only tells of it.
    catchSignal(SIGCONT, false, true);
}

// The handler stays for the whole quit: a second Ctrl+C while the keyboards
// are let go only asks again for the quit under way.
void SessionEndSignals::catchSignal(int signalNumber, bool keepIgnored, bool restartCalls)
{
    struct sigaction before{};
    if (sigaction(signalNumber, nullptr, &before) != 0)
        return;
    if (keepIgnored && before.sa_handler == SIG_IGN)
        return;
    struct sigaction action{};
    action.sa_handler = onSessionEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = restartCalls ? SA_RESTART : 0;
    if (sigaction(signalNumber, &action, nullptr) == 0)
        m_caught[m_caughtCount++] = {signalNumber, before};
}

SessionEndSignals::~SessionEndSignals()
{
    for (int i = 0; i < m_caughtCount; ++i)
        sigaction(m_caught[i].signalNumber, &m_caught[i].before, nullptr);
}

SessionEndSignals::StopsAndContinues SessionEndSignals::stopsAndContinues()
{
    StopsAndContinues now;
    now.lastStop = g_lastStop.load();
    now.lastStopSignal = g_lastStopSignal.load();
    now.lastContinue = g_lastContinue.load();
    return now;
}

void SessionEndSignals::onReadable()
{
    unsigned char byte = 0;
    if (::read(g_pipe[1], &byte, 1) != 1)
        return;
    if (isStopSignal(byte) || byte == SIGCONT)
        emit sigStopOrContinue();
    else
        emit sigSessionEnd(byte);
}

// The stop is raised on this thread while the signal is blocked here, so it
// waits; only then is it seen whether a continue came meanwhile. A continue
// that comes later still finds it waiting, and the system drops a waiting
// stop when a continue comes. Unblocked, the default action stops the whole
// process where it stands until continued. Our handler is back for the next.
void SessionEndSignals::stopUnlessContinued(int signalNumber)
{
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigset_t before;
    if (pthread_sigmask(SIG_BLOCK, &only, &before) != 0)
        return;
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours{};
    if (sigaction(signalNumber, &byDefault, &ours) == 0) {
        raise(signalNumber);
        if (!stopsAndContinues().stopIsLast() || continuePending()) {
            const timespec now{0, 0};
            sigtimedwait(&only, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        sigaction(signalNumber, &ours, nullptr);
        return;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
