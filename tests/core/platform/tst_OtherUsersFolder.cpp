#include "core/platform/OtherUsersFolder.h"
#include "support/OtherUser.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using kbtest::OtherUser;
using Kind = OtherUsersFolder::Kind;

namespace {
bool makeLink(const QString& target, const QString& at)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()) == 0;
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
        // Made on the way, "missing" lets the ".." climb to where the names
        // before it lead, whatever they were judged to be.
        QTest::newRow("\"..\" after a name not made yet") << "mine/missing/../new" << twoReadings << "";
        QTest::newRow("\"..\" after our link, read two ways") << "mine/myLinkToDeep/../new" << twoReadings << "";
        QTest::newRow("\"..\" after a plain folder of ours") << "mine/sub/../new" << none << "";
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
        QVERIFY(other.give(top + "theirs"));
        QVERIFY(other.give(top + "theirs/sub"));
        QVERIFY(makeLink(top + "mine", top + "theirLinkToMine"));
        QVERIFY(other.give(top + "theirLinkToMine"));
        QVERIFY(makeLink(top + "theirs/new", top + "myLinkIntoTheirs"));
        QVERIFY(makeLink("../theirs/sub", top + "mine/myLinkToTheirSub"));
        QVERIFY(makeLink(top + "deep/er", top + "mine/myLinkToDeep"));

        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), {QString(), top + folder});

        QCOMPARE(int(found.kind()), kind);
        QCOMPARE(found.isFound(), kind != int(Kind::None));
        if (!found.isFound())
            return;
        QCOMPARE(found.folder(), top + folder);
        QCOMPARE(found.entry(), entry.isEmpty() ? top + folder : top + entry);
        if (kind == int(Kind::OtherUsers))
            QCOMPARE(found.owner(), other.uid());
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
