#pragma once

#include <QString>

// One running copy per user session. The guard is an exclusive flock on a
// file named after the key, in the session's runtime folder ($XDG_RUNTIME_DIR)
// or, without one, under a per-user name in the temporary folder. The kernel
// drops the lock with the process, so a crash or a kill never blocks the next
// start, and another user's copy never blocks ours.
class SingleInstanceGuard
{
public:
    enum class Result {
        Acquired,      // this is the only copy
        HeldByAnother, // another copy of this session runs
        Unavailable,   // the lock file could not be used; nothing is known
    };

    explicit SingleInstanceGuard(const QString& key);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    Result tryAcquire();
    void release();
    QString filePath() const { return m_filePath; }

    // "<key>.lock" in $XDG_RUNTIME_DIR when that is a folder of this user,
    // else "<key>-<uid>.lock" in the temporary folder.
    static QString lockFilePathFor(const QString& key);

private:
    QString m_filePath;
    int m_fd = -1;
};
