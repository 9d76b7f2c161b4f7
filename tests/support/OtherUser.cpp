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

namespace {
// Lets anyone pass through every folder from `top` down to `path`'s folder.
bool openWayTo(const QString& top, const QString& path)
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
} // namespace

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

LockHeldByOtherUser::LockHeldByOtherUser(const OtherUser& user, const QString& top, const QString& path)
{
    if (!user.isAvailable() || !openWayTo(top, path))
        return;
    const QByteArray name = QFile::encodeName(path);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only async-signal-safe calls from here: the test may run threads.
        ::close(ready[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid(), user.gid(), user.gid()) != 0
            || ::setresuid(user.uid(), user.uid(), user.uid()) != 0)
            ::_exit(1);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ::_exit(2);
        const char held = 1;
        if (::write(ready[1], &held, 1) != 1)
            ::_exit(3);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    m_holds = m_pid > 0 && ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
}

LockHeldByOtherUser::~LockHeldByOtherUser()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

} // namespace kbtest
