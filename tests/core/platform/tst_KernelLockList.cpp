/*
 * Tests KernelLockList, which finds the processes holding a flock on a file by reading a lock list
 * and a mount list in the kernel's formats. The parsers are fed the sample texts below:
 * flockHoldersIn picks the holders for one device and inode out of lock lines, and deviceOfMount
 * finds a mount's device in mountinfo lines. flockHolders matches a descriptor's file under the
 * device of its mount rather than the one stat reports; readListsFrom points it at files of the
 * test's choosing, and the test calls it again with an empty path once done. The last test locks a
 * real file three ways and reads the kernel's own lists.
 */
#include "core/platform/KernelLockList.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// Lines as the kernel writes them: a flock, a process waiting for it, an OFD
// and a POSIX lock on the same file, and flocks on other files.
const QByteArray kLocks = "1: POSIX  ADVISORY  READ 24035 00:28:408224 0 EOF\n"
                          "2: OFDLCK ADVISORY  READ -1 00:28:408224 0 EOF\n"
                          "3: FLOCK  ADVISORY  WRITE 3141 00:28:408224 0 EOF\n"
                          "3: -> FLOCK  ADVISORY  WRITE 3150 00:28:408224 0 EOF\n"
                          "4: FLOCK  ADVISORY  WRITE 3170 00:29:408224 0 EOF\n"
                          "5: FLOCK  ADVISORY  WRITE 3180 00:28:408225 0 EOF\n"
                          "6: LEASE  ACTIVE    READ 3190 00:28:408224 0 EOF\n"
                          "7: FLOCK  ADVISORY  READ 3200 fe:01:408224 0 EOF\n"
                          "8: FLOCK  ADVISORY  READ 3210 fe:01:408224 0 EOF\n";

// A btrfs mount: stat reports its files under a device of the subvolume
// (0:41), the list under the mount's (0:40).
const QByteArray kMountInfo = "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                              "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                              "46 27 0:40 / /mnt/data rw,relatime - btrfs /dev/loop0 rw,subvolid=5,subvol=/\n"
                              "412 46 0:40 /home /home\\040two rw,relatime shared:7 - btrfs /dev/loop0 rw\n";

