#include "core/platform/KernelLockList.h"
#include "core/platform/SingleInstanceGuard.h"
#include "support/OtherUser.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString kKey = QStringLiteral("Kuv1.0");
// A user the system has no account for (the kernel needs none), beside root
// and the other user.
const uid_t kUserWithoutAccount = 4242;

using Result = SingleInstanceGuard::Result;
using kbtest::LockHeldByOtherUser;
using kbtest::OtherUser;

// Files below this folder lie on a file system without flock (see flock()
// below); none when empty.
QString g_folderWithoutFlock;
// Done once, just before the next flock on this file (see flock() below).
QString g_fileToActOnBeforeFlock;
std::function<void()> g_beforeFlock;

QString pathOfDescriptor(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

struct stat statOf(const QString& path)
{
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

bool writeFile(const QString& path, const QByteArray& bytes = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A lock file of ours with the given mode, its folder made first.
bool makeLockFile(const QString& path, mode_t mode)
{
    return QDir().mkpath(QFileInfo(path).path()) && writeFile(path)
        && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool isPrivateFileOfOurs(const QString& path)
{
    const struct stat info = statOf(path);
    return info.st_ino != 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0600;
}
} // namespace

Q_DECLARE_METATYPE(SingleInstanceGuard::Result)

namespace {
LockHeldByOtherUser::Hold holdNamed(const QString& name)
{
    if (name == QLatin1String("flock and OFD lock"))
        return LockHeldByOtherUser::Hold::FlockAndOfdLock;
    if (name == QLatin1String("flock later"))
        return LockHeldByOtherUser::Hold::FlockLater;
    if (name == QLatin1String("flock as a setuid program"))
        return LockHeldByOtherUser::Hold::FlockAsSetuidProgram;
    if (name == QLatin1String("flock of an ended locker"))
        return LockHeldByOtherUser::Hold::FlockOfEndedLocker;
    return LockHeldByOtherUser::Hold::Flock;
}
} // namespace

// The guard's flock calls reach this definition before the C library's, so a
// test can give a folder the file system of some network shares, where flock
// fails, or act between the guard's opening of a file and its lock.
extern "C" int flock(int fd, int operation) noexcept
{
    if (g_beforeFlock && pathOfDescriptor(fd) == g_fileToActOnBeforeFlock) {
        const std::function<void()> act = std::move(g_beforeFlock);
        g_beforeFlock = nullptr;
        act();
    }
    if (!g_folderWithoutFlock.isEmpty() && pathOfDescriptor(fd).startsWith(g_folderWithoutFlock + QLatin1Char('/'))) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, operation));
}

namespace {

// A process id that no process has now: that of a child that has ended.
pid_t endedPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// This process's line for its flock on the file in the kernel's list of
// locks, naming another process as the holder.
QByteArray ownFlockLineWithPid(ino_t inode, pid_t pid)
{
    const QByteArray own = ' ' + QByteArray::number(::getpid()) + ' ';
    const QByteArray file = ':' + QByteArray::number(qulonglong(inode)) + ' ';
    for (QByteArray line : readFile(QStringLiteral("/proc/locks")).split('\n')) {
        if (line.contains(" FLOCK ") && !line.contains("->") && line.contains(own) && line.contains(file))
            return line.replace(own, ' ' + QByteArray::number(pid) + ' ') + '\n';
    }
    return QByteArray();
}

// Points this process at a session's runtime and temporary folder (empty: no
// session folder, the test's temporary folder).
void setSession(const QString& folder)
{
    if (folder.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
        return;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    qputenv("TMPDIR", QFile::encodeName(folder));
}
// Starts `sleep 30` and returns once it runs the new program: the write end
// of a close-on-exec pipe closes at the exec, which ends the parent's read.
pid_t startSleeper()
{
    int sync[2];
    if (::pipe2(sync, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(sync[1]);
    char byte;
    while (::read(sync[0], &byte, 1) > 0) {
    }
    ::close(sync[0]);
    return child;
}

// A copy of the program as far as the guard goes: a child process that waits
// until `go` is closed, tries the guard on `data`, tells the result on `said`
// and keeps what it got until `end` is closed. Only the child's ends of the
// pipes stay open in it. It runs as `user`, or as this process's user.
pid_t startCopy(const QString& data, const int go[2], const int said[2], const int end[2],
                const OtherUser* user = nullptr)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    ::close(go[1]);
    ::close(said[0]);
    ::close(end[1]);
    if (user
        && (::setgroups(0, nullptr) != 0 || ::setresgid(user->gid(), user->gid(), user->gid()) != 0
            || ::setresuid(user->uid(), user->uid(), user->uid()) != 0))
        ::_exit(1);
    char byte;
    while (::read(go[0], &byte, 1) > 0) {
    }
    SingleInstanceGuard guard(data, kKey);
    const char result = char(guard.tryAcquire());
    if (::write(said[1], &result, 1) != 1)
        ::_exit(1);
    while (::read(end[0], &byte, 1) > 0) {
    }
    ::_exit(0);
}

// A copy started at once (see startCopy), once it has tried the guard: its
// result, and `end` to close for it to end.
struct TriedCopy {
    pid_t pid = -1;
    char result = -1;
    int end = -1;
};

TriedCopy startCopyAndWait(const QString& data, const OtherUser* user)
{
    int go[2], said[2], end[2];
    TriedCopy copy;
    if (::pipe(go) != 0 || ::pipe(said) != 0 || ::pipe(end) != 0)
        return copy;
    copy.pid = startCopy(data, go, said, end, user);
    ::close(go[0]);
    ::close(said[1]);
    ::close(end[0]);
    ::close(go[1]);
    if (::read(said[0], &copy.result, 1) != 1)
        copy.result = -1;
    ::close(said[0]);
    copy.end = end[1];
    return copy;
}

void endCopy(const TriedCopy& copy)
{
    ::close(copy.end);
    ::waitpid(copy.pid, nullptr, 0);
}
} // namespace

class TestSingleInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_outerTmp = qgetenv("TMPDIR"); }
    // Each test gets a temporary folder of its own as the shared one.
    void init()
    {
        setSession(QString());
        m_tmp.reset(new QTemporaryDir);
        qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
    }
    void cleanup()
    {
        KernelLockList::readListsFrom(QString());
        setSession(QString());
        qputenv("TMPDIR", m_outerTmp);
        m_tmp.reset();
    }

    void lockFileLiesInTheDataFolder_data()
    {
        QTest::addColumn<QString>("folder"); // "data" for a folder of the test
        QTest::addColumn<bool>("usable");
        QTest::newRow("data folder") << "data" << true;
        QTest::newRow("no folder") << "" << false;
        QTest::newRow("relative folder") << "share/VelmarConfig" << false;
    }
    void lockFileLiesInTheDataFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, usable);
        const QString data = m_tmp->path() + QStringLiteral("/share/VelmarConfig");
        if (folder == QLatin1String("data"))
            folder = data;
        QCOMPARE(SingleInstanceGuard::lockFilePathFor(folder, kKey),
                 usable ? data + QStringLiteral("/Kuv1.0.lock") : QString());
        SingleInstanceGuard guard(folder, kKey);
        QCOMPARE(guard.tryAcquire(), usable ? Result::Acquired : Result::Unavailable);
        QCOMPARE(QFileInfo::exists(data + QStringLiteral("/Kuv1.0.lock")), usable);
    }

    // Two sessions of one user (each with its own runtime and temporary
    // folder) share the data folder, and with it the guard.
    void oneCopyPerDataFolder()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        QTemporaryDir sessionA;
        QTemporaryDir sessionB;
        setSession(sessionA.path());
        SingleInstanceGuard first(data, kKey);
        QCOMPARE(first.tryAcquire(), Result::Acquired);

        setSession(sessionB.path());
        SingleInstanceGuard second(data, kKey);
        QCOMPARE(second.tryAcquire(), Result::HeldByAnother);
        setSession(QString());
        SingleInstanceGuard noSession(data, kKey);
        QCOMPARE(noSession.tryAcquire(), Result::HeldByAnother);

        SingleInstanceGuard otherDataFolder(m_tmp->path() + QStringLiteral("/otherData"), kKey);
        QCOMPARE(otherDataFolder.tryAcquire(), Result::Acquired);

        first.release();
        QCOMPARE(second.tryAcquire(), Result::Acquired);
    }

    void lockFileIsOnlyTheOwners()
    {
        SingleInstanceGuard guard(m_tmp->path() + QStringLiteral("/data"), kKey);
        QCOMPARE(guard.tryAcquire(), Result::Acquired);
        QFileInfo file(guard.filePath());
        QCOMPARE(file.ownerId(), uint(::geteuid()));
        QCOMPARE(file.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    // Whatever stands at the lock's name and cannot serve is set aside and
    // a new private file takes its place; a file of ours that others could
    // open is made private, and set aside only when another user holds it
    // (they may have opened it while they could, and kept it open). Either
    // way this copy is the one running.
    void lockFileInTheWay_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<QString>("otherUsersLock"); // empty: none
        QTest::addColumn<bool>("setAside");
        QTest::addColumn<QString>("event"); // empty: none
        QTest::newRow("none") << "none" << 0 << false << "" << false << "";
        QTest::newRow("ours, private") << "file" << 0600 << false << "" << false << "";
        QTest::newRow("ours, 0644") << "file" << 0644 << false << "" << false << "made private (0600)";
        QTest::newRow("ours, 0666") << "file" << 0666 << false << "" << false << "made private (0600)";
        QTest::newRow("ours, 0640") << "file" << 0640 << false << "" << false << "made private (0600)";
        QTest::newRow("ours, 0644, held by another user")
            << "file" << 0644 << false << "flock" << true << "it is held by another user, who could open it (mode 0644)";
        QTest::newRow("ours, 0644, flock and OFD lock of another user")
            << "file" << 0644 << false << "flock and OFD lock" << true
            << "it is held by another user, who could open it (mode 0644)";
        // A first copy made the file private; the other user had it open
        // from before and takes the flock afterwards.
        QTest::newRow("ours, made private, flock through a descriptor kept open")
            << "file" << 0644 << false << "flock later" << true << "it is held by another user";
        // They hold it while they wait in su: the process runs as root, for
        // another user.
        QTest::newRow("ours, 0644, held by another user's setuid program")
            << "file" << 0644 << false << "flock as a setuid program" << true
            << "it is held by another user, who could open it (mode 0644)";
        QTest::newRow("ours, 0644, held after another user's locker ended")
            << "file" << 0644 << false << "flock of an ended locker" << true << "the process that locked it has ended";
        QTest::newRow("another user's") << "file" << 0600 << true << "" << true << "it belongs to user";
        QTest::newRow("another user's, held by them") << "file" << 0644 << true << "flock" << true << "it belongs to user";
        QTest::newRow("folder") << "folder" << 0755 << false << "" << true << "it is a folder";
        QTest::newRow("symbolic link") << "link" << 0 << false << "" << true << "it is a symbolic link";
        QTest::newRow("pipe") << "pipe" << 0600 << false << "" << true << "it is not a regular file";
    }
    void lockFileInTheWay()
    {
        QFETCH(QString, found);
        QFETCH(int, mode);
        QFETCH(bool, othersFile);
        QFETCH(QString, otherUsersLock);
        QFETCH(bool, setAside);
        QFETCH(QString, event);
        const bool heldByOtherUser = !otherUsersLock.isEmpty();
        const OtherUser otherUser;
        if ((othersFile || heldByOtherUser) && !otherUser.isAvailable())
            QSKIP("only root can act as another user");
        const QString data = m_tmp->path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(data));
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        const QByteArray name = QFile::encodeName(path);
        const QString target = m_tmp->path() + QStringLiteral("/elsewhere");
        if (found == QLatin1String("file"))
            QVERIFY(writeFile(path));
        else if (found == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (found == QLatin1String("link"))
            QVERIFY(QFile::link(target, path));
        else if (found == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(name.constData(), mode_t(mode)), 0);
        if (found != QLatin1String("none") && found != QLatin1String("link"))
            QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        if (othersFile)
            QVERIFY(otherUser.give(path));
        std::unique_ptr<LockHeldByOtherUser> holder;
        if (heldByOtherUser)
            holder = std::make_unique<LockHeldByOtherUser>(otherUser, m_tmp->path(), path, holdNamed(otherUsersLock));
        QVERIFY(!holder || holder->holds());
        if (otherUsersLock == QLatin1String("flock later")) {
            SingleInstanceGuard first(data, kKey);
            QCOMPARE(first.tryAcquire(), Result::Acquired);
            first.release();
            QVERIFY(isPrivateFileOfOurs(path));
            QVERIFY(holder->takeFlock());
        }
        const struct stat before = statOf(path);

        SingleInstanceGuard guard(data, kKey);
        QCOMPARE(guard.tryAcquire(), Result::Acquired);

        QVERIFY(isPrivateFileOfOurs(path));
        const QString aside = PrivateLockFile::setAsideName(path, 1);
        QCOMPARE(statOf(aside).st_ino, setAside ? before.st_ino : ino_t(0));
        if (found == QLatin1String("file") && !setAside)
            QCOMPARE(statOf(path).st_ino, before.st_ino);
        if (heldByOtherUser && !othersFile)
            QVERIFY(isPrivateFileOfOurs(aside));
        QVERIFY(!QFile::exists(target));
        const QString events = guard.events().join(QLatin1Char('\n'));
        if (event.isEmpty())
            QVERIFY2(events.isEmpty(), qPrintable(events));
        else
            QVERIFY2(events.contains(path) && events.contains(event), qPrintable(events));
        if (setAside)
            QVERIFY2(events.contains(QStringLiteral("set aside as ") + aside), qPrintable(events));

        // The new file is the guard.
        SingleInstanceGuard second(data, kKey);
        QCOMPARE(second.tryAcquire(), Result::HeldByAnother);
    }

    // A lock file of ours that other users could open, held by a copy of
    // ours, is that copy's lock: the second copy does not run, and the file
    // stays where it is.
    void readableLockHeldByOurOwnCopy_data()
    {
        QTest::addColumn<bool>("readableBeforeTheFirstCopy");
        QTest::newRow("readable when the first copy started") << true;
        QTest::newRow("made readable while the first copy runs") << false;
    }
    void readableLockHeldByOurOwnCopy()
    {
        QFETCH(bool, readableBeforeTheFirstCopy);
        const QString data = m_tmp->path() + QStringLiteral("/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        const QByteArray name = QFile::encodeName(path);
        if (readableBeforeTheFirstCopy)
            QVERIFY(makeLockFile(path, 0644));
        SingleInstanceGuard first(data, kKey);
        QCOMPARE(first.tryAcquire(), Result::Acquired);
        QCOMPARE(::chmod(name.constData(), 0644), 0);
        const struct stat before = statOf(path);

        SingleInstanceGuard second(data, kKey);
        QCOMPARE(second.tryAcquire(), Result::HeldByAnother);
        QCOMPARE(statOf(path).st_ino, before.st_ino);
        QVERIFY(!QFileInfo::exists(PrivateLockFile::setAsideName(path, 1)));
        first.release();
        QCOMPARE(second.tryAcquire(), Result::Acquired);
    }

    // The file is locked (by this process), and the kernel's list tells who
    // holds it. A holder the list does not show (a file system whose files it
    // names otherwise), one outside our view (listed with pid 0 or less:
    // another process namespace), or no list to read may be a copy of ours:
    // the file is never set aside, and this copy does not run. A listed
    // holder that has ended handed its lock on to a process it started, which
    // no copy of ours does (its descriptor is closed on exec): the file is set
    // aside, and this copy runs.
    void lockHolderAsListed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("list"); // "no line" for the file, "pid <n>", "ended", "unreadable"
        QTest::addColumn<Result>("result");
        QTest::addColumn<QString>("event"); // empty: none looked for
        const QString notFound = QStringLiteral("is held by a process that cannot be found");
        const QString ended = QStringLiteral("the process that locked it has ended");
        QTest::newRow("0644, no line for the file") << 0644 << "no line" << Result::HeldByAnother << notFound;
        QTest::newRow("private, no line for the file") << 0600 << "no line" << Result::HeldByAnother << notFound;
        QTest::newRow("listed with pid 0") << 0600 << "pid 0" << Result::HeldByAnother << "";
        QTest::newRow("listed with pid -1") << 0600 << "pid -1" << Result::HeldByAnother << "";
        QTest::newRow("list cannot be read") << 0600 << "unreadable" << Result::HeldByAnother << "";
        QTest::newRow("0644, its locker has ended") << 0644 << "ended" << Result::Acquired << ended;
        QTest::newRow("private, its locker has ended") << 0600 << "ended" << Result::Acquired << ended;
    }
    void lockHolderAsListed()
    {
        QFETCH(int, mode);
        QFETCH(QString, list);
        QFETCH(Result, result);
        QFETCH(QString, event);
        const QString data = m_tmp->path() + QStringLiteral("/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(makeLockFile(path, mode_t(mode)));
        const int held = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        const struct stat before = statOf(path);
        QByteArray locks;
        if (list == QLatin1String("ended"))
            locks = ownFlockLineWithPid(before.st_ino, endedPid());
        else if (list.startsWith(QLatin1String("pid ")))
            locks = ownFlockLineWithPid(before.st_ino, pid_t(list.mid(4).toInt()));
        QCOMPARE(locks.isEmpty(), list == QLatin1String("no line") || list == QLatin1String("unreadable"));
        const QString locksFile = m_tmp->path() + QStringLiteral("/locks");
        if (list != QLatin1String("unreadable"))
            QVERIFY(writeFile(locksFile, locks));

        KernelLockList::readListsFrom(locksFile);
        SingleInstanceGuard guard(data, kKey);
        const Result got = guard.tryAcquire();
        KernelLockList::readListsFrom(QString());
        ::close(held);

        QCOMPARE(got, result);
        const QString aside = PrivateLockFile::setAsideName(path, 1);
        if (result == Result::HeldByAnother) {
            QCOMPARE(guard.holderPid(), pid_t(0));
            QCOMPARE(statOf(path).st_ino, before.st_ino);
            QVERIFY(!QFileInfo::exists(aside));
        } else {
            QCOMPARE(statOf(aside).st_ino, before.st_ino);
            QVERIFY(isPrivateFileOfOurs(path));
        }
        const QString events = guard.events().join(QLatin1Char('\n'));
        QVERIFY2(event.isEmpty() || (events.contains(path) && events.contains(event)), qPrintable(events));
    }

    // Another copy sets the file aside and locks a new one in its place
    // between this copy's opening of the file and its lock: the lock it
    // then takes guards nothing, and the new file is looked at.
    void lockFileReplacedBeforeTheLock()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(makeLockFile(path, 0600));
        int otherCopysLock = -1;
        g_fileToActOnBeforeFlock = path;
        g_beforeFlock = [&] {
            if (::rename(name.constData(), QFile::encodeName(PrivateLockFile::setAsideName(path, 1)).constData()) != 0)
                return;
            otherCopysLock = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (otherCopysLock >= 0 && ::syscall(SYS_flock, otherCopysLock, LOCK_EX | LOCK_NB) != 0) {
                ::close(otherCopysLock);
                otherCopysLock = -1;
            }
        };

        SingleInstanceGuard guard(data, kKey);
        const Result result = guard.tryAcquire();
        g_beforeFlock = nullptr;
        if (otherCopysLock >= 0)
            ::close(otherCopysLock);
        QVERIFY(otherCopysLock >= 0);
        QCOMPARE(result, Result::HeldByAnother);
        QCOMPARE(guard.holderPid(), ::getpid());
    }

    // Root holds another user's lock file: a copy started for them under
    // sudo, with their home. Run as that user, the guard keeps the file and
    // does not run.
    void lockOfAnotherUserHeldByRoot()
    {
        const OtherUser otherUser;
        if (!otherUser.isAvailable())
            QSKIP("only root can act as another user");
        const QString data = m_tmp->path() + QStringLiteral("/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(makeLockFile(path, 0600));
        QVERIFY(otherUser.give(data, true));
        QVERIFY(OtherUser::openWayTo(m_tmp->path(), path));
        const int held = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        const struct stat before = statOf(path);

        int said[2];
        QCOMPARE(::pipe(said), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(said[0]);
            if (::setgroups(0, nullptr) != 0 || ::setresgid(otherUser.gid(), otherUser.gid(), otherUser.gid()) != 0
                || ::setresuid(otherUser.uid(), otherUser.uid(), otherUser.uid()) != 0)
                ::_exit(1);
            SingleInstanceGuard guard(data, kKey);
            const qint64 told[2] = {qint64(guard.tryAcquire()), qint64(guard.holderPid())};
            ::_exit(::write(said[1], told, sizeof told) == qint64(sizeof told) ? 0 : 1);
        }
        ::close(said[1]);
        qint64 told[2] = {-1, -1};
        const bool read = ::read(said[0], told, sizeof told) == qint64(sizeof told);
        ::close(said[0]);
        ::waitpid(child, nullptr, 0);
        ::close(held);

        QVERIFY(read);
        QCOMPARE(Result(told[0]), Result::HeldByAnother);
        QCOMPARE(told[1], qint64(::getpid()));
        QCOMPARE(statOf(path).st_ino, before.st_ino);
        QVERIFY(!QFileInfo::exists(PrivateLockFile::setAsideName(path, 1)));
    }

    // Another user holds a file of ours that others could open, and /proc
    // hides other users' processes (hidepid): the holder exists, and may be
    // a copy of ours for all this copy can tell. The file stays, and this
    // copy does not run.
    void lockHolderHiddenFromUs()
    {
        const OtherUser holdersUser;
        if (!holdersUser.isAvailable())
            QSKIP("only root can act as another user");
        const QString data = m_tmp->path() + QStringLiteral("/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        QVERIFY(makeLockFile(path, 0644));
        QCOMPARE(::chown(QFile::encodeName(data).constData(), kUserWithoutAccount, kUserWithoutAccount), 0);
        QCOMPARE(::chown(QFile::encodeName(path).constData(), kUserWithoutAccount, kUserWithoutAccount), 0);
        const LockHeldByOtherUser holder(holdersUser, m_tmp->path(), path);
        QVERIFY(holder.holds());
        const struct stat before = statOf(path);

        int said[2];
        QCOMPARE(::pipe(said), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(said[0]);
            qint64 told = -1;
            if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                && ::mount("proc", "/proc", "proc", 0, "hidepid=2") == 0 && ::setgroups(0, nullptr) == 0
                && ::setresgid(kUserWithoutAccount, kUserWithoutAccount, kUserWithoutAccount) == 0
                && ::setresuid(kUserWithoutAccount, kUserWithoutAccount, kUserWithoutAccount) == 0) {
                SingleInstanceGuard guard(data, kKey);
                told = qint64(guard.tryAcquire());
            }
            ::_exit(::write(said[1], &told, sizeof told) == qint64(sizeof told) ? 0 : 1);
        }
        ::close(said[1]);
        qint64 told = -2;
        const bool read = ::read(said[0], &told, sizeof told) == qint64(sizeof told);
        ::close(said[0]);
        ::waitpid(child, nullptr, 0);

        QVERIFY(read);
        if (told == -1)
            QSKIP("no /proc that hides other users' processes can be mounted here");
        QCOMPARE(Result(told), Result::HeldByAnother);
        QCOMPARE(statOf(path).st_ino, before.st_ino);
        QVERIFY(!QFileInfo::exists(PrivateLockFile::setAsideName(path, 1)));
    }

    // A copy under sudo that keeps the user's home, beside the user's own
    // copy: whichever starts second does not run, and leaves the first's
    // file in place. Once the first has ended, the second starts, setting
    // that file aside.
    void rootAndUserCopiesOnOneDataFolder_data()
    {
        QTest::addColumn<bool>("usersCopyFirst");
        QTest::newRow("the user's copy first") << true;
        QTest::newRow("root's copy first") << false;
    }
    void rootAndUserCopiesOnOneDataFolder()
    {
        QFETCH(bool, usersCopyFirst);
        const OtherUser user;
        if (!user.isAvailable())
            QSKIP("only root can act as another user");
        const QString data = m_tmp->path() + QStringLiteral("/home/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        QVERIFY(QDir().mkpath(data));
        QVERIFY(user.give(data));
        QVERIFY(OtherUser::openWayTo(m_tmp->path(), path));
        const OtherUser* first = usersCopyFirst ? &user : nullptr;
        const OtherUser* second = usersCopyFirst ? nullptr : &user;

        const TriedCopy running = startCopyAndWait(data, first);
        const struct stat firstsFile = statOf(path);
        const TriedCopy refused = startCopyAndWait(data, second);
        endCopy(refused);
        const struct stat afterRefused = statOf(path);
        endCopy(running);
        const TriedCopy next = startCopyAndWait(data, second);
        endCopy(next);

        QCOMPARE(int(running.result), int(Result::Acquired));
        QCOMPARE(firstsFile.st_uid, first ? first->uid() : ::geteuid());
        QCOMPARE(int(refused.result), int(Result::HeldByAnother));
        QCOMPARE(afterRefused.st_ino, firstsFile.st_ino);
        QCOMPARE(int(next.result), int(Result::Acquired));
        QCOMPARE(statOf(PrivateLockFile::setAsideName(path, 1)).st_ino, firstsFile.st_ino);
        QCOMPARE(statOf(path).st_uid, second ? second->uid() : ::geteuid());
    }

    // Two copies started at the same instant on a lock file that others
    // could open: one of them runs, every time. Another user's file is set
    // aside by both at once, and one copy's new file may be renamed as the
    // other sets aside, unless each rename and each lock is of the file
    // judged.
    void copiesStartedAtTheSameInstant_data()
    {
        QTest::addColumn<bool>("othersFile");
        QTest::newRow("ours, 0644") << false;
        QTest::newRow("another user's, 0644") << true;
    }
    void copiesStartedAtTheSameInstant()
    {
        QFETCH(bool, othersFile);
        const OtherUser otherUser;
        if (othersFile && !otherUser.isAvailable())
            QSKIP("only root can act as another user");
        const int rounds = 200;
        int wrongRounds = 0;
        for (int round = 0; round < rounds; ++round) {
            const QString data = m_tmp->path() + QStringLiteral("/data%1").arg(round);
            const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
            QVERIFY(makeLockFile(path, 0644));
            if (othersFile)
                QVERIFY(otherUser.give(path));
            int go[2], said[2], end[2];
            QVERIFY(::pipe(go) == 0 && ::pipe(said) == 0 && ::pipe(end) == 0);
            const pid_t copies[2] = {startCopy(data, go, said, end), startCopy(data, go, said, end)};
            ::close(go[0]);
            ::close(said[1]);
            ::close(end[0]);
            ::close(go[1]); // both start now
            char results[2] = {};
            const bool told = ::read(said[0], &results[0], 1) == 1 && ::read(said[0], &results[1], 1) == 1;
            ::close(said[0]);
            ::close(end[1]);
            for (pid_t copy : copies)
                ::waitpid(copy, nullptr, 0);
            QVERIFY(told);
            const int ran = (results[0] == char(Result::Acquired)) + (results[1] == char(Result::Acquired));
            const int heldOut = (results[0] == char(Result::HeldByAnother)) + (results[1] == char(Result::HeldByAnother));
            if (ran != 1 || heldOut != 1)
                ++wrongRounds;
        }
        QVERIFY2(wrongRounds == 0, qPrintable(QStringLiteral("not exactly one copy ran in %1 of %2 rounds")
                                                  .arg(wrongRounds).arg(rounds)));
    }

    // A set-aside name already taken is never replaced: the next free one is
    // used.
    void settingAsideKeepsWhatIsThere()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        const QString path = SingleInstanceGuard::lockFilePathFor(data, kKey);
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeFile(PrivateLockFile::setAsideName(path, 1), "the user's"));
        SingleInstanceGuard guard(data, kKey);
        QCOMPARE(guard.tryAcquire(), Result::Acquired);
        QCOMPARE(readFile(PrivateLockFile::setAsideName(path, 1)), QByteArray("the user's"));
        QVERIFY(QFileInfo(PrivateLockFile::setAsideName(path, 2)).isDir());
        QVERIFY(isPrivateFileOfOurs(path));
    }

    // Where the data folder cannot be locked, one copy per login session
    // still runs, through a lock in the session's runtime folder; without
    // one nothing is known.
    void dataFolderWithoutFlock_data()
    {
        QTest::addColumn<bool>("session");
        QTest::addColumn<Result>("first");
        QTest::addColumn<Result>("second");
        QTest::newRow("session folder") << true << Result::AcquiredForSession << Result::HeldByAnother;
        QTest::newRow("no session folder") << false << Result::Unavailable << Result::Unavailable;
    }
    void dataFolderWithoutFlock()
    {
        QFETCH(bool, session);
        QFETCH(Result, first);
        QFETCH(Result, second);
        const QString data = m_tmp->path() + QStringLiteral("/data");
        QTemporaryDir sessionFolder;
        setSession(session ? sessionFolder.path() : QString());
        g_folderWithoutFlock = data;
        SingleInstanceGuard guard(data, kKey);
        const Result result = guard.tryAcquire();
        SingleInstanceGuard secondGuard(data, kKey);
        const Result secondResult = secondGuard.tryAcquire();
        g_folderWithoutFlock.clear();
        QCOMPARE(result, first);
        QCOMPARE(secondResult, second);
        const QString events = guard.events().join(QLatin1Char('\n'));
        QVERIFY2(events.contains(guard.filePath() + QStringLiteral(" cannot be locked here")), qPrintable(events));
        if (session)
            QVERIFY(isPrivateFileOfOurs(sessionFolder.path() + QStringLiteral("/Kuv1.0.lock")));
    }

    // A program started from the running copy (a launched application, the
    // crash notice) must not hold the lock once the copy has ended.
    void startedProgramsDoNotInheritTheLock()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        auto first = std::make_unique<SingleInstanceGuard>(data, kKey);
        QCOMPARE(first->tryAcquire(), Result::Acquired);

        const pid_t child = startSleeper();
        QVERIFY(child > 0);
        first.reset();

        SingleInstanceGuard next(data, kKey);
        const Result result = next.tryAcquire();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        QCOMPARE(int(result), int(Result::Acquired));
    }

private:
    QByteArray m_outerTmp;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

KB_TEST_MAIN(TestSingleInstanceGuard)
#include "tst_SingleInstanceGuard.moc"
