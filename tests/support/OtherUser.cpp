#include "support/OtherUser.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kbtest {

OtherUser::OtherUser()
{
    const passwd* entry = ::getpwnam("nobody");
    if (::geteuid() != 0 || entry == nullptr)
        return;
    m_uid = entry->pw_uid;
    m_gid = entry->pw_gid;
    m_available = true;
}

bool OtherUser::give(const QString& path, bool tree) const
{
    bool given = ::lchown(QFile::encodeName(path).constData(), m_uid, m_gid) == 0;
    if (!tree)
        return given;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        given = ::lchown(QFile::encodeName(it.next()).constData(), m_uid, m_gid) == 0 && given;
    return given;
}

bool OtherUser::openWayTo(const QString& top, const QString& path)
{
    bool open = true;
    for (QString folder = QFileInfo(path).path(); folder.startsWith(top); folder = QFileInfo(folder).path()) {
        struct stat info{};
        const QByteArray name = QFile::encodeName(folder);
        open = ::stat(name.constData(), &info) == 0 && ::chmod(name.constData(), (info.st_mode & 07777) | 0111) == 0
            && open;
        if (folder == top)
            break;
    }
    return open;
}

namespace {
using Hold = LockHeldByOtherUser::Hold;

// Only async-signal-safe calls in the functions below: they run in a child
// of a test that may run threads.

// The process that keeps the flock after its locker ended: until `go` is
// closed.
[[noreturn]] void keepUntilClosed(int go)
{
    char byte;
    while (::read(go, &byte, 1) > 0) {
    }
    ::_exit(0);
}

// Locks the file in a process of its own that starts another and ends; the
// one started keeps the lock. 0 once the locker has ended and been reaped
// (its pid is no one's now), or the step that failed.
int lockThroughEndedLocker(const char* name, int go)
{
    const pid_t locker = ::fork();
    if (locker == 0) {
        const int fd = ::open(name, O_RDONLY | O_NOFOLLOW);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ::_exit(4);
        const pid_t keeper = ::fork();
        if (keeper == 0)
            keepUntilClosed(go);
        ::_exit(keeper > 0 ? 0 : 7);
    }
    int status = 0;
    if (locker < 0 || ::waitpid(locker, &status, 0) != locker)
        return 7;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 7;
}

// The flock as asked, through a descriptor of this process; 0 or the step
// that failed.
int lockHere(const char* name, Hold hold, int said, int go)
{
    const int fd = ::open(name, O_RDONLY | O_NOFOLLOW);
    const char done = 1;
    if (fd < 0)
        return 2;
    if (hold == Hold::FlockLater) {
        char byte;
        if (::write(said, &done, 1) != 1)
            return 3;
        while (::read(go, &byte, 1) > 0) {
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return 4;
    struct flock region{};
    region.l_type = F_RDLCK;
    region.l_whence = SEEK_SET;
    if (hold == Hold::FlockAndOfdLock && ::fcntl(fd, F_OFD_SETLK, &region) != 0)
        return 5;
    return 0;
}

[[noreturn]] void holdAs(const OtherUser& user, const char* name, Hold hold, int said, int go)
{
    const uid_t effective = hold == Hold::FlockAsSetuidProgram ? 0 : user.uid();
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid(), user.gid(), user.gid()) != 0
        || ::setresuid(user.uid(), effective, effective) != 0)
        ::_exit(1);
    const int failed
        = hold == Hold::FlockOfEndedLocker ? lockThroughEndedLocker(name, go) : lockHere(name, hold, said, go);
    const char done = 1;
    if (failed != 0)
        ::_exit(failed);
    if (::write(said, &done, 1) != 1)
        ::_exit(6);
    for (;;)
        ::pause();
}
} // namespace

LockHeldByOtherUser::LockHeldByOtherUser(const OtherUser& user, const QString& top, const QString& path, Hold hold)
{
    if (!user.isAvailable() || !OtherUser::openWayTo(top, path))
        return;
    const QByteArray name = QFile::encodeName(path);
    int said[2];
    int go[2];
    if (::pipe2(said, O_CLOEXEC) != 0)
        return;
    if (::pipe2(go, O_CLOEXEC) != 0) {
        ::close(said[0]);
        ::close(said[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(said[0]);
        ::close(go[1]);
        holdAs(user, name.constData(), hold, said[1], go[0]);
    }
    ::close(said[1]);
    ::close(go[0]);
    m_said = said[0];
    m_go = go[1];
    char done = 0;
    m_holds = m_pid > 0 && ::read(m_said, &done, 1) == 1;
}

bool LockHeldByOtherUser::takeFlock()
{
    if (!m_holds || m_go < 0)
        return false;
    ::close(m_go);
    m_go = -1;
    char done = 0;
    return ::read(m_said, &done, 1) == 1;
}

LockHeldByOtherUser::~LockHeldByOtherUser()
{
    if (m_go >= 0)
        ::close(m_go);
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    // The process that keeps an ended locker's lock is no child of ours: it
    // has ended once the last writer to `said` is gone.
    char byte;
    while (m_said >= 0 && ::read(m_said, &byte, 1) > 0) {
    }
    if (m_said >= 0)
        ::close(m_said);
}

} // namespace kbtest
