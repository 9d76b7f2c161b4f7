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
    // Lets anyone pass through every folder from `top` down to `path`'s
    // folder.
    static bool openWayTo(const QString& top, const QString& path);

private:
    bool m_available = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};

// A process of the other user that opens a file for reading and holds an
// exclusive flock on it until this object is destroyed (and gone when the
// destructor returns). The folders from `top` down to the file are opened
// for them to pass.
class LockHeldByOtherUser
{
public:
    enum class Hold {
        Flock,           // the flock alone
        FlockAndOfdLock, // and an OFD read lock on the whole file beside it
        FlockLater,      // the file kept open; the flock taken by takeFlock()
        // The flock, taken as a setuid program runs: the real user theirs,
        // the effective user root (their su waiting for a password).
        FlockAsSetuidProgram,
        // The flock, taken by a process that starts another and ends: the
        // one started keeps the lock, the kernel's list names the ended one.
        FlockOfEndedLocker,
    };

    LockHeldByOtherUser(const OtherUser& user, const QString& top, const QString& path, Hold hold = Hold::Flock);
    ~LockHeldByOtherUser();
    LockHeldByOtherUser(const LockHeldByOtherUser&) = delete;
    LockHeldByOtherUser& operator=(const LockHeldByOtherUser&) = delete;

    // The process holds what was asked (it could open the file and lock it;
    // with FlockLater, it could open it).
    bool holds() const { return m_holds; }
    // With FlockLater: takes the flock through the descriptor kept open
    // since; true once it holds it.
    bool takeFlock();

private:
    pid_t m_pid = -1;
    bool m_holds = false;
    int m_said = -1; // the process tells what it did
    int m_go = -1;   // closed to make it take the flock
};

} // namespace kbtest
