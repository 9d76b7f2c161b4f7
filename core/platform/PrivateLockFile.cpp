#include "core/platform/PrivateLockFile.h"

#include "core/platform/LockHolder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Each look at the lock's name may find it changed by a copy starting at the
// same moment, or by our own setting aside; a few looks settle it.
const int kLooks = 8;
const int kSetAsideNames = 100;
const mode_t kOwnerOnly = 0600;
const mode_t kGroupAndOthers = 077;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString modeText(mode_t mode)
{
    return QStringLiteral("%1").arg(uint(mode & 07777), 4, 8, QLatin1Char('0'));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why what stands at the lock's name cannot serve as our lock file.
QString notOursBecause(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    return QStringLiteral("it belongs to user %1").arg(info.st_uid);
}
} // namespace

PrivateLockFile::PrivateLockFile(const QString& path)
    : m_path(path)
    , m_nativePath(QFile::encodeName(path))
{
}

PrivateLockFile::~PrivateLockFile()
{
    unlock();
}

QString PrivateLockFile::setAsideName(const QString& path, int n)
{
    return path + QStringLiteral(".set-aside-%1").arg(n);
}

PrivateLockFile::Outcome PrivateLockFile::tryLock()
{
    if (m_fd >= 0)
        return Outcome::Locked;
    m_holderPid = 0;
    for (int look = 0; look < kLooks; ++look) {
        m_holderNotFound = false;
        struct stat seen{};
        Step step;
        if (::lstat(m_nativePath.constData(), &seen) == 0) {
            step = lockExisting(seen);
        } else if (errno == ENOENT) {
            step = createAndLock();
        } else {
            note(QStringLiteral("%1 cannot be examined: %2").arg(m_path, errorText(errno)));
            return Outcome::Unusable;
        }
        switch (step) {
        case Step::Locked:
            return Outcome::Locked;
        case Step::HeldByAnother:
            return Outcome::HeldByAnother;
        case Step::Unusable:
            return Outcome::Unusable;
        case Step::Again:
            break;
        }
    }
    // A holder that stays out of sight is one we cannot tell from a copy of
    // ours.
    if (m_holderNotFound) {
        note(QStringLiteral("%1 is held by a process that cannot be found").arg(m_path));
        return Outcome::HeldByAnother;
    }
    note(QStringLiteral("%1 kept changing while it was being locked").arg(m_path));
    return Outcome::Unusable;
}

void PrivateLockFile::unlock()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it could let a starting copy lock a new file
    // while another still holds the old one.
    ::close(m_fd);
    m_fd = -1;
}

PrivateLockFile::Step PrivateLockFile::createAndLock()
{
    // Close-on-exec: a program we start must not carry the lock past our end.
    const int fd = ::open(m_nativePath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        if (errno == EEXIST)
            return Step::Again;
        note(QStringLiteral("%1 cannot be created: %2").arg(m_path, errorText(errno)));
        return Step::Unusable;
    }
    struct stat made{};
    if (::fstat(fd, &made) != 0) {
        ::close(fd);
        return Step::Again;
    }
    return lockOpened(fd, made, false);
}

PrivateLockFile::Step PrivateLockFile::lockExisting(const struct stat& seen)
{
    if (!S_ISREG(seen.st_mode))
        return setAside(seen, notOursBecause(seen));
    // Reading is all flock needs. Should a pipe take the file's place
    // meanwhile, opening it must not wait for a writer.
    const int fd = ::open(m_nativePath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ELOOP)
            return Step::Again;
        if (error == EACCES)
            return settleUnopened(seen);
        note(QStringLiteral("%1 cannot be opened: %2").arg(m_path, errorText(error)));
        return Step::Unusable;
    }
    struct stat opened{};
    if (::fstat(fd, &opened) != 0 || !sameFile(opened, seen)) {
        ::close(fd);
        return Step::Again;
    }
    if (opened.st_uid != ::geteuid())
        return settleOthersFile(fd, opened);
    const bool openToOthers = (opened.st_mode & kGroupAndOthers) != 0;
    if (openToOthers) {
        // Nobody can open it from now on; whoever opened it before keeps it.
        if (::fchmod(fd, kOwnerOnly) != 0) {
            const int error = errno;
            ::close(fd);
            note(QStringLiteral("%1 can be opened by other users (mode %2) and cannot be made private: %3")
                     .arg(m_path, modeText(opened.st_mode), errorText(error)));
            return Step::Unusable;
        }
        note(QStringLiteral("%1 could be opened by other users (mode %2): made private (0600)")
                 .arg(m_path, modeText(opened.st_mode)));
    }
    return lockOpened(fd, opened, openToOthers);
}

