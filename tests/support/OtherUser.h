#pragma once

#include <QString>

#include <sys/types.h>

namespace kbtest {

// Another local user ("nobody") for tests of what another user can do to our
// files. Only a test run as root can act as them; the others skip.
class OtherUser
{
public:
    OtherUser();

    // Running as root, and the user exists.
    bool isAvailable() const { return m_available; }
    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }

    // Makes path theirs; with `tree`, everything below it too.
    bool give(const QString& path, bool tree = false) const;

private:
    bool m_available = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

// A process of the other user that opens a file for reading and holds an
// exclusive flock on it until this object is destroyed. The folders from
// `top` down to the file are opened for them to pass.
class LockHeldByOtherUser
{
public:
    LockHeldByOtherUser(const OtherUser& user, const QString& top, const QString& path);
    ~LockHeldByOtherUser();
    LockHeldByOtherUser(const LockHeldByOtherUser&) = delete;
    LockHeldByOtherUser& operator=(const LockHeldByOtherUser&) = delete;

    // The process holds the lock (it could open the file and lock it).
    bool holds() const { return m_holds; }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

} // namespace kbtest
