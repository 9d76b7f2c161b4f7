#pragma once

#include <QString>

// One running copy per data folder: two copies on the same files would each
// assume they run alone (start-up clean-up, atomic saves, settings locks), so
// the guard belongs to the folder, not to the login session. It is an
// exclusive flock on "<key>.lock" inside the data folder. The kernel drops
// the lock with the process, so a crash or a kill never blocks the next
// start, and another user's copy, with its own data folder, never blocks ours.
class SingleInstanceGuard
{
public:
    enum class Result {
        Acquired,      // this is the only copy on the data folder
        HeldByAnother, // another copy runs on the data folder
        Unavailable,   // the lock file could not be used; nothing is known
    };

    SingleInstanceGuard(const QString& dataFolder, const QString& key);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Creates the data folder when it is missing.
    Result tryAcquire();
    void release();
    QString filePath() const { return m_filePath; }

    // "<key>.lock" in the data folder; empty when the folder is not an
    // absolute path.
    static QString lockFilePathFor(const QString& dataFolder, const QString& key);

private:
    QString m_filePath;
    int m_fd = -1;
};
