// Crashes with SIGSEGV under the program's crash handler.
//   probe_crash <dump folder> <notice program> plain
//   probe_crash <dump folder> <notice program> heap-locked
//   probe_crash <dump folder> <notice program> two-threads
//   probe_crash <dump folder> <notice program> garbage-call
//   probe_crash <dump folder> <notice program> report-hangs
//   probe_crash <dump folder> <notice program> full-disk
//   probe_crash <dump folder> <notice program> full-tmpfs
// heap-locked crashes while another thread holds the allocator's lock for
// good (it is stuck writing malloc statistics into a full pipe), as when a
// crash hits inside malloc. two-threads lets two threads fault at the same
// moment. garbage-call calls through a pointer to unmapped memory
// (kGarbageAddress), where no unwinder can read the code. report-hangs crashes
// when every report name of the coming minutes is a FIFO nobody reads, so
// opening the report blocks. full-disk crashes when no file may grow (a file
// size limit of 0, as on a full disk); full-tmpfs crashes with a full 64 KiB
// tmpfs mounted on the dump folder (exit 77 before the crash when none can be
// mounted). Started with --notice, it is the crash notice: it writes the names
// of the files in the crashed probe's dump folder, one a line, into the file
// named by KB_CRASH_NOTICE_MARKER and ends.
#include "core/platform/CrashHandler.h"
#include "support/SmallTmpfs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
const unsigned long kGarbageAddress = 0xdead0000ul;

std::atomic<long> g_statsThread{0};
std::atomic<int> g_readyToFault{0};

void* printStatistics(void*)
{
    g_statsThread = ::syscall(SYS_gettid);
    malloc_stats(); // takes the main arena's lock, then blocks writing to stderr
    return nullptr;
}

// stderr becomes a pipe that nobody reads, filled to the brim.
void fillStderr()
{
    int fds[2];
    if (::pipe(fds) != 0)
        std::abort();
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    char block[4096];
    std::memset(block, 'x', sizeof block);
    while (::write(fds[1], block, sizeof block) > 0) {
    }
    ::fcntl(fds[1], F_SETFL, 0);
    ::dup2(fds[1], STDERR_FILENO);
}

// True once the thread sits in write(): it holds the lock from then on.
// No allocation here: the lock may already be held.
bool statsThreadIsWriting()
{
    const long tid = g_statsThread.load();
    if (tid == 0)
        return false;
    char path[64] = "/proc/self/task/";
    char digits[24];
    int n = 0;
    for (long v = tid; v; v /= 10)
        digits[n++] = char('0' + v % 10);
    size_t at = std::strlen(path);
    while (n)
        path[at++] = digits[--n];
    std::memcpy(path + at, "/syscall", 9);
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0)
        return false;
    char text[32] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return got > 0 && std::atol(text) == SYS_write;
}

void holdTheHeapLock()
{
    fillStderr();
    pthread_t thread;
    if (pthread_create(&thread, nullptr, printStatistics, nullptr) != 0)
        std::abort();
    while (!statsThreadIsWriting())
        ::usleep(1000);
}

// Both threads fault as soon as both are ready, so their faults come as close
// together as the scheduler allows.
void* faultWithTheOther(void*)
{
    g_readyToFault.fetch_add(1);
    while (g_readyToFault.load() < 2) {
    }
    *static_cast<volatile int*>(nullptr) = 1;
    return nullptr;
}

void faultInTwoThreads()
{
    pthread_t threads[2];
    for (pthread_t& thread : threads)
        if (pthread_create(&thread, nullptr, faultWithTheOther, nullptr) != 0)
            std::abort();
    for (pthread_t& thread : threads)
        pthread_join(thread, nullptr);
}

void callThroughGarbage()
{
    void (*volatile function)() = reinterpret_cast<void (*)()>(kGarbageAddress);
    function();
}

// Writes may fail from now on, as they do on a full disk.
void limitFileSizeToZero()
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The notice inherits the crashed probe's limit; its own file must be written.
void liftFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

int showNotice()
{
    liftFileSizeLimit();
    const QDir dumps(QString::fromLocal8Bit(qgetenv("KB_CRASH_DUMP_FOLDER")));
    QSaveFile marker(QString::fromLocal8Bit(qgetenv("KB_CRASH_NOTICE_MARKER")));
    const QByteArray names = QFile::encodeName(dumps.entryList(QDir::Files | QDir::System).join(QLatin1Char('\n')));
    return marker.open(QIODevice::WriteOnly) && marker.write(names) == names.size() && marker.commit() ? 0 : 1;
}

void blockReportNames(const QString& dumpFolder)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -2; second <= 300; ++second) {
        const QString name = now.addSecs(second).toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        ::mkfifo(QFile::encodeName(dumpFolder + QLatin1Char('/') + name + QStringLiteral(".dmp")).constData(), 0644);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--notice") == 0)
        return showNotice();
    if (argc < 4)
        return 2;
    const char* mode = argv[3];
    if (std::strcmp(mode, "full-tmpfs") == 0) {
        const QString dumpFolder = QString::fromLocal8Bit(argv[1]);
        if (!QDir().mkpath(dumpFolder) || !kbtest::mountSmallTmpfs(argv[1], "64k"))
            return 77;
        kbtest::fillFileSystem(QFile::encodeName(dumpFolder + QStringLiteral("/filler")).constData());
    }
    setenv("KB_CRASH_DUMP_FOLDER", argv[1], 1);
    installCrashHandler();
    prepareCrashDumps(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                      {QStringLiteral("--notice")});
    if (std::strcmp(mode, "heap-locked") == 0)
        holdTheHeapLock();
    else if (std::strcmp(mode, "two-threads") == 0)
        faultInTwoThreads();
    else if (std::strcmp(mode, "garbage-call") == 0)
        callThroughGarbage();
    else if (std::strcmp(mode, "report-hangs") == 0)
        blockReportNames(QString::fromLocal8Bit(argv[1]));
    else if (std::strcmp(mode, "full-disk") == 0)
        limitFileSizeToZero();
    std::raise(SIGSEGV);
    return 0;
}
