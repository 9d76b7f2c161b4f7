#include "core/platform/OtherUsersFolder.h"
#include "support/FolderAcl.h"
#include "support/OtherUser.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

using kbtest::OtherUser;
using Kind = OtherUsersFolder::Kind;

namespace {
bool makeLink(const QString& target, const QString& at)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
}

bool makeFolder(const QString& path, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chown(name.constData(), 0, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

// `levels` nested folders of long names made from the folder `fd`, as a
// whole too long a path to name; the deepest is returned open, and the path
// to it from `fd` is added to `path`. Made one at a time from the one above,
// as only the kernel can reach them.
int makeDeepFolders(int fd, int levels, QByteArray* path)
{
    const QByteArray name(250, 'd');
    int at = ::dup(fd);
    for (int i = 0; i < levels && at >= 0; ++i) {
        const int next = ::mkdirat(at, name.constData(), 0755) == 0 || errno == EEXIST
            ? ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY)
            : -1;
        ::close(at);
        at = next;
        *path += (path->isEmpty() ? "" : "/") + name;
    }
    return at;
}

// Root's folders, mode 0755 and group root's, whose ACL names the other
// user or group: "aclUser" and "aclGroup" let them write, "aclMasked" would
// but its mask does not, "aclReadOnly" lets them read, and "aclOurs" names
// only root and root's group (the user the tests run as). 0 or errno.
int makeAclFolders(const QString& top, const OtherUser& other)
{
    const QString user = QString::number(other.uid());
    const QString group = QString::number(other.gid());
    const QList<QPair<QString, QString>> folders{
        {"aclUser", "u::rwx,u:" + user + ":rwx,g::r-x,m::rwx,o::r-x"},
        {"aclGroup", "u::rwx,g::r-x,g:" + group + ":rwx,m::rwx,o::r-x"},
        {"aclMasked", "u::rwx,u:" + user + ":rwx,g:" + group + ":rwx,g::r-x,m::r-x,o::r-x"},
        {"aclReadOnly", "u::rwx,u:" + user + ":r-x,g:" + group + ":r-x,g::r-x,m::rwx,o::r-x"},
        {"aclOurs", "u::rwx,u:0:rwx,g::r-x,g:0:rwx,m::rwx,o::r-x"},
    };
    for (const auto& folder : folders) {
        const QString path = top + folder.first;
        if (!QDir().mkpath(path) || ::chown(QFile::encodeName(path).constData(), 0, 0) != 0
            || !kbtest::setAccessAcl(path, folder.second))
            return errno;
    }
    return 0;
}
} // namespace

