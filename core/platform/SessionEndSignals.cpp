#include "core/platform/SessionEndSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

// What holdStopsAndContinue holds in every thread: the stops not ignored at
// start and the continue; and of those, what was not held before, which a
// started program gets back.
sigset_t g_heldStops;
sigset_t g_heldHere;
bool g_holding = false;

// SIGTTOU is caught rather than held: counted by its handler.
std::atomic<unsigned> g_ttouCount{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "counted in a signal handler");

extern "C" void onSessionEndSignal(int sig)
{
    // Ctrl+C can come at any moment: the code it interrupts keeps its errno.
    const int savedErrno = errno;
    if (sig == SIGTTOU)
        ++g_ttouCount;
    const unsigned char byte = static_cast<unsigned char>(sig);
    ssize_t ignored = ::write(g_pipe[0], &byte, 1);
    (void)ignored;
    errno = savedErrno;
}

extern "C" void unholdInChild()
{
    pthread_sigmask(SIG_UNBLOCK, &g_heldHere, nullptr);
}

bool ignoredNow(int signalNumber)
{
    struct sigaction now{};
    return sigaction(signalNumber, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

bool isPending(int signalNumber)
{
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, signalNumber) == 1;
}

bool anyPending(const sigset_t& among)
{
    sigset_t pending;
    if (sigpending(&pending) != 0)
        return false;
    for (int sig : {SIGTSTP, SIGTTIN})
        if (sigismember(&among, sig) == 1 && sigismember(&pending, sig) == 1)
            return true;
    return false;
}

int signalFdFor(const sigset_t& which)
{
    return ::signalfd(-1, &which, SFD_NONBLOCK | SFD_CLOEXEC);
}
} // namespace

void SessionEndSignals::holdStopsAndContinue()
{
    if (g_holding)
        return;
    g_holding = true;
    sigemptyset(&g_heldStops);
    for (int sig : {SIGTSTP, SIGTTIN})
        if (!ignoredNow(sig))
            sigaddset(&g_heldStops, sig);
    sigset_t held = g_heldStops;
    sigaddset(&held, SIGCONT);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &held, &before);
    sigemptyset(&g_heldHere);
    for (int sig : {SIGTSTP, SIGTTIN, SIGCONT})
        if (sigismember(&held, sig) == 1 && sigismember(&before, sig) == 0)
            sigaddset(&g_heldHere, sig);
    pthread_atfork(nullptr, nullptr, unholdInChild);
}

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
    // A background job's write to its terminal set to stop it is held in the
    // kernel until the handler has run, and tried again after it: restarted,
    // it would ask again at once, for ever. It fails instead (a line of debug
    // output lost) and the stop goes on.
    catchSignal(SIGTTOU, true, false);

    m_ttouHandled = g_ttouCount.load();
    m_stopFd = signalFdFor(g_heldStops);
    if (m_stopFd >= 0) {
        // Readable for as long as a stop is pending: watched only while the
        // program goes on.
        m_stopNotifier = new QSocketNotifier(m_stopFd, QSocketNotifier::Read, this);
        connect(m_stopNotifier, &QSocketNotifier::activated, this, &SessionEndSignals::sigStopOrContinue);
    }
    sigset_t continueOnly;
    sigemptyset(&continueOnly);
    sigaddset(&continueOnly, SIGCONT);
    m_continueFd = signalFdFor(continueOnly);
    if (m_continueFd >= 0) {
        m_continueNotifier = new QSocketNotifier(m_continueFd, QSocketNotifier::Read, this);
        connect(m_continueNotifier, &QSocketNotifier::activated, this, &SessionEndSignals::onContinued);
    }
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
    delete m_stopNotifier;
    delete m_continueNotifier;
    for (int fd : {m_stopFd, m_continueFd})
        if (fd >= 0)
            ::close(fd);
}

void SessionEndSignals::onReadable()
{
    unsigned char byte = 0;
    if (::read(g_pipe[1], &byte, 1) != 1)
        return;
    if (byte == SIGTTOU)
        emit sigStopOrContinue();
    else
        emit sigSessionEnd(byte);
}

void SessionEndSignals::onContinued()
{
    takeContinues();
    emit sigStopOrContinue();
}

// A continue overtakes every stop asked before it: the system has dropped
// the held ones still pending, and the caught SIGTTOU counted so far go too.
void SessionEndSignals::takeContinues()
{
    signalfd_siginfo info;
    while (m_continueFd >= 0 && ::read(m_continueFd, &info, sizeof info) == ssize_t(sizeof info)) {
        ++m_continues;
        m_ttouHandled = g_ttouCount.load();
    }
}

bool SessionEndSignals::stopAsked() const
{
    // A continue not yet taken was sent after every stop still asked for.
    if (isPending(SIGCONT))
        return false;
    return anyPending(g_heldStops) || g_ttouCount.load() > m_ttouHandled;
}

void SessionEndSignals::watchStops(bool watch)
{
    if (m_stopNotifier)
        m_stopNotifier->setEnabled(watch);
}

void SessionEndSignals::stopUnlessContinued()
{
    takeContinues();
    if (anyPending(g_heldStops))
        stopByPendingSignal();
    else if (g_ttouCount.load() > m_ttouHandled)
        stopAsTtouAsks();
    m_ttouHandled = g_ttouCount.load();
    takeContinues();
}

// The stop that is still pending reaches this thread and stops the process
// where it stands, unless a continue has dropped it by then; once continued,
// the stops are held again.
void SessionEndSignals::stopByPendingSignal()
{
    pthread_sigmask(SIG_UNBLOCK, &g_heldStops, nullptr);
    pthread_sigmask(SIG_BLOCK, &g_heldStops, nullptr);
}

// SIGTTOU was taken by its handler: the program raises it again, held on
// this thread so that a continue that comes meanwhile drops it. Only a
// continue in the moment between the last look and the raise goes unseen.
void SessionEndSignals::stopAsTtouAsks()
{
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGTTOU);
    sigset_t before;
    if (pthread_sigmask(SIG_BLOCK, &only, &before) != 0)
        return;
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours{};
    if (sigaction(SIGTTOU, &byDefault, &ours) == 0) {
        if (!isPending(SIGCONT))
            raise(SIGTTOU);
        if (isPending(SIGCONT)) {
            const timespec now{0, 0};
            sigtimedwait(&only, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        sigaction(SIGTTOU, &ours, nullptr);
        return;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}
