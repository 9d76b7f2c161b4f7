#pragma once

#include "core/platform/PrivateLockFile.h"

#include <QString>
#include <QStringList>

#include <memory>

// One running copy per data folder: two copies on the same files would each
// assume they run alone (start-up clean-up, atomic saves, settings locks), so
// the guard belongs to the folder, not to the login session. It is an
// exclusive flock on "<key>.lock" inside the data folder (see
// PrivateLockFile), so another user's copy, with its own data folder, never
// blocks ours. Where the data folder takes no lock (a file system without
// flock, a folder this user cannot write), the guard falls back to a lock of
// the login session, "<key>.lock" in $XDG_RUNTIME_DIR.
class SingleInstanceGuard
{
public:
    enum class Result {
        Acquired,           // this is the only copy on the data folder
        AcquiredForSession, // the only copy of the login session; a copy of
                            // another session may run on the data folder
        HeldByAnother,      // another copy runs on the data folder (or, with
                            // the session's lock, in the session)
        Unavailable,        // no lock can be used; nothing is known
    };

    SingleInstanceGuard(const QString& dataFolder, const QString& key);
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Creates the data folder when it is missing.
    Result tryAcquire();
    void release();
    // The data folder's lock file.
    QString filePath() const { return m_dataLock.path(); }
    // The other copy, after HeldByAnother; 0 when it was not seen.
    pid_t holderPid() const { return m_holderPid; }

    // What the last tryAcquire found and did, one line each (lock files set
    // aside or made private, locks that could not be used); empty when all
    // was in order.
    QStringList events() const { return m_events; }

    // "<key>.lock" in the folder; empty when the folder is not an absolute
    // path.
    static QString lockFilePathFor(const QString& folder, const QString& key);
    // Where the lock of the login session lies, when there is one.
    static QString sessionLockFolder();

private:
    Result tryDataFolderLock();
    Result trySessionLock();
    // Takes the lock and keeps what it met; whenLocked is what holding it
    // means.
    Result tryLock(PrivateLockFile& lock, Result whenLocked);

    QString m_key;
    PrivateLockFile m_dataLock;
    std::unique_ptr<PrivateLockFile> m_sessionLock;
    QStringList m_events;
    pid_t m_holderPid = 0;
};
