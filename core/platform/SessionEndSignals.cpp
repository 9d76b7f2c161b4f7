#include "core/platform/SessionEndSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

extern "C" void onSessionEndSignal(int sig)
{
    // Ctrl+C can come at any moment: the code it interrupts keeps its errno.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    ssize_t ignored = ::write(g_pipe[0], &byte, 1);
    (void)ignored;
    errno = savedErrno;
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

    catchSignal(SIGTERM, false);
    catchSignal(SIGHUP, true);
    catchSignal(SIGINT, true);
    catchSignal(SIGQUIT, true);
    catchSignal(SIGTSTP, true);
}

// The handler stays for the whole quit: a second Ctrl+C while the keyboards
// are let go only asks again for the quit under way.
void SessionEndSignals::catchSignal(int signalNumber, bool keepIgnored)
{
    struct sigaction before{};
    if (sigaction(signalNumber, nullptr, &before) != 0)
        return;
    if (keepIgnored && before.sa_handler == SIG_IGN)
        return;
    struct sigaction action{};
    action.sa_handler = onSessionEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(signalNumber, &action, nullptr) == 0)
        m_caught[m_caughtCount++] = {signalNumber, before};
}

SessionEndSignals::~SessionEndSignals()
{
    for (int i = 0; i < m_caughtCount; ++i)
        sigaction(m_caught[i].signalNumber, &m_caught[i].before, nullptr);
}

void SessionEndSignals::onReadable()
{
    unsigned char byte = 0;
    if (::read(g_pipe[1], &byte, 1) != 1)
        return;
    if (byte == SIGTSTP)
        emit sigStopRequested();
    else
        emit sigSessionEnd(byte);
}

// The default action stops the whole process where it stands; raise returns
// once it is continued. Our handler is back for the next Ctrl+Z.
void SessionEndSignals::stopAsAsked()
{
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours{};
    if (sigaction(SIGTSTP, &byDefault, &ours) != 0)
        return;
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}
