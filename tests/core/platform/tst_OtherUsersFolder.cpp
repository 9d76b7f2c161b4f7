#include "core/platform/OtherUsersFolder.h"
#include "support/OtherUser.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using kbtest::OtherUser;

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
    // ours and of theirs between them. The folder asked for, and the entry
    // found to be theirs (none when empty), both relative to it.
    void judgesWhereTheFolderWouldBe_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("entry");
        QTest::newRow("not made, below a folder of ours") << "mine/new/deeper" << "";
        QTest::newRow("not made, below their folder") << "theirs/new/deeper" << "theirs";
        QTest::newRow("their link to our folder") << "theirLinkToMine" << "theirLinkToMine";
        QTest::newRow("below their link to our folder") << "theirLinkToMine/new" << "theirLinkToMine";
        QTest::newRow("our link to a folder not made in theirs") << "myLinkIntoTheirs" << "theirs";
        // Taken by name, ".." would lead back into our folder.
        QTest::newRow("\"..\" after our link into their folder") << "mine/myLinkToTheirSub/../new" << "theirs";
    }
    void judgesWhereTheFolderWouldBe()
    {
        QFETCH(QString, folder);
        QFETCH(QString, entry);
        const OtherUser other;
        if (!other.isAvailable())
            QSKIP("only root can make entries of another user");
        const QTemporaryDir tmp;
        const QString top = tmp.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(top + "mine"));
        QVERIFY(QDir().mkpath(top + "theirs/sub"));
        QVERIFY(other.give(top + "theirs"));
        QVERIFY(makeLink(top + "mine", top + "theirLinkToMine"));
        QVERIFY(other.give(top + "theirLinkToMine"));
        QVERIFY(makeLink(top + "theirs/new", top + "myLinkIntoTheirs"));
        QVERIFY(makeLink("../theirs/sub", top + "mine/myLinkToTheirSub"));

        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), {QString(), top + folder});

        QCOMPARE(found.isFound(), !entry.isEmpty());
        if (entry.isEmpty())
            return;
        QCOMPARE(found.folder(), top + folder);
        QCOMPARE(found.entry(), top + entry);
        QCOMPARE(found.owner(), other.uid());
    }
};

KB_TEST_MAIN(TestOtherUsersFolder)
#include "tst_OtherUsersFolder.moc"