// True only if the file opened and every byte was written; the file closes when the QFile goes out
// of scope.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestKernelLockList : public QObject
{
    Q_OBJECT
private slots:
    // Only flocks count, and only the ones held on the file itself.
    void flockHoldersOfAFile_data()
    {
        // Device parts are given as numbers, while the lock lines write them in hexadecimal, so
        // minor 0x28 matches "00:28".
        QTest::addColumn<uint>("devMajor");
        QTest::addColumn<uint>("devMinor");
        QTest::addColumn<qulonglong>("inode");
        QTest::addColumn<QList<pid_t>>("holders");
        // Of the lines on 00:28:408224 only 3141's flock counts: the POSIX, OFD and lease lines
        // and the waiter marked "->" are left out, and 3170 and 3180 differ in device or inode.
        QTest::newRow("one holder beside other locks") << 0u << 0x28u << 408224ull << QList<pid_t>{3141};
        QTest::newRow("another device") << 0u << 0x29u << 408224ull << QList<pid_t>{3170};
        // fe:01 is major 254, minor 1; both read flocks on it are returned, in list order.
        QTest::newRow("shared, device in hexadecimal") << 0xfeu << 1u << 408224ull << QList<pid_t>{3200, 3210};
        // No line has inode 1, so the list is empty.
        QTest::newRow("no lock") << 0u << 0x28u << 1ull << QList<pid_t>{};
    }
    void flockHoldersOfAFile()
    {
        QFETCH(uint, devMajor);
        QFETCH(uint, devMinor);
        QFETCH(qulonglong, inode);
        QFETCH(QList<pid_t>, holders);
        QCOMPARE(KernelLockList::flockHoldersIn(kLocks, makedev(devMajor, devMinor), ino_t(inode)), holders);
    }

    void deviceOfAMount_data()
    {
        QTest::addColumn<qulonglong>("mountId");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<uint>("devMajor");
        QTest::addColumn<uint>("devMinor");
        // mountinfo writes device numbers in decimal, so "0:40" for mount 46 is the same device as
        // "00:28" in the lock list.
        QTest::newRow("root") << 27ull << true << 254u << 0u;
        QTest::newRow("btrfs") << 46ull << true << 0u << 40u;
        // The escaped blank in the mount point and the optional "shared:7" field do not change the
        // device found.
        QTest::newRow("bind mount of a btrfs folder") << 412ull << true << 0u << 40u;
        // Mount 35 is absent, so the call returns false.
        QTest::newRow("not listed") << 35ull << false << 0u << 0u;
    }
    void deviceOfAMount()
    {
        QFETCH(qulonglong, mountId);
        QFETCH(bool, listed);
        QFETCH(uint, devMajor);
        QFETCH(uint, devMinor);
        // A device no mount line holds, so the check below can see that a failed lookup leaves it
        // untouched.
        dev_t device = makedev(7, 7);
        QCOMPARE(KernelLockList::deviceOfMount(kMountInfo, mountId, &device), listed);
        QCOMPARE(device, listed ? makedev(devMajor, devMinor) : makedev(7, 7));
    }

    // The list names the file under its mount's device, whatever stat
    // reports.
    void holdersUnderTheDeviceOfTheMount()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("locked"));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        struct statx info{};
        const bool known = ::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &info) == 0
            && (info.stx_mask & STATX_MNT_ID) != 0;
        // If STATX_MNT_ID is missing from the returned mask the kernel gave no mount id, and the
        // test is skipped further down.
        const QByteArray inode = QByteArray::number(qulonglong(info.stx_ino));
        const QByteArray statDevice = QByteArray::number(info.stx_dev_major, 16) + ':'
            + QByteArray::number(info.stx_dev_minor, 16);
        const QString locks = folder.filePath(QStringLiteral("locks"));
        const QString mountInfo = folder.filePath(QStringLiteral("mountinfo"));
        // Holder 777 is listed under 12:34, the mount's device given in hexadecimal; 888 is listed
        // under the device statx reported.
        QVERIFY(writeFile(locks, "1: FLOCK  ADVISORY  WRITE 777 12:34:" + inode + " 0 EOF\n"
                                     "2: FLOCK  ADVISORY  WRITE 888 " + statDevice + ':' + inode + " 0 EOF\n"));
        // This line gives the file's mount id the device 18:52 in decimal, which is 0x12:0x34, so
        // only 777 must be found.
        QVERIFY(writeFile(mountInfo, "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                                         + QByteArray::number(qulonglong(info.stx_mnt_id))
                                         + " 1 18:52 / /data rw - btrfs /dev/loop0 rw\n"));
        QList<pid_t> holders;
        KernelLockList::readListsFrom(locks, mountInfo);
        const bool read = KernelLockList::flockHolders(fd, &holders);
        // Reset before any skip or check, so later tests read the kernel's lists again.
        KernelLockList::readListsFrom(QString());
        ::close(fd);
        // The skip comes after the reset and the close, so neither is left undone.
        if (!known)
            QSKIP("the kernel tells no mount id");
        QVERIFY(read);
        QCOMPARE(holders, QList<pid_t>{777});
    }

    // The kernel's own list, for a file of the temporary folder (on btrfs
    // too): the flock is found, the POSIX and OFD locks beside it are not;
    // looked up by a descriptor of the file, or by its name, where a symbolic
    // link is not followed.
    void holdersOfAFileLockedHere_data()
    {
        QTest::addColumn<QString>("lookUp"); // "descriptor", "name", "link"
        QTest::addColumn<bool>("found");
        QTest::newRow("by descriptor") << "descriptor" << true;
        QTest::newRow("by name") << "name" << true;
        // A symbolic link is not followed, so the link itself, which holds no lock, is looked up.
        QTest::newRow("by the name of a symbolic link to it") << "link" << false;
    }
    void holdersOfAFileLockedHere()
    {
        QFETCH(QString, lookUp);
        QFETCH(bool, found);
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("locked")));
        const QByteArray link = QFile::encodeName(folder.filePath(QStringLiteral("link")));
        QCOMPARE(::symlink(path.constData(), link.constData()), 0);
        const int flocked = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const int posixLocked = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        const int ofdLocked = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(flocked >= 0 && posixLocked >= 0 && ofdLocked >= 0);
        // A zeroed region with l_len 0 covers the whole file.
        struct flock region{};
        region.l_type = F_RDLCK;
        region.l_whence = SEEK_SET;
        // LOCK_NB makes the call fail at once instead of blocking if the file were already locked.
        QCOMPARE(::flock(flocked, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(::fcntl(posixLocked, F_SETLK, &region), 0);
        QCOMPARE(::fcntl(ofdLocked, F_OFD_SETLK, &region), 0);

        QList<pid_t> holders;
        bool read = false;
        // The lookup uses the OFD-locked descriptor, which holds no flock itself, so the holder
        // can only be found through the file.
        if (lookUp == QLatin1String("descriptor"))
            read = KernelLockList::flockHolders(ofdLocked, &holders);
        else
            read = KernelLockList::flockHoldersAt(lookUp == QLatin1String("name") ? path : link, &holders);
        ::close(flocked);
        ::close(posixLocked);
        ::close(ofdLocked);
        // All three descriptors were closed above, before any check, since a failing QVERIFY
        // returns at once.
        QVERIFY(read);
        // The POSIX lock also belongs to this process, yet only one entry is expected; through the
        // link nothing is found while the read still succeeds.
        QCOMPARE(holders, found ? QList<pid_t>{::getpid()} : QList<pid_t>{});
    }
};

KB_TEST_MAIN(TestKernelLockList)
#include "tst_KernelLockList.moc"
