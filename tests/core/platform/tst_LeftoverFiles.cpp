/*
 * Checks LeftoverFiles::removeFrom on temporary folders. Each test makes files with given names
 * and contents, calls removeFrom on the root, and compares both the list of paths it returns and
 * what is left on disk. The data rows split names into those kept (backups, copies, the user's
 * notes, locks whose content is not a lock's) and those removed (settings locks, Qt's temporary
 * lock names, a half-built profile file). Other tests check the following. The profile file is
 * taken only from a keyboard's folder. A removed lock leaves QLockFile free at once. A held lock
 * stays. Symbolic links are not followed. Each test makes its own QTemporaryDir, so nothing is
 * shared between tests.
 */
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
    // Hidden is included so a name starting with a dot is still listed; NoDotAndDotDot keeps "."
    // and ".." out.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The sort is case-sensitive, so the capitals come first: "Board15RGB/..." sorts before
    // "VelmarConfig.ini", which sorts before "velmarMacro.xml", as the expected list in
    // removesWhatAKilledRunLeft is written.
    files.sort();
    return files;
}

// The parent folders are made first. An empty content gives an empty file, as a lock left by a run
// killed while locking.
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
    // Only what the program can prove is its own leftover goes; a file the
    // user made beside a file of ours stays, whatever it is called.
    void removesOnlyItsOwnLeftovers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("removed");
        // The layout QLockFile writes: process id, application name, host name, one to a line. The
        // rows named "no number" use the same lines with a word first and are kept, so the leading
        // number is what marks a lock here.
        const QByteArray lockContent("999999999\nkbtest\nhost\n");
        // The same lock with two more lines after the host. Rows using it are removed as well, so
        // the extra lines do not stop a file from counting as a lock.
        const QByteArray newerLockContent("999999999\nkbtest\nhost\n3d1219c7c4c5404a\n86a0b061-1cd6\n");
        QTest::newRow("profile file backup") << "velmarProFile.xml.backup" << QByteArray("<Parameters />") << false;
        QTest::newRow("settings backup") << "VelmarConfig.ini.backup" << QByteArray("[Language]\n") << false;
        QTest::newRow("macro file copy") << "velmarMacro.xml.before" << QByteArray("<Parameters />") << false;
        QTest::newRow("dated settings copy") << "ProfileConfig.ini.201412" << QByteArray("[Profile]\n") << false;
        QTest::newRow("six mixed characters") << "velmarMacro.xml.Ab3dE9" << QByteArray("<Parame") << false;
        // A .new only counts for the profile file: compare "profile file being built" below,
        // removed with the same kind of name.
        QTest::newRow("another file's .new") << "velmarMacro.xml.new" << QByteArray("<Parameters />") << false;
        QTest::newRow("lock backup") << "VelmarConfig.ini.lock.backup" << lockContent << false;
        QTest::newRow("notes") << "notes.txt" << QByteArray("the user's") << false;
        // The .lock.rmlock name alone is not enough: this row and the next two stay, and only the
        // rows with a lock's content further down are removed.
        QTest::newRow("lock removal lock, other content") << "VelmarConfig.ini.lock.rmlock" << QByteArray("mine\n")
                                                          << false;
        QTest::newRow("lock removal lock, empty") << "VelmarConfig.ini.lock.rmlock" << QByteArray() << false;
        QTest::newRow("lock removal lock, no number") << "VelmarConfig.ini.lock.rmlock"
                                                      << QByteArray("pid\nkbtest\nhost\n") << false;
        QTest::newRow("user's .ini.lock, text") << "notes.ini.lock" << QByteArray("call the shop\n") << false;
        QTest::newRow("settings lock, no number") << "VelmarConfig.ini.lock" << QByteArray("pid\nkbtest\nhost\n")
                                                  << false;
        // A six-character suffix is removed only after ".ini.lock" and with a lock's content.
        // Compare "lock temporary" below, which is removed, with its "other content" and "seven
        // characters" rows, which are kept.
        QTest::newRow("killed settings save") << "ProfileConfig.ini.AzgmJS" << QByteArray("[Profile]\nx=1\n") << false;
        QTest::newRow("lock temporary, other content") << "ProfileConfig.ini.lock.q3XvBa" << QByteArray("mine\n")
                                                       << false;
        // "backup" is six small letters too, yet this row stays even though its content is a
        // lock's.
        QTest::newRow("lock copy, six small letters") << "ProfileConfig.ini.lock.backup" << lockContent << false;
        QTest::newRow("lock temporary, seven characters") << "ProfileConfig.ini.lock.q3XvBa1" << lockContent
                                                          << false;
        QTest::newRow("lock temporary") << "ProfileConfig.ini.lock.q3XvBa" << lockContent << true;
        QTest::newRow("lock temporary, digits") << "VelmarConfig.ini.lock.802417" << newerLockContent << true;
        QTest::newRow("profile file being built") << "velmarProFile.xml.new" << QByteArray("<Param") << true;
        // An empty settings lock is removed, while an empty .lock.rmlock above is kept.
        QTest::newRow("settings lock, empty") << "VelmarConfig.ini.lock" << QByteArray() << true;
        QTest::newRow("settings lock") << "ProfileConfig.ini.lock" << lockContent << true;
        QTest::newRow("settings lock, newer Qt") << "ProfileConfig.ini.lock" << newerLockContent << true;
        QTest::newRow("lock removal lock") << "ProfileConfig.ini.lock.rmlock" << lockContent << true;
        QTest::newRow("lock removal lock, newer Qt") << "VelmarConfig.ini.lock.rmlock" << newerLockContent << true;
    }
    void removesOnlyItsOwnLeftovers()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, removed);
        QTemporaryDir root;
        // Every row's file sits in a keyboard's folder (model name, then a 32-character serial),
        // so the profile file's rule can apply.
        const QString path = root.path() + "/Board15RGB/0123456789abcdef0123456789abcdef/" + name;
        QVERIFY(touch(path, content));
        // A kept row expects an empty list, so removing anything else in the tree would fail the
        // row too.
        QCOMPARE(LeftoverFiles::removeFrom(root.path()), removed ? QStringList{path} : QStringList());
        QCOMPARE(QFileInfo::exists(path), !removed);
        // A kept file must keep its bytes, not only its name.
        if (!removed)
            QCOMPARE(kbtest::readBytes(path), content);
    }

    // The profile file is built only in a keyboard's folder; the same name
    // anywhere else is the user's.
    void profileFileBeingBuiltOnlyInAKeyboardsFolder_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("removed");
        // Mixed capitals and small letters: the "keyboard's folder" row is still removed, so the
        // letters' case does not matter.
        const QString serial = QStringLiteral("0123456789abcdef0123456789ABCDEF");
        QTest::newRow("keyboard's folder") << "Board15RGB/" + serial << true;
        QTest::newRow("settings folder") << "" << false;
        QTest::newRow("user's folder") << "MyBackups" << false;
        QTest::newRow("user's folder below") << "MyBackups/2024" << false;
        // Only a file directly in the serial's folder counts; one folder deeper is the user's.
        QTest::newRow("below a keyboard's folder") << "Board15RGB/" + serial + "/old" << false;
        QTest::newRow("serial number too short") << "Board15RGB/0123456789abcdef" << false;
        QTest::newRow("serial number with a dot") << "Board15RGB/0123456789abcdef.0123456789ABCDEF" << false;
    }
    void profileFileBeingBuiltOnlyInAKeyboardsFolder()
    {
        QFETCH(QString, place);
        QFETCH(bool, removed);
        QTemporaryDir root;
        // An empty place puts the file straight in the root: "settings folder" gives root +
        // "/velmarProFile.xml.new".
        const QString path = root.path() + (place.isEmpty() ? QString() : "/" + place) + "/velmarProFile.xml.new";
        QVERIFY(touch(path, "<Parameters />"));
        QCOMPARE(LeftoverFiles::removeFrom(root.path()), removed ? QStringList{path} : QStringList());
        QCOMPARE(QFileInfo::exists(path), !removed);
    }

    void removesWhatAKilledRunLeft()
    {
        QTemporaryDir root;
        const QString device = root.path() + "/Board15RGB/0123456789abcdef0123456789abcdef";
        QVERIFY(touch(root.path() + "/VelmarConfig.ini", "[Language]\nselectLanguageIndex=3\n"));
        QVERIFY(touch(root.path() + "/VelmarConfig.ini.lock")); // empty: killed while locking
        QVERIFY(touch(root.path() + "/velmarMacro.xml", "<Parameters />"));
        QVERIFY(touch(root.path() + "/velmarMacro.xml.backup", "<Parameters />"));
        QVERIFY(touch(device + "/ProfileConfig.ini.lock", "999999999\nkbtest\nhost\n"));
        QVERIFY(touch(device + "/ProfileConfig.ini.lock.rmlock", "999999999\nkbtest\nhost\n"));
        QVERIFY(touch(device + "/velmarProFile.xml.new"));
        QVERIFY(touch(device + "/velmarProFile.xml", "<Parameters />"));
        QVERIFY(touch(device + "/notes.txt", "the user's"));

        const QStringList removed = LeftoverFiles::removeFrom(root.path());
        // Four go: the empty settings lock, the device's lock, its .rmlock, and the profile file's
        // .new. velmarMacro.xml.backup and notes.txt stay.
        QCOMPARE(removed.size(), 4);
        QCOMPARE(filesBelow(root.path()),
                 QStringList({"Board15RGB/0123456789abcdef0123456789abcdef/notes.txt",
                              "Board15RGB/0123456789abcdef0123456789abcdef/velmarProFile.xml", "VelmarConfig.ini",
                              "velmarMacro.xml", "velmarMacro.xml.backup"}));
    }

    // A lock nobody holds is stale at once: a settings write does not wait
    // out Qt's stale time.
    void settingsCanBeLockedAtOnceAfterwards()
    {
        QTemporaryDir root;
        const QString ini = root.path() + "/VelmarConfig.ini";
        QVERIFY(touch(ini + ".lock"));
        QLockFile before(ini + ".lock");
        // As it stands, the empty lock file cannot be taken with a zero timeout.
        QVERIFY(!before.tryLock(0));

        LeftoverFiles::removeFrom(root.path());
        QLockFile after(ini + ".lock");
        // After removeFrom the same lock is taken at once, without waiting for the file to grow
        // stale.
        QVERIFY(after.tryLock(0));
    }

    void aLockThatIsHeldStays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("settings lock") << "ProfileConfig.ini.lock";
        QTest::newRow("lock removal lock") << "ProfileConfig.ini.lock.rmlock";
    }
    void aLockThatIsHeldStays()
    {
        QFETCH(QString, name);
        QTemporaryDir root;
        const QString lockPath = root.path() + "/" + name;
        QLockFile held(lockPath);
        // Taken by this process, so the file holds this process's id and stays held until unlock.
        QVERIFY(held.tryLock(0));
        // Its content reads as a lock's, yet it is not unheld, so removeFrom must leave it.
        QVERIFY(LeftoverFiles::holdsLockFileContent(lockPath));
        QVERIFY(!LeftoverFiles::isUnheldLock(lockPath));
        QVERIFY(LeftoverFiles::removeFrom(root.path()).isEmpty());
        QVERIFY(QFile::exists(lockPath));
        held.unlock();
        // unlock removes the file, which shows that held still owned the file it locked.
        QVERIFY(!QFile::exists(lockPath));
    }

    void symbolicLinksAreNotFollowed()
    {
        QTemporaryDir outside;
        QTemporaryDir root;
        const QString keyboards = root.path() + "/Board15RGB/";
        QVERIFY(touch(outside.path() + "/velmarProFile.xml.new", "kept"));
        QVERIFY(QDir().mkpath(keyboards + "0123456789abcdef0123456789abcdef"));
        // This link stands where a second keyboard's folder would be and leads outside the root.
        QVERIFY(QFile::link(outside.path(), keyboards + "fedcba9876543210fedcba9876543210"));
        // A link with the profile file's .new name, in a real keyboard's folder, pointing at the
        // file outside.
        QVERIFY(QFile::link(outside.path() + "/velmarProFile.xml.new",
                            keyboards + "0123456789abcdef0123456789abcdef/velmarProFile.xml.new"));
        // Nothing is reported removed, so neither link nor what it points at is taken.
        QVERIFY(LeftoverFiles::removeFrom(root.path()).isEmpty());
        QCOMPARE(kbtest::readBytes(outside.path() + "/velmarProFile.xml.new"), QByteArray("kept"));
    }
};

KB_TEST_MAIN(TestLeftoverFiles)
#include "tst_LeftoverFiles.moc"