// A copy of ours under sudo with this user's home, or the user's own copy
// when this one runs under sudo, may hold another user's file: it is set
// aside only when that copy's hold is ruled out. The lock taken to know that
// is kept until the file is set aside: a copy starting meanwhile finds it
// held, rather than runs on a file about to be renamed.
PrivateLockFile::Step PrivateLockFile::settleOthersFile(int fd, const struct stat& opened)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        const Step step = setAside(opened, notOursBecause(opened));
        ::close(fd);
        return step;
    }
    const LockHolder holder = LockHolder::ofOpenFile(fd, folderOwner());
    ::close(fd);
    return settleHeld(holder, opened, notOursBecause(opened));
}

// A file this user cannot open (another user's private file, or one of ours
// made unreadable) cannot be locked to see whether someone holds it: the
// kernel's list tells.
PrivateLockFile::Step PrivateLockFile::settleUnopened(const struct stat& seen)
{
    const LockHolder holder = LockHolder::ofFileAt(m_nativePath, folderOwner());
    if (!stillNames(seen))
        return Step::Again;
    const QString reason = seen.st_uid == ::geteuid()
        ? QStringLiteral("this user cannot read it (mode %1)").arg(modeText(seen.st_mode))
        : notOursBecause(seen);
    return settleHeld(holder, seen, reason);
}

PrivateLockFile::Step PrivateLockFile::lockOpened(int fd, const struct stat& opened, bool openToOthers)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Another copy may have set the file aside before the lock was ours.
        if (!stillNames(opened)) {
            ::close(fd);
            return Step::Again;
        }
        m_fd = fd;
        return Step::Locked;
    }
    const int error = errno;
    if (error != EWOULDBLOCK) {
        ::close(fd);
        note(QStringLiteral("%1 cannot be locked here: %2").arg(m_path, errorText(error)));
        return Step::Unusable;
    }
    // Whatever the mode is now, another user may have opened the file while
    // it was open to them and kept it open. Only another user's hold is set
    // aside: a copy of ours that holds the file keeps it.
    const LockHolder holder = LockHolder::ofOpenFile(fd, folderOwner());
    ::close(fd);
    QString reason = QStringLiteral("it is held by another user");
    if (holder.kind() == LockHolder::Kind::Ended)
        reason = QStringLiteral("the process that locked it has ended");
    else if (openToOthers)
        reason += QStringLiteral(", who could open it (mode %1)").arg(modeText(opened.st_mode));
    return settleHeld(holder, opened, reason);
}

PrivateLockFile::Step PrivateLockFile::settleHeld(const LockHolder& holder, const struct stat& judged,
                                                  const QString& reason)
{
    switch (holder.kind()) {
    case LockHolder::Kind::Unseen:
        m_holderNotFound = true;
        return Step::Again;
    case LockHolder::Kind::OurCopy:
        m_holderPid = holder.pid();
        return Step::HeldByAnother;
    case LockHolder::Kind::Nobody:
    case LockHolder::Kind::OtherUser:
    case LockHolder::Kind::Ended:
        break;
    }
    return setAside(judged, reason);
}

PrivateLockFile::Step PrivateLockFile::setAside(const struct stat& judged, const QString& reason)
{
    for (int n = 1; n <= kSetAsideNames; ++n) {
        if (!stillNames(judged))
            return Step::Again;
        const QString aside = setAsideName(m_path, n);
        // The name is renamed, not what it points to: a symbolic link is
        // set aside as a link.
        if (::renameat2(AT_FDCWD, m_nativePath.constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                        RENAME_NOREPLACE)
            == 0) {
            note(QStringLiteral("%1 was set aside as %2: %3").arg(m_path, aside, reason));
            return Step::Again;
        }
        const int error = errno;
        if (error == ENOENT)
            return Step::Again;
        if (error != EEXIST) {
            note(QStringLiteral("%1 cannot serve (%2) and cannot be set aside: %3").arg(m_path, reason, errorText(error)));
            return Step::Unusable;
        }
    }
    note(QStringLiteral("%1 cannot serve (%2) and cannot be set aside: the names up to %3 are taken")
             .arg(m_path, reason, setAsideName(m_path, kSetAsideNames)));
    return Step::Unusable;
}

// Unknown, only this user and root count as ours.
uid_t PrivateLockFile::folderOwner() const
{
    struct stat folder{};
    if (::stat(QFile::encodeName(QFileInfo(m_path).path()).constData(), &folder) != 0)
        return ::geteuid();
    return folder.st_uid;
}

bool PrivateLockFile::stillNames(const struct stat& file) const
{
    struct stat now{};
    return ::lstat(m_nativePath.constData(), &now) == 0 && sameFile(now, file);
}