class TestOtherUsersFolder : public QObject
{
    Q_OBJECT
private slots:
    // Below a temporary folder of ours: "mine" and "theirs", with links of
    // ours and of theirs between them, a folder of ours inside theirs, and
    // folders anyone may write to, with and without the sticky bit. The
    // folder asked for, what is found, and the entry found not to be ours
    // (the folder itself when empty), both relative to it.
    void judgesWhereTheFolderWouldBe_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entry");
        const int none = int(Kind::None);
        const int theirs = int(Kind::OtherUsers);
        const int anyones = int(Kind::WritableByAll);
        const int twoReadings = int(Kind::TwoReadings);
        QTest::newRow("not made, below a folder of ours") << "mine/new/deeper" << none << "";
        QTest::newRow("not made, below their folder") << "theirs/new/deeper" << theirs << "theirs";
        QTest::newRow("their link to our folder") << "theirLinkToMine" << theirs << "theirLinkToMine";
        QTest::newRow("below their link to our folder") << "theirLinkToMine/new" << theirs << "theirLinkToMine";
        QTest::newRow("our link to a folder not made in theirs") << "myLinkIntoTheirs" << theirs << "theirs";
        // Taken by name, ".." would lead back into our folder.
        QTest::newRow("\"..\" after our link into their folder") << "mine/myLinkToTheirSub/../new" << theirs << "theirs";
        // What an older start left: ours, but they may rename it and put
        // a link in its place.
        QTest::newRow("our folder inside theirs") << "theirs/ours/data" << theirs << "theirs";
        QTest::newRow("below a folder anyone may write to") << "open/new" << anyones << "open";
        QTest::newRow("our folder in a sticky folder anyone may write to") << "sticky/ours" << none << "";
        QTest::newRow("below our folder another group may write to") << "groupOpen/new" << int(Kind::WritableByGroup)
                                                                     << "groupOpen";
        QTest::newRow("our folder in a sticky folder another group may write to") << "groupSticky/ours" << none << "";
        QTest::newRow("below our folder our own group may write to") << "ownGroupOpen/new" << none << "";
        // Made on the way, "missing" lets the ".." climb to where the names
        // before it lead, whatever they were judged to be.
        QTest::newRow("\"..\" after a name not made yet") << "mine/missing/../new" << twoReadings << "";
        QTest::newRow("\"..\" after our link, read two ways") << "mine/myLinkToDeep/../new" << twoReadings << "";
        QTest::newRow("\"..\" after a plain folder of ours") << "mine/sub/../new" << none << "";
        // Their entry in the ACL counts as the mode's group and other bits,
        // as far as the ACL's mask lets it.
        QTest::newRow("below a folder whose ACL lets another user write") << "aclUser/new" << int(Kind::WritableByUser)
                                                                         << "aclUser";
        QTest::newRow("below a folder whose ACL lets another group write")
            << "aclGroup/new" << int(Kind::WritableByGroup) << "aclGroup";
        QTest::newRow("below a folder whose ACL's mask takes their write") << "aclMasked/new" << none << "";
        QTest::newRow("below a folder whose ACL lets them read") << "aclReadOnly/new" << none << "";
        QTest::newRow("below a folder whose ACL lets us write") << "aclOurs/new" << none << "";
    }
    void judgesWhereTheFolderWouldBe()
    {
        QFETCH(QString, folder);
        QFETCH(int, kind);
        QFETCH(QString, entry);
        const OtherUser other;
        if (!other.isAvailable())
            QSKIP("only root can make entries of another user");
        const QTemporaryDir tmp;
        const QString top = tmp.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(top + "mine/sub"));
        QVERIFY(QDir().mkpath(top + "theirs/sub"));
        QVERIFY(QDir().mkpath(top + "theirs/ours"));
        QVERIFY(QDir().mkpath(top + "deep/er"));
        QVERIFY(QDir().mkpath(top + "open"));
        QVERIFY(QDir().mkpath(top + "sticky/ours"));
        QVERIFY(::chmod(QFile::encodeName(top + "open").constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(top + "sticky").constData(), 01777) == 0);
        QVERIFY(makeFolder(top + "groupOpen", other.gid(), 0775));
        QVERIFY(makeFolder(top + "groupSticky/ours", 0, 0755));
        QVERIFY(makeFolder(top + "groupSticky", other.gid(), 01775));
        QVERIFY(makeFolder(top + "ownGroupOpen", ::getegid(), 0775));
        QVERIFY(other.give(top + "theirs"));
        QVERIFY(other.give(top + "theirs/sub"));
        QVERIFY(makeLink(top + "mine", top + "theirLinkToMine"));
        QVERIFY(other.give(top + "theirLinkToMine"));
        QVERIFY(makeLink(top + "theirs/new", top + "myLinkIntoTheirs"));
        QVERIFY(makeLink("../theirs/sub", top + "mine/myLinkToTheirSub"));
        QVERIFY(makeLink(top + "deep/er", top + "mine/myLinkToDeep"));
        const bool underAcl = folder.startsWith(QLatin1String("acl"));
        const int aclError = makeAclFolders(top, other);
        if (underAcl && aclError == ENOTSUP)
            QSKIP("the temporary folder's file system keeps no ACLs");
        QVERIFY2(aclError == 0 || aclError == ENOTSUP, std::strerror(aclError));

        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), {QString(), top + folder});

        QCOMPARE(int(found.kind()), kind);
        QCOMPARE(found.isFound(), kind != int(Kind::None));
        if (!found.isFound())
            return;
        QCOMPARE(found.folder(), top + folder);
        QCOMPARE(found.entry(), entry.isEmpty() ? top + folder : top + entry);
        if (kind == int(Kind::OtherUsers))
            QCOMPARE(found.owner(), other.uid());
        if (kind == int(Kind::WritableByUser))
            QCOMPARE(found.user(), other.uid());
        if (kind == int(Kind::WritableByGroup))
            QCOMPARE(found.group(), other.gid());
        QCOMPARE(found.byAcl(), underAcl);
    }

    // Only an entry that is not there is one not made yet. Behind our links
    // that lead deeper than a path can name, their folder is still reached
    // by the kernel; a file on the way leaves nothing to be made either.
    void entryNotLookedAtLeavesTheFolderUnknown_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("a file on the way") << "file/new";
        QTest::newRow("their folder behind links too deep to name") << "hop/hop/theirs/new";
    }
    void entryNotLookedAtLeavesTheFolderUnknown()
    {
        QFETCH(QString, folder);
        const OtherUser other;
        if (!other.isAvailable())
            QSKIP("only root can make entries of another user");
        const QTemporaryDir tmp;
        const QString top = tmp.path() + QLatin1Char('/');
        QVERIFY(QFile(top + "file").open(QIODevice::WriteOnly));
        const int topFd = ::open(QFile::encodeName(tmp.path()).constData(), O_RDONLY | O_DIRECTORY);
        QByteArray firstHalf;
        QByteArray secondHalf;
        const int middle = makeDeepFolders(topFd, 9, &firstHalf);
        const int deepest = makeDeepFolders(middle, 9, &secondHalf);
        const bool made = deepest >= 0 && ::symlinkat(firstHalf.constData(), topFd, "hop") == 0
            && ::symlinkat(secondHalf.constData(), middle, "hop") == 0 && ::mkdirat(deepest, "theirs", 0755) == 0
            && ::fchownat(deepest, "theirs", other.uid(), other.gid(), AT_SYMLINK_NOFOLLOW) == 0;
        for (int fd : {topFd, middle, deepest})
            ::close(fd);
        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), {top + folder});
        // Too deep for QDir to remove.
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), top + firstHalf.left(250)});
        QVERIFY(made);

        QCOMPARE(int(found.kind()), int(Kind::CannotBeLookedAt));
        QCOMPARE(found.entry(), top + folder);
        QVERIFY(found.error() != 0 && found.error() != ENOENT);
    }

    // Where the file system keeps no ACLs, as /proc, a folder has no more
    // than its mode bits to tell.
    void folderWithoutAclsIsJudgedByItsModeBits()
    {
        const char* const folder = "/proc/self";
        acl_t acl = ::acl_get_file(folder, ACL_TYPE_ACCESS);
        const int error = errno;
        if (acl != nullptr) {
            ::acl_free(acl);
            QSKIP("/proc keeps ACLs here");
        }
        QCOMPARE(error, ENOTSUP);

        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), {QStringLiteral("/proc/self/new")});

        QCOMPARE(int(found.kind()), int(Kind::None));
    }

    // A folder given relative to the current one: its ".." after a name not
    // made yet is found as well.
    void relativeFolderIsTakenFromTheCurrentOne()
    {
        const QTemporaryDir tmp;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(tmp.path()));
        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), {"missing/../../elsewhere"});
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(int(found.kind()), int(Kind::TwoReadings));
        QCOMPARE(found.entry(), QStringLiteral("missing/../../elsewhere"));
    }
};

KB_TEST_MAIN(TestOtherUsersFolder)
#include "tst_OtherUsersFolder.moc"
