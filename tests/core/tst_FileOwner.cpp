// test-options: timeout=30
#include "core/FileOwner.h"
#include "support/OtherUser.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDir>
#include <QTemporaryDir>

// Checks that FileOwner::otherUserOf names another account whenever that account owns the file or
// the folder holding it. When neither is owned by another account, it must return a null owner.
class TestFileOwner : public QObject
{
    Q_OBJECT
private slots:
    // The file's owner counts, and so does its folder's: a save makes the
    // new file there, whether or not the old one is there.
    void namesAnotherUserWhoOwnsTheFileOrItsFolder_data()
    {
        // In every row, named is true exactly when fileTheirs or folderTheirs is true. Whether the
        // file exists makes no difference, because a save creates the file in that folder anyway.
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("fileTheirs");
        QTest::addColumn<bool>("folderTheirs");
        QTest::addColumn<bool>("named");
        QTest::newRow("own file") << true << false << false << false;
        QTest::newRow("their file in own folder") << true << true << false << true;
        QTest::newRow("no file in their folder") << false << false << true << true;
        QTest::newRow("no file in own folder") << false << false << false << false;
        QTest::newRow("own file in their folder") << true << false << true << true;
        QTest::newRow("their file in their folder") << true << true << true << true;
    }
    void namesAnotherUserWhoOwnsTheFileOrItsFolder()
    {
        QFETCH(bool, fileExists);
        QFETCH(bool, fileTheirs);
        QFETCH(bool, folderTheirs);
        QFETCH(bool, named);
        // Needs root and an account called nobody. Without them the rows are skipped, not failed.
        const kbtest::OtherUser other;
        if (!other.isAvailable())
            QSKIP("needs root and the user nobody");
        QTemporaryDir top;
        const QString folder = top.path() + "/Board15RGB";
        const QString file = folder + "/ProfileConfig.ini";
        // The test's own user creates the folder and the file. give then makes each of them count
        // as the other account's, one at a time, depending on the row.
        QVERIFY(QDir().mkpath(folder));
        if (fileExists)
            QVERIFY(kbtest::writeBytes(file, "[Profile]\n"));
        if (fileTheirs)
            QVERIFY(other.give(file));
        if (folderTheirs)
            QVERIFY(other.give(folder));

        const FileOwner owner = FileOwner::otherUserOf(file);
        // isNull must match the absence of an owner. When an owner is named, both its name and its
        // uid must match the other account.
        QCOMPARE(owner.isNull(), !named);
        if (named) {
            QCOMPARE(owner.name(), QStringLiteral("nobody"));
            QCOMPARE(owner.uid(), uint(other.uid()));
        }
    }
};

KB_TEST_MAIN(TestFileOwner)
#include "tst_FileOwner.moc"
