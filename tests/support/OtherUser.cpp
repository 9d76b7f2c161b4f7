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
        // Only async-signal-safe calls from here: the test may run threads.
        ::close(said[0]);
        ::close(go[1]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid(), user.gid(), user.gid()) != 0
            || ::setresuid(user.uid(), user.uid(), user.uid()) != 0)
            ::_exit(1);
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW);
        const char done = 1;
        if (fd < 0)
            ::_exit(2);
        if (hold == Hold::FlockLater) {
            char byte;
            if (::write(said[1], &done, 1) != 1)
                ::_exit(3);
            while (::read(go[0], &byte, 1) > 0) {
            }
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ::_exit(4);
        struct flock region{};
        region.l_type = F_RDLCK;
        region.l_whence = SEEK_SET;
        if (hold == Hold::FlockAndOfdLock && ::fcntl(fd, F_OFD_SETLK, &region) != 0)
            ::_exit(5);
        if (::write(said[1], &done, 1) != 1)
            ::_exit(6);
        for (;;)
            ::pause();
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
    if (m_said >= 0)
        ::close(m_said);
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

} // namespace kbtest
