#pragma once

#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>

class LockHolder;

// An exclusive flock on a file that only this user can open, in a folder of
// the user's own. The kernel drops the lock with the process, so a crash or a
// kill never leaves it taken.
//
// Whatever stands at the lock's name and cannot serve is set aside under a
// name of its own ("<name>.set-aside-<n>", never replacing another file) and
// a new file is made in its place (mode 0600): a file of another user (left
// by a run under sudo), something else than a regular file (a folder, a
// symbolic link, a pipe), and a file of ours held by other users only: they
// opened it while it was open to them (a backup restored with mode 0644) and
// may have kept it open since, whatever its mode is now. Whoever owns the
// file, held by what may be a copy of ours (see LockHolder) it is that
// copy's lock. A holder that is not found in the kernel's list of locks is
// looked for again; a held file is never set aside without one. A file of
// ours that others could open is made 0600 before the lock is taken.
class PrivateLockFile
{
public:
    enum class Outcome {
        Locked,        // this process holds the lock
        HeldByAnother, // a copy of ours holds it (see holderPid())
        Unusable,      // no lock can be taken here (see events())
    };

    explicit PrivateLockFile(const QString& path);
    ~PrivateLockFile();
    PrivateLockFile(const PrivateLockFile&) = delete;
    PrivateLockFile& operator=(const PrivateLockFile&) = delete;

    Outcome tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // The process of ours that holds the lock, after HeldByAnother; 0 when
    // it was not seen.
    pid_t holderPid() const { return m_holderPid; }

    // One line for each thing found at the lock's name and done about it:
    // what was set aside and why, a mode made private, why no lock could be
    // taken. Empty when the lock file was in order.
    QStringList events() const { return m_events; }

    // The n-th name tried (from 1) when what stands at path is set aside.
    static QString setAsideName(const QString& path, int n);

private:
    // One try; Again when the name changed under it and is to be looked at
    // anew.
    enum class Step { Locked, HeldByAnother, Unusable, Again };
    Step createAndLock();
    Step lockExisting(const struct stat& seen);
    Step lockOpened(int fd, const struct stat& opened, bool openToOthers);
    Step settleOthersFile(int fd, const struct stat& opened);
    Step settleUnopened(const struct stat& seen);
    // Sets judged aside for `reason`, unless what holds it may be a copy of
    // ours or is not found (then looked for again).
    Step settleHeld(const LockHolder& holder, const struct stat& judged, const QString& reason);
    // Renames what the lock's name holds, when it is still `judged`.
    Step setAside(const struct stat& judged, const QString& reason);
    bool stillNames(const struct stat& file) const;
    uid_t folderOwner() const;
    void note(const QString& line) { m_events << line; }

    QString m_path;
    QByteArray m_nativePath;
    QStringList m_events;
    int m_fd = -1;
    pid_t m_holderPid = 0;
    // The last look found the file locked, but not who holds it.
    bool m_holderNotFound = false;
};
