#include "core/platform/KernelLockList.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
QString g_locksPath;
QString g_mountInfoPath;

QString locksPath()
{
    return g_locksPath.isEmpty() ? QStringLiteral("/proc/locks") : g_locksPath;
}

QString mountInfoPath()
{
    return g_mountInfoPath.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : g_mountInfoPath;
}

bool readAll(const QString& path, QByteArray* text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = file.readAll();
    return true;
}

// The device under which the kernel's list names the file: the device of its
// mount, or the one stat reports where the mount cannot be told (a kernel
// before 5.8 gives no mount id).
bool deviceAndInodeOf(int dirFd, const char* path, int flags, dev_t* device, ino_t* inode)
{
    struct statx info{};
    if (::statx(dirFd, path, flags, STATX_INO | STATX_MNT_ID, &info) != 0)
        return false;
    *inode = ino_t(info.stx_ino);
    *device = makedev(info.stx_dev_major, info.stx_dev_minor);
    QByteArray mountInfo;
    if ((info.stx_mask & STATX_MNT_ID) != 0 && readAll(mountInfoPath(), &mountInfo))
        KernelLockList::deviceOfMount(mountInfo, info.stx_mnt_id, device);
    return true;
}

bool holdersOf(int dirFd, const char* path, int flags, QList<pid_t>* holders)
{
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray locks;
    if (!deviceAndInodeOf(dirFd, path, flags, &device, &inode) || !readAll(locksPath(), &locks))
        return false;
    *holders = KernelLockList::flockHoldersIn(locks, device, inode);
    return true;
}
} // namespace

void KernelLockList::readListsFrom(const QString& locks, const QString& mountInfo)
{
    g_locksPath = locks;
    g_mountInfoPath = mountInfo;
}

bool KernelLockList::flockHolders(int fd, QList<pid_t>* holders)
{
    return holdersOf(fd, "", AT_EMPTY_PATH, holders);
}

bool KernelLockList::flockHoldersAt(const QByteArray& path, QList<pid_t>* holders)
{
    return holdersOf(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, holders);
}

// Lines such as "1: FLOCK  ADVISORY  WRITE 3141 00:28:408224 0 EOF", the
// device in hexadecimal. An OFD lock has pid -1. A waiter is listed as "->"
// before its kind: it holds nothing.
QList<pid_t> KernelLockList::flockHoldersIn(const QByteArray& locks, dev_t device, ino_t inode)
{
    QList<pid_t> holders;
    for (const QByteArray& line : locks.split('\n')) {
        char kind[16] = {};
        long pid = 0;
        unsigned devMajor = 0;
        unsigned devMinor = 0;
        unsigned long lineInode = 0;
        if (std::sscanf(line.constData(), "%*s %15s %*s %*s %ld %x:%x:%lu", kind, &pid, &devMajor, &devMinor,
                        &lineInode)
                == 5
            && std::strcmp(kind, "FLOCK") == 0 && makedev(devMajor, devMinor) == device && lineInode == inode)
            holders << pid_t(pid);
    }
    return holders;
}

// Lines such as "36 35 0:40 / /mnt/data rw,relatime - btrfs /dev/loop0 rw":
// mount id, parent id, device in decimal.
bool KernelLockList::deviceOfMount(const QByteArray& mountInfo, quint64 mountId, dev_t* device)
{
    for (const QByteArray& line : mountInfo.split('\n')) {
        unsigned long long id = 0;
        unsigned devMajor = 0;
        unsigned devMinor = 0;
        if (std::sscanf(line.constData(), "%llu %*u %u:%u", &id, &devMajor, &devMinor) == 3 && id == mountId) {
            *device = makedev(devMajor, devMinor);
            return true;
        }
    }
    return false;
}
