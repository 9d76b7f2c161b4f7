#include "core/platform/LockHolder.h"

#include "core/platform/KernelLockList.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
enum class Process {
    Seen,
    Ended,  // no such process
    Hidden, // there, but its details are kept from us (hidepid)
};

// The real user from /proc/<pid>/status: the one who started the process,
// whatever user a setuid program acts as (the owner of /proc/<pid>).
Process realUserOf(pid_t pid, uid_t* user)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Uid:"))
                continue;
            bool read = false;
            *user = uid_t(line.mid(4).simplified().split(' ').value(0).toUInt(&read));
            if (read)
                return Process::Seen;
        }
    }
    return ::kill(pid, 0) != 0 && errno == ESRCH ? Process::Ended : Process::Hidden;
}

bool isOurs(uid_t user, uid_t folderOwner)
{
    return user == ::geteuid() || user == 0 || user == folderOwner;
}
} // namespace

LockHolder LockHolder::ofOpenFile(int fd, uid_t folderOwner)
{
    QList<pid_t> holders;
    if (!KernelLockList::flockHolders(fd, &holders))
        return LockHolder(Kind::OurCopy);
    return holders.isEmpty() ? LockHolder(Kind::Unseen) : among(holders, folderOwner);
}

LockHolder LockHolder::ofFileAt(const QByteArray& path, uid_t folderOwner)
{
    QList<pid_t> holders;
    if (!KernelLockList::flockHoldersAt(path, &holders))
        return LockHolder(Kind::OurCopy);
    return holders.isEmpty() ? LockHolder(Kind::Nobody) : among(holders, folderOwner);
}

// The list gives 0 or less for a process outside our view.
LockHolder LockHolder::among(const QList<pid_t>& holders, uid_t folderOwner)
{
    bool anotherUser = false;
    bool allSeen = true;
    for (pid_t pid : holders) {
        uid_t user = 0;
        if (pid <= 0)
            return LockHolder(Kind::OurCopy);
        switch (realUserOf(pid, &user)) {
        case Process::Seen:
            if (isOurs(user, folderOwner))
                return LockHolder(Kind::OurCopy, pid);
            anotherUser = true;
            break;
        case Process::Ended:
            break;
        case Process::Hidden:
            allSeen = false;
            break;
        }
    }
    if (!allSeen)
        return LockHolder(Kind::Unseen);
    return LockHolder(anotherUser ? Kind::OtherUser : Kind::Ended);
}
