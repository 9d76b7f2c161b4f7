#include "core/platform/LeftoverFiles.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// Every file below a folder, relative to it, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

bool touch(const QString& path, const QByteArray& content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).path());
    return kbtest::writeBytes(path, content);
}
} // namespace

class TestLeftoverFiles : public QObject
{
    Q_OBJECT
private slots:
    void unfinishedSaveNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        QTest::newRow("profile file save") << "velmarProFile.xml.Ab3dE9" << true;
        QTest::newRow("settings save") << "ProfileConfig_2.ini.q1W2e3" << true;
        QTest::newRow("profile file being built") << "velmarProFile.xml.new" << true;
        QTest::newRow("the file itself") << "velmarProFile.xml" << false;
        QTest::newRow("settings lock") << "ProfileConfig.ini.lock" << false;
        QTest::newRow("five characters") << "velmarMacro.xml.Ab3dE" << false;
        QTest::newRow("seven characters") << "velmarMacro.xml.Ab3dE9x" << false;
        QTest::newRow("not ours") << "notes.txt.Ab3dE9" << false;
        QTest::newRow("punctuation") << "velmarMacro.xml.Ab-dE9" << false;
    }
    void unfinishedSaveNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, leftover);
        QCOMPARE(LeftoverFiles::isUnfinishedSave(name), leftover);
    }

    void removesWhatAKilledRunLeft()
    {
        QTemporaryDir root;
        const QString device = root.path() + "/Board15RGB/0123456789abcdef0123456789abcdef";
        QVERIFY(touch(root.path() + "/VelmarConfig.ini", "[Language]\nselectLanguageIndex=3\n"));
        QVERIFY(touch(root.path() + "/VelmarConfig.ini.lock")); // empty: killed while locking
        QVERIFY(touch(root.path() + "/velmarMacro.xml", "<Parameters />"));
        QVERIFY(touch(root.path() + "/velmarMacro.xml.Ab3dE9", "<Parame"));
        QVERIFY(touch(device + "/ProfileConfig.ini.lock", "999999999\nkbtest\nhost\n"));
        QVERIFY(touch(device + "/ProfileConfig_1.ini.x1Y2z3"));
        QVERIFY(touch(device + "/velmarProFile.xml.new"));
        QVERIFY(touch(device + "/velmarProFile.xml", "<Parameters />"));
        QVERIFY(touch(device + "/notes.txt", "the user's"));

        const QStringList removed = LeftoverFiles::removeFrom(root.path());
        QCOMPARE(removed.size(), 5);
        QCOMPARE(filesBelow(root.path()),
                 QStringList({"Board15RGB/0123456789abcdef0123456789abcdef/notes.txt",
                              "Board15RGB/0123456789abcdef0123456789abcdef/velmarProFile.xml", "VelmarConfig.ini",
                              "velmarMacro.xml"}));
    }

    // A lock nobody holds is stale at once: a settings write does not wait
    // out Qt's stale time.
    void settingsCanBeLockedAtOnceAfterwards()
    {
        QTemporaryDir root;
        const QString ini = root.path() + "/VelmarConfig.ini";
        QVERIFY(touch(ini + ".lock"));
        QLockFile before(ini + ".lock");
        QVERIFY(!before.tryLock(0));

        LeftoverFiles::removeFrom(root.path());
        QLockFile after(ini + ".lock");
        QVERIFY(after.tryLock(0));
    }

    void aLockThatIsHeldStays()
    {
        QTemporaryDir root;
        const QString lockPath = root.path() + "/ProfileConfig.ini.lock";
        QLockFile held(lockPath);
        QVERIFY(held.tryLock(0));
        QVERIFY(!LeftoverFiles::isUnheldLock(lockPath));
        QVERIFY(LeftoverFiles::removeFrom(root.path()).isEmpty());
        QVERIFY(QFile::exists(lockPath));
        held.unlock();
        QVERIFY(!QFile::exists(lockPath));
    }

    void symbolicLinksAreNotFollowed()
    {
        QTemporaryDir outside;
        QTemporaryDir root;
        QVERIFY(touch(outside.path() + "/velmarProFile.xml.Ab3dE9", "kept"));
        QVERIFY(QFile::link(outside.path(), root.path() + "/linked"));
        QVERIFY(QFile::link(outside.path() + "/velmarProFile.xml.Ab3dE9", root.path() + "/velmarMacro.xml.Zz9Yy8"));
        QVERIFY(LeftoverFiles::removeFrom(root.path()).isEmpty());
        QCOMPARE(kbtest::readBytes(outside.path() + "/velmarProFile.xml.Ab3dE9"), QByteArray("kept"));
    }
};

KB_TEST_MAIN(TestLeftoverFiles)
#include "tst_LeftoverFiles.moc"
