#include "core/platform/SingleInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SingleInstanceGuard::SingleInstanceGuard(const QString& dataFolder, const QString& key)
    : m_filePath(lockFilePathFor(dataFolder, key))
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

QString SingleInstanceGuard::lockFilePathFor(const QString& dataFolder, const QString& key)
{
    // Without a home the data folder may come back empty or relative: a lock
    // in whatever folder the program was started from would guard nothing.
    if (dataFolder.isEmpty() || QDir::isRelativePath(dataFolder))
        return QString();
    return QDir::cleanPath(dataFolder) + QLatin1Char('/') + key + QStringLiteral(".lock");
}

SingleInstanceGuard::Result SingleInstanceGuard::tryAcquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    if (m_filePath.isEmpty() || !QDir().mkpath(QFileInfo(m_filePath).path()))
        return Result::Unavailable;
    // Close-on-exec: a program we start must not carry the lock past our end.
    // No symbolic links, and the file must be ours: whatever stands in its
    // place was not made by this program.
    const int fd = ::open(QFile::encodeName(m_filePath).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Unavailable;
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Acquired;
}

void SingleInstanceGuard::release()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it could let a starting copy lock a new file
    // while another still holds the old one.
    ::close(m_fd);
    m_fd = -1;
}
