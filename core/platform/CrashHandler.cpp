#include "core/platform/CrashHandler.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const unsigned kWatchdogSeconds = 5;
// Room for the handler, its backtrace and the notice's vfork on a thread whose
// own stack has run out.
const size_t kCrashStackBytes = std::max<size_t>(size_t(SIGSTKSZ) * 4, 64 * 1024);

// Prepared outside the handler; the handler only reads them.
char* g_dumpFolder = nullptr;
char* g_dumpPath = nullptr; // folder + "/" + room for the file name
char* g_noticeProgram = nullptr;
char** g_noticeArgv = nullptr;
std::atomic<long> g_utcOffsetSeconds{0};
// The thread that handles the crash; every other fault waits for it.
std::atomic<pid_t> g_handlingThread{0};
std::atomic<int> g_firstSignal{0};
std::atomic<bool> g_noticeStarted{false};

char* duplicate(const QByteArray& text, int extra = 0)
{
    char* copy = static_cast<char*>(std::malloc(size_t(text.size() + extra + 1)));
    std::memcpy(copy, text.constData(), size_t(text.size()) + 1);
    return copy;
}

// Whether the whole text was written.
bool writeText(int fd, const char* text)
{
    const size_t length = std::strlen(text);
    size_t done = 0;
    while (done < length) {
        const ssize_t written = ::write(fd, text + done, length - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// Writes value as decimal with at least `width` digits at out; returns the end.
char* putNumber(char* out, unsigned long value, int width)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n < width)
        digits[n++] = '0';
    while (n)
        *out++ = digits[--n];
    return out;
}

bool writeHex(int fd, unsigned long value)
{
    char text[2 + 16 + 1] = "0x";
    const char hex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i)
        text[2 + i] = hex[(value >> (60 - 4 * i)) & 0xF];
    text[18] = '\0';
    return writeText(fd, text);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long days, long& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = long(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

// Appends "yyyy_MM_dd_hh_mm_ss.dmp" for the current local time.
void appendDumpName(char* out)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long local = long(now.tv_sec) + g_utcOffsetSeconds.load();
    const long days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const long secs = local - days * 86400;
    long year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    out = putNumber(out, unsigned(year), 4);
    *out++ = '_';
    out = putNumber(out, month, 2);
    *out++ = '_';
    out = putNumber(out, day, 2);
    *out++ = '_';
    out = putNumber(out, unsigned(secs / 3600), 2);
    *out++ = '_';
    out = putNumber(out, unsigned(secs / 60 % 60), 2);
    *out++ = '_';
    out = putNumber(out, unsigned(secs % 60), 2);
    std::memcpy(out, ".dmp", 5);
}

// Creates the report and writes what is known without walking the stack;
// returns the open report, or -1. A report whose header cannot be written (a
// full disk) is removed: an empty or cut report tells nothing.
int writeReportHeader(int sig, const siginfo_t* info)
{
    if (!g_dumpFolder)
        return -1;
    ::mkdir(g_dumpFolder, 0755);
    const size_t folderLength = std::strlen(g_dumpFolder);
    std::memcpy(g_dumpPath, g_dumpFolder, folderLength);
    g_dumpPath[folderLength] = '/';
    appendDumpName(g_dumpPath + folderLength + 1);

    const int fd = ::open(g_dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    char number[24];
    *putNumber(number, unsigned(sig), 1) = '\0';
    const bool written = writeText(fd, "Crash report\nsignal: ") && writeText(fd, number)
        && writeText(fd, "\naddress: ") && writeHex(fd, reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr))
        && writeText(fd, "\n");
    if (!written) {
        ::close(fd);
        ::unlink(g_dumpPath);
        return -1;
    }
    return fd;
}

// May fault itself: the unwinder reads the code at the faulting address.
void writeBacktrace(int fd)
{
    writeText(fd, "backtrace:\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
}

// vfork shares our memory and runs nothing but execve, so unlike fork it
// takes no lock (fork takes the allocator's, which the crash may hold).
void startNotice()
{
    if (!g_noticeProgram || g_noticeStarted.exchange(true))
        return;
    const pid_t pid = vfork();
    if (pid == 0) {
        execve(g_noticeProgram, g_noticeArgv, environ);
        _exit(127);
    }
}

// The signal's default action, and the signal deliverable to this thread.
void restoreDefaultAction(int sig)
{
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
}

// Whatever the report or the notice run into, the process ends: the default
// action of SIGALRM terminates it.
void armWatchdog()
{
    restoreDefaultAction(SIGALRM);
    alarm(kWatchdogSeconds);
}

void endWithSignal(int sig)
{
    restoreDefaultAction(sig);
    raise(sig);
    _exit(128 + sig); // not reached: the default action of a fatal signal ends the process
}

// The first fault is handled: the report's header, the notice, then the
// backtrace, which is the step most likely to fault again. A fault inside the
// handling (same thread) ends the process with the first signal; a fault on
// another thread waits here until the handling thread ends the process.
extern "C" void crashHandler(int sig, siginfo_t* info, void*)
{
    const pid_t self = pid_t(::syscall(SYS_gettid));
    pid_t handler = 0;
    if (g_handlingThread.compare_exchange_strong(handler, self)) {
        g_firstSignal = sig;
        armWatchdog();
        const int fd = writeReportHeader(sig, info);
        startNotice();
        if (fd >= 0) {
            writeBacktrace(fd);
            ::close(fd);
        }
        endWithSignal(sig);
    }
    if (handler == self) {
        startNotice();
        endWithSignal(g_firstSignal);
    }
    for (;;)
        ::pause();
}

bool hasCrashStack()
{
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE);
}

bool useCrashStack(void* memory)
{
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kCrashStackBytes;
    return memory && sigaltstack(&stack, nullptr) == 0;
}

// The crash stack of one thread, given up and freed when the thread ends.
class ThreadCrashStack
{
public:
    ThreadCrashStack() = default;
    ThreadCrashStack(const ThreadCrashStack&) = delete;
    ThreadCrashStack& operator=(const ThreadCrashStack&) = delete;

    ~ThreadCrashStack()
    {
        if (!m_memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        // Refused while the handler runs on it: then it is never freed.
        if (sigaltstack(&off, nullptr) == 0)
            std::free(m_memory);
    }

    void install()
    {
        if (m_memory || hasCrashStack())
            return;
        m_memory = std::malloc(kCrashStackBytes);
        if (!useCrashStack(m_memory)) {
            std::free(m_memory);
            m_memory = nullptr;
        }
    }

private:
    void* m_memory = nullptr;
};

thread_local ThreadCrashStack t_crashStack;

long currentUtcOffset()
{
    return QDateTime::currentDateTime().offsetFromUtc();
}

} // namespace

void installCrashHandler()
{
    // backtrace() loads its unwinder on first use; do that now, not in the handler.
    void* frame[1];
    backtrace(frame, 1);

    // The main thread's stack is never freed (thread-owned ones are, when
    // their thread ends): a crash in the exit handlers still finds it.
    if (!hasCrashStack())
        useCrashStack(std::malloc(kCrashStackBytes));

    // No SA_RESETHAND: a second fault must reach the handler too, and wait
    // there. SA_NODEFER and an empty mask let a fault inside the handler
    // re-enter it rather than end the process with the default action.
    struct sigaction action{};
    action.sa_sigaction = crashHandler;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);
}

void installThreadCrashStack()
{
    t_crashStack.install();
}

void prepareCrashDumps(const QString& dumpFolder, const QString& noticeProgram,
                       const QStringList& noticeArguments)
{
    QDir().mkpath(dumpFolder);
    const QByteArray folder = QDir::cleanPath(dumpFolder).toLocal8Bit();
    g_dumpFolder = duplicate(folder);
    g_dumpPath = duplicate(folder, int(sizeof("/yyyy_MM_dd_hh_mm_ss.dmp")) + 8);
    g_utcOffsetSeconds = currentUtcOffset();

    if (noticeProgram.isEmpty())
        return;
    g_noticeProgram = duplicate(noticeProgram.toLocal8Bit());
    g_noticeArgv = static_cast<char**>(std::calloc(size_t(noticeArguments.size() + 2), sizeof(char*)));
    g_noticeArgv[0] = g_noticeProgram;
    for (int i = 0; i < noticeArguments.size(); ++i)
        g_noticeArgv[i + 1] = duplicate(noticeArguments[i].toLocal8Bit());
}
