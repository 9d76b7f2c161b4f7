#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// Who holds the flock on a lock file, told from the kernel's list of locks:
// maybe a copy of ours, or only processes whose hold is no reason to leave
// the file where it is.
//
// A process is taken for a copy of ours by its real user, the one who started
// it: this user; root (a copy under sudo, which may keep this user's home);
// or the owner of the lock's folder (the user whose home a copy under sudo
// uses). A setuid program keeps its caller's real user, so another user who
// waits in su is still another user. A holder we cannot see at all (one in
// another process namespace, or no list of locks to read) is taken for ours
// too: it cannot be told apart from a copy of ours in a container, and two
// copies on one data folder would harm its files.
class LockHolder
{
public:
    enum class Kind {
        Nobody,    // the list names no holder of the file
        OurCopy,   // maybe a copy of ours (see pid())
        OtherUser, // processes of other users (and ended ones) only
        Ended,     // only processes that have ended: the lock went on to a
                   // process they started, and a copy of ours hands its
                   // lock on to none
        Unseen,    // a holder that is not listed, or one hidden from us
    };

    // The holder of the file open at fd, which is known to be locked.
    static LockHolder ofOpenFile(int fd, uid_t folderOwner);
    // The holder of the file at path, which may not be locked at all; for a
    // file this process cannot open.
    static LockHolder ofFileAt(const QByteArray& path, uid_t folderOwner);

    Kind kind() const { return m_kind; }
    // The process of ours, with OurCopy; 0 when it was not seen.
    pid_t pid() const { return m_pid; }

private:
    explicit LockHolder(Kind kind, pid_t pid = 0)
        : m_kind(kind)
        , m_pid(pid)
    {
    }
    static LockHolder among(const QList<pid_t>& holders, uid_t folderOwner);

    Kind m_kind;
    pid_t m_pid;
};
