#include "core/platform/SingleInstanceGuard.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The runtime folder counts only when it is a folder that belongs to us;
// anything else is not this user's session.
bool isOwnFolder(const QByteArray& path)
{
    struct stat info{};
    return !path.isEmpty() && path.startsWith('/') && ::stat(path.constData(), &info) == 0
        && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& key)
    : m_filePath(lockFilePathFor(key))
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

QString SingleInstanceGuard::lockFilePathFor(const QString& key)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (isOwnFolder(runtime))
        return QFile::decodeName(runtime) + QLatin1Char('/') + key + QStringLiteral(".lock");
    return QDir::tempPath() + QLatin1Char('/') + key + QStringLiteral("-%1.lock").arg(::geteuid());
}

SingleInstanceGuard::Result SingleInstanceGuard::tryAcquire()
{
    if (m_fd >= 0)
        return Result::Acquired;
    // Close-on-exec: a program we start must not carry the lock past our end.
    // No symbolic links, and the file must be ours: in the shared temporary
    // folder another user could have put something there first.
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
