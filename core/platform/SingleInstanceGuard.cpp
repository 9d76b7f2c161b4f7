#include "core/platform/SingleInstanceGuard.h"

#include <QDir>
#include <QFileInfo>

SingleInstanceGuard::SingleInstanceGuard(const QString& dataFolder, const QString& key)
    : m_key(key)
    , m_dataLock(lockFilePathFor(dataFolder, key))
{
}

QString SingleInstanceGuard::lockFilePathFor(const QString& folder, const QString& key)
{
    // Without a home the data folder may come back empty or relative: a lock
    // in whatever folder the program was started from would guard nothing.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return QString();
    return QDir::cleanPath(folder) + QLatin1Char('/') + key + QStringLiteral(".lock");
}

QString SingleInstanceGuard::sessionLockFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

SingleInstanceGuard::Result SingleInstanceGuard::tryAcquire()
{
    if (m_dataLock.isLocked())
        return Result::Acquired;
    if (m_sessionLock && m_sessionLock->isLocked())
        return Result::AcquiredForSession;
    m_events.clear();
    m_holderPid = 0;
    const Result onDataFolder = tryDataFolderLock();
    return onDataFolder == Result::Unavailable ? trySessionLock() : onDataFolder;
}

SingleInstanceGuard::Result SingleInstanceGuard::tryDataFolderLock()
{
    if (m_dataLock.path().isEmpty()) {
        m_events << QStringLiteral("the data folder is not an absolute path");
        return Result::Unavailable;
    }
    const QString folder = QFileInfo(m_dataLock.path()).path();
    if (!QDir().mkpath(folder)) {
        m_events << QStringLiteral("the data folder %1 cannot be created").arg(folder);
        return Result::Unavailable;
    }
    return tryLock(m_dataLock, Result::Acquired);
}

SingleInstanceGuard::Result SingleInstanceGuard::trySessionLock()
{
    const QString path = lockFilePathFor(sessionLockFolder(), m_key);
    if (path.isEmpty()) {
        m_events << QStringLiteral("the session has no runtime folder (XDG_RUNTIME_DIR) for a lock of its own");
        return Result::Unavailable;
    }
    m_sessionLock = std::make_unique<PrivateLockFile>(path);
    const Result result = tryLock(*m_sessionLock, Result::AcquiredForSession);
    if (result == Result::AcquiredForSession)
        m_events << QStringLiteral("one running copy per login session only, through %1").arg(path);
    return result;
}

SingleInstanceGuard::Result SingleInstanceGuard::tryLock(PrivateLockFile& lock, Result whenLocked)
{
    const PrivateLockFile::Outcome outcome = lock.tryLock();
    m_events << lock.events();
    switch (outcome) {
    case PrivateLockFile::Outcome::Locked:
        return whenLocked;
    case PrivateLockFile::Outcome::HeldByAnother:
        m_holderPid = lock.holderPid();
        return Result::HeldByAnother;
    case PrivateLockFile::Outcome::Unusable:
        break;
    }
    return Result::Unavailable;
}

void SingleInstanceGuard::release()
{
    m_dataLock.unlock();
    if (m_sessionLock)
        m_sessionLock->unlock();
}
