#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// The kernel's list of the file locks held now (/proc/locks), read for the
// processes that hold a flock on a file. Only flocks count: POSIX and OFD
// locks never keep a flock from being taken.
//
// The list names a file by the device of its file system as the kernel
// knows it, which is not always the device that stat reports (btrfs gives
// each subvolume a device of its own). The device is taken from the file's
// mount in /proc/self/mountinfo, as lslocks does.
class KernelLockList
{
public:
    // The pids of the processes that hold a flock on the file open at fd, as
    // this process sees them (0 or less for one outside its view). False
    // when the list cannot be read.
    static bool flockHolders(int fd, QList<pid_t>* holders);
    // The same for the file at path (a symbolic link not followed), for a
    // file this process cannot open.
    static bool flockHoldersAt(const QByteArray& path, QList<pid_t>* holders);

    // The flock holders of the file (device, inode) in the text of a list.
    static QList<pid_t> flockHoldersIn(const QByteArray& locks, dev_t device, ino_t inode);
    // The device of the mount with the given id in the text of a mountinfo
    // file; false when the mount is not listed.
    static bool deviceOfMount(const QByteArray& mountInfo, quint64 mountId, dev_t* device);

    // Where the list of locks and the mountinfo file are read; empty for
    // the kernel's. Lets a test show lists of its own.
    static void readListsFrom(const QString& locks, const QString& mountInfo = QString());
};
