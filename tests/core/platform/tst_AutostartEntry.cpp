/*
 * Exercises AutostartEntry: where its desktop entry lives, how the Exec line quotes the program,
 * and that writing and removing the entry succeed or report failure, with an existing entry left
 * unchanged when a write cannot complete. The slots share one entry file, so each test that writes
 * it successfully removes it again before it ends.
 */
#include "core/platform/AutostartEntry.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QFile>

class TestAutostartEntry : public QObject
{
    Q_OBJECT
private slots:
    void entryLivesInTheUsersAutostartFolder()
    {
        // The expected path is built from XDG_CONFIG_HOME alone.
        QCOMPARE(AutostartEntry::path(),
                 QString::fromUtf8(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/autostart/VelmarConfig.desktop"));
    }

    void execLineQuotesTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/VelmarConfig" << "\"/usr/bin/VelmarConfig\" --AutoUp";
        QTest::newRow("blank") << "/opt/my tools/VelmarConfig" << "\"/opt/my tools/VelmarConfig\" --AutoUp";
        // Inside the quotes each of $, ` and " gets two backslashes in front of it while ; stays
        // as it is, so b$c is written as b\\$c.
        QTest::newRow("shell characters") << "/tmp/a;b$c`d\"e" << "\"/tmp/a;b\\\\$c\\\\`d\\\\\"e\" --AutoUp";
        // A percent sign is doubled: 100% becomes 100%%.
        QTest::newRow("percent") << "/tmp/100%" << "\"/tmp/100%%\" --AutoUp";
    }
    void execLineQuotesTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(AutostartEntry::execLine(program), exec);
    }

    void writeThenRemove()
    {
        QVERIFY(!AutostartEntry::exists());
        QVERIFY(AutostartEntry::write(QStringLiteral("/usr/bin/VelmarConfig")));
        QFile file(AutostartEntry::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nExec=\"/usr/bin/VelmarConfig\" --AutoUp\n"));
        QVERIFY(AutostartEntry::remove());
        QVERIFY(!AutostartEntry::exists());
        // Removing an entry that is already gone still reports success.
        QVERIFY(AutostartEntry::remove());
    }

    // A full disk: the entry is not written, and one already there stays whole.
    void entryThatDoesNotFitIsNotWritten()
    {
        QVERIFY(!AutostartEntry::exists());
        {
            kbtest::FileSizeLimit fullDisk(16);
            QVERIFY(fullDisk.isActive());
            // The write fails while the limit is in force; the limit ends with this block, before
            // the checks below.
            QVERIFY(!AutostartEntry::write(QStringLiteral("/usr/bin/VelmarConfig")));
        }
        // A failed write leaves no partial file behind.
        QVERIFY(!AutostartEntry::exists());

        QVERIFY(AutostartEntry::write(QStringLiteral("/usr/bin/VelmarConfig")));
        QFile file(AutostartEntry::path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            kbtest::FileSizeLimit fullDisk(16);
            QVERIFY(!AutostartEntry::write(QStringLiteral("/opt/other/VelmarConfig")));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The failed overwrite left the earlier entry byte for byte as it was.
        QCOMPARE(file.readAll(), before);
        file.close();
        QVERIFY(AutostartEntry::remove());
    }

    void unwritableFolderReportsFailure()
    {
        const QString folder = QFileInfo(AutostartEntry::path()).path();
        QDir().mkpath(QFileInfo(folder).path());
        QDir(folder).removeRecursively();
        // A regular file with the folder's name keeps write from creating the folder.
        QFile blocker(folder); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!AutostartEntry::write(QStringLiteral("/usr/bin/VelmarConfig")));
        // Deleting the blocker lets the folder be created again.
        QFile::remove(folder);
    }
};

KB_TEST_MAIN(TestAutostartEntry)
#include "tst_AutostartEntry.moc"
